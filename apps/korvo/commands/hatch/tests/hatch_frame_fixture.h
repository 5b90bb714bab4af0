// The boundary the hatch generators' tests fill: closed loops set into the
// frame's statics as a picked boundary leaves them, and the test drawing's
// 100 x 100 square with a square hole (15..35) and a circular hole (centre
// (70, 35), radius 10).
#pragma once

#include <cmath>
#include <vector>

#include "framelines/framelines.h"

namespace hatch_test {

constexpr double kTurn = 6.2831853071796;

inline LINE Side(double x1, double y1, double x2, double y2) {
    LINE l{};
    l.x1 = x1, l.y1 = y1, l.x2 = x2, l.y2 = y2;
    l.length = std::hypot(x2 - x1, y2 - y1);
    l.angle = std::atan2(y2 - y1, x2 - x1);
    return l;
}

inline H_FIG Pen() {
    H_FIG h{};
    h.id = 77;
    h.flag = 3;
    h.group = 2;
    h.layer = 5;
    h.colour = 0x0000FF;
    h.line_kind = 1;
    h.line_width = 4;
    return h;
}

inline void ResetFrame() {
    CFrameLine::Pt = B_PTR{0, 0};
    CFrameLine::No = B_PTR{0, 0};
    CFrameLine::p_frm = P_FRM{};
}

// Closed loops of lines (and circles) as the frame keeps them.
inline void SetLoops(const std::vector<std::vector<LINE>>& loops, const std::vector<CIRL>& circles) {
    ResetFrame();
    int n = 0, mark = 1;
    for (const auto& loop : loops) {
        for (const LINE& l : loop) CFrameLine::b_line[n++] = l;
        CFrameLine::p_frm.line_marks[mark] = static_cast<int16_t>(n);
        CFrameLine::p_frm.arc_marks[mark] = 0;
        ++mark;
    }
    for (size_t i = 0; i < circles.size(); ++i) {
        CFrameLine::b_cirl[i] = circles[i];
        CFrameLine::p_frm.line_marks[mark] = static_cast<int16_t>(n);
        CFrameLine::p_frm.arc_marks[mark] = static_cast<int16_t>(i + 1);
        ++mark;
    }
    CFrameLine::Pt.lines = n;
    CFrameLine::Pt.circles = static_cast<int32_t>(circles.size());
    CFrameLine::p_frm.loop_count = static_cast<uint8_t>(mark - 1);
}

inline std::vector<LINE> Rect(double x0, double y0, double x1, double y1) {
    return {Side(x0, y0, x1, y0), Side(x1, y0, x1, y1), Side(x1, y1, x0, y1), Side(x0, y1, x0, y0)};
}

inline void SquareWithHoles() {
    CIRL hole{};
    hole.x = 70, hole.y = 35, hole.radius = 10, hole.start = 0, hole.end = kTurn;
    SetLoops({Rect(0, 0, 100, 100), Rect(15, 15, 35, 35)}, {hole});
}

constexpr double kSlack = 1e-6;

inline bool InRect(double x, double y, double x0, double y0, double x1, double y1, double slack) {
    return x >= x0 - slack && x <= x1 + slack && y >= y0 - slack && y <= y1 + slack;
}

// Whether a point lies in the square with holes (its edges included, give
// or take the slack), worked out from the shapes rather than asked of the
// frame.
inline bool WithinSquareWithHoles(double x, double y, double slack) {
    return InRect(x, y, 0, 0, 100, 100, slack) && !InRect(x, y, 15, 15, 35, 35, -slack) &&
           std::hypot(x - 70, y - 35) >= 10 - slack;
}

}  // namespace hatch_test
