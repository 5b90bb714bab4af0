// The radius, diameter and leader dimension commands driven through their
// bindings on a recording surface: a circle's radius and diameter with the
// texts on the line or outside the circle, the two-point diameter stored as
// an aligned dimension, the leader between parallels, the groups they lie
// in, the refusals that store nothing, and each commit undone and redone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "dimension/tests/dim_test_support.h"
#include "dimension/leader_dim_command.h"
#include "draw/draw.h"
#include "dimension/radius_dim_command.h"
#include "measureset/measureset.h"
#include "PenSpec/PenSpec.h"
#include "shared/tests/command_surface_fixture.h"

namespace radius_leader_command_test {

namespace {

constexpr HWND kWindow = 0x5e32;

using dim_test::CommandParams;
using dim_test::SameRecords;
using dim_test::StoredRecords;

// Window point of a base point (rate 1: window = base x + 210, 148.5 - base
// y). The cases' base points lie kO above whole window rows: base y k + kO
// is window row 148 - k, and the cases name k.
constexpr double kO = 0.5;
int Wx(double x) { return static_cast<int>(std::lround(x + 210)); }
int Wy(double k) { return static_cast<int>(std::lround(148 - k)); }

class RadiusLeaderTest : public CommandSurfaceTest {
protected:
    RadiusLeaderTest() : CommandSurfaceTest(kWindow, "/home/user/radius.zem") {}

    void SetUp() override {
        CommandSurfaceTest::SetUp();
        for (DimModuleHooks* hooks : {&RadiusDimHooks(), &LeaderDimHooks()}) {
            *hooks = DimModuleHooks{};
            hooks->open_dialog = [this](int id) { opened.push_back(id); };
            hooks->show_dialog = [this](int show) { shown.push_back(show); };
            hooks->popup = [this](int, int, const std::vector<unsigned>& grey, unsigned checked) {
                greyed = grey;
                checks.push_back(checked);
                return 1;
            };
            hooks->start_dimension = [this](int id) { started.push_back(id); };
        }
        CZemInfo::b_snap.end = 1;
        saved_decimals_ = CZemInfo::msr_pos;
        CZemInfo::msr_pos = 2;
        saved_pens_ = CPenSpec::_pen.count;
        CPenSpec::_pen.count = 0;
        CPenSpec::hfig.colour = 0x0000ff;
        CPenSpec::hfig.layer = 1;
    }
    void TearDown() override {
        module.release();
        ResetRadiusDimHooks();
        ResetLeaderDimHooks();
        CMeasureList().FreeMemory();
        CPenSpec::_pen.count = saved_pens_;
        CZemInfo::msr_pos = saved_decimals_;
        CommandSurfaceTest::TearDown();
        ClearUiRecord();
    }

    int Decide(int id, B_MEASURE b = CommandParams(), TOLERANCE tolerance = {}) {
        const dim_test::Decision decision(b, tolerance, "MS Gothic");
        return SendRecord(id, 902, decision.payload, sizeof decision.payload);
    }
    void MoveClickBase(double x, double y) { MoveClick(Wx(x), Wy(y)); }
    void MoveBase(double x, double y) { Move(Wx(x), Wy(y)); }

    static const MEASURE& Stored(int i) { return CMeasureList::data[i]; }
    static std::string Text(int record, int t) { return Stored(record).texts[t].text; }
    // Each commit undone and redone twice leaves the drawing as it was.
    void ExpectUndoRedoRoundTrips() {
        const std::vector<MEASURE> after = StoredRecords();
        CUndoStack undo;
        for (int round = 0; round < 2; ++round) {
            ASSERT_EQ(undo.Undo(), 1);
            EXPECT_EQ(CMeasureList::No, static_cast<int32_t>(after.size()) - 1);
            ASSERT_EQ(undo.Redo(), 1);
            EXPECT_TRUE(SameRecords(StoredRecords(), after)) << "round " << round;
        }
    }
    static void ExpectLine(LINE l, double x1, double y1, double x2, double y2, const char* what) {
        const double ax1 = l.x1, ay1 = l.y1, ax2 = l.x2, ay2 = l.y2;
        EXPECT_NEAR(ax1, x1, 1e-6) << what;
        EXPECT_NEAR(ay1, y1, 1e-6) << what;
        EXPECT_NEAR(ax2, x2, 1e-6) << what;
        EXPECT_NEAR(ay2, y2, 1e-6) << what;
    }

    std::vector<int> opened, shown, started;
    std::vector<unsigned> checks;
    std::vector<unsigned> greyed;

private:
    int32_t saved_pens_ = 0;
    int16_t saved_decimals_ = 0;
};

class RadiusDimTest : public RadiusLeaderTest {
protected:
    void SetUp() override {
        RadiusLeaderTest::SetUp();
        pick.Store(std::vector<CIRL>{Ci(0, 0, kO, 20), Ci(1, 80, kO, 10)});
        pick.GetDataFromList();
        module = BindModule<CRadiusDimCommand>();
    }
};

// 503 on a circle: R and the radius along the line inside the circle, the
// record's line 1 a copy of line 0; the next circle needs no new decision.
TEST_F(RadiusDimTest, RadiusOfACircleShowsRAndTheRadius) {
    ASSERT_EQ(module.start(503), 1);
    EXPECT_EQ(opened, std::vector<int>{503});
    EXPECT_EQ(Guide(), "データを入力後「決定」を押してください。");
    MoveClickBase(20, 0);
    EXPECT_EQ(Beeps(), 1) << "a click before 決定";
    EXPECT_EQ(shown, std::vector<int>{1});
    ASSERT_EQ(Decide(503), 1);
    EXPECT_EQ(Guide(), "円を選択してください。");

    MoveClickBase(0, 20);
    ASSERT_EQ(CRadiusDimCommand::Step(), 3);
    EXPECT_EQ(CRadiusDimCommand::Value(), 20);
    EXPECT_EQ(Guide(), "寸法線の位置指定を行ってください。");
    MoveBase(-5, 40);
    MoveClickBase(30, 0);
    ASSERT_EQ(CRadiusDimCommand::Step(), 6);
    EXPECT_EQ(Guide(), "文字の位置指定を行ってください。");
    MoveBase(10, 4);
    MoveClickBase(10, 5);
    ASSERT_EQ(CMeasureList::No, 1);
    const MEASURE& m = Stored(0);
    EXPECT_EQ(+m.kind, 503);
    EXPECT_EQ(+m.show_ext2, 0);
    EXPECT_EQ(Text(0, 0), "R20.00");
    EXPECT_EQ(+m.text_count, 1);
    ExpectLine(m.lines[0], 0, kO, 20, kO, "the radius line toward the cursor");
    LINE l0 = m.lines[0], l1 = m.lines[1];
    l0.header.id = l1.header.id = 0;
    EXPECT_EQ(std::memcmp(&l0, &l1, sizeof l0), 0) << "line 1 copies line 0";
    EXPECT_GT(+m.line_count, 2) << "heads from line 2";
    const double text_x = (m.texts[0].c1.x + m.texts[0].c3.x) / 2;
    EXPECT_NEAR(text_x, 10, 1e-6) << "centred on the line";
    EXPECT_TRUE(surface.XorLeft().empty());
    ExpectUndoRedoRoundTrips();

    // The parameters stay: a second circle at once.
    EXPECT_EQ(CRadiusDimCommand::Step(), 1);
    MoveClickBase(90, 0);
    MoveClickBase(95, 5);
    MoveClickBase(82, 2);
    ASSERT_EQ(CMeasureList::No, 2);
    EXPECT_EQ(Text(1, 0), "R10.00");
    EXPECT_EQ(Beeps(), 1);
}

// With the cursor outside the circle past the line's end the texts stand
// beyond it, with a line from the circle under them.
TEST_F(RadiusDimTest, TextOutsideTheCircleGetsALineUnderIt) {
    ASSERT_EQ(module.start(503), 1);
    TOLERANCE t{};
    t.flag = 1;
    std::strcpy(t.upper, "0.2");
    std::strcpy(t.lower, "0.1");
    ASSERT_EQ(Decide(503, CommandParams(), t), 1);
    MoveClickBase(20, 0);
    MoveClickBase(40, 0);
    MoveBase(45, 3);
    MoveClickBase(45, 3);
    ASSERT_EQ(CMeasureList::No, 1);
    const MEASURE& m = Stored(0);
    ASSERT_EQ(+m.text_count, 3) << "different texts: + and - at half size";
    EXPECT_EQ(Text(0, 0), "R20.00");
    EXPECT_EQ(Text(0, 1), "+0.2");
    EXPECT_EQ(Text(0, 2), "-0.1");
    const double h0 = m.texts[0].height, h1 = m.texts[1].height;
    EXPECT_NEAR(h1, h0 / 2, 1e-9);
    const double x1 = m.lines[1].x1, y1 = m.lines[1].y1, x2 = m.lines[1].x2;
    EXPECT_NEAR(x1, 20, 1e-6) << "from the circle";
    EXPECT_NEAR(y1, kO, 1e-6);
    EXPECT_GT(x2, 45) << "past the texts";
    // The texts, value and tolerances side by side, stand over the cursor's
    // foot on the line's extension.
    double left = 1e9, right = -1e9;
    for (int t = 0; t < 3; ++t) {
        for (const DPT c : {DPT(m.texts[t].c1), DPT(m.texts[t].c2), DPT(m.texts[t].c3), DPT(m.texts[t].c4)}) {
            left = std::min(left, c.x);
            right = std::max(right, c.x);
        }
    }
    EXPECT_LT(left, 45);
    EXPECT_GT(right, 45);
    EXPECT_GT(left, 20) << "beyond the circle";
    EXPECT_NEAR(x2, right + 0, 1e-6) << "the line under them ends where they end";
}

// The popup's switch to 506 after 決定 makes the next dimension a diameter
// with both extension switches on; two points make an aligned dimension
// whose text begins with "φ".
TEST_F(RadiusDimTest, DiameterByTheCircleAndByTwoPoints) {
    ASSERT_EQ(module.start(503), 1);
    ASSERT_EQ(Decide(503), 1);
    RightClick(100, 100);
    EXPECT_EQ(checks, std::vector<unsigned>{570});
    ASSERT_EQ(module.on_popup(571), 1);
    EXPECT_EQ(CRadiusDimCommand::Kind(), 506);
    EXPECT_EQ(+CWorkList::data.mode, 503) << "the command stays";
    MoveClickBase(20, 0);
    EXPECT_EQ(CRadiusDimCommand::Value(), 40);
    MoveClickBase(0, 30);
    MoveClickBase(3, 4);
    ASSERT_EQ(CMeasureList::No, 1);
    EXPECT_EQ(+Stored(0).kind, 506);
    EXPECT_EQ(+Stored(0).show_ext2, 1);
    EXPECT_EQ(Text(0, 0), "φ40.00");
    ExpectLine(Stored(0).lines[0], 0, kO - 20, 0, kO + 20, "across the centre toward the cursor");

    // Two line ends snapped, away from any circle.
    pick.Store(std::vector<LINE>{Ln(0, -100, -60 + kO, -40, -60 + kO)});
    pick.GetDataFromList();
    MoveClickBase(-100, -60);
    EXPECT_EQ(CRadiusDimCommand::Step(), 1) << "one point taken";
    MoveClickBase(-40, -60);
    ASSERT_EQ(CRadiusDimCommand::Step(), 3);
    EXPECT_EQ(CRadiusDimCommand::Value(), 60);
    MoveClickBase(-70, -50);
    MoveClickBase(-70, -48);
    ASSERT_EQ(CMeasureList::No, 2);
    const MEASURE& m = Stored(1);
    EXPECT_EQ(+m.kind, 500);
    EXPECT_EQ(Text(1, 0), "φ60.00");
    ExpectLine(m.lines[0], -100, -50 + kO, -40, -50 + kO, "parallel to the points on the cursor's side");
    LINE l0 = m.lines[0], l3 = m.lines[3];
    l0.header.id = l3.header.id = 0;
    EXPECT_EQ(std::memcmp(&l0, &l3, sizeof l0), 0) << "line 3 copies the dimension line";
    const double e1 = m.lines[1].y1, e2 = m.lines[1].y2;
    EXPECT_NEAR(e1, -58 + kO, 1e-6) << "dist1 off the point";
    EXPECT_NEAR(e2, -47 + kO, 1e-6) << "dist2 past the line";
    ExpectUndoRedoRoundTrips();
}

// A circle in a group of unequal scales: the dimension lies in the first
// group of equal scales, the value measured as picked.
TEST_F(RadiusDimTest, UnequalScalesTakeAGroupOfEqualOnes) {
    _TABLE* t = CZemInfo::_tbl;
    const GROUP_REC kept = t->group[1];
    t->group[1].scale_y = 0.5;
    ASSERT_EQ(module.start(503), 1);
    ASSERT_EQ(Decide(503), 1);
    MoveClickBase(90, 0);
    EXPECT_EQ(CRadiusDimCommand::Group(), 0);
    MoveClickBase(100, 0);
    MoveClickBase(85, 2);
    ASSERT_EQ(CMeasureList::No, 1);
    const int16_t group = Stored(0).lines[0].header.group, text_group = Stored(0).texts[0].header.group;
    EXPECT_EQ(group, 0);
    EXPECT_EQ(text_group, 0);
    t->group[1] = kept;
}

// Refusals store nothing: a value beyond its text item, 506's point on the
// first point, 503 off any circle.
TEST_F(RadiusDimTest, RefusalsStoreNothing) {
    ASSERT_EQ(module.start(503), 1);
    ASSERT_EQ(Decide(503), 1);
    MoveClickBase(-100, 100);
    EXPECT_EQ(CRadiusDimCommand::Step(), 1) << "503 off a circle takes nothing";
    EXPECT_EQ(Beeps(), 0);

    // "±" and 18 characters: 20 bytes, one beyond the text item.
    TOLERANCE long_tolerance{};
    long_tolerance.flag = 1;
    std::strcpy(long_tolerance.upper, "123456789012345678");
    std::strcpy(long_tolerance.lower, "123456789012345678");
    ASSERT_EQ(Decide(503, CommandParams(), long_tolerance), 1);
    MoveClickBase(20, 0);
    MoveClickBase(30, 0);
    MoveClickBase(10, 5);
    EXPECT_EQ(CMeasureList::No, 0);
    EXPECT_EQ(Beeps(), 1);
    EXPECT_EQ(CRadiusDimCommand::Step(), 6) << "the texts wait for another place";
    ASSERT_EQ(Decide(503), 1);
    MoveClickBase(10, 5);
    EXPECT_EQ(CMeasureList::No, 1);

    pick.Store(std::vector<LINE>{Ln(0, -100, -60 + kO, -40, -60 + kO)});
    pick.GetDataFromList();
    ASSERT_EQ(module.start(506), 1);
    EXPECT_FALSE(CRadiusDimCommand::Decided()) << "a new start needs a new 決定";
    ASSERT_EQ(Decide(506), 1);
    MoveClickBase(-100, -60);
    MoveClickBase(-100, -60);
    EXPECT_EQ(Beeps(), 2) << "two points on one spot";
    EXPECT_EQ(CRadiusDimCommand::Step(), 1);
    module.release();
    EXPECT_EQ(+CWorkList::data.mode, 0);
}

// A reset at every step takes all feedback off the window, also after a
// repaint, and keeps the parameters; a repaint in step 3 shows the circle
// selected again, one while the diameter waits for its second point the
// first point's mark.
TEST_F(RadiusDimTest, ResetAtEveryStepLeavesNothingOnTheWindow) {
    pick.Store(std::vector<LINE>{Ln(0, -100, -60 + kO, -40, -60 + kO)});
    pick.GetDataFromList();
    struct Case {
        const char* what;
        int kind;
        int clicks;  // of the script below
        bool repaint;
    };
    const Case cases[] = {
        {"hover in step 1", 503, 0, false},  {"line in step 3", 503, 1, false},
        {"after a repaint", 503, 1, true},   {"texts in step 6", 503, 2, false},
        {"one point taken", 506, -1, false}, {"one point taken, after a repaint", 506, -1, true},
        {"two-point lines", 506, -2, false},
        {"two-point texts", 506, -3, false},
    };
    for (const Case& c : cases) {
        surface.Clear();
        ASSERT_EQ(module.start(c.kind), 1);
        ASSERT_EQ(Decide(c.kind), 1);
        MoveBase(20, 0);
        if (c.clicks > 0) MoveClickBase(20, 0);
        if (c.clicks > 1) MoveClickBase(30, 5);
        if (c.clicks < 0) MoveClickBase(-100, -60);
        if (c.clicks < -1) MoveClickBase(-40, -60);
        if (c.clicks < -2) MoveClickBase(-70, -50);
        MoveBase(12, 7);
        if (c.repaint) {
            surface.Clear();
            CZemInfo::f_dsp.repainted = 1;
            CClientDC dc(kWindow);
            EXPECT_EQ(module.redraw(&dc), 1);
            EXPECT_FALSE(surface.Visible().empty()) << "the circle shown selected, or the point marked";
        }
        // The hover mark is drawn plainly; the rest inverts.
        if (c.clicks != 0 && !c.repaint) {
            EXPECT_FALSE(surface.XorLeft().empty()) << c.what;
        }
        ASSERT_EQ(module.cancel(), 1);
        EXPECT_TRUE(surface.XorLeft().empty()) << c.what;
        EXPECT_EQ(CRadiusDimCommand::Step(), 1) << c.what;
        EXPECT_TRUE(CRadiusDimCommand::Decided()) << c.what;
    }
    EXPECT_EQ(CMeasureList::No, 0);
    EXPECT_EQ(Beeps(), 0);
}

// A pen group whose scale gives no size refuses the decision with a beep.
TEST_F(RadiusDimTest, AScaleWithoutSizesRefusesTheDecision) {
    _TABLE* t = CZemInfo::_tbl;
    const GROUP_REC kept = t->group[0];
    for (double scale : {0.0, std::nan(""), std::numeric_limits<double>::infinity()}) {
        t->group[0].scale_x = t->group[0].scale_y = scale;
        const int beeps = Beeps();
        ASSERT_EQ(module.start(503), 1);
        ASSERT_EQ(Decide(503), 1);
        EXPECT_FALSE(CRadiusDimCommand::Decided()) << scale;
        EXPECT_EQ(Beeps(), beeps + 1) << scale;
    }
    t->group[0] = kept;
}

// Menu 164: the series items greyed and refused, the other dimension kinds
// started after a reset, the current kind checked.
TEST_F(RadiusDimTest, MenuItemsStartTheOtherDimensions) {
    ASSERT_EQ(module.start(506), 1);
    ASSERT_EQ(Decide(506), 1);
    RightClick(100, 100);
    EXPECT_EQ(checks, std::vector<unsigned>{571});
    EXPECT_EQ(greyed, (std::vector<unsigned>{561, 563, 564, 565}));
    const std::pair<unsigned, int> starts[] = {{566, 500}, {567, 501}, {568, 502}, {569, 504}, {572, 505}};
    for (const auto& item : starts) {
        MoveClickBase(20, 0);
        ASSERT_EQ(CRadiusDimCommand::Step(), 3);
        ASSERT_EQ(module.on_popup(item.first), 1);
        EXPECT_EQ(started.back(), item.second) << item.first;
        EXPECT_EQ(CRadiusDimCommand::Step(), 1) << "reset first, " << item.first;
    }
    for (unsigned series : {563u, 564u, 565u}) EXPECT_EQ(module.on_popup(series), 1);
    EXPECT_EQ(Beeps(), 3);
    EXPECT_EQ(module.on_popup(577), 1);
    EXPECT_EQ(module.on_popup(578), 0);
    EXPECT_EQ(module.on_popup(559), 0);
    EXPECT_EQ(started.size(), 5u);
}

class LeaderDimTest : public RadiusLeaderTest {
protected:
    void SetUp() override {
        RadiusLeaderTest::SetUp();
        pick.Store(std::vector<LINE>{Ln(0, -100, kO, 100, kO), Ln(0, -100, 20 + kO, 60, 20 + kO),
                                     Ln(0, 30, -50 + kO, 30, 50 + kO), Ln(1, -100, -40 + kO, 100, -40 + kO)});
        pick.GetDataFromList();
        module = BindModule<CLeaderDimCommand>();
    }
};

// The leader's 20 between parallels: wherever on the first line the first
// click lies the value is 20; line 1 reaches 20 beyond the first line, line
// 0 to the chosen end past the second.
TEST_F(LeaderDimTest, TheLeadersTwentyBetweenParallels) {
    EXPECT_EQ(module.redraw, nullptr) << "no repaint of its own";
    ASSERT_EQ(module.start(504), 1);
    EXPECT_EQ(opened, std::vector<int>{504});
    ASSERT_EQ(Decide(504), 1);
    EXPECT_EQ(Guide(), "線分を２本選択してください。");
    int committed = 0;
    for (double x : {-80.0, 10.0}) {
        MoveClickBase(x, 0);
        ASSERT_EQ(CLeaderDimCommand::Step(), 2);
        MoveBase(x + 10, 10);
        MoveClickBase(50, 20);
        ASSERT_EQ(CLeaderDimCommand::Step(), 3);
        EXPECT_EQ(CLeaderDimCommand::Value(), 20);
        EXPECT_EQ(Guide(), "寸法線の位置指定を行ってください。");
        MoveBase(x + 7, 30);
        MoveClickBase(x + 5, 35);
        ASSERT_EQ(CLeaderDimCommand::Step(), 6);
        EXPECT_EQ(Guide(), "文字の位置指定を行ってください。");
        MoveBase(x + 4, 28);
        MoveClickBase(x + 4, 28);
        ASSERT_EQ(CMeasureList::No, ++committed);
        const MEASURE& m = Stored(committed - 1);
        EXPECT_EQ(+m.kind, 504);
        EXPECT_EQ(Text(committed - 1, 0), "20.00");
        ExpectLine(m.lines[0], x, kO, x, 35 + kO, "to the chosen end");
        ExpectLine(m.lines[1], x, kO - 20, x, kO + 20, "20 beyond the first line");
        const DPT d0 = m.def_points[0], d1 = m.def_points[1];
        EXPECT_NEAR(d0.y, kO, 1e-6);
        EXPECT_NEAR(d1.y, 20 + kO, 1e-6);
        const TEXT& text = m.texts[0];
        const double c1x = text.c1.x, c2x = text.c2.x;
        EXPECT_LE(c1x - c2x, 0.001) << "the text reads upright";
        EXPECT_TRUE(surface.XorLeft().empty());
    }
    ExpectUndoRedoRoundTrips();
}

// A second line of another group changes nothing; a first point on the
// second line gives no direction and is refused; a value beyond its text
// item is refused at the commit.
TEST_F(LeaderDimTest, RefusedPicksAndTexts) {
    ASSERT_EQ(module.start(504), 1);
    ASSERT_EQ(Decide(504), 1);
    MoveClickBase(30, 0);
    MoveClickBase(0, -40);
    EXPECT_EQ(CLeaderDimCommand::Step(), 2) << "another group";
    EXPECT_EQ(Beeps(), 0);
    MoveClickBase(30, 40);
    EXPECT_EQ(CLeaderDimCommand::Step(), 2) << "the first point on the second line";
    EXPECT_EQ(Beeps(), 1);

    MoveClickBase(50, 20);
    ASSERT_EQ(CLeaderDimCommand::Step(), 3);
    TOLERANCE long_tolerance{};
    long_tolerance.flag = 1;
    std::strcpy(long_tolerance.upper, "123456789012345678");
    std::strcpy(long_tolerance.lower, "123456789012345678");
    ASSERT_EQ(Decide(504, CommandParams(), long_tolerance), 1);
    MoveClickBase(30, 35);
    MoveClickBase(33, 28);
    EXPECT_EQ(CMeasureList::No, 0);
    EXPECT_EQ(Beeps(), 2);
    module.cancel();
    EXPECT_EQ(CLeaderDimCommand::Step(), 1);
    EXPECT_TRUE(CLeaderDimCommand::Decided()) << "a reset keeps the parameters";
    ASSERT_EQ(module.on_popup(570), 1);
    EXPECT_EQ(started, std::vector<int>{503});
}

// A leader whose drawn-out part runs right to left writes its value turned
// to read upright; a first line of unequal scales puts the geometry in a
// group of equal ones; a pen in the background's colour gives its texts the
// accent colour while the lines keep the pen's.
TEST_F(LeaderDimTest, UprightTextsGroupsAndColours) {
    _TABLE* t = CZemInfo::_tbl;
    const GROUP_REC kept = t->group[1];
    t->group[1].scale_y = 0.5;
    pick.Store(std::vector<LINE>{Ln(1, 60, -80 + kO, 60, 80 + kO), Ln(1, 40, -80 + kO, 40, 80 + kO)});
    pick.GetDataFromList();
    const COLORREF background = CDraw::BkColor;
    ASSERT_EQ(module.start(504), 1);
    CPenSpec::hfig.colour = static_cast<int32_t>(background);
    module.sync_pen(2);
    module.sync_pen(6);
    ASSERT_EQ(Decide(504), 1);
    MoveClickBase(60, 30);
    EXPECT_EQ(CLeaderDimCommand::Group(), 0) << "the first group of equal scales";
    MoveClickBase(40, 50);
    EXPECT_EQ(CLeaderDimCommand::Value(), 20);
    MoveClickBase(25, 30);
    MoveClickBase(32, 33);
    ASSERT_EQ(CMeasureList::No, 1);
    const MEASURE& m = Stored(0);
    ExpectLine(m.lines[0], 60, 30 + kO, 25, 30 + kO, "toward the end on the left");
    const double c1x = m.texts[0].c1.x, c2x = m.texts[0].c2.x, angle = m.texts[0].angle;
    EXPECT_LT(c1x, c2x) << "turned to read left to right";
    EXPECT_NEAR(std::cos(angle), 1, 1e-9);
    const int16_t group = m.lines[0].header.group;
    EXPECT_EQ(group, 0);
    const int32_t text_colour = m.texts[0].header.colour, line_colour = m.lines[0].header.colour;
    EXPECT_EQ(static_cast<COLORREF>(text_colour), CDraw::AgColor);
    EXPECT_EQ(static_cast<COLORREF>(line_colour), background);
    t->group[1] = kept;
}

}  // namespace

}  // namespace radius_leader_command_test
