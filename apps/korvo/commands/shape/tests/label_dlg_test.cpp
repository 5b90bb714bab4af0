// The dialogs of labels and balloons (208) and of flag labels (407)
// offscreen: their values for the run, the caption and the fields of each
// command, "決定" refused with a beep until the character size is above 0
// and the text is not empty and handing the whole record over otherwise,
// the arrowhead lists, the writing direction's pair of check boxes, long
// texts cut on a whole character, and the cancel ending the command.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "PeerLink/PeerLink.h"
#include "platform/controls.h"
#include "shape/flag_label_dlg.h"
#include "shape/label_balloon_dlg.h"
#include "shared/tests/command_dialog_fixture.h"
#include "workset/workset.h"

namespace {

std::string Caption(const CDialog& dialog) {
    char text[100] = {};
    dialog.GetWindowText(text, sizeof text);
    return text;
}

// The dialogs show their numbers with the program's three decimals.
template <typename Module, void (*Install)(), void (*Reset)()>
class WithDecimals : public CommandDialogTest<Module, Install, Reset> {
protected:
    void SetUp() override {
        decimals_ = CPeerLink::prt_pos;
        CPeerLink::prt_pos = 3;
        CommandDialogTest<Module, Install, Reset>::SetUp();
    }
    void TearDown() override {
        CommandDialogTest<Module, Install, Reset>::TearDown();
        CPeerLink::prt_pos = decimals_;
    }

private:
    int decimals_ = 0;
};
using LabelDlgTest = WithDecimals<CLabelBalloonCommand, InstallLabelBalloonDialog, ResetLabelBalloonHooks>;
using FlagLabelDlgTest = WithDecimals<CFlagLabelCommand, InstallFlagLabelDialog, ResetFlagLabelHooks>;

// Texts that give no number keep the last one read; zero, negative and a
// number beyond single precision do not pass either.
constexpr const char* kRefused[] = {"0", "-3", "", "abc", "inf", "nan", "1e40"};

TEST_F(LabelDlgTest, DecideHandsTheWholeRecordOverOnlyWithASizeAndAText) {
    ModuleBinding module = BindModule<CLabelBalloonCommand>();
    ASSERT_EQ(module.start(132), 1);
    CLabelBalloonDlg& dlg = CLabelBalloonDlg::Instance();
    ASSERT_TRUE(dlg.IsWindowVisible());
    EXPECT_EQ(Caption(dlg), "ラベル");
    EXPECT_EQ(std::stod(DialogItemText(dlg, CLabelBalloonDlg::kWidth)), 3);
    EXPECT_EQ(std::stod(DialogItemText(dlg, CLabelBalloonDlg::kArrowSize)), 1);
    EXPECT_FALSE(DialogItemEnabled(dlg, CLabelBalloonDlg::kRadius)) << "the radius is a balloon's";
    EXPECT_TRUE(DialogItemEnabled(dlg, CLabelBalloonDlg::kSpacing));
    auto* kinds = dynamic_cast<CComboBox*>(dlg.GetDlgItem(CLabelBalloonDlg::kArrowKind));
    ASSERT_NE(kinds, nullptr);
    EXPECT_EQ(kinds->GetCount(), 11);
    EXPECT_EQ(kinds->GetCurSel(), 5) << "filled arrow";

    // No text: refused.
    ASSERT_TRUE(PressDialogButton(dlg, 902));
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(CLabelBalloonCommand::Step(), CLabelBalloonCommand::kStepParameters);
    ASSERT_TRUE(SetDialogEditText(dlg, CLabelBalloonDlg::kText, "注記"));
    for (int field : {CLabelBalloonDlg::kWidth, CLabelBalloonDlg::kHeight}) {
        for (const char* text : kRefused) {
            beeps = 0;
            ASSERT_TRUE(SetDialogEditText(dlg, field, text)) << text;
            ASSERT_TRUE(PressDialogButton(dlg, 902)) << text;
            EXPECT_EQ(beeps, 1) << field << " " << text;
            EXPECT_TRUE(dlg.IsWindowVisible());
            EXPECT_EQ(CLabelBalloonCommand::Step(), CLabelBalloonCommand::kStepParameters) << text;
        }
        ASSERT_TRUE(SetDialogEditText(dlg, field, "2.5"));
    }
    beeps = 0;
    kinds->SetCurSel(8);
    dlg.OnCommand(MAKEWPARAM(CLabelBalloonDlg::kArrowKind, CBN_SELCHANGE), 0);
    ASSERT_TRUE(PressDialogButton(dlg, CLabelBalloonDlg::kVertical));
    EXPECT_EQ(dlg.IsDlgButtonChecked(CLabelBalloonDlg::kHorizontal), static_cast<UINT>(BST_UNCHECKED));
    ASSERT_TRUE(PressDialogButton(dlg, 902));
    EXPECT_EQ(beeps, 0);
    EXPECT_FALSE(dlg.IsWindowVisible());
    EXPECT_EQ(CLabelBalloonCommand::Step(), CLabelBalloonCommand::kStepLeader);
    const LABEL_PARAM& p = CLabelBalloonCommand::Param();
    EXPECT_EQ(+p.arrow_kind, 9) << "open arrow";
    EXPECT_EQ(+p.direction, 1);
    EXPECT_DOUBLE_EQ(p.char_width, 2.5);
    EXPECT_DOUBLE_EQ(p.char_height, 2.5);
    EXPECT_DOUBLE_EQ(p.radius, 2.5);
    EXPECT_STREQ(p.text, "注記");
    const LABEL_PARAM sent = dlg.Values();
    EXPECT_EQ(std::memcmp(&p, &sent, sizeof p), 0) << "all 699 bytes";

    // Shown for balloons: its caption, the radius on, the label's sizes off.
    ASSERT_EQ(module.start(133), 1);
    EXPECT_EQ(Caption(dlg), "バルーン");
    EXPECT_TRUE(DialogItemEnabled(dlg, CLabelBalloonDlg::kRadius));
    EXPECT_FALSE(DialogItemEnabled(dlg, CLabelBalloonDlg::kWidth));
    EXPECT_EQ(DialogItemText(dlg, CLabelBalloonDlg::kText), "注記") << "the values of the run";
    ASSERT_TRUE(PressDialogButton(dlg, 323));
    EXPECT_EQ(+CWorkList::data.mode, 0);
    EXPECT_FALSE(dlg.IsWindowVisible());
}

// A long text is cut to 400 bytes, never inside a two-byte character.
TEST(LabelText, LongTextsAreCutOnAWholeCharacter) {
    const std::string wide = "\x82\xa0";  // one two-byte character
    const auto Repeat = [](const std::string& s, int n) {
        std::string out;
        for (int k = 0; k < n; ++k) out += s;
        return out;
    };
    const struct {
        std::string text;
        size_t bytes;
        size_t kept;
    } cases[] = {
        {std::string(450, 'a'), 400, 400},
        {"a" + Repeat(wide, 200), 400, 399},
        {"ab", 400, 2},
        {wide + wide, 3, 2},
    };
    for (const auto& c : cases) EXPECT_EQ(CutText(c.text, c.bytes).size(), c.kept) << c.text.size();
}

TEST_F(FlagLabelDlgTest, DecideHandsTheWholeRecordOverOnlyWithASizeAndTextOne) {
    ModuleBinding module = BindModule<CFlagLabelCommand>();
    ASSERT_EQ(module.start(1043), 1);
    CFlagLabelDlg& dlg = CFlagLabelDlg::Instance();
    ASSERT_TRUE(dlg.IsWindowVisible());
    EXPECT_EQ(Caption(dlg), "旗上げ");
    auto* kinds = dynamic_cast<CComboBox*>(dlg.GetDlgItem(CFlagLabelDlg::kArrowKind));
    ASSERT_NE(kinds, nullptr);
    ASSERT_EQ(kinds->GetCount(), 4);
    EXPECT_EQ(kinds->GetCurSel(), 3) << "なし";

    ASSERT_TRUE(SetDialogEditText(dlg, CFlagLabelDlg::kText2, "second"));
    ASSERT_TRUE(PressDialogButton(dlg, 902));
    EXPECT_EQ(beeps, 1) << "text 1 empty";
    ASSERT_TRUE(SetDialogEditText(dlg, CFlagLabelDlg::kText1, "first"));
    for (const char* text : kRefused) {
        beeps = 0;
        ASSERT_TRUE(SetDialogEditText(dlg, CFlagLabelDlg::kHeight, text)) << text;
        ASSERT_TRUE(PressDialogButton(dlg, 902)) << text;
        EXPECT_EQ(beeps, 1) << text;
        EXPECT_EQ(CFlagLabelCommand::Step(), CFlagLabelCommand::kStepParameters) << text;
    }
    ASSERT_TRUE(SetDialogEditText(dlg, CFlagLabelDlg::kHeight, "4"));
    kinds->SetCurSel(1);
    dlg.OnCommand(MAKEWPARAM(CFlagLabelDlg::kArrowKind, CBN_SELCHANGE), 0);
    beeps = 0;
    ASSERT_TRUE(PressDialogButton(dlg, 902));
    EXPECT_EQ(beeps, 0);
    EXPECT_EQ(CFlagLabelCommand::Step(), CFlagLabelCommand::kStepLeader);
    EXPECT_EQ(CFlagLabelCommand::Texts(), 2);
    const FLAG_PARAM& p = CFlagLabelCommand::Param();
    EXPECT_EQ(+p.arrow_kind, 7) << "filled dot";
    EXPECT_DOUBLE_EQ(p.char_height, 4);
    EXPECT_STREQ(p.text1, "first");
    EXPECT_STREQ(p.text2, "second");
    const FLAG_PARAM sent = dlg.Values();
    EXPECT_EQ(std::memcmp(&p, &sent, sizeof p), 0) << "all 697 bytes";
    ASSERT_TRUE(PressDialogButton(dlg, 323));
    EXPECT_EQ(+CWorkList::data.mode, 0);
}

}  // namespace
