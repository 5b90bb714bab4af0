/*
 * Carries points between window coordinates, where the cursor and the rubber line live, and the
 * base coordinates of picked points and lines. A click is snapped first and can then be bound by a
 * fix; both steps give a window point. The rubber line and drag image are drawn with R2_NOT, so
 * drawing the same figure again removes it, and ScreenFresh decides whether that second drawing is
 * needed.
 */
#include "shared/placement_drag.h"

#include <cmath>

#include "draw/draw.h"
#include "geomkit/geometry.h"
#include "shared/command_shared.h"
#include "zeminfo/zeminfo.h"

using namespace command_shared;

namespace placement_drag {

DPT SnappedClick(CWorkList& module, int x, int y) {
    DPT window{static_cast<double>(x), static_cast<double>(y)};
    DPT snapped{};
    if (module.Snap(POINT{x, y}, &snapped) != -1) window = snapped;
    return window;
}

DPT FixedTarget(DPT window, int fix, const DPT& fixed, const LINE& reference, int group) {
    if (fix == kFixX || fix == kFixY) {
        const DPT kept = ToWindow(fixed, group);
        if (fix == kFixX) window.x = kept.x;
        if (fix == kFixY) window.y = kept.y;
    } else if (fix == kFixLine) {
        // The line's own group serves both conversions, not `group`, which belongs to `fixed`.
        const int line_group = reference.header.group;
        const DPT at = ToBase(window.x, window.y, line_group, false);
        LINE foot{};
        GetVerticalLine(&at, &reference, &foot);
        window = ToWindow(DPT{foot.x2, foot.y2}, line_group);
    }
    return window;
}

bool ToggleFix(int* fix, int mode) {
    // With 100 set, mode 100 gives 0, while mode 200 replaces it directly and returns true.
    if (*fix == mode) {
        *fix = 0;
        return false;
    }
    *fix = mode;
    return true;
}

void ReferenceLine(CDC* dc, const LINE& reference, int mode) {
    LINE shown = ToWindow(reference);
    CDraw(dc).SelectedLine(mode, &shown);
}

void ReferenceLine(const LINE& reference, int mode) {
    CClientDC dc(DrawingWindow());
    ReferenceLine(&dc, reference, mode);
}

double FreehandAngle(const DPT& centre, int group, int x, int y) {
    const DPT at = ToBase(x, y, group, false);
    return std::atan2(at.y - centre.y, at.x - centre.x);
}

void RotationLine(LINE* rubber, const DPT& centre, int group, int x, int y, int line_kind, bool erase_only) {
    CClientDC dc(DrawingWindow());
    dc.SetROP2(R2_NOT);
    CDraw draw(&dc);
    // A zero line kind marks an empty rubber, so the first call erases nothing; `line_kind` must
    // therefore be nonzero.
    if (!ScreenFresh() && rubber->header.line_kind != 0) draw.Line(rubber);
    if (erase_only) {
        *rubber = LINE{};
        return;
    }
    const DPT from = ToWindow(centre, group);
    rubber->header.line_kind = static_cast<decltype(rubber->header.line_kind)>(line_kind);
    rubber->x1 = from.x;
    rubber->y1 = from.y;
    rubber->x2 = x;
    rubber->y2 = y;
    draw.Line(rubber);
}

void TakeDragImageOff(CDrawData& module) {
    if (!ScreenFresh()) {
        CClientDC dc(DrawingWindow());
        dc.SetROP2(R2_NOT);
        module.DragWrkList(&dc);
    }
    // Set on both paths, so that a second call does not invert the image back on.
    CZemInfo::f_dsp.repainted = 1;
}

}  // namespace placement_drag
