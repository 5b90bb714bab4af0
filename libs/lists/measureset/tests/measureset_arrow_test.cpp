// Arrowheads at the ends of lines and arcs, and the fill of a dimension's
// heads on the drawing window.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "draw/draw.h"
#include "listcommon/window_surface.h"
#include "measure_fixture.h"
#include "platform/dc.h"
#include "zeminfo/zeminfo.h"

namespace {

// At size 2.5 the slanted sides are 7.5 long and the base reaches 1.25 to either side of the axis,
// so kW is the depth from tip to base.
constexpr double kW = 7.395099728874521;  // sqrt(7.5² - 1.25²)

// Fields not set here are zero, so any counts, scales and figures a test reads afterwards come
// from the builder.
ARROW Request(int kind1, int kind2, DPT tip1, DPT tip2, double size = 2.5) {
    ARROW a{};
    a.kind1 = static_cast<uint8_t>(kind1);
    a.kind2 = static_cast<uint8_t>(kind2);
    a.dir1 = a.dir2 = 1;
    a.size = size;
    a.tip1 = tip1;
    a.tip2 = tip2;
    return a;
}

// The unary plus passes a temporary value, since the macro's reference parameters should not bind
// to a misaligned field of a byte-packed record.
void ExpectLine(const LINE& l, double x1, double y1, double x2, double y2) {
    EXPECT_NEAR(+l.x1, x1, 1e-4);
    EXPECT_NEAR(+l.y1, y1, 1e-4);
    EXPECT_NEAR(+l.x2, x2, 1e-4);
    EXPECT_NEAR(+l.y2, y2, 1e-4);
}

using MeasureArrowTest = MeasureTest;

TEST_F(MeasureArrowTest, FilledArrowsAtBothEndsOfAHorizontalLine) {
    ARROW a = Request(6, 6, {0, 0}, {100, 0});
    ASSERT_EQ(list.MakeArrow(&a), 1);
    EXPECT_DOUBLE_EQ(+a.scale1, 1.0);
    EXPECT_DOUBLE_EQ(+a.scale2, 1.0);
    ASSERT_EQ(+a.line_count, 6);
    EXPECT_EQ(+a.point_count, 0);
    EXPECT_EQ(+a.circle_count, 0);
    ExpectLine(a.lines[0], 0, 0, kW, 1.25);
    ExpectLine(a.lines[1], 0, 0, kW, -1.25);
    ExpectLine(a.lines[2], kW, 1.25, kW, -1.25);
    ExpectLine(a.lines[3], 100, 0, 100 - kW, 1.25);
    ExpectLine(a.lines[4], 100, 0, 100 - kW, -1.25);
    ExpectLine(a.lines[5], 100 - kW, 1.25, 100 - kW, -1.25);
    for (int k = 0; k < 6; ++k) EXPECT_EQ(+a.lines[k].header.id, 0);

    ARROW outward = Request(6, 6, {0, 0}, {100, 0});
    outward.dir1 = 2;
    ASSERT_EQ(list.MakeArrow(&outward), 1);
    ExpectLine(outward.lines[0], 0, 0, -kW, 1.25);
    ExpectLine(outward.lines[3], 100, 0, 100 - kW, 1.25);
}

TEST_F(MeasureArrowTest, HeadsTurnWithTheLine) {
    ARROW a = Request(11, 11, {0, 0}, {0, 50});
    ASSERT_EQ(list.MakeArrow(&a), 1);
    ASSERT_EQ(+a.line_count, 6);
    // A quarter turn takes (kW, 1.25) to (-1.25, kW). At both ends the first line lies to the left
    // of the way from tip 1 to tip 2.
    ExpectLine(a.lines[0], 0, 0, -1.25, kW);
    ExpectLine(a.lines[3], 0, 50, -1.25, 50 - kW);
}

TEST_F(MeasureArrowTest, FiguresOfEachShape) {
    // The counts are totals for both ends: kind 2 has four lines a head, kind 8 two circles, kind
    // 10 a single line. Kinds without figures, the unknown 200 among them, still return 1.
    struct Case {
        int kind;
        int points, lines, circles;
    } cases[] = {
        {0, 0, 0, 0}, {1, 0, 6, 0},  {2, 0, 8, 0}, {3, 0, 0, 2}, {4, 0, 0, 2},  {5, 0, 8, 0}, {6, 0, 6, 0},
        {7, 2, 0, 0}, {8, 0, 0, 4},  {9, 0, 4, 0}, {10, 0, 2, 0}, {11, 0, 6, 0}, {12, 0, 0, 0}, {200, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        ARROW a = Request(c.kind, c.kind, {0, 0}, {100, 0}, 5);
        a.point_count = a.line_count = a.circle_count = 7;  // cleared by the builder
        ASSERT_EQ(list.MakeArrow(&a), 1);
        EXPECT_EQ(+a.point_count, c.points);
        EXPECT_EQ(+a.line_count, c.lines);
        EXPECT_EQ(+a.circle_count, c.circles);
    }
    // Dots carry point style 3 and size 2.5 s; rings a radius of 1.25 s.
    ARROW dots = Request(7, 7, {0, 0}, {100, 0}, 5);
    // Here s is the size over 2.5, so size 5 gives s = 2: points of size 2.5 * 2 = 5 and rings of
    // radius 1.25 * 2 = 2.5.
    list.MakeArrow(&dots);
    EXPECT_EQ(+dots.points[0].header.line_kind, 3);
    EXPECT_DOUBLE_EQ(+dots.points[1].size, 5);
    EXPECT_DOUBLE_EQ(+dots.points[1].x, 100);
    ARROW rings = Request(3, 4, {0, 0}, {100, 0}, 5);
    list.MakeArrow(&rings);
    ASSERT_EQ(+rings.circle_count, 2);
    EXPECT_DOUBLE_EQ(+rings.circles[0].radius, 2.5);
    EXPECT_DOUBLE_EQ(+rings.circles[1].x, 100);
    // Different shapes at the two ends: grouped by shape family.
    ARROW mixed = Request(10, 9, {0, 0}, {100, 0});
    // The two lines of end 2's kind 9 come before the one line of end 1's kind 10, so a line's
    // index does not tell its end when the kinds differ. The kind 10 stroke runs at 45 degrees
    // through tip 1, from (-1.768, -1.768) to (1.768, 1.768).
    list.MakeArrow(&mixed);
    ASSERT_EQ(+mixed.line_count, 3);
    ExpectLine(mixed.lines[0], 100, 0, 100 - kW, 1.25);
    ExpectLine(mixed.lines[2], -1.25 * std::sqrt(2.0) * 1, -1.25 * std::sqrt(2.0), 1.25 * std::sqrt(2.0),
               1.25 * std::sqrt(2.0));
}

TEST_F(MeasureArrowTest, ArcHeadsLieAlongTheirChord) {
    ARROW a{};
    a.kind1 = 6;
    a.kind2 = 9;  // end 1's shape serves both ends
    a.dir1 = 1;
    a.size = 2;
    // A quarter circle of radius 10 about the origin; the two tips are its ends.
    a.circles[0] = listcommon::testing::MakeCircle(0, 0, 0, 10, 0, 1.5707963267949);
    a.tip1 = {10, 0};
    a.tip2 = {0, 10};
    ASSERT_EQ(list.MakeArrow2(&a), 1);
    ASSERT_EQ(+a.line_count, 6);
    EXPECT_EQ(+a.circle_count, 0);
    // The first head points from (10, 0) at the arc point 2 asin(0.3) on.
    const double phi = 2 * std::asin(0.3);
    // The chord is three times the size, 3 * 2 = 6, and on radius 10 it spans 2 asin(6 / 20),
    // about 0.609 radians.
    const DPT target{10 * std::cos(phi), 10 * std::sin(phi)};
    const LINE& base = a.lines[2];
    const DPT mid{(base.x1 + base.x2) / 2, (base.y1 + base.y2) / 2};
    EXPECT_NEAR(std::atan2(mid.y, mid.x - 10), std::atan2(target.y, target.x - 10), 1e-9);
    EXPECT_NEAR(std::hypot(mid.x - 10, mid.y), kW * 0.8, 1e-9);
    EXPECT_NEAR(+a.lines[3].x1, 0, 1e-12);
    EXPECT_NEAR(+a.lines[3].y1, 10, 1e-12);

    // A chord longer than the diameter spans no arc: refused, untouched.
    ARROW wide = a;
    wide.size = 10;  // chord 30 on a radius of 10
    // The copy still carries the six lines of the first call, so the byte comparison also shows
    // that a refused request does not have its old counts cleared.
    const ARROW before = wide;
    EXPECT_EQ(list.MakeArrow2(&wide), 0);
    EXPECT_EQ(std::memcmp(&wide, &before, sizeof wide), 0);
    wide.circles[0].radius = 0;
    EXPECT_EQ(list.MakeArrow2(&wide), 0);
}

TEST_F(MeasureArrowTest, SizesAndMirrors) {
    // A size of 0 gives 7.5, the side length that belongs to size 2.5.
    EXPECT_DOUBLE_EQ(OpenMeasureList::GetArrowSize(6, 0), 7.5);
    EXPECT_NEAR(OpenMeasureList::GetArrowSize(8, 2), 3.5355, 1e-4);
    EXPECT_DOUBLE_EQ(OpenMeasureList::GetArrowSize(10, 2), 5);
    struct Case {
        double angle;
        DPT q, expected;
    } cases[] = {
        {0, {3, 5}, {3, -1}},                    // in y = 2
        {1.5707963267949, {3, 5}, {-1, 5}},      // in x = 1
        {0.7853981633974483, {1, 4}, {3, 2}},    // in y = x + 1
    };
    const DPT p{1, 2};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        // PtSym mirrors q in the line through p at the given angle. In y = x + 1 the point (1, 4)
        // goes to (4 - 1, 1 + 1) = (3, 2).
        const DPT r = OpenMeasureList::PtSym(&p, c.angle, &c.q);
        EXPECT_NEAR(r.x, c.expected.x, 1e-9);
        EXPECT_NEAR(r.y, c.expected.y, 1e-9);
    }
}

// ---- fill

class MeasureFillTest : public listcommon::testing::WindowDrawingTest<MeasureTest, 6121> {
protected:
    // A horizontal dimension whose heads MakeArrow built in `kind`.
    static MEASURE WithHeads(int kind, int32_t colour = 0x0000FF) {
        MEASURE m = HorizontalDimension();
        m.arrow_kind1 = m.arrow_kind2 = static_cast<uint8_t>(kind);
        // The fill takes its colour from text 0, so this one field steers what the fill tests see.
        m.texts[0].header.colour = colour;
        ARROW a = Request(kind, kind, m.def_points[2], m.def_points[3], 2.5);
        CMeasureList().MakeArrow(&a);
        // Square heads at both ends leave no room for the last side.
        const int lines = std::min(4 + a.line_count, kMeasureLines);
        // Four lines are taken and there are 11 slots, so the eight lines of two square heads
        // would make 12 and are cut to 11.
        m.line_count = static_cast<uint8_t>(lines);
        for (int k = 4; k < lines; ++k) m.lines[k] = a.lines[k - 4];
        m.point_count = static_cast<uint8_t>(a.point_count);
        for (int k = 0; k < a.point_count; ++k) m.points[k] = a.points[k];
        m.circle_count = static_cast<uint8_t>(a.circle_count);
        for (int k = 0; k < a.circle_count; ++k) m.circles[k] = a.circles[k];
        return m;
    }
    std::vector<CRecordingSurface::Primitive> Polygons() const {
        std::vector<CRecordingSurface::Primitive> polygons;
        for (const auto& p : surface.Log()) {
            if (p.kind == CRecordingSurface::Kind::Polygon) polygons.push_back(p);
        }
        return polygons;
    }
};

TEST_F(MeasureFillTest, EachShapeFillsInItsColour) {
    constexpr COLORREF kRed = 0x0000FF;
    // Each end gives one polygon. Kinds 1, 2 and 3 are filled with the background colour, which
    // covers what lies beneath and leaves the head hollow; kinds 5, 6 and 7 take the dimension's
    // own colour.
    struct Case {
        int kind;
        size_t polygons;
        bool blanked;
    } cases[] = {{1, 2, true}, {2, 2, true}, {3, 2, true}, {5, 2, false}, {6, 2, false}, {7, 2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        surface.Clear();
        const MEASURE m = WithHeads(c.kind);
        ASSERT_EQ(list.PrtFilledArrow(&m), 1);
        const auto polygons = Polygons();
        ASSERT_EQ(polygons.size(), c.polygons);
        for (const auto& p : polygons) {
            EXPECT_TRUE(p.filled);
            EXPECT_EQ(p.fill, c.blanked ? CDraw::BkColor : kRed);
        }
    }
}

TEST_F(MeasureFillTest, ShapesWithoutFillDrawNothing) {
    // Kind 11 builds the same lines as kind 6 and is still not filled, so the stored kind decides,
    // not the figures.
    for (int kind : {0, 4, 8, 9, 10, 11, 12}) {
        SCOPED_TRACE(kind);
        const MEASURE m = WithHeads(kind);
        EXPECT_EQ(list.PrtFilledArrow(&m), 0);
        EXPECT_TRUE(surface.Log().empty());
    }
    EXPECT_EQ(list.PrtFilledArrow(0), 0) << "index out of range";
}

TEST_F(MeasureFillTest, ABackgroundColouredDimensionFillsInTheOtherColour) {
    // Filled in its own colour such a head would vanish into the background, so AgColor takes
    // over.
    const MEASURE m = WithHeads(6, static_cast<int32_t>(CDraw::BkColor));
    ASSERT_EQ(list.PrtFilledArrow(&m), 1);
    const auto polygons = Polygons();
    ASSERT_EQ(polygons.size(), 2u);
    for (const auto& p : polygons) EXPECT_EQ(p.fill, CDraw::AgColor);
}

TEST_F(MeasureFillTest, ATriangleWithoutAThirdVertexIsLeftOut) {
    MEASURE m = WithHeads(6);
    // End 1's second and third lines collapse onto the first line's ends.
    m.lines[5] = m.lines[4];
    // The triangle takes two vertices from the first line and needs a third point apart from them.
    // With none left end 1 is skipped, while end 2 is still filled and the result stays 1.
    m.lines[6] = m.lines[4];
    ASSERT_EQ(list.PrtFilledArrow(&m), 1);
    EXPECT_EQ(Polygons().size(), 1u);
}

TEST_F(MeasureFillTest, DeleteBlanksFilledHeadsInTheBackgroundColour) {
    MEASURE m = WithHeads(6);
    ASSERT_EQ(list.MakeMeasure(&m), 1);
    ASSERT_EQ(list.Draw(0), 1);
    EXPECT_EQ(Polygons().size(), 2u);
    // The log is emptied between the two steps so that the polygons of Draw are not counted again
    // for Delete.
    surface.Clear();
    ASSERT_EQ(list.Delete(0), 1);
    ASSERT_EQ(Polygons().size(), 2u);
    for (const auto& p : surface.Log()) EXPECT_EQ(p.colour, CDraw::BkColor);
}

}  // namespace
