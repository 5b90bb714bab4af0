// Another drawing window activated while the selection mode drags a
// selection it took out of the live drawing: the drag is given up first,
// so the selection goes back into the drawing it came from before that
// drawing is swapped out. Each case runs in a process of its own.
#include "select/tests/end_to_end_figures.h"

#include "select/selection_mode_register.h"
#include "UndoStack/UndoStack.h"

namespace {

class WindowSwitchEndToEnd : public FiguresEndToEnd {
protected:
    void SetUp() override {
        FiguresEndToEnd::SetUp();
        CKorvoApp::StartHooks().command_modules = [] { InstallSelectionMode(); };
    }
    void TearDown() override {
        CKorvoApp::StartHooks().command_modules = nullptr;
        FiguresEndToEnd::TearDown();
    }
    static int Held() { return CWorkList::data.pos.count[kSingleLines]; }
    // `frame` activated and given the paint that brings its drawing in.
    void Activate(CChildFrame* frame) {
        frame_->MDIActivate(frame);
        Pump();
        PumpUntil([frame] { return LiveFrame() == frame; });
        Pump();
    }
};

TEST_F(WindowSwitchEndToEnd, AMoveGivenUpByActivatingAnotherDrawingLeavesItsLinesInTheirOwnDrawing) {
    QWidget* drawing = StartWithDrawing("first");
    ASSERT_NE(drawing, nullptr);
    const std::string second = Write("second") + ".zem";  // empty
    AddFigures({{0, {200, 200, 300, 200}}, {0, {200, 220, 300, 220}}, {0, {200, 240, 300, 240}}});
    CChildFrame* first = LiveFrame();
    DropFiles(frame_, {second});
    ASSERT_TRUE(PumpUntil([] { return CZemInfo::b_mdi.count == 3; }));
    Pump();
    CChildFrame* other = LiveFrame();
    ASSERT_NE(other, first);
    Activate(first);
    ASSERT_EQ(LiveFrame(), first);
    const std::vector<Ends> before = WindowPlaces();
    ASSERT_EQ(before.size(), 3u);

    Window(drawing, 190, 190, 310, 250);
    ASSERT_EQ(Held(), 3);
    ASSERT_TRUE(ChooseFromMenu(drawing, 250, 220, u"移動"));
    QTest::mouseMove(drawing, QPoint(300, 300));
    Pump();
    ASSERT_EQ(LiveLines(), 0) << "the moved lines left the drawing while dragged";

    Activate(other);
    ASSERT_EQ(LiveFrame(), other);
    EXPECT_EQ(LiveLines(), 0) << "nothing of the first drawing came along";
    EXPECT_EQ(Held(), 0);
    EXPECT_EQ(CUndoStack::UndoSteps(), 0);

    Activate(first);
    ASSERT_EQ(LiveFrame(), first);
    EXPECT_EQ(WindowPlaces(), before);
    EXPECT_EQ(CUndoStack::UndoSteps(), 0) << "no step left open or recorded";
    EXPECT_EQ(CUndoStack::RedoSteps(), 0);
    // The mode goes on in the first drawing.
    Window(drawing, 190, 190, 310, 250);
    EXPECT_EQ(Held(), 3);
    EXPECT_TRUE(boxes.empty());
}

}  // namespace
