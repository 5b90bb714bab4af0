// Openings for the tests: guide frames laid over a wall, and the list with
// its protected questions opened up.
#pragma once

#include <cmath>
#include <cstring>

#include <gtest/gtest.h>

#include "listcommon/test_drawing.h"
#include "openset/openset.h"
#include "platform/clock.h"

namespace openingtest {

using listcommon::testing::MakeCircle;
using listcommon::testing::MakeLine;

constexpr double kPi = 3.14159265358979323846;

class OpeningProbe : public COpenwallList {
public:
    using COpenwallList::GetGroup;
    using COpenwallList::GetLayer;
    using COpenwallList::GetOutsideRect;
    using COpenwallList::ReadZemformat;
    using COpenwallList::WriteZemformat;
};

inline B_OPEN Param(double width, uint8_t sill = 1) {
    B_OPEN param{};
    std::strcpy(param.text, "W1");
    param.sill = sill;
    param.base_point = 957;
    param.width = width;
    return param;
}

// A straight frame 1800 long from (x, y): side s lies 200·s higher; each
// side holds its two faces 100 apart, then its start and end caps. No line
// carries its measures yet.
inline FRAME1 StraightFrame(double x, double y, int group = 0) {
    FRAME1 frame{};
    for (int s = 0; s < 2; ++s) {
        const double y0 = y + 200 * s;
        LINE* lines = frame.sides[s].lines;
        lines[0] = MakeLine(group, x, y0, x + 1800, y0);
        lines[1] = MakeLine(group, x, y0 + 100, x + 1800, y0 + 100);
        lines[2] = MakeLine(group, x, y0, x, y0 + 100);
        lines[3] = MakeLine(group, x + 1800, y0, x + 1800, y0 + 100);
    }
    return frame;
}

// An arc frame about (cx, cy) from 0 to π/4: side s has face arcs of radius
// 1000 + 200·s and 1100 + 200·s and caps joining their start points and
// their end points.
inline FRAME2 ArcFrame(double cx, double cy, int group = 0) {
    FRAME2 frame{};
    const double end = kPi / 4;
    for (int s = 0; s < 2; ++s) {
        const double r1 = 1000 + 200 * s;
        const double r2 = r1 + 100;
        ARC_SIDE& side = frame.sides[s];
        side.faces[0] = MakeCircle(group, cx, cy, r1, 0, end);
        side.faces[1] = MakeCircle(group, cx, cy, r2, 0, end);
        side.caps[0] = MakeLine(group, cx + r1, cy, cx + r2, cy);
        side.caps[1] = MakeLine(group, cx + r1 * std::cos(end), cy + r1 * std::sin(end),
                                cx + r2 * std::cos(end), cy + r2 * std::sin(end));
    }
    return frame;
}

// A plain drawing, an empty list and a tick count of 1000 for every test.
class OpeningTest : public ::testing::Test {
protected:
    void SetUp() override {
        listcommon::testing::UsePlainDrawing();
        list.FreeMemory();
    }
    void TearDown() override { list.FreeMemory(); }

    int AddStraight(double x, double y, double width = 1800, int group = 0) {
        const B_OPEN param = Param(width);
        FRAME1 frame = StraightFrame(x, y, group);
        return list.MakeOpenwall(&param, &frame);
    }
    int AddArc(double cx, double cy, double width = 1800) {
        const B_OPEN param = Param(width);
        FRAME2 frame = ArcFrame(cx, cy);
        return list.MakeOpenwall(&param, &frame);
    }

    OpeningProbe list;
    ScopedTickCount ticks{1000};
};

}  // namespace openingtest
