// The placed parts' dialogs offscreen, installed as the program installs
// them and handing their records to the real modules: the defaults and the
// kinds' lists, the edits each kind uses, the refusals of what builds no
// part (empty, zero, negative, "nan", "inf" and letters), the decide that
// sends the whole record, Esc that only hides, the close box that ends the
// command, and the values kept from one start to the next.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "machine/bolt_plan_command_register.h"
#include "machine/bolt_plan_dlg.h"
#include "machine/gear_command_register.h"
#include "machine/gear_dlg.h"
#include "machine/hole_command_register.h"
#include "machine/hole_dlg.h"
#include "machine/spring_command_register.h"
#include "machine/spring_dlg.h"
#include "machine/tests/part_dialog_fixture.h"
#include "PeerLink/PeerLink.h"
#include "objset/objset.h"
#include "platform/controls.h"
#include "platform/ui.h"
#include "shared/tests/dialog_input.h"

namespace {

using dialog_input::Press;
using dialog_input::Type;

// Each test gets all four modules installed, whichever it drives. The base fixture's TearDown
// releases them and destroys their windows, so a test may end with its command still running.
class PartDialogsTest : public PartDialogTest {
protected:
    void SetUp() override {
        // The base goes first: it sets the hooks that count beeps and catch message boxes before a
        // module can raise either.
        PartDialogTest::SetUp();
        Install<CBoltPlanCommand>(InstallBoltPlanCommand, BoltPlanDialog);
        Install<CSpringCommand>(InstallSpringCommand, SpringDialog);
        Install<CGearCommand>(InstallGearCommand, GearDialog);
        Install<CHoleCommand>(InstallHoleCommand, HoleDialog);
    }
};

TEST_F(PartDialogsTest, TheBoltDialogOpensWithTheHexagonBoltOfSize8) {
    ASSERT_EQ(CBoltPlanCommand().Start(811), 1);
    CBoltPlanDlg& d = BoltPlanDialog();
    ASSERT_TRUE(Shown(d));
    EXPECT_STREQ(d.Record().kind, "六角ボルト");
    EXPECT_EQ(Text(d, 106), "8");
    EXPECT_EQ(Text(d, 139), "3");
    // Field 139 is the screw diameter, which only some kinds use. The test moves from a kind
    // without it to the nut and on to another without it, so both enabling and disabling are seen.
    EXPECT_FALSE(Enabled(d, 139));
    EXPECT_EQ(d.Stem(), "bolt2_1");
    Choose(d, 266, 5);
    EXPECT_STREQ(d.Record().kind, "ナット");
    EXPECT_TRUE(Enabled(d, 139));
    EXPECT_EQ(d.Stem(), "nato2_1");
    Choose(d, 266, 3);
    EXPECT_FALSE(Enabled(d, 139));
    // A disabled field still keeps its value in the record, so passing through a kind that ignores
    // it loses nothing.
    EXPECT_EQ(+d.Record().value[1], 3) << "the screw diameter kept";
}

TEST_F(PartDialogsTest, TheDecideSendsTheWholeRecordOrBeepsAndStays) {
    ASSERT_EQ(CBoltPlanCommand().Start(811), 1);
    CBoltPlanDlg& d = BoltPlanDialog();
    struct Case {
        const char* what;
        int kind;
        const char* size;
        const char* screw;
        bool accepted;
    };
    // The last two cases carry the same screw 0 and differ only in kind: it refuses the nut, which
    // uses the value, and is ignored for the bolt. "nan" and "inf" are listed because common
    // number parsers accept them as numbers.
    const Case cases[] = {
        {"size 0", 0, "0", "3", false},
        {"negative size", 0, "-8", "3", false},
        {"nan", 0, "nan", "3", false},
        {"inf", 0, "inf", "3", false},
        {"nut, screw 0", 5, "8", "0", false},
        {"bolt, screw 0", 0, "8", "0", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An accepted case leaves the command at the position step with its dialog hidden, so
        // every round starts the command again and releases it at the end.
        CBoltPlanCommand().Start(811);
        // The fields start from a size that builds.
        Type(d, 106, "8");
        Type(d, 139, "3");
        // The kind is set before the values under test, and the screw is typed even where the kind
        // disables its field. That is how the bolt gets a 0 it must ignore.
        Choose(d, 266, c.kind);
        Type(d, 106, c.size);
        Type(d, 139, c.screw);
        // `beeps` counts over the whole test, so each case compares with the count just before its
        // own press.
        const int before = beeps;
        Press(d, 902);
        EXPECT_EQ(beeps, before + (c.accepted ? 0 : 1));
        EXPECT_EQ(Shown(d), !c.accepted);
        // The step shows whether the record went on: an accepted one moves the command to the
        // position, a refused one leaves it at the parameters.
        EXPECT_EQ(CBoltPlanCommand::Shared().step, c.accepted ? placed_part::kStepPosition
                                                              : placed_part::kStepParameters);
        if (!c.accepted) {
            EXPECT_EQ(Text(d, 106), c.size) << "the text stays as typed";
        }
        CBoltPlanCommand().Release();
    }
}

TEST_F(PartDialogsTest, LettersKeepTheFieldsOwnValue) {
    ASSERT_EQ(CBoltPlanCommand().Start(811), 1);
    CBoltPlanDlg& d = BoltPlanDialog();
    Type(d, 106, "12");
    Type(d, 139, "abc");
    // Text that is no number leaves that field's earlier value in the record, here the 3 from the
    // start, while the other field's 12 is taken as usual.
    EXPECT_EQ(+d.Record().value[0], 12);
    EXPECT_EQ(+d.Record().value[1], 3) << "not the 12 typed into the other field";
    Type(d, 106, "0.1");
    // The typed number passes through a float: 0.1 becomes about 0.1000000015 as a double, so a
    // compare with plain 0.1 would fail.
    EXPECT_EQ(+d.Record().value[0], static_cast<double>(0.1f)) << "single precision";
}

TEST_F(PartDialogsTest, EscHidesTheDialogAndTheCloseBoxEndsTheCommand) {
    ASSERT_EQ(CBoltPlanCommand().Start(811), 1);
    CBoltPlanDlg& d = BoltPlanDialog();
    // Esc reaches the dialog as the command IDCANCEL and the close box as WM_CLOSE, and the two
    // must stay apart: the first only hides the window, the second also sets the mode back to 0.
    d.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    EXPECT_FALSE(Shown(d));
    EXPECT_EQ(CWorkList::data.mode, 811) << "the command goes on";
    CBoltPlanCommand().OnMouse(WM_LBUTTONDOWN, 0, 100, 100);
    EXPECT_TRUE(Shown(d)) << "a click shows it again";
    d.SendMessage(WM_CLOSE, 0, 0);
    EXPECT_FALSE(Shown(d));
    EXPECT_EQ(CWorkList::data.mode, 0);
    ASSERT_EQ(CBoltPlanCommand().Start(811), 1);
    // Button 323 ends the command as the close box does. It needs a fresh start, since the mode is
    // already 0 after the close.
    Press(d, 323);
    EXPECT_EQ(CWorkList::data.mode, 0);
}

TEST_F(PartDialogsTest, TheSpringDialogEnablesCForTheTorsionSpringOnly) {
    ASSERT_EQ(CSpringCommand().Start(812), 1);
    CSpringDlg& d = SpringDialog();
    EXPECT_STREQ(d.Record().kind, "圧縮コイルばね");
    EXPECT_EQ(Text(d, 106), "50");
    EXPECT_EQ(Text(d, 110), "12");
    EXPECT_FALSE(Enabled(d, 108));
    Choose(d, 266, 2);
    EXPECT_TRUE(Enabled(d, 108));
    EXPECT_EQ(d.Stem(), "coil3");
    Choose(d, 266, 1);
    // Going from the torsion spring to another kind has to disable C again, not just leave it
    // disabled from the start.
    EXPECT_FALSE(Enabled(d, 108));
    Choose(d, 267, 1);
    EXPECT_EQ(+d.Record().option, 1);

    // 13 turns of wire 1 do not fit 50.
    Choose(d, 266, 0);
    Type(d, 110, "13");
    Press(d, 902);
    EXPECT_EQ(beeps, 1);
    EXPECT_TRUE(Shown(d));
    // The correction is made in the same open dialog: a refusal must leave it usable without a new
    // start.
    Type(d, 110, "12");
    Press(d, 902);
    EXPECT_FALSE(Shown(d));
    EXPECT_EQ(CSpringCommand::Shared().step, placed_part::kStepPosition);
    // These read the command's own record, not the dialog's, and so show that kind, option and
    // turns were all handed over.
    EXPECT_STREQ(CSpringCommand::Shared().record.kind, "圧縮コイルばね");
    EXPECT_EQ(+CSpringCommand::Shared().record.option, 1);
    EXPECT_EQ(+CSpringCommand::Shared().record.value[4], 12);

    // The next start shows what the user left.
    CSpringCommand().Release();
    ASSERT_EQ(CSpringCommand().Start(812), 1);
    // Release ends the command but leaves the dialog's values, so the option and the turns come
    // back rather than the defaults.
    EXPECT_EQ(+d.Record().option, 1);
    EXPECT_EQ(Text(d, 110), "12");
}

TEST_F(PartDialogsTest, TheSpringsTurnsAreShownWithTheProgramsDecimalsLikeItsSizes) {
    const auto decimals = CPeerLink::prt_pos;
    // The decimals are a static setting of the whole program, so the old value is kept for the end
    // of the test. It is changed before Start so that the fields are filled with three decimals.
    CPeerLink::prt_pos = 3;
    ASSERT_EQ(CSpringCommand().Start(812), 1);
    CSpringDlg& d = SpringDialog();
    EXPECT_EQ(Text(d, 106), "50.000");
    EXPECT_EQ(Text(d, 110), "12.000");
    Type(d, 110, "12.5");
    CSpringCommand().Release();
    ASSERT_EQ(CSpringCommand().Start(812), 1);
    // "12.5" was typed with one decimal. The next start writes the kept value anew, which gives
    // "12.500".
    EXPECT_EQ(Text(d, 110), "12.500");
    CPeerLink::prt_pos = decimals;
}

TEST_F(PartDialogsTest, TheGearDialogDerivesItsDiametersAndEnablesTheSideViewsFields) {
    ASSERT_EQ(CGearCommand().Start(813), 1);
    CGearDlg& d = GearDialog();
    EXPECT_EQ(Text(d, CGearDlg::kPitch), "100");
    EXPECT_EQ(Text(d, CGearDlg::kTip), "120");
    EXPECT_EQ(d.IsDlgButtonChecked(CGearDlg::kPlan), BST_CHECKED);
    for (int id : {CGearDlg::kFaceWidth, CGearDlg::kBossDiameter, CGearDlg::kBossWidth}) EXPECT_FALSE(Enabled(d, id));
    Type(d, CGearDlg::kModule, "2");
    // Module 2 with a pitch diameter of 20 means ten teeth. The tip adds one module on each side:
    // 20 + 2 * 2 = 24.
    EXPECT_EQ(Text(d, CGearDlg::kPitch), "20");
    EXPECT_EQ(Text(d, CGearDlg::kTip), "24") << "the teeth one module above the pitch circle";
    Type(d, CGearDlg::kTip, "25");
    EXPECT_EQ(+d.Record().value[6], 25) << "the tip may be typed over";
    // Only the click's notification is sent and no button is checked by the test, so the dialog
    // itself has to move the check from plan to side.
    d.SendMessage(WM_COMMAND, MAKEWPARAM(CGearDlg::kSide, BN_CLICKED), 0);
    EXPECT_EQ(d.IsDlgButtonChecked(CGearDlg::kSide), BST_CHECKED);
    EXPECT_EQ(d.IsDlgButtonChecked(CGearDlg::kPlan), BST_UNCHECKED);
    for (int id : {CGearDlg::kFaceWidth, CGearDlg::kBossDiameter, CGearDlg::kBossWidth}) EXPECT_TRUE(Enabled(d, id));
    EXPECT_EQ(+d.Record().option, 0);
    // A module of 0 makes no gear.
    Type(d, CGearDlg::kModule, "0");
    Press(d, 902);
    EXPECT_EQ(beeps, 1);
    EXPECT_TRUE(Shown(d));
}

TEST_F(PartDialogsTest, TheHoleDialogListsTheKindsOfItsViewAndEnablesWhatEachUses) {
    ASSERT_EQ(CHoleCommand().Start(818), 1);
    CHoleDlg& d = HoleDialog();
    EXPECT_STREQ(d.Record().kind, "キリ");
    EXPECT_EQ(dynamic_cast<CComboBox*>(d.GetDlgItem(266))->GetCount(), 2);
    struct Case {
        int view;  // 220 or 221
        int item;
        const char* kind;
        bool on[6];  // A, B, C, D, distance, pitch
    };
    // The item counts within the list of its view: item 0 is キリ under 220 but ザグリ under 221. The
    // view is therefore clicked before the item is chosen.
    const Case cases[] = {
        {220, 0, "キリ", {true, false, false, false, true, true}},
        {220, 1, "長円", {true, true, false, false, false, false}},
        {221, 0, "ザグリ", {true, true, true, true, false, false}},
        {221, 2, "貫通しでない", {true, true, false, false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        d.SendMessage(WM_COMMAND, MAKEWPARAM(c.view, BN_CLICKED), 0);
        Choose(d, 266, c.item);
        EXPECT_STREQ(d.Record().kind, c.kind);
        for (int k = 0; k < 6; ++k) EXPECT_EQ(Enabled(d, CHoleDlg::kFields[k]), c.on[k]) << k;
    }
    EXPECT_FALSE(Enabled(d, CHoleDlg::kFields[6])) << "the thread depth only when tapped";
    // Sending the notification does not change the box, so the check is set first for the dialog
    // to read when the click arrives.
    d.CheckDlgButton(CHoleDlg::kTapped, BST_CHECKED);
    d.SendMessage(WM_COMMAND, MAKEWPARAM(CHoleDlg::kTapped, BN_CLICKED), 0);
    EXPECT_TRUE(Enabled(d, CHoleDlg::kFields[6]));
    EXPECT_EQ(+d.Record().option, 1);
    // The next start: the first kind of the view last chosen.
    CHoleCommand().Release();
    ASSERT_EQ(CHoleCommand().Start(818), 1);
    // The loop left view 221 on its item 2, 貫通しでない. The view survives the release but the item
    // does not, so the list is back at item 0.
    EXPECT_STREQ(d.Record().kind, "ザグリ");
}

}  // namespace
