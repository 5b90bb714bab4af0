// Stairs for the tests: a stair record with arrays the test owns, and the
// list with its protected questions opened up.
#pragma once

#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "listcommon/test_drawing.h"
#include "platform/clock.h"
#include "stairset/stairset.h"

namespace stairtest {

using listcommon::testing::MakeCircle;
using listcommon::testing::MakeLine;

class StairProbe : public CStairList {
public:
    using CStairList::GetGroup;
    using CStairList::GetLayer;
    using CStairList::GetOutsideRect;
    using CStairList::ReadZemformat;
    using CStairList::WriteZemformat;
};

// A stair as a command hands it over: the record points into the arrays
// held here.
struct StairBuild {
    STAIR stair{};
    std::vector<LINE> lines;
    std::vector<CIRL> circles;

    STAIR* Record() {
        stair.line_count = static_cast<int32_t>(lines.size());
        stair.circle_count = static_cast<int32_t>(circles.size());
        stair.lines = lines.empty() ? nullptr : lines.data();
        stair.circles = circles.empty() ? nullptr : circles.data();
        return &stair;
    }
};

// A straight flight of `treads` lines from (x, y), 1000 wide and 250 deep,
// with the corners of its rectangle and its dialog values.
inline StairBuild Flight(double x, double y, int treads, int group = 0) {
    StairBuild b;
    std::strcpy(b.stair.head.kind, "直線");
    b.stair.head.area = 1;
    b.stair.head.corners[0] = {x, y};
    b.stair.head.corners[1] = {x + 1000, y};
    b.stair.head.corners[2] = {x + 1000, y + 250.0 * treads};
    b.stair.head.corners[3] = {x, y + 250.0 * treads};
    b.stair.head.width = 450;
    b.stair.head.tread = 250;
    b.stair.head.landing = 100;
    b.stair.head.distance1 = 10;
    b.stair.head.distance2 = 10;
    b.stair.head.steps1 = static_cast<int16_t>(treads);
    b.stair.head.steps2 = 10;
    for (int k = 0; k < treads; ++k)
        b.lines.push_back(MakeLine(group, x, y + 250.0 * k, x + 1000, y + 250.0 * k));
    return b;
}

// A plain drawing, an empty list and a tick count of 1000 for every test.
class StairTest : public ::testing::Test {
protected:
    void SetUp() override {
        listcommon::testing::UsePlainDrawing();
        list.FreeMemory();
    }
    void TearDown() override { list.FreeMemory(); }

    int Add(StairBuild b) { return list.MakeStair(b.Record()); }

    StairProbe list;
    ScopedTickCount ticks{1000};
};

}  // namespace stairtest
