// The quick drawing dialogs offscreen as the program installs them: the
// base point taken from the command, the checks of their sizes with empty,
// zero, negative, non-numeric, "inf", "nan" and huge texts, the base
// position and the offset, the line's angle text and its continued chain,
// the arrow's values, cancel ending the command; and the command's menus.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "shared/tests/command_dialog_fixture.h"
#include "shape/quick_draw_command_register.h"
#include "shape/quick_draw_dlg.h"
#include "platform/ui.h"
#include "workset/workset.h"
#include "zeminfo/zeminfo.h"

namespace {

using QuickDrawDlgTest = CommandDialogTest<CQuickDrawCommand, InstallQuickDrawDialogs, ResetQuickDrawHooks>;

// The command started with drag mode on, so that a dialog's record builds
// the figure and hangs it on the mouse; the base point given as a click
// would give it.
ModuleBinding StartInDragMode(int id, const DPT& base) {
    ModuleBinding module = BindModule<CQuickDrawCommand>();
    EXPECT_EQ(module.start(id), 1);
    EXPECT_EQ(module.on_popup(CQuickDrawCommand::kToggleDrag), 1);
    QuickDrawDialogHooks().set_base_point(id, base);
    return module;
}

TEST_F(QuickDrawDlgTest, TheCommandsMenusHoldTheirItems) {
    ExpectMenuItems(kQuickDrawMenu, {560u, 561u, 562u, 563u, 564u, 565u, 566u, 567u, 568u, 569u, 570u, 571u, 572u,
                                     573u, 574u});
    ExpectMenuItems(kArrowMenu, {560u, 561u, 562u, 563u, 564u, 565u});
}

TEST_F(QuickDrawDlgTest, RectangleSizesMustBeAboveZeroAndTextsThatAreNoNumberKeepTheLast) {
    ModuleBinding module = StartInDragMode(101, DPT{10, 20});
    CQuickRectDlg& dlg = CQuickRectDlg::Instance();
    ASSERT_TRUE(dlg.IsWindowVisible());
    EXPECT_EQ(dlg.width_x, 1000);
    EXPECT_EQ(dlg.Position(), 956);
    // The rotation from the pen's group, never shown as "-0".
    EXPECT_EQ(std::stod(DialogItemText(dlg, 106)), 0);
    EXPECT_NE(DialogItemText(dlg, 106)[0], '-');

    for (const char* refused : {"0", "-3"}) {
        ASSERT_TRUE(SetDialogEditText(dlg, 141, refused));
        beeps = 0;
        ASSERT_TRUE(PressDialogButton(dlg, CModuleDialog::kDecide));
        EXPECT_EQ(beeps, 1) << refused;
        EXPECT_TRUE(dlg.IsWindowVisible()) << refused;
        EXPECT_EQ(+CZemInfo::ms.state, 0) << refused << ": the command saw nothing";
    }
    ASSERT_TRUE(SetDialogEditText(dlg, 141, "40"));
    for (const char* kept : {"", "abc", "inf", "nan", "1e39"}) {
        ASSERT_TRUE(SetDialogEditText(dlg, 141, kept));
        EXPECT_EQ(dlg.width_x, 40) << kept;
    }
    ASSERT_TRUE(SetDialogEditText(dlg, 143, "20"));
    ASSERT_TRUE(SetDialogEditText(dlg, 145, "90"));
    beeps = 0;
    ASSERT_TRUE(PressDialogButton(dlg, CModuleDialog::kDecide));
    EXPECT_EQ(beeps, 0);
    EXPECT_FALSE(dlg.IsWindowVisible()) << "the drag hides it";
    EXPECT_EQ(+CZemInfo::ms.state, 1) << "the rectangle hangs on the mouse";
    EXPECT_EQ(CQuickDrawCommand::Step(), CQuickDrawCommand::kStepPlace);
    // In drag mode the angle is the copy's turn, sent in radians.
    EXPECT_NEAR(CQuickDrawCommand::DragAngle(), quick_draw::kHalfPi, 1e-7);
    EXPECT_EQ(dlg.angle, 90) << "the dialog keeps showing degrees";
    EXPECT_EQ(+CQuickDrawCommand::DragBase().x, 10);
    EXPECT_EQ(+CQuickDrawCommand::DragBase().y, 20);
    module.release();
}

TEST_F(QuickDrawDlgTest, OffsetThenARadioButtonDropsTheOffsetAndARadioThenOffsetKeepsBoth) {
    ModuleBinding module = StartInDragMode(103, DPT{10, 20});
    CQuickCircleDlg& dlg = CQuickCircleDlg::Instance();
    EXPECT_EQ(dlg.Position(), 960);
    ASSERT_TRUE(SetDialogEditText(dlg, 139, "3"));
    ASSERT_TRUE(SetDialogEditText(dlg, 108, "4"));
    ASSERT_TRUE(PressDialogButton(dlg, CQuickFigureDlg::kOffsetButton));
    EXPECT_NEAR(dlg.Base().x, 13, 1e-9);
    EXPECT_NEAR(dlg.Base().y, 24, 1e-9);
    EXPECT_NEAR(CQuickDrawCommand::DragBase().x, 13, 1e-9) << "the offset previews, which starts the drag";

    QuickDrawDialogHooks().show_dialog(103);
    ASSERT_TRUE(PressDialogButton(dlg, 231));  // 左上
    EXPECT_EQ(dlg.Position(), 956);
    EXPECT_EQ(+dlg.Base().x, 10);
    EXPECT_EQ(+dlg.Base().y, 20);

    QuickDrawDialogHooks().show_dialog(103);
    ASSERT_TRUE(PressDialogButton(dlg, 239));  // 右下
    ASSERT_TRUE(PressDialogButton(dlg, CQuickFigureDlg::kOffsetButton));
    EXPECT_EQ(dlg.Position(), 964);
    EXPECT_NEAR(dlg.Base().x, 13, 1e-9);
    EXPECT_NEAR(dlg.Base().y, 24, 1e-9);
    module.release();
}

TEST_F(QuickDrawDlgTest, LineAngleTextsAndTheContinuedChain) {
    ModuleBinding module = StartInDragMode(100, DPT{0, 0});
    CQuickLineDlg& dlg = CQuickLineDlg::Instance();
    ASSERT_TRUE(dlg.IsWindowVisible());
    for (const auto& [text, degrees] : {std::pair<const char*, double>{"12/30/0", 12.5}, {"12/30", 12.5},
                                        {"45", 45}, {"1/2/3/4", 45}, {"nan", 45}, {"99999999999/1", 45}}) {
        ASSERT_TRUE(SetDialogEditText(dlg, CQuickLineDlg::kAngleField, text));
        EXPECT_NEAR(dlg.angle, degrees, 1e-6) << text;
    }
    ASSERT_TRUE(SetDialogEditText(dlg, CQuickLineDlg::kAngleField, "0"));
    ASSERT_TRUE(SetDialogEditText(dlg, CQuickLineDlg::kLengthField, "0"));
    beeps = 0;
    ASSERT_TRUE(PressDialogButton(dlg, CQuickLineDlg::kContinueButton));
    EXPECT_EQ(beeps, 1) << "a length of 0 is refused";
    EXPECT_EQ(+dlg.Base().x, 0);

    ASSERT_TRUE(SetDialogEditText(dlg, CQuickLineDlg::kLengthField, "25"));
    ASSERT_TRUE(PressDialogButton(dlg, CQuickLineDlg::kContinueButton));
    EXPECT_EQ(beeps, 1);
    // The next line starts where this one ended, and the dialog stays.
    EXPECT_NEAR(dlg.Base().x, 25, 1e-9);
    EXPECT_NEAR(dlg.Base().y, 0, 1e-9);
    EXPECT_TRUE(dlg.IsWindowVisible());
    module.release();
}

TEST_F(QuickDrawDlgTest, EllipseWidthsMayBeNegativeButNotZero) {
    ModuleBinding module = StartInDragMode(104, DPT{0, 0});
    CQuickEllipseDlg& dlg = CQuickEllipseDlg::Instance();
    ASSERT_TRUE(SetDialogEditText(dlg, 141, "0"));
    beeps = 0;
    ASSERT_TRUE(PressDialogButton(dlg, CQuickDrawCommand::kPreview));
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(+CZemInfo::ms.state, 0);
    ASSERT_TRUE(SetDialogEditText(dlg, 141, "-30"));
    ASSERT_TRUE(SetDialogEditText(dlg, 149, "30"));
    ASSERT_TRUE(PressDialogButton(dlg, CQuickDrawCommand::kPreview));
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(+CZemInfo::ms.state, 1);
    EXPECT_NEAR(CQuickDrawCommand::DragAngle(), 30 * quick_draw::kPi / 180, 1e-7) << "the tilt turns the copy";
    module.release();
}

TEST_F(QuickDrawDlgTest, ArrowValuesMustBothBeAboveZeroAndCancelEndsTheCommand) {
    ModuleBinding module = BindModule<CQuickDrawCommand>();
    ASSERT_EQ(module.start(CQuickDrawCommand::kArrow), 1);
    CArrowDlg& dlg = CArrowDlg::Instance();
    ASSERT_TRUE(dlg.IsWindowVisible()) << "shown at the start";
    EXPECT_EQ(std::stod(DialogItemText(dlg, CArrowDlg::kLengthField)), 1000);
    EXPECT_EQ(std::stod(DialogItemText(dlg, CArrowDlg::kAngleField)), 15);
    // Head values decided at an earlier start stay for this one; 560 takes
    // them back, so that the refusals below meet a command without any.
    ASSERT_EQ(module.on_popup(CQuickDrawCommand::kArrowParameters), 1);
    ASSERT_EQ(CQuickDrawCommand::HeadLength(), 0);
    for (const char* refused : {"0", "-2"}) {
        ASSERT_TRUE(SetDialogEditText(dlg, CArrowDlg::kAngleField, refused));
        beeps = 0;
        ASSERT_TRUE(PressDialogButton(dlg, CModuleDialog::kDecide));
        EXPECT_EQ(beeps, 1) << refused;
        EXPECT_TRUE(dlg.IsWindowVisible()) << refused;
        EXPECT_EQ(CQuickDrawCommand::HeadLength(), 0) << refused;
    }
    ASSERT_TRUE(SetDialogEditText(dlg, CArrowDlg::kAngleField, "20"));
    ASSERT_TRUE(SetDialogEditText(dlg, CArrowDlg::kLengthField, "inf"));
    ASSERT_TRUE(SetDialogEditText(dlg, CArrowDlg::kLengthField, "3.5"));
    ASSERT_TRUE(PressDialogButton(dlg, CModuleDialog::kDecide));
    EXPECT_FALSE(dlg.IsWindowVisible());
    EXPECT_EQ(CQuickDrawCommand::HeadLength(), 3.5);
    EXPECT_EQ(CQuickDrawCommand::HeadAngle(), 20);

    // 560 shows it again and takes the values back until the next decide.
    ASSERT_EQ(module.on_popup(CQuickDrawCommand::kArrowParameters), 1);
    EXPECT_TRUE(dlg.IsWindowVisible());
    EXPECT_EQ(CQuickDrawCommand::HeadLength(), 0);
    ASSERT_TRUE(PressDialogButton(dlg, CModuleDialog::kCancel));
    EXPECT_FALSE(dlg.IsWindowVisible());
    EXPECT_EQ(+CWorkList::data.mode, 0);
}

TEST_F(QuickDrawDlgTest, CancelOfAFigureDialogEndsTheCommandAndHideDialogHidesThemAll) {
    ModuleBinding module = StartInDragMode(101, DPT{0, 0});
    CQuickRectDlg& rect = CQuickRectDlg::Instance();
    ASSERT_TRUE(rect.IsWindowVisible());
    module.hide_dialog();
    EXPECT_FALSE(rect.IsWindowVisible());
    QuickDrawDialogHooks().show_dialog(101);
    ASSERT_TRUE(PressDialogButton(rect, CModuleDialog::kCancel));
    EXPECT_FALSE(rect.IsWindowVisible());
    EXPECT_EQ(+CWorkList::data.mode, 0);
    EXPECT_EQ(CQuickDrawCommand::Step(), CQuickDrawCommand::kStepBase);
}

}  // namespace
