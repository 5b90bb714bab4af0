// Hit tests at a screen point of records in display form.
#include <cstring>
#include <memory>
#include <vector>

#include "geometry_fixture.h"

namespace {

using HitTests = DrawingState;

const POINT kCursor{100, 100};

TEST_F(HitTests, PointWithinTheApertureOrItsSymbol) {
    struct Case {
        double x, y, size;
        int hit;
    };
    const Case cases[] = {
        {105, 105, 0, 1},   // on the edge of the pick box
        {95, 105, 0, 1},
        {106, 106, 0, 0},
        {106, 106, 12, 1},  // the cursor lies in its 12-pixel symbol square
        {106, 106, 11, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.size);
        const PTDT point = MakePoint(0, c.x, c.y, c.size);
        EXPECT_EQ(info.IsPoint(kCursor, &point), +c.hit);
    }
}

TEST_F(HitTests, LineEndPointsComeFirst) {
    struct Case {
        const char* name;
        LINE line;
        int answer;
        DPT end_point;
    };
    const DPT untouched = Pt(-1, -1);
    const Case cases[] = {
        {"first end in the box", MakeLine(0, 103, 98, 200, 98), 4, Pt(103, 98)},
        {"second end in the box", MakeLine(0, 0, 100, 104, 100), 4, Pt(104, 100)},
        {"both ends: the first wins", MakeLine(0, 96, 100, 104, 100), 4, Pt(96, 100)},
        {"through the cursor", MakeLine(0, 0, 0, 200, 200), 1, untouched},
        {"5 pixels off", MakeLine(0, 0, 105, 200, 105), 1, untouched},
        {"6 pixels off", MakeLine(0, 0, 106, 200, 106), 0, untouched},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DPT end_point = untouched;
        EXPECT_EQ(info.IsLine(kCursor, &c.line, &end_point), +c.answer);
        EXPECT_PT_NEAR(c.end_point, end_point, 0);
    }
}

// Circles, ellipses and splines are tested in base form against the
// cursor ± aperture / 2 (2 pixels): a figure 2 pixels away is hit, one 3
// pixels away is not, whatever the display rate.
TEST_F(HitTests, CurvesWithinHalfTheAperture) {
    for (const double rate : {1.0, 2.5}) {
        SCOPED_TRACE(rate);
        SetRates(0, rate, rate);
        for (const int gap : {2, 3}) {
            SCOPED_TRACE(gap);
            const int hit = gap == 2 ? 1 : 0;
            const CIRL circle = MakeCircle(0, 100, 130, 30 - gap, 0, 0);
            EXPECT_EQ(info.IsCircle(kCursor, &circle), hit);

            const DAEN ellipse = MakeEllipse(0, 100, 110 + gap, 40, 20, 0, 0, 0);
            EXPECT_EQ(info.IsEllipse(kCursor, &ellipse), hit);

            std::vector<DPT> points = {Pt(0, 100.0 + gap), Pt(60, 100.0 + gap), Pt(140, 100.0 + gap),
                                       Pt(200, 100.0 + gap)};
            SPLN spline{};
            spline.type = 1;
            spline.count = 4;
            spline.points = points.data();
            EXPECT_EQ(info.IsSpline(kCursor, &spline), hit);
        }
    }

    // A figure whose group cannot be converted is never hit.
    const CIRL lost = MakeCircle(40, 100, 100, 5, 0, 0);
    EXPECT_EQ(info.IsCircle(kCursor, &lost), 0);
}

// Texts are swept by copies of their side 1-2 moved towards side 4-3, one
// pixel apart, each tested with the fixed aperture 5; the side itself is
// not among them.
TEST_F(HitTests, TextsAreSweptFromTheirFirstSide) {
    struct Case {
        const char* name;
        double height;
        POINT cursor;
        int hit;
    };
    const Case cases[] = {
        {"inside", 3, {50, 52}, 1},
        {"5 beyond the last line", 3, {50, 58}, 1},
        {"6 beyond the last line", 3, {50, 59}, 0},
        {"5 before side 1-2, 6 before the first line", 3, {50, 45}, 0},
        {"4.5 beyond a thin text", 0.5, {50, 55}, 1},
        {"10 beyond a thin text", 0.5, {50, 60}, 0},
        {"on a text without height", 0, {50, 50}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Side 1-2 along y = 50, side 4-3 `height` below it on the screen.
        S_WORD text{};
        text.c1 = Pt(0, 50);
        text.c2 = Pt(100, 50);
        text.c3 = Pt(100, 50 + c.height);
        text.c4 = Pt(0, 50 + c.height);
        EXPECT_EQ(info.IsWord(c.cursor, &text), +c.hit);
        TEXT item{};
        std::memcpy(&item, &text, offsetof(TEXT, text));
        EXPECT_EQ(info.IsWord(c.cursor, &item), +c.hit);
    }
}

TEST_F(HitTests, PolylineLabelAndBalloon) {
    std::vector<DPT> leader = {Pt(0, 0), Pt(100, 100), Pt(200, 100)};
    POLY poly{{}, 3, leader.data()};
    EXPECT_EQ(info.IsPolyline(POINT{102, 101}, &poly), 4);   // at a vertex
    EXPECT_EQ(info.IsPolyline(POINT{150, 103}, &poly), 1);   // along a segment
    EXPECT_EQ(info.IsPolyline(POINT{150, 120}, &poly), 0);
    POLY single{{}, 1, leader.data()};
    EXPECT_EQ(info.IsPolyline(POINT{0, 0}, &single), 0);

    // The text hangs off the end of the leader, far from its middle vertex.
    LABEL label{};
    label.leader_count = 3;
    label.leader_points = leader.data();
    label.text.c1 = Pt(210, 80);
    label.text.c2 = Pt(260, 80);
    label.text.c3 = Pt(260, 95);
    label.text.c4 = Pt(210, 95);
    EXPECT_EQ(info.IsLabel(POINT{100, 100}, &label), 0);  // only a vertex: not hit
    EXPECT_EQ(info.IsLabel(POINT{50, 50}, &label), 1);
    EXPECT_EQ(info.IsLabel(POINT{230, 88}, &label), 1);

    BALLOON balloon{};
    balloon.leader_count = 3;
    balloon.leader_points = leader.data();
    balloon.circle = MakeCircle(0, 100, 30, 10, 0, 0);
    balloon.text = label.text;
    EXPECT_EQ(info.IsBalloon(POINT{100, 100}, &balloon), 0);
    EXPECT_EQ(info.IsBalloon(POINT{110, 30}, &balloon), 1);  // on the circle
    EXPECT_EQ(info.IsBalloon(POINT{230, 88}, &balloon), 1);
}

TEST_F(HitTests, ElementsAreHitThroughTheirFigures) {
    // Nothing to hit in an element without figures.
    auto measure = std::make_unique<MEASURE>();
    std::memset(measure.get(), 0, sizeof(MEASURE));
    measure->def_points[0] = Pt(100, 100);
    EXPECT_EQ(info.IsMeasure(kCursor, measure.get()), 0);
    measure->text_count = 1;
    measure->texts[0].c1 = Pt(90, 95);
    measure->texts[0].c2 = Pt(130, 95);
    measure->texts[0].c3 = Pt(130, 105);
    measure->texts[0].c4 = Pt(90, 105);
    EXPECT_EQ(info.IsMeasure(kCursor, measure.get()), 1);
    measure->text_count = 4;  // beyond the slots
    EXPECT_EQ(info.IsMeasure(kCursor, measure.get()), 0);

    // A hatching's boundary is not drawn, so not hit; its pattern is.
    std::vector<LINE> boundary = {MakeLine(0, 0, 100, 200, 100)};
    std::vector<LINE> pattern = {MakeLine(0, 0, 150, 200, 150)};
    HATCH hatching{};
    hatching.boundary_line_count = 1;
    hatching.boundary_lines = boundary.data();
    EXPECT_EQ(info.IsHatching(kCursor, &hatching), 0);
    hatching.line_count = 1;
    hatching.lines = pattern.data();
    EXPECT_EQ(info.IsHatching(POINT{100, 150}, &hatching), 1);

    // Every survey point is tested, the last one included.
    std::vector<PT_SRV> points(3);
    std::vector<SRV_FIG> blocks(3);
    blocks[2].point_count = 1;
    blocks[2].points[0] = MakePoint(0, 100, 100, 4);
    SURVEY survey{};
    survey.head.point_count = 3;
    survey.points = points.data();
    survey.figures = blocks.data();
    EXPECT_EQ(info.IsSurvey(kCursor, &survey), 1);
    survey.head.point_count = 2;
    EXPECT_EQ(info.IsSurvey(kCursor, &survey), 0);

    // Roads: the station ticks and labels, not the centre line.
    std::vector<DPT> centre_line = {Pt(0, 100), Pt(200, 100)};
    std::vector<POLY> polylines = {POLY{{}, 2, centre_line.data()}};
    std::vector<ROAD_STATION> stations(1);
    stations[0].tick_start = Pt(150, 90);
    stations[0].tick_end = Pt(150, 110);
    ROAD road{};
    road.head.station_count = 1;
    road.stations = stations.data();
    road.polyline_count = 1;
    road.polylines = polylines.data();
    EXPECT_EQ(info.IsRoad(kCursor, &road), 0);
    EXPECT_EQ(info.IsRoad(POINT{152, 100}, &road), 1);

    // Contours and clothoids: their chains of points.
    std::vector<CONTOUR_VERTEX> vertices = {CONTOUR_VERTEX{0, Pt(0, 0)}, CONTOUR_VERTEX{1, Pt(200, 200)}};
    CONTOUR contour{};
    contour.head.vertex_count = 2;
    contour.vertices = vertices.data();
    EXPECT_EQ(info.IsContour(kCursor, &contour), 1);
    std::vector<DPT> samples = {Pt(0, 120), Pt(200, 120)};
    CLOSOID clothoid{};
    clothoid.head.point_count = 2;
    clothoid.points = samples.data();
    EXPECT_EQ(info.IsClosoid(kCursor, &clothoid), 0);
    EXPECT_EQ(info.IsClosoid(POINT{100, 118}, &clothoid), 1);

    // A section's sub-block whose first byte is 0 is not tested.
    std::vector<LINE> block_lines = {MakeLine(0, 0, 100, 200, 100)};
    SECTION section{};
    section.blocks[3].used = 0;
    section.blocks[3].line_count = 1;
    section.blocks[3].lines = block_lines.data();
    EXPECT_EQ(info.IsSection(kCursor, &section), 0);
    section.blocks[3].used = 1;
    EXPECT_EQ(info.IsSection(kCursor, &section), 1);

    // A bar's own frame is not tested; its items are.
    std::vector<LINE> frame = {MakeLine(0, 0, 100, 200, 100)};
    std::vector<RCB_ITEM> items(1);
    RCBONE bar{};
    bar.line_count = 1;
    bar.lines = frame.data();
    bar.item_count = 1;
    bar.items = items.data();
    EXPECT_EQ(info.IsRcbone(kCursor, &bar), 0);
    items[0].circle_count = 1;
    items[0].circles[0] = MakeCircle(0, 100, 110, 10, 0, 0);
    EXPECT_EQ(info.IsRcbone(kCursor, &bar), 1);
}

}  // namespace
