// The array dialog offscreen, installed as the program installs it: what
// each field keeps for every kind of text, the refusals of its decide
// buttons, the angle preset from the selection's group, the record the
// module gets (degrees become the program's radians), Enter, Esc and the
// close box.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "array/array_command_register.h"
#include "shared/tests/command_dialog_fixture.h"
#include "workset/workset.h"
#include "zeminfo/zeminfo.h"

namespace {

using ArrayDlgTest = CommandDialogTest<CArrayCommand, InstallArrayDialog, array_command::ResetHooks>;

// The dialog shown for `command` as a selection shows it, its values set.
// The counts are typed under a copy (a move greys them) and stay.
void Shown(CArrayDlg& dlg, int command, const char* pitch_x, const char* count_x, const char* pitch_y,
           const char* count_y) {
    // A failed ASSERT in here returns from this helper only, and the calling test runs on with
    // whatever has been set so far.
    ASSERT_EQ(dlg.OpenFor(257), 1);
    ASSERT_EQ(dlg.ShowForSelection(), 1);
    ASSERT_TRUE(SetDialogEditText(dlg, CArrayDlg::kPitchX, pitch_x));
    ASSERT_TRUE(SetDialogEditText(dlg, CArrayDlg::kCountX, count_x));
    ASSERT_TRUE(SetDialogEditText(dlg, CArrayDlg::kPitchY, pitch_y));
    ASSERT_TRUE(SetDialogEditText(dlg, CArrayDlg::kCountY, count_y));
    // Opening for the real command comes last: with 256 the count boxes turn grey here, after they
    // have been filled.
    ASSERT_EQ(dlg.OpenFor(command), 1);
}

TEST_F(ArrayDlgTest, FieldsKeepTheirOwnLastValueForTextThatGivesNone) {
    CArrayDlg& dlg = CArrayDlg::Instance();
    ASSERT_EQ(dlg.OpenFor(257), 1);
    ASSERT_EQ(dlg.ShowForSelection(), 1);
    EXPECT_EQ(GetFocus(), dlg.GetDlgItem(CArrayDlg::kPitchX)->GetSafeHwnd());
    // Digits only, so the text has the form of a number and is one character over kFieldChars. The
    // rows keep pointers into this string, so it must outlive them.
    const std::string long_text(CArrayDlg::kFieldChars + 1, '1');
    struct Row {
        int field;
        const char* text;
        bool beep;
    };
    // Typed in turn; the pitch y keeps its own value, not the pitch x's.
    const Row rows[] = {
        {CArrayDlg::kPitchX, "12.5", false}, {CArrayDlg::kPitchY, "3", false},
        {CArrayDlg::kPitchX, "inf", true},   {CArrayDlg::kPitchY, "nan", true},
        {CArrayDlg::kPitchY, "abc", true},   {CArrayDlg::kPitchX, "", false},
        {CArrayDlg::kPitchX, long_text.c_str(), true},
        {CArrayDlg::kCountX, "4", false},    {CArrayDlg::kCountX, "1e20", true},
        {CArrayDlg::kCountX, "x", true},     {CArrayDlg::kCountY, "2.9", false},
        {CArrayDlg::kCountY, long_text.c_str(), true},
    };
    // Order matters: each bad text follows a good one in the same field, so the checks after the
    // loop show which value survived. Pitch x takes 12.5, then inf, an empty text and the long
    // text, and still reads 12.5. Only the empty text is dropped without a beep.
    for (const Row& r : rows) {
        const int before = beeps;
        ASSERT_TRUE(SetDialogEditText(dlg, r.field, r.text)) << r.text;
        EXPECT_EQ(beeps > before, r.beep) << r.text;
    }
    EXPECT_EQ(dlg.PitchX(), 12.5);
    EXPECT_EQ(dlg.PitchY(), 3.0);
    EXPECT_EQ(dlg.CountX(), 4);
    // The fraction is cut, not rounded: 2.9 gives 2.
    EXPECT_EQ(dlg.CountY(), 2);
    // Typed numbers keep single precision.
    ASSERT_TRUE(SetDialogEditText(dlg, CArrayDlg::kPitchX, "1000.1"));
    // The float nearest to 1000.1, written out in full, so the exact comparison holds; a value
    // kept as a double would fail it.
    EXPECT_EQ(dlg.PitchX(), 1000.0999755859375);
}

TEST_F(ArrayDlgTest, DecideRefusesWhatWouldMoveNothing) {
    CArrayDlg& dlg = CArrayDlg::Instance();
    struct Row {
        const char* name;
        int command;
        const char* pitch_x;
        const char* count_x;
        const char* pitch_y;
        const char* count_y;
        bool sent;
    };
    // Under 257 a pitch counts only together with its own count: 5 with 0 and 0 with 7 give no
    // copy in either direction, while 5 with 3 is enough even though y has no pitch. Under 256 the
    // counts are ignored, so 5 with 0 is sent and only two zero pitches are refused.
    const Row rows[] = {
        {"both pitches 0", 257, "0", "3", "0", "3", false},
        {"both pitches 0 under a move", 256, "0", "1", "0", "1", false},
        {"a pitch without a count", 257, "5", "0", "0", "7", false},
        {"a y pitch with a count of 0", 257, "0", "1", "5", "0", false},
        {"a pitch with its count, the other count left", 257, "5", "3", "0", "7", true},
        {"a count of 0 under a move", 256, "5", "0", "0", "0", true},
    };
    ModuleBinding module = BindModule<CArrayCommand>();
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        ASSERT_EQ(module.start(r.command), 1);
        Shown(dlg, r.command, r.pitch_x, r.count_x, r.pitch_y, r.count_y);
        const int before = beeps;
        // The press itself succeeds for refused rows too; the refusal shows in the beep and in the
        // dialog staying up.
        ASSERT_TRUE(PressDialogButton(dlg, CArrayDlg::kSameAttributes));
        EXPECT_EQ(beeps == before, r.sent);
        // Sent: the module found nothing held and the dialog hid; refused:
        // the dialog stays with what was typed.
        EXPECT_EQ(dlg.IsWindowVisible() == FALSE, r.sent);
        EXPECT_EQ(DialogItemText(dlg, CArrayDlg::kPitchX), std::string(r.pitch_x));
        dlg.Show(0);
    }
}

TEST_F(ArrayDlgTest, CountsAreGreyedUnderAMoveAndANegativeOneBecomesOne) {
    CArrayDlg& dlg = CArrayDlg::Instance();
    // The -3 is typed while the box is still enabled. Count y keeps its 2 across the switch to
    // 256, so the 1 read for count x comes from the negative entry and not from a reset.
    Shown(dlg, 257, "1", "-3", "1", "2");
    EXPECT_TRUE(dlg.GetDlgItem(CArrayDlg::kCountX)->IsWindowEnabled());
    ASSERT_EQ(dlg.OpenFor(256), 1);
    EXPECT_EQ(dlg.CountX(), 1);
    EXPECT_EQ(dlg.CountY(), 2);
    EXPECT_FALSE(dlg.GetDlgItem(CArrayDlg::kCountX)->IsWindowEnabled());
    EXPECT_FALSE(dlg.GetDlgItem(CArrayDlg::kCountY)->IsWindowEnabled());
}

TEST_F(ArrayDlgTest, TheAnglePresetFollowsTheSelectionsGroup) {
    CArrayDlg& dlg = CArrayDlg::Instance();
    ASSERT_EQ(dlg.OpenFor(257), 1);
    ASSERT_EQ(dlg.ShowForSelection(0.0), 1);
    EXPECT_EQ(DialogItemText(dlg, CArrayDlg::kAngle), "0");
    // The preset is the group's angle negated, and negating 0.0 gives -0.0, which compares equal
    // to 0.0; only the sign bit tells them apart.
    EXPECT_FALSE(std::signbit(dlg.Angle()));
    ASSERT_TRUE(SetDialogEditText(dlg, CArrayDlg::kAngle, "12"));  // replaced by the preset
    // The group's angle goes in as radians and comes out as degrees with the sign turned: about
    // 0.5236 becomes -30.
    ASSERT_EQ(dlg.ShowForSelection(30.0 / 180.0 * 3.1415926535898), 1);
    EXPECT_NEAR(dlg.Angle(), -30.0, 1e-9);
    // Only the start is compared, since the conversion may leave decimals behind the -30.
    EXPECT_EQ(DialogItemText(dlg, CArrayDlg::kAngle).substr(0, 3), "-30");
}

TEST_F(ArrayDlgTest, NinetyDegreesReachTheModuleAsTheProgramsQuarterTurn) {
    CArrayDlg& dlg = CArrayDlg::Instance();
    ASSERT_EQ(dlg.OpenFor(257), 1);
    ASSERT_EQ(dlg.ShowForSelection(), 1);
    ASSERT_TRUE(SetDialogEditText(dlg, CArrayDlg::kAngle, "90"));
    ASSERT_TRUE(SetDialogEditText(dlg, CArrayDlg::kPitchX, "5"));
    const ARRAY_COPY_PARAM p = dlg.Record();
    // Compared exactly on purpose: the program's pi stops at 13 decimals, so a quarter turn taken
    // from a full-precision pi would differ in the last bits and fail. The unary plus passes a
    // copy of the value instead of a reference to the member.
    EXPECT_EQ(+p.angle, 90 / 180.0 * 3.1415926535898);
    EXPECT_EQ(+p.angle, 1.5707963267949);
    EXPECT_EQ(dlg.Angle(), 90.0) << "the dialog keeps degrees";
}

TEST_F(ArrayDlgTest, EnterDecidesAndEscAndTheCloseBoxEndTheCommand) {
    CArrayDlg& dlg = CArrayDlg::Instance();
    ModuleBinding module = BindModule<CArrayCommand>();
    ASSERT_EQ(module.start(257), 1);
    Shown(dlg, 257, "5", "1", "0", "1");
    PressDialogKey(dlg, CArrayDlg::kPitchX, VK_RETURN);
    EXPECT_FALSE(dlg.IsWindowVisible()) << "Enter decides";
    // A hidden dialog does not mean an ended command: after Enter the mode is still 257, while the
    // three ways below bring it to 0.
    EXPECT_EQ(+CWorkList::data.mode, 257) << "the command stays";
    for (int way = 0; way < 3; ++way) {
        SCOPED_TRACE(way);
        // Started anew on each pass, because the way before has released the command.
        ASSERT_EQ(module.start(257), 1);
        ASSERT_EQ(dlg.ShowForSelection(), 1);
        if (way == 0) PressDialogKey(dlg, CArrayDlg::kPitchX, VK_ESCAPE);
        if (way == 1) {
            ASSERT_TRUE(PressDialogButton(dlg, CModuleDialog::kCancel));
        }
        // SendMessage returns only after the close has been handled, so the state can be checked
        // at once.
        if (way == 2) dlg.SendMessage(WM_CLOSE, 0, 0);
        EXPECT_FALSE(dlg.IsWindowVisible());
        EXPECT_EQ(+CWorkList::data.mode, 0) << "released";
    }
    ExpectMenuItems(array_command::kPopupMenu, {560, 561, 562, 563, 564, 565, 566, 567});
}

}  // namespace
