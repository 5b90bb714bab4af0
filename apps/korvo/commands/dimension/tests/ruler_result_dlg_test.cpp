// The measuring result dialog offscreen: made hidden, shown by a result and
// hidden again, each result's rows written fresh; the two-point layout's
// angles (turned into 0-360, with the degrees-minutes-seconds suffix), the
// figure layouts' group, layer and width rows, and the close box.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "app_dialog_fixture.h"
#include "PeerLink/PeerLink.h"
#include "dimension/ruler_result_dlg.h"
#include "listcommon/test_drawing.h"
#include "platform/dc.h"
#include "zeminfo/zeminfo.h"

namespace {

using ruler::kPi;

// The dialog reads its decimals, angle mode, group scales, layers and line widths from static data
// shared by the whole program. The fixture saves the settings it changes, puts known values in
// place before a test and restores them afterwards, so that one test's settings do not show up in
// another's rows.
class RulerResultDlgTest : public AppDialogTest {
protected:
    void SetUp() override {
        AppDialogTest::SetUp();
        kept_decimals_ = CPeerLink::prt_pos;
        kept_dms_ = CZemInfo::b_mode.angle_dms;
        CPeerLink::prt_pos = 1;
        CZemInfo::b_mode.angle_dms = 0;
        CZemInfo zem;  // the tables exist once an object was made
        _TABLE* t = CZemInfo::_tbl;
        // Saved before the plain drawing and the layer count below overwrite it.
        kept_head_ = t->head;
        kept_width_ = t->line_width[0];
        // Two groups, the second at 1:100; three layers, the last named.
        listcommon::testing::UsePlainDrawing(2);
        // Shown as its reciprocal: 0.01 becomes "1/100".
        t->group[1].scale_x = 0.01;
        t->head.layers = 3;
        // The layer count is set before this call, and the layers are written only after it
        // succeeded. A failure here ends SetUp and the test body is skipped, but TearDown still
        // runs.
        ASSERT_EQ(zem.AllocLocalMemory2(), 1);
        for (int i = 0; i < 3; ++i) std::memset(&t->layer[i], 0, sizeof t->layer[i]);
        std::snprintf(t->layer[2].name, sizeof t->layer[2].name, "%s", "壁");
        // Entry 0 belongs to width code 1, and code 0 is shown with the same entry, so both give
        // "0.5mm".
        t->line_width[0] = 0.5;
        // The lambda captures nothing, so it can count only in a static member.
        CRulerResultDlg::release_command = [] { ++released; };
        // The counter outlives each fixture object and has to start again from 0.
        released = 0;
    }
    void TearDown() override {
        // A test that never opened the dialog has no window to destroy. The window goes before the
        // data it reads is put back.
        if (dlg.created) dlg.DestroyWindow();
        CRulerResultDlg::release_command = nullptr;
        _TABLE* t = CZemInfo::_tbl;
        t->head = kept_head_;
        t->line_width[0] = kept_width_;
        CZemInfo::b_mode.angle_dms = kept_dms_;
        CPeerLink::prt_pos = kept_decimals_;
        AppDialogTest::TearDown();
    }
    // Labels and values are parallel arrays of control ids, so one row number finds both halves of
    // a row.
    std::string Label(int row) const { return DialogItemText(dlg, CRulerResultDlg::kLabels[row]); }
    std::string Value(int row) const { return DialogItemText(dlg, CRulerResultDlg::kValues[row]); }
    // Every row from `first` on is empty.
    void ExpectEmptyFrom(int first) const {
        // The layouts share ten rows; a shorter one must blank whatever a longer one left behind.
        for (int row = first; row < 10; ++row) {
            EXPECT_EQ(Label(row), "") << row;
            EXPECT_EQ(Value(row), "") << row;
        }
    }

    CRulerResultDlg dlg;
    static inline int released = 0;

private:
    int kept_decimals_ = 0;
    uint8_t kept_dms_ = 0;
    TABLE_HEAD kept_head_{};
    double kept_width_ = 0;
};

TEST_F(RulerResultDlgTest, MadeHiddenShownByAResultAndRowsWrittenFresh) {
    EXPECT_EQ(dlg.Show(1), 0) << "nothing to show before the window exists";
    ASSERT_EQ(dlg.Open(), 1);
    EXPECT_FALSE(dlg.IsWindowVisible());
    EXPECT_EQ(dlg.decimals, 1);
    // The decimals are taken at the first Open. The second Open succeeds but keeps the 1, which is
    // why 53.13 degrees shows as "53.1" below.
    CPeerLink::prt_pos = 5;  // a later change does not reach the dialog
    EXPECT_EQ(dlg.Open(), 1);
    EXPECT_EQ(dlg.decimals, 1);

    RULER_RESULT r{};
    r.code = 77;  // a request's code is not taken over
    ruler::PointToPoint(DPT{0, 0}, DPT{3, 4}, &r);
    dlg.ShowResult(CRulerResultDlg::kTwoPoints, &r);
    EXPECT_TRUE(dlg.IsWindowVisible());
    EXPECT_EQ(dlg.result.code, 0);
    EXPECT_EQ(Label(0), "始点");
    EXPECT_EQ(Value(0), "(0 , 0)");
    EXPECT_EQ(Value(1), "(3 , 4)");
    EXPECT_EQ(Label(2), "距離");
    EXPECT_EQ(Value(2), "5");
    EXPECT_EQ(Value(3), "53.1");
    EXPECT_EQ(Label(4), "デルタＸ");
    EXPECT_EQ(Value(4), "3");
    EXPECT_EQ(Label(5), "デルタＹ");
    EXPECT_EQ(Value(5), "4");
    ExpectEmptyFrom(6);

    EXPECT_EQ(dlg.Show(0), 1);
    EXPECT_FALSE(dlg.IsWindowVisible());

    // This one-row layout follows a six-row one, so rows 1 to 5 must lose their earlier text.
    RULER_RESULT perimeter{};
    perimeter.dist = 60;
    dlg.ShowResult(CRulerResultDlg::kPerimeter, &perimeter);
    EXPECT_TRUE(dlg.IsWindowVisible());
    EXPECT_EQ(Label(0), "合計距離");
    EXPECT_EQ(Value(0), "60 mm");
    ExpectEmptyFrom(1);

    RULER_RESULT area{};
    area.area = 200;
    dlg.ShowResult(CRulerResultDlg::kArea, &area);
    EXPECT_EQ(Label(0), "面積");
    EXPECT_EQ(Value(0), "200 平方ミリ");
    ExpectEmptyFrom(1);

    // An unknown layout number leaves all ten rows blank instead of keeping the area on show.
    dlg.ShowResult(12345, &area);
    ExpectEmptyFrom(0);
}

TEST_F(RulerResultDlgTest, TwoPointAnglesTable) {
    // Negative angles gain a full turn: -45 shows as 315. For 29.99999 degrees the parts are 29,
    // 59 and 59.964 seconds; the seconds round to 60, which carries into the minutes and then the
    // degrees, giving 30°0'0" and never 59'60".
    struct Case {
        const char* name;
        double radians;
        int dms;
        const char* shown;
    } const cases[] = {
        {"three quarters from the angle tool", 3 * kPi / 2, 0, "270"},
        {"-45 turned into 0-360", -kPi / 4, 0, "315"},
        {"90.5 with the suffix", 90.5 * kPi / 180, 1, "90.5 (90°30'0\")"},
        {"seconds and minutes carry", 29.99999 * kPi / 180, 1, "30 (30°0'0\")"},
        {"suffix off", 90.5 * kPi / 180, 0, "90.5"},
    };
    ASSERT_EQ(dlg.Open(), 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set after Open and changed per case: unlike the decimals, the suffix setting is read
        // anew for each result.
        CZemInfo::b_mode.angle_dms = static_cast<uint8_t>(c.dms);
        RULER_RESULT r{};
        r.angle = c.radians;
        dlg.ShowResult(CRulerResultDlg::kTwoPoints, &r);
        EXPECT_EQ(Label(3), "角度");
        EXPECT_EQ(Value(3), c.shown);
        EXPECT_EQ(Value(0), "(0 , 0)") << "the rows a tool leaves unset show 0";
        EXPECT_EQ(Value(2), "0");
    }
}

TEST_F(RulerResultDlgTest, FigureLayoutsShowGroupLayerAndWidth) {
    ASSERT_EQ(dlg.Open(), 1);
    CZemInfo::b_mode.angle_dms = 1;

    RULER_RESULT r{};
    LINE l{};
    // Group 1 has the 1:100 scale and layer 2 is the named one, so both rows show more than a bare
    // number.
    l.header.group = 1;
    l.header.layer = 2;
    l.header.line_width = 0;
    l.x1 = 10;
    l.y1 = 10;
    l.x2 = 10;
    l.y2 = 0;
    l.length = 10;
    // The line runs straight down, so its direction of -90 degrees appears as 270.
    ruler::FigureLine(l, &r);
    dlg.ShowResult(CRulerResultDlg::kLineInfo, &r);
    // Labels are compared exactly: the line and ellipse layouts have a tab after these words, the
    // circle layout has none.
    EXPECT_EQ(Label(0), "グループ\t");
    EXPECT_EQ(Value(0), "1   1/100");
    EXPECT_EQ(Label(1), "レイア\t");
    EXPECT_EQ(Value(1), "2   壁");
    EXPECT_EQ(Value(2), "(10 , 10)");
    EXPECT_EQ(Value(3), "(10 , 0)");
    EXPECT_EQ(Value(4), "10");
    EXPECT_EQ(Value(5), "270 (270°0'0\")");
    EXPECT_EQ(Label(6), "線幅");
    EXPECT_EQ(Value(6), "0.5mm") << "width code 0 draws with code 1";
    ExpectEmptyFrom(7);

    RULER_RESULT c{};
    c.fig_circle.header.group = 0;
    c.fig_circle.header.layer = 2;
    c.fig_circle.header.line_width = 1;
    c.fig_circle.x = 5;
    c.fig_circle.y = 5;
    c.fig_circle.radius = 2;
    // A quarter arc from -90 to 0 degrees around (5, 5) with radius 2 starts at (5, 3) and ends at
    // (7, 5). Its length is 2 * pi / 2 = 3.14, shown as "3.1"; a full circumference would read
    // 12.6.
    c.fig_circle.start = -1.5707963267949;
    c.fig_circle.end = 0;
    dlg.ShowResult(CRulerResultDlg::kCircleInfo, &c);
    EXPECT_EQ(Label(0), "グループ");
    EXPECT_EQ(Value(0), "0   1/1");
    EXPECT_EQ(Label(1), "レイア");
    EXPECT_EQ(Value(2), "(5 , 5)");
    EXPECT_EQ(Value(3), "2");
    EXPECT_EQ(Label(4), "開始位置");
    EXPECT_EQ(Value(4), "(5 , 3)、-90°") << "no 360 added to an arc's angle";
    EXPECT_EQ(Label(5), "終了位置");
    EXPECT_EQ(Value(5), "(7 , 5)、0°");
    EXPECT_EQ(Label(6), "円周");
    EXPECT_EQ(Value(6), "3.1");
    EXPECT_EQ(Value(7), "0.5mm");
    ExpectEmptyFrom(8);

    // The ellipse layout fills all ten rows, so there is no empty remainder to check.
    RULER_RESULT e{};
    e.fig_ellipse.header.layer = 2;
    e.fig_ellipse.header.line_width = 1;
    e.fig_ellipse.axis_x = 20;
    e.fig_ellipse.axis_y = 10;
    e.fig_ellipse.start = 0;
    e.fig_ellipse.end = -kPi / 2;
    e.fig_ellipse.tilt = kPi / 6;
    dlg.ShowResult(CRulerResultDlg::kEllipseInfo, &e);
    EXPECT_EQ(Label(1), "レイア\t");
    EXPECT_EQ(Value(3), "20");
    EXPECT_EQ(Value(4), "10");
    // As with the circle's arc, a negative end angle stays negative.
    EXPECT_EQ(Value(6), "-90");
    EXPECT_EQ(Label(7), "傾き");
    EXPECT_EQ(Value(7), "30");
    EXPECT_EQ(Label(8), "楕円周");
    EXPECT_FALSE(Value(8).empty());
    EXPECT_EQ(Label(9), "線幅");
    EXPECT_EQ(Value(9), "0.5mm");

    // Coming after the ten-row ellipse, this also proves that rows 4 to 9 are cleared.
    RULER_RESULT p{};
    p.fig_point.header.group = 1;
    p.fig_point.x = 1.5;
    p.fig_point.y = -2;
    p.fig_point.size = 0.5;
    dlg.ShowResult(CRulerResultDlg::kPointInfo, &p);
    EXPECT_EQ(Value(0), "1   1/100");
    EXPECT_EQ(Label(2), "中心点");
    EXPECT_EQ(Value(2), "(1.5 , -2)");
    EXPECT_EQ(Label(3), "半径");
    EXPECT_EQ(Value(3), "0.5");
    ExpectEmptyFrom(4);
}

TEST_F(RulerResultDlgTest, AGroupScaleOfZeroShowsNoDenominator) {
    ASSERT_EQ(dlg.Open(), 1);
    // The denominator is the reciprocal of the scale, which does not exist for 0, so the group
    // number must stand alone.
    CZemInfo::_tbl->group[1].scale_x = 0;
    RULER_RESULT r{};
    r.fig_point.header.group = 1;
    r.fig_point.header.layer = 30000;  // beyond the table: the number alone
    dlg.ShowResult(CRulerResultDlg::kPointInfo, &r);
    EXPECT_EQ(Value(0), "1");
    EXPECT_EQ(Value(1), "30000");
}

TEST_F(RulerResultDlgTest, TheCloseBoxReleasesTheCommandAndHides) {
    ASSERT_EQ(dlg.Open(), 1);
    RULER_RESULT r{};
    dlg.ShowResult(CRulerResultDlg::kArea, &r);
    ASSERT_TRUE(dlg.IsWindowVisible());
    // SendMessage returns after the message has been handled, so the effects can be checked at
    // once.
    dlg.SendMessage(WM_CLOSE);
    EXPECT_EQ(released, 1);
    EXPECT_FALSE(dlg.IsWindowVisible());
    // Closing hides the window without destroying it, which lets the next result show it again
    // without another Open.
    EXPECT_EQ(dlg.created, 1);
    dlg.ShowResult(CRulerResultDlg::kArea, &r);
    EXPECT_TRUE(dlg.IsWindowVisible()) << "the window lives on after the close box";
}

TEST_F(RulerResultDlgTest, WhiteOnlyWhileTheInterfaceColourIsWhite) {
    const uint8_t kept = CZemInfo::b_mode.grey_dialogs;
    // Stock objects are shared handles, so comparing handles is enough, and the brush must not be
    // deleted.
    const HBRUSH white = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    CRecordingSurface surface{10, 10};
    CZemInfo::b_mode.grey_dialogs = 0;
    CDC dc(&surface);
    EXPECT_EQ(dlg.OnCtlColor(&dc, nullptr, CTLCOLOR_STATIC), white);
    EXPECT_EQ(dc.GetBkMode(), TRANSPARENT);
    // Scroll bars do not get the white brush even in white mode.
    EXPECT_NE(dlg.OnCtlColor(&dc, nullptr, CTLCOLOR_SCROLLBAR), white);
    for (const uint8_t other : {uint8_t{1}, uint8_t{2}}) {
        CZemInfo::b_mode.grey_dialogs = other;
        // A fresh context for each value, since the transparent mode set on an earlier one would
        // spoil the check below.
        CDC grey_dc(&surface);
        // The plus promotes the byte to int, so a failure prints a number and not a control
        // character.
        EXPECT_NE(dlg.OnCtlColor(&grey_dc, nullptr, CTLCOLOR_STATIC), white) << +other;
        EXPECT_NE(grey_dc.GetBkMode(), TRANSPARENT);
    }
    // The fixture does not save this setting. The checks above are all EXPECTs, which do not leave
    // the test early, so a failed one still reaches this line.
    CZemInfo::b_mode.grey_dialogs = kept;
}

}  // namespace
