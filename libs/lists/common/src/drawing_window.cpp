#include "listcommon/drawing_window.h"

#include "draw/draw.h"
#include "platform/dc.h"
#include "zeminfo/zeminfo.h"

namespace listcommon {

DrawingWindow::DrawingWindow() {
    const HWND window = CZemInfo::_tbl ? CZemInfo::_tbl->head.drawing.window : 0;
    if (GetWindowSurface(window) == nullptr) return;
    dc_ = std::make_unique<CClientDC>(window);
    draw_ = std::make_unique<CDraw>(dc_.get());
}

// The CDraw goes before the device context it draws on.
DrawingWindow::~DrawingWindow() {
    draw_.reset();
    dc_.reset();
}

}  // namespace listcommon
