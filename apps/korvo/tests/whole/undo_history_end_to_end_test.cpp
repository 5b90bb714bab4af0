// The undo history through the whole program: korvo's main frame with every
// family's modules installed as the program installs them, driven by the
// menu bar, the keys, the right-button menu and real Qt mouse events on the
// drawing window. Each case runs in a process of its own.
#include "whole/whole_program.h"

namespace {

class UndoHistoryEndToEnd : public WholeProgram {
protected:
    static int Figures() {
        const POS& pos = CSingleList::data.pos;
        return pos.count[kSingleLines] + pos.count[kSingleCircles] + static_cast<int>(CPolyList::No);
    }
};

// A new drawing; lines, a rectangle and a circle; a window over them moved
// and then copied from the selection mode's right-button menu; one line
// deleted by the single delete; Ctrl+Z, Ctrl+A, Ctrl+Z. Afterwards the
// history still takes steps back, the menu's move still moves, and the
// history's file still grows.
TEST_F(UndoHistoryEndToEnd, UndoRedoUndoAfterASingleDeleteKeepsTheHistoryGoing) {
    QWidget* w = StartDrawing();
    ASSERT_NE(w, nullptr);
    Choose(108);
    Click(w, {100, 100});
    Click(w, {200, 100});
    Click(w, {100, 140});
    Click(w, {200, 140});
    Key(w, Qt::Key_Escape);
    Choose(116);
    Click(w, {120, 170});
    Click(w, {180, 220});
    Key(w, Qt::Key_Escape);
    Choose(109);
    Click(w, {150, 280});
    Click(w, {170, 280});
    Key(w, Qt::Key_Escape);
    const int drawn = Figures();
    ASSERT_GE(drawn, 4);
    const int steps_drawn = CUndoStack::UndoSteps();

    // The window over everything, then 移動 and the placing click.
    ASSERT_TRUE(SelectAndChoose(w, {80, 80}, {230, 320}, u"移動"));
    Click(w, {350, 200});
    ASSERT_EQ(Figures(), drawn);
    // Again, then 複写.
    ASSERT_TRUE(SelectAndChoose(w, {260, 60}, {460, 340}, u"複写"));
    Click(w, {350, 420});
    ASSERT_EQ(Figures(), 2 * drawn);
    ASSERT_EQ(CUndoStack::UndoSteps(), steps_drawn + 2);

    Key(w, Qt::Key_Delete, Qt::ShiftModifier);
    ASSERT_EQ(+CWorkList::data.mode, 404);
    // The first line, moved by 200 pixels.
    Click(w, {350, 100});
    ASSERT_EQ(Figures(), 2 * drawn - 1);

    Key(w, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Figures(), 2 * drawn);
    Key(w, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(Figures(), 2 * drawn - 1);
    Key(w, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Figures(), 2 * drawn);
    EXPECT_EQ(CUndoStack::Broken(), 0);

    // Ctrl+Z and 元に戻す go on taking steps back: the copy, then the move.
    Key(w, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Figures(), drawn);
    Choose(326);
    EXPECT_EQ(CUndoStack::Broken(), 0);
    EXPECT_EQ(CUndoStack::UndoSteps(), steps_drawn);

    // The selection mode's 移動 still moves, and the history's file grows.
    Key(w, Qt::Key_Escape);
    const long long file_before = UndoFileSize();
    ASSERT_TRUE(SelectAndChoose(w, {80, 80}, {230, 320}, u"移動"));
    Click(w, {150, 450});
    EXPECT_EQ(CUndoStack::UndoSteps(), steps_drawn + 1);
    EXPECT_GT(UndoFileSize(), file_before);
}

}  // namespace
