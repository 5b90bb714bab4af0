// The coordinate-group setting through the whole program: korvo's own main
// frame with the module installed as the program installs it, a drawing of
// two groups opened from its file, 309 chosen in the menu bar, its dialog's
// boxes, buttons and list used as a user would, the origin placed by a
// click on the drawing window; the drawing saved, closed and opened again.
// Each case runs in a process of its own.
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "layer/coord_group_command_register.h"
#include "platform/listview.h"
#include "shared/tests/dialog_input.h"
#include "shared/tests/end_to_end_window_lines.h"

namespace {

constexpr double kPi = 3.1415926535898;
constexpr int kList = 270;

class CoordGroupEndToEnd : public WindowLinesEndToEnd {
protected:
    void SetUp() override {
        WindowLinesEndToEnd::SetUp();
        CKorvoApp::StartHooks().command_modules = [] { InstallCoordGroupCommand(); };
        RegisterResourceModule(&korvo_dialogs_a);
    }
    void TearDown() override {
        UnregisterResourceModule(&korvo_dialogs_a);
        CKorvoApp::StartHooks().command_modules = nullptr;
        WindowLinesEndToEnd::TearDown();
    }

    static GROUP_REC Group(int g) { return CZemInfo::_tbl->group[g]; }
    static GROUP_REC& Live(int g) { return CZemInfo::_tbl->group[g]; }

    // A line of group g, 10,000 mm along x from (x, y).
    static LINE Line(int g, double x, double y) {
        LINE l{};
        l.header.line_kind = 1;
        l.header.colour = 0x00ffff;
        l.header.group = static_cast<int16_t>(g);
        l.x1 = x, l.y1 = y, l.x2 = x + 10000, l.y2 = y;
        l.length = 10000;
        return l;
    }
    // The program started with a drawing of two groups at 1/100, each with
    // a line, opened from its file; the drawing window's widget.
    QWidget* StartWithTwoGroups(uint8_t flags1 = kStateEditable) {
        frame_ = StartWithNewDrawing();
        if (frame_ == nullptr) return nullptr;
        _TABLE* t = CZemInfo::_tbl;
        if (t->head.groups < 2) return nullptr;
        for (int g = 0; g < 2; ++g) {
            Live(g).scale_x = Live(g).scale_y = 0.01;
            Live(g).origin_x = Live(g).origin_y = Live(g).angle = 0;
            Live(g).flags = kStateEditable;
        }
        Live(1).flags = flags1;
        std::vector<LINE> lines = {Line(0, -5000, 2000), Line(1, -5000, -2000)};
        lines[0].header.id = 700;
        lines[1].header.id = 701;
        zemfile_test::AppendToStore(kSingleLines, lines, [&](int32_t k, LINE* r) { store.SaveLine(k, r); },
                                    [&] { store.EofLine(); });
        path_ = Write("groups") + ".zem";
        DropFiles(frame_, {path_});
        if (!PumpUntil([] { return CZemInfo::b_mdi.count == 2; })) return nullptr;
        Pump();
        return CQtWindowLayer::Widget(LiveWindow());
    }
    // 309 from the menu bar: its dialog, shown.
    CCoordGroupDlg* OpenGroupSetting() {
        if (!IsCommandEnabled(frame_, CCoordGroupCommand::kCommand)) return nullptr;
        if (!ChooseMenuBarItem(*frame_, CCoordGroupCommand::kCommand)) return nullptr;
        Pump();
        CCoordGroupDlg& dlg = CCoordGroupDlg::Instance();
        return dlg.IsWindowVisible() ? &dlg : nullptr;
    }
    static void ClickRow(CCoordGroupDlg& dlg, int row) {
        auto* list = static_cast<CListCtrl*>(dlg.GetDlgItem(kList));
        ASSERT_NE(list, nullptr);
        list->Click(row);
        Pump();
    }
    // The line of group g as the window shows it.
    static LINE Shown(int g) {
        for (const LINE& l : LiveLineRecords()) {
            if (l.header.group != g) continue;
            LINE shown = l;
            CZemInfo().BasToDspLine(&l, &shown);
            return shown;
        }
        ADD_FAILURE() << "no line of group " << g;
        return LINE{};
    }
    // The display list's lines of group g.
    static int DisplayedLines(int g) {
        struct Probe : CDrawData {
            using CDisplayList::GetLine;
        } probe;
        int n = 0;
        for (int32_t i = 0; i < CDisplayList::data.count[kDspLines]; ++i) {
            LINE l{};
            if (probe.GetLine(i, &l) == 1 && l.header.group == g) ++n;
        }
        return n;
    }
    // Esc, Ctrl+S, the window closed, the file opened again.
    void SaveCloseAndOpenAgain(QWidget* drawing) {
        QTest::keyClick(drawing, Qt::Key_Escape);
        Pump();
        QTest::keyClick(drawing, Qt::Key_S, Qt::ControlModifier);
        Pump();
        answer = IDNO;
        LiveFrame()->SendMessage(WM_CLOSE);
        Pump();
        ASSERT_EQ(CMainFrame::OpenFile(path_.c_str()), 1);
        Pump();
    }

    CMainFrame* frame_ = nullptr;
    std::string path_;
};

// A scale of 1/100 made 1/200 in the dialog and applied with "更新" halves
// the group's display rate and its line on the screen; the file keeps the
// new scale.
TEST_F(CoordGroupEndToEnd, AScaleFromOneHundredthToOneTwoHundredthHalvesTheDisplay) {
    QWidget* drawing = StartWithTwoGroups();
    ASSERT_NE(drawing, nullptr);
    const double rate = CZemInfo::xRate[0];
    const LINE before = Shown(0);
    const double other = CZemInfo::xRate[1];
    CCoordGroupDlg* dlg = OpenGroupSetting();
    ASSERT_NE(dlg, nullptr);
    ASSERT_EQ(dlg->CurrentGroup(), 0);
    dialog_input::Type(*dlg, CCoordGroupDlg::kScaleX, "200");
    dialog_input::Type(*dlg, CCoordGroupDlg::kScaleY, "200");
    EXPECT_DOUBLE_EQ(+Group(0).scale_x, 0.01) << "the live table waits for the apply";
    dialog_input::Press(*dlg, CCoordGroupDlg::kUpdate);
    EXPECT_DOUBLE_EQ(+Group(0).scale_x, 0.005);
    EXPECT_DOUBLE_EQ(+Group(0).scale_y, 0.005);
    EXPECT_NEAR(CZemInfo::xRate[0], rate / 2, rate * 1e-12);
    EXPECT_DOUBLE_EQ(CZemInfo::xRate[1], other);
    const LINE after = Shown(0);
    EXPECT_NEAR(after.x2 - after.x1, (before.x2 - before.x1) / 2, 1e-6);
    EXPECT_TRUE(dlg->IsWindowVisible());
    EXPECT_EQ(+CWorkList::data.mode, CCoordGroupCommand::kCommand);

    SaveCloseAndOpenAgain(drawing);
    EXPECT_DOUBLE_EQ(+Group(0).scale_x, 0.005);
    EXPECT_DOUBLE_EQ(+Group(0).scale_y, 0.005);
    EXPECT_DOUBLE_EQ(+Group(1).scale_x, 0.01);
    EXPECT_EQ(beeps, 0);
}

// "左クリックで直接指定" and "原点変更" hide the dialog; the groups follow
// the mouse and a click on the drawing puts the origin there; the file
// keeps it.
TEST_F(CoordGroupEndToEnd, AnOriginMovedByAClick) {
    QWidget* drawing = StartWithTwoGroups();
    ASSERT_NE(drawing, nullptr);
    CCoordGroupDlg* dlg = OpenGroupSetting();
    ASSERT_NE(dlg, nullptr);
    ClickRow(*dlg, 1);
    ASSERT_EQ(dlg->CurrentGroup(), 1);
    dialog_input::Press(*dlg, CCoordGroupDlg::kByClick);
    dialog_input::Press(*dlg, CCoordGroupDlg::kChangeOrigin);
    EXPECT_FALSE(dlg->IsWindowVisible());
    ASSERT_EQ(CCoordGroupCommand::Step(), CCoordGroupCommand::kPlacing);
    ASSERT_EQ(CCoordGroupCommand::Listed().count, 1);
    // A point of empty paper, away from the lines and the origins.
    const QPoint at(drawing->width() / 4, drawing->height() / 4);
    QTest::mouseMove(drawing, at + QPoint(7, 5));
    Pump();
    QTest::mouseMove(drawing, at);
    Pump();
    const DPT preview = CCoordGroupCommand::PreviewOrigin();
    QTest::mouseClick(drawing, Qt::LeftButton, Qt::NoModifier, at);
    Pump();
    const DPT expected = CCoordGroupCommand::WindowToOrigin(DPT{double(at.x()), double(at.y())});
    EXPECT_NEAR(preview.x, expected.x, 1e-9);
    EXPECT_NEAR(preview.y, expected.y, 1e-9);
    EXPECT_NEAR(+Group(1).origin_x, expected.x, 1e-9);
    EXPECT_NEAR(+Group(1).origin_y, expected.y, 1e-9);
    EXPECT_EQ(+Group(0).origin_x, 0.0);
    EXPECT_EQ(CCoordGroupCommand::Step(), CCoordGroupCommand::kIdle);
    EXPECT_FALSE(dlg->IsWindowVisible()) << "the dialog comes back at the next start";
    // The line's start, at base (-5000, -2000), moved with the origin.
    const LINE line = Shown(1);
    const DPT origin = CCoordGroupCommand::OriginToWindow(expected.x, expected.y);
    EXPECT_NEAR(line.x1 - origin.x, -5000 * CZemInfo::xRate[1], 1.0);

    SaveCloseAndOpenAgain(drawing);
    EXPECT_NEAR(+Group(1).origin_x, expected.x, 1e-9);
    EXPECT_NEAR(+Group(1).origin_y, expected.y, 1e-9);
    EXPECT_EQ(beeps, 0);
}

// Dialog 179 on group 1: a name, hidden, then provisional, mathematical
// axes in place of survey ones, and an angle of -30 degrees; the file keeps
// them all.
TEST_F(CoordGroupEndToEnd, TheDialogNamesHidesShowsProvisionallyAndTurnsAGroup) {
    QWidget* drawing = StartWithTwoGroups(kGroupAxesSwapped | kStateEditable);
    ASSERT_NE(drawing, nullptr);
    ASSERT_EQ(DisplayedLines(1), 1);
    CCoordGroupDlg* dlg = OpenGroupSetting();
    ASSERT_NE(dlg, nullptr);
    ClickRow(*dlg, 1);
    ASSERT_EQ(dlg->CurrentGroup(), 1);
    dialog_input::Type(*dlg, CCoordGroupDlg::kName, "Axis B");
    dialog_input::Press(*dlg, CCoordGroupDlg::kHidden);
    EXPECT_EQ(Group(1).flags & kGroupStateMask, kStateHidden);
    EXPECT_EQ(DisplayedLines(1), 0) << "a hidden group is not shown";
    EXPECT_EQ(DisplayedLines(0), 1);
    dialog_input::Press(*dlg, CCoordGroupDlg::kProvisional);
    EXPECT_EQ(Group(1).flags & kGroupStateMask, kStateShownOnly);
    EXPECT_EQ(DisplayedLines(1), 1) << "a provisional group is shown";
    dialog_input::Press(*dlg, CCoordGroupDlg::kMathAxes);
    EXPECT_EQ(Group(1).flags & 0xF0, 0);
    dialog_input::Type(*dlg, CCoordGroupDlg::kAngle, "-30");
    dialog_input::Press(*dlg, CCoordGroupDlg::kUpdate);
    const GROUP_REC g = Group(1);
    EXPECT_STREQ(g.name, "Axis B");
    EXPECT_EQ(+g.flags, kStateShownOnly);
    EXPECT_NEAR(+g.angle, -30 / 180.0 * kPi, 1e-6);
    // Group 0 is as it was.
    EXPECT_EQ(Group(0).flags, kStateEditable);
    EXPECT_EQ(+Group(0).angle, 0.0);

    SaveCloseAndOpenAgain(drawing);
    const GROUP_REC read = Group(1);
    EXPECT_STREQ(read.name, "Axis B");
    EXPECT_EQ(+read.flags, kStateShownOnly);
    EXPECT_NEAR(+read.angle, -30 / 180.0 * kPi, 1e-6);
    EXPECT_EQ(beeps, 0);
}

}  // namespace
