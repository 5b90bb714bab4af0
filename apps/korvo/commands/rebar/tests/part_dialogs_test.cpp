// The hook, joint and section dialogs offscreen: their first values, the
// sizes each hook or joint kind turns on, the series switch, the record
// each decide hands to the module (its length and the places its values
// take), the section dialog's layout following the id it was set up for,
// and the pitches no row can be set out at, refused with a beep.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "rebar/bar_joint_dlg.h"
#include "rebar/hook_shape_dlg.h"
#include "rebar/section_bar_dlg.h"
#include "rebar/tests/rebar_dialog_support.h"

namespace {

using PartDialogsTest = rebar_test::RebarDialogTest;
using rebar_test::Choose;
using rebar_test::Recording;

// Fills in and presses the dialogs by control id, then inspects the record a decide would hand on.
// The Recording wrapper keeps these records in its sent list, so most tests need no running
// module, and the last one goes through the real command and the dialog's shared instance instead.
// A test shows the dialog for a command id, chooses a kind or types values, presses a button, and
// checks either which fields are on or the bytes sent. Refusals are read from the fixture's beep
// counter, an empty sent list and a dialog that stays visible.
std::string FieldsOn(const CDialog& dlg, std::initializer_list<int> ids) {
    std::string on;
    for (int id : ids) on += DialogItemEnabled(dlg, id) ? '1' : '0';
    return on;
}

bool AllZero(const char* bytes, size_t n) {
    for (size_t i = 0; i < n; ++i) {
        if (bytes[i] != 0) return false;
    }
    return true;
}

// The three fields are the radius, the length and the second length, in that order. Kind 0 uses
// none of them, kinds 1 and 3 the radius and the length, and kind 2 the two lengths without the
// radius.
TEST_F(PartDialogsTest, TheHookDialogTurnsOnTheSizesOfItsKind) {
    Recording<CHookShapeDlg> hook;
    ASSERT_EQ(hook.ShowFor(1035), 1);
    EXPECT_EQ(std::stod(DialogItemText(hook, 139)), 10);
    EXPECT_EQ(std::stod(DialogItemText(hook, 140)), 100);
    EXPECT_EQ(std::stod(DialogItemText(hook, 141)), 50);
    const struct {
        int kind;
        const char* on;
    } cases[] = {{0, "000"}, {1, "110"}, {2, "011"}, {3, "110"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        Choose(hook, CHookShapeDlg::kKind, c.kind);
        EXPECT_EQ(FieldsOn(hook, {139, 140, 141}), c.on);
    }
}

// Kind 2 has its radius field turned off, yet the record still carries the radius 10 it was shown
// with: turning a field off does not clear its value.
TEST_F(PartDialogsTest, TheHookDecideFillsOnlyTheStartHooksPlace) {
    Recording<CHookShapeDlg> hook;
    ASSERT_EQ(hook.ShowFor(1035), 1);
    Choose(hook, CHookShapeDlg::kKind, 2);
    ASSERT_TRUE(SetDialogEditText(hook, 141, "32"));
    ASSERT_TRUE(PressDialogButton(hook, IDOK));
    ASSERT_EQ(hook.sent.size(), 1u);
    const DDE_BUF& r = hook.sent[0];
    EXPECT_EQ(r.length, 210);
    EXPECT_EQ(r.code, 901);
    EXPECT_EQ(r.command, 1035);
    B_RCBDECIDE d{};
    // The full record is copied whatever length was sent, so the bar's place in front and the end
    // hook's place behind can be checked for zeros as well as the start hook between them.
    std::memcpy(&d, r.payload, sizeof d);
    EXPECT_TRUE(AllZero(r.payload, sizeof(B_RCBONE)));
    EXPECT_EQ(+d.start.shape, 2);
    EXPECT_EQ(+d.start.radius, 10);
    EXPECT_EQ(+d.start.length, 100);
    EXPECT_EQ(+d.start.length2, 32);
    EXPECT_TRUE(AllZero(r.payload + offsetof(B_RCBDECIDE, end), sizeof(RCB_HOOK)));
}

// Fields 106, 107 and 108 are the sizes A, B and C. Kind 0 needs no C, and kind 3, a single point,
// takes only A as its size. The pitch field depends on the series switch alone, so it is still off
// after the loop has gone through the kinds.
TEST_F(PartDialogsTest, TheJointDialogTurnsOnTheSizesOfItsKindAndThePitchOfASeries) {
    Recording<CBarJointDlg> joint;
    ASSERT_EQ(joint.ShowFor(1036), 1);
    EXPECT_EQ(std::stod(DialogItemText(joint, CBarJointDlg::kPitch)), 2000);
    EXPECT_FALSE(joint.IsDlgButtonChecked(CBarJointDlg::kSeries));
    const struct {
        int kind;
        const char* on;
    } cases[] = {{0, "110"}, {1, "111"}, {2, "111"}, {3, "100"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        Choose(joint, CBarJointDlg::kKind, c.kind);
        EXPECT_EQ(FieldsOn(joint, {106, 107, 108}), c.on);
    }
    EXPECT_FALSE(DialogItemEnabled(joint, CBarJointDlg::kPitch));
    ASSERT_TRUE(PressDialogButton(joint, CBarJointDlg::kSeries));
    EXPECT_TRUE(joint.IsDlgButtonChecked(CBarJointDlg::kSeries));
    EXPECT_TRUE(DialogItemEnabled(joint, CBarJointDlg::kPitch));
    // A second press turns the switch back off, and the pitch field must follow it in both
    // directions.
    ASSERT_TRUE(PressDialogButton(joint, CBarJointDlg::kSeries));
    EXPECT_FALSE(DialogItemEnabled(joint, CBarJointDlg::kPitch));
}

TEST_F(PartDialogsTest, TheJointDecideSendsTheJointRecord) {
    Recording<CBarJointDlg> joint;
    ASSERT_EQ(joint.ShowFor(1036), 1);
    Choose(joint, CBarJointDlg::kKind, 1);
    // Size C is typed while A is left alone, so the record must show the 45 next to the default
    // 100.
    ASSERT_TRUE(SetDialogEditText(joint, 108, "45"));
    ASSERT_TRUE(PressDialogButton(joint, CBarJointDlg::kSeries));
    ASSERT_TRUE(SetDialogEditText(joint, CBarJointDlg::kPitch, "1000"));
    ASSERT_TRUE(PressDialogButton(joint, IDOK));
    ASSERT_EQ(joint.sent.size(), 1u);
    EXPECT_EQ(joint.sent[0].length, 67);
    B_RCBJOINT j{};
    std::memcpy(&j, joint.sent[0].payload, sizeof j);
    EXPECT_EQ(+j.hit, 0);
    EXPECT_EQ(+j.kind, 1);
    EXPECT_EQ(+j.series, 1);
    EXPECT_EQ(+j.a, 100);
    EXPECT_EQ(+j.c, 45);
    EXPECT_EQ(+j.pitch, 1000);
    EXPECT_EQ(+j.bar, 0) << "the picked bar is the module's";
}

// The pitch is judged only when the series switch is on: 0 and -200 are refused, 1 is accepted,
// and 0 passes for a single joint. The limit lies somewhere above 0 and no higher than 1; these
// cases do not fix it any closer.
TEST_F(PartDialogsTest, ARowThatCannotBeSetOutIsRefused) {
    struct Case {
        const char* what;
        bool series;  // the joint dialog
        const char* pitch;
        bool sent;
    } const cases[] = {
        {"a series at 0", true, "0", false},
        {"a series walking backwards", true, "-200", false},
        {"a series at 1", true, "1", true},
        {"one joint: the pitch is not used", false, "0", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Recording<CBarJointDlg> joint;
        ASSERT_EQ(joint.ShowFor(1036), 1);
        if (c.series) {
            ASSERT_TRUE(PressDialogButton(joint, CBarJointDlg::kSeries));
            ASSERT_TRUE(SetDialogEditText(joint, CBarJointDlg::kPitch, c.pitch));
        } else {
            // With the series off the pitch field is disabled, so the zero is put straight into
            // the dialog's value instead of being typed.
            joint.pitch = 0;
        }
        // The counter runs on through the loop, so each case compares it with its own starting
        // value.
        const int beeps_before = beeps;
        PressDialogButton(joint, IDOK);
        EXPECT_EQ(joint.sent.size(), c.sent ? 1u : 0u);
        EXPECT_EQ(beeps - beeps_before, c.sent ? 0 : 1);
        // The comparison with FALSE turns the Windows BOOL into a C++ bool, which can then be set
        // against the expected flag.
        EXPECT_EQ(joint.IsWindowVisible() != FALSE, !c.sent) << "a refused decide keeps the dialog";
    }
}

// Id 1032 must give layout 2 and id 1033 layout 3, with the same defaults of size 10 and pitch
// 500. In the second part a pitch of 0 or -5 and a size of 0 are each refused on their own, the
// other value keeping its default.
TEST_F(PartDialogsTest, TheSectionDialogTakesTheLayoutOfItsIdAndRefusesNoPitchOrSize) {
    for (int id : {1032, 1033}) {
        SCOPED_TRACE(id);
        Recording<CSectionBarDlg> section;
        // The layout comes from the id given here, so the setup goes before the dialog is shown
        // and decided.
        section.SetupFor(id);
        ASSERT_EQ(section.ShowFor(id), 1);
        EXPECT_EQ(std::stod(DialogItemText(section, CSectionBarDlg::kSize)), 10);
        EXPECT_EQ(std::stod(DialogItemText(section, CSectionBarDlg::kPitch)), 500);
        ASSERT_TRUE(PressDialogButton(section, IDOK));
        ASSERT_EQ(section.sent.size(), 1u);
        EXPECT_EQ(section.sent[0].length, 67);
        B_RCBONE b{};
        std::memcpy(&b, section.sent[0].payload, sizeof b);
        EXPECT_EQ(+b.layout, id == 1032 ? 2 : 3);
        EXPECT_EQ(+b.size, 10);
        EXPECT_EQ(+b.pitch, 500);
    }
    const struct {
        int field;
        const char* text;
    } refused[] = {{CSectionBarDlg::kPitch, "0"}, {CSectionBarDlg::kPitch, "-5"}, {CSectionBarDlg::kSize, "0"}};
    for (const auto& r : refused) {
        SCOPED_TRACE(r.text);
        // Each refusal gets a new dialog, so a bad value typed in one case cannot be the reason
        // for the beep in the next.
        Recording<CSectionBarDlg> section;
        ASSERT_EQ(section.ShowFor(1032), 1);
        ASSERT_TRUE(SetDialogEditText(section, r.field, r.text));
        const int beeps_before = beeps;
        PressDialogButton(section, IDOK);
        EXPECT_TRUE(section.sent.empty());
        EXPECT_EQ(beeps - beeps_before, 1);
        EXPECT_TRUE(section.IsWindowVisible());
    }
}

// Here the decide is not recorded but travels to the module, which moves on to its first pick.
// Layout 3 in the module's state shows that its start had set the dialog up for 1033.
TEST_F(PartDialogsTest, TheModuleSetsUpTheSectionDialogForItsId) {
    ASSERT_EQ(BindModule<CRebarCommand>().start(1033), 1);
    ASSERT_TRUE(CSectionBarDlg::Instance().IsWindowVisible());
    ASSERT_TRUE(PressDialogButton(CSectionBarDlg::Instance(), IDOK));
    EXPECT_EQ(CRebarCommand::State().step, kFirstPick);
    EXPECT_EQ(+CRebarCommand::State().bar.layout, 3);
    // The shared instance may hold a size from earlier use, so the module's value is compared with
    // the dialog's own and not with the default 10.
    EXPECT_EQ(+CRebarCommand::State().bar.size, CSectionBarDlg::Instance().size);
}

}  // namespace
