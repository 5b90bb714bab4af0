// The dimension text dialog (247) offscreen: what it shows of a picked
// dimension, the record and font it sends as they were shown or edited,
// the number fields that keep their own value through a text that is no
// number, and the refusals of OK with a beep.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "app_dialog_fixture.h"
#include "dimension/dim_change_command_register.h"
#include "dimension/dim_text_dlg.h"
#include "dimension/tests/dim_change_fixture.h"
#include "dimension/tests/two_font_table.h"
#include "PeerLink/PeerLink.h"
#include "platform/controls.h"
#include "platform/ui.h"
#include "zeminfo/zeminfo.h"

namespace {

// Runs the dialog offscreen as a user would: ShowForChange fills it from a record, the window
// helpers type into it, and a press of its decide or cancel button leaves a message that LastSent
// gives back for comparison. SetUp prepares one linear record in font 1 of a two-font table, with
// two decimals shown; TearDown puts back the decimals, the font table and the beep hook, which
// outlive a test. The hook counts beeps, so a refusal shows as one beep, a window still open and
// an unchanged last message.
class DimTextDlgTest : public AppDialogTest {
protected:
    void SetUp() override {
        AppDialogTest::SetUp();
        // The hook holds this fixture's address, so TearDown has to clear it; a later beep would
        // otherwise count into an object that is gone.
        SetMessageBeepHook([this](UINT) { ++beeps; });
        kept_decimals = CPeerLink::prt_pos;
        CPeerLink::prt_pos = 2;
        font_table.Install();
        record = dim_change_fixture::Linear(501);
        record.text_width = 2.345;
        record.text_height = 3;
        record.texts[0].header.font = 1;
    }
    void TearDown() override {
        // The dialog goes first, while the font table it was filled from and the base fixture's
        // setting still stand.
        dlg.DestroyWindow();
        font_table.Restore();
        CPeerLink::prt_pos = kept_decimals;
        SetMessageBeepHook(nullptr);
        AppDialogTest::TearDown();
    }
    CComboBox* Fonts() { return dynamic_cast<CComboBox*>(dlg.GetDlgItem(CDimTextDlg::kFont)); }
    // The sent record's parts; DDE_BUF is packed.
    MEASURE SentRecord() const {
        MEASURE m;
        // Copied bytewise, since the record's place inside the packed message need not be aligned
        // for a MEASURE.
        std::memcpy(&m, dlg.LastSent().payload, sizeof m);
        return m;
    }
    std::string SentFont() const {
        // The font's name follows the record directly; strnlen keeps the read inside its 256 bytes
        // even if no zero byte ends it.
        const char* font = dlg.LastSent().payload + sizeof(MEASURE);
        return std::string(font, strnlen(font, 256));
    }
    int SentCode() const { return dlg.LastSent().code; }
    int SentLength() const { return dlg.LastSent().length; }

    CDimTextDlg dlg;
    MEASURE record{};
    int beeps = 0;
    int kept_decimals = 0;
    TwoFontTable font_table;
};

TEST_F(DimTextDlgTest, OkUntouchedSendsTheRecordAsShownWithItsOwnFont) {
    ASSERT_EQ(dlg.ShowForChange(record), 1);
    EXPECT_TRUE(dlg.IsWindowVisible());
    // 2.345 is rounded for show only: the comparison of the sent record below would fail if the
    // untouched text were read back as 2.35.
    EXPECT_EQ(DialogItemText(dlg, CDimTextDlg::kTextWidth), "2.35");
    EXPECT_EQ(DialogItemText(dlg, CDimTextDlg::kTextHeight), "3.00");
    EXPECT_EQ(DialogItemText(dlg, CDimTextDlg::kValue), "100");
    EXPECT_EQ(DialogItemText(dlg, CDimTextDlg::kFont), "ＭＳ ゴシック");
    EXPECT_EQ(Fonts()->GetCount(), 2);
    EXPECT_EQ(GetFocus(), dlg.GetDlgItem(CDimTextDlg::kTextWidth)->GetSafeHwnd());

    ASSERT_TRUE(PressDialogButton(dlg, CModuleDialog::kDecide));
    EXPECT_EQ(beeps, 0);
    EXPECT_FALSE(dlg.IsWindowVisible());
    EXPECT_EQ(SentCode(), 902);
    // 1929 bytes in all: 16 ahead of the payload, then the record, then the font's name at its
    // full 256 however short it is.
    EXPECT_EQ(SentLength(), 16 + 1657 + 256);
    const int command = dlg.LastSent().command, kind = dlg.LastSent().kind;
    EXPECT_EQ(command, 509);
    EXPECT_EQ(kind, 6);
    const MEASURE sent = SentRecord();
    EXPECT_EQ(std::memcmp(&sent, &record, sizeof sent), 0);
    EXPECT_EQ(SentFont(), "ＭＳ ゴシック");
}

TEST_F(DimTextDlgTest, EditsAndAChosenFontAreSentAndATextThatIsNoNumberKeepsItsOwnField) {
    ASSERT_EQ(dlg.ShowForChange(record), 1);
    ASSERT_TRUE(SetDialogEditText(dlg, CDimTextDlg::kTextHeight, "5"));
    ASSERT_TRUE(SetDialogEditText(dlg, CDimTextDlg::kTextWidth, "4"));
    // The width must stay at the 4 typed before, not fall back to the 2.345 of the record or take
    // the height's 5. "inf" and "nan" are in the list because the C number parsers accept them, so
    // a field that only asks whether the text parses would let them through.
    for (const char* none : {"x", "", "inf", "nan"}) {
        ASSERT_TRUE(SetDialogEditText(dlg, CDimTextDlg::kTextWidth, none));
    }
    ASSERT_TRUE(SetDialogEditText(dlg, CDimTextDlg::kValue, "φ12.5"));
    // Looked up by its name, so that the test does not depend on the order in which the box lists
    // the fonts.
    int mincho = -1;
    for (int i = 0; i < Fonts()->GetCount(); ++i) {
        std::string item;
        Fonts()->GetLBText(i, item);
        if (item == "ＭＳ 明朝") mincho = i;
    }
    ASSERT_GE(mincho, 0);
    Fonts()->SetCurSel(mincho);
    // On Windows SetCurSel sends no CBN_SELCHANGE, so the notification that a user's choice brings
    // is sent by hand.
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(CDimTextDlg::kFont, CBN_SELCHANGE),
                    static_cast<LPARAM>(Fonts()->GetSafeHwnd()));
    ASSERT_TRUE(PressDialogButton(dlg, CModuleDialog::kDecide));
    const MEASURE sent = SentRecord();
    EXPECT_EQ(+sent.text_width, 4);
    EXPECT_EQ(+sent.text_height, 5);
    EXPECT_STREQ(sent.texts[0].text, "φ12.5");
    EXPECT_EQ(SentFont(), "ＭＳ 明朝");
}

TEST_F(DimTextDlgTest, OkIsRefusedWithABeepForSizesNotAboveZeroOrAValuePastItsItem) {
    struct Case {
        int id;
        const char* text;
    } cases[] = {{CDimTextDlg::kTextWidth, "0"},
                 {CDimTextDlg::kTextHeight, "-1"},
                 {CDimTextDlg::kValue, "12345678901234567890"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        beeps = 0;
        // Showing the record again replaces the refused text of the case before, so each case has
        // just one bad field.
        ASSERT_EQ(dlg.ShowForChange(record), 1);
        const DDE_BUF before = dlg.LastSent();
        ASSERT_TRUE(SetDialogEditText(dlg, c.id, c.text));
        ASSERT_TRUE(PressDialogButton(dlg, CModuleDialog::kDecide));
        EXPECT_EQ(beeps, 1);
        EXPECT_TRUE(dlg.IsWindowVisible());
        EXPECT_EQ(std::memcmp(&dlg.LastSent(), &before, sizeof before), 0);
    }
    // Nineteen bytes fit.
    ASSERT_TRUE(SetDialogEditText(dlg, CDimTextDlg::kTextHeight, "3"));
    ASSERT_TRUE(SetDialogEditText(dlg, CDimTextDlg::kTextWidth, "3"));
    ASSERT_TRUE(SetDialogEditText(dlg, CDimTextDlg::kValue, "1234567890123456789"));
    ASSERT_TRUE(PressDialogButton(dlg, CModuleDialog::kDecide));
    EXPECT_EQ(SentCode(), 902);
}

TEST_F(DimTextDlgTest, CancelSendsTheEndAndAFontNotInTheTableSelectsNone) {
    record.texts[0].header.font = 7;
    ASSERT_EQ(dlg.ShowForChange(record), 1);
    // Font 7 has no entry in the table: the box then has no selection and the name is empty, with
    // no other font put in its place.
    EXPECT_EQ(Fonts()->GetCurSel(), -1);
    EXPECT_EQ(dlg.FontName(), "");
    ASSERT_TRUE(PressDialogButton(dlg, CModuleDialog::kCancel));
    EXPECT_FALSE(dlg.IsWindowVisible());
    EXPECT_EQ(SentCode(), 323);
    EXPECT_EQ(SentLength(), 16);
    EXPECT_EQ(dlg.ShowHide(1), 1);
    EXPECT_TRUE(dlg.IsWindowVisible());
    EXPECT_EQ(dlg.ShowHide(0), 1);
    EXPECT_FALSE(dlg.IsWindowVisible());
}

// The change's own parameter dialog as the installed module opens it: the
// picked dimension's values and its value's font from the first show on,
// with the fixed lengths off.
TEST_F(DimTextDlgTest, TheChangesParameterDialogShowsThePickedDimensionFromItsFirstShow) {
    InstallDimChangeCommand();
    // The record carries ext_len_flag 1 while the block's ext_len_on has to come out 0, so this
    // flag must not be taken over, whereas the gap of 4.5 does arrive, as dist1.
    record.ext_len_flag = 1;
    record.gap = 4.5;
    dim_change_command::DialogHooks().open_attributes(record);
    CDimensionDlg& parameters = DimChangeParameterDlg();
    ASSERT_TRUE(parameters.Made());
    EXPECT_TRUE(parameters.IsWindowVisible());
    const dimension_params::Params& shown = parameters.Values();
    const double gap = shown.block.dist1;
    EXPECT_EQ(gap, 4.5);
    EXPECT_EQ(+shown.block.ext_len_on, 0);
    EXPECT_STREQ(shown.font, "ＭＳ ゴシック");
    EXPECT_EQ(parameters.Command(), 508);
    dim_change_command::DialogHooks().hide();
    EXPECT_FALSE(parameters.IsWindowVisible());
    // This dialog and the hooks are no members of the fixture, so they are put away here for the
    // tests that follow.
    parameters.DestroyWindow();
    dim_change_command::ResetHooks();
}

}  // namespace
