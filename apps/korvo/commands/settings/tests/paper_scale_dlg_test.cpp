// The paper and scale change (264) through the test driver: the paper list
// and the size boxes, the scale rows (exact scales kept, typed ones taken,
// the row chosen by a click only), the frame switch and its margins, OK's
// changes to the drawing and the hand-over file, and Cancel's none.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include "app_dialog_fixture.h"
#include "listcommon/test_drawing.h"
#include "main_frame.h"
#include "platform/controls.h"
#include "platform/listview.h"
#include "settings/paper_scale_dlg.h"
#include "shared/frame_settings_file.h"
#include "zeminfo/zeminfo.h"

namespace {

// Each test starts from a drawing on landscape B4, a defaults file with the frame on and margins
// of 10, and no hand-over file. A hand-over file found later was therefore written by the dialog
// under test.
class PaperScaleDlgTest : public AppDialogTest {
protected:
    void SetUp() override {
        AppDialogTest::SetUp();
        listcommon::testing::UsePlainDrawing(3);
        // The list shows one decimal, so this scale reads 1/33.3 there. The difference between the
        // stored number and the shown one lets the tests notice a scale that was read back from
        // its own text. The other direction, 0.02, is a plain 1/50.
        CZemInfo::_tbl->group[1].scale_x = 1 / 33.333;
        CZemInfo::_tbl->group[1].scale_y = 0.02;
        UsePaper("B4", kLandscape);
        CZemInfo::_tbl->head.drawing.background = 1;
        CZemInfo::_tbl->head.drawing.grid_shown = 0;
        CZemInfo::_tbl->line_width[1] = 0.13;
        handover_ = frame_settings::HomeFile(frame_settings::kHandOverFile);
        defaults_ = frame_settings::HomeFile(frame_settings::kDefaultsFile);
        // The folders must exist before the defaults are written below, as opening a file for
        // writing does not create them.
        std::filesystem::create_directories(std::filesystem::path(handover_).parent_path());
        std::filesystem::create_directories(std::filesystem::path(defaults_).parent_path());
        std::remove(handover_.c_str());
        B_PFRAME frame{};
        frame.update_flag = 1;
        frame.margin_left = frame.margin_right = frame.margin_top = frame.margin_bottom = 10;
        std::strcpy(frame.works_name, "工事");
        // The index counts from 0, so 2 is the third width. The plain drawing has none there, and
        // the dialog shows it as 0.000mm.
        frame.width_index = 2;
        ASSERT_TRUE(frame_settings::WriteDefaults(frame));
        // The hook holds a pointer to this fixture, so TearDown has to take it out before the
        // fixture is destroyed.
        SetMessageBeepHook([this](UINT) { ++beeps; });
    }
    void TearDown() override {
        SetMessageBeepHook(nullptr);
        std::remove(handover_.c_str());
        std::remove(defaults_.c_str());
        AppDialogTest::TearDown();
    }
    static void UsePaper(const char* name, uint8_t orientation) {
        DRAW_HEADER& h = CZemInfo::_tbl->head.drawing;
        // The whole name is cleared first: "B4" copied over "FREE" would leave its last E behind
        // the terminator.
        std::memset(h.paper, 0, sizeof h.paper);
        std::strcpy(h.paper, name);
        h.orientation = orientation;
        int width = 0, height = 0;
        CZemInfo().GetPaperSize(name, orientation, &width, &height);
        h.paper_width = width;
        h.paper_height = height;
    }
    // Runs the dialog with `script`; its answer.
    int Run(std::function<void(CPaperScaleDlg&)> script) {
        // The script is handed over before DoModal, which does not return until the dialog has
        // closed. The cast to a reference throws if a different dialog answers to the template.
        AnswerNextDialog(kPaperScaleTemplate, [script](CDialog& d) { script(dynamic_cast<CPaperScaleDlg&>(d)); });
        CPaperScaleDlg dialog;
        return dialog.DoModal();
    }
    static CListCtrl& List(CPaperScaleDlg& d) { return *dynamic_cast<CListCtrl*>(d.GetDlgItem(CPaperScaleDlg::kScaleList)); }
    static CComboBox& Papers(CPaperScaleDlg& d) { return *dynamic_cast<CComboBox*>(d.GetDlgItem(CPaperScaleDlg::kPaper)); }
    static void ChoosePaper(CPaperScaleDlg& d, int item) {
        // Setting the selection from code sends no CBN_SELCHANGE, as that message reports a user's
        // choice. It is sent by hand so that the dialog's handler runs.
        Papers(d).SetCurSel(item);
        d.SendMessage(WM_COMMAND, MAKEWPARAM(CPaperScaleDlg::kPaper, CBN_SELCHANGE), 0);
    }
    static void ClickRow(CPaperScaleDlg& d, int row) {
        List(d).Click(row, 0);
        // The messages left by the click are run here, so the dialog has already changed its
        // current row when the caller goes on to type a scale.
        DispatchPendingMessages();
    }
    int beeps = 0;
    std::string handover_, defaults_;
};

TEST_F(PaperScaleDlgTest, OpensOnTheDrawingsPaperAndScales) {
    Run([](CPaperScaleDlg& d) {
        EXPECT_EQ(Papers(d).GetCount(), 12);
        std::string chosen;
        Papers(d).GetLBText(Papers(d).GetCurSel(), chosen);
        EXPECT_EQ(chosen, "B4");
        EXPECT_FALSE(DialogItemEnabled(d, CPaperScaleDlg::kPaperWidth));
        EXPECT_EQ(List(d).GetItemText(1, 1), "1/33.3");
        EXPECT_EQ(List(d).GetItemText(1, 2), "1/50");
        // The dialog opens with row 0 as its current row, so the box shows the denominator of
        // group 0, whose scale is 1.
        EXPECT_EQ(DialogItemText(d, CPaperScaleDlg::kScaleX), "1");
        EXPECT_EQ(DialogItemText(d, CPaperScaleDlg::kWorksName), "工事");
        EXPECT_EQ(DialogItemText(d, CPaperScaleDlg::kWidthText), "0.000mm") << "width 3 of a table that has none";
        EXPECT_TRUE(DialogItemEnabled(d, CPaperScaleDlg::kMarginLeft));
    });
    // A second opening on a free paper: FREE is the last of the twelve items, index 11, and the
    // only one here whose size may be typed.
    UsePaper("FREE", kLandscape);
    Run([](CPaperScaleDlg& d) {
        EXPECT_EQ(Papers(d).GetCurSel(), 11);
        EXPECT_TRUE(DialogItemEnabled(d, CPaperScaleDlg::kPaperWidth));
    });
}

TEST_F(PaperScaleDlgTest, OkSetsThePaperOfTheNewOrientationAndKeepsUntouchedScalesExact) {
    // Taken before the dialog opens, to compare afterwards without any tolerance.
    const double exact = CZemInfo::_tbl->group[1].scale_x;
    ASSERT_EQ(Run([](CPaperScaleDlg& d) {
                  ChoosePaper(d, 3);  // A3, landscape
                  EXPECT_EQ(int32_t{d.Header().paper_width}, 420);
                  EXPECT_EQ(DialogItemText(d, CPaperScaleDlg::kPaperWidth), "420");
                  PressDialogButton(d, CPaperScaleDlg::kPortraitBox);
                  EXPECT_EQ(int32_t{d.Header().paper_width}, 420) << "the orientation alone does not resize in the dialog";
                  PressDialogButton(d, CPaperScaleDlg::kBlack);
                  PressDialogButton(d, CPaperScaleDlg::kGridOn);
                  // The row must be clicked before typing, since the box writes to the current
                  // row. 200 then becomes 1/200 in group 2, and row 1 is not touched at all.
                  ClickRow(d, 2);
                  SetDialogEditText(d, CPaperScaleDlg::kScaleX, "200");
                  PressDialogButton(d, IDOK);
              }),
              IDOK);
    const DRAW_HEADER& h = CZemInfo::_tbl->head.drawing;
    EXPECT_STREQ(h.paper, "A3");
    EXPECT_EQ(int{h.orientation}, kPortrait);
    // A3 was 420 wide when chosen in landscape. OK takes the size from the paper and the
    // orientation then in force, so portrait gives 297 by 420.
    EXPECT_EQ(int32_t{h.paper_width}, 297);
    EXPECT_EQ(int32_t{h.paper_height}, 420);
    EXPECT_EQ(int{h.background}, 0);
    EXPECT_EQ(int{h.grid_shown}, 1);
    // An exact comparison on purpose: 1/33.333 is about 0.030000 and the shown 1/33.3 about
    // 0.030030, so a scale rebuilt from its text would differ.
    EXPECT_EQ(double{CZemInfo::_tbl->group[1].scale_x}, exact);
    EXPECT_DOUBLE_EQ(double{CZemInfo::_tbl->group[2].scale_x}, 1.0 / 200);
    EXPECT_EQ(double{CZemInfo::_tbl->group[2].scale_y}, 1.0);
    EXPECT_EQ(int32_t{CZemInfo::b_mdi.wnd[0].paper_width}, 297);

    B_PFRAME handed{};
    // ASSERT, because the checks below mean nothing if the file was not read.
    ASSERT_EQ(frame_settings::Read(handover_, &handed), FrameFileRead::kRead);
    EXPECT_EQ(int32_t{handed.paper_width}, 297);
    EXPECT_EQ(int32_t{handed.update_flag}, 1);
    // The name was not typed in the dialog; it comes from the defaults file, so the hand-over
    // joins those settings with the new paper size.
    EXPECT_STREQ(handed.works_name, "工事");
}

TEST_F(PaperScaleDlgTest, ScaleBoxesTakeOnlyPositiveNumbersForTheClickedRow) {
    Run([](CPaperScaleDlg& d) {
        // A row chosen by the keyboard is not the current row.
        List(d).SetItemState(2, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        DispatchPendingMessages();
        EXPECT_EQ(d.CurrentRow(), 0);
        ClickRow(d, 1);
        EXPECT_EQ(d.CurrentRow(), 1);
        EXPECT_EQ(DialogItemText(d, CPaperScaleDlg::kScaleX), "33.3");
        const double kept = d.RowScaleX(1);
        // Zero, a negative number, letters and an empty box each leave both the stored scale and
        // the row's text as they were. The empty box matters while typing: clearing it to enter a
        // new number must not lose the old one.
        for (const char* refused : {"0", "-5", "abc", ""}) {
            SetDialogEditText(d, CPaperScaleDlg::kScaleX, refused);
            EXPECT_EQ(d.RowScaleX(1), kept) << refused;
            EXPECT_EQ(List(d).GetItemText(1, 1), "1/33.3") << refused;
        }
        SetDialogEditText(d, CPaperScaleDlg::kScaleY, "25");
        EXPECT_EQ(List(d).GetItemText(1, 2), "1/25");
        // The boxes take the denominator: 25 is stored as 1/25, which is 0.04.
        EXPECT_DOUBLE_EQ(d.RowScaleY(1), 0.04);
    });
}

TEST_F(PaperScaleDlgTest, CancelLeavesTheDrawingAsItWas) {
    // A copy, not a reference, because the header itself may change while the dialog runs.
    const DRAW_HEADER before = CZemInfo::_tbl->head.drawing;
    const double widths = CZemInfo::_tbl->line_width[1];
    EXPECT_EQ(Run([](CPaperScaleDlg& d) {
                  ChoosePaper(d, 0);
                  ClickRow(d, 0);
                  SetDialogEditText(d, CPaperScaleDlg::kScaleX, "10");
                  PressDialogButton(d, IDCANCEL);
              }),
              IDCANCEL);
    EXPECT_EQ(std::memcmp(&CZemInfo::_tbl->head.drawing, &before, sizeof before), 0);
    EXPECT_EQ(double{CZemInfo::_tbl->group[0].scale_x}, 1.0);
    EXPECT_EQ(double{CZemInfo::_tbl->line_width[1]}, widths);
    // The word struct is needed, as a function of the same name hides the type. A result other
    // than 0 from stat means the file is not there; SetUp removed it, so Cancel wrote none.
    struct stat status;
    EXPECT_NE(stat(handover_.c_str(), &status), 0);
}

TEST_F(PaperScaleDlgTest, TheFrameSwitchAndItsMargins) {
    struct Case {
        const char* what;
        bool frame_on;
        const char* left;
        const char* right;
        // Tells both whether OK closes the dialog and whether the hand-over file is written, as
        // the two go together. In the second case 200 + 164 = 364 leaves nothing between the
        // margins, and that is already refused.
        bool ends;
    } cases[] = {
        {"margins inside the paper", true, "10", "10", true},
        {"margins across the whole width", true, "200", "164", false},  // B4 is 364 wide
        {"a negative margin", true, "-1", "10", false},
        {"a margin that is no number keeps its value", true, "x", "10", true},
        {"no frame: the margins do not matter", false, "200", "200", true},
    };
    for (const Case& c : cases) {
        // A file or a beep left from the case before would make a refusal look like a success, or
        // the other way round.
        std::remove(handover_.c_str());
        beeps = 0;
        const int answer = Run([&](CPaperScaleDlg& d) {
            // The frame starts switched on by the defaults' update flag of 1, so a single press
            // turns it off.
            if (!c.frame_on) PressDialogButton(d, CPaperScaleDlg::kUpdateFrame);
            EXPECT_EQ(DialogItemEnabled(d, CPaperScaleDlg::kMarginLeft), c.frame_on) << c.what;
            if (c.frame_on) {
                SetDialogEditText(d, CPaperScaleDlg::kMarginLeft, c.left);
                SetDialogEditText(d, CPaperScaleDlg::kMarginRight, c.right);
            }
            PressDialogButton(d, IDOK);
        });
        // A refused OK leaves the dialog open when the script ends, and Run then returns something
        // other than IDOK.
        EXPECT_EQ(answer == IDOK, c.ends) << c.what;
        EXPECT_EQ(beeps, c.ends ? 0 : 1) << c.what;
        B_PFRAME handed{};
        EXPECT_EQ(frame_settings::Read(handover_, &handed) == FrameFileRead::kRead, c.ends) << c.what;
        if (c.ends) {
            // Switching the frame off does not stop the hand-over: the file is still written, with
            // a flag of 0.
            EXPECT_EQ(int32_t{handed.update_flag}, c.frame_on ? 1 : 0) << c.what;
        }
    }
}

TEST_F(PaperScaleDlgTest, TheFramesHookRunsTheDialog) {
    InstallPaperScaleDialog();
    AnswerNextDialog(kPaperScaleTemplate, [](CDialog& d) { PressDialogButton(d, IDCANCEL); });
    // ASSERT keeps an empty hook from being called on the next line.
    ASSERT_TRUE(static_cast<bool>(CMainFrame::ToolDialogs().paper_scale));
    EXPECT_EQ(CMainFrame::ToolDialogs().paper_scale(), IDCANCEL);
    // The hook is shared by the whole program, so it is emptied again for the tests that follow.
    CMainFrame::ToolDialogs().paper_scale = nullptr;
}

}  // namespace
