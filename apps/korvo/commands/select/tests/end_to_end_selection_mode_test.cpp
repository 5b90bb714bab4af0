// The selection mode through the whole program: korvo's own main frame as
// its start makes it, with the mode installed as the program installs it,
// on a drawing opened from its file, driven by real Qt mouse and key
// events and the real right-button menu; the drawing saved, opened again
// and compared. Each case runs in a process of its own.
#include "select/tests/end_to_end_figures.h"

#include "select/selection_mode_register.h"
#include "shared/object_selection_entry.h"
#include "UndoStack/UndoStack.h"

namespace {

class SelectionModeEndToEnd : public FiguresEndToEnd {
protected:
    void SetUp() override {
        FiguresEndToEnd::SetUp();
        CKorvoApp::StartHooks().command_modules = [] { InstallSelectionMode(); };
    }
    void TearDown() override {
        CKorvoApp::StartHooks().command_modules = nullptr;
        FiguresEndToEnd::TearDown();
    }

    // Two lines of group 0 and, between them, one of group 1.
    QWidget* StartWithTwoGroups() {
        QWidget* drawing = StartWithDrawing("idle");
        if (drawing == nullptr) return nullptr;
        AddFigures({{0, {200, 200, 300, 200}}, {1, {200, 220, 300, 220}}, {0, {200, 240, 300, 240}}});
        return drawing;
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

// A window over both groups takes the two lines of group 0 only; the menu
// then copies, moves with the mouse, turns by a click and deletes, each
// one undo step, and the saved drawing opens with what the window showed.
TEST_F(SelectionModeEndToEnd, TheMenuCopiesMovesTurnsAndDeletesOneStepEach) {
    QWidget* drawing = StartWithTwoGroups();
    ASSERT_NE(drawing, nullptr);
    ASSERT_EQ(+CWorkList::data.mode, 0);

    Window(drawing, 190, 190, 310, 250);
    ASSERT_EQ(Held(), 2);
    CDrawData probe;
    EXPECT_EQ(probe.GetSelectedGroup(), 0);

    // Copy 100 pixels down: the pivot is the selection's centre (250, 220).
    ASSERT_TRUE(ChooseFromMenu(drawing, 250, 220, u"複写"));
    QTest::mouseMove(drawing, QPoint(240, 300));
    Pump();
    Click(drawing, 250, 320);
    EXPECT_EQ(Held(), 0);
    EXPECT_EQ(CUndoStack::UndoSteps(), 1);
    std::vector<Seg> want{{200, 200, 300, 200}, {200, 220, 300, 220}, {200, 240, 300, 240},
                          {200, 300, 300, 300}, {200, 340, 300, 340}};
    EXPECT_EQ(WindowPlaces(), Places(want));

    // Move the copies 150 pixels right.
    Window(drawing, 190, 290, 310, 350);
    ASSERT_EQ(Held(), 2);
    ASSERT_TRUE(ChooseFromMenu(drawing, 250, 320, u"移動"));
    EXPECT_EQ(LiveLines(), 3) << "the moved lines left the drawing while dragged";
    QTest::mouseMove(drawing, QPoint(380, 320));
    Pump();
    Click(drawing, 400, 320);
    EXPECT_EQ(CUndoStack::UndoSteps(), 2);
    want[3] = {350, 300, 450, 300};
    want[4] = {350, 340, 450, 340};
    EXPECT_EQ(WindowPlaces(), Places(want));

    // Turn them a quarter by a click straight above their centre (400, 320).
    Window(drawing, 340, 290, 460, 350);
    ASSERT_TRUE(ChooseFromMenu(drawing, 400, 320, u"回転"));
    QTest::mouseMove(drawing, QPoint(410, 250));
    Pump();
    Click(drawing, 400, 250);
    EXPECT_EQ(CUndoStack::UndoSteps(), 3);
    want[3] = {380, 270, 380, 370};
    want[4] = {420, 270, 420, 370};
    EXPECT_EQ(WindowPlaces(), Places(want));

    // Delete the group-0 lines at the top.
    Window(drawing, 190, 190, 310, 250);
    ASSERT_EQ(Held(), 2);
    ASSERT_TRUE(ChooseFromMenu(drawing, 250, 220, u"削除"));
    EXPECT_EQ(CUndoStack::UndoSteps(), 4);
    want.erase(want.begin() + 2);
    want.erase(want.begin());
    EXPECT_EQ(WindowPlaces(), Places(want));

    // Making an object waits for the object commands (not installed here).
    Window(drawing, 190, 190, 310, 250);
    ASSERT_EQ(Held(), 1);
    EXPECT_FALSE(ChooseFromMenu(drawing, 250, 220, u"オブジェクト化"));
    EXPECT_TRUE(ChooseFromMenu(drawing, 250, 220, u"初期化"));
    EXPECT_EQ(Held(), 0);

    EXPECT_EQ(SavedAndOpenedAgain(), Places(want));
    EXPECT_TRUE(boxes.empty());
}

// Esc while the selection is being moved: the lines are back, the window
// shows what it showed before, no undo step is left, and the saved drawing
// is the one opened.
TEST_F(SelectionModeEndToEnd, EscDuringAMoveLeavesTheDrawingAsItWas) {
    QWidget* drawing = StartWithTwoGroups();
    ASSERT_NE(drawing, nullptr);
    const std::vector<Ends> before = WindowPlaces();
    const QImage shown = CQtWindowLayer::WindowPixels(LiveWindow());
    Window(drawing, 190, 190, 310, 250);
    ASSERT_TRUE(ChooseFromMenu(drawing, 250, 220, u"移動"));
    QTest::mouseMove(drawing, QPoint(300, 300));
    Pump();
    QTest::mouseMove(drawing, QPoint(320, 310));
    Pump();
    QTest::keyClick(drawing, Qt::Key_Escape);
    Pump();
    EXPECT_EQ(WindowPlaces(), before);
    EXPECT_EQ(CUndoStack::UndoSteps(), 0);
    EXPECT_EQ(Held(), 0);
    InvalidateRect(LiveWindow(), nullptr, FALSE);
    Pump();
    EXPECT_TRUE(CQtWindowLayer::WindowPixels(LiveWindow()) == shown) << "the window as before";
    // The mode goes on: a new window selects again (the group of the first
    // line shown in it, which the put-back lines now follow).
    Window(drawing, 190, 190, 310, 250);
    EXPECT_GT(Held(), 0);
    EXPECT_EQ(SavedAndOpenedAgain(), before);
}

// A move opens its step as the drag takes the lines out: given up by Esc,
// or by a redo pressed during the drag, the step undone before it can be
// redone still.
TEST_F(SelectionModeEndToEnd, AMoveGivenUpKeepsTheStepToRedo) {
    QWidget* drawing = StartWithTwoGroups();
    ASSERT_NE(drawing, nullptr);
    const std::vector<Ends> before = WindowPlaces();
    const auto key = [drawing](Qt::Key k, Qt::KeyboardModifiers modifiers) {
        drawing->setFocus();
        QTest::keyClick(drawing, k, modifiers);
        Pump();
    };
    // A copy 100 pixels down, undone.
    Window(drawing, 190, 190, 310, 250);
    ASSERT_TRUE(ChooseFromMenu(drawing, 250, 220, u"複写"));
    QTest::mouseMove(drawing, QPoint(240, 300));
    Pump();
    Click(drawing, 250, 320);
    ASSERT_EQ(CUndoStack::UndoSteps(), 1);
    const std::vector<Ends> copied = WindowPlaces();
    struct Way {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int redo_after;  // the steps left to redo once the move is given up
    };
    for (const Way& way : {Way{"Esc", Qt::Key_Escape, Qt::NoModifier, 1}, Way{"Ctrl+A", Qt::Key_A, Qt::ControlModifier, 0}}) {
        SCOPED_TRACE(way.name);
        key(Qt::Key_Z, Qt::ControlModifier);
        ASSERT_EQ(WindowPlaces(), before);
        ASSERT_EQ(CUndoStack::RedoSteps(), 1);
        Window(drawing, 190, 190, 310, 250);
        ASSERT_TRUE(ChooseFromMenu(drawing, 250, 220, u"移動"));
        QTest::mouseMove(drawing, QPoint(300, 300));
        Pump();
        // The window takes the lines of the group its first line shows,
        // which the lines a move gave back follow.
        ASSERT_GT(Held(), 0);
        ASSERT_EQ(LiveLines(), 3 - Held()) << "the moved lines left the drawing while dragged";
        key(way.key, way.modifiers);
        EXPECT_EQ(Held(), 0) << "the move given up";
        EXPECT_EQ(CUndoStack::RedoSteps(), way.redo_after);
        if (way.redo_after == 1) {
            EXPECT_EQ(WindowPlaces(), before);
            key(Qt::Key_A, Qt::ControlModifier);
        }
        EXPECT_EQ(WindowPlaces(), copied) << "the copy made again";
        EXPECT_EQ(CUndoStack::UndoSteps(), 1);
        EXPECT_EQ(CUndoStack::RedoSteps(), 0);
    }
    EXPECT_TRUE(boxes.empty());
}

// Another drawing window activated while a move drags lines taken out of
// the live drawing: the move is given up first, so the lines go back into
// the drawing they came from before it is swapped out, with no undo step.
TEST_F(SelectionModeEndToEnd, AMoveGivenUpByActivatingAnotherDrawingLeavesItsLinesInTheirOwnDrawing) {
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

// Once the object commands have filled their entry, the menu offers
// "オブジェクト解除": the window's corners go to the release and the
// selection is let go.
TEST_F(SelectionModeEndToEnd, WithTheObjectCommandsTheMenuReleasesTheWindow) {
    int releases = 0;
    DPT corners[2] = {};
    ObjectSelection().make_object = [] { return 1; };
    ObjectSelection().release_in_rect = [&](DPT* a, DPT* b) {
        ++releases;
        corners[0] = *a;
        corners[1] = *b;
        return 1;
    };
    QWidget* drawing = StartWithTwoGroups();
    ASSERT_NE(drawing, nullptr);
    Window(drawing, 190, 190, 310, 250);
    ASSERT_EQ(Held(), 2);
    EXPECT_TRUE(ChooseFromMenu(drawing, 250, 220, u"オブジェクト解除"));
    EXPECT_EQ(releases, 1);
    EXPECT_LT(corners[0].x, corners[1].x);
    EXPECT_GT(corners[0].y, corners[1].y) << "the first corner is the window's upper left";
    EXPECT_EQ(Held(), 0);
    ObjectSelection() = ObjectSelectionEntry{};
    EXPECT_TRUE(boxes.empty());
}

}  // namespace
