// The pattern generators over one drawing: a 100 x 100 square with a
// square hole (15..35) and a circular hole (centre (70, 35), radius 10) for
// the area kinds, and strips placed in the square's free upper part (or a
// strip frame with a hole, for the rubble) for the strip kinds. Every row
// checks its own counts and coordinates, then that every figure lies inside
// the boundary and outside the holes (between the edges, for a strip), and
// that none is a zero record at the origin.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "framelines/framelines.h"
#include "hatch/hatch_generators.h"
#include "hatch_frame_fixture.h"

namespace hatch_generators_test {

namespace {

using hatch_test::InRect;
using hatch_test::Pen;
using hatch_test::Rect;
using hatch_test::SetLoops;
using hatch_test::Side;
using hatch_test::SquareWithHoles;
using hatch_test::WithinSquareWithHoles;
using hatch_test::kSlack;
using hatch_test::kTurn;
using hatch::Figures;
using hatch::Outcome;
using hatch::PatternParams;

// Pattern angles are handed over in radians, and multiplying by this constant lets a row write
// them in degrees, as in 90 * kDeg.
constexpr double kDeg = 3.1415926535898 / 180;

// Edge A, edge B and the two end connectors, closed as the strip's loop.
void StripFrame(LINE a, LINE b) {
    // SetLoops stores sides in the order given, so edge A lands at index 0 and edge B at index 1,
    // ahead of the connectors. The connectors join first end to first end and second end to second
    // end, so A and B must run the same way or they would cross. When B equals A, both connectors
    // have no length.
    SetLoops({{a, b, Side(a.x1, a.y1, b.x1, b.y1), Side(a.x2, a.y2, b.x2, b.y2)}}, {});
}

// Whether a point lies in the boundary (its edges included), worked out
// from the fixture's own shapes rather than asked of the frame.
using Region = std::function<bool(double x, double y)>;

bool InSquareWithHoles(double x, double y) { return WithinSquareWithHoles(x, y, kSlack); }

// The dash patterns keep a dash's end where the frame takes it as on the
// boundary, which may lie that far outside it.
constexpr double kOnFrame = 0.08;
// With 0.08 of slack a stroke end at x -0.05 passes, which InSquareWithHoles would refuse. The
// same slack shrinks the holes, so the square one is taken as 15.08 to 34.92.
bool NearSquareWithHoles(double x, double y) { return WithinSquareWithHoles(x, y, kOnFrame); }

bool InRubbleStrip(double x, double y) {
    // The hole gets a negative slack, which shrinks it, so a point on its rim still counts as
    // inside the area: (40, 5) passes and (45, 5) does not.
    return InRect(x, y, 0, 0, 100, 10, kSlack) && !InRect(x, y, 40, 3, 50, 7, -kSlack);
}

// A strip's band: between the heights of its two horizontal edges.
Region Band(double low, double high) {
    // Only the height is judged, so a figure running past the strip's ends has to be caught by the
    // row's own coordinates. The bounds are captured by value because the returned function
    // outlives this call's parameters.
    return [=](double, double y) { return y >= low - kSlack && y <= high + kSlack; };
}

// An upright strip's band: between the x of its two vertical edges.
Region Column(double left, double right) {
    return [=](double x, double) { return x >= left - kSlack && x <= right + kSlack; };
}

// One case of the table. The test calls `frame` to set the loops, generates `kind` with `p`, hands
// the figures to `check`, and then puts sampled points of every figure to `inside`. `check` also
// receives the line sets, because the generator writes base points back into them.
struct Row {
    std::string name;
    int kind;
    std::function<void()> frame;
    PatternParams p;
    Region inside;
    std::function<void(const Figures&, hatch::FourLineParams&)> check;
};

bool Near(double a, double b) { return std::fabs(a - b) < 1e-6; }

// The horizontal lines' heights that lie strictly inside the square.
std::vector<double> InnerHeights(const Figures& f) {
    // Rounding to a millionth makes the pieces of one line, cut by a hole, fall together as one
    // height and lets the rows compare with exact numbers. Lines on the square's top and bottom
    // edges are left out. Reading the set backwards gives the heights from the top down.
    std::set<double> ys;
    for (const LINE& l : f.lines)
        if (Near(l.y1, l.y2) && l.y1 > 1e-6 && l.y1 < 100 - 1e-6) ys.insert(std::round(l.y1 * 1e6) / 1e6);
    return {ys.rbegin(), ys.rend()};
}

int InnerPieces(const Figures& f) {
    // Unlike InnerHeights this counts every piece, so a line cut by one hole counts twice and one
    // cut by both holes three times.
    int n = 0;
    for (const LINE& l : f.lines)
        if (Near(l.y1, l.y2) && l.y1 > 1e-6 && l.y1 < 100 - 1e-6) ++n;
    return n;
}

bool HasLine(const Figures& f, double x1, double y1, double x2, double y2) {
    for (const LINE& l : f.lines) {
        // Either direction is accepted, so a row need not know from which end a stroke was drawn.
        // Both ends must match, so a stroke the boundary has shortened is not found by its full
        // length.
        if ((Near(l.x1, x1) && Near(l.y1, y1) && Near(l.x2, x2) && Near(l.y2, y2)) ||
            (Near(l.x1, x2) && Near(l.y1, y2) && Near(l.x2, x1) && Near(l.y2, y1)))
            return true;
    }
    return false;
}

PatternParams Params(std::function<void(PatternParams&)> set) {
    // The callback sets just the fields its case depends on; the others stay as a
    // default-constructed PatternParams has them.
    PatternParams p;
    set(p);
    return p;
}

// Shared by the rows of one run and filled afresh by the test before each of them.
hatch::FourLineParams g_four;

std::vector<Row> Rows() {
    const auto area = SquareWithHoles;
    // Both edges lie above the holes, whose tops are at 35 and 45. The frame callbacks capture
    // them by value, since they run after Rows has returned.
    const LINE a100 = Side(0, 60, 100, 60), b7 = Side(0, 67, 100, 67);
    return {
        {"single", 100, area, Params([](PatternParams& p) { p.len3 = 10; }), InSquareWithHoles,
         [](const Figures& f, hatch::FourLineParams&) {
             // Thirteen pieces: the six heights 90, 80, 70, 60, 50 and 10 meet no hole and give
             // one each, 40 and 20 give two each, and 30 gives three.
             EXPECT_EQ(InnerHeights(f), (std::vector<double>{90, 80, 70, 60, 50, 40, 30, 20, 10}));
             // y 40 and 20 pass one hole, y 30 both.
             EXPECT_EQ(InnerPieces(f), 13);
             // At height 30 the first piece must end at the square hole's left side, x 15. The
             // unary plus makes a temporary, so std::min and std::max, which take references, are
             // not bound to the record's own fields.
             bool left_of_hole = false;
             for (const LINE& l : f.lines)
                 left_of_hole |= Near(l.y1, 30) && Near(std::min(+l.x1, +l.x2), 0) && Near(std::max(+l.x1, +l.x2), 15);
             EXPECT_TRUE(left_of_hole);
             for (const LINE& l : f.lines) EXPECT_EQ(+l.header.colour, +Pen().colour);
         }},
        {"cross", 110, area, Params([](PatternParams& p) { p.len3 = 5, p.len4 = 10, p.angle2 = 90 * kDeg; }), InSquareWithHoles,
         [](const Figures& f, hatch::FourLineParams&) {
             // Coordinates are turned into whole thousandths so that the pitch can be tested by
             // remainder: 5000 stands for the pitch 5 and 10000 for the pitch 10. The counts are
             // lower bounds, 19 heights from 5 to 95 and 9 columns from 10 to 90, because lines on
             // the edges may or may not be there.
             std::set<long> ys, xs;
             for (const LINE& l : f.lines) {
                 if (Near(l.y1, l.y2)) ys.insert(std::lround(l.y1 * 1000));
                 else if (std::fabs(l.x1 - l.x2) < 1e-6) xs.insert(std::lround(l.x1 * 1000));
                 else ADD_FAILURE() << "slanted line";
             }
             for (long y : ys) EXPECT_EQ(y % 5000, 0) << y;
             for (long x : xs) EXPECT_EQ(x % 10000, 0) << x;
             EXPECT_GE(+ys.size(), 19u);
             EXPECT_GE(+xs.size(), 9u);
         }},
        {"n lines", 120, area, Params([](PatternParams& p) { p.count = 3, p.len3 = 10, p.len4 = 2; }), InSquareWithHoles,
         [](const Figures& f, hatch::FourLineParams&) {
             // Three lines stand 2 apart, and the next group starts 10 below the last line of the
             // one before, not below its first: 90, 88, 86, then 76, 74, 72, then 62.
             const std::vector<double> ys = InnerHeights(f);
             ASSERT_GE(+ys.size(), 7u);
             EXPECT_EQ(std::vector<double>(ys.begin(), ys.begin() + 7),
                       (std::vector<double>{90, 88, 86, 76, 74, 72, 62}));
         }},
        {"mixed", 240, area, Params([](PatternParams& p) { p.len3 = 10, p.style = 0x103; }), InSquareWithHoles,
         [](const Figures& f, hatch::FourLineParams&) {
             // Neighbouring lines differ in kind, 3 at height 90 and 0 at height 80, while the
             // count of 13 matches the single pattern: the mixing changes the pen and not where
             // the lines lie.
             for (const LINE& l : f.lines) {
                 if (Near(l.y1, 90)) {
                     EXPECT_EQ(+l.header.line_kind, 3);
                 }
                 if (Near(l.y1, 80)) {
                     EXPECT_EQ(+l.header.line_kind, 0);
                 }
             }
             EXPECT_EQ(InnerPieces(f), 13);
         }},
        {"four lines", 271, area, PatternParams{}, InSquareWithHoles,
         [](const Figures& f, hatch::FourLineParams& four) {
             // Set 1 repeats set 0 (pitch 10) moved up by 10 - 4.
             EXPECT_FLOAT_EQ(+four.sets[0].base_y, 100);
             EXPECT_NEAR(+four.sets[1].base_x, 0, 1e-6);
             EXPECT_FLOAT_EQ(+four.sets[1].base_y, 106);
             // The second set is picked out by the colour the test gave it. From its base at 106
             // it steps down by the first set's pitch of 10, not by its own 4, which gives 96, 86
             // and so on to 6.
             std::set<long> second;
             for (const LINE& l : f.lines)
                 if (l.header.colour == 0x00FF00) {
                     EXPECT_EQ(+l.header.line_kind, 2);
                     EXPECT_EQ(+l.header.line_width, 7);
                     second.insert(std::lround(l.y1));
                 }
             EXPECT_EQ(second, (std::set<long>{6, 16, 26, 36, 46, 56, 66, 76, 86, 96}));
         }},
        {"circles", 200, area, Params([](PatternParams& p) { p.len1 = 4; }), InSquareWithHoles,
         [](const Figures& f, hatch::FourLineParams&) {
             ASSERT_GT(f.circles.size(), 50u);
             int arcs = 0;
             std::set<long> rows;
             for (const CIRL& c : f.circles) {
                 EXPECT_DOUBLE_EQ(+c.radius, 4);
                 // A whole circle may be stored with equal start and end or with a full turn
                 // between them, so only a sweep away from both counts as an arc.
                 if (std::fabs(c.end - c.start) > 1e-3 && std::fabs(std::fabs(c.end - c.start) - kTurn) > 1e-3) ++arcs;
                 rows.insert(std::lround(c.y * 1000));
             }
             EXPECT_GT(arcs, 0) << "circles the boundary cuts are kept as arcs";
             // Rows sqrt(3) * R apart.
             std::vector<long> r(rows.begin(), rows.end());
             // The rows were rounded to thousandths, which can shift a difference by up to 0.001;
             // the tolerance of 0.002 covers that. The expected step is about 6.928.
             for (size_t i = 1; i < r.size(); ++i) EXPECT_NEAR((r[i] - r[i - 1]) / 1000.0, std::sqrt(3.0) * 4, 0.002);
         }},
        {"points", 210, area, Params([](PatternParams& p) { p.len1 = 1.5, p.len3 = 5, p.len4 = 5, p.style = 4; }), InSquareWithHoles,
         [](const Figures& f, hatch::FourLineParams&) {
             ASSERT_GT(f.points.size(), 100u);
             for (const PTDT& pt : f.points) {
                 EXPECT_EQ(+pt.header.line_kind, 4);
                 EXPECT_DOUBLE_EQ(+pt.size, 1.5);
                 // No point closer to the boundary than its size.
                 for (double a = 0; a < kTurn; a += kTurn / 8) {
                     // A ring of radius 1.4 about the point, a little under its size of 1.5 to
                     // leave room for rounding, must lie wholly in the area. That catches a point
                     // whose centre is inside but whose clearance reaches over an edge.
                     EXPECT_TRUE(InSquareWithHoles(pt.x + 1.4 * std::cos(a), pt.y + 1.4 * std::sin(a)))
                         << pt.x << ", " << pt.y;
                 }
             }
         }},
        {"steps", 130, area, Params([](PatternParams& p) { p.len1 = 10, p.len2 = 10; }), NearSquareWithHoles,
         [](const Figures& f, hatch::FourLineParams&) {
             EXPECT_TRUE(HasLine(f, 19.95, 90, 39.95, 90));
             EXPECT_TRUE(HasLine(f, 9.95, 100, 9.95, 90));
             EXPECT_TRUE(HasLine(f, 19.95, 90, 19.95, 80)) << "the second columns half a stroke lower";
             EXPECT_FALSE(HasLine(f, 19.95, 100, 19.95, 90));
             // The boundary may cut a stroke short, so the lengths have upper bounds only: 20 for
             // the level strokes and 10 for the upright ones.
             for (const LINE& l : f.lines) {
                 if (Near(l.y1, l.y2)) {
                     EXPECT_LE(std::fabs(l.x2 - l.x1), 20 + 1e-9);
                 } else {
                     EXPECT_TRUE(Near(l.x1, l.x2));
                     EXPECT_LE(std::fabs(l.y2 - l.y1), 10 + 1e-9);
                 }
             }
         }},
        {"ajiro", 140, area, Params([](PatternParams& p) { p.len1 = 10; }), NearSquareWithHoles,
         [](const Figures& f, hatch::FourLineParams&) {
             // The long stroke of the second row's first tile, from (1, 3) to
             // (4, 0) in quarters of the 4q tile.
             const double q = 10 * std::cos(0.78539816339745), g = 4 * 10 * std::sin(0.78539816339745);
             // With strokes of 10 at 45 degrees, q is about 7.071 and the tile g about 28.284. The
             // expected stroke runs from about (7.02, 92.93) to (28.23, 71.72), three quarters of
             // the tile each way, so its length is 30, which is also the bound in the loop below.
             const double x0 = -0.05, y0 = 100 - g;
             EXPECT_TRUE(HasLine(f, x0 + q, y0 + 3 * q, x0 + 4 * q, y0));
             for (const LINE& l : f.lines) {
                 EXPECT_LE(std::hypot(l.x2 - l.x1, l.y2 - l.y1), 30 + 1e-9);
                 EXPECT_NEAR(std::fabs(l.x2 - l.x1), std::fabs(l.y2 - l.y1), 1e-6) << "strokes at 45 degrees";
             }
         }},
        {"bricks", 160, area, Params([](PatternParams& p) { p.len1 = 20, p.len2 = 10, p.len3 = 2, p.len4 = 2; }),
         NearSquareWithHoles,
         [](const Figures& f, hatch::FourLineParams&) {
             // The first brick: 1.95..21.95 across, 88..98 down from the top.
             EXPECT_TRUE(HasLine(f, 1.95, 98, 21.95, 98));
             // The numbers follow from a start at -0.05 and joints of 2: the left side is at -0.05
             // + 2 = 1.95 and the top at 100 - 2 = 98. The next course begins one joint below 88,
             // at 86.
             EXPECT_TRUE(HasLine(f, 1.95, 88, 21.95, 88));
             EXPECT_TRUE(HasLine(f, 1.95, 98, 1.95, 88));
             EXPECT_TRUE(HasLine(f, 21.95, 98, 21.95, 88));
             EXPECT_TRUE(HasLine(f, 1.95, 86, 1.95, 76)) << "courses stacked";
             for (const LINE& l : f.lines) EXPECT_TRUE(Near(l.x1, l.x2) || Near(l.y1, l.y2));
         }},
        {"bricks on end", 160, area,
         Params([](PatternParams& p) { p.len1 = 20, p.len2 = 10, p.len3 = 2, p.len4 = 2, p.angle1 = 90 * kDeg; }),
         NearSquareWithHoles,
         [](const Figures& f, hatch::FourLineParams&) {
             // A vertical angle lays the bricks upright at angle 0.
             EXPECT_TRUE(HasLine(f, 1.95, 98, 11.95, 98));
             // Length and height have changed places: the brick is 10 wide and 20 high, from 98 to
             // 78, and the next one below starts after a joint of 2, at 76.
             EXPECT_TRUE(HasLine(f, 1.95, 98, 1.95, 78));
             EXPECT_TRUE(HasLine(f, 1.95, 76, 1.95, 56));
         }},
        {"bricks at 30 degrees", 160, area,
         Params([](PatternParams& p) { p.len1 = 20, p.len2 = 10, p.len3 = 2, p.len4 = 2, p.angle1 = 30 * kDeg; }),
         NearSquareWithHoles,
         [](const Figures& f, hatch::FourLineParams&) {
             for (const LINE& l : f.lines) {
                 const double a = std::atan2(l.y2 - l.y1, l.x2 - l.x1) / kDeg;
                 // Folding to a quarter turn makes bed lines, end joints and strokes drawn
                 // backwards comparable: 30 and 120 both give 30, and -150 becomes 210 and then
                 // 30. The 360 is added first because atan2 can be negative and fmod keeps that
                 // sign. A remainder of 60 is accepted as well.
                 const double m = std::fmod(a + 360, 90);
                 EXPECT_TRUE(std::fabs(m - 30) < 1e-6 || std::fabs(m - 60) < 1e-6) << a;
             }
         }},
        {"ajiro at -30 degrees", 140, area, Params([](PatternParams& p) { p.len1 = 10, p.angle1 = -30 * kDeg; }),
         NearSquareWithHoles, [](const Figures& f, hatch::FourLineParams&) { EXPECT_GT(f.lines.size(), 50u); }},
        {"staggered bricks", 170, area, Params([](PatternParams& p) { p.len1 = 20, p.len2 = 10, p.len3 = 2, p.len4 = 2; }),
         NearSquareWithHoles,
         [](const Figures& f, hatch::FourLineParams&) {
             EXPECT_TRUE(HasLine(f, 1.95, 98, 1.95, 88));
             EXPECT_TRUE(HasLine(f, 9.95, 86, 9.95, 76)) << "the second course half a brick along";
             EXPECT_FALSE(HasLine(f, 1.95, 86, 1.95, 76));
             // The third course, 74 down to 64, is back at 1.95, so the shift alternates and does
             // not grow from course to course.
             EXPECT_TRUE(HasLine(f, 1.95, 74, 1.95, 64));
         }},
        {"zigzag", 270, [=] { StripFrame(a100, Side(0, 70, 100, 70)); }, Params([](PatternParams& p) { p.count = 4; }),
         Band(60, 70),
         [](const Figures& f, hatch::FourLineParams&) {
             ASSERT_EQ(f.lines.size(), 8u);
             std::set<double> top, low;
             for (const LINE& l : f.lines) {
                 // The pen has kind 1 and layer 5, so the zeros here show that these strokes take
                 // its colour but not its kind or layer.
                 EXPECT_EQ(+l.header.line_kind, 0);
                 EXPECT_EQ(+l.header.layer, 0);
                 EXPECT_EQ(+l.header.colour, +Pen().colour);
                 top.insert(+l.x1);
                 low.insert(+l.x2);
                 EXPECT_DOUBLE_EQ(+l.y1, 70);
                 EXPECT_DOUBLE_EQ(+l.y2, 60);
             }
             // Four pieces of 25 give eight strokes, each stored from the upper edge to the lower.
             // The sets drop repeats: 25, 50 and 75 each start two strokes, so eight starts leave
             // five values. Multiples of 12.5 are exact in a double, so plain equality works.
             EXPECT_EQ(top, (std::set<double>{0, 25, 50, 75, 100}));
             EXPECT_EQ(low, (std::set<double>{12.5, 37.5, 62.5, 87.5}));
         }},
        {"tiban", 250, [=] { StripFrame(a100, Side(0, 70, 100, 70)); }, Params([](PatternParams& p) { p.count = 4; }),
         Band(60, 70),
         [](const Figures& f, hatch::FourLineParams&) {
             // 8 zigzag strokes, 2 after every stroke 2 and 2 after every
             // stroke 1 but the first.
             ASSERT_EQ(f.lines.size(), 22u);
             // The second piece's first hatch stroke: from a third down its
             // stroke 1, parallel to the first stroke 2, to the lower edge.
             const LINE& h = f.lines[5];
             // Index 5 follows from the order: the first piece puts down two strokes and two hatch
             // lines (0 to 3), and the second its stroke 1 (4). That stroke falls from (25, 70) to
             // (37.5, 60), so a third of the way down is about (29.17, 66.67), and the hatch line
             // reaches the lower edge at about 20.83.
             EXPECT_NEAR(+h.x1, 25 + 12.5 / 3, 1e-9);
             EXPECT_NEAR(+h.y1, 70 - 10.0 / 3, 1e-9);
             EXPECT_NEAR(+h.y2, 60, 1e-9);
             EXPECT_NEAR(+h.x2, +h.x1 - 12.5 * 2 / 3, 1e-9);
         }},
        {"zigzag upright", 270, [] { StripFrame(Side(50, 0, 50, 100), Side(60, 0, 60, 100)); },
         Params([](PatternParams& p) { p.count = 4; }), Column(50, 60),
         [](const Figures& f, hatch::FourLineParams&) {
             // Measured from the edges' second ends, A (the smaller x) upper.
             ASSERT_EQ(f.lines.size(), 8u);
             EXPECT_TRUE(HasLine(f, 50, 100, 60, 87.5));
             std::set<double> top, low;
             for (const LINE& l : f.lines) {
                 EXPECT_DOUBLE_EQ(+l.x1, 50);
                 // The sets below are compared exactly, so the values are rounded first. Without
                 // it, tiny differences could also split a start shared by two strokes into two
                 // entries.
                 top.insert(std::round(l.y1 * 1e9) / 1e9);
                 low.insert(std::round(l.y2 * 1e9) / 1e9);
             }
             EXPECT_EQ(top, (std::set<double>{0, 25, 50, 75, 100}));
             EXPECT_EQ(low, (std::set<double>{12.5, 37.5, 62.5, 87.5}));
         }},
        {"semicircles upright", 180, [] { StripFrame(Side(50, 10, 50, 65), Side(60, 10, 60, 65)); }, PatternParams{},
         Column(50, 60),
         [](const Figures& f, hatch::FourLineParams&) {
             // From A's first end, bulging right towards B.
             ASSERT_EQ(f.circles.size(), 3u);
             for (int i = 0; i < 3; ++i) {
                 EXPECT_NEAR(f.circles[i].x, 50, 1e-9);
                 EXPECT_NEAR(f.circles[i].y, 20 + 20 * i, 1e-9);
                 EXPECT_NEAR(f.circles[i].start, -1.5707963267949, 1e-12);
                 EXPECT_NEAR(f.circles[i].end, 1.5707963267949, 1e-12);
             }
         }},
        {"semicircles", 180, [] { StripFrame(Side(10, 80, 65, 80), Side(10, 90, 65, 90)); }, PatternParams{}, Band(80, 90),
         [](const Figures& f, hatch::FourLineParams&) {
             ASSERT_EQ(f.circles.size(), 3u);
             // The radius equals the strip's width of 10, so the centres stand 20 apart. The edge
             // is 55 long and the third centre lies 50 along it, so its arc spans 40 to 60; Band
             // judges heights alone and does not measure that.
             const double along[] = {10, 30, 50};
             for (int i = 0; i < 3; ++i) {
                 EXPECT_DOUBLE_EQ(+f.circles[i].x, 10 + along[i]);
                 EXPECT_DOUBLE_EQ(+f.circles[i].y, 80);
                 EXPECT_DOUBLE_EQ(+f.circles[i].radius, 10);
                 EXPECT_DOUBLE_EQ(+f.circles[i].start, 0);
                 EXPECT_NEAR(+f.circles[i].end, 3.1415926535898, 1e-12);
                 EXPECT_EQ(+f.circles[i].header.layer, +Pen().layer) << "the whole pen";
             }
         }},
        {"insulation 2", 230, [=] { StripFrame(a100, b7); }, Params([](PatternParams& p) { p.count = 4; }), Band(60, 67),
         [](const Figures& f, hatch::FourLineParams&) {
             // Four pieces need five upper arcs, the outer two being quarters, and four lower
             // ones. The axes are full lengths: half of 4 is 2, so an upper arc centred at 65
             // touches the edge at 67 and a lower one centred at 62 touches the edge at 60.
             ASSERT_EQ(f.ellipses.size(), 9u);
             EXPECT_EQ(f.lines.size(), 8u);
             for (const DAEN& e : f.ellipses) {
                 EXPECT_DOUBLE_EQ(+e.axis_x, 25);
                 EXPECT_DOUBLE_EQ(+e.axis_y, 4);
             }
             // Upper arcs at 0 (a quarter), 25, 50, 75, lower ones between,
             // the closing quarter at 100.
             const double xs[] = {0, 12.5, 25, 37.5, 50, 62.5, 75, 87.5, 100};
             for (int i = 0; i < 9; ++i) {
                 EXPECT_NEAR(+f.ellipses[i].x, xs[i], 1e-9);
                 EXPECT_NEAR(+f.ellipses[i].y, i % 2 == 0 ? 65 : 62, 1e-9);
             }
             EXPECT_NEAR(+f.ellipses[0].end, 1.5707963267949, 1e-12);
             EXPECT_NEAR(+f.ellipses[8].start, 1.5707963267949, 1e-12);
         }},
        {"insulation 1", 220, [=] { StripFrame(a100, b7); }, PatternParams{}, Band(60, 67),
         [](const Figures& f, hatch::FourLineParams&) {
             // The row sets no count. Thirty pieces with two arcs each and a closing one make 61,
             // and two lines each make 60. A radius of about 1.667 means a piece is one diameter,
             // 3.33, and thirty of them fill the length of 100.
             ASSERT_EQ(f.circles.size(), 61u) << "30 pieces and the closing arc";
             EXPECT_EQ(f.lines.size(), 60u);
             for (const CIRL& c : f.circles) EXPECT_NEAR(+c.radius, 100.0 / 15 / 4, 1e-12);
             EXPECT_NEAR(+f.circles.back().x, 100, 1e-9);
         }},
        {"rubble", 260,
         [] {
             SetLoops({Rect(0, 0, 100, 10), Rect(40, 3, 50, 7)}, {});
         },
         Params([](PatternParams& p) { p.len3 = 10, p.len4 = 2, p.angle1 = 90 * kDeg, p.angle2 = 45 * kDeg; }), InRubbleStrip,
         [](const Figures& f, hatch::FourLineParams&) {
             // Nine cross lines (the one through the hole is left out), each
             // with a stroke at either end.
             ASSERT_EQ(f.lines.size(), 27u);
             std::set<long> cross;
             // The figures come in threes, the cross line and then its lower and upper stroke, so
             // every third record is a cross line. The one at 45 is absent because the hole spans
             // 40 to 50.
             for (size_t i = 0; i < f.lines.size(); i += 3) cross.insert(std::lround(f.lines[i].x1));
             EXPECT_EQ(cross, (std::set<long>{5, 15, 25, 35, 55, 65, 75, 85, 95}));
             // The strokes of the cross line at x 5 start 2 from each edge and slant at 45
             // degrees: the lower goes from (5, 2) to (7, 0), the upper from (5, 8) to (3, 10).
             const LINE& low = f.lines[1];
             EXPECT_NEAR(+low.y1, 2, 1e-6);
             EXPECT_NEAR(+low.x2, 7, 1e-6);
             EXPECT_NEAR(+low.y2, 0, 1e-6);
             const LINE& high = f.lines[2];
             EXPECT_NEAR(+high.y1, 8, 1e-6);
             EXPECT_NEAR(+high.x2, 3, 1e-6);
             EXPECT_NEAR(+high.y2, 10, 1e-6);
         }},
    };
}

// Sample points along every figure.
std::vector<DPT> Samples(const Figures& f) {
    std::vector<DPT> out;
    for (const LINE& l : f.lines)
        for (double t : {0.02, 0.25, 0.5, 0.75, 0.98}) out.push_back({l.x1 + t * (l.x2 - l.x1), l.y1 + t * (l.y2 - l.y1)});
    for (const CIRL& c : f.circles) {
        // A sweep of zero or less is brought up by full turns: equal start and end become a whole
        // circle, and an arc from 270 to 90 degrees becomes a half turn instead of running
        // backwards.
        double sweep = c.end - c.start;
        while (sweep <= 1e-9) sweep += kTurn;
        for (double t : {0.02, 0.25, 0.5, 0.75, 0.98})
            out.push_back({c.x + c.radius * std::cos(c.start + t * sweep), c.y + c.radius * std::sin(c.start + t * sweep)});
    }
    for (const DAEN& e : f.ellipses) {
        double sweep = e.end - e.start;
        while (sweep <= 1e-9) sweep += kTurn;
        for (double t : {0.02, 0.5, 0.98}) {
            const double a = e.start + t * sweep;
            // The axes are full lengths, hence the halves. They are taken as lying along x and y,
            // which suits the one row that makes ellipses, whose strip is horizontal.
            out.push_back({e.x + e.axis_x / 2 * std::cos(a), e.y + e.axis_y / 2 * std::sin(a)});
        }
    }
    for (const PTDT& p : f.points) out.push_back({p.x, p.y});
    return out;
}

// A line counts only when both its ends are at the origin, but a circle, ellipse or point counts
// by its position alone. A row with a figure rightly centred at the origin could therefore not
// pass this check.
bool ZeroAtOrigin(const Figures& f) {
    for (const LINE& l : f.lines)
        if (l.x1 == 0 && l.y1 == 0 && l.x2 == 0 && l.y2 == 0) return true;
    for (const CIRL& c : f.circles)
        if (c.x == 0 && c.y == 0) return true;
    for (const DAEN& e : f.ellipses)
        if (e.x == 0 && e.y == 0) return true;
    for (const PTDT& p : f.points)
        if (p.x == 0 && p.y == 0) return true;
    return false;
}

TEST(HatchGenerators, EveryKindOnTheFixture) {
    CFrameLine frame;
    for (const Row& row : Rows()) {
        SCOPED_TRACE(row.name);
        // The loops live in CFrameLine's statics, so each row replaces the previous row's
        // boundary, and the extent has to be taken again before generating.
        row.frame();
        ASSERT_EQ(frame.GetFrameExtent(), 1);
        // The sets are rebuilt for every row because Generate writes base points into them, which
        // would otherwise carry over to the next row.
        g_four = hatch::FourLineParams{};
        g_four.n_set = 2;
        g_four.sets[0] = hatch::LineSet{10, 0, 0, 0, 0xFF0000, 1, 3};
        g_four.sets[1] = hatch::LineSet{4, 0, 0, 0, 0x00FF00, 2, 7};
        Figures f;
        ASSERT_EQ(hatch::Generate(row.kind, frame, row.p, Pen(), &g_four, &f), Outcome::kMade);
        ASSERT_FALSE(f.empty());
        row.check(f, g_four);
        EXPECT_FALSE(ZeroAtOrigin(f));
        for (const LINE& l : f.lines) EXPECT_GT(std::hypot(+l.x2 - +l.x1, +l.y2 - +l.y1), 1e-6);
        for (const DPT& q : Samples(f)) EXPECT_TRUE(row.inside(q.x, q.y)) << q.x << ", " << q.y;
    }
}

TEST(HatchGenerators, StepsOfZeroOrLessMakeNothing) {
    CFrameLine frame;
    SquareWithHoles();
    frame.GetFrameExtent();
    // Useless steps are not a refusal: the outcome is still kMade, with no figures. Where a
    // pattern has two independent directions, as kind 110, both steps are bad, since one good
    // direction would draw. For the bricks the sum counts: 0 + 0 for kind 160 and -2 + 0 for kind
    // 170.
    const struct {
        int kind;
        PatternParams p;
    } cases[] = {
        {100, Params([](PatternParams& p) { p.len3 = 0; })},
        {100, Params([](PatternParams& p) { p.len3 = -5; })},
        {110, Params([](PatternParams& p) { p.len3 = 0, p.len4 = -1; })},
        {120, Params([](PatternParams& p) { p.count = 3, p.len3 = 10, p.len4 = 0; })},
        {120, Params([](PatternParams& p) { p.count = 3, p.len3 = -2, p.len4 = 2; })},
        {240, Params([](PatternParams& p) { p.len3 = std::nan(""); })},
        {200, Params([](PatternParams& p) { p.len1 = 0; })},
        {200, Params([](PatternParams& p) { p.len1 = 2, p.len3 = -4, p.len4 = 1; })},
        {200, Params([](PatternParams& p) { p.len1 = 2, p.len3 = 1, p.len4 = -4; })},
        {210, Params([](PatternParams& p) { p.len1 = 1, p.len3 = 0, p.len4 = 5; })},
        {210, Params([](PatternParams& p) { p.len1 = 1, p.len3 = 5, p.len4 = 0; })},
        {130, Params([](PatternParams& p) { p.len1 = 0, p.len2 = 0; })},
        {140, Params([](PatternParams& p) { p.len1 = 0; })},
        {140, Params([](PatternParams& p) { p.len1 = 2, p.len3 = -20; })},
        {160, Params([](PatternParams& p) { p.len1 = 0, p.len2 = 10, p.len3 = 0, p.len4 = 2; })},
        {170, Params([](PatternParams& p) { p.len1 = 20, p.len2 = -2, p.len3 = 2, p.len4 = 0; })},
        {271, PatternParams{}},
    };
    for (const auto& c : cases) {
        hatch::FourLineParams four{};
        // The bad pitches go to sets 0 and 2. Set 1 needs none of its own, as the four-line row
        // shows it stepping by the pitch of set 0.
        four.n_set = 4;
        four.sets[0].pitch = 0;
        four.sets[2].pitch = -3;
        Figures f;
        EXPECT_EQ(hatch::Generate(c.kind, frame, c.p, Pen(), &four, &f), Outcome::kMade) << c.kind;
        EXPECT_TRUE(f.empty()) << c.kind;
    }
    const LINE a = Side(0, 60, 100, 60);
    // Where B is the edge A itself, the strip has no width: kinds 230 and 220 answer kNoStrip,
    // while kind 180 answers kMade with nothing in it. A count of zero or less on a proper strip
    // is kMade and empty too.
    const struct {
        int kind;
        LINE b;
        int count;
        Outcome outcome;
    } strips[] = {
        {270, Side(0, 70, 100, 70), 0, Outcome::kMade},  {250, Side(0, 70, 100, 70), -2, Outcome::kMade},
        {230, Side(0, 70, 100, 70), 0, Outcome::kMade},  {230, a, 4, Outcome::kNoStrip},
        {220, a, 0, Outcome::kNoStrip},                  {180, a, 0, Outcome::kMade},
    };
    for (const auto& s : strips) {
        StripFrame(a, s.b);
        PatternParams p;
        p.count = s.count;
        Figures f;
        EXPECT_EQ(hatch::Generate(s.kind, frame, p, Pen(), nullptr, &f), s.outcome) << s.kind;
        EXPECT_TRUE(f.empty()) << s.kind;
    }
}

TEST(HatchGenerators, RefusalsMakeNothing) {
    CFrameLine frame;
    SquareWithHoles();
    frame.GetFrameExtent();
    // One Figures serves all the calls below, and the check at the end shows that it is empty
    // after the last refusal.
    Figures f;
    PatternParams fine;
    fine.len3 = 0.0001;  // some 2.8 million lines over the square
    EXPECT_EQ(hatch::Generate(100, frame, fine, Pen(), nullptr, &f), Outcome::kTooMany);
    PatternParams dots;
    dots.len1 = 0.1, dots.len3 = 0.2, dots.len4 = 0.2;  // a few hundred thousand rows of as many steps
    EXPECT_EQ(hatch::Generate(210, frame, dots, Pen(), nullptr, &f), Outcome::kTooMany);
    PatternParams steep;  // bricks of a sane size at an angle that would walk each row for ever
    // The cosine of 89.999 degrees is about 0.0000175, so a brick and joint of 22 advance only
    // some 0.0004 in x, or about 260,000 steps over the square's width. An exact 90 degrees is a
    // different case: the row of bricks on end shows it being laid upright.
    steep.len1 = 20, steep.len2 = 10, steep.len3 = 2, steep.len4 = 2, steep.angle1 = 89.999 * kDeg;
    EXPECT_EQ(hatch::Generate(160, frame, steep, Pen(), nullptr, &f), Outcome::kTooMany);
    EXPECT_EQ(hatch::Generate(140, frame, steep, Pen(), nullptr, &f), Outcome::kTooMany);
    PatternParams rubble;
    rubble.len3 = 10, rubble.angle1 = -45 * kDeg;
    EXPECT_EQ(hatch::Generate(260, frame, rubble, Pen(), nullptr, &f), Outcome::kUnsupported);
    EXPECT_EQ(hatch::Generate(125, frame, rubble, Pen(), nullptr, &f), Outcome::kUnknownKind);
    // Kind 271 is a real pattern, but it takes its lines from the sets, and without them it is
    // answered like the unlisted kind 125.
    EXPECT_EQ(hatch::Generate(271, frame, rubble, Pen(), nullptr, &f), Outcome::kUnknownKind);
    EXPECT_TRUE(f.empty());
}

}  // namespace

}  // namespace hatch_generators_test
