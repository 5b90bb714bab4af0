#include "shared/window_band.h"

#include "draw/draw.h"
#include "zeminfo/zeminfo.h"

namespace window_band {

namespace {
CFeedback g_band;
}  // namespace

CFeedback& Shown() { return g_band; }

void Follow(POINT at) {
    g_band.TakeOff(CFeedback::kBand);
    const DPT corner = CZemInfo::ms.pt[0];
    const DPT now{static_cast<double>(at.x), static_cast<double>(at.y)};
    // The repaint's own take-off of a drag (CDrawData::EraseDragObject)
    // finds the rectangle here.
    CZemInfo::ms.pt[1] = now;
    g_band.Figure([corner, now](CDraw& draw) { draw.RectFig(static_cast<LONG>(CDraw::AgColor), &corner, &now); },
                  CFeedback::kBand);
}

void TakeOff() { g_band.TakeOff(CFeedback::kBand); }

}  // namespace window_band
