// The batch line join through the whole program: korvo's own main frame
// with the command installed as the program installs it, chosen in the menu
// bar, the base line picked and the window dragged with real Qt mouse
// events; the drawing saved, closed and opened again.
#include <algorithm>
#include <cmath>

#include "edit/batch_join_command_register.h"
#include "edit/tests/stretch_flow.h"
#include "UndoStack/UndoStack.h"

namespace {

class BatchJoinEndToEnd : public StretchFlowEndToEnd {
protected:
    void SetUp() override {
        StretchFlowEndToEnd::SetUp();
        CKorvoApp::StartHooks().command_modules = [] { InstallBatchJoinCommand(); };
    }
    void TearDown() override {
        CKorvoApp::StartHooks().command_modules = nullptr;
        StretchFlowEndToEnd::TearDown();
    }
};

// A base line up x = 100 and three lines from x = 0 ending short of it, at
// it and past it: a window over their right ends brings all three to
// x = 100 in one undo step; the saved drawing opens with them.
TEST_F(BatchJoinEndToEnd, AWindowOverLineEndsJoinsThemToTheBaseLineAndTheFileKeepsIt) {
    const std::vector<Ends> lines = {{100, 0, 100, 80}, {0, 20, 90, 20}, {0, 40, 95, 40}, {0, 60, 120, 60}};
    QWidget* drawing = StartWithLines(lines, "join");
    ASSERT_NE(drawing, nullptr);

    ASSERT_TRUE(IsCommandEnabled(frame_, CBatchJoinCommand::kCommand));
    ASSERT_TRUE(ChooseMenuBarItem(*frame_, CBatchJoinCommand::kCommand));
    Pump();
    QTest::mouseMove(drawing, At(100, 75));
    Pump();
    QTest::mouseClick(drawing, Qt::LeftButton, Qt::NoModifier, At(100, 75));
    Pump();
    ASSERT_EQ(CBatchJoinCommand::Step(), CBatchJoinCommand::kStepWindow) << "the base line is picked";
    // The window from above the first line's end to below the last one's,
    // its sides between x = 85 and 130.
    Window(drawing, At(85, 70), At(130, 10));
    // The joined lines are put in anew: compared in sorted order.
    const auto sorted = [](std::vector<Ends> v) {
        std::sort(v.begin(), v.end());
        return v;
    };
    const std::vector<Ends> joined = {{0, 20, 100, 20}, {0, 40, 100, 40}, {0, 60, 100, 60}, {100, 0, 100, 80}};
    ExpectLines(sorted(StoredLines()), joined, 1e-9, "joined");
    EXPECT_EQ(CUndoStack::UndoSteps(), 1);

    SaveCloseAndOpenAgain(drawing, path_);
    ExpectLines(sorted(StoredLines()), joined, 1e-9, "opened again");
    EXPECT_EQ(beeps, 0);
}

}  // namespace
