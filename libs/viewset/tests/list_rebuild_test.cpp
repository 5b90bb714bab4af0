// The display list rebuilt from the drawing: figures and elements in and out
// of the window, hidden groups and layers, the off form, turned groups, the
// switches of particular elements, and the batches across pages.
#include "display_fixture.h"
#include "platform/thread_pool.h"

namespace {

constexpr double kPi = 3.14159265358979;

using Rebuild = DisplayDrawing;

template <typename R>
R Shown(CZemInfo& zem, const R& base) {
    R out = base;
    if constexpr (std::is_same_v<R, LINE>) zem.BasToDspLine(&base, &out);
    if constexpr (std::is_same_v<R, PTDT>) zem.BasToDspPoint(&base, &out);
    if constexpr (std::is_same_v<R, CIRL>) zem.BasToDspCircle(&base, &out);
    return out;
}

std::vector<int32_t> Ids(const std::vector<LINE>& lines) {
    std::vector<int32_t> ids;
    for (const LINE& l : lines) ids.push_back(int32_t{l.header.id});
    return ids;
}

template <typename R>
std::vector<int32_t> IdsOf(const std::vector<R>& records) {
    std::vector<int32_t> ids;
    for (const R& r : records) ids.push_back(int32_t{r.header.id});
    return ids;
}

LINE IdLine(int32_t id, int group, int layer, double x1, double y1, double x2, double y2) {
    LINE l = MakeLine(group, layer, x1, y1, x2, y2);
    l.header.id = id;
    return l;
}

TEST_F(Rebuild, EmptyDrawingCollectsNothing) {
    EXPECT_EQ(display.GetDataFromList(), 1);
    for (int kind = 0; kind < kDspKinds; ++kind) {
        EXPECT_EQ(CountOf(kind), 0) << kind;
        EXPECT_EQ(WindowOf(kind), 0) << kind;
    }
}

TEST_F(Rebuild, SingleFiguresInViewOnDisplayedGroupsAndLayers) {
    CZemInfo::_tbl->group[1].flags = kStateHidden;
    CZemInfo::_tbl->layer[1].state = kStateHidden;
    CZemInfo::_tbl->layer[2].state = 2;  // shown in the off form
    const std::vector<LINE> lines = {
        IdLine(1, 0, 0, 0, 0, 10, 10),        // in view
        IdLine(2, 0, 0, 500, 500, 600, 600),  // out of view
        IdLine(3, 0, 0, 200, 0, 300, 0),      // across the window's edge
        IdLine(4, 1, 0, 0, 0, 10, 10),        // hidden group
        IdLine(5, 0, 1, 0, 0, 10, 10),        // hidden layer
        IdLine(6, 0, 2, 0, 0, 10, 10),        // off form
    };
    SingleLines(lines);
    display.GetDataFromList();
    const auto shown = Displayed<LINE>();
    EXPECT_EQ(Ids(shown), (std::vector<int32_t>{1, 3, 6}));
    ASSERT_EQ(shown.size(), 3u);
    const LINE expected = Shown(zem, lines[0]);
    EXPECT_EQ(std::memcmp(&shown[0], &expected, sizeof expected), 0)
        << "converted to window coordinates";

    // After an edit the rebuild follows the store.
    CZemInfo::_tbl->group[1].flags = kStateEditable;
    SingleLines({lines[1], lines[3]});
    display.GetDataFromList();
    EXPECT_EQ(Ids(Displayed<LINE>()), (std::vector<int32_t>{4}));
}

TEST_F(Rebuild, BatchesOfAHundredAndPagesAcrossTheRegion) {
    struct Case {
        int points;
        int16_t window;
    };
    // 450 points fill the 200-record region twice: the window index counts
    // the batches of the page being filled.
    for (const Case c : {Case{100, 0}, Case{101, 1}, Case{450, 0}}) {
        SCOPED_TRACE(c.points);
        std::vector<PTDT> points;
        for (int i = 0; i < c.points; ++i) {
            PTDT p = MakePoint(0, 0, -100 + 0.1 * i, 20);
            p.header.id = i;
            points.push_back(p);
        }
        SinglePoints(points);
        display.GetDataFromList();
        EXPECT_EQ(CountOf(kDspPoints), c.points);
        EXPECT_EQ(WindowOf(kDspPoints), c.window);
        const auto shown = Displayed<PTDT>();
        ASSERT_EQ(static_cast<int>(shown.size()), c.points);
        for (int i = 0; i < c.points; ++i) {
            const PTDT expected = Shown(zem, points[i]);
            ASSERT_EQ(std::memcmp(&shown[i], &expected, sizeof expected), 0) << i;
        }
    }
}

TEST_F(Rebuild, TurnedGroupTakesWhatTheTurnBringsIntoView) {
    CZemInfo::_tbl->group[1].angle = kPi / 6;
    // (-103.2, 221.2) lies above the window, turned by 30 degrees it comes
    // to (-200, 140); (150, 130) lies in it and turns out of it.
    const std::vector<LINE> lines = {
        IdLine(1, 1, 0, -103.2, 221.2, -103.0, 221.0),
        IdLine(2, 1, 0, 150, 130, 151, 131),
    };
    SingleLines(lines);
    display.GetDataFromList();
    const auto shown = Displayed<LINE>();
    ASSERT_EQ(Ids(shown), (std::vector<int32_t>{1}));
    const LINE expected = Shown(zem, lines[0]);
    EXPECT_EQ(std::memcmp(&shown[0], &expected, sizeof expected), 0)
        << "converted once, from the stored line";
}

// Every source of lines in a group turned by 30 degrees: each element holds
// one line that lies in the window only after the turn.
TEST_F(Rebuild, TurnedGroupWorksForEverySourceOfLines) {
    CZemInfo::_tbl->group[1].angle = kPi / 6;
    const DPT from{-103.2, 221.2}, to{-103.0, 221.0};
    H_FIG head{};
    head.group = 1;
    auto line = [&](int32_t id) { return IdLine(id, 1, 0, from.x, from.y, to.x, to.y); };

    std::vector<SECTION> sections(1);
    std::memset(&sections[0], 0, sizeof(SECTION));
    sections[0].head.pens[0].group = 1;
    LINE section_line = line(1);
    sections[0].line_count = 1;
    sections[0].lines = &section_line;
    std::vector<PAPER_FRAME> frames(1);
    std::memset(&frames[0], 0, sizeof(PAPER_FRAME));
    frames[0].group = 1;
    frames[0].line_count = 1;
    frames[0].lines[0] = line(2);
    std::vector<RCBSIGN> marks(1);
    std::memset(&marks[0], 0, sizeof(RCBSIGN));
    marks[0].group = 1;
    marks[0].line_count = 1;
    marks[0].lines[0] = line(3);
    DPT ends[2] = {from, to};
    std::vector<POLY> polylines(1);
    polylines[0] = POLY{head, 2, ends};
    polylines[0].header.id = 4;
    std::vector<CLOSOID> clothoids(1);
    std::memset(&clothoids[0], 0, sizeof(CLOSOID));
    clothoids[0].head.header = head;
    clothoids[0].head.header.id = 5;
    clothoids[0].head.point_count = 2;
    clothoids[0].points = ends;
    ROAD_STATION station;
    std::memset(&station, 0, sizeof station);
    station.tick_start = from;
    station.tick_end = to;
    std::vector<ROAD> roads(1);
    std::memset(&roads[0], 0, sizeof(ROAD));
    roads[0].head.header = head;
    roads[0].head.header.id = 6;
    roads[0].head.station_count = 1;
    roads[0].stations = &station;

    ListData<SECTION> l1(CCrossList::data, CCrossList::No, sections);
    ListData<PAPER_FRAME> l2(CSheetFrameList::data, CSheetFrameList::No, frames);
    ListData<RCBSIGN> l3(CRebarMarkList::data, CRebarMarkList::No, marks);
    ListData<POLY> l4(CPolyList::data, CPolyList::No, polylines);
    ListData<CLOSOID> l5(CClosoidList::data, CClosoidList::No, clothoids);
    ListData<ROAD> l6(CRouteList::data, CRouteList::No, roads);
    display.GetDataFromList();
    const auto shown = Displayed<LINE>();
    // Polylines, then the sections, the paper frame, the bar marks, the
    // clothoids and the roads.
    ASSERT_EQ(Ids(shown), (std::vector<int32_t>{4, 1, 2, 3, 5, 6}));
    for (const LINE& l : shown) {
        LINE base = l;
        zem.DspToBasLine(&l, &base);
        EXPECT_NEAR(base.x1, from.x, 1e-6);
        EXPECT_NEAR(base.y1, from.y, 1e-6);
    }
}

TEST_F(Rebuild, ElementOwnedLinesGoByTheElementsGroupInTheRebuildOnly) {
    CZemInfo::_tbl->group[1].angle = kPi / 6;
    std::vector<RCBMSR> dimensions(1);
    std::memset(&dimensions[0], 0, sizeof(RCBMSR));
    dimensions[0].group = 1;
    dimensions[0].line_count = 1;
    // Above the window in its own group 0; turned by group 1 it lies inside.
    dimensions[0].lines[0] = IdLine(1, 0, 0, -103.2, 221.2, -103.0, 221.0);
    ListData<RCBMSR> list(CRebarDimList::data, CRebarDimList::No, dimensions);
    display.GetDataFromList();
    EXPECT_EQ(Ids(Displayed<LINE>()), (std::vector<int32_t>{1}));
    display.RenewList();
    EXPECT_EQ(CountOf(kDspLines), 0);
    // The element's hidden group hides its lines whatever their own.
    CZemInfo::_tbl->group[1].flags = kStateHidden;
    display.GetDataFromList();
    EXPECT_EQ(CountOf(kDspLines), 0);
}

TEST_F(Rebuild, ElementSwitchesDecideWhichFiguresShow) {
    // Dimensions: kind 505 with its first switch off, 501 with its second
    // switch off, 503 without switches.
    std::vector<MEASURE> measures(3);
    const int16_t kinds[] = {505, 501, 503};
    for (int m = 0; m < 3; ++m) {
        MEASURE& d = measures[m];
        std::memset(&d, 0, sizeof d);
        d.kind = kinds[m];
        d.show_ext1 = m == 0 ? 0 : 1;
        d.show_ext2 = m == 1 ? 0 : 1;
        d.line_count = 3;
        for (int k = 0; k < 3; ++k) d.lines[k] = IdLine(10 * (m + 1) + k, 0, 0, k, 0, k, 5);
    }
    // An opening with its switch off; a hatching whose boundary switch is
    // off; a bar whose type byte does not show its own lines.
    std::vector<OPEN> openings(1);
    std::memset(&openings[0], 0, sizeof(OPEN));
    openings[0].line_count = 1;
    openings[0].lines[0] = IdLine(100, 0, 0, 0, 0, 1, 1);
    LINE boundary = IdLine(200, 0, 0, 0, 0, 2, 2);
    LINE pattern = IdLine(201, 0, 0, 0, 0, 3, 3);
    std::vector<HATCH> hatchings(1);
    std::memset(&hatchings[0], 0, sizeof(HATCH));
    hatchings[0].boundary_line_count = 1;
    hatchings[0].boundary_lines = &boundary;
    hatchings[0].line_count = 1;
    hatchings[0].lines = &pattern;
    LINE own = IdLine(300, 0, 0, 0, 0, 4, 4);
    std::vector<RCB_ITEM> items(1);
    std::memset(items.data(), 0, sizeof(RCB_ITEM));
    items[0].line_count = 1;
    items[0].lines[0] = IdLine(301, 0, 0, 0, 0, 5, 5);
    std::vector<RCBONE> bars(1);
    std::memset(&bars[0], 0, sizeof(RCBONE));
    bars[0].head.show = 0x01;
    bars[0].line_count = 1;
    bars[0].lines = &own;
    bars[0].item_count = 1;
    bars[0].items = items.data();

    ListData<MEASURE> m(CMeasureList::data, CMeasureList::No, measures);
    ListData<OPEN> o(COpenwallList::data, COpenwallList::No, openings);
    ListData<HATCH> h(CHatchingList::data, CHatchingList::No, hatchings);
    ListData<RCBONE> r(CRebarList::data, CRebarList::No, bars);
    display.GetDataFromList();
    EXPECT_EQ(Ids(Displayed<LINE>()), (std::vector<int32_t>{201, 11, 12, 20, 21, 30, 31, 32, 301}));

    openings[0].param.sill = 1;
    hatchings[0].head.option = 1;
    bars[0].head.show = 0x11;
    display.GetDataFromList();
    EXPECT_EQ(Ids(Displayed<LINE>()),
              (std::vector<int32_t>{100, 200, 201, 11, 12, 20, 21, 30, 31, 32, 300, 301}));
}

// Elements' own figures go to the pool where they lie, a piece taking the
// runs of as many elements as it reaches: the list holds each element's
// shown lines in the elements' order, whether an element has none, one, a
// few or more than a piece holds, on one, two and eight threads, in the
// rebuild and in the renewal.
TEST_F(Rebuild, ElementsLinesInTheirOrderAcrossThePieces) {
    CZemInfo::_tbl->layer[2].state = kStateHidden;
    constexpr int kHatchings = 1500;
    std::vector<std::vector<LINE>> lines(kHatchings);
    std::vector<int32_t> shown;
    int32_t id = 0;
    for (int h = 0; h < kHatchings; ++h) {
        const int n = h == 700 ? 2100 : h % 7 == 0 ? 0 : h % 5 + 1;
        for (int k = 0; k < n; ++k) {
            ++id;
            const int layer = id % 11 == 0 ? 2 : 0;
            const double x = id % 13 == 0 ? 500.0 : (id % 400) - 200.0;  // a thirteenth out of view
            lines[h].push_back(IdLine(id, 0, layer, x, 10, x + 1, 20));
            if (layer != 2 && x < 210) shown.push_back(id);
        }
    }
    std::vector<HATCH> hatchings(kHatchings);
    for (int h = 0; h < kHatchings; ++h) {
        std::memset(&hatchings[h], 0, sizeof(HATCH));
        hatchings[h].line_count = static_cast<int32_t>(lines[h].size());
        hatchings[h].lines = lines[h].empty() ? nullptr : lines[h].data();
    }
    ListData<HATCH> list(CHatchingList::data, CHatchingList::No, hatchings);
    for (const int threads : {1, 2, 8}) {
        SCOPED_TRACE(threads);
        korvo_threads::SetThreadCount(threads);
        display.GetDataFromList();
        EXPECT_EQ(Ids(Displayed<LINE>()), shown) << "rebuild";
        display.RenewList();
        EXPECT_EQ(Ids(Displayed<LINE>()), shown) << "renewal";
    }
    korvo_threads::SetThreadCount(0);
}

TEST_F(Rebuild, ContourSegmentsAndArcs) {
    struct Case {
        int flagged;
        std::vector<std::pair<double, double>> segments;  // x of the ends
        int arcs;
    };
    const Case cases[] = {{2, {{0, 10}, {30, 40}}, 1}, {3, {{0, 10}, {10, 20}}, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flagged);
        std::vector<CONTOUR_VERTEX> vertices(5);
        for (int i = 0; i < 5; ++i) vertices[i] = {kContourStraight, {10.0 * i, i % 2 ? 5.0 : 0.0}};
        vertices[c.flagged].kind = kContourArcMiddle;
        std::vector<CONTOUR> contours(1);
        std::memset(&contours[0], 0, sizeof(CONTOUR));
        contours[0].head.vertex_count = 5;
        contours[0].vertices = vertices.data();
        ListData<CONTOUR> k(CIsoLineList::data, CIsoLineList::No, contours);
        display.GetDataFromList();
        const auto lines = Displayed<LINE>();
        ASSERT_EQ(lines.size(), c.segments.size());
        for (size_t s = 0; s < lines.size(); ++s) {
            LINE base = lines[s];
            zem.DspToBasLine(&lines[s], &base);
            EXPECT_NEAR(base.x1, c.segments[s].first, 1e-6);
            EXPECT_NEAR(base.x2, c.segments[s].second, 1e-6);
        }
        EXPECT_EQ(CountOf(kDspCircles), c.arcs);
    }
}

TEST_F(Rebuild, LeadersGoByTheirHeaderAndBalloonsByEachCircle) {
    std::vector<BALLOON> balloons(1);
    BALLOON& b = balloons[0];
    std::memset(&b, 0, sizeof b);
    b.circle = MakeCircle(0, 0, 1000, 1000, 5);  // out of view
    b.circle.header.id = 1;
    b.arrow.circle_count = 1;
    b.arrow.circles[0] = MakeCircle(0, 0, 10, 10, 5);
    b.arrow.circles[0].header.id = 2;
    b.arrow.line_count = 1;
    b.arrow.lines[0] = IdLine(3, 0, 0, 0, 0, 5, 5);
    b.text.header.id = 4;
    b.text.c1 = {0, 5};
    b.text.c2 = {10, 5};
    b.text.c3 = {10, 0};
    b.text.c4 = {0, 0};
    ListData<BALLOON> list(CBalloonList::data, CBalloonList::No, balloons);
    display.GetDataFromList();
    EXPECT_EQ(IdsOf(Displayed<CIRL>()), (std::vector<int32_t>{2}));
    EXPECT_EQ(Ids(Displayed<LINE>()), (std::vector<int32_t>{3}));
    EXPECT_EQ(CountOf(kDspTexts), 1);

    // A hidden header hides the leader's figures; the text goes by its own.
    b.header.group = 1;
    CZemInfo::_tbl->group[1].flags = kStateHidden;
    display.GetDataFromList();
    EXPECT_EQ(CountOf(kDspCircles), 0);
    EXPECT_EQ(CountOf(kDspLines), 0);
    EXPECT_EQ(CountOf(kDspTexts), 1);
}

TEST_F(Rebuild, RenewalTakesTheSameFiguresAndClearsTheNavigationMarks) {
    SingleLines({IdLine(1, 0, 0, 0, 0, 10, 10), IdLine(2, 0, 0, 500, 500, 600, 600)});
    CDisplayList::sgn_navi.count = 3;
    CDisplayList::sgn_navi.sign_a = 7;
    EXPECT_EQ(display.RenewList(), 1);
    EXPECT_EQ(Ids(Displayed<LINE>()), (std::vector<int32_t>{1}));
    EXPECT_EQ(CDisplayList::sgn_navi.count, 0);
    EXPECT_EQ(CDisplayList::sgn_navi.sign_a, 0);
}

// The rounds' buffers pass from kind to kind (points of 47 bytes, lines of
// 63): whichever kind held them last, each kind's list is exactly its own
// figures converted, in order, across more than a piece, in the rebuild and
// the renewal, on one thread and on several.
TEST_F(Rebuild, EveryKindTakesOnlyItsOwnFiguresFromBuffersAnotherKindHeld) {
    constexpr int kEach = 2500;  // more than a piece of 2,048
    std::vector<PTDT> points;
    std::vector<LINE> lines;
    for (int i = 0; i < kEach; ++i) {
        PTDT p = MakePoint(0, 0, -200 + 0.15 * i, -20);
        p.header.id = i;
        points.push_back(p);
        lines.push_back(IdLine(i, 0, 0, -200 + 0.15 * i, 10, -199 + 0.15 * i, 30));
    }
    SinglePoints(points);
    SingleLines(lines);
    auto expect_all = [&](const char* step) {
        const auto shownPoints = Displayed<PTDT>();
        const auto shownLines = Displayed<LINE>();
        ASSERT_EQ(shownPoints.size(), points.size()) << step;
        ASSERT_EQ(shownLines.size(), lines.size()) << step;
        for (int i = 0; i < kEach; ++i) {
            const PTDT p = Shown(zem, points[i]);
            const LINE l = Shown(zem, lines[i]);
            ASSERT_EQ(std::memcmp(&shownPoints[i], &p, sizeof p), 0) << step << " point " << i;
            ASSERT_EQ(std::memcmp(&shownLines[i], &l, sizeof l), 0) << step << " line " << i;
        }
    };
    for (const int threads : {1, 8}) {
        SCOPED_TRACE(threads);
        korvo_threads::SetThreadCount(threads);
        display.GetDataFromList();
        expect_all("rebuild");
        display.RenewList();
        expect_all("renewal");
        // Only points now: the lines' larger buffers serve them.
        SingleLines({});
        display.GetDataFromList();
        EXPECT_EQ(Displayed<LINE>().size(), 0u);
        EXPECT_EQ(Displayed<PTDT>().size(), points.size());
        SingleLines(lines);
    }
    korvo_threads::SetThreadCount(0);
}

}  // namespace
