// The wall dialog (324) and the opening dialog (325) offscreen through the
// test driver: their defaults, the kind rules at 決定, the switches and end
// shapes, refusals with a beep, the records they hand the module, and a
// field whose text is no number keeping its own value.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "app_dialog_fixture.h"
#include "PeerLink/PeerLink.h"
#include "platform/controls.h"
#include "platform/dc.h"
#include "platform/ui.h"
#include "wall/opening_dlg.h"
#include "wall/wall_dlg.h"
#include "zeminfo/zeminfo.h"

namespace {

// The record's fields, copied: DDE_BUF is packed.
struct Sent {
    int length, command, code, kind;
    // Holds the bytes after the record's 16 byte head; it stays empty when the length is 16 or
    // less.
    std::vector<uint8_t> payload;
};

// Copies the eight bytes out instead of casting the pointer, because the offsets asked for, such
// as 8 + 89 = 97, are not aligned for a double. A range that runs past the end gives 0 and reads
// nothing.
double DoubleAt(const std::vector<uint8_t>& bytes, size_t offset) {
    double v = 0;
    if (offset + sizeof v <= bytes.size()) std::memcpy(&v, bytes.data() + offset, sizeof v);
    return v;
}

// std::stod throws on a text with no leading number, so an edit left blank ends the test with an
// error and does not read as 0.
double Shown(const CDialog& dlg, int id) { return std::stod(DialogItemText(dlg, id)); }

// Both dialogs deliver into the one list `sent`, in the order they send, and beeps from either add
// to the one counter. A test can therefore check that a refusal made a sound and sent nothing.
class WallDialogsTest : public AppDialogTest {
protected:
    void SetUp() override {
        AppDialogTest::SetUp();
        SetMessageBeepHook([this](UINT) { ++beeps; });
        kept_decimals = CPeerLink::prt_pos;
        // Has to be set before a test calls Setup, since the window takes its decimals when it is
        // made. The value is static and shared with the rest of the program, so the old one is
        // kept for TearDown.
        CPeerLink::prt_pos = 2;
        auto record = [this](DDE_BUF* r) {
            Sent s{r->length, r->command, r->code, r->kind, {}};
            // The length counts the 16 byte head as well: a record of 153 carries 137 bytes of
            // payload, one of 16 carries none.
            const int bytes = s.length - 16;
            if (bytes > 0) s.payload.assign(r->payload, r->payload + bytes);
            sent.push_back(s);
            return 1;
        };
        wall.SetDelivery(record);
        open.SetDelivery(record);
    }
    void TearDown() override {
        wall.DestroyWindow();
        open.DestroyWindow();
        CPeerLink::prt_pos = kept_decimals;
        // The hook's lambda holds `this`, so it must be gone before the fixture is.
        SetMessageBeepHook(nullptr);
        AppDialogTest::TearDown();
    }
    // A failed ASSERT in here leaves only this helper; the calling test runs on with the failure
    // recorded.
    void ShowWall() {
        ASSERT_EQ(wall.Setup(), 1);
        ASSERT_EQ(wall.ShowDialog(1), 1);
    }
    void ChooseKind(int index) {
        auto* kinds = dynamic_cast<CComboBox*>(wall.GetDlgItem(CWallDlg::kKind));
        ASSERT_NE(kinds, nullptr);
        kinds->SetCurSel(index);
        // SetCurSel moves the selection without notifying the parent, as in Win32, so the change
        // message is sent by hand. Without it the dialog would not get to apply the new kind to
        // its edits.
        wall.SendMessage(WM_COMMAND, MAKEWPARAM(CWallDlg::kKind, CBN_SELCHANGE),
                         static_cast<LPARAM>(kinds->GetSafeHwnd()));
    }
    int Selected() { return dynamic_cast<CComboBox*>(wall.GetDlgItem(CWallDlg::kKind))->GetCurSel(); }
    bool Checked(CDialog& dlg, int id) { return dlg.IsDlgButtonChecked(id) == static_cast<UINT>(BST_CHECKED); }

    CWallDlg wall;
    COpeningDlg open;
    std::vector<Sent> sent;
    int beeps = 0;
    int kept_decimals = 0;
};

TEST_F(WallDialogsTest, WallDialogIsMadeHiddenWithItsDefaults) {
    // ShowDialog reports 0 while there is no window and 1 once it has shown or hidden one.
    EXPECT_EQ(wall.ShowDialog(1), 0) << "no window before Setup";
    ASSERT_EQ(wall.Setup(), 1);
    EXPECT_TRUE(wall.Created());
    EXPECT_FALSE(wall.IsWindowVisible());
    ASSERT_EQ(wall.ShowDialog(1), 1);
    EXPECT_TRUE(wall.IsWindowVisible());

    EXPECT_EQ(dynamic_cast<CComboBox*>(wall.GetDlgItem(CWallDlg::kKind))->GetCount(), 5);
    EXPECT_EQ(Selected(), 0);
    EXPECT_EQ(DialogItemText(wall, CWallDlg::kKind), "SRC");
    EXPECT_EQ(DialogItemText(wall, CWallDlg::kThickness), "150.00") << "two decimals from the program";
    EXPECT_EQ(Shown(wall, CWallDlg::kShift), 75.0);
    EXPECT_EQ(Shown(wall, CWallDlg::kFinish1), 20.0);
    EXPECT_EQ(Shown(wall, CWallDlg::kFinish2), 20.0);
    EXPECT_EQ(Shown(wall, CWallDlg::kFinish3), 10.0);
    EXPECT_TRUE(Checked(wall, CWallDlg::kBothEnds));
    for (int id : {CWallDlg::kStartEnd, CWallDlg::kEndEnd, CWallDlg::kNoEnds, CWallDlg::kContinuous}) {
        EXPECT_FALSE(Checked(wall, id)) << id;
    }
    EXPECT_TRUE(Checked(wall, CWallDlg::kAutoSide));
    // The automatic side switch starts on, and it locks the side distance although the edit still
    // shows its 75.
    EXPECT_FALSE(DialogItemEnabled(wall, CWallDlg::kShift));
    for (int id : {CWallDlg::kFinish1, CWallDlg::kFinish2, CWallDlg::kFinish3}) {
        EXPECT_TRUE(DialogItemEnabled(wall, id)) << id;
    }
    EXPECT_EQ(GetFocus(), wall.GetDlgItem(CWallDlg::kThickness)->GetSafeHwnd());

    const B_WALL p = wall.Params();
    // The fields go through plain ints because EXPECT_EQ binds its arguments to references, which
    // a packed field does not allow.
    const int group = p.group, spare = p.layer;
    EXPECT_EQ(group, 0);
    EXPECT_EQ(spare, 0);

    // The decimals are the program's when the window was made.
    CPeerLink::prt_pos = 0;
    // Setup succeeds again on a window that already exists. Had it taken up the new setting of 0
    // decimals, the text would now be "150".
    ASSERT_EQ(wall.Setup(), 1);
    EXPECT_EQ(DialogItemText(wall, CWallDlg::kThickness), "150.00");

    ASSERT_EQ(wall.ShowDialog(0), 1);
    EXPECT_FALSE(wall.IsWindowVisible());
}

// The rules the module's copy gets, whatever the edits hold.
TEST(WallKindRules, FinishesFollowTheKind) {
    // One row is one kind with the finishes put in and those expected out. For 木造真壁 the faces come
    // out negative whatever sign they had: 20 gives -20 and -15 stays -15, where a plain change of
    // sign would give 15. The third finish becomes 0 for both 木造 kinds, and 間仕切壁 loses all three.
    struct Case {
        const char* kind;
        double f1, f2, f3;
        double want1, want2, want3;
    } const cases[] = {
        {"SRC", 20, 20, 10, 20, 20, 10},
        {"その他", 20, -5, 10, 20, -5, 10},
        {"間仕切壁", 20, 20, 10, 0, 0, 0},
        {"木造大壁", 20, 15, 10, 20, 15, 0},
        {"木造真壁", 20, -15, 10, -20, -15, 0},
        {"土壁", 20, 20, 10, 20, 20, 10},  // a kind from elsewhere: no rule
    };
    for (const Case& c : cases) {
        // Starts zeroed, so the fields not set below are 0 and the copied kind is followed by
        // zeros.
        B_WALL in{};
        std::strcpy(in.kind, c.kind);
        in.thickness = 150;
        in.finish1 = c.f1;
        in.finish2 = c.f2;
        in.finish_run_on = c.f3;
        const B_WALL out = WallWithKindRules(in);
        const double f1 = out.finish1, f2 = out.finish2, f3 = out.finish_run_on, t = out.thickness;
        EXPECT_EQ(f1, c.want1) << c.kind;
        EXPECT_EQ(f2, c.want2) << c.kind;
        EXPECT_EQ(f3, c.want3) << c.kind;
        EXPECT_EQ(t, 150.0) << c.kind;
    }
}

TEST_F(WallDialogsTest, DecideSendsTheRuledCopyAndKeepsTheEnteredValues) {
    ShowWall();
    ChooseKind(2);  // 木造真壁
    EXPECT_TRUE(DialogItemEnabled(wall, CWallDlg::kFinish1));
    EXPECT_TRUE(DialogItemEnabled(wall, CWallDlg::kFinish2));
    // This kind's rule sends the third finish as 0, so its edit is closed while the two faces stay
    // open.
    EXPECT_FALSE(DialogItemEnabled(wall, CWallDlg::kFinish3));
    ASSERT_TRUE(PressDialogButton(wall, CWallDlg::kNoEnds));
    ASSERT_TRUE(PressDialogButton(wall, CWallDlg::kContinuous));
    ASSERT_TRUE(PressDialogButton(wall, CWallDlg::kDecide));
    EXPECT_FALSE(wall.IsWindowVisible());
    ASSERT_EQ(sent.size(), 1u);
    // 16 bytes of head and 137 of payload: two 4 byte switches, then the wall's parameters, whose
    // last double starts at 121 and ends at 129.
    EXPECT_EQ(sent[0].length, 153);
    EXPECT_EQ(sent[0].command, 606);
    EXPECT_EQ(sent[0].code, 902);
    EXPECT_EQ(sent[0].kind, 6);
    WALL_DECIDE got{};
    // The size is asserted before the memcpy, which would otherwise read past a shorter payload.
    ASSERT_EQ(sent[0].payload.size(), sizeof got);
    std::memcpy(&got, sent[0].payload.data(), sizeof got);
    const int continuous = got.continuous, auto_side = got.auto_side, end_shape = got.params.end_shape;
    EXPECT_EQ(continuous, 1);
    EXPECT_EQ(auto_side, 1);
    EXPECT_EQ(end_shape, 3);
    EXPECT_STREQ(got.params.kind, "木造真壁");
    // Read by byte offset and not through the struct, so a change in the packed layout shows up
    // here. The 8 skips the two switches in front of the parameters.
    EXPECT_EQ(DoubleAt(sent[0].payload, 8 + 89), 150.0);
    // The side distance is sent as entered even though its edit is disabled while the switches are
    // on.
    EXPECT_EQ(DoubleAt(sent[0].payload, 8 + 97), 75.0);
    // The edits hold 20, 20 and 10; the kind's rule makes them -20, -20 and 0 in the record alone.
    EXPECT_EQ(DoubleAt(sent[0].payload, 8 + 105), -20.0);
    EXPECT_EQ(DoubleAt(sent[0].payload, 8 + 113), -20.0);
    EXPECT_EQ(DoubleAt(sent[0].payload, 8 + 121), 0.0);
    // The dialog's own values stay as entered for the next show.
    ASSERT_EQ(wall.ShowDialog(1), 1);
    EXPECT_EQ(Shown(wall, CWallDlg::kFinish1), 20.0);
    EXPECT_EQ(Shown(wall, CWallDlg::kFinish3), 10.0);
    const double kept = wall.Params().finish1;
    EXPECT_EQ(kept, 20.0);

    // A partition: no finish edits, and no finishes whatever they hold.
    ChooseKind(1);
    for (int id : {CWallDlg::kFinish1, CWallDlg::kFinish2, CWallDlg::kFinish3}) {
        EXPECT_FALSE(DialogItemEnabled(wall, id)) << id;
    }
    ASSERT_TRUE(PressDialogButton(wall, CWallDlg::kDecide));
    ASSERT_EQ(sent.size(), 2u);
    // The entered 20, 20 and 10 are still in the dialog, so these zeros come from the rule for the
    // kind and not from the edits.
    for (size_t at : {8 + 105, 8 + 113, 8 + 121}) EXPECT_EQ(DoubleAt(sent[1].payload, at), 0.0) << at;
    ChooseKind(0);
    for (int id : {CWallDlg::kFinish1, CWallDlg::kFinish2, CWallDlg::kFinish3}) {
        EXPECT_TRUE(DialogItemEnabled(wall, id)) << id;
    }
}

// The check at 決定 takes values above 0 only. A refusal sends nothing, leaves the dialog open,
// beeps once and puts the focus on the thickness.
TEST_F(WallDialogsTest, ThicknessNotAboveZeroIsRefusedWithABeep) {
    ShowWall();
    for (const char* text : {"0", "-12"}) {
        ASSERT_TRUE(SetDialogEditText(wall, CWallDlg::kThickness, text));
        // The key goes to a different edit from the one at fault, so the focus expected below is
        // on another field than the one that got the key.
        PressDialogKey(wall, CWallDlg::kFinish2, VK_RETURN);  // Enter decides as 決定 does
        EXPECT_TRUE(wall.IsWindowVisible()) << text;
        EXPECT_EQ(GetFocus(), wall.GetDlgItem(CWallDlg::kThickness)->GetSafeHwnd()) << text;
    }
    EXPECT_EQ(beeps, 2);
    EXPECT_TRUE(sent.empty());
    // No other value is checked: a negative side distance passes.
    ASSERT_TRUE(SetDialogEditText(wall, CWallDlg::kThickness, "90"));
    // Turns the automatic side off, which opens the side distance edit for the -30 typed next.
    ASSERT_TRUE(PressDialogButton(wall, CWallDlg::kAutoSide));
    ASSERT_TRUE(SetDialogEditText(wall, CWallDlg::kShift, "-30"));
    PressDialogKey(wall, CWallDlg::kShift, VK_RETURN);
    EXPECT_FALSE(wall.IsWindowVisible());
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].code, 902);
    EXPECT_EQ(DoubleAt(sent[0].payload, 8 + 89), 90.0);
    EXPECT_EQ(DoubleAt(sent[0].payload, 8 + 97), -30.0);
    // Still the two from the refusals: a decision that goes through makes no sound.
    EXPECT_EQ(beeps, 2);
}

// The side distance is open only while both switches are off. The presses walk from automatic on
// to both off, continuous on, both off again and automatic on, checking the edit at each stop.
TEST_F(WallDialogsTest, EitherSwitchDisablesTheSideDistanceAndEndShapesAreExclusive) {
    ShowWall();
    ASSERT_TRUE(PressDialogButton(wall, CWallDlg::kAutoSide));  // off
    EXPECT_FALSE(Checked(wall, CWallDlg::kAutoSide));
    EXPECT_EQ(wall.AutoSide(), 0);
    EXPECT_TRUE(DialogItemEnabled(wall, CWallDlg::kShift));
    ASSERT_TRUE(PressDialogButton(wall, CWallDlg::kContinuous));  // on
    EXPECT_EQ(wall.Continuous(), 1);
    EXPECT_FALSE(DialogItemEnabled(wall, CWallDlg::kShift));
    ASSERT_TRUE(PressDialogButton(wall, CWallDlg::kContinuous));  // off
    EXPECT_TRUE(DialogItemEnabled(wall, CWallDlg::kShift));
    ASSERT_TRUE(PressDialogButton(wall, CWallDlg::kAutoSide));  // on
    EXPECT_FALSE(DialogItemEnabled(wall, CWallDlg::kShift));

    // Pairs each end box with the number stored as end_shape. The last row presses a box that is
    // already checked: it must stay checked with shape 0, as a radio button does, and not toggle
    // off.
    const struct {
        int box;
        int shape;
    } ends[] = {{CWallDlg::kStartEnd, 1}, {CWallDlg::kEndEnd, 2}, {CWallDlg::kNoEnds, 3}, {CWallDlg::kBothEnds, 0},
                {CWallDlg::kBothEnds, 0}};
    for (const auto& e : ends) {
        ASSERT_TRUE(PressDialogButton(wall, e.box));
        const int shape = wall.Params().end_shape;
        EXPECT_EQ(shape, e.shape) << e.box;
        // Looks at the four boxes after each press, so a box left checked from the previous row is
        // caught.
        for (int box : {CWallDlg::kBothEnds, CWallDlg::kStartEnd, CWallDlg::kEndEnd, CWallDlg::kNoEnds}) {
            EXPECT_EQ(Checked(wall, box), box == e.box) << e.box << " " << box;
        }
    }
}

// A text that is no number keeps that field's own previous value, not the
// last number read from another edit.
TEST_F(WallDialogsTest, FieldWithoutANumberKeepsItsOwnValue) {
    ShowWall();
    // Puts a number other than 20 in a neighbouring edit first. If a failed read reused the last
    // number found, finish1 would come out as 200.5.
    ASSERT_TRUE(SetDialogEditText(wall, CWallDlg::kThickness, "200.5"));
    for (const char* text : {"abc", ""}) {
        ASSERT_TRUE(SetDialogEditText(wall, CWallDlg::kFinish1, text));
        const double f1 = wall.Params().finish1;
        EXPECT_EQ(f1, 20.0) << '"' << text << '"';
    }
    ASSERT_TRUE(SetDialogEditText(wall, CWallDlg::kFinish2, "0.1"));
    const B_WALL p = wall.Params();
    const double t = p.thickness, f2 = p.finish2;
    EXPECT_EQ(t, 200.5);
    // 0.1 has no exact binary form, so the float widened to double differs from the double 0.1 and
    // the exact comparison needs the cast. 200.5 is exact in both, so the line above needs none.
    EXPECT_EQ(f2, static_cast<double>(0.1f)) << "read in single precision";

    ASSERT_TRUE(open.Setup());
    ASSERT_EQ(open.ShowDialog(1), 1);
    // The same trap for the opening dialog: a width of 250 below would mean the offset's number
    // had leaked into it.
    ASSERT_TRUE(SetDialogEditText(open, COpeningDlg::kOffset, "250"));
    ASSERT_TRUE(SetDialogEditText(open, COpeningDlg::kWidth, "x"));
    const double width = open.Params().width;
    EXPECT_EQ(width, 1800.0);
}

// Loading a wall into an open dialog refreshes the edits, the end shape and, for a kind in the
// list, the selection and the enabled edits. The two switches are not part of B_WALL and are left
// alone.
TEST_F(WallDialogsTest, LoadedWallIsShownAndAnUnknownKindChangesNoEdit) {
    ShowWall();
    ASSERT_TRUE(PressDialogButton(wall, CWallDlg::kContinuous));
    // Starts from a kind with its finishes closed, so finding finish1 open after the load shows
    // that the loaded kind was applied.
    ChooseKind(1);  // 間仕切壁: finishes disabled
    B_WALL picked{};
    std::strcpy(picked.kind, "木造大壁");
    picked.group = 3;
    picked.end_shape = 2;
    picked.thickness = 120;
    picked.offset = 40;
    picked.finish1 = 12;
    picked.finish2 = -8;
    picked.finish_run_on = 5;
    ASSERT_EQ(wall.SetParams(picked), 1);
    EXPECT_TRUE(wall.IsWindowVisible());
    EXPECT_EQ(Selected(), 3);
    EXPECT_EQ(Shown(wall, CWallDlg::kThickness), 120.0);
    EXPECT_EQ(Shown(wall, CWallDlg::kFinish2), -8.0);
    EXPECT_TRUE(Checked(wall, CWallDlg::kEndEnd));
    EXPECT_TRUE(DialogItemEnabled(wall, CWallDlg::kFinish1));
    EXPECT_FALSE(DialogItemEnabled(wall, CWallDlg::kFinish3));
    EXPECT_EQ(wall.Continuous(), 1) << "the switches keep their state";
    EXPECT_TRUE(Checked(wall, CWallDlg::kContinuous));
    ASSERT_TRUE(PressDialogButton(wall, CWallDlg::kDecide));
    ASSERT_EQ(sent.size(), 1u);
    WALL_DECIDE got{};
    std::memcpy(&got, sent[0].payload.data(), sizeof got);
    const int group = got.params.group;
    EXPECT_EQ(group, 3);
    // The loaded run-on of 5 leaves as 0, because 木造大壁 has no third finish.
    EXPECT_EQ(DoubleAt(sent[0].payload, 8 + 121), 0.0);

    // The list has no such kind, so the controls keep the state 木造大壁 gave them, with the third
    // finish closed. The record follows the stored kind instead and carries the 5 unchanged.
    std::strcpy(picked.kind, "土壁");
    ASSERT_EQ(wall.SetParams(picked), 1);
    EXPECT_EQ(Selected(), 3) << "the selection is left as it was";
    EXPECT_TRUE(DialogItemEnabled(wall, CWallDlg::kFinish1));
    EXPECT_FALSE(DialogItemEnabled(wall, CWallDlg::kFinish3));
    ASSERT_TRUE(PressDialogButton(wall, CWallDlg::kDecide));
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(DoubleAt(sent[1].payload, 8 + 121), 5.0) << "no rule for a kind from elsewhere";

    // A later Setup refills the controls from the stored values.
    ASSERT_TRUE(SetDialogEditText(wall, CWallDlg::kThickness, "95"));
    // A blank is no number, so the stored 12 stands and Setup writes it back, while the 95 typed
    // above has become the stored thickness.
    wall.SetDlgItemText(CWallDlg::kFinish1, "");
    ASSERT_EQ(wall.Setup(), 1);
    EXPECT_EQ(Shown(wall, CWallDlg::kFinish1), 12.0);
    EXPECT_EQ(Shown(wall, CWallDlg::kThickness), 95.0);
}

TEST_F(WallDialogsTest, CancelTellsTheModuleThenHides) {
    ShowWall();
    ASSERT_TRUE(PressDialogButton(wall, CWallDlg::kCancel));
    ASSERT_TRUE(open.Setup());
    ASSERT_EQ(open.ShowDialog(1), 1);
    // The wall dialog is cancelled by its button and this one by Escape; both ways must send the
    // same kind of record.
    PressDialogKey(open, COpeningDlg::kOffset, VK_ESCAPE);
    EXPECT_FALSE(wall.IsWindowVisible());
    EXPECT_FALSE(open.IsWindowVisible());
    ASSERT_EQ(sent.size(), 2u);
    // Wall first, then opening, the order in which they were cancelled. The code and kind are the
    // same, so the command is what tells the two dialogs apart.
    const int commands[] = {606, 616};
    for (size_t i = 0; i < 2; ++i) {
        // Only the head is sent: a cancel carries no parameters.
        EXPECT_EQ(sent[i].length, 16) << i;
        EXPECT_EQ(sent[i].command, commands[i]) << i;
        EXPECT_EQ(sent[i].code, 323) << i;
        EXPECT_EQ(sent[i].kind, 6) << i;
    }
}

TEST_F(WallDialogsTest, OpeningDialogDefaultsRefusalAndDecide) {
    EXPECT_EQ(open.ShowDialog(1), 0) << "no window before Setup";
    ASSERT_EQ(open.Setup(), 1);
    EXPECT_FALSE(open.IsWindowVisible());
    ASSERT_EQ(open.ShowDialog(1), 1);
    EXPECT_EQ(DialogItemText(open, COpeningDlg::kWidth), "1800.00");
    EXPECT_EQ(Shown(open, COpeningDlg::kOffset), 0.0);
    EXPECT_FALSE(Checked(open, COpeningDlg::kFirstBase));
    EXPECT_TRUE(Checked(open, COpeningDlg::kSecondBase));
    EXPECT_FALSE(Checked(open, COpeningDlg::kThirdBase));
    EXPECT_FALSE(Checked(open, COpeningDlg::kSill));
    EXPECT_EQ(GetFocus(), open.GetDlgItem(COpeningDlg::kWidth)->GetSafeHwnd());

    // Zero is refused for the width as for the wall's thickness; the negative offset further down
    // is accepted.
    ASSERT_TRUE(SetDialogEditText(open, COpeningDlg::kWidth, "0"));
    ASSERT_TRUE(PressDialogButton(open, COpeningDlg::kDecide));
    EXPECT_EQ(beeps, 1);
    EXPECT_TRUE(sent.empty());
    EXPECT_TRUE(open.IsWindowVisible());

    ASSERT_TRUE(SetDialogEditText(open, COpeningDlg::kWidth, "900"));
    ASSERT_TRUE(SetDialogEditText(open, COpeningDlg::kOffset, "-150"));
    ASSERT_TRUE(PressDialogButton(open, COpeningDlg::kSill));
    ASSERT_TRUE(PressDialogButton(open, COpeningDlg::kThirdBase));
    ASSERT_TRUE(PressDialogButton(open, COpeningDlg::kDecide));
    EXPECT_FALSE(open.IsWindowVisible());
    ASSERT_EQ(sent.size(), 1u);
    // 16 bytes of head and the 69 of a packed B_OPEN, with no switches in front as the wall's
    // record has.
    EXPECT_EQ(sent[0].length, 85);
    EXPECT_EQ(sent[0].command, 616);
    EXPECT_EQ(sent[0].code, 902);
    B_OPEN got{};
    ASSERT_EQ(sent[0].payload.size(), sizeof got);
    std::memcpy(&got, sent[0].payload.data(), sizeof got);
    const int sill = got.sill, base = got.base_point;
    const double width = got.width, offset = got.offset;
    EXPECT_EQ(sill, 1);
    EXPECT_EQ(base, 958);
    EXPECT_EQ(width, 900.0);
    EXPECT_EQ(offset, -150.0);
    // The whole text field goes out as zeros, not just its first character.
    for (int i = 0; i < 50; ++i) EXPECT_EQ(got.text[i], 0) << i;

    // The values survive to the next show; the sill switch turns off again.
    ASSERT_EQ(open.Setup(), 1);
    ASSERT_EQ(open.ShowDialog(1), 1);
    EXPECT_EQ(Shown(open, COpeningDlg::kWidth), 900.0);
    EXPECT_TRUE(Checked(open, COpeningDlg::kThirdBase));
    ASSERT_TRUE(PressDialogButton(open, COpeningDlg::kSill));
    // The sill box is a toggle: the press before 決定 set it to 1 and this second one clears it.
    const int off = open.Params().sill;
    EXPECT_EQ(off, 0);
    EXPECT_FALSE(Checked(open, COpeningDlg::kSill));
}

// The handler is called directly, with no window made and no control passed, so the answer rests
// on the control type and the interface setting alone.
TEST_F(WallDialogsTest, BothDialogsAreWhiteOnlyWhileTheInterfaceColourIsWhite) {
    const uint8_t kept = CZemInfo::b_mode.grey_dialogs;
    const HBRUSH white = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    CRecordingSurface surface{10, 10};
    for (CDialog* dlg : std::vector<CDialog*>{&wall, &open}) {
        CZemInfo::b_mode.grey_dialogs = 0;
        // A fresh context for each setting, so the transparent mode set by one call cannot carry
        // over to the next.
        CDC dc(&surface);
        EXPECT_EQ(dlg->OnCtlColor(&dc, nullptr, CTLCOLOR_EDIT), white);
        EXPECT_EQ(dc.GetBkMode(), TRANSPARENT);
        // Even in white mode a scroll bar does not get the white brush.
        EXPECT_NE(dlg->OnCtlColor(&dc, nullptr, CTLCOLOR_SCROLLBAR), white);
        CZemInfo::b_mode.grey_dialogs = 1;
        CDC grey_dc(&surface);
        EXPECT_NE(dlg->OnCtlColor(&grey_dc, nullptr, CTLCOLOR_EDIT), white);
    }
    // The setting is static and would reach later tests. The checks above are EXPECTs, which do
    // not leave the test on a failure, so this line is still reached.
    CZemInfo::b_mode.grey_dialogs = kept;
}

}  // namespace
