// Walls for the tests: a straight and an arc guide frame with known
// geometry, a list object that reaches the protected members, and a fixture
// that starts every case from an empty list on a plain drawing.
#pragma once

#include <cstring>

#include <gtest/gtest.h>

#include "listcommon/test_drawing.h"
#include "platform/clock.h"
#include "wallset/wallset.h"

constexpr double kHalfPi = 1.5707963267949;

// A straight wall along (0, 0)-(10, 0), 2 thick, finish 0.5 all round.
inline FRAME1 StraightFrame(int group = 0) {
    using listcommon::testing::MakeLine;
    FRAME1 f{};
    f.sides[0].lines[0] = MakeLine(group, 0, 1, 10, 1);
    f.sides[0].lines[1] = MakeLine(group, 0, -1, 10, -1);
    f.sides[0].lines[2] = MakeLine(group, 0, 1, 0, -1);
    f.sides[0].lines[3] = MakeLine(group, 10, 1, 10, -1);
    f.sides[1].lines[0] = MakeLine(group, -0.5, 1.5, 10.5, 1.5);
    f.sides[1].lines[1] = MakeLine(group, -0.5, -1.5, 10.5, -1.5);
    f.sides[1].lines[2] = MakeLine(group, -0.5, 1.5, -0.5, -1.5);
    f.sides[1].lines[3] = MakeLine(group, 10.5, 1.5, 10.5, -1.5);
    return f;
}

// A quarter arc wall about (0, 0) between radii 9 and 11 (finish 8.5 to
// 11.5), from angle 0 to π/2.
inline FRAME2 ArcFrame(int group = 0) {
    using listcommon::testing::MakeCircle;
    using listcommon::testing::MakeLine;
    FRAME2 f{};
    f.sides[0].faces[0] = MakeCircle(group, 0, 0, 11, 0, kHalfPi);
    f.sides[0].faces[1] = MakeCircle(group, 0, 0, 9, 0, kHalfPi);
    f.sides[0].caps[0] = MakeLine(group, 11, 0, 9, 0);
    f.sides[0].caps[1] = MakeLine(group, 0, 11, 0, 9);
    f.sides[1].faces[0] = MakeCircle(group, 0, 0, 11.5, 0, kHalfPi);
    f.sides[1].faces[1] = MakeCircle(group, 0, 0, 8.5, 0, kHalfPi);
    f.sides[1].caps[0] = MakeLine(group, 11.5, 0, 8.5, 0);
    f.sides[1].caps[1] = MakeLine(group, 0, 11.5, 0, 8.5);
    return f;
}

inline B_WALL WallParam(uint8_t endShape = 0, int group = 0) {
    B_WALL p{};
    std::strcpy(p.kind, "SRC");
    p.group = static_cast<int16_t>(group);
    p.layer = 3;
    p.end_shape = endShape;
    p.start = {0, 0};
    p.end = {10, 0};
    p.thickness = 2;
    p.offset = 1;
    p.finish1 = 0.5;
    p.finish2 = 0.5;
    p.finish_run_on = 0.5;
    return p;
}

class WallProbe : public CWallList {
public:
    using CWallList::GetGroup;
    using CWallList::GetLayer;
    using CWallList::GetOutsideRect;
    using CWallList::MakeWall;
    using CWallList::ReadZemformat;
    using CWallList::SectionEndFrom;
    using CWallList::WriteZemformat;
    static WLL_REGION*& Regions() { return region; }
    static long& RegionCount() { return no_region; }
};

class WallTest : public ::testing::Test {
protected:
    void SetUp() override {
        listcommon::testing::UsePlainDrawing(4);
        walls.FreeMemory();
    }
    void TearDown() override { walls.FreeMemory(); }

    // Appends a straight wall whose figures are moved by (dx, 0).
    void AddStraight(double dx = 0, uint8_t endShape = 0) {
        FRAME1 f = StraightFrame();
        for (auto& side : f.sides)
            for (auto& line : side.lines) {
                line.x1 += dx;
                line.x2 += dx;
            }
        B_WALL p = WallParam(endShape);
        ASSERT_EQ(walls.MakeWall(&p, &f), 1);
    }
    void AddArc(uint8_t endShape = 0) {
        FRAME2 f = ArcFrame();
        B_WALL p = WallParam(endShape);
        ASSERT_EQ(walls.MakeWall(&p, &f), 1);
    }

    WallProbe walls;
};
