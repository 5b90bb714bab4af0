// The coordinate-group dialog offscreen through the test driver: the rows
// and boxes it fills from the working copy, the entries of the name, scale
// and angle boxes (empty, zero, negative, non-numeric, "inf", "nan" and
// over-long texts), the state, axes and display buttons, the origins by five
// points and by a click, the selection that follows the list, and the
// requests it hands the command. The command is a recording stand-in here:
// what the dialog writes into the live table and what it asks for are
// checked apart from what the command then does.
#include <gtest/gtest.h>

#include <QTableWidget>
#include <QtTest/QtTest>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "PeerLink/PeerLink.h"
#include "app_dialog_fixture.h"
#include "draw/draw.h"
#include "layer/coord_group_dlg.h"
#include "layer/origin_pos_dlg.h"
#include "listcommon/test_drawing.h"
#include "pick_fixture.h"
#include "shared/tests/dialog_input.h"
#include "platform/controls.h"
#include "platform/ui.h"
#include "zeminfo/zeminfo.h"

namespace {

// The angle cases compare with EXPECT_EQ, so this has to stay the same value, digit for digit, as
// the one the dialog converts with. A more precise pi would differ in the last bits and fail them.
constexpr double kPi = 3.1415926535898;

// Overrides the one step by which the dialog hands over a request. The records pile up in order
// and nothing acts on them, so a case sees the dialog's own effects on the live table alone.
class RecordingDlg : public CCoordGroupDlg {
public:
    std::vector<DDE_BUF> sent;

protected:
    int Deliver(DDE_BUF* record) override {
        // Stored by value, so a case can read the record after the call has returned.
        sent.push_back(*record);
        return 1;
    }
};

// Runs each case on a drawing of four plain groups and puts the shared table, the decimals and the
// grey setting back afterwards. The helpers read three places that must be kept apart: the live
// table (Live, LiveOf), the dialog's working copy (Work) and the texts on screen (Row, Box).
class CoordGroupDlgTest : public AppDialogTest {
protected:
    void SetUp() override {
        AppDialogTest::SetUp();
        saved_decimals_ = CPeerLink::prt_pos;
        saved_grey_ = CZemInfo::b_mode.grey_dialogs;
        // Two decimals are what expected texts such as "2.54" and "0.00" in the negative-scale
        // cases rest on.
        CPeerLink::prt_pos = 2;
        CZemInfo made;  // the tables exist once an object was made, also for a case run alone
        saved_head_ = CZemInfo::_tbl->head;
        // With no table or no groups the saved list stays empty, and TearDown then copies nothing
        // back.
        if (CZemInfo::_tbl->group != nullptr && saved_head_.groups > 0) {
            saved_groups_.assign(CZemInfo::_tbl->group, CZemInfo::_tbl->group + saved_head_.groups);
        }
        UseGroups(4);
        dlg = std::make_unique<RecordingDlg>();
    }
    void TearDown() override {
        // A case may end without having opened the dialog, so the window is tested first. It is
        // destroyed before the object that owns it.
        if (IsWindow(dlg->GetSafeHwnd())) dlg->DestroyWindow();
        dlg.reset();
        CPeerLink::prt_pos = saved_decimals_;
        CZemInfo::b_mode.grey_dialogs = saved_grey_;
        // The table as the case found it, in the records the cases grew.
        CZemInfo::_tbl->head = saved_head_;
        CZemInfo zem;
        // The copy below writes as many records as were saved, so the saved header is put back and
        // this call made before it.
        zem.AllocLocalMemory1();
        if (!saved_groups_.empty()) std::copy(saved_groups_.begin(), saved_groups_.end(), CZemInfo::_tbl->group);
        AppDialogTest::TearDown();
    }

    // `count` groups, all shown with mathematical axes and scale 1/100,
    // named "G<n>", on an A4 landscape paper.
    static void UseGroups(int count) {
        listcommon::testing::UsePlainDrawing(count);
        for (int g = 0; g < count; ++g) {
            GROUP_REC& group = Live(g);
            group.flags = kStateEditable;
            // 0.01 is shown as "1/100" in the rows and as "100" in the scale boxes.
            group.scale_x = group.scale_y = 0.01;
            std::snprintf(group.name, sizeof group.name, "G%d", g);
        }
        // Half of this paper, 148.5 by 105, is what the five-point cases expect as corner
        // coordinates.
        CZemInfo::_tbl->head.drawing.paper_width = 297;
        CZemInfo::_tbl->head.drawing.paper_height = 210;
    }
    // A reference, for setting up a case. The dialog sees such a write only when it is opened
    // again, because Open takes a new working copy.
    static GROUP_REC& Live(int g) { return CZemInfo::_tbl->group[g]; }
    // By value, for checking: names and packed fields can be read from the copy without binding to
    // the table.
    static GROUP_REC LiveOf(int g) { return CZemInfo::_tbl->group[g]; }

    // Also called in the middle of a case, where it drops unapplied entries and reads the live
    // table anew.
    void Open() {
        ASSERT_EQ(dlg->Open(), 1);
        Pump();
    }
    CListCtrl& List() const { return *dynamic_cast<CListCtrl*>(dlg->GetDlgItem(CCoordGroupDlg::kList)); }
    // Rows stand in table order, so the row index is the group number.
    std::string Row(int g, int column) const { return List().GetItemText(g, column); }
    std::string Box(int id) const { return DialogItemText(*dlg, id); }
    bool Checked(int id) const { return dlg->IsDlgButtonChecked(id) == BST_CHECKED; }
    // Copies: the packed fields cannot be bound to references.
    GROUP_REC Work(int g) const { return *dlg->WorkingGroup(g); }

    // A click on the row with the keys `flags` held, as the user's.
    void Click(int row, UINT flags = 0) {
        List().Click(row, flags);
        Pump();
    }
    // The first row clicked, each further one added with Ctrl.
    void Select(std::initializer_list<int> rows) {
        bool first = true;
        for (int row : rows) {
            Click(row, first ? 0 : MK_CONTROL);
            first = false;
        }
    }
    // Sets the box's text as one entry. It does not press Update, so only the working copy may
    // change.
    void Type(int id, const char* text) { ASSERT_TRUE(SetDialogEditText(*dlg, id, text)) << text; }
    void Press(int id) { ASSERT_TRUE(PressDialogButton(*dlg, id)) << id; }

    // The requests of `code` sent so far.
    int Requests(int code) const {
        int n = 0;
        for (const DDE_BUF& r : dlg->sent) n += r.code == code ? 1 : 0;
        return n;
    }
    // The payload is raw bytes in the record; copying them out avoids reading them through a
    // pointer of another type.
    static COORD_GROUP_LIST ListOf(const DDE_BUF& record) {
        COORD_GROUP_LIST list{};
        std::memcpy(&list, record.payload, sizeof list);
        return list;
    }

    std::unique_ptr<RecordingDlg> dlg;

private:
    int saved_decimals_ = 0;
    uint8_t saved_grey_ = 0;
    TABLE_HEAD saved_head_{};
    std::vector<GROUP_REC> saved_groups_;
};

// ---------------------------------------------------------------------------
// Rows and boxes.

TEST_F(CoordGroupDlgTest, RowsShowEveryGroupInItsColumns) {
    // The low digit of the flags gives the state and the high digit the axes. Only 1 in the high
    // digit is shown as survey axes; 0, 2 and 3 all appear as mathematical ones.
    struct Case {
        uint8_t flags;
        double angle_degrees;
        double scale_x, scale_y;
        const char* state;
        const char* axes;
        const char* angle;
        const char* x;
        const char* y;
    };
    // The texts round: 1 / 2.54 has the denominator 2.54 and is shown as "1/2.5", while angles
    // keep two decimals, as in "-12.50".
    const Case cases[] = {
        {0x01, 0, 0.01, 0.01, "○", "数学座標", "0.00", "1/100", "1/100"},
        {0x00, 30, 0.005, 0.02, "×", "数学座標", "30.00", "1/200", "1/50"},
        {0x0B, -12.5, 1 / 2.54, 1, "△", "数学座標", "-12.50", "1/2.5", "1/1"},
        {0x11, 90, 0.01, 0.01, "○", "測量座標", "90.00", "1/100", "1/100"},
        {0x21, 0, 0.01, 0.01, "○", "数学座標", "0.00", "1/100", "1/100"},
        {0x31, 0, 0.01, 0.01, "○", "数学座標", "0.00", "1/100", "1/100"},
        // A damaged table's scale of 0 is shown as 0, never divided by.
        {0x01, 0, 0, 0.01, "○", "数学座標", "0.00", "0", "1/100"},
    };
    const int n = static_cast<int>(std::size(cases));
    UseGroups(n);
    for (int g = 0; g < n; ++g) {
        Live(g).flags = cases[g].flags;
        // The table keeps radians, the dialog shows degrees: 30 is stored as about 0.5236 and must
        // come back as "30.00".
        Live(g).angle = cases[g].angle_degrees / 180 * kPi;
        Live(g).scale_x = cases[g].scale_x;
        Live(g).scale_y = cases[g].scale_y;
    }
    Open();
    ASSERT_EQ(List().GetItemCount(), n);
    ASSERT_EQ(List().GetColumnCount(), 7);
    const char* headings[] = {"番号", "表示状態", "座標系", "回転角度", "Ｘ倍率", "Ｙ倍率", "名前"};
    const int widths[] = {30, 30, 30, 60, 60, 60, 200};
    for (int c = 0; c < 7; ++c) {
        EXPECT_EQ(List().Columns()[static_cast<size_t>(c)].heading, headings[c]);
        EXPECT_EQ(List().GetColumnWidth(c), widths[c]);
    }
    EXPECT_EQ(List().GetExtendedStyle(), LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    for (int g = 0; g < n; ++g) {
        EXPECT_EQ(Row(g, 0), std::to_string(g));
        EXPECT_EQ(Row(g, 1), cases[g].state) << g;
        EXPECT_EQ(Row(g, 2), cases[g].axes) << g;
        EXPECT_EQ(Row(g, 3), cases[g].angle) << g;
        EXPECT_EQ(Row(g, 4), cases[g].x) << g;
        EXPECT_EQ(Row(g, 5), cases[g].y) << g;
        EXPECT_EQ(Row(g, 6), "G" + std::to_string(g)) << g;
    }
    // The current group, 0 for a new window, is selected and in the boxes.
    EXPECT_EQ(dlg->CurrentGroup(), 0);
    EXPECT_EQ(List().GetNextItem(-1, LVNI_SELECTED), 0);
    EXPECT_EQ(List().GetSelectedCount(), 1u);
    EXPECT_TRUE(Checked(CCoordGroupDlg::kFivePoints));
    EXPECT_FALSE(Checked(CCoordGroupDlg::kByClick));
    // The stored scale is what it was, whatever its texts round it to.
    EXPECT_EQ(double{dlg->WorkingGroup(2)->scale_x}, 1 / 2.54);
}

TEST_F(CoordGroupDlgTest, BoxesShowTheCurrentGroup) {
    struct Case {
        uint8_t flags;
        int state_box;  // the one state box marked, 0 for none
        int axes_box;
    };
    // 0x1B sets both digits at once, provisional and survey axes, to show that the two sets of
    // boxes are read apart from each other.
    const Case cases[] = {
        {0x01, CCoordGroupDlg::kShown, CCoordGroupDlg::kMathAxes},
        {0x00, CCoordGroupDlg::kHidden, CCoordGroupDlg::kMathAxes},
        {0x1B, CCoordGroupDlg::kProvisional, CCoordGroupDlg::kSurveyAxes},
        {0x21, CCoordGroupDlg::kShown, CCoordGroupDlg::kMathAxes},
    };
    UseGroups(4);
    for (int g = 0; g < 4; ++g) Live(g).flags = cases[g].flags;
    Live(2).scale_x = 1 / 2.54;
    Live(2).scale_y = 0.002;
    Live(2).angle = -30 / 180.0 * kPi;
    Open();
    // Group 0 is already current after opening. Starting with 1 and ending with 0 makes each click
    // a real change, the return to group 0 included.
    for (int g : {1, 2, 3, 0}) {
        Click(g);
        ASSERT_EQ(dlg->CurrentGroup(), g);
        EXPECT_EQ(Box(CCoordGroupDlg::kNumber), std::to_string(g));
        EXPECT_EQ(Box(CCoordGroupDlg::kName), "G" + std::to_string(g));
        for (int id : {CCoordGroupDlg::kShown, CCoordGroupDlg::kHidden, CCoordGroupDlg::kProvisional}) {
            // Every box of the set is compared, so a mark left over from the group before fails as
            // well as one that is not there.
            EXPECT_EQ(Checked(id), id == cases[g].state_box) << g << " " << id;
        }
        for (int id : {CCoordGroupDlg::kMathAxes, CCoordGroupDlg::kSurveyAxes}) {
            EXPECT_EQ(Checked(id), id == cases[g].axes_box) << g << " " << id;
        }
    }
    Click(2);
    // The boxes hold the bare denominator, without the "1/" of the rows: 1 / 0.002 gives "500".
    EXPECT_EQ(Box(CCoordGroupDlg::kScaleX), "2.5");
    EXPECT_EQ(Box(CCoordGroupDlg::kScaleY), "500");
    EXPECT_EQ(Box(CCoordGroupDlg::kAngle), "-30.00");
    // Filling the boxes from a group is no entry: nothing changed.
    EXPECT_EQ(+Work(2).scale_x, 1 / 2.54);
    EXPECT_TRUE(dlg->sent.empty());
}

TEST_F(CoordGroupDlgTest, LongNamesAreShownCutOnAWholeCharacter) {
    // "ab" and 60 double-byte characters: 122 bytes, of which the 99 that
    // the boxes and rows hold end in the middle of a character.
    std::string name = "ab";
    for (int i = 0; i < 60; ++i) name += "あ";
    // Guards the encoding this source is compiled with: 2 + 60 x 2 = 122. With three bytes to a
    // character the cut expected below would be wrong.
    ASSERT_EQ(name.size(), 122u);
    std::memcpy(Live(1).name, name.c_str(), name.size() + 1);
    // A name field without its zero ends at the field.
    std::memset(Live(2).name, 'n', sizeof Live(2).name);
    Open();
    // 2 bytes for "ab" and 48 whole characters of 2 make 98. The 99th byte would be the first half
    // of the next character, so it is left off.
    const std::string cut = name.substr(0, 98);
    EXPECT_EQ(Row(1, 6), cut);
    EXPECT_EQ(Row(2, 6), std::string(99, 'n'));
    Click(1);
    EXPECT_EQ(Box(CCoordGroupDlg::kName), cut);
    // Showing it cut does not cut the stored name.
    EXPECT_EQ(std::string(Work(1).name), name);
    Press(CCoordGroupDlg::kUpdate);
    // The box held only the cut text when Update was pressed. The live name is still whole because
    // filling the box does not count as typing a name.
    EXPECT_EQ(std::string(LiveOf(1).name), name);
}

// ---------------------------------------------------------------------------
// The boxes' entries.

TEST_F(CoordGroupDlgTest, AScaleGoesToEverySelectedGroupOfTheWorkingCopy) {
    Open();
    // The first click is plain and the others add with Ctrl, leaving row 2 as the one that must
    // not change.
    Select({0, 1, 3});
    Type(CCoordGroupDlg::kScaleX, "5");
    for (int g : {0, 1, 3}) {
        // The entry is a denominator: 5 is stored as 1/5 = 0.2, and the y scale keeps its 0.01.
        EXPECT_DOUBLE_EQ(+Work(g).scale_x, 0.2) << g;
        EXPECT_EQ(Row(g, 4), "1/5") << g;
        EXPECT_DOUBLE_EQ(+Work(g).scale_y, 0.01) << g;
    }
    EXPECT_DOUBLE_EQ(+Work(2).scale_x, 0.01);
    // The live table and the command wait for an apply.
    EXPECT_DOUBLE_EQ(+LiveOf(0).scale_x, 0.01);
    EXPECT_TRUE(dlg->sent.empty());
    Type(CCoordGroupDlg::kScaleY, "250");
    for (int g : {0, 1, 3}) EXPECT_EQ(Row(g, 5), "1/250") << g;
    Press(CCoordGroupDlg::kUpdate);
    // Two entries over three groups, yet one request: typing sends nothing and Update sends once.
    ASSERT_EQ(dlg->sent.size(), 1u);
    EXPECT_EQ(dlg->sent[0].command, 309);
    EXPECT_EQ(dlg->sent[0].code, 902);
    EXPECT_EQ(dlg->sent[0].kind, 6);
    // The apply names no groups; the requests that carry a group list are 2018 long.
    EXPECT_EQ(dlg->sent[0].length, 16);
    EXPECT_DOUBLE_EQ(+LiveOf(3).scale_x, 0.2);
    EXPECT_DOUBLE_EQ(+LiveOf(3).scale_y, 0.004);
    EXPECT_DOUBLE_EQ(+LiveOf(2).scale_x, 0.01);
    EXPECT_TRUE(dlg->IsWindowVisible()) << "the dialog stays open";
}

TEST_F(CoordGroupDlgTest, ScaleAndAngleTextsThatAreNoFiniteNumberAreIgnored) {
    Open();
    Select({1, 2});
    // Valid values are entered first, all different from the defaults, so an ignored text can be
    // told from one that resets the group.
    Type(CCoordGroupDlg::kScaleX, "40");
    Type(CCoordGroupDlg::kScaleY, "30");
    Type(CCoordGroupDlg::kAngle, "15");
    const std::string longNumber(99, '7');  // no finite single-precision number
    struct Case {
        const char* text;
        bool for_scales;  // 0 is a number, but no scale
        bool for_angle;
    };
    // The numbers are read in single precision, whose largest value is about 3.4e38. 1e40 and the
    // 99 sevens, about 7.8e98, would fit a double but overflow there, and so count as not finite.
    // The zeros are kept from the angle box because it accepts them.
    const Case cases[] = {
        {"", true, true},     {"abc", true, true},  {"inf", true, true},   {"-inf", true, true},
        {"nan", true, true},  {"1e40", true, true}, {"-1e40", true, true}, {longNumber.c_str(), true, true},
        {"0", true, false},   {"0.0", true, false}, {"-0", true, false},
    };
    for (const Case& c : cases) {
        if (c.for_scales) {
            Type(CCoordGroupDlg::kScaleX, c.text);
            Type(CCoordGroupDlg::kScaleY, c.text);
        }
        if (c.for_angle) Type(CCoordGroupDlg::kAngle, c.text);
        for (int g : {1, 2}) {
            EXPECT_DOUBLE_EQ(+Work(g).scale_x, 1 / 40.0) << c.text;
            EXPECT_DOUBLE_EQ(+Work(g).scale_y, 1 / 30.0) << c.text;
            // Written as a float widened to double, the way the entry arrives: 15 in single
            // precision, then to radians.
            EXPECT_DOUBLE_EQ(+Work(g).angle, double{15.0f} / 180 * kPi) << c.text;
            EXPECT_EQ(Row(g, 4), "1/40") << c.text;
        }
    }
    // The angle takes 0.
    Type(CCoordGroupDlg::kAngle, "0");
    EXPECT_EQ(+Work(2).angle, 0);
    // The boxes hold what the text buffer holds.
    for (int id : {CCoordGroupDlg::kName, CCoordGroupDlg::kScaleX, CCoordGroupDlg::kScaleY, CCoordGroupDlg::kAngle}) {
        // The limit counts bytes without the closing zero, which is why the long texts in these
        // cases are 99 long.
        EXPECT_EQ(dlg->GetDlgItem(id)->SendMessage(EM_GETLIMITTEXT, 0, 0), 99) << id;
    }
    EXPECT_TRUE(dlg->sent.empty());
}

TEST_F(CoordGroupDlgTest, ANegativeScalePutsTheCurrentDenominatorBackAsTheEntry) {
    // Only group 1 gets a denominator with decimals, so the text put back shows whose scale it was
    // taken from.
    Live(1).scale_y = 1 / 2.54;
    Open();
    Click(1);
    Click(3, MK_CONTROL);
    // After the Ctrl click on 3, that group is current. Taking row 1 out and adding it again makes
    // 1 the newest while 3 stays selected.
    Click(1, MK_CONTROL);
    Click(1, MK_CONTROL);  // deselected and selected again: 1 is current
    ASSERT_EQ(dlg->CurrentGroup(), 1);
    ASSERT_EQ(List().GetSelectedCount(), 2u);
    Type(CCoordGroupDlg::kScaleY, "-3");
    // The current group's own denominator with the dialog's decimals, taken
    // for every selected row.
    EXPECT_EQ(Box(CCoordGroupDlg::kScaleY), "2.54");
    // The denominator goes through single precision, so the result is 1 / 2.54f and not 1 / 2.54.
    // The two differ slightly and the comparison is exact.
    EXPECT_EQ(+Work(3).scale_y, 1 / double{2.54f});
    EXPECT_EQ(Row(3, 5), "1/2.5");
    // The entry applies to the current group too, so its own scale moves by that small rounding.
    EXPECT_EQ(+Work(1).scale_y, 1 / double{2.54f});
    EXPECT_DOUBLE_EQ(+Work(0).scale_y, 0.01);
}

TEST_F(CoordGroupDlgTest, AGroupOfScaleZeroIsNeverDividedBy) {
    // A denominator would be 1 / 0 here; the rows and boxes show a plain "0" instead.
    Live(2).scale_x = 0;
    Open();
    Click(2);
    EXPECT_EQ(Box(CCoordGroupDlg::kScaleX), "0");
    EXPECT_EQ(Row(2, 4), "0");
    // Its denominator put back is 0, which changes nothing.
    Type(CCoordGroupDlg::kScaleX, "-1");
    // The text put back is written with the two decimals set in SetUp, unlike the "0" the box is
    // filled with on a click. Read as an entry it is zero, which a scale box ignores.
    EXPECT_EQ(Box(CCoordGroupDlg::kScaleX), "0.00");
    EXPECT_EQ(+Work(2).scale_x, 0);
    // A scale typed mends it.
    Type(CCoordGroupDlg::kScaleX, "20");
    EXPECT_DOUBLE_EQ(+Work(2).scale_x, 0.05);
    EXPECT_EQ(Row(2, 4), "1/20");
}

TEST_F(CoordGroupDlgTest, TheAngleTakesAnyFiniteEntryNegativeOnesToo) {
    Open();
    Select({0, 2});
    Type(CCoordGroupDlg::kAngle, "-30");
    for (int g : {0, 2}) {
        // Exact on purpose: single precision first, then divided by 180, then times kPi, in that
        // order.
        EXPECT_EQ(+Work(g).angle, double{-30.0f} / 180 * kPi) << g;
        EXPECT_EQ(Row(g, 3), "-30.00") << g;
    }
    EXPECT_EQ(+Work(1).angle, 0);
    // More than two full turns. The angle is kept as typed and not folded into one turn, which
    // would show 5.50.
    Type(CCoordGroupDlg::kAngle, "725.5");
    EXPECT_EQ(Row(2, 3), "725.50");
    EXPECT_TRUE(dlg->sent.empty());
}

TEST_F(CoordGroupDlgTest, ANewNameGoesToTheCurrentGroupAlone) {
    Open();
    Select({0, 1, 2});
    // Three rows are selected, but the name follows the current group, the row added last. Scale
    // and angle entries go to all the selected rows instead.
    ASSERT_EQ(dlg->CurrentGroup(), 2);
    Type(CCoordGroupDlg::kName, "通り芯");
    EXPECT_STREQ(Work(2).name, "通り芯");
    EXPECT_EQ(Row(2, 6), "通り芯");
    EXPECT_STREQ(Work(0).name, "G0");
    EXPECT_STREQ(Work(1).name, "G1");
    // An empty name is a valid entry, unlike an empty scale or angle.
    Type(CCoordGroupDlg::kName, "");
    EXPECT_STREQ(Work(2).name, "");
    EXPECT_TRUE(SetDialogEditText(*dlg, CCoordGroupDlg::kName, std::string(99, 'x').c_str()));
    EXPECT_EQ(std::string(Work(2).name), std::string(99, 'x'));
    EXPECT_STREQ(LiveOf(2).name, "G2");
}

TEST_F(CoordGroupDlgTest, TheNumberBoxMakesAGroupInsideTheTableCurrent) {
    Open();
    // The box is read-only for the user.
    EXPECT_FALSE(SetDialogEditText(*dlg, CCoordGroupDlg::kNumber, "2"));
    // Setting the text from the program still reaches the dialog's change handling, and so moves
    // the current group and selects its row.
    dlg->SetDlgItemText(CCoordGroupDlg::kNumber, "2");
    EXPECT_EQ(dlg->CurrentGroup(), 2);
    EXPECT_EQ(Box(CCoordGroupDlg::kName), "G2");
    EXPECT_NE(List().GetItemState(2, LVIS_SELECTED), 0u);
    // 4 is the first number past a table of groups 0 to 3. For each of these the box falls back to
    // "0" while group 2 stays current, so the box and the current group differ here.
    for (const char* outside : {"4", "-1", "99999", "x"}) {
        dlg->SetDlgItemText(CCoordGroupDlg::kNumber, outside);
        EXPECT_EQ(Box(CCoordGroupDlg::kNumber), "0") << outside;
        EXPECT_EQ(dlg->CurrentGroup(), 2) << outside;
    }
}

// ---------------------------------------------------------------------------
// The selection.

TEST_F(CoordGroupDlgTest, TheNewestSelectedRowBecomesTheCurrentGroup) {
    Open();
    Click(1);
    EXPECT_EQ(dlg->CurrentGroup(), 1);
    Click(3, MK_CONTROL);
    EXPECT_EQ(dlg->CurrentGroup(), 3);
    EXPECT_EQ(Box(CCoordGroupDlg::kName), "G3");
    // A row deselected leaves the current group as it was.
    Click(1, MK_CONTROL);
    EXPECT_EQ(dlg->CurrentGroup(), 3);
    Click(3, MK_CONTROL);
    EXPECT_EQ(dlg->CurrentGroup(), 3);
    // An empty selection does not reset the current group, so the boxes still have a group to
    // show.
    EXPECT_EQ(List().GetSelectedCount(), 0u);
    // Shift extends from the row clicked last: the first new row in list
    // order becomes current.
    Click(0);
    Click(2, MK_SHIFT);
    EXPECT_EQ(List().GetSelectedCount(), 3u);
    EXPECT_EQ(dlg->CurrentGroup(), 1);
}

TEST_F(CoordGroupDlgTest, SelectionsKeepTheFirstThousandRows) {
    // A hundred rows more than the group list holds, so the cut at 1000 shows.
    UseGroups(1100);
    Open();
    Click(0);
    Click(1099, MK_SHIFT);
    ASSERT_EQ(List().GetSelectedCount(), 1100u);
    const COORD_GROUP_LIST rows = dlg->SelectedRows();
    ASSERT_EQ(rows.count, 1000);
    // Rows 0 to 999 are kept and 1000 to 1099 dropped, although the list still shows all 1100 as
    // selected.
    EXPECT_EQ(rows.group[999], 999);
    Press(CCoordGroupDlg::kShowAxes);
    ASSERT_EQ(dlg->sent.size(), 1u);
    const COORD_GROUP_LIST sent = ListOf(dlg->sent[0]);
    EXPECT_EQ(sent.count, 1000);
    EXPECT_EQ(sent.group[0], 0);
    EXPECT_EQ(sent.group[999], 999);
    // A scale typed reaches the first thousand.
    Type(CCoordGroupDlg::kScaleX, "7");
    EXPECT_DOUBLE_EQ(+Work(999).scale_x, 1 / 7.0);
    // The first row beyond the limit. Entries go by the same shortened list as the requests, so it
    // keeps its scale.
    EXPECT_DOUBLE_EQ(+Work(1000).scale_x, 0.01);
}

// The user's own clicks on the list's widget, and typing into its boxes.
TEST_F(CoordGroupDlgTest, TheWidgetsDriveTheDialog) {
    Open();
    auto* table = WidgetOf<QTableWidget>(*dlg->GetDlgItem(CCoordGroupDlg::kList));
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->rowCount(), 4);
    // Sends real mouse events to the viewport, because visualItemRect gives the row's place in
    // viewport coordinates. The events are pumped before the case looks at the dialog.
    const auto click = [&](int row, Qt::KeyboardModifiers keys) {
        QTableWidgetItem* item = table->item(row, 0);
        ASSERT_NE(item, nullptr);
        QTest::mouseClick(table->viewport(), Qt::LeftButton, keys, table->visualItemRect(item).center());
        Pump();
    };
    click(1, Qt::NoModifier);
    EXPECT_EQ(dlg->CurrentGroup(), 1);
    click(3, Qt::ControlModifier);
    EXPECT_EQ(dlg->CurrentGroup(), 3);
    EXPECT_EQ(List().GetSelectedCount(), 2u);
    // Goes through the widget's own input, where the fixture's Type sets the text through the
    // dialog driver.
    dialog_input::Type(*dlg, CCoordGroupDlg::kScaleX, "200");
    EXPECT_DOUBLE_EQ(+Work(1).scale_x, 0.005);
    EXPECT_DOUBLE_EQ(+Work(3).scale_x, 0.005);
    dialog_input::Press(*dlg, CCoordGroupDlg::kHidden);
    EXPECT_EQ(+LiveOf(1).flags, kStateHidden);
    EXPECT_EQ(+LiveOf(3).flags, kStateHidden);
    // The scale was typed but never applied by itself. The apply that follows the state change
    // takes it into the live table along with the state.
    EXPECT_DOUBLE_EQ(+LiveOf(3).scale_x, 0.005);
    EXPECT_EQ(Requests(902), 2);
}

// Keys on the list's widget move and extend the selection as clicks do:
// the newest selected row becomes the current group and the panel is
// painted anew.
TEST_F(CoordGroupDlgTest, TheCurrentGroupAndThePreviewFollowTheKeys) {
    Open();
    auto* table = WidgetOf<QTableWidget>(List());
    ASSERT_NE(table, nullptr);
    RECT panel{};
    ASSERT_TRUE(dlg->PanelRect(&panel));
    // Two pixels inside the panel, so the test reads the painted area and not its border.
    const POINT corner{panel.left + 2, panel.top + 2};
    // A mark painted over the panel before each key. If the corner still has this colour
    // afterwards, the selection changed without a repaint.
    constexpr COLORREF kScribble = RGB(1, 2, 3);
    struct Press {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        std::vector<int> selected;
        int current;
    };
    // The rows build on one another: each starts from the selection and the focused row the one
    // before left. They cannot be reordered or run singly.
    const Press presses[] = {
        {"down", Qt::Key_Down, Qt::NoModifier, {1}, 1},
        {"shift+down adds the newest row", Qt::Key_Down, Qt::ShiftModifier, {1, 2}, 2},
        {"shift+up gives it back and leaves the current one", Qt::Key_Up, Qt::ShiftModifier, {1}, 2},
        {"end", Qt::Key_End, Qt::NoModifier, {3}, 3},
        {"ctrl+home and ctrl+space add the first", Qt::Key_Space, Qt::ControlModifier, {0, 3}, 0},
    };
    for (const Press& p : presses) {
        SCOPED_TRACE(p.name);
        {
            CClientDC dc(dlg->GetSafeHwnd());
            CBrush scribble(kScribble);
            dc.FillRect(&panel, &scribble);
        }
        // Ctrl+Home moves the focus to row 0 without changing the selection; Ctrl+Space then adds
        // that row to row 3.
        if (p.key == Qt::Key_Space) QTest::keyClick(table, Qt::Key_Home, Qt::ControlModifier);
        QTest::keyClick(table, p.key, p.modifiers);
        Pump();
        const COORD_GROUP_LIST rows = dlg->SelectedRows();
        // SelectedRows answers in list order, so the keys' {3, then 0} is expected as {0, 3}.
        EXPECT_EQ(std::vector<int>(rows.group, rows.group + rows.count), p.selected);
        EXPECT_EQ(dlg->CurrentGroup(), p.current);
        EXPECT_EQ(Box(CCoordGroupDlg::kNumber), std::to_string(p.current));
        EXPECT_EQ(Box(CCoordGroupDlg::kName), "G" + std::to_string(p.current));
        CClientDC dc(dlg->GetSafeHwnd());
        EXPECT_NE(dc.GetPixel(corner.x, corner.y), kScribble) << "the panel is painted anew";
    }
    EXPECT_TRUE(dlg->sent.empty()) << "a selection requests nothing";
}

// ---------------------------------------------------------------------------
// States and axes.

TEST_F(CoordGroupDlgTest, StateBoxesSetTheSelectedGroupsAndApplyEachChange) {
    Live(1).flags = 0x10 | kStateShownOnly;  // survey axes, provisional
    Open();
    // Group 1 starts provisional with survey axes and group 2 shown with mathematical ones, so
    // both states and axes differ before the press.
    Select({1, 2});
    Press(CCoordGroupDlg::kHidden);
    EXPECT_TRUE(Checked(CCoordGroupDlg::kHidden));
    EXPECT_FALSE(Checked(CCoordGroupDlg::kShown));
    EXPECT_FALSE(Checked(CCoordGroupDlg::kProvisional));
    EXPECT_EQ(+LiveOf(1).flags, 0x10 | kStateHidden) << "the axes stay";
    EXPECT_EQ(+LiveOf(2).flags, kStateHidden);
    EXPECT_EQ(+LiveOf(0).flags, kStateEditable);
    EXPECT_EQ(Row(1, 1), "×");
    // Each changed group is written and applied by itself, so two groups give two requests.
    EXPECT_EQ(Requests(902), 2) << "one apply after each group changed";
    Press(CCoordGroupDlg::kProvisional);
    EXPECT_EQ(+LiveOf(1).flags, 0x10 | kStateShownOnly);
    EXPECT_EQ(Row(2, 1), "△");
    EXPECT_EQ(Requests(902), 4);
    // Group 2 alone is changed: one apply.
    Live(1).flags = 0x10 | kStateEditable;
    Open();
    Select({1, 2});
    Press(CCoordGroupDlg::kShown);
    EXPECT_EQ(+LiveOf(2).flags, kStateEditable);
    EXPECT_EQ(Requests(902), 5);
    // Nothing left to change: nothing applied.
    Press(CCoordGroupDlg::kShown);
    // Groups already in the wanted state are passed over, and with none left no request goes out.
    EXPECT_EQ(Requests(902), 5);
    EXPECT_TRUE(Checked(CCoordGroupDlg::kShown));
}

TEST_F(CoordGroupDlgTest, AxesBoxesLeaveAxesTwoAndThree) {
    Live(0).flags = 0x01;
    Live(1).flags = 0x11;
    Live(2).flags = 0x21;
    Live(3).flags = 0x3B;
    Open();
    Select({0, 1, 2, 3});
    // Groups 0, 2 and 3 must keep their flags. Of the four only group 1 has axes 1, which this box
    // turns into 0: 0x11 becomes 0x01.
    Press(CCoordGroupDlg::kMathAxes);
    EXPECT_EQ(+LiveOf(1).flags, 0x01);
    EXPECT_EQ(+LiveOf(2).flags, 0x21);
    EXPECT_EQ(+LiveOf(3).flags, 0x3B);
    // The box shows the choice made, even though groups 2 and 3 were left with axes of their own.
    EXPECT_TRUE(Checked(CCoordGroupDlg::kMathAxes));
    EXPECT_FALSE(Checked(CCoordGroupDlg::kSurveyAxes));
    EXPECT_EQ(Requests(902), 1) << "group 1 alone changed";
    Press(CCoordGroupDlg::kSurveyAxes);
    EXPECT_EQ(+LiveOf(0).flags, 0x11);
    EXPECT_EQ(+LiveOf(1).flags, 0x11);
    EXPECT_EQ(+LiveOf(2).flags, 0x21);
    EXPECT_EQ(+LiveOf(3).flags, 0x3B);
    EXPECT_EQ(Row(0, 2), "測量座標");
    // One request from the mathematical axes and two from these make 3.
    EXPECT_EQ(Requests(902), 3) << "groups 0 and 1, one apply each";
    // Already survey axes everywhere it can be: no apply.
    Press(CCoordGroupDlg::kSurveyAxes);
    EXPECT_EQ(Requests(902), 3);
}

TEST_F(CoordGroupDlgTest, DisplayButtonsSetEveryGroup) {
    struct Case {
        int button;
        std::vector<int> selected;
        uint8_t before[4];
        uint8_t after[4];
        int marked;
    };
    // Only the low digit is rewritten and the axes stay: 0x1B becomes 0x11 when shown, and 0x11
    // becomes 0x10 when hidden. Selected-shown also hides every group outside the selection, so
    // with nothing selected it hides all four.
    const Case cases[] = {
        {CCoordGroupDlg::kAllShown, {1}, {0x00, 0x1B, 0x01, 0x20}, {0x01, 0x11, 0x01, 0x21}, CCoordGroupDlg::kShown},
        {CCoordGroupDlg::kSelectedShown, {1, 3}, {0x0B, 0x00, 0x11, 0x01}, {0x00, 0x01, 0x10, 0x01},
         CCoordGroupDlg::kShown},
        {CCoordGroupDlg::kSelectedShown, {}, {0x01, 0x0B, 0x11, 0x00}, {0x00, 0x00, 0x10, 0x00},
         CCoordGroupDlg::kShown},
        // Provisional groups are turned into shown ones.
        {CCoordGroupDlg::kInvertShown, {0}, {0x01, 0x00, 0x1B, 0x05}, {0x00, 0x01, 0x11, 0x05},
         CCoordGroupDlg::kHidden},
    };
    for (const Case& c : cases) {
        UseGroups(4);
        for (int g = 0; g < 4; ++g) Live(g).flags = c.before[g];
        dlg->sent.clear();
        Open();
        if (c.selected.empty()) {
            // Opening selects a row, so the empty selection has to be made by a click off the
            // rows.
            Click(-1);
        } else {
            Click(c.selected[0]);
            for (size_t i = 1; i < c.selected.size(); ++i) Click(c.selected[i], MK_CONTROL);
        }
        ASSERT_EQ(List().GetSelectedCount(), c.selected.size());
        Press(c.button);
        for (int g = 0; g < 4; ++g) EXPECT_EQ(+LiveOf(g).flags, c.after[g]) << c.button << " group " << g;
        // These buttons change the whole table and then apply once, unlike the state boxes, which
        // apply after each changed group.
        EXPECT_EQ(Requests(902), 1) << c.button;
        for (int id : {CCoordGroupDlg::kShown, CCoordGroupDlg::kHidden, CCoordGroupDlg::kProvisional}) {
            EXPECT_EQ(Checked(id), id == c.marked) << c.button << " " << id;
        }
    }
}

// ---------------------------------------------------------------------------
// Origins and axis marks.

TEST_F(CoordGroupDlgTest, FivePointsGiveTheSelectedGroupsTheChosenOrigin) {
    struct Case {
        int button;
        double x, y;
    };
    // A4 landscape, 297 x 210 mm.
    const Case cases[] = {
        {COriginPosDlg::kTopLeft, -148.5, 105},   {COriginPosDlg::kTopRight, 148.5, 105},
        {COriginPosDlg::kCentre, 0, 0},           {COriginPosDlg::kBottomLeft, -148.5, -105},
        {COriginPosDlg::kBottomRight, 148.5, -105},
    };
    for (const Case& c : cases) {
        UseGroups(4);
        // A value no corner or centre has. Group 0 is not selected and must keep it, while group 1
        // must lose it even for the centre, where the new origin is 0.
        Live(0).origin_x = Live(0).origin_y = 7;
        Live(1).origin_x = Live(1).origin_y = 7;
        dlg->sent.clear();
        Open();
        Select({1, 3});
        // The answer is set up before the button is pressed, because the press runs the modal
        // dialog and comes back only when it has ended.
        AnswerNextDialog(kOriginPosTemplate, [&](CDialog& d) {
            // It opens on the centre.
            EXPECT_EQ(d.IsDlgButtonChecked(COriginPosDlg::kCentre), BST_CHECKED);
            ASSERT_TRUE(PressDialogButton(d, c.button));
            ASSERT_TRUE(PressDialogButton(d, COriginPosDlg::kOk));
        });
        Press(CCoordGroupDlg::kChangeOrigin);
        for (int g : {1, 3}) {
            // Exact comparison works here: 148.5 and 105 are halves that a double holds without
            // rounding.
            EXPECT_EQ(+LiveOf(g).origin_x, c.x) << c.button;
            EXPECT_EQ(+LiveOf(g).origin_y, c.y) << c.button;
        }
        EXPECT_EQ(+LiveOf(0).origin_x, 7);
        EXPECT_EQ(+LiveOf(2).origin_x, 0);
        // One apply after each group.
        EXPECT_EQ(Requests(902), 2) << c.button;
        EXPECT_TRUE(dlg->IsWindowVisible());
    }
}

TEST_F(CoordGroupDlgTest, FivePointsCancelledChangesNothing) {
    Open();
    Select({0, 2});
    // Two ways to leave without OK: the Escape key, and 0 for sending no key at all.
    for (UINT key : {static_cast<UINT>(VK_ESCAPE), 0u}) {
        AnswerNextDialog(kOriginPosTemplate, [key](CDialog& d) {
            // A corner is chosen first. If a cancel took the choice anyway, the origins would
            // become -148.5 and 105 instead of staying 0.
            ASSERT_TRUE(PressDialogButton(d, COriginPosDlg::kTopLeft));
            if (key != 0) PressDialogKey(d, COriginPosDlg::kTopLeft, key);
            // Otherwise left open: the driver ends it with IDCANCEL.
        });
        Press(CCoordGroupDlg::kChangeOrigin);
        EXPECT_EQ(+Work(0).origin_x, 0);
        EXPECT_EQ(+LiveOf(0).origin_x, 0);
        EXPECT_TRUE(dlg->sent.empty());
    }
}

TEST_F(CoordGroupDlgTest, OriginByClickHidesTheDialogAndNamesTheSelectedGroups) {
    Open();
    Press(CCoordGroupDlg::kByClick);
    EXPECT_EQ(dlg->OriginMethod(), 2);
    EXPECT_TRUE(Checked(CCoordGroupDlg::kByClick));
    EXPECT_FALSE(Checked(CCoordGroupDlg::kFivePoints));
    // Clicked as 3 then 1, so the order 1, 3 expected in the request can only come from the list.
    Select({3, 1});
    Press(CCoordGroupDlg::kChangeOrigin);
    EXPECT_FALSE(dlg->IsWindowVisible());
    // Unlike the five points, this writes no origin and sends no apply. The single request names
    // the groups, and placing them is left to the command.
    ASSERT_EQ(dlg->sent.size(), 1u);
    const DDE_BUF& r = dlg->sent[0];
    EXPECT_EQ(r.command, 309);
    EXPECT_EQ(r.code, 903);
    EXPECT_EQ(r.kind, 6);
    EXPECT_EQ(r.length, 2018);
    const COORD_GROUP_LIST list = ListOf(r);
    ASSERT_EQ(list.count, 2);
    // In list order, the rest zero.
    EXPECT_EQ(list.group[0], 1);
    EXPECT_EQ(list.group[1], 3);
    EXPECT_EQ(list.group[2], 0);
    // The method lasts while the window does, and the five points come back.
    Open();
    EXPECT_EQ(dlg->OriginMethod(), 2);
    EXPECT_TRUE(Checked(CCoordGroupDlg::kByClick));
    Press(CCoordGroupDlg::kFivePoints);
    EXPECT_EQ(dlg->OriginMethod(), 1);
    EXPECT_FALSE(Checked(CCoordGroupDlg::kByClick));
}

TEST_F(CoordGroupDlgTest, ShowAxesNamesTheSelectedGroups) {
    Open();
    Select({0, 2});
    Press(CCoordGroupDlg::kShowAxes);
    ASSERT_EQ(dlg->sent.size(), 1u);
    EXPECT_EQ(dlg->sent[0].code, 903);
    // The same code as the origin by a click, so the kind tells the two apart: 7 here, 6 there.
    EXPECT_EQ(dlg->sent[0].kind, 7);
    EXPECT_EQ(dlg->sent[0].length, 2018);
    const COORD_GROUP_LIST list = ListOf(dlg->sent[0]);
    ASSERT_EQ(list.count, 2);
    EXPECT_EQ(list.group[0], 0);
    EXPECT_EQ(list.group[1], 2);
    EXPECT_TRUE(dlg->IsWindowVisible());
}

// ---------------------------------------------------------------------------
// Applying, cancelling, opening again.

TEST_F(CoordGroupDlgTest, EnterAppliesAndTheCancelsEndTheCommand) {
    Open();
    // Nothing was clicked, so the entry goes to group 0, which opening selects.
    Type(CCoordGroupDlg::kAngle, "45");
    PressDialogKey(*dlg, CCoordGroupDlg::kAngle, VK_RETURN);
    // Enter in a box does what Update does and leaves the dialog open; the angle typed just before
    // is part of what it applies.
    ASSERT_EQ(Requests(902), 1);
    EXPECT_DOUBLE_EQ(+LiveOf(0).angle, double{45.0f} / 180 * kPi);
    EXPECT_TRUE(dlg->IsWindowVisible());
    enum class How { kEscape, kCloseBox };
    for (How how : {How::kEscape, How::kCloseBox}) {
        dlg->sent.clear();
        // The cancel of the pass before hid the window, so it is shown again for the next way of
        // closing it.
        Open();
        if (how == How::kEscape) {
            PressDialogKey(*dlg, CCoordGroupDlg::kName, VK_ESCAPE);
        } else {
            dlg->SendMessage(WM_CLOSE, 0, 0);
            Pump();
        }
        ASSERT_EQ(dlg->sent.size(), 1u) << static_cast<int>(how);
        // The one request after a cancel. The records were cleared before opening, so it also
        // shows that opening sends nothing and that no apply slips in.
        EXPECT_EQ(dlg->sent[0].code, 323);
        EXPECT_EQ(dlg->sent[0].kind, 6);
        EXPECT_EQ(dlg->sent[0].length, 16);
        EXPECT_FALSE(dlg->IsWindowVisible());
        EXPECT_TRUE(dlg->Made()) << "hidden, not closed";
    }
}

TEST_F(CoordGroupDlgTest, OpeningAgainTakesTheLiveTableAndChecksTheCurrentGroup) {
    UseGroups(8);
    Open();
    Click(5);
    Type(CCoordGroupDlg::kScaleX, "3");
    Type(CCoordGroupDlg::kName, "unapplied");
    // Hidden without Update, leaving an unapplied scale and name in the working copy for the next
    // Open to replace.
    dlg->ShowDialog(0);
    // What was never applied is dropped; the current group stays.
    Open();
    EXPECT_DOUBLE_EQ(+Work(5).scale_x, 0.01);
    EXPECT_STREQ(Work(5).name, "G5");
    EXPECT_EQ(dlg->CurrentGroup(), 5);
    EXPECT_EQ(Box(CCoordGroupDlg::kName), "G5");
    EXPECT_EQ(List().GetNextItem(-1, LVNI_SELECTED), 5);
    // A drawing with fewer groups: back to group 0.
    UseGroups(3);
    Live(1).origin_x = 12;
    Open();
    // Group 5 was current and does not exist among three groups, so opening falls back to 0 before
    // the boxes are filled.
    EXPECT_EQ(dlg->WorkingCount(), 3);
    EXPECT_EQ(List().GetItemCount(), 3);
    EXPECT_EQ(dlg->CurrentGroup(), 0);
    EXPECT_EQ(Box(CCoordGroupDlg::kNumber), "0");
    EXPECT_EQ(Box(CCoordGroupDlg::kName), "G0");
    EXPECT_EQ(+Work(1).origin_x, 12);
    // And a larger one again, the copy grown.
    UseGroups(120);
    Open();
    EXPECT_EQ(List().GetItemCount(), 120);
    // The last row of the larger table: an entry and an apply here reach the end of the grown
    // copy, 1/8 = 0.125.
    Click(119);
    Type(CCoordGroupDlg::kScaleY, "8");
    Press(CCoordGroupDlg::kUpdate);
    EXPECT_DOUBLE_EQ(+LiveOf(119).scale_y, 0.125);
}

TEST_F(CoordGroupDlgTest, ADrawingWithoutGroupsShowsAnEmptyList) {
    // Opened with groups first, so the boxes hold texts that the second opening has to clear.
    Open();
    UseGroups(0);
    Open();
    EXPECT_EQ(List().GetItemCount(), 0);
    for (int id : {CCoordGroupDlg::kNumber, CCoordGroupDlg::kName, CCoordGroupDlg::kScaleX, CCoordGroupDlg::kAngle}) {
        EXPECT_EQ(Box(id), "") << id;
    }
    // With no group to take them, a scale, a name and a state are dropped and no request is sent.
    Type(CCoordGroupDlg::kScaleX, "5");
    Type(CCoordGroupDlg::kName, "x");
    Press(CCoordGroupDlg::kShown);
    EXPECT_TRUE(dlg->sent.empty());
    Press(CCoordGroupDlg::kAllShown);
    Press(CCoordGroupDlg::kUpdate);
    // The display button and Update each apply once whatever the number of groups, zero included.
    EXPECT_EQ(Requests(902), 2);
}

TEST_F(CoordGroupDlgTest, ShowDialogDoesNothingBeforeTheWindowExists) {
    // Before Open there is no window: the call answers 0 and does not make one.
    EXPECT_EQ(dlg->ShowDialog(1), 0);
    EXPECT_FALSE(dlg->Made());
    Open();
    EXPECT_EQ(dlg->ShowDialog(0), 1);
    EXPECT_FALSE(dlg->IsWindowVisible());
    EXPECT_EQ(dlg->ShowDialog(1), 1);
    EXPECT_TRUE(dlg->IsWindowVisible());
}

TEST_F(CoordGroupDlgTest, ControlsAreWhiteUnlessGreyDialogsAreSet) {
    Open();
    CZemInfo::b_mode.grey_dialogs = 0;
    // The stock brush is shared, so the same handle is expected. With null for the context and the
    // window, the answer can rest only on the kind of control and the grey setting.
    EXPECT_EQ(dlg->OnCtlColor(nullptr, nullptr, CTLCOLOR_EDIT), GetStockObject(WHITE_BRUSH));
    // Scroll bars get no brush of the dialog's even while the other controls are white.
    EXPECT_EQ(dlg->OnCtlColor(nullptr, nullptr, CTLCOLOR_SCROLLBAR), nullptr);
    CZemInfo::b_mode.grey_dialogs = 1;
    EXPECT_EQ(dlg->OnCtlColor(nullptr, nullptr, CTLCOLOR_EDIT), nullptr);
}

// ---------------------------------------------------------------------------
// The preview panel.

// The dialog over a drawing with figures in each group, on the Qt layer.
class CoordGroupPreviewTest : public PickFixture {
protected:
    // The base fixture comes first because it provides the drawing. The colours are then fixed so
    // that the panel's white fill is known and the lines' own colours can be told from it.
    void SetUp() override {
        PickFixture::SetUp();
        TestApplication();
        layer_ = std::make_unique<CQtWindowLayer>();
        for (const ResourceModule* m : kModules) RegisterResourceModule(m);
        saved_bk_ = CDraw::BkColor;
        saved_ag_ = CDraw::AgColor;
        CDraw::BkColor = RGB(255, 255, 255);
        CDraw::AgColor = RGB(0, 0, 0);
        dlg = std::make_unique<RecordingDlg>();
    }
    void TearDown() override {
        // The window goes before the object, and the Qt layer after both; the drawing of the base
        // fixture is released last.
        if (IsWindow(dlg->GetSafeHwnd())) dlg->DestroyWindow();
        dlg.reset();
        CDraw::BkColor = saved_bk_;
        CDraw::AgColor = saved_ag_;
        for (const ResourceModule* m : kModules) UnregisterResourceModule(m);
        layer_.reset();
        PickFixture::TearDown();
    }
    void Click(int row, UINT flags = 0) {
        dynamic_cast<CListCtrl*>(dlg->GetDlgItem(CCoordGroupDlg::kList))->Click(row, flags);
        for (int i = 0; i < 5; ++i) CheckMessage();
    }
    static LINE Line(COLORREF colour, int group) {
        LINE l{};
        l.header.colour = static_cast<int32_t>(colour);
        l.header.group = static_cast<int16_t>(group);
        l.x2 = 20;
        l.length = 20;
        return l;
    }
    // The colours of the lines drawn, in order, the panel's fill left out.
    static std::vector<COLORREF> Drawn(const CRecordingSurface& s) {
        std::vector<COLORREF> colours;
        for (const auto& p : s.Log()) {
            if (p.kind != CRecordingSurface::Kind::FillRect) colours.push_back(p.colour);
        }
        return colours;
    }

    std::unique_ptr<RecordingDlg> dlg;

private:
    static inline const ResourceModule* const kModules[] = {&korvo_resources, &korvo_dialogs_a, &korvo_dialogs_b};
    std::unique_ptr<CQtWindowLayer> layer_;
    COLORREF saved_bk_ = 0;
    COLORREF saved_ag_ = 0;
};

TEST_F(CoordGroupPreviewTest, ThePanelIsClearedThenShowsTheSelectedGroupsInListOrder) {
    const COLORREF colours[] = {RGB(10, 0, 0), RGB(20, 0, 0), RGB(30, 0, 0), RGB(40, 0, 0)};
    // Stored in the order 3, 1, 0, 2, which differs from the list. Drawing in storage order would
    // therefore be noticed.
    pick.Store(std::vector<LINE>{Line(colours[3], 3), Line(colours[1], 1), Line(colours[0], 0), Line(colours[2], 2)});
    ASSERT_EQ(dlg->Open(), 1);
    RECT panel{};
    ASSERT_TRUE(dlg->PanelRect(&panel));
    // A panel with no real width would draw nothing and make the case meaningless.
    ASSERT_GT(panel.right - panel.left, 100);
    struct Case {
        std::vector<int> clicks;  // the first plain, the others with Ctrl
        std::vector<COLORREF> drawn;
    };
    // Clicking 3 and then 1 still draws 1 before 3. In {2, 0, 2} the second Ctrl click takes row 2
    // out again and leaves group 0. The click off the rows leaves only the fill.
    const Case cases[] = {
        {{0}, {colours[0]}},
        {{3, 1}, {colours[1], colours[3]}},
        {{2, 0, 2}, {colours[0]}},
        {{-1}, {}},
    };
    for (const Case& c : cases) {
        for (size_t i = 0; i < c.clicks.size(); ++i) Click(c.clicks[i], i == 0 ? 0 : MK_CONTROL);
        CRecordingSurface surface(800, 600);
        CDC dc(&surface);
        // Painted straight onto a recording surface, so the log holds exactly this one painting
        // and no window is read back.
        ASSERT_EQ(dlg->PaintPreview(&dc), 1);
        ASSERT_FALSE(surface.Log().empty());
        // The fill must be the first entry; coming later it would cover the lines.
        const auto& clear = surface.Log().front();
        EXPECT_EQ(clear.kind, CRecordingSurface::Kind::FillRect);
        EXPECT_EQ(clear.colour, RGB(255, 255, 255));
        EXPECT_EQ(clear.box.left, panel.left);
        EXPECT_EQ(clear.box.bottom, panel.bottom);
        EXPECT_EQ(Drawn(surface), c.drawn) << c.clicks.size();
    }
}

// ---------------------------------------------------------------------------
// Dialog 392 alone.

TEST(OriginPosTest, TheFivePointsOfAPaper) {
    struct Case {
        int choice;
        DPT want;
    };
    // The origin is measured from the centre of the paper with y upwards, so the top left of 297 x
    // 210 is (-148.5, 105). Choices count from 1, row by row, with the centre as 3.
    const Case cases[] = {{1, {-148.5, 105}}, {2, {148.5, 105}}, {3, {0, 0}}, {4, {-148.5, -105}}, {5, {148.5, -105}}};
    for (const Case& c : cases) {
        const DPT p = COriginPosDlg::OriginOf(c.choice, 297, 210);
        EXPECT_EQ(+p.x, +c.want.x) << c.choice;
        EXPECT_EQ(+p.y, +c.want.y) << c.choice;
    }
}

using OriginPosDlgTest = AppDialogTest;

// Checks the dialog by itself, through DoModal and Choice, without the group dialog that normally
// opens it.
TEST_F(OriginPosDlgTest, EachButtonMarksItselfAloneAndEnterTakesTheChoice) {
    const int buttons[] = {COriginPosDlg::kTopLeft, COriginPosDlg::kTopRight, COriginPosDlg::kCentre,
                           COriginPosDlg::kBottomLeft, COriginPosDlg::kBottomRight};
    for (int pick = 0; pick < 5; ++pick) {
        COriginPosDlg dialog;
        AnswerNextDialog(kOriginPosTemplate, [&](CDialog& d) {
            for (int id : buttons) EXPECT_EQ(d.IsDlgButtonChecked(id), id == COriginPosDlg::kCentre ? 1u : 0u);
            // Moves the mark away from the default first. Otherwise the pass for the centre would
            // succeed even if its button did nothing.
            ASSERT_TRUE(PressDialogButton(d, COriginPosDlg::kBottomRight));
            ASSERT_TRUE(PressDialogButton(d, buttons[pick]));
            // All five are read, so a button that marks itself without clearing the others fails.
            for (int id : buttons) EXPECT_EQ(d.IsDlgButtonChecked(id), id == buttons[pick] ? 1u : 0u) << pick;
            PressDialogKey(d, buttons[pick], VK_RETURN);
        });
        EXPECT_EQ(dialog.DoModal(), IDOK);
        // The array stands in the order of the choices, so index 0 is choice 1 and index 4 is
        // choice 5.
        EXPECT_EQ(dialog.Choice(), pick + 1);
    }
    COriginPosDlg cancelled;
    AnswerNextDialog(kOriginPosTemplate, [](CDialog& d) { PressDialogKey(d, 0, VK_ESCAPE); });
    EXPECT_EQ(cancelled.DoModal(), IDCANCEL);
}

}  // namespace
