// The line-by-coordinates dialog offscreen: the four coordinates it sends,
// texts that are no finite number keeping their field's value, "連続"
// taking the exact end as the next start, and the cancel ending the
// command.
#include <gtest/gtest.h>

#include <cmath>

#include "shape/coord_line_dlg.h"
#include "shared/tests/command_dialog_fixture.h"
#include "workset/workset.h"

namespace {

using CoordLineDlgTest = CommandDialogTest<CCoordLineCommand, InstallCoordLineDialog, ResetCoordLineHooks>;

TEST_F(CoordLineDlgTest, ExecuteSendsTheTypedPointsAndKeepsTheDialog) {
    ModuleBinding module = BindModule<CCoordLineCommand>();
    ASSERT_EQ(module.start(106), 1);
    CCoordLineDlg& dlg = CCoordLineDlg::Instance();
    ASSERT_TRUE(dlg.IsWindowVisible());
    ASSERT_TRUE(SetDialogEditText(dlg, CCoordLineDlg::kStartX, "1.5"));
    ASSERT_TRUE(SetDialogEditText(dlg, CCoordLineDlg::kStartY, "-2"));
    ASSERT_TRUE(SetDialogEditText(dlg, CCoordLineDlg::kEndX, "30"));
    ASSERT_TRUE(SetDialogEditText(dlg, CCoordLineDlg::kEndY, "40.25"));
    // Texts that give no finite number keep the field's own value.
    for (const char* text : {"", "abc", "inf", "nan", "1e40"}) {
        ASSERT_TRUE(SetDialogEditText(dlg, CCoordLineDlg::kEndY, text)) << text;
        EXPECT_DOUBLE_EQ(dlg.end_y, 40.25) << text;
    }
    ASSERT_TRUE(PressDialogButton(dlg, 902));
    LINE sent = CCoordLineCommand::LastTyped();
    EXPECT_DOUBLE_EQ(sent.x1, 1.5);
    EXPECT_DOUBLE_EQ(sent.y1, -2);
    EXPECT_DOUBLE_EQ(sent.x2, 30);
    EXPECT_DOUBLE_EQ(sent.y2, 40.25);
    EXPECT_EQ(+sent.header.id, 0);
    EXPECT_TRUE(dlg.IsWindowVisible());
    // Enter executes too.
    ASSERT_TRUE(SetDialogEditText(dlg, CCoordLineDlg::kStartX, "9"));
    PressDialogKey(dlg, CCoordLineDlg::kStartX, VK_RETURN);
    EXPECT_DOUBLE_EQ(CCoordLineCommand::LastTyped().x1, 9);
    EXPECT_TRUE(dlg.IsWindowVisible());
}

TEST_F(CoordLineDlgTest, ContinueTakesTheExactEndAsTheNextStart) {
    ModuleBinding module = BindModule<CCoordLineCommand>();
    ASSERT_EQ(module.start(106), 1);
    CCoordLineDlg& dlg = CCoordLineDlg::Instance();
    ASSERT_TRUE(SetDialogEditText(dlg, CCoordLineDlg::kStartX, "0"));
    ASSERT_TRUE(SetDialogEditText(dlg, CCoordLineDlg::kStartY, "0"));
    ASSERT_TRUE(SetDialogEditText(dlg, CCoordLineDlg::kEndX, "10.123456"));
    ASSERT_TRUE(SetDialogEditText(dlg, CCoordLineDlg::kEndY, "3"));
    const double end_x = dlg.end_x;
    ASSERT_TRUE(PressDialogButton(dlg, CCoordLineDlg::kContinue));
    EXPECT_DOUBLE_EQ(CCoordLineCommand::LastTyped().x2, end_x);
    EXPECT_TRUE(dlg.IsWindowVisible());
    EXPECT_EQ(DialogItemText(dlg, CCoordLineDlg::kEndX), "");
    EXPECT_EQ(DialogItemText(dlg, CCoordLineDlg::kEndY), "");
    EXPECT_FALSE(DialogItemText(dlg, CCoordLineDlg::kStartX).empty());
    ASSERT_TRUE(SetDialogEditText(dlg, CCoordLineDlg::kEndX, "20"));
    ASSERT_TRUE(PressDialogButton(dlg, CCoordLineDlg::kContinue));
    const LINE second = CCoordLineCommand::LastTyped();
    EXPECT_EQ(double{second.x1}, double{end_x}) << "the start is the end sent, not its rounded text";
    EXPECT_EQ(double{second.y1}, double{3});
    EXPECT_EQ(double{second.x2}, double{20});
    EXPECT_EQ(double{second.y2}, double{3}) << "an emptied field keeps its number";
}

TEST_F(CoordLineDlgTest, CancelAndEscapeEndTheCommand) {
    ModuleBinding module = BindModule<CCoordLineCommand>();
    CCoordLineDlg& dlg = CCoordLineDlg::Instance();
    for (bool key : {false, true}) {
        ASSERT_EQ(module.start(106), 1);
        if (key) {
            PressDialogKey(dlg, CCoordLineDlg::kStartX, VK_ESCAPE);
        } else {
            ASSERT_TRUE(PressDialogButton(dlg, 323));
        }
        EXPECT_EQ(+CWorkList::data.mode, 0) << key;
        EXPECT_FALSE(dlg.IsWindowVisible()) << key;
    }
}

}  // namespace
