// The selection mode driven through its binding as the dispatcher drives it
// in mode 0 (a fresh object per call), with the drawing window on a
// recording surface: the window and the group it takes, the menu, the
// copy, move, turn and delete with one undo step each, every way a drag is
// given up, and a work buffer emptied under the mode.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "select/selection_mode.h"
#include "wallset/wallset.h"
#include "select/selection_mode_register.h"
#include "shared/tests/command_surface_fixture.h"

namespace selection_mode_test {

namespace {

constexpr HWND kWindow = 0x5e1c;
using Ends = std::array<double, 4>;

class SelectionModeTest : public CommandSurfaceTest {
protected:
    SelectionModeTest() : CommandSurfaceTest(kWindow, "/home/user/idle.zem") {}

    void SetUp() override {
        CommandSurfaceTest::SetUp();
        module = BindModule<CSelectionMode>();
        SelectionModePopup() = [this](int, int) {
            ++menus;
            return 1;
        };
        // A state another case left behind.
        module.cancel();
        ClearUiRecord();
    }
    void TearDown() override {
        module.cancel();
        ResetSelectionModePopup();
        CommandSurfaceTest::TearDown();
        ClearUiRecord();
    }

    // Lines given in window coordinates (group g each), ids from 101.
    void AddLines(const std::vector<std::pair<int, Ends>>& lines) {
        std::vector<LINE> records;
        for (const auto& [g, e] : lines) {
            const DPT a = B(e[0], e[1]);
            const DPT b = B(e[2], e[3]);
            LINE l = Ln(g, a.x, a.y, b.x, b.y);
            l.header.id = 101 + static_cast<int32_t>(records.size());
            l.header.colour = 0x00ff00;
            records.push_back(l);
        }
        pick.Store(records);
        pick.GetDataFromList();
    }
    void Move(int x, int y, unsigned flags = 0) {
        CZemInfo::ms.pt[2] = DPT{static_cast<double>(x), static_cast<double>(y)};
        module.on_mouse(512, flags, x, y);
    }
    void Click(int x, int y, unsigned flags = 0) {
        Move(x, y);
        module.on_mouse(513, flags, x, y);
    }
    void Select(int x1, int y1, int x2, int y2, unsigned flags = 0) {
        Click(x1, y1);
        Move((x1 + x2) / 2, (y1 + y2) / 2);
        Move(x2, y2);
        module.on_mouse(513, flags, x2, y2);
    }
    static int HeldLines() { return CWorkList::data.pos.count[1]; }
    // The drawing's lines in window coordinates, sorted.
    std::vector<Ends> WindowLines() {
        std::vector<Ends> out;
        for (int32_t i = 0; i < Lines(); ++i) {
            const LINE l = StoredLine(i);
            Ends e{l.x1 + 210, 148.5 - l.y1, l.x2 + 210, 148.5 - l.y2};
            // Each line from its left (then upper) end.
            for (double& v : e) v = std::round(v * 1e6) / 1e6;
            if (std::make_pair(e[2], e[3]) < std::make_pair(e[0], e[1])) e = {e[2], e[3], e[0], e[1]};
            out.push_back(e);
        }
        std::sort(out.begin(), out.end());
        return out;
    }
    static std::vector<Ends> Sorted(std::vector<Ends> v) {
        std::sort(v.begin(), v.end());
        return v;
    }
    static int Undo() {
        CUndoStack undo;
        return undo.Undo();
    }
    static int Redo() {
        CUndoStack undo;
        return undo.Redo();
    }

    // Group 0: a short line inside the window below and a long one leaving
    // it; group 1: a line inside it.
    const std::vector<std::pair<int, Ends>> scene{
        {0, {100, 100, 150, 100}}, {1, {100, 120, 150, 120}}, {0, {100, 140, 300, 140}}};
    const std::vector<Ends> before{{100, 100, 150, 100}, {100, 120, 150, 120}, {100, 140, 300, 140}};
    int menus = 0;
};

// The window takes the data of the group of the first shown figure in it;
// Shift or the middle button take only what lies wholly inside.
TEST_F(SelectionModeTest, TheWindowTakesOneGroupTouchingOrWhollyInside) {
    AddLines(scene);
    struct Case {
        int x1, y1, x2, y2;
        unsigned flags;
        int lines;  // taken into block 1
        int group;
        const char* what;
    };
    const Case cases[] = {
        {90, 90, 160, 150, 0, 2, 0, "touching: both lines of group 0, not group 1's"},
        {90, 90, 160, 150, 4, 1, 0, "Shift: the line leaving the window is not taken"},
        {90, 90, 160, 150, 0x10, 1, 0, "middle button: as Shift"},
        {90, 110, 160, 130, 0, 1, 1, "a window over group 1 alone takes it"},
        {400, 400, 450, 450, 0, 0, -1, "an empty window takes nothing"},
    };
    for (const Case& c : cases) {
        Select(c.x1, c.y1, c.x2, c.y2, c.flags);
        EXPECT_EQ(HeldLines(), c.lines) << c.what;
        EXPECT_EQ(CSelectionMode::CurrentState(), c.lines > 0 ? 2 : 1) << c.what;
        if (c.lines > 0) {
            EXPECT_EQ(pick.GetSelectedGroup(), c.group) << c.what;
        }
        EXPECT_EQ(+CZemInfo::ms.state, 0) << c.what;
        EXPECT_TRUE(surface.XorLeft().empty()) << c.what << ": the band is gone";
        module.on_popup(CSelectionMode::kClear);
        EXPECT_EQ(HeldLines(), 0) << c.what;
    }
}

// The band follows the mouse; the right button drops it; after a repaint
// the next move draws it without erasing what the repaint took away.
TEST_F(SelectionModeTest, TheBandLeavesNothingBehind) {
    AddLines(scene);
    Click(90, 90);
    Move(120, 130);
    Move(140, 150);
    EXPECT_EQ(surface.XorLeft().size(), 1u);
    // A repaint wipes the band.
    surface.Clear();
    CZemInfo::f_dsp.repainted = 1;
    Move(150, 160);
    EXPECT_EQ(surface.XorLeft().size(), 1u) << "nothing erased that the repaint took";
    module.on_mouse(516, 0, 150, 160);
    EXPECT_TRUE(surface.XorLeft().empty());
    EXPECT_EQ(CSelectionMode::CurrentState(), 1);
    EXPECT_EQ(HeldLines(), 0);
    EXPECT_EQ(menus, 0);
}

// While a selection is held, left clicks change nothing; the right button
// shows the menu; a click to open a window while the buffer holds data
// does nothing.
TEST_F(SelectionModeTest, ASelectionIsKeptUntilTheMenuEndsIt) {
    AddLines(scene);
    Select(90, 90, 160, 150, 4);
    ASSERT_EQ(HeldLines(), 1);
    Click(300, 300);
    Move(310, 310);
    EXPECT_EQ(CSelectionMode::CurrentState(), 2);
    EXPECT_EQ(HeldLines(), 1);
    EXPECT_EQ(+CZemInfo::ms.state, 0);
    module.on_mouse(516, 0, 120, 100);
    EXPECT_EQ(menus, 1);
    // Objects come with the object commands.
    EXPECT_EQ(module.on_popup(CSelectionMode::kMakeObject), 0);
    EXPECT_EQ(module.on_popup(CSelectionMode::kReleaseObjects), 0);
    EXPECT_EQ(Beeps(), 2);
    EXPECT_EQ(module.on_popup(590), 0);
    EXPECT_EQ(HeldLines(), 1);
    // A repaint shows the marks again.
    surface.Clear();
    EXPECT_EQ(module.redraw(nullptr), 1);
    EXPECT_FALSE(surface.Log().empty());
}

// Copy, move, turn and delete from the menu: each one undo step, undone
// and redone twice with the drawing as before and after.
TEST_F(SelectionModeTest, EachMenuEditIsOneUndoStep) {
    struct Case {
        unsigned item;
        std::vector<std::pair<int, int>> clicks;  // after the item: place or turn
        std::vector<Ends> after;
    };
    // The short line of group 0 alone is taken (Shift); its centre (125, 100)
    // is the pivot.
    const Case cases[] = {
        {CSelectionMode::kCopy, {{125, 200}}, {{100, 100, 150, 100}, {100, 120, 150, 120}, {100, 140, 300, 140},
                                               {100, 200, 150, 200}}},
        {CSelectionMode::kMove, {{125, 200}}, {{100, 120, 150, 120}, {100, 140, 300, 140}, {100, 200, 150, 200}}},
        // A click straight above the centre turns a quarter.
        {CSelectionMode::kRotate, {{125, 50}}, {{100, 120, 150, 120}, {100, 140, 300, 140}, {125, 75, 125, 125}}},
        // A click straight right of it leaves the orientation.
        {CSelectionMode::kRotate, {{200, 100}}, before},
        {CSelectionMode::kDelete, {}, {{100, 120, 150, 120}, {100, 140, 300, 140}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        AddLines(scene);
        CUndoStack::FreeMemory(kWindow);
        Select(90, 90, 160, 150, 4);
        ASSERT_EQ(HeldLines(), 1);
        ASSERT_EQ(module.on_popup(c.item), 1);
        for (const auto& [x, y] : c.clicks) {
            Move(x - 20, y - 20);
            Move(x, y);
            Click(x, y);
        }
        EXPECT_EQ(CSelectionMode::CurrentState(), 1);
        EXPECT_EQ(HeldLines(), 0);
        EXPECT_TRUE(surface.XorLeft().empty());
        const std::vector<Ends> want = Sorted(c.after);
        EXPECT_EQ(WindowLines(), want);
        EXPECT_EQ(CUndoStack::UndoSteps(), 1);
        for (int round = 0; round < 2; ++round) {
            ASSERT_EQ(Undo(), 1);
            EXPECT_EQ(WindowLines(), before) << "undone " << round;
            ASSERT_EQ(Redo(), 1);
            EXPECT_EQ(WindowLines(), want) << "redone " << round;
        }
    }
}

// A move or turn whose selection of three lines and a wall already left the
// drawing, given up by the right button, Esc, the reset or another command:
// the selection is back, no undo step is left and no drag image stays on
// the window.
TEST_F(SelectionModeTest, AGivenUpMoveOrTurnPutsTheSelectionBack) {
    struct Way {
        const char* what;
        void (*give_up)(ModuleBinding&);
    };
    const Way ways[] = {
        {"right button", [](ModuleBinding& m) { m.on_mouse(516, 0, 200, 60); }},
        {"Esc", [](ModuleBinding& m) { m.release(); }},
        {"reset or another command", [](ModuleBinding& m) { m.cancel(); }},
    };
    const std::vector<std::pair<int, Ends>> three{
        {0, {100, 100, 150, 100}}, {0, {100, 120, 150, 120}}, {0, {100, 140, 150, 160}}};
    const std::vector<Ends> three_before{{100, 100, 150, 100}, {100, 120, 150, 120}, {100, 140, 150, 160}};
    for (const unsigned item : {CSelectionMode::kMove, CSelectionMode::kRotate}) {
        for (const Way& way : ways) {
            SCOPED_TRACE(std::string(way.what) + " " + std::to_string(item));
            AddLines(three);
            // A wall below the lines, its top side inside the window.
            B_WALL wall{};
            FRAME1 frame{};
            const auto side = [](double x1, double y1, double x2, double y2) {
                const DPT a = B(x1, y1), b = B(x2, y2);
                return Ln(0, a.x, a.y, b.x, b.y);
            };
            for (STRAIGHT_SIDE& s : frame.sides) {
                s.lines[0] = side(100, 165, 150, 165);
                s.lines[1] = side(100, 175, 150, 175);
                s.lines[2] = side(100, 165, 100, 175);
                s.lines[3] = side(150, 165, 150, 175);
            }
            ASSERT_EQ(CWallList().MakeWall(&wall, &frame), 1);
            const int32_t wall_lines = CWallList::data[0].line_count;
            pick.GetDataFromList();
            CUndoStack::FreeMemory(kWindow);
            Select(90, 90, 160, 170);
            ASSERT_EQ(HeldLines(), 3);
            ASSERT_EQ(+CWorkList::obj.num[kObjWall], 1);
            ASSERT_EQ(module.on_popup(item), 1);
            EXPECT_EQ(Lines(), 0) << "out of the drawing while dragged";
            EXPECT_EQ(+CWallList::No, 0);
            Move(180, 50);
            Move(200, 60);
            way.give_up(module);
            EXPECT_EQ(WindowLines(), three_before);
            ASSERT_EQ(+CWallList::No, 1) << "the wall is back";
            EXPECT_EQ(+CWallList::data[0].line_count, wall_lines);
            EXPECT_EQ(CUndoStack::UndoSteps(), 0);
            EXPECT_EQ(CSelectionMode::CurrentState(), 1);
            EXPECT_EQ(HeldLines(), 0);
            EXPECT_TRUE(surface.XorLeft().empty());
            CWallList().FreeMemory();
            pick.GetDataFromList();
        }
    }
}

// A work buffer emptied under the mode (a command that ran, the
// dispatcher's own Esc): no menu for the empty selection, no drag of an
// empty buffer, and the next window works.
TEST_F(SelectionModeTest, AnEmptiedBufferShowsNoMenuAndDragsNothing) {
    struct Emptier : CDrawData {
        using CWorkList::ClearBuffer;
    };
    AddLines(scene);
    Select(90, 90, 160, 150);
    ASSERT_EQ(CSelectionMode::CurrentState(), 2);
    Emptier().ClearBuffer();
    module.on_mouse(516, 0, 120, 100);
    EXPECT_EQ(menus, 0);
    EXPECT_EQ(CSelectionMode::CurrentState(), 1);

    Select(90, 90, 160, 150);
    ASSERT_EQ(module.on_popup(CSelectionMode::kCopy), 1);
    Emptier().ClearBuffer();
    surface.Clear();
    Move(200, 200);
    module.on_mouse(516, 0, 210, 210);
    EXPECT_TRUE(surface.XorLeft().empty());
    EXPECT_EQ(CUndoStack::UndoSteps(), 0);
    EXPECT_EQ(WindowLines(), before);
    Select(90, 90, 160, 150);
    EXPECT_EQ(CSelectionMode::CurrentState(), 2);
}

}  // namespace

}  // namespace selection_mode_test
