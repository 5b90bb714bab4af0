// The undo history through the whole program: korvo's main frame with every
// family's modules installed as the program installs them, driven by the
// menu bar, the keys, the right-button menu and real Qt mouse events on the
// drawing window. Each case runs in a process of its own.
#include "whole/whole_program.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>


namespace {

class UndoHistoryEndToEnd : public WholeProgram {
protected:
    static int Figures() {
        const POS& pos = CSingleList::data.pos;
        return pos.count[kSingleLines] + pos.count[kSingleCircles] + static_cast<int>(CPolyList::No);
    }
    // The lines of wall i, each as its four numbers.
    static std::vector<std::string> WallLines(long i) {
        std::vector<std::string> out;
        const WALL& wall = CWallList::data[i];
        for (int32_t k = 0; k < wall.line_count; ++k) {
            const LINE& l = wall.lines[k];
            out.push_back(std::to_string(l.x1) + "," + std::to_string(l.y1) + " " + std::to_string(l.x2) + "," +
                          std::to_string(l.y2));
        }
        std::sort(out.begin(), out.end());
        return out;
    }
};

// A line of a wall taken out by the single delete stays out when the steps
// after it are undone: a wall drawn far off, and a move of the wall itself.
TEST_F(UndoHistoryEndToEnd, AWallKeepsTheLineTakenOutOfItThroughLaterUndos) {
    QWidget* w = StartDrawing();
    ASSERT_NE(w, nullptr);
    DrawWall(w, {150, 200}, {300, 200});
    ASSERT_EQ(CWallList::No, 1);
    const int lines = CWallList::data[0].line_count;
    ASSERT_GT(lines, 1);
    Choose(404);
    const LINE face = CWallList::data[0].lines[0];
    Click(w, Shown((face.x1 + face.x2) / 2, (face.y1 + face.y2) / 2));
    Key(w, Qt::Key_Escape);
    ASSERT_EQ(+CWallList::data[0].line_count, lines - 1);
    const std::vector<std::string> cut = WallLines(0);

    DrawWall(w, {500, 420}, {620, 470});
    ASSERT_EQ(CWallList::No, 2);
    Key(w, Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(CWallList::No, 1);
    EXPECT_EQ(WallLines(0), cut) << "after the far wall's undo";

    ASSERT_TRUE(SelectAndChoose(w, {100, 150}, {350, 250}, u"移動"));
    Click(w, {225, 400});
    Key(w, Qt::Key_Escape);
    ASSERT_EQ(CWallList::No, 1);
    Key(w, Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(CWallList::No, 1);
    EXPECT_EQ(WallLines(0), cut) << "after the move's undo";
    EXPECT_EQ(CUndoStack::Broken(), 0);
}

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
