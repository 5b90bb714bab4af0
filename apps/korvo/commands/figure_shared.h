// Small pieces the figure command's source units share: the drawing window
// the module paints on, whether a rubber band is on the screen, and the
// colour a committed figure is shown in.
#pragma once

#include "draw/draw.h"
#include "platform/ui.h"
#include "zeminfo/zeminfo.h"

namespace figure_detail {

inline HWND DrawingWindow() { return CZemInfo::_tbl != nullptr ? CZemInfo::_tbl->head.drawing.window : 0; }

// 1 when the screen was repainted since the last band was drawn: there is
// no band to take off.
inline bool ScreenFresh() { return CZemInfo::f_dsp.repainted == 1; }

inline void RefuseBeep() { MessageBeep(static_cast<UINT>(-1)); }

// A committed figure in the background's colour is drawn in the contrast
// colour, so it stays visible.
template <typename R>
R InCommittedColour(R figure) {
    if (static_cast<COLORREF>(figure.header.colour) == CDraw::BkColor) {
        figure.header.colour = static_cast<int32_t>(CDraw::AgColor);
    }
    return figure;
}

}  // namespace figure_detail
