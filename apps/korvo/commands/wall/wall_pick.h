// How the wall commands find a wall or an opening: by a pickable figure
// under the cursor, or by one touching a selection window.
#pragma once

#include <cmath>
#include <vector>

#include "geomkit/recttests.h"
#include "records/figures.h"
#include "shared/command_shared.h"
#include "wall/wall_command.h"
#include "zeminfo/zeminfo.h"

namespace wall_pick {

// A record's figure count cut to its slots.
inline int Clamped(int32_t n) { return n < 0 ? 0 : (n > kElementFigures ? kElementFigures : n); }

// The cursor's pick box as base boxes, one per coordinate group asked for,
// so that a search over many elements converts only the figures that can
// come near the cursor.
class CursorBox {
public:
    explicit CursorBox(POINT at) : at_(at) {}
    POINT At() const { return at_; }
    // Whether a figure of group g within the base box x0..x1, y0..y1 can
    // meet the pick box.
    bool Meets(int g, double x0, double y0, double x1, double y1) {
        const Entry& e = For(g);
        return x0 <= e.x1 && e.x0 <= x1 && y0 <= e.y1 && e.y0 <= y1;
    }

private:
    // Wider than the pick tests' aperture of 5 pixels.
    static constexpr int kReach = 8;
    struct Entry {
        int group;
        double x0, y0, x1, y1;
    };
    const Entry& For(int g) {
        for (const Entry& e : cache_)
            if (e.group == g) return e;
        Entry e{g, HUGE_VAL, HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
        for (int dx : {-kReach, kReach}) {
            for (int dy : {-kReach, kReach}) {
                const DPT b = command_shared::ToBase(at_.x + dx, at_.y + dy, g);
                e.x0 = b.x < e.x0 ? b.x : e.x0;
                e.y0 = b.y < e.y0 ? b.y : e.y0;
                e.x1 = b.x > e.x1 ? b.x : e.x1;
                e.y1 = b.y > e.y1 ? b.y : e.y1;
            }
        }
        cache_.push_back(e);
        return cache_.back();
    }
    POINT at_;
    std::vector<Entry> cache_;
};

// Whether a pickable line or arc of the element lies under the cursor (a
// line also by an end within the aperture).
template <typename E>
bool UnderCursor(const E& element, CursorBox& cursor) {
    CZemInfo zem;
    const POINT at = cursor.At();
    const int n = Clamped(element.line_count), m = Clamped(element.circle_count);
    for (int k = 0; k < n; ++k) {
        const LINE l = element.lines[k];
        if (!CWallCommand::PickableFigure(l.header)) continue;
        if (!cursor.Meets(l.header.group, std::fmin(l.x1, l.x2), std::fmin(l.y1, l.y2), std::fmax(l.x1, l.x2),
                          std::fmax(l.y1, l.y2)))
            continue;
        const LINE shown = command_shared::ToWindow(l);
        DPT end{};
        if (zem.IsLine(at, &shown, &end) != 0) return true;
    }
    for (int k = 0; k < m; ++k) {
        const CIRL c = element.circles[k];
        if (!CWallCommand::PickableFigure(c.header)) continue;
        const double r = std::fabs(c.radius);
        if (!cursor.Meets(c.header.group, c.x - r, c.y - r, c.x + r, c.y + r)) continue;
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
