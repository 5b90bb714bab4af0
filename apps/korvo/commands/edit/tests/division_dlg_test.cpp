// The division commands' dialogs offscreen, installed as the program
// installs them: the count of "分割" (307) taken only as a whole number
// from 1 to the largest int32 and handed through the dispatcher to the
// command it names; "線分Ｎ分割" (318) with its int16 count, a length that
// must not be 0 and the slope sent in radians; "線上任意点" (319) with its
// base point switch. Every refused text beeps and keeps the dialog open.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "edit/divide_join_command_register.h"
#include "edit/line_divide_command_register.h"
#include "edit/parallel_divide_command_register.h"
#include "edit/point_on_line_dlg.h"
#include "shared/count_field.h"
#include "shared/tests/command_dialog_fixture.h"
#include "workset/workset.h"

namespace {

// Rounded to 13 decimals, this lies about 7e-15 above pi, so the slopes further down are compared
// within 1e-9 and not for equality.
constexpr double kPi = 3.1415926535898;

// A text counts by the number it begins with, cut toward zero and then held against the range:
// "7abc" gives 7, "-2.5" gives -2, and "0.5" becomes 0, which is below a lowest of 1.
TEST(CountText, OnlyFiniteWholePartsWithinTheRangeAreCounts) {
    struct Case {
        const char* text;
        // Both bounds belong to the range: with INT16_MAX as the highest, 32767 is taken and 32768
        // is not.
        int32_t lowest, highest;
        bool taken;
        int32_t count;
    };
    // Near 2^31 single-precision numbers lie 128 apart, so 2147483520 (2^31 - 128) is the largest
    // one an int32 can hold, and 2147483647 rounds up out of the range. 65538 shows that the range
    // is checked before the number is narrowed: cut to 16 bits it would pass as 2.
    const Case cases[] = {
        {"3", 1, INT32_MAX, true, 3},
        {"2.9", 1, INT32_MAX, true, 2},
        {"7abc", 1, INT32_MAX, true, 7},
        {"-2.5", -10, 10, true, -2},
        {"2147483520", 1, INT32_MAX, true, 2147483520},
        // Read as a single-precision number this is 2^31: beyond the int32.
        {"2147483647", 1, INT32_MAX, false, 0},
        {"1e10", 1, INT32_MAX, false, 0},
        {"-1e10", INT32_MIN, INT32_MAX, false, 0},
        {"0.5", 1, INT32_MAX, false, 0},
        {"0", 1, INT32_MAX, false, 0},
        {"-4", 1, INT32_MAX, false, 0},
        {"32767", INT16_MIN, INT16_MAX, true, 32767},
        {"32768", INT16_MIN, INT16_MAX, false, 0},
        {"-32769", INT16_MIN, INT16_MAX, false, 0},
        {"65538", INT16_MIN, INT16_MAX, false, 0},
        {"", 1, INT32_MAX, false, 0},
        {"abc", 1, INT32_MAX, false, 0},
        {"inf", 1, INT32_MAX, false, 0},
        {"-inf", INT32_MIN, INT32_MAX, false, 0},
        {"nan", 1, INT32_MAX, false, 0},
        {"1e40", 1, INT32_MAX, false, 0},
    };
    for (const Case& c : cases) {
        // No row expects -77, so finding it afterwards proves that a refused text wrote nothing,
        // not even a 0.
        int32_t count = -77;
        EXPECT_EQ(ParseCountText(c.text, c.lowest, c.highest, &count), c.taken) << c.text;
        EXPECT_EQ(count, c.taken ? c.count : -77) << c.text << ": a refused text leaves the count";
    }
}

// ---- "分割" ----

using DivideJoinDlgTest = CommandDialogTest<CDivideJoinCommand, InstallDivideJoinCommand, ResetDivideJoinHooks>;

// Runs the whole way from the typed text to the command: the decide button parses the text, the
// record goes through the dispatcher, and the bound command's own count is read back.
TEST_F(DivideJoinDlgTest, TheCountReachesTheCommandOnlyAsAWholeNumberAboveZero) {
    ModuleBinding module = BindModule<CDivideJoinCommand>();
    ASSERT_EQ(module.start(263), 1);
    CDivisionCountDlg& dlg = CDivisionCountDlg::For(263);
    ASSERT_TRUE(dlg.IsWindowVisible()) << "the start shows the dialog";
    // The dialog objects live as long as the process: the first count is
    // shown only at their first use.
    static bool first_use = true;
    // The flag matters when the test runs again in the same process, as with --gtest_repeat: the
    // field then still holds the last text typed below, not "2".
    if (first_use) {
        EXPECT_EQ(DialogItemText(dlg, CDivisionCountDlg::kCount), "2");
    }
    first_use = false;
    EXPECT_EQ(GetFocus(), dlg.GetDlgItem(CDivisionCountDlg::kCount)->GetSafeHwnd());
    EXPECT_NE(&dlg, &CDivisionCountDlg::For(264)) << "each command has a dialog of its own";

    struct Case {
        const char* text;
        int32_t taken;  // 0: refused
    };
    const Case cases[] = {
        {"3", 3},   {"2.9", 2}, {"2147483520", 2147483520}, {"0.5", 0}, {"0", 0},          {"-4", 0},   {"", 0},
        {"abc", 0}, {"inf", 0}, {"nan", 0},                 {"1e10", 0}, {"2147483647", 0}, {"1e40", 0},
    };
    for (const Case& c : cases) {
        // "パラメータを変更": the count forgotten, the dialog up again.
        ASSERT_EQ(module.on_popup(CDivideJoinCommand::kNewCount), 1);
        ASSERT_TRUE(dlg.IsWindowVisible()) << c.text;
        beeps = 0;
        ASSERT_TRUE(SetDialogEditText(dlg, CDivisionCountDlg::kCount, c.text)) << c.text;
        ASSERT_TRUE(PressDialogButton(dlg, CModuleDialog::kDecide));
        // The popup above set the command's count back to 0, so 0 here means that nothing arrived.
        // Without that step a refused text would show the count of the row before it.
        EXPECT_EQ(CDivideJoinCommand::Count(), c.taken) << c.text;
        EXPECT_EQ(beeps, c.taken > 0 ? 0 : 1) << c.text;
        EXPECT_EQ(dlg.IsWindowVisible(), c.taken == 0) << c.text << ": a refused count keeps the dialog";
        if (c.taken == 0) {
            EXPECT_EQ(GetFocus(), dlg.GetDlgItem(CDivisionCountDlg::kCount)->GetSafeHwnd()) << c.text << ": to type again";
        }
    }

    // Shown again, the text is as the user left it.
    ASSERT_EQ(dlg.Show(1), 1);
    // This is the last row of the table, a refused text: the dialog keeps what was typed, not the
    // last count taken.
    EXPECT_EQ(DialogItemText(dlg, CDivisionCountDlg::kCount), "1e40");
    // Cancel ends the command.
    ASSERT_TRUE(PressDialogButton(dlg, CModuleDialog::kCancel));
    EXPECT_EQ(+CWorkList::data.mode, 0);
    EXPECT_FALSE(dlg.IsWindowVisible());
}

// Outlives a single test, so the test clears it before use. It holds copies of the records, which
// can be examined after the dialog's call has returned.
std::vector<DDE_BUF> g_received;

TEST_F(DivideJoinDlgTest, RecordsGoToTheCommandTheDialogWasShownFor) {
    InstallParallelDivideCommand();
    ModuleBinding recording{};
    recording.on_command = [](DDE_BUF* r) {
        g_received.push_back(*r);
        return 1;
    };
    // Puts the recorder in the place of the real command under the same name, so the dispatcher
    // hands it whatever the dialog for 264 sends. It has to follow the install, which registers
    // the real command.
    ASSERT_EQ(CModuleRegistry::Register("CParallelDivideCommand", recording), 1);
    g_received.clear();
    CDivisionCountDlg& dlg = CDivisionCountDlg::For(264);
    ASSERT_EQ(dlg.ShowFor(264), 1);
    ASSERT_TRUE(SetDialogEditText(dlg, CDivisionCountDlg::kCount, "5"));
    PressDialogKey(dlg, CDivisionCountDlg::kCount, VK_RETURN);
    // The count taken by Return closed the dialog, so it is shown again before Esc can be tried.
    ASSERT_EQ(dlg.ShowFor(264), 1);
    PressDialogKey(dlg, CDivisionCountDlg::kCount, VK_ESCAPE);
    ASSERT_EQ(g_received.size(), 2u);
    const DDE_BUF& decide = g_received[0];
    EXPECT_EQ(+decide.command, 264);
    EXPECT_EQ(+decide.code, 902);
    EXPECT_EQ(+decide.kind, 7);
    // The length covers 16 bytes ahead of the payload and the payload itself: 16 + 4 for the int32
    // count, and 16 alone for the cancel below, which carries none.
    EXPECT_EQ(+decide.length, 20);
    int32_t count = 0;
    std::memcpy(&count, decide.payload, sizeof count);
    EXPECT_EQ(count, 5);
    const DDE_BUF& cancel = g_received[1];
    EXPECT_EQ(+cancel.code, 323);
    EXPECT_EQ(+cancel.kind, 6);
    EXPECT_EQ(+cancel.length, 16);
    EXPECT_FALSE(dlg.IsWindowVisible());
    EXPECT_EQ(beeps, 0);
    // Gives the name back to the real command; otherwise later tests in this process would send
    // their records to the recorder.
    RegisterParallelDivideCommand();
    ResetParallelDivideHooks();
    ExpectMenuItems(kDivisionMenu, {560, 561, 562, 563, 564, 565});
}

// ---- "線分Ｎ分割" and "線上任意点" ----

using LineDivideDlgTest = CommandDialogTest<CLineDivideCommand, InstallLineDivideCommand, ResetLineDivideHooks>;

// The segment (0, 0)-(90, 0) as the command leaves it in the work buffer.
void HoldSegment() {
    LINE s{};
    s.x2 = 90;
    // The length is a field of its own and is not worked out from the ends, so it must be kept
    // equal to x2 here. The fields left at zero put the start at (0, 0) and the slope at 0.
    s.length = 90;
    CWorkList::data.line[0] = s;
}

TEST_F(LineDivideDlgTest, CountLengthAndSlopeOfTheLineDivision) {
    // Must come before ShowForSegment, which is given only the command number and takes the
    // segment from the work buffer.
    HoldSegment();
    CLineDivideDlg& dlg = CLineDivideDlg::Instance();
    ASSERT_EQ(dlg.ShowForSegment(301), 1);
    static bool first_use = true;
    if (first_use) {
        EXPECT_EQ(DialogItemText(dlg, CLineDivideDlg::kCount), "0") << "no count before the user types one";
    }
    first_use = false;
    EXPECT_NE(DialogItemText(dlg, CSegmentDialog::kLengthText).find("寸法\t90"), std::string::npos);
    EXPECT_NE(DialogItemText(dlg, CSegmentDialog::kSlopeText).find("傾き\t0"), std::string::npos);

    struct Case {
        const char* count;
        const char* length;
        bool passes;
        int16_t sent;
    };
    // At least two parts are needed: "2.9" is cut to 2 and passes, "1" is refused. 65539 would
    // turn into 3 if it were merely narrowed to 16 bits. A length may be negative; the last row
    // has a good count, so only its length of 0 can be the reason for the beep.
    const Case cases[] = {
        {"3", "10", true, 3},      {"32767", "10", true, 32767}, {"2.9", "-5", true, 2},
        {"0", "10", false, 0},     {"1", "10", false, 0},        {"-3", "10", false, 0},
        {"32768", "10", false, 0}, {"65539", "10", false, 0},    {"1e10", "10", false, 0},
        {"inf", "10", false, 0},   {"nan", "10", false, 0},      {"", "10", false, 0},
        {"3", "0", false, 0},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(dlg.Show(1), 1);
        beeps = 0;
        ASSERT_TRUE(SetDialogEditText(dlg, CLineDivideDlg::kCount, c.count)) << c.count;
        ASSERT_TRUE(SetDialogEditText(dlg, CLineDivideDlg::kLength, c.length)) << c.count;
        // The preview keeps the dialog up when the values pass.
        ASSERT_TRUE(PressDialogButton(dlg, CSegmentDialog::kPreview));
        EXPECT_TRUE(dlg.IsWindowVisible()) << c.count;
        EXPECT_EQ(beeps, c.passes ? 0 : 1) << c.count << " " << c.length;
        if (c.passes) {
            EXPECT_EQ(+dlg.Record().count, c.sent) << c.count;
        }
    }

    struct Slope {
        const char* text;
        double sent;
    };
    const Slope slopes[] = {{"90", kPi / 2}, {"-45", -kPi / 4}, {"-1", -1}, {"nan", -1}};
    for (const Slope& s : slopes) {
        // No button is pressed between the typing and Record(), which gives the values as the
        // fields stand at that moment.
        ASSERT_TRUE(SetDialogEditText(dlg, CLineDivideDlg::kSlope, s.text));
        EXPECT_NEAR(dlg.Record().slope, s.sent, 1e-9) << s.text << ": -1 goes as typed";
    }
    // The last row of the table left a length of "0" in the field, with which the decide button
    // below would beep and keep the dialog open.
    ASSERT_TRUE(SetDialogEditText(dlg, CLineDivideDlg::kCount, "4"));
    ASSERT_TRUE(SetDialogEditText(dlg, CLineDivideDlg::kLength, "12.5"));
    const LINE_DIVIDE_REC r = dlg.Record();
    EXPECT_EQ(+r.count, 4);
    EXPECT_DOUBLE_EQ(r.length, 12.5);
    EXPECT_DOUBLE_EQ(r.segment.x2, 90) << "the segment the dialog was shown for";
    beeps = 0;
    ASSERT_TRUE(PressDialogButton(dlg, CModuleDialog::kDecide));
    EXPECT_FALSE(dlg.IsWindowVisible());
    EXPECT_EQ(beeps, 0);
}

TEST_F(LineDivideDlgTest, PointOnLineSwitchesItsBaseAndNeedsALength) {
    ModuleBinding module = BindModule<CLineDivideCommand>();
    ASSERT_EQ(module.start(302), 1);
    // Stands in for the two clicks that would pick the segment. The start alone does not bring up
    // this dialog, so the test also shows it itself.
    HoldSegment();
    CPointOnLineDlg& dlg = CPointOnLineDlg::Instance();
    ASSERT_EQ(dlg.ShowForSegment(302), 1);
    EXPECT_DOUBLE_EQ(dlg.base.x, 0) << "the distance counts from the start first";
    ASSERT_TRUE(PressDialogButton(dlg, CPointOnLineDlg::kToggleBase));
    EXPECT_DOUBLE_EQ(dlg.base.x, 90);
    EXPECT_TRUE(dlg.IsWindowVisible());
    ASSERT_TRUE(PressDialogButton(dlg, CPointOnLineDlg::kToggleBase));
    EXPECT_DOUBLE_EQ(dlg.base.x, 0);
    EXPECT_EQ(beeps, 0) << "the switch needs no values";

    for (const char* bad : {"0", "", "abc"}) {
        // The dialog object is shared and keeps its values, so the length is cleared each round:
        // no earlier one can make up for a text without a number.
        dlg.length = 0;
        ASSERT_TRUE(SetDialogEditText(dlg, CPointOnLineDlg::kLength, bad));
        ASSERT_TRUE(PressDialogButton(dlg, CModuleDialog::kDecide));
        EXPECT_TRUE(dlg.IsWindowVisible()) << bad;
    }
    // One beep for each of the three refused lengths; the count was still 0 after the base
    // switches.
    EXPECT_EQ(beeps, 3);
    ASSERT_TRUE(SetDialogEditText(dlg, CPointOnLineDlg::kDistance, "-20"));
    ASSERT_TRUE(SetDialogEditText(dlg, CPointOnLineDlg::kLength, "10"));
    ASSERT_TRUE(SetDialogEditText(dlg, CPointOnLineDlg::kSlope, "90"));
    // The distance keeps its sign, and the slope goes out as typed, unlike in the line division,
    // where 90 is sent as pi / 2. The two records must not be filled by the same rule.
    const POINT_ON_LINE_REC r = dlg.Record();
    EXPECT_DOUBLE_EQ(r.distance, -20);
    EXPECT_DOUBLE_EQ(r.length, 10);
    EXPECT_DOUBLE_EQ(r.slope, 90) << "sent in degrees";
    // Esc ends the command.
    PressDialogKey(dlg, CPointOnLineDlg::kDistance, VK_ESCAPE);
    EXPECT_EQ(+CWorkList::data.mode, 0);
    EXPECT_FALSE(dlg.IsWindowVisible());
}

}  // namespace
