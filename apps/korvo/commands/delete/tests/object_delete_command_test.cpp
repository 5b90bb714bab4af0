// The object delete (633) driven through the module's binding on a
// recording surface: the hover mark follows the element under the cursor,
// a click removes the element, a window removes the elements it touches
// (or holds wholly, with Shift), each one undo step, and single figures
// and elements on layers that are not editable stay.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "delete/object_delete_command_register.h"
#include "delete/tests/delete_command_fixture.h"
#include "wallset/wallset.h"

namespace {

constexpr HWND kWindow = 0x5d41;

class ObjectDeleteTest : public DeleteCommandTest {
protected:
    ObjectDeleteTest() : DeleteCommandTest(kWindow, "/home/user/object_delete.zem") {}

    void SetUp() override {
        DeleteCommandTest::SetUp();
        module = BindModule<CObjectDeleteCommand>();
        CObjectDeleteCommand::ClearObjectPicks();
    }
    void TearDown() override {
        DeleteCommandTest::TearDown();
        CWallList().FreeMemory();
        CObjectDeleteCommand::ClearObjectPicks();
    }

    // A straight wall 10 thick along window y from x1 to x2, on `layer`.
    static void Wall(double x1, double x2, double y, int layer = 0) {
        const DPT a = B(x1, y), b = B(x2, y);
        B_WALL wall{};
        wall.layer = static_cast<int16_t>(layer);
        FRAME1 frame{};
        for (STRAIGHT_SIDE& side : frame.sides) {
            side.lines[0] = Ln(0, a.x, a.y - 5, b.x, b.y - 5, layer);
            side.lines[1] = Ln(0, a.x, a.y + 5, b.x, b.y + 5, layer);
            side.lines[2] = Ln(0, a.x, a.y - 5, a.x, a.y + 5, layer);
            side.lines[3] = Ln(0, b.x, b.y - 5, b.x, b.y + 5, layer);
        }
        ASSERT_EQ(CWallList().MakeWall(&wall, &frame), 1);
    }
    // A window from (x1, y1) to (x2, y2), the second click with `flags`.
    void Window(int x1, int y1, int x2, int y2, unsigned flags = 0) {
        MoveClick(x1, y1);
        ASSERT_TRUE(CObjectDeleteCommand::WindowOpen());
        Move(x2, y2);
        module.on_mouse(513, flags, x2, y2);
        ASSERT_FALSE(CObjectDeleteCommand::WindowOpen());
    }
    static int Picked(int slot) { return CObjectDeleteCommand::Picks()[slot]; }
    // Each step undone and made again, twice, with the wall counts between.
    void UndoRedoTwice(int32_t walls_before, int32_t walls_after) {
        for (int round = 0; round < 2; ++round) {
            CUndoStack undo;
            ASSERT_EQ(undo.Undo(), 1);
            EXPECT_EQ(+CWallList::No, walls_before) << "undone, round " << round;
            ASSERT_EQ(undo.Redo(), 1);
            EXPECT_EQ(+CWallList::No, walls_after) << "redone, round " << round;
        }
    }
};

// The mark follows the element under the cursor and names its kind; a
// single figure is no element.
TEST_F(ObjectDeleteTest, TheHoverFollowsTheElementUnderTheCursor) {
    Wall(100, 200, 100);
    Wall(100, 200, 200);
    Put(Scene{{{250, 150, 350, 150}}});
    ASSERT_EQ(module.start(CObjectDeleteCommand::kCommand), 1);
    Move(150, 95);
    EXPECT_EQ(Picked(1), 0);
    Move(150, 205);
    EXPECT_EQ(Picked(1), 1);
    Move(300, 150);
    for (int slot = 0; slot < object_removal::kSlots; ++slot) EXPECT_EQ(Picked(slot), -1) << slot;
    CObjectDeleteCommand probe;
    char name[40] = "unchanged";
    EXPECT_EQ(probe.GetObjectKindName(300, 150, name), 0);
    EXPECT_STREQ(name, "unchanged");
    EXPECT_EQ(probe.GetObjectKindName(150, 95, name), 1);
    EXPECT_EQ(std::string(name), "壁オブジェクト");
    EXPECT_EQ(Guide(), "削除するオブェクトを選択してください。");
}

// A click on a wall removes it in one undo step; a click on a single
// figure opens a window instead and removes nothing.
TEST_F(ObjectDeleteTest, AClickRemovesTheElementUnderIt) {
    Wall(100, 200, 100);
    Wall(100, 200, 200);
    Put(Scene{{{250, 150, 350, 150}}});
    ASSERT_EQ(module.start(CObjectDeleteCommand::kCommand), 1);
    const int steps = CUndoStack::UndoSteps();
    MoveClick(150, 205);
    EXPECT_EQ(+CWallList::No, 1);
    EXPECT_EQ(CUndoStack::UndoSteps(), steps + 1);
    EXPECT_FALSE(CObjectDeleteCommand::WindowOpen()) << "the command stays, with no window";
    UndoRedoTwice(2, 1);
    MoveClick(300, 150);
    EXPECT_TRUE(CObjectDeleteCommand::WindowOpen());
    EXPECT_EQ(Lines(), 1);
    RightClick(300, 150);
    EXPECT_FALSE(CObjectDeleteCommand::WindowOpen());
    EXPECT_EQ(Lines(), 1);
    EXPECT_EQ(CUndoStack::UndoSteps(), steps + 1);
}

// A window removes the walls it touches, or with Shift those wholly
// inside; single figures and walls on a layer that is not editable stay.
TEST_F(ObjectDeleteTest, AWindowRemovesTheElementsItCatches) {
    struct Case {
        const char* name;
        unsigned flags;
        int32_t walls_left;
    };
    for (const Case& c : {Case{"touching", 0u, 1}, Case{"wholly inside (Shift)", 4u, 2},
                          Case{"wholly inside (middle button)", 0x10u, 2}}) {
        SCOPED_TRACE(c.name);
        Wall(100, 200, 100);      // wholly inside
        Wall(150, 380, 150);      // reaches out of the window
        Wall(100, 200, 200, 2);   // inside, on a layer not editable
        Put(Scene{{{120, 120, 180, 120}}});
        ASSERT_EQ(module.start(CObjectDeleteCommand::kCommand), 1);
        const int steps = CUndoStack::UndoSteps();
        Window(80, 80, 250, 230, c.flags);
        EXPECT_EQ(+CWallList::No, c.walls_left);
        EXPECT_EQ(Lines(), 1) << "single figures stay";
        EXPECT_EQ(CUndoStack::UndoSteps(), steps + 1);
        UndoRedoTwice(3, c.walls_left);
        EXPECT_EQ(+CWorkList::obj.num[kObjWall], 0);
        module.release();
        CWallList().FreeMemory();
        CUndoStack::FreeMemory(kWindow);
    }
}

// A window over every wall empties the list, each wall copied once into
// the slots prepared for it, and one undo brings them all back.
TEST_F(ObjectDeleteTest, AWindowOverEveryElementEmptiesTheList) {
    for (int k = 0; k < 6; ++k) Wall(60, 360, 40 + 40 * k);
    pick.GetDataFromList();
    ASSERT_EQ(module.start(CObjectDeleteCommand::kCommand), 1);
    Window(20, 20, 400, 290);
    EXPECT_EQ(+CWallList::No, 0);
    EXPECT_EQ(CWorkList::TakeShortfall(), 0) << "no wall left out for want of a slot";
    UndoRedoTwice(6, 0);
}

}  // namespace
