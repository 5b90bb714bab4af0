// The point dialog offscreen: its values for the run (dot, 2.5, 0 degrees),
// "決定" refused with a beep while the size is not above 0 and handing the
// symbol, size and angle in radians over otherwise, the shape list, the
// preview's symbol size, and the cancel ending the command.
#include <gtest/gtest.h>

#include "PeerLink/PeerLink.h"
#include "platform/controls.h"
#include "shape/point_dlg.h"
#include "shared/tests/command_dialog_fixture.h"
#include "workset/workset.h"

namespace {

using PointDlgTest = CommandDialogTest<CPointCommand, InstallPointDialog, ResetPointHooks>;

TEST_F(PointDlgTest, DecideHandsAUsableSymbolOverAndRefusesEveryOtherSize) {
    // Texts with a decimal, so that the first showing keeps 2.5 as it is.
    const int decimals = CPeerLink::prt_pos;
    CPeerLink::prt_pos = 2;
    ModuleBinding module = BindModule<CPointCommand>();
    ASSERT_EQ(module.start(107), 1);
    CPeerLink::prt_pos = decimals;
    CPointDlg& dlg = CPointDlg::Instance();
    ASSERT_TRUE(dlg.IsWindowVisible());
    EXPECT_DOUBLE_EQ(dlg.size, 2.5);
    EXPECT_DOUBLE_EQ(dlg.degrees, 0);
    auto* shapes = dynamic_cast<CComboBox*>(dlg.GetDlgItem(CPointDlg::kShape));
    ASSERT_NE(shapes, nullptr);
    EXPECT_EQ(shapes->GetCurSel(), 2);

    for (const char* text : {"0", "-1"}) {
        beeps = 0;
        ASSERT_TRUE(SetDialogEditText(dlg, CPointDlg::kSize, text)) << text;
        ASSERT_TRUE(PressDialogButton(dlg, 902)) << text;
        EXPECT_EQ(beeps, 1) << text;
        EXPECT_EQ(CPointCommand::Step(), CPointCommand::kStepParameters) << text;
        EXPECT_TRUE(dlg.IsWindowVisible()) << text;
    }
    // No number keeps the last one read, which is still not above 0.
    for (const char* text : {"", "abc", "inf", "nan", "1e40"}) {
        beeps = 0;
        ASSERT_TRUE(SetDialogEditText(dlg, CPointDlg::kSize, text)) << text;
        EXPECT_DOUBLE_EQ(dlg.size, -1) << text;
        ASSERT_TRUE(PressDialogButton(dlg, 902)) << text;
        EXPECT_EQ(beeps, 1) << text;
    }

    ASSERT_TRUE(SetDialogEditText(dlg, CPointDlg::kSize, "4"));
    ASSERT_TRUE(SetDialogEditText(dlg, CPointDlg::kAngle, "90"));
    shapes->SetCurSel(3);
    dlg.OnCommand(MAKEWPARAM(CPointDlg::kShape, CBN_SELCHANGE), 0);
    ASSERT_TRUE(PressDialogButton(dlg, 902));
    EXPECT_EQ(CPointCommand::Step(), CPointCommand::kStepPlace);
    EXPECT_FALSE(dlg.IsWindowVisible());
    const PTDT r = CPointCommand::Record();
    EXPECT_EQ(+r.header.line_kind, 4);
    EXPECT_DOUBLE_EQ(r.size, 4);
    EXPECT_NEAR(r.angle, 1.5707963267949, 1e-12);

    // Shown again for the next start with the values of the run.
    ASSERT_EQ(module.start(107), 1);
    EXPECT_EQ(std::stod(DialogItemText(dlg, CPointDlg::kSize)), 4);
    EXPECT_DOUBLE_EQ(dlg.size, 4);
    EXPECT_EQ(shapes->GetCurSel(), 3);
    ASSERT_TRUE(PressDialogButton(dlg, 323));
    EXPECT_EQ(+CWorkList::data.mode, 0);
    EXPECT_FALSE(dlg.IsWindowVisible());
}

TEST(PointPreviewTest, TheSymbolFitsTheFrame) {
    struct Case {
        int w, h;
        double size;
    } cases[] = {{600, 600, 400}, {600, 599, 599.0 / 4}, {1000, 500, 125}, {135, 91, 22.75}};
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(CPointDlg::PreviewSize(c.w, c.h), c.size) << c.w << "x" << c.h;
}

}  // namespace
