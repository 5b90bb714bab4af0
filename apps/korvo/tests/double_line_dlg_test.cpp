// The double line's width dialog offscreen: the default width, a text that
// is no number keeping the last width, OK handing a width greater than 0 to
// the command (anything else beeps and keeps the dialog), "ｷｬﾝｾﾙ" ending
// the command; and the white or grey colours of the command dialogs.
#include <gtest/gtest.h>

#include "app_dialog_fixture.h"
#include "dialogs/double_line_dlg.h"
#include "dialogs/mirror_dlg.h"
#include "dialogs/two_side_length_dlg.h"
#include "zeminfo/zeminfo.h"
#include "platform/ui.h"
#include "workset/workset.h"

namespace {

class DoubleLineDlgTest : public AppDialogTest {
protected:
    void SetUp() override {
        AppDialogTest::SetUp();
        InstallDoubleLineDialog();
        SetMessageBeepHook([this](UINT) { ++beeps; });
    }
    void TearDown() override {
        BindModule<CDoubleLineCommand>().release();
        ResetDoubleLineDialogs();
        SetMessageBeepHook(nullptr);
        AppDialogTest::TearDown();
    }
    int beeps = 0;
};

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
        EXPECT_EQ(CDoubleLineCommand::Step(), 1) << refused;
    }
    EXPECT_EQ(beeps, 2);

    ASSERT_TRUE(SetDialogEditText(dlg, CDoubleLineDlg::kWidthField, "12.5"));
    ASSERT_TRUE(SetDialogEditText(dlg, CDoubleLineDlg::kWidthField, "wide"));
    EXPECT_DOUBLE_EQ(dlg.width, 12.5);
    ASSERT_TRUE(PressDialogButton(dlg, CDoubleLineCommand::kWidthOk));
    EXPECT_FALSE(dlg.IsWindowVisible());
    EXPECT_EQ(CDoubleLineCommand::Step(), 2);
    EXPECT_DOUBLE_EQ(CDoubleLineCommand::Width(), 12.5);

    // The width stays for the next start; cancel ends the command.
    ASSERT_EQ(module.start(CDoubleLineCommand::kCommand), 1);
    EXPECT_TRUE(dlg.IsWindowVisible());
    EXPECT_DOUBLE_EQ(dlg.width, 12.5);
    ASSERT_TRUE(PressDialogButton(dlg, CDoubleLineCommand::kEscape));
    EXPECT_EQ(+CWorkList::data.mode, 0);
    EXPECT_EQ(CDoubleLineCommand::Step(), 1);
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
