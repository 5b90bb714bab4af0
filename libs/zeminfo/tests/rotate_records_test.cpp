// Turning figures and elements in place.
#include <cstring>
#include <memory>
#include <vector>

#include "geometry_fixture.h"

namespace {

using RotateRecords = DrawingState;

// Stricter than comparing fields with ==, because 0.0 and -0.0 have different bytes. For a record
// holding pointers it compares the addresses and not what lies behind them.
template <typename Record>
bool SameBytes(const Record& a, const Record& b) {
    return std::memcmp(&a, &b, sizeof(Record)) == 0;
}

// The reference the results are checked against: shift the centre to the origin, turn, shift back.
// A quarter turn about (5, 5) takes (7, 5) to (5, 7), since x = 5 - 1 * 0 and y = 5 + 1 * 2.
DPT Turned(double angle, DPT centre, DPT p) {
    const double c = std::cos(angle), s = std::sin(angle);
    return Pt(centre.x + c * (p.x - centre.x) - s * (p.y - centre.y),
              centre.y + s * (p.x - centre.x) + c * (p.y - centre.y));
}

TEST_F(RotateRecords, AngleWithCosineOneLeavesFiguresBitForBit) {
    const DPT centre = Pt(3, 4);
    // The cosine of the double nearest to a full turn is exactly 1, but its sine is about -2.4e-16
    // and not 0. Running the formula could still disturb the last bits of a coordinate, so bit
    // equality requires that the figures are not recalculated.
    for (const double angle : {0.0, -0.0, 2 * 3.14159265358979323846}) {
        ASSERT_EQ(std::cos(angle), 1.0);
        PTDT point = MakePoint(0, 1, 2, 3);
        LINE line = MakeLine(0, 0, 0, 10, 3);
        // A full circle is a telling case: recalculating its angles would make start and end fall
        // together, as the arc cases of the next test show.
        CIRL circle = MakeCircle(0, 1, 1, 2, 0, kTwoPi);
        DAEN ellipse = MakeEllipse(0, 1, 1, 4, 2, 0.3, 0, 1);
        S_WORD text = MakeText<S_WORD>(0, Pt(0, 0), 10, 2, 0.1, "AB");
        std::vector<DPT> vertices = {Pt(1, 1), Pt(2, 3)};
        // A POLY holds only a pointer to its vertices, so the points themselves need a copy to
        // compare with.
        const std::vector<DPT> vertices_before = vertices;
        POLY poly{{}, 2, vertices.data()};
        const PTDT point_before = point;
        const LINE line_before = line;
        const CIRL circle_before = circle;
        const DAEN ellipse_before = ellipse;
        const S_WORD text_before = text;
        EXPECT_EQ(info.Rotate(angle, &centre, &point), 1);
        EXPECT_EQ(info.Rotate(angle, &centre, &line), 1);
        EXPECT_EQ(info.Rotate(angle, &centre, &circle), 1);
        EXPECT_EQ(info.Rotate(angle, &centre, &ellipse), 1);
        EXPECT_EQ(info.Rotate(angle, &centre, &text), 1);
        EXPECT_EQ(info.Rotate(angle, &centre, &poly), 1);
        EXPECT_TRUE(SameBytes(point, point_before));
        EXPECT_TRUE(SameBytes(line, line_before));
        EXPECT_TRUE(SameBytes(circle, circle_before));
        EXPECT_TRUE(SameBytes(ellipse, ellipse_before));
        EXPECT_TRUE(SameBytes(text, text_before));
        EXPECT_EQ(std::memcmp(vertices.data(), vertices_before.data(), 2 * sizeof(DPT)), 0);

        // A clothoid's direction takes the angle whatever its cosine.
        CLOSOID clothoid{};
        clothoid.head.direction = 0.5;
        EXPECT_EQ(info.Rotate(angle, &centre, &clothoid), 1);
        // The sum is not brought back into one turn: 0.5 plus a full turn stays about 6.78. The
        // comparison is exact, so the angle must be added in a single step.
        EXPECT_EQ(+clothoid.head.direction, +0.5 + angle);
    }
}

TEST_F(RotateRecords, FiguresTurnAsHandComputed) {
    const DPT origin = Pt(0, 0);
    LINE line = MakeLine(0, 0, 0, 10, 0);
    // Set by hand so that the check below can show the turn leaves the stored length alone while
    // it renews the stored angle.
    line.length = 10;
    ASSERT_EQ(info.Rotate(kPi / 2, &origin, &line), 1);
    EXPECT_PT_NEAR(Pt(0, 0), Pt(line.x1, line.y1), 1e-12);
    EXPECT_PT_NEAR(Pt(0, 10), Pt(line.x2, line.y2), 1e-12);
    EXPECT_NEAR(line.angle, kPi / 2, 1e-12);
    EXPECT_EQ(+line.length, 10);

    struct ArcCase {
        double start, end, turned_start, turned_end;
    };
    // Angles come back in the range -pi to pi. In the last case the end would be 3/2 pi and is
    // stored as -pi/2, below the start at pi. In the second case the difference of a full turn is
    // lost, so afterwards the two angles no longer tell a whole circle from an empty arc.
    const ArcCase arcs[] = {
        {0, kPi / 2, kPi / 2, kPi},
        {0, kTwoPi, kPi / 2, kPi / 2},  // a whole circle: both angles fall together
        {kPi / 2, kPi, kPi, -kPi / 2},  // atan2 values: the end lies below the start
    };
    for (const ArcCase& c : arcs) {
        SCOPED_TRACE(c.end);
        CIRL arc = MakeCircle(0, 5, 5, 2, c.start, c.end);
        const DPT centre = Pt(5, 5);
        ASSERT_EQ(info.Rotate(kPi / 2, &centre, &arc), 1);
        EXPECT_TRUE(SameDirection(c.turned_start, arc.start, 1e-12));
        EXPECT_TRUE(SameDirection(c.turned_end, arc.end, 1e-9));
        // Comparing directions alone would not fix which of several equivalent values is stored;
        // these bounds do.
        EXPECT_LE(std::fabs(arc.start), kPi);
        EXPECT_LE(std::fabs(arc.end), kPi);
        EXPECT_EQ(+arc.radius, 2);
    }

    DAEN ellipse = MakeEllipse(0, 10, 0, 8, 4, 0.25, 0.5, 1.5);
    ASSERT_EQ(info.Rotate(kPi / 2, &origin, &ellipse), 1);
    EXPECT_PT_NEAR(Pt(0, 10), Pt(ellipse.x, ellipse.y), 1e-12);
    // The tilt takes the whole turn. The start angle stays at 0.5 and the axes keep their lengths,
    // so adding the angle to the start as well would turn the arc twice.
    EXPECT_NEAR(ellipse.tilt, 0.25 + kPi / 2, 1e-12);
    EXPECT_EQ(+ellipse.start, 0.5);
    EXPECT_EQ(+ellipse.axis_x, 8);

    PTDT point = MakePoint(0, 2, 0, 1.5);
    point.angle = 0.4;
    ASSERT_EQ(info.Rotate(kPi, &origin, &point), 1);
    EXPECT_PT_NEAR(Pt(-2, 0), Pt(point.x, point.y), 1e-12);
    EXPECT_EQ(+point.size, 1.5);
    // Only the position of a point turns; its own angle is not touched.
    EXPECT_EQ(+point.angle, 0.4);
}

// A horizontal text's angle is the direction from corner 1 to 2, a vertical
// text's the direction from corner 4 to 1.
TEST_F(RotateRecords, TextTakesItsAngleFromItsTurnedCorners) {
    const DPT origin = Pt(0, 0);
    S_WORD horizontal = MakeText<S_WORD>(0, Pt(0, 0), 10, 2, 0, "AB");
    ASSERT_EQ(info.Rotate(0.3, &origin, &horizontal), 1);
    EXPECT_NEAR(horizontal.angle, 0.3, 1e-12);
    // Corner 2 is the upper right one: the text starts at (0, 0), is 10 wide and 2 high, so the
    // corner is (10, 2) before the turn.
    EXPECT_PT_NEAR(Turned(0.3, origin, Pt(10, 2)), horizontal.c2, 1e-12);

    S_WORD vertical{};
    vertical.header.flags = kTextVertical;
    // Corner 4 to corner 1 runs from (-3, 10) to (0, 10), direction 0, which agrees with the angle
    // set below. Corner 1 to corner 2 points straight down, so using the horizontal rule here
    // would give 0.3 - pi/2.
    vertical.c1 = Pt(0, 10);
    vertical.c2 = Pt(0, 0);
    vertical.c3 = Pt(-3, 0);
    vertical.c4 = Pt(-3, 10);
    vertical.angle = 0;
    ASSERT_EQ(info.Rotate(0.3, &origin, &vertical), 1);
    EXPECT_NEAR(vertical.angle, 0.3, 1e-12);

    // Only the first 120 bytes are written: a text item turns in place.
    struct Padded {
        TEXT item;
        unsigned char behind[400];
    } padded;
    std::memset(&padded, 0x66, sizeof padded);
    padded.item = MakeText<TEXT>(0, Pt(0, 0), 10, 2, 0, "123");
    const TEXT before = padded.item;
    ASSERT_EQ(info.Rotate(0.3, &origin, &padded.item), 1);
    EXPECT_NEAR(padded.item.angle, 0.3, 1e-12);
    EXPECT_EQ(std::memcmp(padded.item.text, before.text, sizeof before.text), 0);
    for (unsigned char b : padded.behind) ASSERT_EQ(b, 0x66);
}

TEST_F(RotateRecords, DimensionTurnsItsDefinitionPointsWithItsFigures) {
    const DPT centre = Pt(5, 5);
    auto measure = std::make_unique<MEASURE>();
    // Zeroing the record sets its figure counts to 0, so only the one line and the one text added
    // below are turned as figures.
    std::memset(measure.get(), 0, sizeof(MEASURE));
    for (int i = 0; i < 5; ++i) measure->def_points[i] = Pt(i, 2 * i);
    measure->line_count = 1;
    measure->lines[0] = MakeLine(0, 0, 0, 10, 0);
    measure->text_count = 1;
    measure->texts[0] = MakeText<TEXT>(0, Pt(2, 1), 4, 2, 0, "10");
    ASSERT_EQ(info.Rotate(0.5, &centre, measure.get()), 1);
    for (int i = 0; i < 5; ++i) {
        EXPECT_PT_NEAR(Turned(0.5, centre, Pt(i, 2 * i)), measure->def_points[i], 1e-12);
    }
    EXPECT_PT_NEAR(Turned(0.5, centre, Pt(10, 0)), Pt(measure->lines[0].x2, measure->lines[0].y2),
                   1e-12);
    EXPECT_NEAR(measure->texts[0].angle, 0.5, 1e-12);

    // Counts beyond the slots are refused with nothing turned.
    measure->circle_count = kMeasureCircles + 1;
    const DPT before = measure->def_points[1];
    EXPECT_EQ(info.Rotate(0.5, &centre, measure.get()), 0);
    EXPECT_PT_NEAR(before, measure->def_points[1], 0);
}

TEST_F(RotateRecords, PartsThatStayDoNotTurn) {
    const DPT centre = Pt(0, 0);

    // A section's sub-block whose first byte is 0 is passed over, whatever
    // its counts say.
    std::vector<LINE> used = {MakeLine(0, 1, 0, 2, 0)}, unused = {MakeLine(0, 1, 0, 2, 0)};
    SECTION section{};
    section.blocks[0].used = 1;
    // A half turn about the origin sends x1 = 1 to -1. The unused block holds an equal line, so
    // the first byte alone makes the difference.
    section.blocks[0].line_count = 1;
    section.blocks[0].lines = used.data();
    section.blocks[1].used = 0;
    section.blocks[1].line_count = 1;
    section.blocks[1].lines = unused.data();
    section.blocks[2].used = 0;
    section.blocks[2].line_count = 5;  // and no array: never looked at
    ASSERT_EQ(info.Rotate(kPi, &centre, &section), 1);
    EXPECT_NEAR(used[0].x1, -1, 1e-12);
    EXPECT_EQ(+unused[0].x1, 1);

    // A survey point's second position (its name's anchor) stays.
    std::vector<PT_SRV> points(1);
    std::vector<SRV_FIG> blocks(1);
    points[0].position = Pt(4, 0);
    points[0].anchor = Pt(5, 1);
    blocks[0].position = Pt(4, 0);
    blocks[0].circle_count = 1;
    blocks[0].circles[0] = MakeCircle(0, 4, 0, 1, 0, 0);
    SURVEY survey{};
    survey.head.point_count = 1;
    survey.points = points.data();
    survey.figures = blocks.data();
    ASSERT_EQ(info.Rotate(kPi, &centre, &survey), 1);
    EXPECT_PT_NEAR(Pt(-4, 0), points[0].position, 1e-12);
    EXPECT_PT_NEAR(Pt(5, 1), points[0].anchor, 0);
    EXPECT_PT_NEAR(Pt(-4, 0), Pt(blocks[0].circles[0].x, blocks[0].circles[0].y), 1e-12);
    // The position in the figure block stays too, although the point's position with the same
    // coordinates has turned. Code that reads both after a turn must not expect them to agree.
    EXPECT_PT_NEAR(Pt(4, 0), blocks[0].position, 0);

    // A bar's own frame stays; its items turn.
    std::vector<LINE> frame = {MakeLine(0, 0, 0, 10, 0)};
    std::vector<RCB_ITEM> items(1);
    items[0].line_count = 1;
    items[0].lines[0] = MakeLine(0, 0, 0, 10, 0);
    RCBONE bar{};
    bar.line_count = 1;
    bar.lines = frame.data();
    bar.item_count = 1;
    bar.items = items.data();
    ASSERT_EQ(info.Rotate(kPi, &centre, &bar), 1);
    // Frame and item start from the same line. The frame is compared exactly, because it must not
    // be written at all.
    EXPECT_EQ(+frame[0].x2, 10);
    EXPECT_NEAR(items[0].lines[0].x2, -10, 1e-12);
}

TEST_F(RotateRecords, ElementsTurnEveryListTheyDraw) {
    const DPT centre = Pt(1, 1);
    const double angle = 0.8;
    auto turned = [&](DPT p) { return Turned(angle, centre, p); };

    std::vector<DPT> leader = {Pt(0, 0), Pt(5, 5)};
    LABEL label{};
    label.leader_count = 2;
    label.leader_points = leader.data();
    label.text = MakeText<S_WORD>(0, Pt(5, 5), 8, 2, 0, "A");
    // The arrow's figures lie in slots inside the label, unlike the leader, which is reached
    // through a pointer. Both have to turn.
    label.arrow.circle_count = 1;
    label.arrow.circles[0] = MakeCircle(0, 2, 0, 1, 0, 0);
    ASSERT_EQ(info.Rotate(angle, &centre, &label), 1);
    EXPECT_PT_NEAR(turned(Pt(5, 5)), leader[1], 1e-12);
    // The text starts at (5, 5) and is 2 high, which puts corner 1, the upper left one, at (5, 7).
    EXPECT_PT_NEAR(turned(Pt(5, 7)), label.text.c1, 1e-12);
    EXPECT_PT_NEAR(turned(Pt(2, 0)), Pt(label.arrow.circles[0].x, label.arrow.circles[0].y), 1e-12);

    // The leader count is 0 and its pointer null. An empty list needs no array, so the turn still
    // succeeds.
    BALLOON balloon{};
    balloon.circle = MakeCircle(0, 9, 9, 3, 0, 0);
    ASSERT_EQ(info.Rotate(angle, &centre, &balloon), 1);
    EXPECT_PT_NEAR(turned(Pt(9, 9)), Pt(balloon.circle.x, balloon.circle.y), 1e-12);

    std::vector<ROAD_STATION> stations(1);
    stations[0].tick_end = Pt(3, 3);
    stations[0].label = MakeText<TEXT>(0, Pt(4, 4), 6, 2, 0, "No.1");
    std::vector<DPT> centre_line = {Pt(0, 2), Pt(6, 2)};
    // The centre line lies two pointers deep, from the road to its polylines and from there to
    // their points. The points themselves must change, as checked through centre_line below.
    std::vector<POLY> polylines = {POLY{{}, 2, centre_line.data()}};
    std::vector<CIRL> arcs = {MakeCircle(0, 7, 7, 2, 0, 1)};
    ROAD road{};
    road.head.start = Pt(0, 2);
    road.head.station_count = 1;
    road.stations = stations.data();
    road.polyline_count = 1;
    road.polylines = polylines.data();
    road.arc_count = 1;
    road.arcs = arcs.data();
    ASSERT_EQ(info.Rotate(angle, &centre, &road), 1);
    EXPECT_PT_NEAR(turned(Pt(0, 2)), road.head.start, 1e-12);
    EXPECT_PT_NEAR(turned(Pt(3, 3)), stations[0].tick_end, 1e-12);
    EXPECT_NEAR(stations[0].label.angle, angle, 1e-12);
    EXPECT_PT_NEAR(turned(Pt(6, 2)), centre_line[1], 1e-12);
    EXPECT_PT_NEAR(turned(Pt(7, 7)), Pt(arcs[0].x, arcs[0].y), 1e-12);

    std::vector<CONTOUR_VERTEX> vertices = {CONTOUR_VERTEX{1, Pt(4, 0)}};
    CONTOUR contour{};
    contour.head.vertex_count = 1;
    contour.vertices = vertices.data();
    ASSERT_EQ(info.Rotate(angle, &centre, &contour), 1);
    EXPECT_PT_NEAR(turned(Pt(4, 0)), vertices[0].point, 1e-12);
    // Only the point of a vertex changes; its kind passes through the turn untouched.
    EXPECT_EQ(+vertices[0].kind, 1);

    std::vector<DAEN> ellipses = {MakeEllipse(0, 2, 2, 4, 2, 0, 0, 0)};
    std::vector<LINE> boundary = {MakeLine(0, 0, 0, 3, 0)};
    HATCH hatching{};
    hatching.boundary_line_count = 1;
    hatching.boundary_lines = boundary.data();
    hatching.ellipse_count = 1;
    hatching.ellipses = ellipses.data();
    ASSERT_EQ(info.Rotate(angle, &centre, &hatching), 1);
    EXPECT_PT_NEAR(turned(Pt(3, 0)), Pt(boundary[0].x2, boundary[0].y2), 1e-12);
    EXPECT_NEAR(ellipses[0].tilt, angle, 1e-12);

    // A count above 0 with a null array is refused, unlike the unused section block above, which
    // is skipped. The refusal must come before any list is turned: the ellipse keeps tilt 0.8 from
    // the first call, where a partial second turn would leave 1.6.
    hatching.point_count = 1;  // without its array
    EXPECT_EQ(info.Rotate(angle, &centre, &hatching), 0);
    EXPECT_NEAR(ellipses[0].tilt, angle, 1e-12);
}

}  // namespace
