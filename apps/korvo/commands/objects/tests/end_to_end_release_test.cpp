// The releases through the whole program: a click of 271 on a wall turns
// it into single lines, one undo step that Ctrl+Z takes back and Ctrl+A
// makes again. Each case runs in a process of its own.
#include "objects_end_to_end.h"

#include <cstring>
#include <set>
#include <sstream>
#include <string>

#include "objects/object_command.h"

namespace {

class ReleaseEndToEnd : public ObjectsEndToEnd {};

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
