// The grid dialogs offscreen: the pitch lists of 322 (add, delete with
// the later lines renumbered, change through 329, the 100 entries of a
// list), its sign sides, the decide that refuses a grid the record cannot
// hold and sends the angle in radians, named 600 for both commands; the
// pitch dialog 330 and the change dialog 329 alone.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "PeerLink/PeerLink.h"
#include "app_dialog_fixture.h"
#include "platform/controls.h"
#include "shared/tests/command_dialog_fixture.h"
#include "structure/grid_line_command_register.h"
#include "structure/grid_line_dlg.h"
#include "structure/grid_pitch_dlg.h"
#include "structure/grid_pitch_edit_dlg.h"

namespace {

// The records a dialog hands on, kept instead of delivered.
struct Sent {
    // The length counts the whole record, 16 bytes of header included, so the payload holds length
    // - 16 bytes: a pitch record of 24 carries one 8-byte double, a cancel record of 16 carries
    // nothing.
    int length, command, code, kind;
    std::vector<uint8_t> payload;
};

// Works for either dialog because both hand their records on through a virtual Deliver(DDE_BUF*).
// The override keyword turns a changed signature into a compile error; without it the tests would
// quietly record nothing.
template <typename Dialog>
class Recording : public Dialog {
public:
    std::vector<Sent> sent;
    // What the module does with the record (it may show the dialog again).
    std::function<void(Dialog& dialog)> answer;

protected:
    // Copies the record, so a test can read it after the dialog's own buffer has gone or been
    // reused. The copy is stored before the answer runs, and the result is 1 whatever the answer
    // does.
    int Deliver(DDE_BUF* r) override {
        Sent s{r->length, r->command, r->code, r->kind, {}};
        // A bare record stops here with an empty payload; a length under 16 would otherwise give
        // assign an end before its start.
        if (s.length > 16) s.payload.assign(r->payload, r->payload + (s.length - 16));
        sent.push_back(s);
        // Runs inside the delivery, before the dialog's own decide or cancel code has control
        // again.
        if (answer) answer(*this);
        return 1;
    }
};

class GridDialogTest : public AppDialogTest {
protected:
    // With no decimals the lists show "3000", the text the tests compare with. The decimals are a
    // static shared with other tests, hence the kept value.
    void SetUp() override {
        AppDialogTest::SetUp();
        kept_decimals_ = CPeerLink::prt_pos;
        CPeerLink::prt_pos = 0;
        SetMessageBeepHook([this](UINT) { ++beeps; });
    }
    // The beep hook captures this fixture, so it has to go before the fixture does. The windows
    // are destroyed while the base fixture is still up; pitch is often one that was never opened.
    void TearDown() override {
        grid.DestroyWindow();
        pitch.DestroyWindow();
        SetMessageBeepHook(nullptr);
        CPeerLink::prt_pos = kept_decimals_;
        AppDialogTest::TearDown();
    }
    // Shows the grid dialog for 600, set up afresh. The ASSERT macros need a void function, and a
    // failing one leaves just this helper, not the test that called it.
    void Open() {
        ASSERT_EQ(grid.OpenDialog(), 1);
        ASSERT_EQ(grid.InitFor(600, true), 1);
        ASSERT_TRUE(grid.IsWindowVisible());
    }
    // Types and presses as a user would. It succeeds even when the dialog refuses the pitch, so
    // callers judge a refusal by the beeps or the list.
    void Add(bool x, const char* text) {
        ASSERT_TRUE(SetDialogEditText(grid, x ? CGridLineDlg::kXPitch : CGridLineDlg::kYPitch, text));
        ASSERT_TRUE(PressDialogButton(grid, x ? CGridLineDlg::kXAdd : CGridLineDlg::kYAdd));
    }
    // Reads the texts from the list box itself, so the shown lines are checked apart from the
    // values that Pitches() returns. A missing control gives an empty result.
    std::vector<std::string> Lines(int list) const {
        std::vector<std::string> lines;
        auto* box = static_cast<CListBox*>(grid.GetDlgItem(list));
        for (int i = 0; box != nullptr && i < box->GetCount(); ++i) {
            std::string text;
            box->GetText(i, text);
            lines.push_back(text);
        }
        return lines;
    }
    // Line -1 clears the selection, as LB_SETCURSEL defines it.
    void Select(int list, int line) { grid.GetDlgItem(list)->SendMessage(LB_SETCURSEL, static_cast<WPARAM>(line), 0); }
    // Valid for a decide record alone: a cancel record has no payload to copy sizeof(B_STREET)
    // bytes from. The copy also avoids reading the struct in place from a byte buffer.
    static B_STREET RecordOf(const Sent& s) {
        B_STREET r{};
        std::memcpy(&r, s.payload.data(), sizeof r);
        return r;
    }

    Recording<CGridLineDlg> grid;
    Recording<CGridPitchDlg> pitch;
    int beeps = 0;

private:
    int32_t kept_decimals_ = 0;
};

// The index counts from 0 and the axes from 1, so pitch 9 lies between axes 10 and 11. This test
// has no fixture and restores the decimals itself; EXPECT, unlike ASSERT, lets it reach that last
// line after a failure.
TEST(GridPitchLine, NamesTheTwoAxesAndThePitchWithTheDecimals) {
    const int32_t kept = CPeerLink::prt_pos;
    CPeerLink::prt_pos = 0;
    EXPECT_EQ(CGridLineDlg::PitchLine(0, 3000), "1～2  3000");
    EXPECT_EQ(CGridLineDlg::PitchLine(1, 3000), "2～3  3000");
    EXPECT_EQ(CGridLineDlg::PitchLine(9, 450), "10～11  450");
    CPeerLink::prt_pos = kept;
}

TEST_F(GridDialogTest, AddAppendsPositivePitchesAndDeleteRenumbersTheLaterLines) {
    Open();
    Add(true, "3000");
    Add(true, "3000");
    EXPECT_EQ(Lines(CGridLineDlg::kXList), (std::vector<std::string>{"1～2  3000", "2～3  3000"}));
    // Zero, a negative value and a text that is no number each give exactly one beep and leave the
    // two stored pitches alone.
    for (const char* refused : {"0", "-5", "abc"}) {
        const int before = beeps;
        Add(true, refused);
        EXPECT_EQ(beeps, before + 1) << refused;
    }
    EXPECT_EQ(grid.Pitches(true).size(), 2u);

    Add(false, "1000");
    Add(false, "2000");
    Add(false, "3000");
    // Taking out 1000 moves 2000 from "2～3" to "1～2" and 3000 from "3～4" to "2～3": the labels
    // follow the position in the list, not the pitch.
    Select(CGridLineDlg::kYList, 0);
    ASSERT_TRUE(PressDialogButton(grid, CGridLineDlg::kYDelete));
    EXPECT_EQ(Lines(CGridLineDlg::kYList), (std::vector<std::string>{"1～2  2000", "2～3  3000"}));
    EXPECT_EQ(grid.Pitches(false), (std::vector<double>{2000, 3000}));
    // Without a selected line nothing goes.
    Select(CGridLineDlg::kYList, -1);
    ASSERT_TRUE(PressDialogButton(grid, CGridLineDlg::kYDelete));
    EXPECT_EQ(grid.Pitches(false).size(), 2u);
}

TEST_F(GridDialogTest, AListHoldsAHundredPitches) {
    Open();
    // The loop uses the constant and the checks the literal 100, so a change of the limit shows up
    // here.
    for (int i = 0; i < kStreetMaxPitches; ++i) Add(true, "10");
    ASSERT_EQ(grid.Pitches(true).size(), 100u);
    const int before = beeps;
    Add(true, "10");
    EXPECT_EQ(beeps, before + 1);
    EXPECT_EQ(grid.Pitches(true).size(), 100u);
    EXPECT_EQ(Lines(CGridLineDlg::kXList).size(), 100u);
}

TEST_F(GridDialogTest, ChangeTakesAnyValueFromThePitchChangeDialog) {
    Open();
    Add(true, "3000");
    Add(true, "3000");
    Select(CGridLineDlg::kXList, 1);
    std::string label, shown;
    // Has to be set before the button is pressed, because the press runs the modal dialog and
    // returns once it is closed. The label comes from the part of the line before the two spaces,
    // the shown pitch from the part after them.
    AnswerNextDialog(kGridPitchEditTemplate, [&](CDialog& d) {
        label = DialogItemText(d, CGridPitchEditDlg::kLabel);
        shown = DialogItemText(d, CGridPitchEditDlg::kPitch);
        SetDialogEditText(d, CGridPitchEditDlg::kPitch, "-5");
        PressDialogButton(d, IDOK);
    });
    ASSERT_TRUE(PressDialogButton(grid, CGridLineDlg::kXChange));
    EXPECT_EQ(label, "2～3のピッチ");
    EXPECT_EQ(shown, "3000");
    // Change accepts the -5 that Add refuses.
    EXPECT_EQ(grid.Pitches(true), (std::vector<double>{3000, -5}));
    EXPECT_EQ(Lines(CGridLineDlg::kXList), (std::vector<std::string>{"1～2  3000", "2～3  -5"}));

    // A double click opens it too; its cancel changes nothing.
    Select(CGridLineDlg::kXList, 0);
    AnswerNextDialog(kGridPitchEditTemplate, [](CDialog& d) {
        SetDialogEditText(d, CGridPitchEditDlg::kPitch, "7");
        PressDialogButton(d, IDCANCEL);
    });
    // The list box reports a double click to its parent as WM_COMMAND, with the control id in the
    // low word and the notification in the high word.
    grid.SendMessage(WM_COMMAND, MAKEWPARAM(CGridLineDlg::kXList, LBN_DBLCLK), 0);
    EXPECT_EQ(grid.Pitches(true), (std::vector<double>{3000, -5}));
}

TEST_F(GridDialogTest, ATextThatIsNoNumberKeepsItsOwnFieldsValue) {
    Open();
    ASSERT_TRUE(SetDialogEditText(grid, CGridLineDlg::kSignSize, "7"));
    // Each text leaves the offset at 10, including "inf" and "nan", which a plain number parser
    // may accept. The sign size of 7 shows that one bad field does not hold back the others.
    for (const char* text : {"abc", "", "inf", "nan"}) {
        ASSERT_TRUE(SetDialogEditText(grid, CGridLineDlg::kDimension1, text)) << text;
        EXPECT_DOUBLE_EQ(grid.Record().pitch_line_offset, 10) << text;
    }
    EXPECT_DOUBLE_EQ(grid.Record().mark_radius, 7);
}

TEST_F(GridDialogTest, ASignSideBoxStaysSetWhenPressedAgain) {
    Open();
    ASSERT_TRUE(PressDialogButton(grid, 221));
    // The second press must not toggle the box off, which would leave the grid without an X side.
    ASSERT_TRUE(PressDialogButton(grid, 221));
    EXPECT_EQ(grid.IsDlgButtonChecked(220), 0u);
    EXPECT_EQ(grid.IsDlgButtonChecked(221), 1u);
    EXPECT_EQ(grid.IsDlgButtonChecked(222), 0u);
    // The unary plus hands gtest a value rather than a reference to the record's field. Box 221
    // stands for 957 and 222 for 958; for the Y side the ids skip one, with 224 for 957 and 226
    // for 958.
    EXPECT_EQ(+grid.Record().x_side, 957);
    ASSERT_TRUE(PressDialogButton(grid, 226));
    EXPECT_EQ(+grid.Record().y_side, 958);
    EXPECT_EQ(grid.IsDlgButtonChecked(223), 0u);
}

TEST_F(GridDialogTest, DecideRefusesAGridWithoutPitchesOrSizesOrTooManyFigures) {
    const struct {
        const char* what;
        int x_pitches, y_pitches;
        const char* sign;
        const char* dimension;
    } refused[] = {
        {"no Y pitch", 2, 0, "5", "10"},
        {"no X pitch", 0, 1, "5", "10"},
        {"sign size 0", 2, 1, "0", "10"},
        {"dimension line 0", 2, 1, "5", "0"},
        // 100 X and 100 Y pitches make far more than the record's 200 lines.
        {"too many figures", 100, 100, "5", "10"},
    };
    // Each round relies on Open emptying both lists: with the two X pitches of the first case left
    // over, "no X pitch" would be a valid grid. The beeps are counted after the adds, so they
    // belong to the decide alone.
    for (const auto& c : refused) {
        Open();
        for (int i = 0; i < c.x_pitches; ++i) Add(true, "3000");
        for (int i = 0; i < c.y_pitches; ++i) Add(false, "6000");
        ASSERT_TRUE(SetDialogEditText(grid, CGridLineDlg::kSignSize, c.sign));
        ASSERT_TRUE(SetDialogEditText(grid, CGridLineDlg::kDimension2, c.dimension));
        const int before = beeps;
        ASSERT_TRUE(PressDialogButton(grid, CModuleDialog::kDecide));
        EXPECT_EQ(beeps, before + 1) << c.what;
        EXPECT_TRUE(grid.sent.empty()) << c.what;
        EXPECT_TRUE(grid.IsWindowVisible()) << c.what;
    }
}

TEST_F(GridDialogTest, DecideSendsTheRecordWithTheAngleInRadiansAndTheFont) {
    Open();
    Add(true, "3000");
    Add(true, "3000");
    Add(false, "6000");
    ASSERT_TRUE(SetDialogEditText(grid, CGridLineDlg::kAngle, "90"));
    PressDialogKey(grid, CGridLineDlg::kAngle, VK_RETURN);
    ASSERT_EQ(grid.sent.size(), 1u);
    // A reference into grid.sent, which the cancel further down makes grow; it must not be read
    // after that.
    const Sent& s = grid.sent[0];
    EXPECT_EQ(s.length, 1945);
    EXPECT_EQ(s.command, 600);
    EXPECT_EQ(s.code, 902);
    EXPECT_EQ(s.kind, 6);
    const B_STREET r = RecordOf(s);
    // 90 degrees become 90 / 180 * pi. The tolerance leaves room for a pi rounded to 13 decimals.
    EXPECT_NEAR(r.angle, 1.5707963267949, 1e-12);
    EXPECT_EQ(+r.x_pitch_count, 2);
    EXPECT_EQ(+r.y_pitch_count, 1);
    EXPECT_DOUBLE_EQ(r.y_pitches[0], 6000);
    EXPECT_DOUBLE_EQ(r.mark_radius, 5);
    EXPECT_DOUBLE_EQ(r.pitch_line_offset, 10);
    EXPECT_EQ(+r.x_side, 956);
    EXPECT_EQ(+r.thousands_separator, 1);
    // The font name follows the struct directly and ends with a zero byte, which is where this
    // string stops.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(s.payload.data()) + sizeof(B_STREET)),
              std::string(grid.Font()));
    EXPECT_FALSE(grid.IsWindowVisible());
    EXPECT_EQ(DialogItemText(grid, CGridLineDlg::kAngle), "90");  // the dialog keeps degrees

    // The cancel ends the command: a bare record of code 323.
    ASSERT_EQ(grid.InitFor(600, true), 1);
    ASSERT_TRUE(PressDialogButton(grid, CModuleDialog::kCancel));
    ASSERT_EQ(grid.sent.size(), 2u);
    EXPECT_EQ(grid.sent[1].length, 16);
    EXPECT_EQ(grid.sent[1].code, 323);
    EXPECT_EQ(grid.sent[1].command, 600);
    EXPECT_FALSE(grid.IsWindowVisible());
}

TEST_F(GridDialogTest, AModuleThatRefusesTheDecidedGridCanShowTheDialogAgain) {
    Open();
    Add(true, "3000");
    Add(false, "6000");
    // The answer shows the dialog during the delivery. It can stay visible only if the decide
    // hides it before delivering; hiding afterwards would undo the Show.
    grid.answer = [](CGridLineDlg& d) { d.Show(1); };
    ASSERT_TRUE(PressDialogButton(grid, CModuleDialog::kDecide));
    ASSERT_EQ(grid.sent.size(), 1u);
    EXPECT_TRUE(grid.IsWindowVisible());
    EXPECT_EQ(grid.Pitches(true).size(), 1u);  // what was typed stays
}

TEST_F(GridDialogTest, APickedGridIsShownAndSentBackAsTheCreateCommandsRecord) {
    ASSERT_EQ(grid.OpenDialog(), 1);
    // The false sets the dialog up for 604 without showing it; LoadGrid brings it up once there is
    // a grid to show.
    ASSERT_EQ(grid.InitFor(604, false), 1);
    EXPECT_FALSE(grid.IsWindowVisible());
    B_STREET p{};
    p.group = 1;
    p.layer = 3;
    p.origin = DPT{5, 6};
    // Degrees on the way in, radians on the way out: the field shows "30" and the sent record
    // holds about 0.5236.
    p.angle = 30;
    p.mark_radius = 4;
    p.pitch_line_offset = p.overall_line_offset = 8;
    p.x_side = 958;
    p.y_side = 957;
    p.x_pitch_count = 2;
    p.x_pitches[0] = 3000;
    p.x_pitches[1] = 2000;
    p.y_pitch_count = 1;
    p.y_pitches[0] = 6000;
    ASSERT_EQ(grid.LoadGrid(p), 1);
    ASSERT_TRUE(grid.IsWindowVisible());
    EXPECT_EQ(Lines(CGridLineDlg::kXList), (std::vector<std::string>{"1～2  3000", "2～3  2000"}));
    EXPECT_EQ(Lines(CGridLineDlg::kYList), (std::vector<std::string>{"1～2  6000"}));
    EXPECT_EQ(DialogItemText(grid, CGridLineDlg::kAngle), "30");
    EXPECT_EQ(grid.IsDlgButtonChecked(222), 1u);
    EXPECT_EQ(grid.IsDlgButtonChecked(224), 1u);
    ASSERT_TRUE(PressDialogButton(grid, CModuleDialog::kDecide));
    ASSERT_EQ(grid.sent.size(), 1u);
    // The dialog serves 604 here, yet the record goes out under 600. Group, layer and origin,
    // which the test does not type in, come back as they were loaded.
    EXPECT_EQ(grid.sent[0].command, 600);
    const B_STREET r = RecordOf(grid.sent[0]);
    EXPECT_EQ(+r.group, 1);
    EXPECT_EQ(+r.layer, 3);
    EXPECT_DOUBLE_EQ(r.origin.x, 5);
    EXPECT_NEAR(r.angle, 30 / 180.0 * 3.1415926535898, 1e-12);
    EXPECT_DOUBLE_EQ(r.x_pitches[1], 2000);
}

TEST_F(GridDialogTest, ThePitchDialogSendsOnlyAPitchAboveZeroForItsCommand) {
    ASSERT_EQ(pitch.Open(), 1);
    EXPECT_FALSE(pitch.IsWindowVisible());
    ASSERT_EQ(pitch.SetFor(601), 1);
    ASSERT_TRUE(pitch.IsWindowVisible());
    char caption[64] = {};
    pitch.GetWindowText(caption, sizeof caption);
    EXPECT_STREQ(caption, "挿入");
    for (const char* text : {"0", "-3", "x", "inf"}) {
        ASSERT_TRUE(SetDialogEditText(pitch, CGridPitchDlg::kPitch, text));
        const int before = beeps;
        ASSERT_TRUE(PressDialogButton(pitch, CModuleDialog::kDecide));
        EXPECT_EQ(beeps, before + 1) << text;
    }
    EXPECT_TRUE(pitch.sent.empty());
    ASSERT_TRUE(SetDialogEditText(pitch, CGridPitchDlg::kPitch, "25"));
    PressDialogKey(pitch, CGridPitchDlg::kPitch, VK_RETURN);
    ASSERT_EQ(pitch.sent.size(), 1u);
    // 16 bytes of header and the pitch as one 8-byte double.
    EXPECT_EQ(pitch.sent[0].length, 24);
    EXPECT_EQ(pitch.sent[0].command, 601);
    double value = 0;
    std::memcpy(&value, pitch.sent[0].payload.data(), sizeof value);
    EXPECT_DOUBLE_EQ(value, 25);
    EXPECT_FALSE(pitch.IsWindowVisible());

    ASSERT_EQ(pitch.SetFor(602), 1);
    ASSERT_EQ(pitch.LoadPitch(3000), 1);
    pitch.GetWindowText(caption, sizeof caption);
    EXPECT_STREQ(caption, "変更");
    EXPECT_EQ(DialogItemText(pitch, CGridPitchDlg::kPitch), "3000");
    ASSERT_TRUE(PressDialogButton(pitch, CModuleDialog::kCancel));
    ASSERT_EQ(pitch.sent.size(), 2u);
    // The cancel carries the command of the latest SetFor, 602, and not the 601 decided before.
    EXPECT_EQ(pitch.sent[1].command, 602);
    EXPECT_EQ(pitch.sent[1].code, 323);
}

TEST_F(GridDialogTest, TheCloseBoxAndEscEndTheCommandAsTheCancelButtonDoes) {
    Open();
    grid.SendMessage(WM_CLOSE, 0, 0);
    Pump();
    ASSERT_EQ(grid.sent.size(), 1u);
    EXPECT_EQ(grid.sent[0].code, 323);
    EXPECT_FALSE(grid.IsWindowVisible());
    // Open() made the grid dialog alone, so SetFor has to be enough to bring the pitch dialog up.
    ASSERT_EQ(pitch.SetFor(602), 1);
    PressDialogKey(pitch, CGridPitchDlg::kPitch, VK_ESCAPE);
    ASSERT_EQ(pitch.sent.size(), 1u);
    EXPECT_EQ(pitch.sent[0].code, 323);
    EXPECT_EQ(pitch.sent[0].command, 602);
    EXPECT_FALSE(pitch.IsWindowVisible());
}

TEST_F(GridDialogTest, APitchChangeLineWithoutTheTwoSpacesKeepsTheLabel) {
    CGridPitchEditDlg edit;
    // Without the two spaces there is no axis part to put before the label, so it stays as the
    // template has it.
    std::snprintf(edit.line, sizeof edit.line, "%s", "3000");
    std::string label;
    AnswerNextDialog(kGridPitchEditTemplate, [&](CDialog& d) {
        label = DialogItemText(d, CGridPitchEditDlg::kLabel);
        PressDialogButton(d, IDOK);
    });
    EXPECT_EQ(edit.DoModal(), IDOK);
    EXPECT_EQ(label, "ピッチ");
}

using GridCommandDialogTest = CommandDialogTest<CGridLineCommand, InstallGridLineHooks, ResetGridLineHooks>;

// The module's starts as the program installs it: dialog 322 made once and
// shown for 600, only set up for 604; dialog 330 shown for 601.
TEST_F(GridCommandDialogTest, StartsMakeEachDialogOnceAndShowWhatTheCommandStartsWith) {
    ModuleBinding module = BindModule<CGridLineCommand>();
    ASSERT_EQ(module.start(600), 1);
    CGridLineDlg& grid = GridLineDialog();
    ASSERT_TRUE(grid.IsWindowVisible());
    // The same handle after the second start proves that the window was reused and not made again.
    const HWND first = grid.GetSafeHwnd();
    ASSERT_TRUE(GridPitchDialog().Made());
    EXPECT_FALSE(GridPitchDialog().IsWindowVisible());
    ASSERT_EQ(module.start(600), 1);
    EXPECT_EQ(grid.GetSafeHwnd(), first);
    // Hidden first, so that the check after the start for 604 shows that this start leaves the
    // dialog hidden.
    ASSERT_EQ(module.hide_dialog(), 1);
    ASSERT_EQ(module.start(604), 1);
    EXPECT_FALSE(grid.IsWindowVisible());
    EXPECT_EQ(grid.Serving(), 604);
    ASSERT_EQ(module.start(601), 1);
    ASSERT_TRUE(GridPitchDialog().IsWindowVisible());
    char caption[64] = {};
    GridPitchDialog().GetWindowText(caption, sizeof caption);
    EXPECT_STREQ(caption, "挿入");
    ASSERT_EQ(module.release(), 1);
    EXPECT_FALSE(grid.IsWindowVisible());
    // Both dialogs belong to the module and outlive this test's locals, so their windows are
    // destroyed by hand.
    GridLineDialog().DestroyWindow();
    GridPitchDialog().DestroyWindow();
}

}  // namespace
