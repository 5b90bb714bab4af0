// The renewal's window test of a line answers as IsRectLine does, for the
// lines it answers itself (finite ends, start inside, box outside) and for
// those it leaves to IsRectLine (ends not numbers, differences that
// overflow, extents with corners that are not numbers), and it follows an
// extent that changes between two lines.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "collect.h"
#include "display_fixture.h"
#include "geomkit/recttests.h"

namespace viewset_test {
namespace {

using viewset_internal::ExtentTest;
using viewset_internal::Family;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kHuge = 1.5e308;

struct Extent {
    const char* name;
    DPT a, b;
};

const Extent kExtents[] = {
    {"ordered", {0, 0}, {100, 50}},
    {"reversed", {100, 50}, {0, 0}},
    {"a flat strip", {-10, 20}, {10, 20}},
    {"a corner not a number", {kNaN, 0}, {100, 50}},
    {"both x not numbers", {kNaN, 0}, {kNaN, 50}},
};

struct Line {
    double x1, y1, x2, y2;
};

const Line kLines[] = {
    {10, 10, 20, 20},             // wholly inside
    {10, 10, 500, 500},           // start inside, end outside
    {500, 500, 10, 10},           // end inside only
    {-50, 25, 150, 25},           // crosses, both ends outside
    {-50, -50, -10, -10},         // box misses
    {-50, 60, 150, 60},           // above
    {0, 0, 0, 0},                 // on a corner, a point
    {100, 50, 200, 50},           // starts on the far corner
    {-1, 20, 1, 20},              // across the flat strip
    {200, -100, -100, 200},       // box over the extent, line past its corner
    {10, 10, kNaN, 20},           // an end not a number
    {kNaN, 10, 20, 20},           // the start not a number
    {10, 10, kInf, 20},           // an end at infinity
    {-kInf, 10, 20, 20},          // the start at infinity
    {-kHuge, 10, kHuge, 20},      // a difference that overflows
    {10, -kHuge, 20, kHuge},      // the same along y
    {-0.0, -0.0, 5, 5},           // a signed zero on the edge
};

class ExtentTestLines : public DisplayDrawing {
protected:
    void SetUp() override {
        DisplayDrawing::SetUp();
        ASSERT_NE(CZemInfo::ext1, nullptr);
        ASSERT_NE(CZemInfo::ext2, nullptr);
    }
};

TEST_F(ExtentTestLines, AnswersAsTheRectangleTestOfALine) {
    for (const Family family : {Family::kRenewal, Family::kRebuild}) {
        ExtentTest test(family, CZemInfo::ext1, CZemInfo::ext2);
        // One test for every extent in turn: its box follows the corners.
        for (int round = 0; round < 2; ++round) {
            for (const Extent& e : kExtents) {
                SCOPED_TRACE(e.name);
                CZemInfo::ext1[1] = e.a;
                CZemInfo::ext2[1] = e.b;
                for (const Line& l : kLines) {
                    const LINE line = MakeLine(1, 0, l.x1, l.y1, l.x2, l.y2);
                    SCOPED_TRACE(std::to_string(l.x1) + " " + std::to_string(l.y1) + " " + std::to_string(l.x2) +
                                 " " + std::to_string(l.y2));
                    const bool expected = IsRectLine(&CZemInfo::ext1[1], &CZemInfo::ext2[1], &line) == 1;
                    EXPECT_EQ(test.Passes(line, 1), expected);
                }
            }
        }
    }
}

TEST_F(ExtentTestLines, RefusesGroupsOutsideTheTable) {
    ExtentTest test(Family::kRenewal, CZemInfo::ext1, CZemInfo::ext2);
    CZemInfo::ext1[1] = DPT{0, 0};
    CZemInfo::ext2[1] = DPT{100, 50};
    const LINE inside = MakeLine(1, 0, 10, 10, 20, 20);
    EXPECT_TRUE(test.Passes(inside, 1));
    EXPECT_FALSE(test.Passes(inside, -1));
    EXPECT_FALSE(test.Passes(inside, kGroups));
    EXPECT_TRUE(test.Passes(inside, 1));
}

}  // namespace
}  // namespace viewset_test
