// The paper and scale change through the whole program: korvo's main frame
// with the settings dialogs installed as the program installs them, 767
// chosen in the menu bar, its dialog used as a user would: A2 portrait,
// group 1 at 1/50, a new frame. The drawing fits the new paper, the frame
// stands in its group, and one undo takes the frame away.
#include <string>

#include "SheetFrameList/SheetFrameList.h"
#include "UndoStack/UndoStack.h"
#include "platform/controls.h"
#include "platform/listview.h"
#include "settings/paper_scale_dlg.h"
#include "settings/settings_register.h"
#include "shared/frame_settings_file.h"
#include "shared/tests/end_to_end_window_lines.h"

namespace {

class PaperScaleEndToEnd : public WindowLinesEndToEnd {
protected:
    void SetUp() override {
        WindowLinesEndToEnd::SetUp();
        CKorvoApp::StartHooks().command_modules = [] { InstallSettingsDialogs(); };
        RegisterResourceModule(&korvo_dialogs_b);
    }
    // The frame settings 767 opens with; written after the new drawing,
    // whose dialog keeps its own confirmed ones.
    static void WriteFrameDefaults() {
        B_PFRAME frame{};
        frame.update_flag = 1;
        frame.margin_left = frame.margin_right = frame.margin_top = frame.margin_bottom = 10;
        std::strcpy(frame.drawing_name, "平面図");
        ASSERT_TRUE(frame_settings::WriteDefaults(frame));
    }
    void TearDown() override {
        UnregisterResourceModule(&korvo_dialogs_b);
        CKorvoApp::StartHooks().command_modules = nullptr;
        WindowLinesEndToEnd::TearDown();
    }
};

TEST_F(PaperScaleEndToEnd, A2PortraitAtOneToFiftyWithANewFrameThatOneUndoTakesAway) {
    CMainFrame* frame = StartWithNewDrawing();
    ASSERT_NE(frame, nullptr);
    WriteFrameDefaults();
    ASSERT_GE(CZemInfo::_tbl->head.groups, 2);
    QWidget* drawing = CQtWindowLayer::Widget(LiveWindow());
    ASSERT_NE(drawing, nullptr);
    ASSERT_EQ(+CSheetFrameList::No, 0);
    const int groupsBefore = CZemInfo::_tbl->head.groups;

    ASSERT_TRUE(IsCommandEnabled(frame, 767));
    bool shown = false;
    AnswerNextDialog(kPaperScaleTemplate, [&](CDialog& d) {
        shown = true;
        auto* papers = dynamic_cast<CComboBox*>(d.GetDlgItem(CPaperScaleDlg::kPaper));
        ASSERT_NE(papers, nullptr);
        papers->SetCurSel(2);  // A2
        d.SendMessage(WM_COMMAND, MAKEWPARAM(CPaperScaleDlg::kPaper, CBN_SELCHANGE), 0);
        PressDialogButton(d, CPaperScaleDlg::kPortraitBox);
        dynamic_cast<CListCtrl*>(d.GetDlgItem(CPaperScaleDlg::kScaleList))->Click(1, 0);
        DispatchPendingMessages();
        Type(d, CPaperScaleDlg::kScaleX, "50");
        Type(d, CPaperScaleDlg::kScaleY, "50");
        EXPECT_EQ(DialogItemText(d, CPaperScaleDlg::kScaleX), "50");
        PressDialogButton(d, IDOK);
    });
    ASSERT_TRUE(ChooseMenuBarItem(*frame, 767));
    Pump();
    ASSERT_TRUE(shown);

    const DRAW_HEADER h = CZemInfo::_tbl->head.drawing;
    EXPECT_STREQ(h.paper, "A2");
    EXPECT_EQ(int{h.orientation}, kPortrait);
    EXPECT_EQ(int32_t{h.paper_width}, 420);
    EXPECT_EQ(int32_t{h.paper_height}, 594);
    EXPECT_DOUBLE_EQ(double{CZemInfo::_tbl->group[1].scale_x}, 0.02);
    EXPECT_DOUBLE_EQ(double{CZemInfo::_tbl->group[1].scale_y}, 0.02);
    EXPECT_EQ(int32_t{CZemInfo::b_mdi.wnd[0].paper_width}, 420);
    ASSERT_EQ(+CSheetFrameList::No, 1) << "the frame is made";
    EXPECT_EQ(CZemInfo::_tbl->head.groups, groupsBefore + 1) << "in a group of its own";
    EXPECT_GE(CUndoStack::UndoSteps(), 1);

    QTest::keyClick(drawing, Qt::Key_Z, Qt::ControlModifier);
    Pump();
    EXPECT_EQ(+CSheetFrameList::No, 0) << "one undo takes the frame away";
}

}  // namespace
