// Point snapping on the display list: each snap kind with its switch on and
// off, the tie-breaks, points on figures, crossings, grid, navigation marks
// and the buffer's extent.
#include "pick_fixture.h"
#include "viewset/window_boxes.h"

namespace {

constexpr B_SNAP kNone{0, 0, 0, 0, 0};
constexpr B_SNAP kCross{1, 0, 0, 0, 0};
constexpr B_SNAP kMid{0, 1, 0, 0, 0};
constexpr B_SNAP kCentre{0, 0, 1, 0, 0};
constexpr B_SNAP kEnd{0, 0, 0, 1, 0};
constexpr B_SNAP kOn{0, 0, 0, 0, 1};
constexpr B_SNAP kAll{1, 1, 1, 1, 1};
constexpr B_SNAP kCentreOn{0, 0, 1, 0, 1};

// The cursor of every case: window (100, 100) is base (-110, 48.5).
constexpr POINT kCursor{100, 100};
constexpr double kBx = -110, kBy = 48.5;

class SnapTest : public PickFixture {
protected:
    struct Scene {
        std::vector<PTDT> points;
        std::vector<LINE> lines;
        std::vector<CIRL> circles;   // base coordinates
        std::vector<DAEN> ellipses;  // base coordinates
        std::vector<PTDT> marks;     // virtual figure, base coordinates
        std::vector<DPT> navigation;
    };
    void Load(const Scene& s) {
        pick.Show(s.points);
        pick.Show(s.lines);
        std::vector<CIRL> circles;
        for (const CIRL& c : s.circles) circles.push_back(Shown(c));
        pick.Show(circles);
        std::vector<DAEN> ellipses;
        for (const DAEN& d : s.ellipses) ellipses.push_back(Shown(d));
        pick.Show(ellipses);
        VIRFIG& v = PickWork::Virtual();
        v.count = static_cast<int32_t>(s.marks.size());
        for (size_t k = 0; k < s.marks.size(); ++k) {
            v.group[k] = s.marks[k].header.group;
            v.pt[k] = DPT{s.marks[k].x, s.marks[k].y};
        }
        CDisplayList::sgn_navi.count = static_cast<int32_t>(s.navigation.size());
        for (size_t k = 0; k < s.navigation.size(); ++k) CDisplayList::sgn_navi.pt[k] = s.navigation[k];
    }
};

struct SnapCase {
    const char* what;
    B_SNAP switches;
    std::vector<PTDT> points;
    std::vector<LINE> lines;
    std::vector<CIRL> circles;
    std::vector<DAEN> ellipses;
    std::vector<PTDT> marks;
    std::vector<DPT> navigation;
    int group;  // -1: nothing found, the output is the cursor
    DPT at;
};

const double kQuarter = M_PI / 2;
// An arc of radius 50 from 0 to 90 degrees whose midpoint is the cursor.
const double kMidX = kBx - 50 * std::cos(M_PI / 4), kMidY = kBy - 50 * std::sin(M_PI / 4);

const std::vector<SnapCase> kSnapCases = {
    {"end point of a line", kEnd, {}, {Ln(0, 103, 104, 200, 104)}, {}, {}, {}, {}, 0, {103, 104}},
    {"end point exactly R away in x and y", kEnd, {}, {Ln(1, 105, 95, 200, 95)}, {}, {}, {}, {},
     1, {105, 95}},
    {"end point just outside the window", kEnd, {}, {Ln(0, 105.5, 100, 200, 100)}, {}, {}, {}, {},
     -1, {100, 100}},
    {"end point with its switch off", kMid, {}, {Ln(0, 103, 100, 200, 100)}, {}, {}, {}, {}, -1,
     {100, 100}},
    {"midpoint of a line", kMid, {}, {Ln(0, 90, 101, 110, 101)}, {}, {}, {}, {}, 0, {100, 101}},
    {"midpoint with its switch off", kEnd, {}, {Ln(0, 90, 101, 110, 101)}, {}, {}, {}, {}, -1,
     {100, 100}},
    {"the nearest of several", kAll, {}, {Ln(0, 104, 100, 200, 100), Ln(1, 98, 99, 98, 0)}, {},
     {}, {}, {}, 1, {98, 99}},
    {"equal distances: the later line's start", kEnd, {},
     {Ln(0, 0, 0, 102, 100), Ln(1, 102, 100, 300, 300)}, {}, {}, {}, {}, 1, {102, 100}},
    {"equal distances: the later, whatever its group", kEnd, {},
     {Ln(1, 0, 0, 102, 100), Ln(0, 102, 100, 300, 300)}, {}, {}, {}, {}, 0, {102, 100}},
    {"point figure", kCentre, {Pt(1, 102, 101)}, {}, {}, {}, {}, {}, 1, {102, 101}},
    {"point figure with its switch off", kEnd, {Pt(1, 102, 101)}, {}, {}, {}, {}, {}, -1,
     {100, 100}},
    {"line of a hidden group", kEnd, {}, {Ln(2, 101, 100, 200, 100)}, {}, {}, {}, {}, -1,
     {100, 100}},
    {"line of a group the drawing table does not hold", kEnd, {}, {Ln(40, 101, 100, 200, 100)},
     {}, {}, {}, {}, -1, {100, 100}},
    {"line on a layer that is not editable", kEnd, {}, {Ln(0, 101, 100, 200, 100, 2)}, {}, {},
     {}, {}, -1, {100, 100}},
    {"centre of a circle", kCentre, {}, {}, {Ci(0, kBx + 1, kBy, 30)}, {}, {}, {}, 0, {101, 100}},
    {"quadrant point of a full circle", kEnd, {}, {}, {Ci(1, kBx + 30, kBy, 30)}, {}, {}, {}, 1,
     {100, 100}},
    // Its start, end and halfway angle lie at the cursor.
    {"a full circle offers no midpoint", kMid, {}, {}, {Ci(1, kBx + 30, kBy, 30, M_PI, M_PI)}, {},
     {}, {}, -1, {100, 100}},
    {"start point of an arc", kEnd, {}, {}, {Ci(0, kBx - 50, kBy, 50, 0, kQuarter)}, {}, {}, {}, 0,
     {100, 100}},
    {"midpoint of an arc", kMid, {}, {}, {Ci(0, kMidX, kMidY, 50, 0, kQuarter)}, {}, {}, {}, 0,
     {100, 100}},
    {"an arc offers no quadrant points", kEnd, {}, {}, {Ci(0, kBx + 30, kBy, 30, 0, kQuarter)},
     {}, {}, {}, -1, {100, 100}},
    {"centre of an ellipse", kCentre, {}, {}, {}, {El(0, kBx, kBy - 2, 40, 60)}, {}, {}, 0,
     {100, 102}},
    {"axis point of a full ellipse", kEnd, {}, {}, {}, {El(1, kBx, kBy - 30, 40, 60)}, {}, {}, 1,
     {100, 100}},
    {"axis point of a full ellipse with its switch off", kCentreOn, {}, {}, {},
     {El(1, kBx, kBy - 30, 40, 60)}, {}, {}, -1, {100, 100}},
    {"virtual figure, whatever the switches", kMid, {}, {}, {}, {}, {Pt(1, kBx + 2, kBy)}, {}, 1,
     {102, 100}},
    {"crossing of two lines", kCross, {}, {Ln(0, 52, 50, 152, 150), Ln(1, 52, 150, 152, 50)}, {},
     {}, {}, {}, 0, {102, 100}},
    {"crossing with its switch off", kEnd, {}, {Ln(0, 52, 50, 152, 150), Ln(1, 52, 150, 152, 50)},
     {}, {}, {}, {}, -1, {100, 100}},
    {"on a line: the foot of the perpendicular", kOn, {}, {Ln(0, 50, 103, 150, 103)}, {}, {}, {},
     {}, 0, {100, 103}},
    {"on a line only when nothing else is found", kCentreOn, {Pt(0, 101, 101)},
     {Ln(1, 50, 103, 150, 103)}, {}, {}, {}, {}, 0, {101, 101}},
    {"on a circle from outside", kOn, {}, {}, {Ci(1, kBx, kBy - 50, 48)}, {}, {}, {}, 1, {100, 102}},
    {"on a circle from inside", kOn, {}, {}, {Ci(1, kBx, kBy - 50, 52)}, {}, {}, {}, 1, {100, 98}},
    {"navigation mark: its x, the cursor's y", kEnd, {}, {}, {}, {}, {}, {{103, 60}}, 1,
     {103, 100}},
    {"navigation marks: x of one, y of another", kEnd, {}, {}, {}, {}, {}, {{103, 60}, {40, 98}},
     1, {103, 98}},
};

TEST_F(SnapTest, EachSnapKindWithItsSwitch) {
    CPenSpec::hfig.group = 1;  // the group of navigation results
    for (const SnapCase& c : kSnapCases) {
        SCOPED_TRACE(c.what);
        Load(Scene{c.points, c.lines, c.circles, c.ellipses, c.marks, c.navigation});
        CZemInfo::b_snap = c.switches;
        DPT out{-1, -1};
        EXPECT_EQ(pick.Snap(kCursor, &out), c.group);
        EXPECT_NEAR(out.x, c.at.x, 1e-6);
        EXPECT_NEAR(out.y, c.at.y, 1e-6);
    }
}

// The walks page through the display list's windows, not the buffer's.
TEST_F(SnapTest, ReachesFiguresBeyondTheFirstWindow) {
    std::vector<LINE> lines(150, Ln(0, 300, 10, 310, 10));
    lines[140] = Ln(1, 103, 100, 200, 100);
    pick.Show(lines);
    Hold(std::vector<LINE>(120, Ln(0, 101, 100, 400, 100)));
    CZemInfo::b_snap = kEnd;
    DPT out{};
    EXPECT_EQ(pick.Snap(kCursor, &out), 1);
    EXPECT_DOUBLE_EQ(out.x, 103);
    int index = -1;
    EXPECT_EQ(pick.GetFigNo(kCursor, &index), 4);
    EXPECT_EQ(index, 140);
}

TEST_F(SnapTest, AllSwitchesOffTriesTheGridAlone) {
    Load(Scene{{Pt(0, 101, 100)}, {Ln(0, 101, 100, 200, 100)}, {}, {}, {}, {{101, 100}}});
    CZemInfo::b_snap = kNone;
    DPT out{-1, -1};
    EXPECT_EQ(pick.Snap(kCursor, &out), -1);
    EXPECT_EQ(out.x, -1);
    EXPECT_EQ(out.y, -1);

    CZemInfo::_tbl->head.drawing.grid_shown = 1;
    CZemInfo::_tbl->head.drawing.grid_x = CZemInfo::_tbl->head.drawing.grid_y = 10;
    CPenSpec::hfig.group = 1;
    EXPECT_EQ(pick.Snap(kCursor, &out), 1);
    EXPECT_DOUBLE_EQ(out.x, 100);   // base -110 is a node
    EXPECT_DOUBLE_EQ(out.y, 98.5);  // base 48.5 goes to 50
}

TEST_F(SnapTest, GridAndThenTheBufferExtentWhenNothingIsShown) {
    // Block 1 holds a line whose lower-left corner (-112, 46.5) shows at
    // (98, 102).
    Hold(std::vector<LINE>{Ln(1, -112, 46.5, 0, 100)});
    CZemInfo::b_snap = kEnd;
    DPT out{};
    EXPECT_EQ(pick.Snap(kCursor, &out), 1);
    EXPECT_DOUBLE_EQ(out.x, 98);
    EXPECT_DOUBLE_EQ(out.y, 102);

    CZemInfo::_tbl->head.drawing.grid_shown = 1;
    CZemInfo::_tbl->head.drawing.grid_x = CZemInfo::_tbl->head.drawing.grid_y = 10;
    CPenSpec::hfig.group = 0;
    EXPECT_EQ(pick.Snap(kCursor, &out), 0);  // the grid comes before the extent
    EXPECT_DOUBLE_EQ(out.y, 98.5);
}

TEST_F(SnapTest, CrossingsOfTheFirstHitWithEachLaterOne) {
    SR_INF info;
    // Three lines through the pick box: the first with the second and with
    // the third; the second and third cross at (101, 103), not offered.
    pick.Show(std::vector<LINE>{Ln(0, 0, 100, 200, 100), Ln(1, 101, 50, 101, 150),
                                Ln(1, 48, 50, 148, 150)});
    ASSERT_EQ(pick.GetCrossPoint(kCursor, &info), 1);
    ASSERT_EQ(info.count, 2);
    EXPECT_NEAR(info.pt[0].x, 101, 1e-9);
    EXPECT_NEAR(info.pt[0].y, 100, 1e-9);
    EXPECT_NEAR(info.pt[1].x, 98, 1e-9);
    EXPECT_NEAR(info.pt[1].y, 100, 1e-9);
    EXPECT_EQ(info.group[0], 0);
    EXPECT_EQ(info.kind[2], 1);
    EXPECT_EQ(info.index[2], 2);

    // A third line through the same crossing adds no second point.
    pick.Show(std::vector<LINE>{Ln(0, 0, 100, 200, 100), Ln(1, 101, 50, 101, 150),
                                Ln(1, 51, 50, 151, 150)});
    ASSERT_EQ(pick.GetCrossPoint(kCursor, &info), 1);
    EXPECT_EQ(info.count, 1);

    // A line crossed with a circle of another group, where the window shows
    // them crossing.
    pick.Show(std::vector<LINE>{Ln(0, 0, 100, 120, 100)});
    pick.Show(std::vector<CIRL>{Shown(Ci(1, kBx + 30, kBy, 30))});
    ASSERT_EQ(pick.GetCrossPoint(kCursor, &info), 1);
    ASSERT_EQ(info.count, 1);
    EXPECT_NEAR(info.pt[0].x, 100, 1e-6);
    EXPECT_NEAR(info.pt[0].y, 100, 1e-6);

    // Figures of groups drawn differently cross where the window shows them:
    // group 1 is shifted by 50, so its circle centred at base -130 shows at
    // window 130 and meets the line only at window 100.
    CZemInfo::_tbl->group[1].origin_x = 50;
    pick.Show(std::vector<CIRL>{Shown(Ci(1, -130, kBy, 30))});
    ASSERT_EQ(pick.GetCrossPoint(kCursor, &info), 1);
    ASSERT_EQ(info.count, 1);
    EXPECT_NEAR(info.pt[0].x, 100, 1e-6);
    EXPECT_NEAR(info.pt[0].y, 100, 1e-6);
    CZemInfo::_tbl->group[1].origin_x = 0;

    // A single hit crosses nothing.
    pick.Show(std::vector<CIRL>{});
    EXPECT_EQ(pick.GetCrossPoint(kCursor, &info), 0);
    EXPECT_EQ(info.count, 0);
    EXPECT_EQ(info.kind[0], 1);
}

TEST_F(SnapTest, GridNodeByTheIntegerHalfOfThePitch) {
    struct Case {
        int pitch;
        int x;         // window x; base x = x - 210
        int grid_shown;
        int result;
        double node;   // window x of the node
    } cases[] = {
        {5, 217, 1, 1, 220},  // base 7: remainder 2 is not below 2
        {5, 216, 1, 1, 215},  // base 6: remainder 1
        {5, 203, 1, 1, 205},  // base -7: remainder 3
        {10, 214, 1, 1, 210},
        {10, 215, 1, 1, 220},  // 5 away: inside the window
        {20, 220, 1, 0, 0},    // node 10 away
        {5, 217, 0, 0, 0},     // grid off
        {0, 217, 1, 0, 0},     // no pitch
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.pitch) + " at " + std::to_string(c.x));
        CZemInfo::_tbl->head.drawing.grid_shown = static_cast<uint8_t>(c.grid_shown);
        CZemInfo::_tbl->head.drawing.grid_x = CZemInfo::_tbl->head.drawing.grid_y =
            static_cast<int16_t>(c.pitch);
        DPT out{-1, -1};
        EXPECT_EQ(pick.IsGridPoint(POINT{c.x, 148}, &out), c.result);
        if (c.result == 1) {
            EXPECT_DOUBLE_EQ(out.x, c.node);
            EXPECT_DOUBLE_EQ(out.y, 148.5);  // base 0.5 goes to 0
        } else {
            EXPECT_EQ(out.x, -1);
        }
    }
}

// On a display list of many windows over several spill pages, the snap and
// the crossings read only the windows whose boxes come near the cursor;
// they must answer exactly as when every window is read (boxes forgotten).
TEST_F(SnapTest, WindowsSkippedByTheirBoxesChangeNoAnswer) {
    CDisplayList::ClearDisplayFailed();  // sticky from earlier cases
    // 1,200 short lines in index order along x from -100 to 500, so that
    // each window of 100 covers 50 across, in groups 0 and 1 and on layer 2
    // (not editable) now and then.
    std::vector<LINE> lines;
    for (int i = 0; i < 1200; ++i) {
        const double x = -100 + i * 0.5, y = (i % 13) * 15;
        lines.push_back(Ln(i % 2, x, y, x + 8, y + (i % 5) * 3, i % 17 == 0 ? 2 : 0));
    }
    // Two lines of windows 0 and 9 that cross at (300, 200), far from
    // their windows' other lines.
    lines[40] = Ln(0, 280, 180, 320, 220);
    lines[950] = Ln(1, 280, 220, 320, 180);
    // A line end exactly R from a cursor, alone in its window's box
    // beyond.
    lines[1199] = Ln(0, 405, 300, 450, 300);
    std::vector<PTDT> points;
    for (int i = 0; i < 450; ++i) points.push_back(Pt(i % 2, -100 + i * 1.3, (i % 7) * 25));
    // Circles and arcs in both groups, group 1 drawn twice as high as wide,
    // with a late large circle whose ring passes (100, 100) and a late
    // ellipse around (250, 150).
    const double saved_y_rate = CZemInfo::yRate[1];
    CZemInfo::yRate[1] = 2;
    std::vector<CIRL> circles;
    for (int i = 0; i < 420; ++i) {
        circles.push_back(Shown(Ci(i % 2, -300 + i * 1.5, 20 + (i % 9) * 5, 2 + i % 4, i % 3 == 0 ? 0.5 : 0,
                                   i % 3 == 0 ? 2.5 : 0)));
    }
    circles[410] = Shown(Ci(1, -110, 48.5 - 40, 20));
    // An arc alone in the last window, whose midpoint shows twice its radius
    // above its centre.
    while (circles.size() < 500) circles.push_back(circles[circles.size() % 400]);
    circles.push_back(Shown(Ci(1, 700, -200, 20, 1.0, 2.0)));
    const DPT arc_mid = Win(1, 700 + 20 * std::cos(1.5), -200 + 20 * std::sin(1.5));
    std::vector<DAEN> ellipses;
    for (int i = 0; i < 250; ++i) {
        DAEN d{};
        d.header.group = static_cast<int16_t>(i % 2);
        d.x = -200 + i * 2.0;
        d.y = -50;
        d.axis_x = 8;
        d.axis_y = i == 240 ? 120 : 4;
        d.tilt = i == 240 ? 0.3 : 0;
        ellipses.push_back(Shown(d));
    }
    const POINT cursors[] = {{300, 200}, {301, 199},  {400, 305},    {400, 300}, {100, 100},
                             {-50, 0},   {37, 45},    {250, 150},    {499, 60},  {150, 400},
                             {-300, -300}, {0, 195}, {static_cast<LONG>(arc_mid.x), static_cast<LONG>(arc_mid.y)}};
    const B_SNAP switch_sets[] = {kAll, kCross, kEnd, kMid, kCentre, kOn, B_SNAP{1, 0, 0, 1, 0}};
    for (int round = 0; round < 2; ++round) {
        // The second round after the list was filled again with the lines
        // moved 3 to the right: the boxes follow.
        if (round == 1) {
            for (LINE& l : lines) l.x1 += 3, l.x2 += 3;
        }
        pick.Show(lines);
        pick.Show(points);
        pick.Show(circles);
        pick.Show(ellipses);
        for (const B_SNAP& sw : switch_sets) {
            CZemInfo::b_snap = sw;
            for (const POINT& c : cursors) {
                SCOPED_TRACE("round " + std::to_string(round) + " at " + std::to_string(c.x) + ", " +
                             std::to_string(c.y));
                DPT near{}, every{};
                SR_INF near_cross, every_cross;
                const int near_group = pick.Snap(c, &near);
                const int near_hits = pick.GetCrossPoint(c, &near_cross);
                display_boxes::Forget();
                const int every_group = pick.Snap(c, &every);
                const int every_hits = pick.GetCrossPoint(c, &every_cross);
                EXPECT_EQ(near_group, every_group);
                EXPECT_EQ(near.x, every.x);
                EXPECT_EQ(near.y, every.y);
                EXPECT_EQ(near_hits, every_hits);
                EXPECT_EQ(std::memcmp(&near_cross, &every_cross, sizeof(SR_INF)), 0);
                pick.Show(lines);  // the boxes again
                pick.Show(points);
                pick.Show(circles);
                pick.Show(ellipses);
            }
        }
    }
    CZemInfo::yRate[1] = saved_y_rate;
    EXPECT_EQ(CDisplayList::DisplayFailed(), 0);
    // The two lines of windows 0 and 9 cross under the cursor.
    CZemInfo::b_snap = kCross;
    pick.Show(lines);
    pick.Show(std::vector<CIRL>{});
    pick.Show(std::vector<DAEN>{});
    SR_INF crossing;
    ASSERT_EQ(pick.GetCrossPoint(POINT{303, 200}, &crossing), 1);
    EXPECT_EQ(crossing.count, 1);
    EXPECT_NEAR(crossing.pt[0].x, 303, 1e-9);
    EXPECT_NEAR(crossing.pt[0].y, 200, 1e-9);
}

}  // namespace
