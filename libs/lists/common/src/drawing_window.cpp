/*
 * Builds the CDraw that list code paints with: on the redirect target while one is set, else on
 * the table's window, else none at all, so draw_ may stay null.
 */
#include "listcommon/drawing_window.h"

#include "draw/draw.h"
#include "draw/redirect.h"
#include "platform/dc.h"
#include "zeminfo/zeminfo.h"

namespace listcommon {

// Redirects nest when they end in reverse order, since each restores the target it found.
DrawingRedirect::DrawingRedirect(CDC* dc) : previous_(DrawingRedirectTarget()) {
    SetDrawingRedirectTarget(dc);
}

DrawingRedirect::~DrawingRedirect() { SetDrawingRedirectTarget(previous_); }

DrawingWindow::DrawingWindow() {
    if (CDC* redirected = DrawingRedirectTarget()) {
        draw_ = std::make_unique<CDraw>(redirected);
        return;
    }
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
