// Base <-> display conversions of elements.
#include <cstring>
#include <memory>
#include <vector>

#include "geometry_fixture.h"

namespace {

using ConvertElements = DrawingState;

// Elements can be large (a paper frame is 32 KB): kept on the heap.
template <typename Record>
std::unique_ptr<Record> Zeroed() {
    auto record = std::make_unique<Record>();
    // Clears padding as well as fields, since SameBytes compares both.
    std::memset(record.get(), 0, sizeof(Record));
    return record;
}

// Compares every byte, unused slots and padding included, so both records should start from
// Zeroed; a field-by-field comparison would miss a slot that was not carried over.
template <typename Record>
bool SameBytes(const Record& a, const Record& b) {
    return std::memcmp(&a, &b, sizeof(Record)) == 0;
}

// Fills the slots of a dimension-like record (MEASURE, RCBMSR): a point, a
// line, a circle and a text, all in `group`.
template <typename Record>
void FillSlots(Record* r, int group) {
    r->point_count = 1;
    r->points[0] = MakePoint(group, 1, 2, 1);
    r->line_count = 2;
    // The first line lies along x and the second along y, so an exchange of axes or a turn that is
    // not undone shows in their end points.
    r->lines[0] = MakeLine(group, 0, 0, 30, 0);
    r->lines[1] = MakeLine(group, 0, -5, 0, 5);
    r->circle_count = 1;
    r->circles[0] = MakeCircle(group, 15, 0, 2, 0, 1);
    r->text_count = 1;
    r->texts[0] = MakeText<TEXT>(group, Pt(10, 1), 8, 2.5, 0, "300");
}

// Samples one or two coordinates of each kind of figure instead of comparing bytes, because a
// round trip through rotation and scaling leaves rounding errors. The circle centre (15, 0) and
// the text "300" are literals from FillSlots, so a change there has to be made here too.
template <typename Record>
void ExpectSlotsBack(const Record& base, const Record& back) {
    EXPECT_PT_NEAR(Pt(base.points[0].x, base.points[0].y), Pt(back.points[0].x, back.points[0].y),
                   1e-9);
    EXPECT_NEAR(back.lines[0].x2, base.lines[0].x2, 1e-9);
    EXPECT_NEAR(back.lines[1].y1, base.lines[1].y1, 1e-9);
    EXPECT_PT_NEAR(Pt(15, 0), Pt(back.circles[0].x, back.circles[0].y), 1e-9);
    EXPECT_PT_NEAR(base.texts[0].c3, back.texts[0].c3, 1e-9);
    EXPECT_STREQ(back.texts[0].text, "300");
}

// With all figure counts at zero there is nothing to convert, so the output must equal the input
// byte for byte. That covers the fields outside the figure slots, which a conversion could
// otherwise drop unnoticed.
TEST_F(ConvertElements, ElementWithoutFiguresIsCopiedWhole) {
    auto measure = Zeroed<MEASURE>();
    measure->kind = 502;
    measure->def_points[2] = Pt(7, 8);
    measure->gap = 1.5;
    auto measure_out = Zeroed<MEASURE>();
    // The output was zeroed beforehand, so the kind, the definition point and the gap can only
    // have come from this call.
    ASSERT_EQ(info.BasToDspMeasure(measure.get(), measure_out.get()), 1);
    EXPECT_TRUE(SameBytes(*measure, *measure_out));

    auto frame = Zeroed<PAPER_FRAME>();
    std::strcpy(frame->works_name, "works");
    frame->paper_width = 420;
    auto frame_out = Zeroed<PAPER_FRAME>();
    // The frame goes from display to base while the other two records go from base to display, so
    // the whole copy is checked in both directions.
    ASSERT_EQ(info.DspToBasPframe(frame.get(), frame_out.get()), 1);
    EXPECT_TRUE(SameBytes(*frame, *frame_out));

    auto mark = Zeroed<RCBSIGN>();
    std::strcpy(mark->name, "a1");
    auto mark_out = Zeroed<RCBSIGN>();
    ASSERT_EQ(info.BasToDspRcbsign(mark.get(), mark_out.get()), 1);
    EXPECT_TRUE(SameBytes(*mark, *mark_out));
}

// Each element goes from base to display and back, and must return to where it began. ASSERT_EQ
// guards both steps because the second reads what the first wrote.
TEST_F(ConvertElements, SlotElementsComeBackThroughAnAwkwardGroup) {
    // Sets up group 1, which every figure in this test names. It must come before the first
    // conversion, as the conversions read the group's settings from the drawing table.
    UseAwkwardGroup(2.5, 2.5);
    auto measure = Zeroed<MEASURE>(), measure_shown = Zeroed<MEASURE>(), measure_back = Zeroed<MEASURE>();
    // Fills the slots in group 1, so that points, lines, circle and text all pass through the same
    // awkward settings.
    FillSlots(measure.get(), 1);
    measure->def_points[0] = Pt(3, 3);
    ASSERT_EQ(info.BasToDspMeasure(measure.get(), measure_shown.get()), 1);
    // The definition points are carried, not converted.
    EXPECT_PT_NEAR(Pt(3, 3), measure_shown->def_points[0], 0);
    ASSERT_EQ(info.DspToBasMeasure(measure_shown.get(), measure_back.get()), 1);
    ExpectSlotsBack(*measure, *measure_back);

    auto bar_dim = Zeroed<RCBMSR>(), bar_dim_shown = Zeroed<RCBMSR>(), bar_dim_back = Zeroed<RCBMSR>();
    FillSlots(bar_dim.get(), 1);
    ASSERT_EQ(info.BasToDspRcbmsr(bar_dim.get(), bar_dim_shown.get()), 1);
    ASSERT_EQ(info.DspToBasRcbmsr(bar_dim_shown.get(), bar_dim_back.get()), 1);
    ExpectSlotsBack(*bar_dim, *bar_dim_back);

    auto mark = Zeroed<RCBSIGN>(), mark_shown = Zeroed<RCBSIGN>(), mark_back = Zeroed<RCBSIGN>();
    mark->line_count = 100;
    // Line i stands at x = i, so each slot holds a different value and a figure that landed in the
    // wrong slot would show.
    for (int i = 0; i < 100; ++i) mark->lines[i] = MakeLine(1, i, 0, i, 5);
    mark->circle_count = 1;
    mark->circles[0] = MakeCircle(1, 4, 4, 1, 0, 0);
    mark->text_count = 3;
    for (int i = 0; i < 3; ++i) mark->texts[i] = MakeText<TEXT>(1, Pt(i * 10, 8), 6, 2, 0, "D13");
    ASSERT_EQ(info.BasToDspRcbsign(mark.get(), mark_shown.get()), 1);
    ASSERT_EQ(info.DspToBasRcbsign(mark_shown.get(), mark_back.get()), 1);
    // The last of the hundred lines is the one examined: index 99 was made at x = 99, so a loop
    // that stopped early would leave 0 here.
    EXPECT_NEAR(mark_back->lines[99].x1, 99, 1e-9);
    // The third text starts from x = 2 * 10 = 20; as the last one in use it shows that the whole
    // count was worked through.
    EXPECT_PT_NEAR(mark->texts[2].c2, mark_back->texts[2].c2, 1e-9);

    auto frame = Zeroed<PAPER_FRAME>(), frame_shown = Zeroed<PAPER_FRAME>(),
         frame_back = Zeroed<PAPER_FRAME>();
    frame->line_count = 50;
    for (int i = 0; i < 50; ++i) frame->lines[i] = MakeLine(1, 0, i, 400, i);
    frame->text_count = 1;
    // Frame texts are S_WORD records, unlike the TEXT records of dimensions and bar marks, so this
    // takes the conversion through the other text type.
    frame->texts[0] = MakeText<S_WORD>(1, Pt(300, 20), 40, 5, 0, "title");
    ASSERT_EQ(info.BasToDspPframe(frame.get(), frame_shown.get()), 1);
    ASSERT_EQ(info.DspToBasPframe(frame_shown.get(), frame_back.get()), 1);
    EXPECT_NEAR(frame_back->lines[49].y2, 49, 1e-9);
    EXPECT_PT_NEAR(frame->texts[0].c2, frame_back->texts[0].c2, 1e-9);
}

// Counts beyond the slots of a fixed array are refused before anything is
// written.
TEST_F(ConvertElements, CountsBeyondTheirSlotsAreRefused) {
    auto measure = Zeroed<MEASURE>(), measure_out = Zeroed<MEASURE>();
    // One more than the array holds, the smallest count that must be refused. The slots themselves
    // stay zero, so the count alone decides the answer.
    measure->text_count = kMeasureTexts + 1;
    EXPECT_EQ(info.BasToDspMeasure(measure.get(), measure_out.get()), 0);
    // The output count is still zero, so not even the plain copy of the record had begun. The
    // unary plus turns the field into a value, so that EXPECT_EQ binds no reference to a field
    // that may lie unaligned in its record.
    EXPECT_EQ(+measure_out->text_count, 0);

    auto bar_dim = Zeroed<RCBMSR>(), bar_dim_out = Zeroed<RCBMSR>();
    // Three has to stay above the number of point slots in RCBMSR; if that array grew, this case
    // would no longer test a refusal.
    bar_dim->point_count = 3;
    EXPECT_EQ(info.DspToBasRcbmsr(bar_dim.get(), bar_dim_out.get()), 0);

    auto mark = Zeroed<RCBSIGN>(), mark_out = Zeroed<RCBSIGN>();
    mark->line_count = kBarMarkLines + 1;
    EXPECT_EQ(info.BasToDspRcbsign(mark.get(), mark_out.get()), 0);
    EXPECT_EQ(+mark_out->line_count, 0);

    auto frame = Zeroed<PAPER_FRAME>(), frame_out = Zeroed<PAPER_FRAME>();
    frame->text_count = kFrameTexts + 1;
    EXPECT_EQ(info.BasToDspPframe(frame.get(), frame_out.get()), 0);

    // One point and one block are supplied on both sides, so every array the head's count asks for
    // is present and only the block's line count is out of range.
    std::vector<PT_SRV> points(1);
    std::vector<SRV_FIG> blocks(1), blocks_out(1);
    std::vector<PT_SRV> points_out(1);
    // The bad count sits inside a block, not in the head, so the conversion has to look through
    // the blocks before it writes the output head.
    blocks[0].line_count = kSurveyLines + 1;
    SURVEY survey{};
    survey.head.point_count = 1;
    survey.points = points.data();
    survey.figures = blocks.data();
    SURVEY survey_out{};
    survey_out.points = points_out.data();
    survey_out.figures = blocks_out.data();
    EXPECT_EQ(info.BasToDspSurvey(&survey, &survey_out), 0);
    // A head copied ahead of the block check would show a point count of 1 here.
    EXPECT_EQ(+survey_out.head.point_count, 0);
}

// A figure in a group the table does not hold is left as copied; the rest
// of the element is converted and the answer says it was not all done.
TEST_F(ConvertElements, FigureInAnUnknownGroupMakesTheConversionFail) {
    auto measure = Zeroed<MEASURE>(), shown = Zeroed<MEASURE>();
    // Everything is placed in group 0 first; the next line then moves a single line to group 40,
    // which leaves the other figures convertible.
    FillSlots(measure.get(), 0);
    measure->lines[1].header.group = 40;
    // The answer 0 does not mean an untouched output here, unlike a refused count: the two lines
    // below show one figure converted and one merely copied.
    EXPECT_EQ(info.BasToDspMeasure(measure.get(), shown.get()), 0);
    EXPECT_EQ(+shown->lines[1].y1, -5);       // as copied
    // The line starts at y = 0 in the base and the display's y runs downwards from the middle of
    // the paper: 148.5 - 0 = 148.5.
    EXPECT_EQ(+shown->lines[0].y1, 148.5);    // converted: shifted by half the paper
}

// A survey uses two groups: its sizes follow the text group and its point positions the figure
// group. The two get different rates so that a mix-up changes the expected numbers.
TEST_F(ConvertElements, SurveyScalesItsSizesByItsTextGroup) {
    // The x and y rates differ, 4 and 6, so a size scaled by the wrong one of them is noticed.
    SetRates(2, 4, 6);  // the text group
    SetRates(3, 1, 1);  // the figure group
    std::vector<PT_SRV> points(2), points_shown(2), points_back(2);
    std::vector<SRV_FIG> blocks(2), blocks_shown(2), blocks_back(2);
    for (int i = 0; i < 2; ++i) {
        std::strcpy(points[i].name, i == 0 ? "BM1" : "BM2");
        points[i].style = 5;
        points[i].display = 2;
        // The second point is one unit further along x than the first, which tells the entries
        // apart when only points_shown[1] is checked.
        points[i].position = Pt(10 + i, 20);
        points[i].anchor = Pt(12 + i, 22);
        points[i].elevation = 3.25;
        blocks[i].position = Pt(10 + i, 20);
        blocks[i].point_count = 1;
        blocks[i].points[0] = MakePoint(3, 10 + i, 20, 1);
        // Each block holds a point in the figure group and a text in the text group, so one block
        // passes through two sets of settings.
        blocks[i].text_count = 1;
        blocks[i].texts[0] = MakeText<S_WORD>(2, Pt(12 + i, 22), 6, 2, 0, "BM");
    }
    SURVEY survey{};
    survey.head.text_group = 2;
    survey.head.figure_group = 3;
    survey.head.char_width = 2.5;
    survey.head.char_height = 3;
    survey.head.symbol_size = 1.5;
    survey.head.point_count = 2;
    survey.points = points.data();
    survey.figures = blocks.data();

    // The block's first 16 bytes are the caller's.
    blocks_shown[0].position = Pt(-1, -1);
    // The output surveys bring their own arrays: the conversion fills the points and blocks it
    // finds there, so the pointers must be set before the call.
    SURVEY shown{}, back{};
    shown.points = points_shown.data();
    shown.figures = blocks_shown.data();
    back.points = points_back.data();
    back.figures = blocks_back.data();
    ASSERT_EQ(info.BasToDspSurvey(&survey, &shown), 1);
    // Width takes the x rate: 2.5 * 4 = 10. Height below takes the y rate, 3 * 6 = 18, and the
    // symbol size takes the x rate again, 1.5 * 4 = 6.
    EXPECT_DOUBLE_EQ(shown.head.char_width, 10);
    EXPECT_DOUBLE_EQ(shown.head.char_height, 18);
    EXPECT_DOUBLE_EQ(shown.head.symbol_size, 6);
    EXPECT_PT_NEAR(Pt(-1, -1), blocks_shown[0].position, 0);
    // The base point is (11, 20): 210 + 11 = 221 and 148.5 - 20 = 128.5. With the text group's
    // rates the result would be further from the centre.
    EXPECT_PT_NEAR(Pt(221, 128.5), points_shown[1].position, 1e-9);  // figure group, rate 1
    EXPECT_STREQ(points_shown[1].name, "BM2");
    EXPECT_EQ(+points_shown[1].style, 5);
    EXPECT_EQ(+points_shown[1].elevation, 3.25);
    EXPECT_EQ(+blocks_shown[1].text_count, 1);

    // The figure group swapped, turned and scaled: everything comes back.
    SetGroup(3, 0x11, 1500, -700, 0.7, 100, 50);
    SetRates(3, 2.5, 2.5);
    blocks[1].points[0].header.group = 3;
    ASSERT_EQ(info.BasToDspSurvey(&survey, &shown), 1);
    ASSERT_EQ(info.DspToBasSurvey(&shown, &back), 1);
    // The way back divides by the same rates, 10 / 4 = 2.5 and 18 / 6 = 3; the figure group's new
    // rate of 2.5 must not enter into it.
    EXPECT_DOUBLE_EQ(back.head.char_width, 2.5);
    EXPECT_DOUBLE_EQ(back.head.char_height, 3);
    EXPECT_DOUBLE_EQ(back.head.symbol_size, 1.5);
    for (int i = 0; i < 2; ++i) {
        EXPECT_PT_NEAR(points[i].position, points_back[i].position, 1e-9);
        EXPECT_PT_NEAR(points[i].anchor, points_back[i].anchor, 1e-9);
        // The block's own points are compared with literals, 10 + i and 20, while the texts below
        // are compared with the source and pass through group 2.
        EXPECT_PT_NEAR(Pt(10 + i, 20), Pt(blocks_back[i].points[0].x, blocks_back[i].points[0].y),
                       1e-9);
        EXPECT_PT_NEAR(blocks[i].texts[0].c2, blocks_back[i].texts[0].c2, 1e-9);
    }
}

// Every bare point of a road is in the road's group, whatever group the
// head of one of its polylines names.
TEST_F(ConvertElements, RoadConvertsItsPointsInItsOwnGroup) {
    SetGroup(3, 0x11, 0, 0, 0, 1, 1);  // swapped: would show (1, 2) at (212, 147.5)
    // Source, shown and back each have separate vertex storage, so the way back cannot appear
    // right merely by reading the source again.
    std::vector<DPT> vertices = {Pt(1, 2), Pt(5, 2)}, vertices_shown(2), vertices_back(2);
    std::vector<POLY> polylines(1), polylines_shown(1), polylines_back(1);
    // Names a different group from the road's on purpose; the swapped axes of group 3 would give
    // it away if the conversion followed this header.
    polylines[0].header.group = 3;
    polylines[0].count = 2;
    polylines[0].points = vertices.data();
    polylines_shown[0].points = vertices_shown.data();
    polylines_back[0].points = vertices_back.data();
    std::vector<ROAD_STATION> stations(1), stations_shown(1), stations_back(1);
    stations[0].point = Pt(3, 2);
    // The tick is 4 long and crosses the centre line at its middle, so the station's three points
    // are all different and none can stand in for another.
    stations[0].tick_start = Pt(3, 0);
    stations[0].tick_end = Pt(3, 4);
    stations[0].label = MakeText<TEXT>(0, Pt(4, 4), 6, 2, 0, "No.1");
    std::vector<CIRL> arcs = {MakeCircle(0, 8, 8, 3, 0, 1)}, arcs_shown(1), arcs_back(1);

    ROAD road{};
    road.head.header.group = 0;
    road.head.start = Pt(1, 2);
    road.head.end = Pt(5, 2);
    road.head.station_count = 1;
    road.stations = stations.data();
    road.centre_length = 4;
    road.polyline_count = 1;
    road.polylines = polylines.data();
    road.arc_count = 1;
    road.arcs = arcs.data();
    ROAD shown{}, back{};
    shown.stations = stations_shown.data();
    shown.polylines = polylines_shown.data();
    shown.arcs = arcs_shown.data();
    back.stations = stations_back.data();
    back.polylines = polylines_back.data();
    back.arcs = arcs_back.data();

    ASSERT_EQ(info.BasToDspRoad(&road, &shown), 1);
    // (1, 2) in group 0 gives 210 + 1 = 211 and 148.5 - 2 = 146.5.
    EXPECT_PT_NEAR(Pt(211, 146.5), vertices_shown[0], 1e-9);  // group 0, not 3
    EXPECT_PT_NEAR(Pt(213, 146.5), stations_shown[0].point, 1e-9);
    EXPECT_EQ(+shown.centre_length, 4);
    EXPECT_EQ(+shown.polyline_count, 1);
    EXPECT_EQ(+polylines_shown[0].count, 0);  // the polyline heads are the caller's
    // Since the conversion leaves the polyline heads alone, the shown road still counts no
    // vertices. Both counts are set by hand so that the way back has two vertices to read and room
    // to write them.
    polylines_shown[0].count = 2;
    polylines_back[0].count = 2;

    UseAwkwardGroup(2.5, 2.5);
    // The road, its station label and its arc all move to group 1, but the polyline's header stays
    // at 3 because its vertices follow the road.
    road.head.header.group = 1;
    stations[0].label.header.group = 1;
    arcs[0].header.group = 1;
    ASSERT_EQ(info.BasToDspRoad(&road, &shown), 1);
    ASSERT_EQ(info.DspToBasRoad(&shown, &back), 1);
    EXPECT_PT_NEAR(Pt(5, 2), back.head.end, 1e-9);
    EXPECT_PT_NEAR(Pt(5, 2), vertices_back[1], 1e-9);
    // The tick's end has to return to y = 4, which shows that the station's extra points are
    // converted as well as its main one.
    EXPECT_PT_NEAR(Pt(3, 4), stations_back[0].tick_end, 1e-9);
    EXPECT_PT_NEAR(stations[0].label.c3, stations_back[0].label.c3, 1e-9);
    EXPECT_PT_NEAR(Pt(8, 8), Pt(arcs_back[0].x, arcs_back[0].y), 1e-9);

    // The road still has a polyline of two vertices, so a missing destination must make the
    // conversion answer 0 instead of writing through the null pointer.
    polylines_shown[0].points = nullptr;  // no room for the vertices
    EXPECT_EQ(info.BasToDspRoad(&road, &shown), 0);
}

// Covers the elements whose figures sit in arrays outside the record. Each block follows one
// pattern: source, output and return records with their own storage, then there and back through
// group 1.
TEST_F(ConvertElements, ArrayElementsComeBackThroughAnAwkwardGroup) {
    UseAwkwardGroup(2.5, 2.5);

    // Reinforcing bar: the arrays are copied into the destination's, then
    // converted.
    std::vector<LINE> frame_lines = {MakeLine(1, 0, 0, 10, 0)}, frame_lines_out(1), frame_lines_back(1);
    std::vector<CIRL> frame_arcs = {MakeCircle(1, 5, 5, 1, 0, 0)}, frame_arcs_out(1), frame_arcs_back(1);
    std::vector<RCB_ITEM> items(2), items_out(2), items_back(2);
    for (int i = 0; i < 2; ++i) {
        // Not part of a figure: it is expected to arrive as 3 on the display side, which tells
        // carried fields from converted ones.
        items[i].start.radius = 3;
        items[i].line_count = 1;
        // The bar items differ only by their x position i, so item 1 is the one to check: a loop
        // that handled just the first would leave it at zero.
        items[i].lines[0] = MakeLine(1, i, 1, i, 9);
        items[i].circle_count = 1;
        items[i].circles[0] = MakeCircle(1, i, 9, 0.5, 0, kPi);
    }
    RCBONE bar{};
    bar.head.group = 1;
    bar.head.pitch = 200;
    bar.line_count = 1;
    bar.lines = frame_lines.data();
    bar.circle_count = 1;
    bar.circles = frame_arcs.data();
    bar.item_count = 2;
    bar.items = items.data();
    RCBONE bar_out{}, bar_back{};
    // The destination arrays are at least as long as the source's, one line, one circle and two
    // items; the conversion is given no separate capacity.
    bar_out.lines = frame_lines_out.data();
    bar_out.circles = frame_arcs_out.data();
    bar_out.items = items_out.data();
    bar_back.lines = frame_lines_back.data();
    bar_back.circles = frame_arcs_back.data();
    bar_back.items = items_back.data();
    ASSERT_EQ(info.BasToDspRcbone(&bar, &bar_out), 1);
    EXPECT_EQ(+bar_out.item_count, 2);
    EXPECT_EQ(+items_out[1].start.radius, 3);
    ASSERT_EQ(info.DspToBasRcbone(&bar_out, &bar_back), 1);
    EXPECT_EQ(+bar_back.head.pitch, 200);
    EXPECT_NEAR(frame_lines_back[0].x2, 10, 1e-9);
    EXPECT_PT_NEAR(Pt(5, 5), Pt(frame_arcs_back[0].x, frame_arcs_back[0].y), 1e-9);
    EXPECT_NEAR(items_back[1].lines[0].y2, 9, 1e-9);
    EXPECT_PT_NEAR(Pt(1, 9), Pt(items_back[1].circles[0].x, items_back[1].circles[0].y), 1e-9);

    // Contour line and clothoid: bare points in the element's group.
    std::vector<CONTOUR_VERTEX> vertices(3), vertices_out(3), vertices_back(3);
    // The vertices are (0, 0), (4, 1) and (8, 4), and the kind equals the index, so each vertex
    // can be recognised by its kind as well as its place.
    for (int i = 0; i < 3; ++i) vertices[i] = CONTOUR_VERTEX{uint8_t(i), Pt(i * 4.0, i * i)};
    CONTOUR contour{};
    contour.head.header.group = 1;
    std::strcpy(contour.head.name, "EL 12.5");
    // A reserved field has to survive both ways too, so that data the conversion has no use for is
    // not lost.
    contour.head.reserved[1] = 77;
    contour.head.vertex_count = 3;
    contour.vertices = vertices.data();
    CONTOUR contour_out{}, contour_back{};
    contour_out.vertices = vertices_out.data();
    contour_back.vertices = vertices_back.data();
    ASSERT_EQ(info.BasToDspContour(&contour, &contour_out), 1);
    ASSERT_EQ(info.DspToBasContour(&contour_out, &contour_back), 1);
    EXPECT_STREQ(contour_back.head.name, "EL 12.5");
    EXPECT_EQ(+contour_back.head.reserved[1], 77);
    EXPECT_EQ(+vertices_back[2].kind, 2);
    EXPECT_PT_NEAR(Pt(8, 4), vertices_back[2].point, 1e-9);

    std::vector<DPT> samples = {Pt(0, 0), Pt(1, 0.1), Pt(2, 0.4)}, samples_out(3), samples_back(3);
    CLOSOID clothoid{};
    clothoid.head.header.group = 1;
    // Lies apart from the sample points, so its return at the end shows that the head's reference
    // is converted along with the array.
    clothoid.head.reference = Pt(-1, -1);
    clothoid.head.direction = 0.3;
    clothoid.head.point_count = 3;
    clothoid.points = samples.data();
    CLOSOID clothoid_out{}, clothoid_back{};
    clothoid_out.points = samples_out.data();
    clothoid_back.points = samples_back.data();
    ASSERT_EQ(info.BasToDspClosoid(&clothoid, &clothoid_out), 1);
    // The direction stays at 0.3 on the display side although group 1 is itself turned: it is
    // carried over, not adjusted by the group's angle.
    EXPECT_EQ(+clothoid_out.head.direction, 0.3);
    ASSERT_EQ(info.DspToBasClosoid(&clothoid_out, &clothoid_back), 1);
    EXPECT_PT_NEAR(Pt(-1, -1), clothoid_back.head.reference, 1e-9);
    EXPECT_PT_NEAR(Pt(2, 0.4), samples_back[2], 1e-9);

    // Cross-section: its four lists and the lists of its sub-blocks.
    std::vector<LINE> lines = {MakeLine(1, 0, 0, 100, 0)}, lines_out(1), lines_back(1);
    std::vector<S_WORD> texts = {MakeText<S_WORD>(1, Pt(0, -10), 20, 3, 0, "No.0")};
    std::vector<S_WORD> texts_out(1), texts_back(1);
    // A vertical line at x = 50, unlike the section's own horizontal one, so the two lists cannot
    // be confused in the results.
    std::vector<LINE> block_lines = {MakeLine(1, 50, 0, 50, 30)}, block_lines_out(1), block_lines_back(1);
    SECTION section{};
    section.head.pens[0].group = 1;
    section.line_count = 1;
    section.lines = lines.data();
    section.table_text_count = 1;
    section.table_texts = texts.data();
    // Only block 4 is filled, with the blocks before it empty, so the conversion must not stop at
    // the first unused one.
    section.blocks[4].used = 1;
    std::strcpy(section.blocks[4].name, "ground");
    section.blocks[4].line_count = 1;
    section.blocks[4].lines = block_lines.data();
    SECTION section_out{}, section_back{};
    section_out.lines = lines_out.data();
    section_out.table_texts = texts_out.data();
    section_out.blocks[4].lines = block_lines_out.data();
    section_back.lines = lines_back.data();
    section_back.table_texts = texts_back.data();
    section_back.blocks[4].lines = block_lines_back.data();
    ASSERT_EQ(info.BasToDspSection(&section, &section_out), 1);
    EXPECT_STREQ(section_out.blocks[4].name, "ground");
    ASSERT_EQ(info.DspToBasSection(&section_out, &section_back), 1);
    EXPECT_NEAR(lines_back[0].x2, 100, 1e-9);
    EXPECT_PT_NEAR(texts[0].c2, texts_back[0].c2, 1e-9);
    EXPECT_NEAR(block_lines_back[0].y2, 30, 1e-9);
    // The sub-block's count travelled both ways without being set by hand, unlike the counts of a
    // road's polylines.
    EXPECT_EQ(+section_back.blocks[4].line_count, 1);
}

// A hatching may have a boundary and no pattern figures at all. Its empty lists have null pointers
// in source and destination, and must not make the conversion answer 0.
TEST_F(ConvertElements, HatchingWithBoundaryOnlyIsConvertedCompletely) {
    UseAwkwardGroup(2.5, 2.5);
    std::vector<LINE> boundary = {MakeLine(1, 0, 0, 10, 0), MakeLine(1, 10, 0, 0, 0)};
    std::vector<CIRL> boundary_arcs = {MakeCircle(1, 5, 0, 5, 0, kPi)};
    std::vector<LINE> boundary_out(2), boundary_back(2);
    std::vector<CIRL> arcs_out(1), arcs_back(1);
    HATCH hatching{};
    hatching.head.pattern = 3;
    hatching.loops.loop_count = 1;
    hatching.boundary_line_count = 2;
    hatching.boundary_lines = boundary.data();
    hatching.boundary_circle_count = 1;
    hatching.boundary_circles = boundary_arcs.data();
    HATCH shown{}, back{};
    shown.boundary_lines = boundary_out.data();
    shown.boundary_circles = arcs_out.data();
    back.boundary_lines = boundary_back.data();
    back.boundary_circles = arcs_back.data();
    ASSERT_EQ(info.BasToDspHatching(&hatching, &shown), 1);
    EXPECT_EQ(+shown.head.pattern, 3);
    // The loop table is carried with the head, since the boundary lists alone would not tell how
    // many loops they form.
    EXPECT_EQ(+shown.loops.loop_count, 1);
    EXPECT_EQ(+shown.boundary_line_count, 2);
    ASSERT_EQ(info.DspToBasHatching(&shown, &back), 1);
    EXPECT_NEAR(boundary_back[1].x1, 10, 1e-9);
    // The radius goes through the rate twice, there and back, and is held to a tighter tolerance
    // than the coordinates, which are also shifted and turned.
    EXPECT_NEAR(arcs_back[0].radius, 5, 1e-12);

    // Without pattern figures the angle overloads name no group and convert
    // with every group's own angle.
    HATCH angled{};
    angled.boundary_lines = boundary_out.data();
    angled.boundary_circles = arcs_out.data();
    ASSERT_EQ(info.BasToDspHatching(1.0, &hatching, &angled), 1);
    EXPECT_EQ(std::memcmp(&angled.boundary_lines[0], &shown.boundary_lines[0], sizeof(LINE)), 0);
    // The angle given to the call, 1.0, must not stay behind in the table: group 1 keeps the 0.7
    // it was set up with.
    EXPECT_EQ(+Group(1).angle, 0.7);
}

TEST_F(ConvertElements, AngleOverloadsTurnTheElementsGroup) {
    SetGroup(2, 0x01, 1000, 0, 0, 100, 100);  // pivot (10, 0)
    // A dimension without texts still takes the group from its first text
    // slot.
    auto measure = Zeroed<MEASURE>(), shown = Zeroed<MEASURE>();
    measure->texts[0].header.group = 2;
    // The text count stays at zero while the first text slot names group 2, so the group is found
    // even though no text is converted.
    measure->point_count = 1;
    measure->points[0] = MakePoint(2, 5, 0);
    ASSERT_EQ(info.BasToDspMeasure(kPi / 2, measure.get(), shown.get()), 1);
    // Measured from the pivot (10, 0) the point (5, 0) lies at (-5, 0); the quarter turn brings it
    // to (10, 5), shown at 210 + 10 = 220 and 148.5 - 5 = 143.5.
    EXPECT_PT_NEAR(Pt(220, 143.5), Pt(shown->points[0].x, shown->points[0].y), 1e-9);
    // The angle holds for that one call; the group's own angle is 0 again afterwards, so later
    // conversions are not turned.
    EXPECT_EQ(+Group(2).angle, 0);

    // A hatching takes the group of its last non-empty pattern list.
    std::vector<PTDT> points = {MakePoint(3, 5, 0)};
    std::vector<LINE> lines = {MakeLine(2, 5, 0, 5, 0)};
    std::vector<PTDT> points_out(1);
    std::vector<LINE> lines_out(1);
    HATCH hatching{};
    hatching.point_count = 1;
    hatching.points = points.data();
    hatching.line_count = 1;
    hatching.lines = lines.data();
    HATCH hatching_out{};
    hatching_out.points = points_out.data();
    hatching_out.lines = lines_out.data();
    ASSERT_EQ(info.BasToDspHatching(kPi / 2, &hatching, &hatching_out), 1);
    // Same base point, pivot and turn as the dimension above, hence the same result. The
    // hatching's point below also starts at (5, 0) but stays unturned: 210 + 5 = 215 and 148.5.
    EXPECT_PT_NEAR(Pt(220, 143.5), Pt(lines_out[0].x1, lines_out[0].y1), 1e-9);
    EXPECT_PT_NEAR(Pt(215, 148.5), Pt(points_out[0].x, points_out[0].y), 1e-9);  // group 3 unturned

    // An element naming a group the table does not hold is refused.
    measure->texts[0].header.group = 99;
    // The point itself is still in group 2, which exists; the unknown group in the text slot alone
    // is enough for the refusal.
    EXPECT_EQ(info.BasToDspMeasure(1.0, measure.get(), shown.get()), 0);
}

}  // namespace
