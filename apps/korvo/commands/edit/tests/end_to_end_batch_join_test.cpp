// The batch line join through the whole program: korvo's own main frame
// with the command installed as the program installs it, chosen in the menu
// bar, the base line picked and the window dragged with real Qt mouse
// events; the drawing saved, closed and opened again.
#include "end_to_end_fixture.h"

#include <algorithm>
#include <cmath>

#include "edit/batch_join_command_register.h"
#include "edit/tests/stretch_flow.h"
#include "stretch_scene.h"
#include "UndoStack/UndoStack.h"

namespace {

using stretch_flow::At;

class BatchJoinEndToEnd : public EndToEnd {
protected:
    void SetUp() override {
        EndToEnd::SetUp();
        CKorvoApp::StartHooks().command_modules = [] { InstallBatchJoinCommand(); };
    }
    void TearDown() override {
        CKorvoApp::StartHooks().command_modules = nullptr;
        EndToEnd::TearDown();
    }

    // The right ends of the lines at y = 20, 40 and 60 (base coordinates).
    static std::vector<double> RightEnds() {
        struct Probe : CDrawData {
            using CSingleList::GetLine;
        } probe;
        std::vector<double> ends(3, -1);
        for (int32_t i = 0; i < LiveLines(); ++i) {
            LINE l{};
            EXPECT_EQ(probe.GetLine(i, &l), 1);
            for (int k = 0; k < 3; ++k) {
                if (std::fabs(l.y1 - 20 * (k + 1)) < 1e-9 && std::fabs(l.y2 - l.y1) < 1e-9) ends[k] = std::max(static_cast<double>(l.x1), static_cast<double>(l.x2));
            }
        }
        return ends;
    }
};

// A base line up x = 100 and three lines from x = 0 ending short of it, at
// it and past it: a window over their right ends brings all three to
// x = 100 in one undo step; the saved drawing opens with them.
TEST_F(BatchJoinEndToEnd, AWindowOverLineEndsJoinsThemToTheBaseLineAndTheFileKeepsIt) {
    CMainFrame* frame = StartWithNewDrawing();
    ASSERT_NE(frame, nullptr);
    std::vector<LINE> lines = {stretch_scene::Segment(100, 0, 100, 80), stretch_scene::Segment(0, 20, 90, 20),
                               stretch_scene::Segment(0, 40, 95, 40), stretch_scene::Segment(0, 60, 120, 60)};
    for (size_t i = 0; i < lines.size(); ++i) lines[i].header.id = static_cast<int32_t>(501 + i);
    zemfile_test::AppendToStore(kSingleLines, lines, [&](int32_t k, LINE* r) { store.SaveLine(k, r); },
                                [&] { store.EofLine(); });
    const std::string stem = Write("join");
    ASSERT_EQ(CMainFrame::OpenFile((stem + ".zem").c_str()), 1);
    Pump();
    QWidget* drawing = CQtWindowLayer::Widget(LiveWindow());
    ASSERT_NE(drawing, nullptr);

    ASSERT_TRUE(IsCommandEnabled(frame, CBatchJoinCommand::kCommand));
    ASSERT_TRUE(ChooseMenuBarItem(*frame, CBatchJoinCommand::kCommand));
    Pump();
    QTest::mouseMove(drawing, At(100, 75));
    Pump();
    QTest::mouseClick(drawing, Qt::LeftButton, Qt::NoModifier, At(100, 75));
    Pump();
    ASSERT_EQ(CBatchJoinCommand::Step(), 2) << "the base line is picked";
    // The window from above the first line's end to below the last one's,
    // its sides between x = 85 and 130.
    const QPoint from = At(85, 70), to = At(130, 10);
    QTest::mouseClick(drawing, Qt::LeftButton, Qt::NoModifier, from);
    Pump();
    QTest::mouseMove(drawing, (from + to) / 2);
    Pump();
    QTest::mouseMove(drawing, to);
    Pump();
    QTest::mouseClick(drawing, Qt::LeftButton, Qt::NoModifier, to);
    Pump();
    const std::vector<double> joined = {100, 100, 100};
    EXPECT_EQ(RightEnds(), joined);
    EXPECT_EQ(LiveLines(), 4);
    EXPECT_EQ(CUndoStack::UndoSteps(), 1);

    QTest::keyClick(drawing, Qt::Key_Escape);
    Pump();
    QTest::keyClick(drawing, Qt::Key_S, Qt::ControlModifier);
    Pump();
    answer = IDNO;
    LiveFrame()->SendMessage(WM_CLOSE);
    Pump();
    ASSERT_EQ(CMainFrame::OpenFile((stem + ".zem").c_str()), 1);
    Pump();
    EXPECT_EQ(RightEnds(), joined) << "opened again";
    EXPECT_EQ(LiveLines(), 4);
    EXPECT_EQ(beeps, 0);
}

}  // namespace
