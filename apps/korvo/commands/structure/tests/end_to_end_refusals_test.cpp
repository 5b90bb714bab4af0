// What the structure commands refuse, through the whole program with every
// structure module installed as the program installs it: on a drawing
// holding five grids, a sixth grid, a stair of no steps and a body's 51st
// edge each beep and store nothing. After each, the command ended by Esc,
// every list holds what it held before, the history has no new step and
// the repainted window shows what it showed. Each case runs in a process
// of its own.
#include "structure_end_to_end.h"

namespace {

using structure_e2e::BodyBar;
using structure_e2e::Records;

class RefusalsEndToEnd : public structure_e2e::StructureProgram {
protected:
    // 600: a grid of one X and one Y pitch of 60 pixels, placed with its
    // first crossing at (x, y).
    void Grid(QWidget* drawing, double x, double y) {
        Choose(CGridLineCommand::kCreate);
        CGridLineDlg& dialog = GridLineDialog();
        ASSERT_TRUE(dialog.IsWindowVisible() != FALSE);
        Type(dialog, CGridLineDlg::kXPitch, Units(60));
        ClickButton(dialog, CGridLineDlg::kXAdd);
        Type(dialog, CGridLineDlg::kYPitch, Units(60));
        ClickButton(dialog, CGridLineDlg::kYAdd);
        ClickButton(dialog, CModuleDialog::kDecide);
        MoveTo(drawing, x - 20, y);
        Click(drawing, x, y);
    }

    // What the drawing holds and shows, and its history, before a refusal.
    struct Before {
        Records records;
        QImage shown;
        int steps;
    };
    Before Take(QWidget* drawing) const { return {Records::Now(), Repainted(drawing), CUndoStack::UndoSteps()}; }
    // The command ended by Esc: the lists, the window repainted and the
    // history as before; with `as_left`, the window before any repaint
    // too (nothing of the refused band, nor a cursor cross at a clicked
    // point, left on it). What the commands showed is taken off in the
    // background colour, which takes off what it crossed: the stair's
    // rectangle and the body's ring lie inside the paper, clear of its
    // edge and of the grids.
    static void AsBefore(QWidget* drawing, const Before& before, bool as_left) {
        Esc(drawing);
        EXPECT_EQ(+CWorkList::data.mode, 0);
        EXPECT_TRUE(Records::Now().Matches(before.records));
        EXPECT_EQ(CUndoStack::UndoSteps(), before.steps);
        if (as_left) {
            QTest::mouseMove(drawing, QPoint(-20, -20));
            Pump();
            EXPECT_TRUE(CQtWindowLayer::WindowPixels(LiveWindow()) == before.shown) << "the window as left";
        }
        EXPECT_TRUE(Repainted(drawing) == before.shown) << "the window repainted";
    }
};

TEST_F(RefusalsEndToEnd, ASixthGridAStairOfNoStepsAndA51stBodyEdgeBeepAndStoreNothing) {
    QWidget* drawing = StartDrawing();
    ASSERT_NE(drawing, nullptr);
    for (int k = 0; k < kStreetCapacity; ++k) {
        ASSERT_NO_FATAL_FAILURE(Grid(drawing, -350 + 130 * k, 150));
        Esc(drawing);
    }
    ASSERT_EQ(+CStreetList::No, kStreetCapacity);
    ASSERT_EQ(beeps, 0);
    const Records five = Records::Now();

    {
        SCOPED_TRACE("a sixth grid");
        const Before before = Take(drawing);
        Choose(CGridLineCommand::kCreate);
        CGridLineDlg& dialog = GridLineDialog();
        Type(dialog, CGridLineDlg::kXPitch, Units(60));
        ClickButton(dialog, CGridLineDlg::kXAdd);
        Type(dialog, CGridLineDlg::kYPitch, Units(60));
        ClickButton(dialog, CGridLineDlg::kYAdd);
        MoveTo(drawing, 0, -100);
        ClickButton(dialog, CModuleDialog::kDecide);
        EXPECT_EQ(beeps, 1);
        EXPECT_TRUE(dialog.IsWindowVisible() != FALSE) << "shown again";
        // No grid follows the cursor: a click beeps as one before any
        // decide does.
        Click(drawing, 0, -100);
        EXPECT_EQ(beeps, 2);
        EXPECT_EQ(+CStreetList::No, kStreetCapacity);
        AsBefore(drawing, before, true);
    }
    {
        SCOPED_TRACE("a stair of no steps");
        const Before before = Take(drawing);
        Choose(CStairCommand::kCreate);
        Click(drawing, -300, -200);
        Click(drawing, -150, -200);
        MoveTo(drawing, -260, -100);
        Click(drawing, -300, -50);
        ASSERT_EQ(CStairCommand::st_step, CStairCommand::kCreateParameters);
        CStairDlg& dialog = CStairDlg::Instance();
        ASSERT_TRUE(dialog.IsWindowVisible() != FALSE);
        Type(dialog, CStairDlg::kSteps1, "0");
        ClickButton(dialog, CStairDlg::kDecide);
        EXPECT_EQ(beeps, 3);
        EXPECT_TRUE(dialog.IsWindowVisible() != FALSE) << "the dialog stays for a count that fits";
        EXPECT_EQ(+CStairList::No, 0);
        AsBefore(drawing, before, true);
        EXPECT_FALSE(dialog.IsWindowVisible());
    }
    {
        SCOPED_TRACE("a 51st body edge");
        const Before before = Take(drawing);
        Choose(CBodyCommand::kCreate);
        CBodyDlg& dialog = BodyDialog();
        ASSERT_TRUE(dialog.IsWindowVisible() != FALSE);
        Type(dialog, CBodyDlg::kFinish, Units(2));
        ClickButton(dialog, CBodyDlg::kDecide);
        // 51 vertices on a ring about (100, -90): the 51st edge is the one
        // from the 51st vertex on.
        std::vector<std::pair<double, double>> ring;
        for (int k = 0; k < 51; ++k) {
            const double a = 2 * 3.1415926535898 * k / 51;
            ring.push_back({100 + std::round(120 * std::cos(a)), -90 + std::round(120 * std::sin(a))});
        }
        Click(drawing, ring[0].first, ring[0].second);
        // The vertices go on as drawn, without the level and plumb snap.
        ClickButton(BodyBar(), CConstraintBar::kAlignCheck);
        ASSERT_EQ(BodyBar().Aligning(), 0);
        for (int k = 1; k < 50; ++k) Click(drawing, ring[k].first, ring[k].second);
        ASSERT_EQ(+CWorkList::data.pos.count[kSingleLines], 49);
        Click(drawing, ring[50].first, ring[50].second);
        EXPECT_EQ(beeps, 4);
        EXPECT_EQ(+CWorkList::data.pos.count[kSingleLines], 49) << "the edge is not taken";
        EXPECT_EQ(+CKutaiList::No, 0);
        AsBefore(drawing, before, true);
        EXPECT_FALSE(BodyBar().IsWindowVisible() != FALSE);
    }
    // The refusals left the history as it was: the five grids go and come
    // back as the first steps made them.
    EXPECT_EQ(CUndoStack::UndoSteps(), kStreetCapacity);
    EXPECT_EQ(CUndoStack::RedoSteps(), 0);
    UndoRedoTwice(drawing, kStreetCapacity, Records{}, five);
    EXPECT_EQ(beeps, 4);
    EXPECT_TRUE(boxes.empty());
}

}  // namespace
