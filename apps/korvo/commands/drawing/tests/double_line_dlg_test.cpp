// The double line's width dialog offscreen: the default width, a text that
// is no number keeping the last width, OK handing a width greater than 0 to
// the command (anything else beeps and keeps the dialog), "ｷｬﾝｾﾙ" ending
// the command; and the white or grey colours of the command dialogs.
#include <gtest/gtest.h>

#include "shared/tests/command_dialog_fixture.h"
#include "shared/constraint_bar.h"
#include "drawing/double_line_dlg.h"
#include "drawing/double_line_command_register.h"
#include "drawing/mirror_dlg.h"
#include "drawing/two_side_length_dlg.h"
#include "zeminfo/zeminfo.h"
#include "platform/ui.h"
#include "workset/workset.h"

namespace {

using DoubleLineDlgTest = CommandDialogTest<CDoubleLineCommand, InstallDoubleLineDialog, ResetDoubleLineDialogs>;

TEST_F(DoubleLineDlgTest, TheCommandsOwnConstraintBarServesIt) {
    ASSERT_EQ(RegisterDoubleLineCommand(), 1);
    ModuleBinding module = BindModule<CDoubleLineCommand>();
    ASSERT_EQ(module.start(CDoubleLineCommand::kCommand), 1);
    CConstraintBar& bar = DoubleLineConstraintBar();
    ASSERT_TRUE(bar.Created());
    EXPECT_EQ(bar.Owner(), CDoubleLineCommand::kCommand);
    EXPECT_FALSE(bar.IsWindowVisible());
    DoubleLineDialogs().show_bar(1);
    EXPECT_TRUE(bar.IsWindowVisible());

    // The horizontal/vertical check box, read by the command.
    EXPECT_TRUE(DoubleLineDialogs().align());
    ASSERT_TRUE(PressDialogButton(bar, CConstraintBar::kAlignCheck));
    EXPECT_FALSE(DoubleLineDialogs().align());
    ASSERT_TRUE(PressDialogButton(bar, CConstraintBar::kAlignCheck));
    EXPECT_TRUE(DoubleLineDialogs().align());

    // A typed length reaches the command through the dispatcher.
    ASSERT_TRUE(SetDialogEditText(bar, CValueBar::kValue, "30"));
    ASSERT_TRUE(PressDialogButton(bar, CConstraintBar::kLengthButton));
    EXPECT_EQ(CDoubleLineCommand::Constraint(), 3);

    module.hide_dialog();
    EXPECT_FALSE(bar.IsWindowVisible());
}

// The bar's window goes with the main window it belongs to; the next start
// of the command makes it again, with its check box on.
TEST_F(DoubleLineDlgTest, ABarWhoseWindowWasTakenAwayIsMadeAgain) {
    ModuleBinding module = BindModule<CDoubleLineCommand>();
    ASSERT_EQ(module.start(CDoubleLineCommand::kCommand), 1);
    CConstraintBar& bar = DoubleLineConstraintBar();
    ASSERT_TRUE(bar.Created());
    ASSERT_TRUE(PressDialogButton(bar, CConstraintBar::kAlignCheck));
    ASSERT_FALSE(DoubleLineDialogs().align());
    ASSERT_TRUE(bar.DestroyWindow());
    EXPECT_FALSE(bar.Created());
    EXPECT_EQ(bar.ShowBar(1), 0);

    ASSERT_EQ(module.start(CDoubleLineCommand::kCommand), 1);
    ASSERT_TRUE(bar.Created());
    EXPECT_EQ(bar.Owner(), CDoubleLineCommand::kCommand);
    DoubleLineDialogs().show_bar(1);
    EXPECT_TRUE(bar.IsWindowVisible());
    EXPECT_TRUE(DoubleLineDialogs().align());
    ASSERT_TRUE(PressDialogButton(bar, CConstraintBar::kAlignCheck));
    EXPECT_FALSE(DoubleLineDialogs().align());
}

TEST_F(DoubleLineDlgTest, OkTakesAPositiveWidthAndCancelEndsTheCommand) {
    ModuleBinding module = BindModule<CDoubleLineCommand>();
    ASSERT_EQ(module.start(CDoubleLineCommand::kCommand), 1);
    CDoubleLineDlg& dlg = CDoubleLineDlg::Instance();
    EXPECT_TRUE(dlg.IsWindowVisible());
    EXPECT_DOUBLE_EQ(dlg.width, 150);

    for (const char* refused : {"0", "-3"}) {
        ASSERT_TRUE(SetDialogEditText(dlg, CDoubleLineDlg::kWidthField, refused));
        ASSERT_TRUE(PressDialogButton(dlg, CDoubleLineCommand::kWidthOk));
        EXPECT_TRUE(dlg.IsWindowVisible()) << refused;
        EXPECT_EQ(CDoubleLineCommand::Step(), CDoubleLineCommand::kStepParameters) << refused;
    }
    EXPECT_EQ(beeps, 2);

    ASSERT_TRUE(SetDialogEditText(dlg, CDoubleLineDlg::kWidthField, "12.5"));
    ASSERT_TRUE(SetDialogEditText(dlg, CDoubleLineDlg::kWidthField, "wide"));
    EXPECT_DOUBLE_EQ(dlg.width, 12.5);
    ASSERT_TRUE(PressDialogButton(dlg, CDoubleLineCommand::kWidthOk));
    EXPECT_FALSE(dlg.IsWindowVisible());
    EXPECT_EQ(CDoubleLineCommand::Step(), CDoubleLineCommand::kStepStart);
    EXPECT_DOUBLE_EQ(CDoubleLineCommand::Width(), 12.5);

    // The width stays for the next start; cancel ends the command.
    ASSERT_EQ(module.start(CDoubleLineCommand::kCommand), 1);
    EXPECT_TRUE(dlg.IsWindowVisible());
    EXPECT_DOUBLE_EQ(dlg.width, 12.5);
    ASSERT_TRUE(PressDialogButton(dlg, CDoubleLineCommand::kEscape));
    EXPECT_EQ(+CWorkList::data.mode, 0);
    EXPECT_EQ(CDoubleLineCommand::Step(), CDoubleLineCommand::kStepParameters);
    EXPECT_FALSE(dlg.IsWindowVisible());
}

TEST(CommandDialogColours, WhiteUnlessGreyIsAskedOrTheControlIsAScrollBar) {
    CDialog* dialogs[] = {&CDoubleLineDlg::Instance(), &CTwoSideLengthDlg::Instance(), &CMirrorDlg::Instance()};
    const uint8_t kept = CZemInfo::b_mode.grey_dialogs;
    const HBRUSH white = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    for (CDialog* d : dialogs) {
        CZemInfo::b_mode.grey_dialogs = 0;
        CRecordingSurface surface{10, 10};
        CDC dc(&surface);
        EXPECT_EQ(d->OnCtlColor(&dc, nullptr, CTLCOLOR_STATIC), white);
        EXPECT_EQ(dc.GetBkMode(), TRANSPARENT);
        EXPECT_NE(d->OnCtlColor(&dc, nullptr, CTLCOLOR_SCROLLBAR), white);
        CZemInfo::b_mode.grey_dialogs = 1;
        CDC grey_dc(&surface);
        EXPECT_NE(d->OnCtlColor(&grey_dc, nullptr, CTLCOLOR_EDIT), white);
        EXPECT_NE(grey_dc.GetBkMode(), TRANSPARENT);
    }
    CZemInfo::b_mode.grey_dialogs = kept;
}

}  // namespace
