// How the wall commands find a wall or an opening: by a pickable figure
// under the cursor, or by one touching a selection window.
#pragma once

#include "geomkit/recttests.h"
#include "records/figures.h"
#include "shared/command_shared.h"
#include "wall/wall_command.h"
#include "zeminfo/zeminfo.h"

namespace wall_pick {

// A record's figure count cut to its slots.
inline int Clamped(int32_t n) { return n < 0 ? 0 : (n > kElementFigures ? kElementFigures : n); }

// Whether a pickable line or arc of the element lies under the window
// point `at` (a line also by an end within the aperture).
template <typename E>
bool UnderCursor(const E& element, POINT at) {
    CZemInfo zem;
    const int n = Clamped(element.line_count), m = Clamped(element.circle_count);
    for (int k = 0; k < n; ++k) {
        const LINE l = element.lines[k];
        if (!CWallCommand::PickableFigure(l.header)) continue;
        const LINE shown = command_shared::ToWindow(l);
        DPT end{};
        if (zem.IsLine(at, &shown, &end) != 0) return true;
    }
    for (int k = 0; k < m; ++k) {
        const CIRL c = element.circles[k];
        if (!CWallCommand::PickableFigure(c.header)) continue;
        const CIRL shown = command_shared::ToWindow(c);
        if (zem.IsCircle(at, &shown) != 0) return true;
    }
    return false;
}

// Whether a pickable figure of the element, turned by its group's angle
// about the origin, touches the window of corners a and b (drawing
// coordinates with the groups unturned).
template <typename E>
bool TouchesWindow(const E& element, const DPT& a, const DPT& b) {
    CZemInfo zem;
    const DPT origin{0, 0};
    const int n = Clamped(element.line_count), m = Clamped(element.circle_count);
    for (int k = 0; k < n; ++k) {
        LINE l = element.lines[k];
        if (!CWallCommand::PickableFigure(l.header)) continue;
        zem.Rotate(command_shared::GroupAngle(l.header.group), &origin, &l);
        if (IsRectLine(&a, &b, &l) != 0) return true;
    }
    for (int k = 0; k < m; ++k) {
        CIRL c = element.circles[k];
        if (!CWallCommand::PickableFigure(c.header)) continue;
        zem.Rotate(command_shared::GroupAngle(c.header.group), &origin, &c);
        if (IsRectCircle(&a, &b, &c) != 0) return true;
    }
    return false;
}

}  // namespace wall_pick
