// The releases through the whole program: a click of 271 on a wall, and,
// with no command running, a window over a wall and a block and the
// right-button menu's "オブジェクト解除", turn them into single lines, one
// undo step that Ctrl+Z takes back and Ctrl+A makes again. Each case runs
// in a process of its own.
#include "objects_end_to_end.h"

#include <cstring>
#include <set>
#include <sstream>
#include <string>

#include "objects/object_command.h"

namespace {

class ReleaseEndToEnd : public ObjectsEndToEnd {};

TEST_F(ReleaseEndToEnd, TheIdleSelectionsMenuReleasesTheWallAndBlockOfItsWindow) {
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

TEST_F(ReleaseEndToEnd, AClickOfTheReleaseOnAWallTurnsItIntoItsLines) {
    ASSERT_NE(StartDrawing(), nullptr);
    ASSERT_TRUE(StoreWall(B(0, 0), B(100, 0), 10 * u_));
    ASSERT_TRUE(StoreWall(B(0, 60), B(100, 60), 10 * u_));
    QWidget* drawing = OpenWritten("wall_release");
    ASSERT_NE(drawing, nullptr);
    const objects_e2e::Contents before = objects_e2e::Contents::Now();
    ASSERT_EQ(before.Count("wall"), 2) << before.Text();
    ASSERT_EQ(before.Count("line"), 0) << before.Text();

    Choose(CObjectCommand::kRelease);
    Click(drawing, At(50, 5));
    const objects_e2e::Contents after = objects_e2e::Contents::Now();
    EXPECT_EQ(after.Count("wall"), 1) << after.Text();
    // The wall gives back the figures it held: its outline, which the
    // fixture stores on both sides of its frame.
    EXPECT_EQ(after.Count("line"), 8) << after.Text();
    std::set<std::string> outline;
    std::istringstream text(after.Text());
    for (std::string line; std::getline(text, line);)
        if (line.rfind("line ", 0) == 0) outline.insert(line);
    EXPECT_EQ(outline.size(), 4u) << after.Text();
    EXPECT_EQ(ObjectState().state, CObjectCommand::kWaiting);

    UndoRedoTwice(drawing, 1, before, after);
}

}  // namespace
