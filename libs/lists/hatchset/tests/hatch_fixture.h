// What the hatching tests share: a caller's hatching whose figure arrays
// live in vectors, figure builders, and the list opened to its tests.
#pragma once

#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "hatchset/hatchset.h"
#include "listcommon/test_drawing.h"

namespace hatchtest {

using listcommon::testing::MakeCircle;
using listcommon::testing::MakeLine;

// The list with its protected questions and file operations opened.
class HatchingProbe : public CHatchingList {
public:
    using CHatchingList::GetGroup;
    using CHatchingList::GetLayer;
    using CHatchingList::GetOutsideRect;
    using CHatchingList::ReadZemformat;
    using CHatchingList::WriteZemformat;
};

inline PTDT MakePoint(int group, double x, double y, double size = 1) {
    PTDT p{};
    p.header.group = static_cast<int16_t>(group);
    p.header.line_kind = kPointAsterisk;
    p.x = x;
    p.y = y;
    p.size = size;
    return p;
}

inline DAEN MakeEllipse(int group, double x, double y, double ax, double ay) {
    DAEN e{};
    e.header.group = static_cast<int16_t>(group);
    e.header.line_kind = 1;
    e.x = x;
    e.y = y;
    e.axis_x = ax;
    e.axis_y = ay;
    return e;
}

// A hatching as the hatching commands hand it over.
struct Hatching {
    HATCH_HEAD head{};
    P_FRM loops{};
    std::vector<LINE> boundaryLines;
    std::vector<CIRL> boundaryCircles;
    std::vector<PTDT> points;
    std::vector<LINE> lines;
    std::vector<CIRL> circles;
    std::vector<DAEN> ellipses;

    template <typename T>
    static T* Of(std::vector<T>& v) {
        return v.empty() ? nullptr : v.data();
    }

    // The record over the vectors (valid while they are not resized).
    HATCH Record() {
        HATCH h{};
        h.head = head;
        h.loops = loops;
        h.boundary_line_count = static_cast<int32_t>(boundaryLines.size());
        h.boundary_circle_count = static_cast<int32_t>(boundaryCircles.size());
        h.boundary_lines = Of(boundaryLines);
        h.boundary_circles = Of(boundaryCircles);
        h.point_count = static_cast<int32_t>(points.size());
        h.line_count = static_cast<int32_t>(lines.size());
        h.circle_count = static_cast<int32_t>(circles.size());
        h.ellipse_count = static_cast<int32_t>(ellipses.size());
        h.points = Of(points);
        h.lines = Of(lines);
        h.circles = Of(circles);
        h.ellipses = Of(ellipses);
        return h;
    }
};

// A square boundary 0..10 in group `group` with one pattern figure of each
// kind inside it, the line from (x, y).
inline Hatching SmallHatching(double x = 2, double y = 3, int group = 0) {
    Hatching h;
    h.head.pattern = 1;
    h.head.option = 7;
    std::strcpy(h.head.text, "ANSI31");
    h.loops.loop_count = 1;
    h.boundaryLines = {MakeLine(group, 0, 0, 10, 0), MakeLine(group, 10, 0, 10, 10), MakeLine(group, 10, 10, 0, 10),
                       MakeLine(group, 0, 10, 0, 0)};
    for (LINE& l : h.boundaryLines) l.header.id = 77;
    h.points = {MakePoint(group, 5, 5)};
    h.lines = {MakeLine(group, x, y, 8, 8)};
    h.circles = {MakeCircle(group, 4, 6, 1)};
    h.ellipses = {MakeEllipse(group, 6, 4, 2, 1)};
    return h;
}

}  // namespace hatchtest
