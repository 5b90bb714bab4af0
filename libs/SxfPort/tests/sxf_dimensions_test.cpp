// Dimensions between the SXF dimension features and MEASURE, both ways,
// against hand values: the fixed slots, the kinds, the heads built and
// their room in the record, the group scale and the text block.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <string>

#include "SxfPort/P21Port.h"
#include "SxfPort/SfcPort.h"
#include "zeminfo/table_copy.h"

namespace sxf_dimensions_test {

namespace {

// Given to thirteen decimals on purpose: the angular reading test compares radians with EXPECT_EQ,
// so the expected value has to match the reader's to the last bit. A longer pi here, or another
// order of division and multiplication, could fail that test without any change in the reader.
constexpr double kPi = 3.1415926535898;

// The using-declarations make the base's members public here, so a test can fill the code tables
// and the drawing table by hand and call Exchange without opening a file. The read-side tables
// turn file codes into native values; those ending in Out turn native values into file codes.
class ExposedPort : public CP21Port {
public:
    using CSxfPortBase::Exchange;
    using CSxfPortBase::fontCodeOut;
    using CSxfPortBase::layerCode;
    using CSxfPortBase::layerCount;
    using CSxfPortBase::ltypeCode;
    using CSxfPortBase::userColor;
    using CSxfPortBase::userColorCode;
    using CSxfPortBase::userColorCodeOut;
    using CSxfPortBase::userColorCount;
    using CSxfPortBase::widthCode;
    using CSxfPortBase::widthCount;
    using CSxfPortBase::layerCodeOut;
    using CSxfPortBase::ltypeCodeOut;
    using CSxfPortBase::predefinedColorCodeOut;
    using CSxfPortBase::skipped_;
    using CSxfPortBase::tbl;
    using CSxfPortBase::widthCodeOut;
};

// A port whose drawing table has group 1 at scale 2, group 2 at scale 0
// and group 3 at a scale that is no number.
class DimensionsTest : public ::testing::Test {
protected:
    // Group 0 gets scale 1 because figures read without a group number land in group 0, and their
    // sizes must come through unchanged. The other three groups give one usable scale and two that
    // cannot be divided by.
    void SetUp() override {
        port.tbl = table.Table();
        port.tbl->group[0].scale_x = 1;
        port.tbl->group[1].scale_x = 2;
        port.tbl->group[2].scale_x = 0;
        port.tbl->group[3].scale_x = std::numeric_limits<double>::quiet_NaN();
    }
    // The table belongs to the fixture and the port only borrows it, so the pointer is taken back
    // before either of them is destroyed.
    void TearDown() override { port.tbl = nullptr; }

    // Declared ahead of the port, so it is built first and destroyed last; the port never outlives
    // the table it points into.
    CTableCopy table;
    ExposedPort port;
};

// code1 carries the head kind, code2 the direction and r the size factor, which is the one value a
// group scale acts on. Position and size are separate, so tests can change one without the other.
Sxf_Dim_Arrow Arrow(int kind, double x, double y, double size, int dir = 1) {
    Sxf_Dim_Arrow a{};
    a.code1 = kind;
    a.code2 = dir;
    a.x = x;
    a.y = y;
    a.r = size;
    return a;
}

// Point 0 is the measured point, and the visible extension line runs from point 1 to point 2. The
// distance from 0 to 1 is therefore the gap, and whatever lies past the arrow is the overshoot.
Sxf_Projection_Line Projection(int flag, double x0, double y0, double x1, double y1, double x2, double y2) {
    return {flag, x0, y0, x1, y1, x2, y2};
}

// A horizontal dimension of 100 at height 50 over the points (0,0) and
// (100,0), extension lines from 2 above them to 2 past the dimension line.
LinearDim_StructDF Linear(int kind1 = 0, int kind2 = 0, double size1 = 1, double size2 = 1) {
    // The dimension line reaches 10 past the arrow at each end, from -10 to 110 against 0 to 100.
    // That keeps the line between the arrows and the full dimension line apart when their slots
    // are checked.
    LinearDim_StructDF s{};
    s.sun_x1 = -10;
    s.sun_y1 = 50;
    s.sun_x2 = 110;
    s.sun_y2 = 50;
    // The two flags differ, 1 and 0, so a reader that swapped the ends or copied one flag to both
    // would be caught.
    s.projection[0] = Projection(1, 0, 0, 0, 2, 0, 52);
    s.projection[1] = Projection(0, 100, 0, 100, 2, 100, 52);
    s.arrow[0] = Arrow(kind1, 0, 50, size1);
    s.arrow[1] = Arrow(kind2, 100, 50, size2, 2);
    return s;
}

// A quarter arc of radius 50 about the origin from 0 to 90 degrees.
AngularDim_StructDF Angular(int kind1 = 0, int kind2 = 0, double a0 = 0, double a1 = 90) {
    // The arrows stand on the arc's ends for the default angles, (50,0) at 0 degrees and (0,50) at
    // 90. A test that passes other angles does not move them, so it must set the arrows itself if
    // their positions matter.
    AngularDim_StructDF s{};
    s.sun_radius = 50;
    s.sun_angle0 = a0;
    s.sun_angle1 = a1;
    s.projection[0] = Projection(1, 10, 0, 12, 0, 52, 0);
    s.projection[1] = Projection(1, 0, 10, 0, 12, 0, 52);
    s.arrow[0] = Arrow(kind1, 50, 0, 1);
    s.arrow[1] = Arrow(kind2, 0, 50, 1);
    return s;
}

// The dimension line from (0,0) to (40,30) is 50 long and the arrow stands halfway, at (20,15). A
// result that took the line's end for the arrow's place would show at once.
RadiusDim_StructDF Radius(int kind = 1, double size = 1) {
    RadiusDim_StructDF s{};
    s.sun_x1 = 0;
    s.sun_y1 = 0;
    s.sun_x2 = 40;
    s.sun_y2 = 30;
    s.arrow = Arrow(kind, 20, 15, size, 2);
    return s;
}

// The arrows at -50 and 50 lie 10 inside the ends of the dimension line, so the span between the
// arrows and the whole line give different coordinates.
DiameterDim_StructDF Diameter(int kind1 = 1, int kind2 = 1) {
    DiameterDim_StructDF s{};
    s.sun_x1 = -60;
    s.sun_y1 = 0;
    s.sun_x2 = 60;
    s.sun_y2 = 0;
    s.arrow[0] = Arrow(kind1, -50, 0, 1);
    s.arrow[1] = Arrow(kind2, 50, 0, 1, 2);
    return s;
}

// The fields are copied into locals first because the EXPECT macros take their arguments by
// reference, and a double inside a packed record may not be aligned for that.
void ExpectLine(const LINE& l, double x1, double y1, double x2, double y2) {
    const double a = l.x1, b = l.y1, c = l.x2, d = l.y2;
    EXPECT_DOUBLE_EQ(a, x1);
    EXPECT_DOUBLE_EQ(b, y1);
    EXPECT_DOUBLE_EQ(c, x2);
    EXPECT_DOUBLE_EQ(d, y2);
}

// Copies out of the packed record, never bound by reference.
int Kind(const MEASURE& m) { return m.kind; }

// The differences are temporaries, so no packed field is bound by reference here either.
double Length(const LINE& l) { return std::hypot(l.x2 - l.x1, l.y2 - l.y1); }

// ---------------------------------------------------------------- reading

TEST_F(DimensionsTest, LinearKindFollowsTheArrowDirectionExactly) {
    struct Case {
        double x1, y1, x2, y2;
        int kind;
    };
    // 501 is horizontal, 502 vertical and 500 anything else. Two equal points, (5,5) and (5,5),
    // satisfy both tests and must give 501, so horizontal is decided first. There is no tolerance:
    // a rise of 1 over 100 already gives 500.
    const Case cases[] = {
        {0, 0, 100, 0, 501},   {0, 0, 0, 100, 502}, {0, 0, 100, 100, 500}, {100, 0, 0, 0, 501},
        {5, 5, 5, 5, 501},     {0, 100, 0, 0, 502}, {0, 0, 100, 1, 500},   {0, 0, -3, 40, 500},
    };
    for (const Case& c : cases) {
        // Only the arrows move while the dimension line stays horizontal, so the vertical and
        // slanted results prove that the kind comes from the arrow positions and not from sun_x1
        // to sun_y2.
        LinearDim_StructDF s = Linear();
        s.arrow[0].x = c.x1;
        s.arrow[0].y = c.y1;
        s.arrow[1].x = c.x2;
        s.arrow[1].y = c.y2;
        MEASURE m;
        // The record starts full of a non-zero pattern, so a kind that is not written completely
        // cannot match by luck.
        std::memset(&m, 0xAB, sizeof m);
        EXPECT_EQ(port.Exchange(&s, &m), 1);
        EXPECT_EQ(Kind(m), c.kind) << c.x1 << "," << c.y1 << " to " << c.x2 << "," << c.y2;
    }
}

TEST_F(DimensionsTest, LinearFillsItsSlotsPointsAndFlags) {
    LinearDim_StructDF s = Linear();
    // 0x100 keeps 0x00, which is no head, and 0x102 keeps 2. If the higher byte leaked into the
    // choice of head, the line count below would no longer be the four fixed lines.
    s.arrow[0].code1 = 0x100;  // only the low byte is kept
    s.arrow[0].code2 = 0x102;
    s.text.flag = 0;  // the text item is made whatever the flag says
    MEASURE m;
    std::memset(&m, 0xAB, sizeof m);
    ASSERT_EQ(port.Exchange(&s, &m), 1);

    EXPECT_EQ(m.point_count, 0);
    EXPECT_EQ(m.line_count, 4);
    EXPECT_EQ(m.circle_count, 0);
    EXPECT_EQ(m.text_count, 1);
    // Slot 0 is the line between the arrows, slots 1 and 2 the visible extension lines and slot 3
    // the full dimension line. Heads are added from slot 4 on, so this order must hold for the
    // head tests to find their lines.
    ExpectLine(m.lines[0], 0, 50, 100, 50);
    ExpectLine(m.lines[1], 0, 2, 0, 52);
    ExpectLine(m.lines[2], 100, 2, 100, 52);
    ExpectLine(m.lines[3], -10, 50, 110, 50);
    // The two measured points come first, taken from point 0 of each projection, and then the two
    // arrow positions.
    const DPT expected[4] = {{0, 0}, {100, 0}, {0, 50}, {100, 50}};
    for (int k = 0; k < 4; ++k) {
        const DPT p = m.def_points[k];
        EXPECT_DOUBLE_EQ(p.x, expected[k].x) << k;
        EXPECT_DOUBLE_EQ(p.y, expected[k].y) << k;
    }
    // Slot 4 has no source in a linear dimension; a zero in place of the 0xAB pattern shows that
    // the whole record was cleared and not only the fields in use.
    const DPT untouched = m.def_points[4];
    EXPECT_EQ(untouched.x, 0);
    EXPECT_EQ(m.show_ext1, 1);
    EXPECT_EQ(m.show_ext2, 0);
    EXPECT_EQ(m.arrow_kind1, 0);
    EXPECT_EQ(m.arrow_dir1, 2);
    EXPECT_EQ(m.arrow_kind2, 0);
    EXPECT_EQ(m.arrow_dir2, 2);
    EXPECT_EQ(m.style_flag, 0);
    // The gap runs from (0,0) to (0,2) and the overshoot from the arrow at (0,50) to the line's
    // end at (0,52), 2 each.
    const double gap = m.gap, over = m.overshoot;
    EXPECT_DOUBLE_EQ(gap, 2);
    EXPECT_DOUBLE_EQ(over, 2);
    // The record was cleared first: no group, ids 0.
    const int16_t group = m.lines[0].header.group;
    EXPECT_EQ(group, 0);
    const int32_t id = m.lines[3].header.id;
    EXPECT_EQ(id, 0);
    const double rest = m.arrow_size;
    EXPECT_EQ(rest, 0);
}

// All three projection points share x = 0, the direction in which a slope taken as dy over dx
// would divide by zero. Both distances must still come out as 2.
TEST_F(DimensionsTest, VerticalExtensionLineGivesGapAndOvershoot) {
    LinearDim_StructDF s = Linear();
    s.projection[0] = Projection(1, 0, 0, 0, 2, 0, 52);
    s.arrow[0].x = 0;
    s.arrow[0].y = 50;
    MEASURE m{};
    port.Exchange(&s, &m);
    const double gap = m.gap, over = m.overshoot;
    EXPECT_DOUBLE_EQ(gap, 2);
    EXPECT_DOUBLE_EQ(over, 2);
}

// The heads a linear dimension gets by arrow kind, within its 2 points,
// 11 lines and 5 circles; what does not fit is dropped and counted.
TEST_F(DimensionsTest, LinearHeadsFitTheRecordOrAreCounted) {
    struct Case {
        int kind;
        int points, lines, circles, surplus;
    };
    // Each count is the four fixed lines plus two heads. Kind 1 needs three lines a head, so 4 + 6
    // = 10 fits; kind 2 needs four, so 4 + 8 = 12 leaves one over, which is dropped and counted as
    // surplus 1. Kinds 0 and 12 add nothing.
    const Case cases[] = {
        {0, 0, 4, 0, 0},  {1, 0, 10, 0, 0}, {6, 0, 10, 0, 0}, {11, 0, 10, 0, 0}, {9, 0, 8, 0, 0},
        {3, 0, 4, 2, 0},  {4, 0, 4, 2, 0},  {7, 2, 4, 0, 0},  {8, 0, 4, 4, 0},   {10, 0, 6, 0, 0},
        {2, 0, 11, 0, 1}, {5, 0, 11, 0, 1}, {12, 0, 4, 0, 0},
    };
    for (const Case& c : cases) {
        LinearDim_StructDF s = Linear(c.kind, c.kind);
        MEASURE m{};
        // The counter is cleared for each case, so the surplus checked below belongs to this kind
        // alone.
        port.skipped_ = {};
        port.Exchange(&s, &m);
        EXPECT_EQ(m.point_count, c.points) << "kind " << c.kind;
        EXPECT_EQ(m.line_count, c.lines) << "kind " << c.kind;
        EXPECT_EQ(m.circle_count, c.circles) << "kind " << c.kind;
        EXPECT_EQ(port.skipped_.surplusMeasureItems, c.surplus) << "kind " << c.kind;
        // The fixed figures keep their slots ahead of the heads.
        ExpectLine(m.lines[3], -10, 50, 110, 50);
        // Kind 7 is the case here that makes points; for the rest the loop does not run. A point's
        // line kind is a fixed 3, the dot, whatever line type the dimension has.
        for (int k = 0; k < m.point_count; ++k) EXPECT_EQ(m.points[k].header.line_kind, 3) << k;
    }
}

TEST_F(DimensionsTest, TriangleHeadsSitAtTheArrowPositionsPointingInward) {
    // Linear gives its second arrow direction 2, so this is set back to 1 to make the two heads
    // mirror each other.
    LinearDim_StructDF s = Linear(1, 1);
    s.arrow[1].code2 = 1;
    MEASURE m{};
    port.Exchange(&s, &m);
    // Three lines a triangle put end 1 in slots 4 to 6 and end 2 in slots 7 to 9. The loops below
    // look at the two wings of each, the lines that start at the arrow position.
    ASSERT_EQ(m.line_count, 10);
    // Wings of end 1 leave (0,50) towards +x, those of end 2 leave (100,50)
    // towards -x, each 7.5 long at scale 1.
    for (int k : {4, 5}) {
        const double x1 = m.lines[k].x1, y1 = m.lines[k].y1, x2 = m.lines[k].x2;
        EXPECT_DOUBLE_EQ(x1, 0);
        EXPECT_DOUBLE_EQ(y1, 50);
        EXPECT_GT(x2, 0);
        EXPECT_NEAR(Length(m.lines[k]), 7.5, 1e-9);
    }
    for (int k : {7, 8}) {
        const double x1 = m.lines[k].x1, x2 = m.lines[k].x2;
        EXPECT_DOUBLE_EQ(x1, 100);
        EXPECT_LT(x2, 100);
    }
}

TEST_F(DimensionsTest, AngularKeepsItsAnglesAndBuildsHeadsOnTheArc) {
    struct Case {
        double a0, a1;
    };
    // The last two cases cross zero degrees or lie outside 0 to 360. Reading must turn them into
    // radians as they stand; bringing them into one turn happens on writing, as the 330 degrees
    // expected further down shows.
    for (const Case& c : {Case{30, 120}, Case{350, 10}, Case{-90, 400}}) {
        AngularDim_StructDF s = Angular(0, 0, c.a0, c.a1);
        MEASURE m{};
        EXPECT_EQ(port.Exchange(&s, &m), 1);
        EXPECT_EQ(Kind(m), 505);
        const double start = m.circles[0].start, end = m.circles[0].end;
        // Compared exactly, so the reader has to divide by 180 first and then multiply; the other
        // order may differ in the last bit.
        EXPECT_EQ(start, c.a0 / 180 * kPi);
        EXPECT_EQ(end, c.a1 / 180 * kPi);
    }

    AngularDim_StructDF s = Angular(1, 1);
    MEASURE m{};
    port.Exchange(&s, &m);
    // An angular dimension has two fixed lines, its extension lines, and two triangles bring that
    // to 2 + 6 = 8. The dimension line is the arc, kept in circle slot 0, so heads start at line
    // slot 2 here and not at 4.
    EXPECT_EQ(m.line_count, 8);
    EXPECT_EQ(m.circle_count, 1);
    EXPECT_EQ(m.point_count, 0);
    const double x = m.circles[0].x, radius = m.circles[0].radius;
    EXPECT_EQ(x, 0);
    EXPECT_EQ(radius, 50);
    ExpectLine(m.lines[0], 12, 0, 52, 0);
    ExpectLine(m.lines[1], 0, 12, 0, 52);
    const DPT p0 = m.def_points[0], p3 = m.def_points[3];
    EXPECT_EQ(p0.x, 10);
    EXPECT_EQ(p3.y, 50);
    // The visible extension line starts 2 away from its measured point, yet the gap stays 0:
    // unlike the linear reader, this one does not derive it.
    const double gap = m.gap;
    EXPECT_EQ(gap, 0);
    // The first head's wings leave the arc's start point.
    const double hx = m.lines[2].x1, hy = m.lines[2].y1;
    EXPECT_NEAR(hx, 50, 1e-9);
    EXPECT_NEAR(hy, 0, 1e-9);
}

TEST_F(DimensionsTest, AngularHeadsTakeTheFirstArrowsKind) {
    struct Case {
        int kind1, kind2;
        int lines, circles;
    };
    // A first arrow without a head gives the arc builder no head at all.
    const Case cases[] = {{1, 0, 8, 1}, {0, 1, 2, 1}, {3, 1, 2, 3}, {0, 0, 2, 1}};
    for (const Case& c : cases) {
        AngularDim_StructDF s = Angular(c.kind1, c.kind2);
        MEASURE m{};
        port.Exchange(&s, &m);
        EXPECT_EQ(m.line_count, c.lines) << c.kind1 << "/" << c.kind2;
        EXPECT_EQ(m.circle_count, c.circles) << c.kind1 << "/" << c.kind2;
        // The second arrow's own kind is still recorded even where the head drawn follows the
        // first, so writing the dimension again can give the original code back.
        EXPECT_EQ(m.arrow_kind2, c.kind2);
    }
}

TEST_F(DimensionsTest, RadiusGetsOneHeadAtItsArrow) {
    RadiusDim_StructDF s = Radius(1, 3);
    MEASURE m{};
    // A second fill pattern over the whole record; the zeros expected below for end 1's size, the
    // extension flag and the gap can come only from clearing.
    std::memset(&m, 0x55, sizeof m);
    EXPECT_EQ(port.Exchange(&s, &m), 1);
    EXPECT_EQ(Kind(m), 503);
    // The single arrow's kind and direction go to both ends, but its size goes to end 2 alone and
    // end 1 keeps 0. The writer reads end 2, so a change here must keep that end filled.
    EXPECT_EQ(m.arrow_kind1, 1);
    EXPECT_EQ(m.arrow_kind2, 1);
    EXPECT_EQ(m.arrow_dir1, 2);
    EXPECT_EQ(m.arrow_dir2, 2);
    const double size1 = m.end_scale1, size2 = m.end_scale2;
    EXPECT_EQ(size1, 0);
    EXPECT_EQ(size2, 3);
    // Two fixed lines, from the start to the arrow and then the whole dimension line, and one
    // triangle of three lines in slots 2 to 4.
    ASSERT_EQ(m.line_count, 5);
    ExpectLine(m.lines[0], 0, 0, 20, 15);
    ExpectLine(m.lines[1], 0, 0, 40, 30);
    for (int k : {2, 3}) {
        const double x1 = m.lines[k].x1, y1 = m.lines[k].y1;
        EXPECT_DOUBLE_EQ(x1, 20);
        EXPECT_DOUBLE_EQ(y1, 15);
    }
    // Points 0 and 2 both take the start of the dimension line, and point 3 takes the arrow.
    const DPT p0 = m.def_points[0], p2 = m.def_points[2], p3 = m.def_points[3];
    EXPECT_EQ(p0.x, 0);
    EXPECT_EQ(p2.x, 0);
    EXPECT_EQ(p3.x, 20);
    EXPECT_EQ(p3.y, 15);
    EXPECT_EQ(m.show_ext1, 0);
    const double gap = m.gap;
    EXPECT_EQ(gap, 0);
}

TEST_F(DimensionsTest, DiameterSpansItsArrows) {
    // Two different kinds, because a diameter builds each end from its own arrow, unlike the
    // angular case: the circle sits at end 1 and the triangle's three lines belong to end 2.
    DiameterDim_StructDF s = Diameter(3, 1);
    MEASURE m{};
    EXPECT_EQ(port.Exchange(&s, &m), 1);
    EXPECT_EQ(Kind(m), 506);
    EXPECT_EQ(m.line_count, 2 + 3);
    EXPECT_EQ(m.circle_count, 1);
    ExpectLine(m.lines[0], -50, 0, 50, 0);
    ExpectLine(m.lines[1], -60, 0, 60, 0);
    const double cx = m.circles[0].x;
    // With two arrows of different kinds, the circle's place at x = -50 tells which end it was
    // made for.
    EXPECT_DOUBLE_EQ(cx, -50);
    const DPT p2 = m.def_points[2], p3 = m.def_points[3];
    EXPECT_EQ(p2.x, -50);
    EXPECT_EQ(p3.x, 50);
    EXPECT_EQ(m.arrow_kind1, 3);
    EXPECT_EQ(m.arrow_dir2, 2);
}

TEST_F(DimensionsTest, GroupVariantDividesSizesByTheGroupScale) {
    // Group 1 has scale 2, so sizes 3 and 5 are stored as 1.5 and 2.5. Writing multiplies by the
    // same scale, which is why both directions must agree on the group number.
    LinearDim_StructDF s = Linear(1, 1, 3, 5);
    MEASURE m{};
    EXPECT_EQ(port.Exchange(1, &s, &m), 1);
    const double size1 = m.end_scale1, size2 = m.end_scale2;
    EXPECT_DOUBLE_EQ(size1, 1.5);
    EXPECT_DOUBLE_EQ(size2, 2.5);
    // The heads are built with the divided sizes: wings of 7.5 per unit.
    EXPECT_NEAR(Length(m.lines[4]), 7.5 * 1.5, 1e-9);
    // Slot 7 is the first line of end 2's triangle, and 7.5 * 2.5 gives a wing of 18.75; end 1's
    // in slot 4 is 11.25. Unequal sizes make sure each head uses its own end.
    EXPECT_NEAR(Length(m.lines[7]), 7.5 * 2.5, 1e-9);
    for (int k = 0; k < m.line_count; ++k) {
        const int16_t group = m.lines[k].header.group;
        EXPECT_EQ(group, 1) << k;
    }
    // Coordinates are not scaled.
    ExpectLine(m.lines[3], -10, 50, 110, 50);

    RadiusDim_StructDF radius = Radius(1, 3);
    // The record still holds the linear dimension; reading clears it before filling, so it can be
    // reused without resetting.
    port.Exchange(1, &radius, &m);
    const double radiusSize = m.end_scale2;
    EXPECT_DOUBLE_EQ(radiusSize, 1.5);

    AngularDim_StructDF angular = Angular(7, 7);
    // A size of 4 over scale 2 is 2, and a dot is 2.5 per unit of size, hence the 5 expected
    // below.
    angular.arrow[0].r = 4;
    port.Exchange(1, &angular, &m);
    ASSERT_EQ(m.point_count, 2);
    const int16_t pointGroup = m.points[1].header.group;
    EXPECT_EQ(pointGroup, 1);
    const double dot = m.points[0].size;
    EXPECT_DOUBLE_EQ(dot, 2.5 * 2);
}

TEST_F(DimensionsTest, UnusableGroupScaleLeavesSizesAsGiven) {
    // Scale 0, a scale that is no number, a group beyond the table.
    for (int g : {2, 3, 5000}) {
        // Two different sizes, 3 and 5, so that leaving them alone cannot be confused with copying
        // one end to the other.
        DiameterDim_StructDF s = Diameter(1, 1);
        s.arrow[0].r = 3;
        s.arrow[1].r = 5;
        MEASURE m{};
        port.Exchange(g, &s, &m);
        // Compared exactly: an unusable scale has to skip the division, not divide by something
        // close to 1. Group 5000 must be turned down by its number before the table is looked at.
        const double size1 = m.end_scale1, size2 = m.end_scale2;
        EXPECT_EQ(size1, 3) << g;
        EXPECT_EQ(size2, 5) << g;
        // Dividing by 0 or by a scale that is no number would spread infinities or NaN into the
        // head lines as well, which the two sizes alone would not show.
        for (int k = 0; k < m.line_count; ++k) EXPECT_TRUE(std::isfinite(Length(m.lines[k]))) << g;
    }
}

// Every point, line and circle, fixed or built, takes the dimension's
// attributes through the reader's lookups; points are dots.
TEST_F(DimensionsTest, EveryFigureTakesTheDimensionsAttributes) {
    // The reader looks a file code up in these arrays and keeps the position where it finds it:
    // layer code 12 becomes layer 1, type 31 becomes kind 2 and width 41 becomes width 3. Codes
    // and positions differ throughout, so a code stored unconverted would fail. For colour the
    // stored value is taken, not the position.
    port.layerCount = 3;
    port.layerCode[0] = 11;
    port.layerCode[1] = 12;
    port.layerCode[2] = 13;
    port.userColorCount = 1;
    port.userColorCode[0] = 21;
    port.userColor[0] = 0x00112233;
    port.ltypeCode[2] = 31;
    port.widthCount = 4;
    port.widthCode[3] = 41;
    // The header's fields as plain ints, never bound where they are packed.
    struct Attr {
        int id, flag, group, layer, colour, kind, width;
    };
    // Returned by value as ints, so the checks below can bind the members freely.
    auto attr = [](const H_FIG& h) {
        return Attr{h.id, h.flag, h.group, h.layer, h.colour, h.line_kind, h.line_width};
    };
    auto check = [&](const MEASURE& m, int group) {
        for (int k = 0; k < m.point_count; ++k) {
            const Attr a = attr(m.points[k].header);
            EXPECT_EQ(a.layer, 1);
            EXPECT_EQ(a.colour, 0x00112233);
            EXPECT_EQ(a.kind, 3);
            EXPECT_EQ(a.group, group);
            EXPECT_EQ(a.id, 0);
        }
        // One index runs over the lines and then on into the circles, which are found at k less
        // the line count.
        for (int k = 0; k < m.line_count + m.circle_count; ++k) {
            const Attr a = k < m.line_count ? attr(m.lines[k].header) : attr(m.circles[k - m.line_count].header);
            EXPECT_EQ(a.layer, 1) << k;
            EXPECT_EQ(a.colour, 0x00112233) << k;
            EXPECT_EQ(a.kind, 2) << k;
            EXPECT_EQ(a.width, 3) << k;
            EXPECT_EQ(a.group, group) << k;
            EXPECT_EQ(a.flag, 0) << k;
        }
        const int textLayer = m.texts[0].header.layer, textColour = m.texts[0].header.colour,
                  textGroup = m.texts[0].header.group;
        EXPECT_EQ(textLayer, 1);
        EXPECT_EQ(textColour, 0x00112233);
        EXPECT_EQ(textGroup, group);
    };
    for (int g : {-1, 1}) {
        // Dots at both ends give this dimension its points beside the arc and two lines. The
        // linear one below mixes a triangle and a circle, 4 + 3 lines and 1 circle, so heads built
        // from each kind of figure are covered.
        AngularDim_StructDF s = Angular(7, 7);
        s.layer = 12;
        s.color = 21;
        s.type = 31;
        s.line_width = 41;
        MEASURE m{};
        port.Exchange(g, &s, &m);
        // The counts are asserted before the check so that its loops cannot pass by having nothing
        // to look at.
        ASSERT_EQ(m.point_count, 2);
        // A negative group number means no group was given, and the figures then carry group 0.
        check(m, g < 0 ? 0 : g);

        LinearDim_StructDF linear = Linear(1, 3);
        linear.layer = 12;
        linear.color = 21;
        linear.type = 31;
        linear.line_width = 41;
        port.Exchange(g, &linear, &m);
        ASSERT_EQ(m.line_count, 7);
        ASSERT_EQ(m.circle_count, 1);
        check(m, g < 0 ? 0 : g);
    }
}

TEST_F(DimensionsTest, TextBlockBecomesTextItemZero) {
    // "ABC" anchored at its bottom-left (10,20), 3 high and 9 wide.
    LinearDim_StructDF s = Linear();
    s.text.flag = 1;
    std::strcpy(s.text.str, "ABC");
    s.text.text_x = 10;
    s.text.text_y = 20;
    s.text.height = 3;
    s.text.width = 9;
    s.text.spc = 0;
    s.text.b_pnt = 1;
    s.text.direct = 1;
    // Group 1 has scale 2, yet the same values are expected in both rounds: text sizes are not
    // divided by the group scale, only arrow sizes are.
    for (int g : {-1, 1}) {
        MEASURE m{};
        port.Exchange(g, &s, &m);
        EXPECT_EQ(m.text_count, 1);
        EXPECT_EQ(m.style_flag, 1);
        // A copy of the whole item, so its text and corners can be read without pointing into the
        // packed record.
        const TEXT item = m.texts[0];
        EXPECT_STREQ(item.text, "ABC");
        const DPT c1 = item.c1, c3 = item.c3;
        EXPECT_DOUBLE_EQ(c1.x, 10);
        // The anchor (10,20) is the lower left corner, so the first corner lies one height up, at
        // y = 23, and the third, diagonally opposite, at x = 10 + 9 = 19 on the lower edge.
        EXPECT_DOUBLE_EQ(c1.y, 23);
        EXPECT_DOUBLE_EQ(c3.x, 19);
        EXPECT_DOUBLE_EQ(c3.y, 20);
        const double height = m.text_height, width = m.text_width, spacing = m.spare;
        EXPECT_DOUBLE_EQ(height, 3);
        // The block's width of 9 is spread over three characters, giving 3 for each; the native
        // record keeps the width of a character, not of the block.
        EXPECT_DOUBLE_EQ(width, 3);
        EXPECT_EQ(spacing, 0);
        const int group = item.header.group;
        EXPECT_EQ(group, g < 0 ? 0 : g);
    }
    // The spacing of the block is kept as the dimension's.
    s.text.spc = 0.5;
    MEASURE m{};
    port.Exchange(&s, &m);
    const double spacing = m.spare;
    EXPECT_EQ(spacing, 0.5);
}

// A text item holds 19 bytes: a longer dimension text is cut on a whole
// character and counted.
TEST_F(DimensionsTest, LongTextIsCutOnAWholeCharacter) {
    struct Case {
        const char* text;
        const char* kept;
        int cut;
    };
    // The third text has 18 single bytes and one double-byte character. Cutting at 19 would leave
    // its lead byte alone, so the whole character goes and 18 bytes stay. In the fourth the pair
    // ends exactly at byte 19 and is kept.
    const Case cases[] = {
        {"1234567890123456789", "1234567890123456789", 0},
        {"12345678901234567890", "1234567890123456789", 1},
        {"123456789012345678\x82\xa0", "123456789012345678", 1},
        {"12345678901234567\x82\xa0Z", "12345678901234567\x82\xa0", 1},
        {"", "", 0},
    };
    for (const Case& c : cases) {
        RadiusDim_StructDF s = Radius();
        std::strcpy(s.text.str, c.text);
        s.text.height = 3;
        s.text.width = 30;
        MEASURE m{};
        port.skipped_ = {};
        port.Exchange(&s, &m);
        EXPECT_STREQ(m.texts[0].text, c.kept);
        // The counter goes up once for a shortened text, however many bytes were lost.
        EXPECT_EQ(port.skipped_.cutNames, c.cut) << c.text;
        EXPECT_EQ(m.text_count, 1);
    }
}

// ---------------------------------------------------------------- writing

void SetLine(LINE* l, double x1, double y1, double x2, double y2) {
    l->x1 = x1;
    l->y1 = y1;
    l->x2 = x2;
    l->y2 = y2;
}

void SetHeader(H_FIG* h, int16_t layer, uint8_t kind, uint8_t width) {
    h->layer = layer;
    h->line_kind = kind;
    h->line_width = width;
}

// Text item 0 of a record: "12" from (10,60) to (16,60), character height
// 3 and width 2.5, spacing 0.5, font 2.
void SetText(MEASURE* m, uint8_t flags, double angle) {
    TEXT& t = m->texts[0];
    t.header.flags = flags;
    t.header.font = 2;
    // The base line from c1 to c2 is 6 long. Together with height 3 and width 2.5 this gives three
    // different numbers, so a test can tell which of them went into the written block.
    t.c1 = {10, 60};
    t.c2 = {16, 60};
    t.height = 3;
    t.width = 2.5;
    t.spacing = 0.5;
    t.angle = angle;
    t.slant = 15;
    std::strcpy(t.text, "12");
}

class DimensionWriteTest : public DimensionsTest {
protected:
    void SetUp() override {
        // The base fixture comes first, since it attaches the table whose group scales these tests
        // also use.
        DimensionsTest::SetUp();
        port.layerCodeOut[3] = 7;
        // Entries 0 of the line types and 5 of the widths double as fallbacks, for a line kind
        // outside the table and for a wider figure, so both need codes that can be recognised.
        port.ltypeCodeOut[0] = 1;
        port.ltypeCodeOut[2] = 12;
        port.widthCodeOut[1] = 51;
        port.widthCodeOut[5] = 55;
        port.fontCodeOut[2] = 4;
        // GetColorCode looks for the colour among these pairs and answers the stored code. Without
        // them it would try to register the colour through write_table, and these tests have no
        // file open.
        port.userColorCodeOut[0] = {0x00112233, 23};
        port.userColorCodeOut[1] = {0x00445566, 24};
    }
};

TEST_F(DimensionWriteTest, AttributeCodesComeFromTheReferenceFigure) {
    struct Case {
        int16_t layer;
        uint8_t kind, width;
        int layerCode, typeCode, widthCode;
    };
    // A width above 5 takes the code of width 5; a layer or line kind
    // beyond the code tables gives no layer and the continuous type.
    const Case cases[] = {{3, 2, 1, 7, 12, 51}, {3, 2, 9, 7, 12, 55}, {300, 40, 5, 0, 1, 55}, {-1, 2, 1, 0, 12, 51}};
    for (const Case& c : cases) {
        MEASURE m{};
        // Line slot 0 is where the three straight dimensions take layer, type, width and colour
        // from. Slot 3, also a fixed line, gets other values so that reading the wrong one shows.
        SetHeader(&m.lines[0].header, c.layer, c.kind, c.width);
        m.lines[0].header.colour = 0x00112233;
        SetHeader(&m.lines[3].header, 9, 9, 9);  // not read
        m.lines[3].header.colour = 0x00445566;
        LinearDim_StructDF s{};
        EXPECT_EQ(port.Exchange(&m, &s), 1);
        EXPECT_EQ(s.color, 23);
        EXPECT_EQ(s.layer, c.layerCode) << c.layer;
        EXPECT_EQ(s.type, c.typeCode) << c.layer;
        EXPECT_EQ(s.line_width, c.widthCode) << c.layer;

        RadiusDim_StructDF radius{};
        port.Exchange(&m, &radius);
        EXPECT_EQ(radius.line_width, c.widthCode);
        DiameterDim_StructDF diameter{};
        port.Exchange(&m, &diameter);
        EXPECT_EQ(diameter.layer, c.layerCode);

        // The angular dimension's reference is its arc.
        MEASURE a{};
        SetHeader(&a.circles[0].header, c.layer, c.kind, c.width);
        a.circles[0].header.colour = 0x00445566;
        a.lines[0].header.colour = 0x00112233;  // not read
        a.circles[0].radius = 10;
        AngularDim_StructDF angular{};
        port.Exchange(&a, &angular);
        EXPECT_EQ(angular.layer, c.layerCode);
        EXPECT_EQ(angular.color, 24);
        EXPECT_EQ(angular.type, c.typeCode);
        EXPECT_EQ(angular.line_width, c.widthCode);
    }
}

TEST_F(DimensionWriteTest, TextAngleIsWrittenInNormalisedDegrees) {
    struct Case {
        double radians, degrees;
    };
    // -90 degrees gains a turn and becomes 270, and 450 loses one and becomes 90. A full turn
    // forward gives 0 but a full turn back gives 360, so the written range includes both ends.
    const Case cases[] = {
        {-1.5707963267949, 270}, {5 * 1.5707963267949, 90}, {6.2831853071796, 0},
        {-6.2831853071796, 360}, {0, 0},                     {kPi / 6, 30},
    };
    for (const Case& c : cases) {
        MEASURE m{};
        SetText(&m, 0, c.radians);
        LinearDim_StructDF s{};
        port.Exchange(&m, &s);
        EXPECT_NEAR(s.text.angle, c.degrees, 1e-9) << c.radians;
    }
}

TEST_F(DimensionWriteTest, TextBlockByWritingDirection) {
    struct Case {
        uint8_t flags;
        int direct, anchor;
        double height, width;
    };
    // Vertical: the base line gives the height; horizontal: the width.
    const Case cases[] = {{0, 1, 7, 3, 6}, {kTextVertical, 2, 9, 6, 2.5}, {kTextVertical | kTextFrame, 2, 9, 6, 2.5},
                          {kTextFrame, 1, 7, 3, 6}};
    for (const Case& c : cases) {
        MEASURE m{};
        m.style_flag = 1;
        SetText(&m, c.flags, 0);
        DiameterDim_StructDF s{};
        port.Exchange(&m, &s);
        EXPECT_EQ(s.text.direct, c.direct);
        EXPECT_EQ(s.text.b_pnt, c.anchor);
        EXPECT_DOUBLE_EQ(s.text.height, c.height);
        EXPECT_DOUBLE_EQ(s.text.width, c.width);
        EXPECT_EQ(s.text.flag, 1);
        // Native font 2 is written as the code held for it, 4, not as its own number.
        EXPECT_EQ(s.text.font, 4);
        EXPECT_STREQ(s.text.str, "12");
        // The block is placed at c1, (10,60), in either direction; only the anchor number changes,
        // 7 for horizontal and 9 for vertical.
        EXPECT_EQ(s.text.text_x, 10);
        EXPECT_EQ(s.text.text_y, 60);
        EXPECT_EQ(s.text.spc, 0.5);
        EXPECT_EQ(s.text.slant, 15);
    }
    // A font beyond the code table is written as font 1.
    MEASURE m{};
    SetText(&m, 0, 0);
    m.texts[0].header.font = 400;
    RadiusDim_StructDF s{};
    port.Exchange(&m, &s);
    EXPECT_EQ(s.text.font, 1);
}

TEST_F(DimensionWriteTest, ZeroRecordWritesAnEmptyTextKeepingBytesBehindTheZero) {
    MEASURE m{};
    LinearDim_StructDF s{};
    // The marker bytes show how far the writer goes: for an empty text it sets the first byte to
    // zero and leaves the second as it was.
    std::memset(s.text.str, 'x', sizeof s.text.str);
    EXPECT_EQ(port.Exchange(&m, &s), 1);
    EXPECT_EQ(s.text.str[0], 0);
    EXPECT_EQ(s.text.str[1], 'x');
    EXPECT_EQ(s.text.height, 0);
    EXPECT_EQ(s.text.width, 0);
    EXPECT_EQ(s.text.spc, 0);
    EXPECT_EQ(s.text.text_x, 0);
    EXPECT_EQ(s.text.text_y, 0);
    EXPECT_EQ(s.text.direct, 1);
    EXPECT_EQ(s.text.b_pnt, 7);
    // A text item without its zero is cut at its 19 bytes.
    std::memset(m.texts[0].text, 'A', sizeof m.texts[0].text);
    port.Exchange(&m, &s);
    // The buffer was full of marker bytes, so a length of exactly 19 also proves that a zero was
    // written behind the text.
    EXPECT_EQ(std::strlen(s.text.str), 19u);
    // Ten double-byte characters and no zero: the tenth, whose lead byte
    // would stand alone at byte 19, is left out.
    for (size_t i = 0; i < sizeof m.texts[0].text; i += 2) std::memcpy(m.texts[0].text + i, "\x88\x9f", 2);
    port.Exchange(&m, &s);
    EXPECT_EQ(std::strlen(s.text.str), 18u);
    // The source holds no terminating zero, so the expected string is made from a count of 18
    // bytes, nine whole characters.
    EXPECT_EQ(std::string(s.text.str), std::string(m.texts[0].text, 18));
}

TEST_F(DimensionWriteTest, AngularArrowsStandAtTheArcEnds) {
    MEASURE m{};
    m.kind = 505;
    CIRL& arc = m.circles[0];
    arc.x = 10;
    arc.y = 20;
    arc.radius = 40;
    arc.start = -kPi / 6;
    arc.end = kPi / 6;
    // Points far away from the arc: the arrows have to be worked out from centre, radius and
    // angles, and using these stored positions instead would be obvious.
    m.def_points[2] = {999, 999};
    m.def_points[3] = {-999, -999};
    m.arrow_kind1 = 1;
    m.arrow_kind2 = 6;
    m.arrow_dir2 = 2;
    m.end_scale1 = 1.5;
    m.end_scale2 = 2.5;
    AngularDim_StructDF s{};
    EXPECT_EQ(port.Exchange(&m, &s), 1);
    // The arc's start of -30 degrees is brought into one turn and becomes 330, while the end of 30
    // is left alone.
    EXPECT_NEAR(s.sun_angle0, 330, 1e-9);
    EXPECT_NEAR(s.sun_angle1, 30, 1e-9);
    EXPECT_EQ(s.sun_x, 10);
    EXPECT_EQ(s.sun_radius, 40);
    // With radius 40 this gives about 34.64 across and 20 up or down, so the arrows stand at about
    // (44.64, 0) and (44.64, 40).
    const double c = 40 * std::cos(kPi / 6), d = 40 * std::sin(kPi / 6);
    EXPECT_NEAR(s.arrow[0].x, 10 + c, 1e-9);
    EXPECT_NEAR(s.arrow[0].y, 20 - d, 1e-9);
    EXPECT_NEAR(s.arrow[1].x, 10 + c, 1e-9);
    EXPECT_NEAR(s.arrow[1].y, 20 + d, 1e-9);
    EXPECT_EQ(s.arrow[0].code1, 1);
    EXPECT_EQ(s.arrow[1].code1, 6);
    EXPECT_EQ(s.arrow[1].code2, 2);

    // In group 1 at scale 2 the sizes are multiplied; group 2's scale of 0
    // leaves them.
    port.Exchange(1, &m, &s);
    EXPECT_DOUBLE_EQ(s.arrow[0].r, 3);
    EXPECT_DOUBLE_EQ(s.arrow[1].r, 5);
    port.Exchange(2, &m, &s);
    EXPECT_DOUBLE_EQ(s.arrow[0].r, 1.5);
    EXPECT_DOUBLE_EQ(s.arrow[1].r, 2.5);
}

TEST_F(DimensionWriteTest, RadiusWritesEndTwo) {
    MEASURE m{};
    m.kind = 503;
    SetLine(&m.lines[0], 1, 2, 21, 17);
    SetLine(&m.lines[1], 1, 2, 41, 32);
    // End 1 is filled with 9s that must not turn up in the output; this matches the reader, which
    // puts the arrow's size at end 2 only.
    m.arrow_kind1 = 9;
    m.arrow_dir1 = 9;
    m.end_scale1 = 9;
    m.arrow_kind2 = 6;
    m.arrow_dir2 = 2;
    m.end_scale2 = 1.5;
    RadiusDim_StructDF s{};
    EXPECT_EQ(port.Exchange(&m, &s), 1);
    EXPECT_EQ(s.sun_x1, 1);
    EXPECT_EQ(s.sun_y1, 2);
    EXPECT_EQ(s.sun_x2, 41);
    EXPECT_EQ(s.sun_y2, 32);
    EXPECT_EQ(s.arrow.code1, 6);
    EXPECT_EQ(s.arrow.code2, 2);
    EXPECT_EQ(s.arrow.x, 21);
    EXPECT_EQ(s.arrow.y, 17);
    EXPECT_EQ(s.arrow.r, 1.5);
    port.Exchange(1, &m, &s);
    EXPECT_EQ(s.arrow.r, 3);
}

// The four kinds read and written again give back their SXF geometry,
// flags, arrow codes and sizes.
TEST_F(DimensionWriteTest, ReadDimensionsWriteBackUnchanged) {
    // Positions get a tolerance because an angular arrow is computed again from the arc, and 50
    // times the cosine of 90 degrees is not exactly 0. Sizes need none: dividing by 2 and
    // multiplying by 2 is exact.
    auto sameArrow = [](const Sxf_Dim_Arrow& a, const Sxf_Dim_Arrow& b) {
        EXPECT_EQ(a.code1, b.code1);
        EXPECT_EQ(a.code2, b.code2);
        EXPECT_NEAR(a.x, b.x, 1e-9);
        EXPECT_NEAR(a.y, b.y, 1e-9);
        EXPECT_DOUBLE_EQ(a.r, b.r);
    };
    auto sameProjection = [](const Sxf_Projection_Line& a, const Sxf_Projection_Line& b) {
        EXPECT_EQ(a.flag, b.flag);
        // Walks the six coordinates through member pointers and compares exactly, since they are
        // carried over without any arithmetic.
        for (auto f : {&Sxf_Projection_Line::x0, &Sxf_Projection_Line::y0, &Sxf_Projection_Line::x1,
                       &Sxf_Projection_Line::y1, &Sxf_Projection_Line::x2, &Sxf_Projection_Line::y2}) {
            EXPECT_EQ(a.*f, b.*f);
        }
    };
    for (int g : {-1, 1}) {
        MEASURE m{};
        const LinearDim_StructDF linear = Linear(1, 6, 3, 5);
        // Exchange gets a working copy, so the comparison is made against a structure it had no
        // chance to change.
        LinearDim_StructDF linearIn = linear, linearOut{};
        port.Exchange(g, &linearIn, &m);
        // The same group number is used both ways; reading in group 1 and writing without a group
        // would leave the sizes halved.
        port.Exchange(g, &m, &linearOut);
        EXPECT_EQ(linearOut.sun_x1, linear.sun_x1);
        EXPECT_EQ(linearOut.sun_y2, linear.sun_y2);
        for (int k = 0; k < 2; ++k) {
            sameProjection(linearOut.projection[k], linear.projection[k]);
            sameArrow(linearOut.arrow[k], linear.arrow[k]);
        }

        AngularDim_StructDF angular = Angular(1, 1, 0, 90);
        angular.arrow[0].r = 3;
        AngularDim_StructDF angularIn = angular, angularOut{};
        port.Exchange(g, &angularIn, &m);
        port.Exchange(g, &m, &angularOut);
        EXPECT_NEAR(angularOut.sun_angle0, 0, 1e-9);
        EXPECT_NEAR(angularOut.sun_angle1, 90, 1e-9);
        EXPECT_EQ(angularOut.sun_radius, 50);
        for (int k = 0; k < 2; ++k) {
            sameProjection(angularOut.projection[k], angular.projection[k]);
            sameArrow(angularOut.arrow[k], angular.arrow[k]);
        }

        const RadiusDim_StructDF radius = Radius(6, 3);
        RadiusDim_StructDF radiusIn = radius, radiusOut{};
        port.Exchange(g, &radiusIn, &m);
        port.Exchange(g, &m, &radiusOut);
        EXPECT_EQ(radiusOut.sun_x1, radius.sun_x1);
        EXPECT_EQ(radiusOut.sun_x2, radius.sun_x2);
        EXPECT_EQ(radiusOut.sun_y2, radius.sun_y2);
        sameArrow(radiusOut.arrow, radius.arrow);

        const DiameterDim_StructDF diameter = Diameter(3, 7);
        DiameterDim_StructDF diameterIn = diameter, diameterOut{};
        port.Exchange(g, &diameterIn, &m);
        port.Exchange(g, &m, &diameterOut);
        EXPECT_EQ(diameterOut.sun_x1, diameter.sun_x1);
        EXPECT_EQ(diameterOut.sun_x2, diameter.sun_x2);
        for (int k = 0; k < 2; ++k) sameArrow(diameterOut.arrow[k], diameter.arrow[k]);
    }
}

}  // namespace

namespace {

// The four kinds written through each edition of the library into a file
// and read back come out as the structures the writer filled.
class DimensionFileTest : public DimensionsTest {
protected:
    void SetUp() override {
        DimensionsTest::SetUp();
        // The process number in the folder name keeps test processes running side by side from
        // deleting each other's files.
        folder_ = (std::filesystem::temp_directory_path() / ("sxf-dimensions-" + std::to_string(getpid()))).string();
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override {
        std::filesystem::remove_all(folder_);
        DimensionsTest::TearDown();
    }

    // The tables a dimension names, their codes in the writer's tables.
    void WriteTables(const SxfEdition& e) {
        // Only entry 0 of each writer table is filled. The codes are the library's answers for the
        // file being written, so this has to run after each open and before the native records are
        // turned into features.
        Layer_StructDF layer{};
        std::strcpy(layer.name, "L1");
        layer.lflag = 1;
        port.layerCodeOut[0] = e.write_table(1, &layer);
        Predefined_Colour_StructDF colour{};
        std::strcpy(colour.name, "black");
        port.predefinedColorCodeOut[0] = e.write_table(2, &colour);
        Predefined_Font_StructDF type{};
        std::strcpy(type.name, "continuous");
        port.ltypeCodeOut[0] = e.write_table(4, &type);
        Line_Width_StructDF width{};
        width.width = 0.25;
        port.widthCodeOut[0] = e.write_table(6, &width);
        Text_Font_StructDF font{};
        std::strcpy(font.name, "gothic");
        port.fontCodeOut[0] = e.write_table(7, &font);
    }

    // Fetches the library's own account of a failed call, so that a failing open or close says why
    // in the test output.
    static std::string Reason(const SxfEdition& e) {
        SxfReport report{};
        e.get_report(&report);
        return report.reason;
    }

    std::string folder_;
};

void SetBlock(Sxf_Dim_Text* t, const char* text) {
    t->flag = 1;
    std::strcpy(t->str, text);
    t->text_x = 40;
    t->text_y = 55;
    t->height = 3.5;
    t->width = 7;
    t->spc = 0.5;
    t->angle = 30;
    t->slant = 0;
    t->b_pnt = 7;
    // Horizontal text with anchor 7 is the pair the writer itself produces, so the block can be
    // expected back from the file unchanged.
    t->direct = 1;
}

void ExpectSameBlock(const Sxf_Dim_Text& a, const Sxf_Dim_Text& b) {
    EXPECT_EQ(a.flag, b.flag);
    EXPECT_EQ(a.font, b.font);
    EXPECT_STREQ(a.str, b.str);
    EXPECT_NEAR(a.text_x, b.text_x, 1e-6);
    EXPECT_NEAR(a.text_y, b.text_y, 1e-6);
    EXPECT_NEAR(a.height, b.height, 1e-6);
    EXPECT_NEAR(a.width, b.width, 1e-6);
    EXPECT_NEAR(a.spc, b.spc, 1e-6);
    EXPECT_NEAR(a.angle, b.angle, 1e-9);
    EXPECT_EQ(a.b_pnt, b.b_pnt);
    EXPECT_EQ(a.direct, b.direct);
}

void ExpectSameArrow(const Sxf_Dim_Arrow& a, const Sxf_Dim_Arrow& b) {
    EXPECT_EQ(a.code1, b.code1);
    EXPECT_EQ(a.code2, b.code2);
    EXPECT_NEAR(a.x, b.x, 1e-6);
    EXPECT_NEAR(a.y, b.y, 1e-6);
    EXPECT_NEAR(a.r, b.r, 1e-6);
}

void ExpectSameProjection(const Sxf_Projection_Line& a, const Sxf_Projection_Line& b) {
    EXPECT_EQ(a.flag, b.flag);
    EXPECT_NEAR(a.x0, b.x0, 1e-6);
    EXPECT_NEAR(a.y0, b.y0, 1e-6);
    EXPECT_NEAR(a.x1, b.x1, 1e-6);
    EXPECT_NEAR(a.y1, b.y1, 1e-6);
    EXPECT_NEAR(a.x2, b.x2, 1e-6);
    EXPECT_NEAR(a.y2, b.y2, 1e-6);
}

// A template, because the four structures use the same names for their attribute codes; one check
// serves them all.
template <class Dim>
void ExpectSameAttributes(const Dim& a, const Dim& b) {
    EXPECT_EQ(a.layer, b.layer);
    EXPECT_EQ(a.color, b.color);
    EXPECT_EQ(a.type, b.type);
    EXPECT_EQ(a.line_width, b.line_width);
}

TEST_F(DimensionFileTest, FourKindsTravelThroughBothForms) {
    // Native dimensions as reading makes them from hand values.
    LinearDim_StructDF linearIn = Linear(1, 6, 3, 5);
    SetBlock(&linearIn.text, "100");
    AngularDim_StructDF angularIn = Angular(1, 1, 30, 120);
    // The arc now begins at 30 degrees, so the arrow is moved onto it, to about (43.3, 25), and
    // given a size that differs from the other end's.
    angularIn.arrow[0] = Arrow(1, 50 * std::cos(kPi / 6), 25, 2);
    SetBlock(&angularIn.text, "90\x81\x8b");  // a double-byte degree sign
    RadiusDim_StructDF radiusIn = Radius(6, 3);
    SetBlock(&radiusIn.text, "R25");
    DiameterDim_StructDF diameterIn = Diameter(3, 7);
    // The literal is split in two because a hex escape takes in every hex digit that follows:
    // unsplit, the 100 would be read as part of \xd3.
    SetBlock(&diameterIn.text, "\x83\xd3" "100");  // a double-byte diameter sign
    // Direction 2 goes with anchor 9, the pair the writer gives for vertical text, so this
    // dimension covers the other writing direction in the file.
    diameterIn.text.direct = 2;
    diameterIn.text.b_pnt = 9;
    MEASURE linearM{}, angularM{}, radiusM{}, diameterM{};
    // The native records are made once and then written in both forms, so a difference between the
    // rounds comes from the edition and not from the input.
    port.Exchange(&linearIn, &linearM);
    port.Exchange(&angularIn, &angularM);
    port.Exchange(&radiusIn, &radiusM);
    port.Exchange(&diameterIn, &diameterM);

    for (const SxfEdition* e : {&CSfcPort::Edition(), &CP21Port::Edition()}) {
        SCOPED_TRACE(e->formName);
        const std::string path = folder_ + "/dims." + (e == &CSfcPort::Edition() ? "sfc" : "p21");
        char author[100] = "";
        char organisation[100] = "";
        char system[100] = "KORVO Version5.0";
        char version[100] = "";
        // The second argument selects writing here and reading below. The reason is printed on
        // failure, and the test stops, since nothing after this works without an open file.
        ASSERT_GE(e->open(path.c_str(), 1, 0.001, 0.001, 0.001, 2, 1, author, organisation, system, version), 0)
            << Reason(*e);
        WriteTables(*e);
        Sheet_StructDF sheet{};
        std::strcpy(sheet.name, "sheet");
        // Type 3 is the value PaperKind gives for A3 and orient 1 is landscape, which agrees with
        // the 420 by 297 given below.
        sheet.type = 3;
        sheet.orient = 1;
        sheet.x = 420;
        sheet.y = 297;
        // The assembly goes out before its features, the order WriteSheet keeps, and is read back
        // first in the same way.
        EXPECT_GE(e->write_assembly_name(1, &sheet), 0);

        LinearDim_StructDF linear{};
        AngularDim_StructDF angular{};
        RadiusDim_StructDF radius{};
        DiameterDim_StructDF diameter{};
        // Done after WriteTables, because the writer looks up layer, colour, type, width and font
        // codes here and they must be the ones of the file now open.
        port.Exchange(&linearM, &linear);
        port.Exchange(&angularM, &angular);
        port.Exchange(&radiusM, &radius);
        port.Exchange(&diameterM, &diameter);
        char linearName[] = "LINEAR_DIMENSION";
        char angularName[] = "ANGULAR_DIMENSION";
        char radiusName[] = "RADIUS_DIMENSION";
        char diameterName[] = "DIAMETER_DIMENSION";
        EXPECT_GE(e->write_next_feature(linearName, &linear), 0);
        EXPECT_GE(e->write_next_feature(angularName, &angular), 0);
        EXPECT_GE(e->write_next_feature(radiusName, &radius), 0);
        EXPECT_GE(e->write_next_feature(diameterName, &diameter), 0);
        // Closing must succeed before the same path is opened for reading, or the rest would
        // examine an incomplete file.
        ASSERT_EQ(e->close(), 0) << Reason(*e);

        ASSERT_GE(e->open(path.c_str(), 0, 0.001, 0.001, 0.001, 2, 1, author, organisation, system, version), 0);
        void* record = nullptr;
        int end = 0;
        ASSERT_GE(e->read_assembly_name(1, &record, &end), 0);
        // The record was handed out by the library and goes back to it, with the same assembly
        // kind it was read with.
        e->delete_assembly(1, record);
        int seen = 0;
        for (end = 0; end == 0;) {
            char name[100] = "";
            void* feature = nullptr;
            // A feature that cannot be read is passed over without being counted, and there is
            // nothing to give back for it. The loop still ends on the library's end flag, and the
            // count of four then reports the loss.
            if (e->read_next_feature(name, &feature, &end) < 0) continue;
            ++seen;
            const std::string kind = name;
            if (kind == linearName) {
                const auto& got = *static_cast<LinearDim_StructDF*>(feature);
                // Compared with what the writer filled for this edition, not with the hand values,
                // so the codes and the converted text block are checked as they went into the
                // file.
                ExpectSameAttributes(got, linear);
                EXPECT_NEAR(got.sun_x1, linear.sun_x1, 1e-6);
                EXPECT_NEAR(got.sun_y2, linear.sun_y2, 1e-6);
                for (int k = 0; k < 2; ++k) {
                    ExpectSameProjection(got.projection[k], linear.projection[k]);
                    ExpectSameArrow(got.arrow[k], linear.arrow[k]);
                }
                ExpectSameBlock(got.text, linear.text);
            } else if (kind == angularName) {
                const auto& got = *static_cast<AngularDim_StructDF*>(feature);
                ExpectSameAttributes(got, angular);
                // Radius and angles are held against the hand values directly, which checks the
                // whole way from reading through the native record and the file.
                EXPECT_NEAR(got.sun_radius, 50, 1e-6);
                EXPECT_NEAR(got.sun_angle0, 30, 1e-9);
                EXPECT_NEAR(got.sun_angle1, 120, 1e-9);
                for (int k = 0; k < 2; ++k) {
                    ExpectSameProjection(got.projection[k], angular.projection[k]);
                    ExpectSameArrow(got.arrow[k], angular.arrow[k]);
                }
                ExpectSameBlock(got.text, angular.text);
            } else if (kind == radiusName) {
                const auto& got = *static_cast<RadiusDim_StructDF*>(feature);
                ExpectSameAttributes(got, radius);
                EXPECT_NEAR(got.sun_x2, radius.sun_x2, 1e-6);
                ExpectSameArrow(got.arrow, radius.arrow);
                ExpectSameBlock(got.text, radius.text);
            } else if (kind == diameterName) {
                const auto& got = *static_cast<DiameterDim_StructDF*>(feature);
                ExpectSameAttributes(got, diameter);
                EXPECT_NEAR(got.sun_x1, diameter.sun_x1, 1e-6);
                for (int k = 0; k < 2; ++k) ExpectSameArrow(got.arrow[k], diameter.arrow[k]);
                ExpectSameBlock(got.text, diameter.text);
            } else {
                // Reported without stopping, so the feature is still given back below and the file
                // is closed.
                ADD_FAILURE() << "unexpected " << kind;
            }
            // The library needs the feature's name along with the pointer, so name must be left as
            // it was filled until this call.
            e->delete_feature(name, feature);
        }
        EXPECT_EQ(seen, 4);
        EXPECT_EQ(e->close(), 0);
    }
}

}  // namespace
}  // namespace sxf_dimensions_test
