// The idle selection's menu through the whole program: with no command
// running, a window over a wall and a block and the right-button menu's
// "オブジェクト解除" turn them into single lines through the object module,
// one undo step that Ctrl+Z takes back and Ctrl+A makes again. Each case
// runs in a process of its own.
#include "objects/tests/objects_end_to_end.h"

#include <cstring>
#include <set>
#include <sstream>
#include <string>

#include "objects/object_command.h"
#include "select/selection_mode_register.h"

namespace {

class IdleReleaseEndToEnd : public ObjectsEndToEnd {
protected:
    IdleReleaseEndToEnd()
        : ObjectsEndToEnd([] {
              InstallSelectionMode();
              InstallFamily();
          }) {}
};

TEST_F(IdleReleaseEndToEnd, TheIdleSelectionsMenuReleasesTheWallAndBlockOfItsWindow) {
    ASSERT_NE(StartDrawing(), nullptr);
    ASSERT_TRUE(StoreWall(B(0, 0), B(100, 0), 10 * u_));
    ASSERT_TRUE(StoreCornerBlock("KEPT", B(300, 0), 40));
    ASSERT_TRUE(StoreCornerBlock("GONE", B(40, 40), 40));
    QWidget* drawing = OpenWritten("idle_release");
    ASSERT_NE(drawing, nullptr);
    ASSERT_EQ(+CWorkList::data.mode, 0);
    const objects_e2e::Contents before = objects_e2e::Contents::Now();
    ASSERT_EQ(before.Count("wall"), 1) << before.Text();
    ASSERT_EQ(before.Count("block"), 2) << before.Text();
    ASSERT_EQ(before.Count("line"), 0) << before.Text();

    PickRectangle(drawing, At(-20, 100), At(120, -20));
    ASSERT_TRUE(ChooseFromMenu(drawing, At(50, 0), u"オブジェクト解除"));
    const objects_e2e::Contents after = objects_e2e::Contents::Now();
    EXPECT_EQ(after.Count("wall"), 0) << after.Text();
    EXPECT_EQ(after.Count("block"), 1) << after.Text();
    EXPECT_GT(after.Count("line"), 2) << after.Text();
    EXPECT_EQ(+CZemInfo::ms.state, 0);
    const int32_t held = CWorkList::data.pos.count[1];
    EXPECT_EQ(held, 0) << "the selection was not let go";

    UndoRedoTwice(drawing, 1, before, after);
}

}  // namespace
