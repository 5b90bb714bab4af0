// A command driven the way the program drives it, through the mode
// dispatcher, with its drawing window on a surface of pixels that is
// compared with a fresh paint of the drawing: what a command showed and
// took off again must leave the window as the drawing alone paints it.
#pragma once

#include <QImage>

#include "drawset/drawdata.h"
#include "mode_dispatcher.h"
#include "platform/raster_surface.h"

namespace dispatched_window {

// The size of the pick fixture's window.
constexpr int kWidth = 420;
constexpr int kHeight = 297;

// A command id given to the dispatcher as the menu gives it.
inline void Start(int id) {
    CModeDispatcher d;
    d.StartCommand(id);
}
// A mouse event given to the dispatcher as the drawing window gives it.
inline void Mouse(int message, int x, int y) {
    CModeDispatcher d;
    d.OnMouse(nullptr, message, 0, x, y);
}
inline void MoveClick(int x, int y) {
    Mouse(CModeDispatcher::kMove, x, y);
    Mouse(CModeDispatcher::kLeftClick, x, y);
}

// The drawing painted on `on` over a white window.
inline void PaintDrawing(CSurface* on) {
    CDC dc(on);
    CBrush white(RGB(255, 255, 255));
    const RECT all{0, 0, on->Width(), on->Height()};
    dc.FillRect(&all, &white);
    CDrawData().Redraw(&dc);
}
// The window as a fresh paint of the drawing shows it.
inline QImage FreshPaint() {
    CRasterSurface fresh(kWidth, kHeight);
    PaintDrawing(&fresh);
    return fresh.Image();
}

}  // namespace dispatched_window
