// The family's end-to-end fixture itself: what it reads of a drawing comes
// back the same from the drawing saved and opened again through the file
// dialogs and tells a change; without a manager in the case's home only the
// manager's commands are greyed, and the test companion it installs starts
// with the program as the parts-library manager. Each case runs in a
// process of its own.
#include "objects_end_to_end.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

class ObjectsFixtureEndToEnd : public ObjectsEndToEnd {
protected:
    // A master of two lines and a circle, placed at `at`.
    static bool StoreBlock(const char* name, DPT at) {
        CIRL circle{};
        circle.header.line_kind = 1;
        circle.x = circle.y = 5;
        circle.radius = 2;
        return ObjectsEndToEnd::StoreBlock(name, at, {MasterLine(0, 0, 10, 0), MasterLine(0, 0, 0, 10)}, {circle});
    }
};

TEST_F(ObjectsFixtureEndToEnd, ContentsComeBackFromTheSavedDrawing) {
    ASSERT_NE(StartDrawing(), nullptr);
    StoreLines({{0, 0, 30, 0}, {30, 0, 30, 20}, {5, 5, 1, 1}});
    ASSERT_TRUE(StoreWall({0, 50}, {40, 50}, 4));
    ASSERT_TRUE(StoreBlock("UNIT", {100, 0}));
    QWidget* drawing = OpenWritten("plan");
    ASSERT_NE(drawing, nullptr);

    const objects_e2e::Contents written = objects_e2e::Contents::Now();
    EXPECT_EQ(written.Count("line"), 3) << written.Text();
    EXPECT_EQ(written.Count("wall"), 1) << written.Text();
    ASSERT_EQ(written.Count("block"), 1) << written.Text();
    EXPECT_EQ(written.Count("master"), 1) << written.Text();
    // A line reads the same whichever end it was drawn from.
    const std::vector<std::string> lines = written.Of("line");
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
        const std::string reversed = " 1.000000 1.000000 5.000000 5.000000";
        return l.size() > reversed.size() && l.compare(l.size() - reversed.size(), reversed.size(), reversed) == 0;
    })) << written.Text();
    EXPECT_NE(written.Of("block")[0].find("\"UNIT\""), std::string::npos) << written.Text();

    QWidget* opened = nullptr;
    const objects_e2e::Contents again = SavedAndOpenedAgain("again", &opened);
    ASSERT_NE(opened, nullptr);
    EXPECT_TRUE(again.Matches(written));

    // A change shows as the line it took and the line it gave.
    StoreLines({{0, 100, 10, 100}});
    const ::testing::AssertionResult changed = objects_e2e::Contents::Now().Matches(written);
    EXPECT_FALSE(changed);
    EXPECT_NE(std::string(changed.message()).find("+ line"), std::string::npos) << changed.message();
}

// The case's home holds no manager: the commands that talk to it are
// greyed, the family's others can be chosen.
TEST_F(ObjectsFixtureEndToEnd, WithoutTheManagerOnlyItsCommandsAreGreyed) {
    ASSERT_NE(StartDrawing(), nullptr);
    for (int id = 700; id <= 705; ++id) EXPECT_FALSE(Enabled(id)) << id;
    for (int id : {270, 271, 706, 707, 708, 709}) EXPECT_TRUE(Enabled(id)) << id;
}

TEST_F(ObjectsFixtureEndToEnd, TheInstalledManagerStartsWithTheProgram) {
    InstallManager("# nothing to answer\n");
    ASSERT_NE(StartDrawing(), nullptr);
    ASSERT_TRUE(PumpUntilLogged("start ")) << ManagerLog();
    EXPECT_NE(ManagerLog().find(" pid "), std::string::npos) << ManagerLog();
    for (int id = 700; id <= 705; ++id) EXPECT_TRUE(Enabled(id)) << id;
}

}  // namespace
