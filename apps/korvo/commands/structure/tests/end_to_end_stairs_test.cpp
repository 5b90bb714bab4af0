// Stairs through the whole program: korvo's main frame with the structure
// modules installed as the program installs them, the commands chosen in the
// menu bar, three base points clicked with real Qt mouse events, dialog
// 150's kind chosen and 決定 pressed; stairs deleted by click and by
// window and changed to straight ones, each row undone and redone twice
// against the drawing before and after it; and a stair of no steps refused.
// Each case runs in a process of its own.
#include "structure_end_to_end.h"

namespace {

using structure_e2e::Records;

class StairsEndToEnd : public structure_e2e::StructureProgram {
protected:
    // The kind at `index` of the list (0 straight, 1 turning back) chosen.
    static void ChooseKind(int index) { Select(CStairDlg::Instance(), CStairDlg::kKindList, index); }
    // 652: the stair of pixels (x, y) to (x + 200, y), far edge at y + 300,
    // of kind `index`, with the tread and the step counts typed to fit it.
    void DrawStair(QWidget* drawing, double x, double y, int index) {
        Choose(CStairCommand::kCreate);
        Click(drawing, x, y);
        Click(drawing, x + 200, y);
        MoveTo(drawing, x + 60, y + 200);
        Click(drawing, x, y + 300);
        ASSERT_EQ(CStairCommand::st_step, CStairCommand::kCreateParameters);
        CStairDlg& dialog = CStairDlg::Instance();
        ASSERT_TRUE(dialog.IsWindowVisible() != FALSE);
        ChooseKind(index);
        ASSERT_TRUE(SetDialogEditText(dialog, CStairDlg::kTread, Units(20).c_str()));
        ASSERT_TRUE(SetDialogEditText(dialog, CStairDlg::kSteps1, "6"));
        if (index == 1) {
            ASSERT_TRUE(SetDialogEditText(dialog, CStairDlg::kSteps2, "6"));
        }
        ClickButton(dialog, CStairDlg::kDecide);
        EXPECT_FALSE(dialog.IsWindowVisible());
        EXPECT_EQ(CStairCommand::st_step, CStairCommand::kBasePoint1);
    }
};

TEST_F(StairsEndToEnd, TurnBackAndStraightStairsAreDrawnFromThreePointsAndTheDialog) {
    QWidget* drawing = StartDrawing();
    ASSERT_NE(drawing, nullptr);
    const Records before = Records::Now();
    ASSERT_NO_FATAL_FAILURE(DrawStair(drawing, -300, -150, 1));
    ASSERT_EQ(+CStairList::No, 1);
    EXPECT_EQ(std::string(CStairList::data[0].head.kind), "折り返し");
    EXPECT_EQ(CStairList::data[0].line_count, 4 + 4 + 6 + 6 + 5);
    // The dialog keeps the kind the user chose: the second stair is
    // straight only because it is chosen again.
    ASSERT_NO_FATAL_FAILURE(DrawStair(drawing, 50, -150, 0));
    ASSERT_EQ(+CStairList::No, 2);
    EXPECT_EQ(std::string(CStairList::data[1].head.kind), "直線");
    EXPECT_EQ(CStairList::data[1].line_count, 4 + 6 + 3);
    const double width = CStairList::data[1].head.width;
    EXPECT_NEAR(width, 200 * u_, 1e-6 * u_) << "a straight stair is as wide as its near edge";
    EXPECT_EQ(CUndoStack::UndoSteps(), 2);
    Key(drawing, Qt::Key_Escape);
    EXPECT_EQ(+CWorkList::data.mode, 0);
    UndoRedoTwice(drawing, 2, before, Records::Now());
    EXPECT_EQ(beeps, 0);
}

TEST_F(StairsEndToEnd, StairsAreDeletedByClickAndByWindow) {
    QWidget* drawing = StartDrawing();
    ASSERT_NE(drawing, nullptr);
    ASSERT_NO_FATAL_FAILURE(DrawStair(drawing, -300, -150, 1));
    ASSERT_NO_FATAL_FAILURE(DrawStair(drawing, 50, -150, 0));
    ASSERT_NO_FATAL_FAILURE(DrawStair(drawing, -300, 200, 0));
    const Records three = Records::Now();
    const int steps = CUndoStack::UndoSteps();

    Choose(CStairCommand::kDelete);
    // A click on the first stair's near edge.
    Click(drawing, -200, -150);
    ASSERT_EQ(+CStairList::No, 2);
    EXPECT_EQ(CUndoStack::UndoSteps(), steps + 1);
    const Records two = Records::Now();
    UndoRedoTwice(drawing, 1, three, two);

    // A window from nothing over the two straight stairs' near edges.
    Choose(CStairCommand::kDelete);
    Click(drawing, -350, 400);
    EXPECT_EQ(CStairCommand::st_window.open, 1);
    MoveTo(drawing, 300, -140);
    Click(drawing, 300, -140);
    EXPECT_EQ(CStairCommand::st_window.open, 0);
    EXPECT_EQ(+CStairList::No, 0);
    EXPECT_EQ(CUndoStack::UndoSteps(), steps + 2) << "one step for the window";
    UndoRedoTwice(drawing, 1, two, Records::Now());
    EXPECT_EQ(beeps, 0);
}

TEST_F(StairsEndToEnd, AStairIsChangedToAStraightOneInOneUndoStep) {
    QWidget* drawing = StartDrawing();
    ASSERT_NE(drawing, nullptr);
    ASSERT_NO_FATAL_FAILURE(DrawStair(drawing, -300, -150, 1));
    const Records turning = Records::Now();
    const STAIR_HEAD old = CStairList::data[0].head;

    Choose(CStairCommand::kChange);
    Click(drawing, -200, -150);
    ASSERT_EQ(CStairCommand::st_step, CStairCommand::kChangeParameters);
    CStairDlg& dialog = CStairDlg::Instance();
    ASSERT_TRUE(dialog.IsWindowVisible() != FALSE);
    ChooseKind(0);
    ClickButton(dialog, CStairDlg::kDecide);
    ASSERT_EQ(+CStairList::No, 1);
    const STAIR_HEAD changed = CStairList::data[0].head;
    EXPECT_EQ(std::string(changed.kind), "直線");
    EXPECT_EQ(std::memcmp(changed.corners, old.corners, sizeof old.corners), 0) << "the base points stay";
    EXPECT_EQ(CUndoStack::UndoSteps(), 2);
    UndoRedoTwice(drawing, 1, turning, Records::Now());
    EXPECT_EQ(beeps, 0);
}

TEST_F(StairsEndToEnd, AStairOfNoStepsIsRefusedWithABeepAndNothingStored) {
    QWidget* drawing = StartDrawing();
    ASSERT_NE(drawing, nullptr);
    Choose(CStairCommand::kCreate);
    Click(drawing, -300, -150);
    Click(drawing, -100, -150);
    Click(drawing, -300, 150);
    CStairDlg& dialog = CStairDlg::Instance();
    ASSERT_TRUE(SetDialogEditText(dialog, CStairDlg::kSteps1, "0"));
    ClickButton(dialog, CStairDlg::kDecide);
    EXPECT_EQ(beeps, 1);
    EXPECT_TRUE(dialog.IsWindowVisible() != FALSE) << "the dialog stays for a count that fits";
    EXPECT_EQ(+CStairList::No, 0);
    EXPECT_EQ(CUndoStack::UndoSteps(), 0);
    // The low 16 bits of 65536 are no step either.
    ASSERT_TRUE(SetDialogEditText(dialog, CStairDlg::kSteps1, "65536"));
    ClickButton(dialog, CStairDlg::kDecide);
    EXPECT_EQ(beeps, 2);
    EXPECT_EQ(+CStairList::No, 0);
    ASSERT_TRUE(SetDialogEditText(dialog, CStairDlg::kSteps1, "4"));
    ClickButton(dialog, CStairDlg::kDecide);
    EXPECT_EQ(+CStairList::No, 1);
    EXPECT_EQ(CUndoStack::UndoSteps(), 1);
}

}  // namespace
