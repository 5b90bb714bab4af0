// What the painters of the live drawing share: the view window, the test
// that decides between a figure's normal and off form, and the colour a
// normal-form copy is drawn in.
#pragma once

#include <cstdint>

#include "draw/draw.h"
#include "platform/types.h"
#include "platform/wnd.h"
#include "zeminfo/zeminfo.h"

namespace drawset_internal {

// The drawing window that the drawing table names; 0 without a table.
inline HWND ViewWindow() { return CZemInfo::_tbl != nullptr ? CZemInfo::_tbl->head.drawing.window : 0; }

// Editable figures (display bits of the group 1, layer state 1) are painted
// in their normal form, every other one in its off form. A group or layer
// the drawing table does not hold counts as not editable.
inline bool Editable(int group, int layer) {
    const _TABLE* table = CZemInfo::_tbl;
    if (table == nullptr || group < 0 || group >= table->head.groups || layer < 0 ||
        layer >= table->head.layers) {
        return false;
    }
    return (table->group[group].flags & kGroupStateMask) == 1 &&
           table->layer[layer].state == kStateEditable;
}

// Circles and ellipses in window pixels worth painting: a radius above a
// pixel, both axes of a pixel or more. The window's repaint leaves the
// others out, and so does every paint of figures into the drawing's pixels,
// or the window would change at its next repaint wherever a small one lies.
inline bool WorthPainting(const CIRL& shown) { return shown.radius > 1.0; }
inline bool WorthPainting(const DAEN& shown) { return shown.axis_x >= 1.0 && shown.axis_y >= 1.0; }

// A figure of the background colour is shown in the accent colour.
inline int32_t ShownColour(int32_t colour) {
    return static_cast<COLORREF>(colour) == CDraw::BkColor ? static_cast<int32_t>(CDraw::AgColor)
                                                           : colour;
}

}  // namespace drawset_internal

namespace drawset_internal {

// The window of a painter's own client contexts: its window object's, or
// the view window when it has none (a window that the window layer drives
// without an object, as headless runs do).
inline HWND OwnWindow(const CWnd* wnd) { return wnd != nullptr ? wnd->GetSafeHwnd() : ViewWindow(); }

}  // namespace drawset_internal
