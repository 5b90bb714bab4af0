// The hatch region tests against hand-computed cases: the extent box, the
// point-in-region test with holes and edges along the test lines, the
// ordered crossings of a line and their cap, and crossing loops.
#include "sxf_hatch_fixture.h"

namespace sxf_hatch_region_test {

namespace {

using sxfhatchtest::Arc;
using sxfhatchtest::Hatch;
using sxfhatchtest::HatchTest;
using sxfhatchtest::Line;
using sxfhatchtest::V;

constexpr double kPi = 3.1415926535898;

TEST_F(HatchTest, ExtentBoxCoversLinesAndTheArcsExtremePoints) {
    struct Case {
        const char* what;
        std::vector<CIRL> arcs;
        double minX, minY, maxX, maxY;
    };
    const Case cases[] = {
        {"whole circle", {Arc(5, 5, 2, 0, 0)}, 3, 3, 7, 7},
        {"quarter arc from 0 to pi/2", {Arc(0, 0, 1, 0, kPi / 2)}, 0, 0, 1, 1},
        {"arc over the top, pi/4 to 3pi/4", {Arc(0, 0, 2, kPi / 4, 3 * kPi / 4)}, -std::sqrt(2.0), std::sqrt(2.0), std::sqrt(2.0), 2},
        {"arc through pi", {Arc(0, 0, 1, 3 * kPi / 4, 5 * kPi / 4)}, -1, -std::sqrt(0.5), -std::sqrt(0.5), std::sqrt(0.5)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Hatch h;
        h.Loop({}, c.arcs);
        port_.SetRegion(h.Get());
        EXPECT_NEAR(port_.minX_, c.minX, 1e-9);
        EXPECT_NEAR(port_.minY_, c.minY, 1e-9);
        EXPECT_NEAR(port_.maxX_, c.maxX, 1e-9);
        EXPECT_NEAR(port_.maxY_, c.maxY, 1e-9);
    }
    Hatch lines;
    lines.Rect(-2, 1, 8, 4);
    port_.SetRegion(lines.Get());
    EXPECT_EQ(port_.minX_, -2);
    EXPECT_EQ(port_.minY_, 1);
    EXPECT_EQ(port_.maxX_, 8);
    EXPECT_EQ(port_.maxY_, 4);

    // Without boundary figures the box is empty, not the previous hatch's.
    Hatch empty;
    port_.SetRegion(empty.Get());
    EXPECT_EQ(port_.minX_, 0);
    EXPECT_EQ(port_.maxX_, 0);
    DPT inside{3, 2};
    EXPECT_EQ(port_.InsideRegion(&inside), 0);
}

TEST_F(HatchTest, PointsInsideASquareWithAHole) {
    Hatch h;
    h.Rect(0, 0, 10, 10).Rect(4, 4, 6, 6);
    port_.SetRegion(h.Get());
    struct Case {
        DPT p;
        int inside;
    };
    const Case cases[] = {
        {{5, 5}, 0},     // in the hole: the second segment of four crossings
        {{2, 2}, 1},     // between hole and outer edge
        {{5, 8}, 1},     // above the hole
        {{10, 5}, 1},    // on the outer boundary
        {{4, 5}, 1},     // on the hole's edge
        {{-1, 5}, 0},    // left of every crossing
        {{15, 5}, 0},    // right of every crossing
        {{20, 20}, 0},   // no crossing at all
    };
    for (const Case& c : cases) {
        DPT p = c.p;
        EXPECT_EQ(port_.InsideRegion(&p), c.inside) << p.x << "," << p.y;
    }
    DPT a{1, 5}, b{3, 5}, c{3, 5}, d{7, 5};
    EXPECT_EQ(port_.EffectiveArea(&a, &b), 1);
    EXPECT_EQ(port_.EffectiveArea(&c, &d), 0);  // the midpoint lies in the hole
}

TEST_F(HatchTest, AnEdgeAlongTheTestLineIsPassedOverOnlyAsTheFirstSegment) {
    // An L with the horizontal edge (5,5)-(0,5) on the left of the line y = 5:
    // passed over, so (7,5) lies in the first counted segment.
    Hatch first;
    first.Loop({{0, 0}, {10, 0}, {10, 10}, {5, 10}, {5, 5}, {0, 5}});
    port_.SetRegion(first.Get());
    DPT p{7, 5};
    EXPECT_EQ(port_.InsideRegion2(&p), 1);

    // The mirrored L has its edge (10,5)-(5,5) on the right: it comes after
    // a counted segment, counts as the second, and a point on it is outside
    // for the crossing test alone, inside for the whole test.
    Hatch second;
    second.Loop({{0, 0}, {10, 0}, {10, 5}, {5, 5}, {5, 10}, {0, 10}});
    port_.SetRegion(second.Get());
    DPT q{2, 5}, onEdge{7, 5}, outside{7, 7};
    EXPECT_EQ(port_.InsideRegion2(&q), 1);
    EXPECT_EQ(port_.InsideRegion2(&onEdge), 0);
    EXPECT_EQ(port_.InsideRegion(&onEdge), 1);
    EXPECT_EQ(port_.InsideRegion(&outside), 0);
}

TEST_F(HatchTest, PointsInsideACircleAndOnIt) {
    Hatch h;
    h.Loop({}, {Arc(0, 0, 5, 0, 0)});
    port_.SetRegion(h.Get());
    DPT centre{0, 0}, near{3, 3}, on{5, 0}, out{4, 4};
    EXPECT_EQ(port_.InsideRegion(&centre), 1);
    EXPECT_EQ(port_.InsideRegion(&near), 1);
    EXPECT_EQ(port_.InsideRegion(&on), 1);
    EXPECT_EQ(port_.InsideRegion(&out), 0);
}

TEST_F(HatchTest, CrossingsComeNearestFirstWithinTheLine) {
    Hatch h;
    h.Rect(0, 0, 10, 10).Rect(4, 4, 6, 6);
    port_.SetRegion(h.Get());
    DPT out[50];
    LINE across = Line(15, 5, -5, 5);
    ASSERT_EQ(port_.GetCrsPoint(&across, out, 50), 4);
    EXPECT_EQ(V(across.length), 20);
    const double xs[] = {10, 6, 4, 0};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(out[i].x, xs[i], 1e-9);
        EXPECT_NEAR(out[i].y, 5, 1e-9);
    }
    // A line ending inside keeps only the crossings up to its end.
    LINE half = Line(-5, 5, 5, 5);
    EXPECT_EQ(port_.GetCrsPoint(&half, out, 50), 2);
    EXPECT_NEAR(out[1].x, 4, 1e-9);

    // Through two corners: each is met by the two lines there, given once.
    LINE diagonal = Line(-5, -5, 15, 15);
    Hatch square;
    square.Rect(0, 0, 10, 10);
    port_.SetRegion(square.Get());
    ASSERT_EQ(port_.GetCrsPoint(&diagonal, out, 50), 2);
    EXPECT_NEAR(out[0].x, 0, 1e-9);
    EXPECT_NEAR(out[1].x, 10, 1e-9);
}

TEST_F(HatchTest, CrossingsStopAtTheirCapAndAnArcMayAddItsSecondPoint) {
    // Vertical lines x = 1..n across the test line y = 0, then a circle
    // crossing it twice at x = 100 +- 1.
    const auto region = [](int lines, Hatch* h) {
        std::vector<LINE> verticals;
        for (int i = 1; i <= lines; ++i) verticals.push_back(Line(i, -1, i, 1));
        h->Figures(verticals, {Arc(100, 0, 1, 0, 0)});
    };
    struct Case {
        int lines;
        int expected;
    };
    // 48 lines leave room for both points of the arc (50); 49 fill the cap
    // for the arc (it is skipped); 60 stop at 49.
    const Case cases[] = {{48, 50}, {49, 49}, {60, 49}};
    for (const Case& c : cases) {
        Hatch h;
        region(c.lines, &h);
        port_.SetRegion(h.Get());
        DPT out[50];
        LINE l = Line(0, 0, 200, 0);
        EXPECT_EQ(port_.GetCrsPoint(&l, out, 50), c.expected) << c.lines;
    }
}

TEST_F(HatchTest, LoopsCrossWhenALineMeetsTheOtherLoopAwayFromItsEnds) {
    struct Case {
        const char* what;
        std::vector<std::vector<DPT>> loops;
        int crossed;
    };
    const Case cases[] = {
        {"one loop", {{{0, 0}, {10, 0}, {10, 10}, {0, 10}}}, 0},
        {"a hole well inside", {{{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {{4, 4}, {6, 4}, {6, 6}, {4, 6}}}, 0},
        {"two loops sharing a corner", {{{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {{10, 10}, {20, 10}, {20, 20}, {10, 20}}}, 0},
        // The outer loop has a corner at the origin, where a missing second
        // meeting point must not be taken to lie.
        {"a hole's corner on the middle of an outer line",
         {{{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {{5, 0}, {7, 2}, {5, 4}, {3, 2}}},
         1},
        {"lines that cross", {{{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {{8, 8}, {12, 8}, {12, 12}, {8, 12}}}, 1},
    };
    for (const Case& c : cases) {
        Hatch h;
        for (const auto& loop : c.loops) h.Loop(loop);
        EXPECT_EQ(port_.CrossedFrame(h.Get()), c.crossed) << c.what;
    }
    // A line crossing a loop made of an arc.
    Hatch arcs;
    arcs.Rect(0, 0, 10, 10).Loop({}, {Arc(10, 5, 2, 0, 0)});
    EXPECT_EQ(port_.CrossedFrame(arcs.Get()), 1);
}

}  // namespace

}  // namespace sxf_hatch_region_test
