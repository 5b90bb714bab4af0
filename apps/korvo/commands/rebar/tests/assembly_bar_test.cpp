// Assembly bars: the three shapes against hand-computed lines, the open
// rectangle placed at a click, the bent bar's legs turned away from the
// cursor, the grid of copies (its size, a pitch of 0, the 200-item limit),
// each placement one record and one undo step; and dialog 374's shapes,
// its copy switch and its decide.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "RebarList/RebarList.h"
#include "UndoStack/UndoStack.h"
#include "rebar/assembly_bar_command.h"
#include "rebar/assembly_bar_command_register.h"
#include "rebar/assembly_bar_dlg.h"
#include "rebar/tests/rebar_dialog_support.h"
#include "shared/feedback.h"
#include "shared/tests/command_surface_fixture.h"

namespace {

// Drives the assembly-bar command through simulated mouse events and its dialog through simulated
// control input, then checks what ends up in the bar list, the undo stack and the feedback. The
// command tests share one path: start the module, send it the parameters as the dialog's OK would,
// move and click in window pixels, then compare stored lines in base coordinates. The bar list and
// the hooks are program-wide state, so the fixture clears them on both sides of a test. The dialog
// test stands apart and looks at the record that OK sends.
constexpr HWND kWindow = 0x5b66;

class AssemblyBarTest : public CommandSurfaceTest {
protected:
    AssemblyBarTest() : CommandSurfaceTest(kWindow, "/home/user/assembly.zem") {}

    // The base fixture comes up first and the hooks are reset before the module is bound; TearDown
    // cancels the command before the list it may be working on is emptied.
    void SetUp() override {
        CommandSurfaceTest::SetUp();
        ResetAssemblyBarHooks();
        module = BindModule<CAssemblyBarCommand>();
        CRebarList().FreeMemory();
    }
    void TearDown() override {
        module.cancel();
        CRebarList().FreeMemory();
        ResetAssemblyBarHooks();
        CommandSurfaceTest::TearDown();
    }
    // Every shape gets the same sizes, 500, 100 and 50, so the expected coordinates below follow
    // from these three numbers. Both pitches default to 0, which matters only to the tests that
    // ask for copies.
    static B_RCBSTR Params(int shape, int copy = 0, double px = 0, double py = 0) {
        B_RCBSTR p{};
        p.shape = static_cast<uint8_t>(shape);
        p.copy = static_cast<uint8_t>(copy);
        p.a = 500;
        p.b = 100;
        p.c = 50;
        p.pitch_x = px;
        p.pitch_y = py;
        return p;
    }
    // The command has to be started before it is sent its parameters. The helper returns void
    // because ASSERT_EQ requires that of the function it stands in.
    void Begin(const B_RCBSTR& p) {
        ASSERT_EQ(module.start(1040), 1);
        ASSERT_EQ(SendRecord(1040, CAssemblyBarCommand::kDecide, &p, sizeof p), 1);
    }
};

TEST_F(AssemblyBarTest, TheShapesAreBuiltAroundTheirPoint) {
    struct Seg {
        double x1, y1, x2, y2;
    };
    // The third shape is a single 45 degree line of length 500 centred on the point, so each end
    // lies 250 * cos 45°, about 176.78, away along both axes.
    const double k = 250 * std::cos(3.14159265358979323846 / 4);
    const struct {
        int shape;
        // Width 500 gives x = ±250 and height 100 gives y = ±50; the opening of 50 is centred in
        // the top side, from -25 to 25.
        std::vector<Seg> lines;
    } cases[] = {
        {0, {{-250, 50, -25, 50}, {-250, 50, -250, -50}, {-250, -50, 250, -50}, {250, -50, 250, 50}, {250, 50, 25, 50}}},
        {1, {{-250, 50, -350, -50}, {-250, 50, 250, 50}, {250, 50, 350, -50}}},
        {2, {{k, k, -k, -k}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shape);
        const std::vector<LINE> got = CAssemblyBarCommand::Shape(Params(c.shape), DPT{0, 0});
        ASSERT_EQ(got.size(), c.lines.size());
        for (size_t i = 0; i < got.size(); ++i) {
            const LINE l = got[i];
            EXPECT_NEAR(+l.x1, c.lines[i].x1, 1e-9) << i;
            EXPECT_NEAR(+l.y1, c.lines[i].y1, 1e-9) << i;
            EXPECT_NEAR(+l.x2, c.lines[i].x2, 1e-9) << i;
            EXPECT_NEAR(+l.y2, c.lines[i].y2, 1e-9) << i;
        }
    }
}

TEST_F(AssemblyBarTest, AnOpenRectangleIsPlacedAtTheClickAsOneStep) {
    Begin(Params(0));
    Move(300, 200);
    EXPECT_EQ(CAssemblyBarCommand::Feedback().Count(CFeedback::kBand), 5);
    Click(300, 200);
    EXPECT_TRUE(CAssemblyBarCommand::Feedback().Empty());
    ASSERT_EQ(CRebarList::No, 1);
    ASSERT_EQ(CRebarList::data[0].item_count, 1);
    // Index 2 is the bottom side in the order Shape builds the lines, half the height of 100 below
    // the clicked point.
    const LINE bottom = CRebarList::data[0].items[0].lines[2];
    const DPT p = B(300, 200);
    EXPECT_NEAR(+bottom.y1, p.y - 50, 1e-9);
    EXPECT_EQ(CAssemblyBarCommand::Step(), kAssemblyParameters) << "the next shape needs the OK";
    EXPECT_EQ(CUndoStack::UndoSteps(), 1);
    // The second round shows that a redone bar can be undone again.
    for (int round = 0; round < 2; ++round) {
        ASSERT_EQ(CUndoStack().Undo(), 1);
        EXPECT_EQ(CRebarList::No, 0);
        ASSERT_EQ(CUndoStack().Redo(), 1);
        EXPECT_EQ(CRebarList::No, 1);
    }
}

TEST_F(AssemblyBarTest, TheBentBarsLegsTurnAwayFromTheCursor) {
    Begin(Params(1));
    // The first click only fixes the point; nothing is stored until the second one.
    MoveClick(300, 300);
    EXPECT_EQ(CAssemblyBarCommand::Step(), kAssemblyTurnOrCopies);
    EXPECT_EQ(Guide(), "マウスカーソルの移動で方向を決め左クリックで位置決めして下さい。");
    const double straight = B(300, 300).y + 50;  // base y of the straight part
    // Below the legs' midline the straight part comes down to the cursor.
    Move(300, 450);
    EXPECT_LT(+CAssemblyBarCommand::Items()[0].lines[1].y1, straight);
    Click(300, 450);
    ASSERT_EQ(CRebarList::No, 1);
    const RCB_ITEM& item = CRebarList::data[0].items[0];
    // The cursor only picks the side: the straight part flips from 50 above the fixed point to 50
    // below it, wherever the cursor stands beyond the midline.
    EXPECT_NEAR(+item.lines[1].y1, B(300, 300).y - 50, 1e-9);
    EXPECT_GT(+item.lines[0].y2, +item.lines[0].y1) << "the legs rise away from the cursor";
}

// The counts include the first bar. From (300, 100) the cursor lies 350 left and 450 down: three
// pitches of 100 fit, giving 4 columns, and two of 200, giving 3 rows, so 12 items.
TEST_F(AssemblyBarTest, CopiesFillTheGridTowardTheCursor) {
    struct Case {
        const char* what;
        double px, py;
        POINT cursor;  // from the first bar at window (300, 100)
        int items;
    } const cases[] = {
        {"4 columns left, 3 rows down", 100, 200, {-50, 550}, 12},
        {"a pitch of 0 gives one row", 100, 0, {-50, 550}, 4},
        {"held at 200 items, whole rows", 1, 1, {1300, 1100}, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case expects exactly one record, so the previous case's bar must go first.
        CRebarList().FreeMemory();
        Begin(Params(2, 1, c.px, c.py));
        MoveClick(300, 100);
        EXPECT_EQ(CAssemblyBarCommand::Step(), kAssemblyTurnOrCopies);
        Move(c.cursor.x, c.cursor.y);
        EXPECT_EQ(static_cast<int>(CAssemblyBarCommand::Items().size()), c.items);
        Click(c.cursor.x, c.cursor.y);
        ASSERT_EQ(CRebarList::No, 1);
        EXPECT_EQ(CRebarList::data[0].item_count, c.items);
    }
}

TEST_F(AssemblyBarTest, TheRightButtonGivesThePlacementUp) {
    Begin(Params(2, 1, 100, 100));
    MoveClick(300, 100);
    Move(100, 300);
    ASSERT_FALSE(CAssemblyBarCommand::Feedback().Empty());
    RightClick(100, 300);
    EXPECT_TRUE(CAssemblyBarCommand::Feedback().Empty());
    EXPECT_EQ(CAssemblyBarCommand::Step(), kAssemblyParameters);
    EXPECT_EQ(CRebarList::No, 0);
    EXPECT_EQ(CUndoStack::UndoSteps(), 0);
}

// Handed to CommandDialogTest beside the install function; it clears the hooks and the registry
// entry, which would otherwise outlast the test.
void ResetAssembly() {
    ResetAssemblyBarHooks();
    CModuleRegistry::Unregister("CAssemblyBarCommand");
}
using AssemblyBarDlgTest = CommandDialogTest<CAssemblyBarCommand, InstallAssemblyBarCommand, ResetAssembly>;

// Direction -1 advances to the next shape, as the test below shows by going from 1/3 to 2/3.
bool Arrow(CDialog& dlg, int direction) {
    ControlInput input;
    input.kind = ControlInput::Kind::kArrow;
    input.index = direction;
    return ApplyControlInput(dlg.GetDlgItem(CAssemblyBarDlg::kSpin)->GetSafeHwnd(), input);
}

TEST_F(AssemblyBarDlgTest, TheSpinStepsThroughTheShapesAndTheirSizes) {
    rebar_test::Recording<CAssemblyBarDlg> dlg;
    ASSERT_EQ(dlg.ShowFor(1040), 1);
    EXPECT_EQ(DialogItemText(dlg, CAssemblyBarDlg::kShapeNumber), "1/3");
    EXPECT_FALSE(DialogItemEnabled(dlg, CAssemblyBarDlg::kPitchX)) << "copies off";
    // The bent bar uses the second size but not the third, and the single line uses neither.
    const struct {
        const char* number;
        bool b, c;
    } steps[] = {{"2/3", true, false}, {"3/3", false, false}};
    for (const auto& s : steps) {
        ASSERT_TRUE(Arrow(dlg, -1));
        EXPECT_EQ(DialogItemText(dlg, CAssemblyBarDlg::kShapeNumber), s.number);
        EXPECT_EQ(DialogItemEnabled(dlg, CAssemblyBarDlg::kB), s.b) << s.number;
        EXPECT_EQ(DialogItemEnabled(dlg, CAssemblyBarDlg::kC), s.c) << s.number;
    }
    // The pitch edits are disabled until copies are switched on, so this press comes before the
    // typing.
    ASSERT_TRUE(PressDialogButton(dlg, CAssemblyBarDlg::kCopy));
    EXPECT_TRUE(DialogItemEnabled(dlg, CAssemblyBarDlg::kPitchY));
    ASSERT_TRUE(SetDialogEditText(dlg, CAssemblyBarDlg::kPitchX, "150"));
    ASSERT_TRUE(PressDialogButton(dlg, IDOK));
    ASSERT_EQ(dlg.sent.size(), 1u);
    EXPECT_EQ(dlg.sent[0].length, 16 + 51);
    EXPECT_EQ(dlg.sent[0].code, 902);
    B_RCBSTR p{};
    std::memcpy(&p, dlg.sent[0].payload, sizeof p);
    // The dialog counts shapes from 1 and the record from 0, so 3/3 arrives as 2. The unary plus
    // promotes the byte to int, so a failure prints a number rather than a character.
    EXPECT_EQ(+p.shape, 2);
    EXPECT_EQ(+p.copy, 1);
    EXPECT_EQ(+p.a, 500);
    EXPECT_EQ(+p.pitch_x, 150);
}

}  // namespace
