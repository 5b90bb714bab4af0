// The extents of block records, of one placed object and of all of them.
#include <cmath>

#include "block_fixture.h"

namespace blocks_test {
namespace {

// Checks GetOutsideRect in its three forms: for a block record, for a placed object by index and
// for all placed objects together. The record form runs over a table in which each case fills a
// block and states the expected corners. The first figure seeds the rectangle and later ones widen
// it, so several cases pin down which figure or slot supplies the seed. The rounding of this
// constant is far below the tolerance of 1e-9 used in the comparisons.
constexpr double kPi = 3.1415926535898;

struct ExtentCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table must not capture anything.
    void (*fill)(Block*);
    DPT lo;
    DPT hi;
};

class BlockExtentTest : public BlockTest, public ::testing::WithParamInterface<ExtentCase> {};

TEST_P(BlockExtentTest, ARecordSpansItsFigures) {
    const ExtentCase& c = GetParam();
    Block b;
    c.fill(&b);
    OBJECT o = b.Object();
    // The corners start far outside nearly every expected result. If they were merged instead of
    // replaced, the circle at (10, 20) with radius 5 would answer -1000 to 1000 rather than (5,
    // 15) to (15, 25).
    DPT lo{-1000, -1000};
    DPT hi{1000, 1000};  // a seed replaces what the caller put there
    ASSERT_EQ(list.GetOutsideRect(&o, &lo, &hi), 1);
    EXPECT_NEAR(+lo.x, +c.lo.x, 1e-9);
    EXPECT_NEAR(+lo.y, +c.lo.y, 1e-9);
    EXPECT_NEAR(+hi.x, +c.hi.x, 1e-9);
    EXPECT_NEAR(+hi.y, +c.hi.y, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Figures, BlockExtentTest,
    ::testing::Values(
        ExtentCase{"a full circle", [](Block* b) { b->circles = {Circle(10, 20, 5)}; }, {5, 15}, {15, 25}},
        ExtentCase{"a quarter arc with its centre as seed",
                   [](Block* b) { b->circles = {Circle(0, 0, 10, 0, kPi / 2)}; }, {0, 0}, {10, 10}},
        ExtentCase{"a point whatever its size", [](Block* b) { b->points = {Point(3, 4, 2)}; }, {3, 4}, {3, 4}},
        ExtentCase{"an arc through the half turn",
                   [](Block* b) { b->circles = {Circle(0, 0, 10, 3 * kPi / 4, kPi / 4)}; }, {-10, -10},
                   {10 * std::cos(kPi / 8), 10 * std::sin(kPi / 4)}},
        ExtentCase{"an untilted full ellipse", [](Block* b) { b->ellipses = {Ellipse(0, 0, 20, 10)}; }, {-10, -5},
                   {10, 5}},
        ExtentCase{"a balloon by its whole circle and its leader",
                   [](Block* b) { b->AddBalloon({{-20, 0}, {-5, 0}}, Circle(0, 0, 5, 0, 1), S_WORD{}); },
                   {-20, -5}, {5, 5}},
        ExtentCase{"a label by its text and leader",
                   [](Block* b) { b->AddLabel({{0, 0}, {5, -3}}, Word(5, 5, 4, 2)); }, {0, -3}, {9, 7}},
        ExtentCase{"a dimension seeded by its first text slot, counted or not",
                   [](Block* b) {
                       MEASURE m{};
                       // Only the line is counted, yet this corner still seeds the rectangle at
                       // (-50, 60). The line from (0, 0) to (10, 0) then widens it to (-50, 0) and
                       // (10, 60).
                       m.texts[0].c1 = {-50, 60};
                       m.line_count = 1;
                       m.lines[0] = Line(0, 0, 10, 0);
                       b->measures.push_back(m);
                   },
                   {-50, 0}, {10, 60}},
        ExtentCase{"a hatching by its outline only",
                   [](Block* b) {
                       // The last two arguments are the pattern. If they counted, the result would
                       // stretch to (-9, -9) and (50, 50).
                       b->AddHatching({Line(0, 0, 4, 0), Line(4, 0, 4, 3)}, {}, {Point(50, 50)},
                                      {Line(-9, -9, 9, 9)});
                   },
                   {0, 0}, {4, 3}},
        ExtentCase{"a polyline after a text",
                   [](Block* b) {
                       b->texts = {Word(0, 0, 2, 1)};
                       // The polyline must widen the text's rectangle and not seed it afresh: the
                       // lower edge 0 comes from the text, as the polyline itself reaches down
                       // only to 2.
                       b->AddPolyline({{5, 5}, {-3, 2}});
                   },
                   {-3, 0}, {5, 5}},
        // The B-spline's span peaks at three quarters of its middle control
        // point; its end control points are taken too.
        ExtentCase{"a spline through its sampled polyline",
                   [](Block* b) { b->AddSpline({{0, 0}, {10, 10}, {20, 0}}); }, {0, 0}, {20, 7.5}},
        ExtentCase{"a spline without points seeds nothing",
                   [](Block* b) {
                       // The empty spline leaves the caller's corners in place, and the polyline
                       // after it only widens them. Its point (1, 2) lies inside, so they stay at
                       // -1000 and 1000.
                       b->AddSpline({});
                       b->AddPolyline({{1, 2}});
                   },
                   {-1000, -1000}, {1000, 1000}}),
    [](const ::testing::TestParamInfo<ExtentCase>& info) {
        // GoogleTest accepts only letters, digits and underscores in these names, so "a full
        // circle" becomes "a_full_circle". Case names must still differ after the replacement.
        std::string name = info.param.name;
        for (char& ch : name) {
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        }
        return name;
    });

TEST_F(BlockTest, TheExtentsOfPlacedObjects) {
    DPT lo{7, 7};
    DPT hi{8, 8};
    EXPECT_EQ(list.GetOutsideRect(&lo, &hi), 0) << "no placed object";
    // The suffix matters: a literal zero is also a null pointer constant, and another overload
    // takes an OBJECT pointer.
    EXPECT_EQ(list.GetOutsideRect(0L, &lo, &hi), 0);
    // A refused call leaves the caller's corners alone.
    EXPECT_EQ(+lo.x, 7.0);
    Block a = Square("A", 0, 0);
    Make(a);
    Block b = Square("B", 20, 30, 5);
    Make(b);
    EXPECT_EQ(list.GetOutsideRect(-1L, &lo, &hi), 0);
    EXPECT_EQ(list.GetOutsideRect(2L, &lo, &hi), 0);
    ASSERT_EQ(list.GetOutsideRect(1L, &lo, &hi), 1);
    EXPECT_EQ(+lo.x, 20.0);
    EXPECT_EQ(+hi.y, 35.0);
    // The corners still hold B's rectangle here, so the call must start afresh: the lower corner
    // comes from A, the upper one from B at 20 + 5 and 30 + 5.
    ASSERT_EQ(list.GetOutsideRect(&lo, &hi), 1);
    EXPECT_EQ(+lo.x, 0.0);
    EXPECT_EQ(+lo.y, 0.0);
    EXPECT_EQ(+hi.x, 25.0);
    EXPECT_EQ(+hi.y, 35.0);
}

}  // namespace
}  // namespace blocks_test
