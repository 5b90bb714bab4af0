// Grids through the whole program: korvo's main frame with the structure
// modules installed as the program installs them, the commands chosen in the menu
// bar, the pitches typed into dialog 322 and the grid placed by a real Qt
// click; a pitch inserted, changed and removed at a clicked axis and the
// grid turned by 30° in 604, each row undone and redone twice against the
// drawing before and after it; a sixth grid refused. Each case runs in a
// process of its own.
#include "structure_end_to_end.h"

namespace {

using structure_e2e::Records;

class GridEndToEnd : public structure_e2e::StructureProgram {
protected:
    // 600: a grid of X pitches 100 and 100 and a Y pitch of 150 pixels,
    // placed with its origin at (x, y).
    void MakeGrid(QWidget* drawing, double x, double y) {
        Choose(CGridLineCommand::kCreate);
        CGridLineDlg& dialog = GridLineDialog();
        ASSERT_TRUE(dialog.IsWindowVisible() != FALSE);
        for (bool along_x : {true, true, false}) {
            const int edit = along_x ? CGridLineDlg::kXPitch : CGridLineDlg::kYPitch;
            ASSERT_TRUE(SetDialogEditText(dialog, edit, Units(along_x ? 100 : 150).c_str()));
            ASSERT_TRUE(PressDialogButton(dialog, along_x ? CGridLineDlg::kXAdd : CGridLineDlg::kYAdd));
        }
        MoveTo(drawing, x - 40, y - 40);
        ASSERT_TRUE(PressDialogButton(dialog, CModuleDialog::kDecide));
        Pump();
        EXPECT_FALSE(dialog.IsWindowVisible());
        MoveTo(drawing, x - 20, y);
        Click(drawing, x, y);
    }
    double X(int g, int i) const { return CGridLineCommand::PitchOf(CStreetList::data[g].param, true, i) / u_; }
};

TEST_F(GridEndToEnd, AGridIsPlacedAndItsPitchesInsertedChangedAndRemovedThenTurned) {
    QWidget* drawing = StartDrawing();
    ASSERT_NE(drawing, nullptr);
    const Records empty = Records::Now();
    ASSERT_NO_FATAL_FAILURE(MakeGrid(drawing, -200, -100));
    ASSERT_EQ(+CStreetList::No, 1);
    const B_STREET made = CStreetList::data[0].param;
    EXPECT_EQ(+made.x_pitch_count, 2);
    EXPECT_EQ(+made.y_pitch_count, 1);
    EXPECT_NEAR(made.origin.x / u_, -200, 1);
    EXPECT_NEAR(made.origin.y / u_, -100, 1);
    EXPECT_EQ(CUndoStack::UndoSteps(), 1);
    const Records placed = Records::Now();
    UndoRedoTwice(drawing, 1, empty, placed);

    // 601: 50 after the first X axis.
    Choose(CGridLineCommand::kInsert);
    ASSERT_TRUE(GridPitchDialog().IsWindowVisible() != FALSE);
    ASSERT_TRUE(SetDialogEditText(GridPitchDialog(), CGridPitchDlg::kPitch, Units(50).c_str()));
    ASSERT_TRUE(PressDialogButton(GridPitchDialog(), CModuleDialog::kDecide));
    Pump();
    Click(drawing, -200, -30);
    ASSERT_EQ(+CStreetList::data[0].param.x_pitch_count, 3);
    EXPECT_NEAR(X(0, 0), 50, 1e-3);
    const Records inserted = Records::Now();
    UndoRedoTwice(drawing, 1, placed, inserted);

    // 602: the first pitch becomes 80.
    Choose(CGridLineCommand::kPitch);
    Click(drawing, -200, -30);
    ASSERT_EQ(CGridLineCommand::grid_step, CGridLineCommand::kStepPitch);
    ASSERT_TRUE(GridPitchDialog().IsWindowVisible() != FALSE);
    ASSERT_TRUE(SetDialogEditText(GridPitchDialog(), CGridPitchDlg::kPitch, Units(80).c_str()));
    ASSERT_TRUE(PressDialogButton(GridPitchDialog(), CModuleDialog::kDecide));
    Pump();
    // The axes after an inserted one moved on: 50, 100, 100 became 80, 100, 100.
    EXPECT_NEAR(X(0, 0), 80, 1e-3);
    EXPECT_NEAR(X(0, 1), 100, 1e-3);
    const Records changed = Records::Now();
    UndoRedoTwice(drawing, 1, inserted, changed);

    // 603: the first pitch goes, the axes beyond move back.
    Choose(CGridLineCommand::kRemove);
    Click(drawing, -200, -30);
    ASSERT_EQ(+CStreetList::data[0].param.x_pitch_count, 2);
    EXPECT_NEAR(X(0, 0), 100, 1e-3);
    const Records removed = Records::Now();
    UndoRedoTwice(drawing, 1, changed, removed);

    // 604: turned by 30°.
    Choose(CGridLineCommand::kAttributes);
    Click(drawing, -200, -30);
    ASSERT_EQ(CGridLineCommand::grid_step, CGridLineCommand::kStepGrid);
    CGridLineDlg& dialog = GridLineDialog();
    ASSERT_TRUE(dialog.IsWindowVisible() != FALSE);
    ASSERT_TRUE(SetDialogEditText(dialog, CGridLineDlg::kAngle, "30"));
    ASSERT_TRUE(PressDialogButton(dialog, CModuleDialog::kDecide));
    Pump();
    const B_STREET turned = CStreetList::data[0].param;
    EXPECT_NEAR(turned.angle, 3.1415926535898 / 6, 1e-9);
    EXPECT_NEAR(turned.origin.x, made.origin.x, 1e-9);
    EXPECT_EQ(CUndoStack::UndoSteps(), 5);
    Key(drawing, Qt::Key_Escape);
    EXPECT_EQ(+CWorkList::data.mode, 0);
    UndoRedoTwice(drawing, 1, removed, Records::Now());
    UndoRedoTwice(drawing, 5, empty, Records::Now());
    EXPECT_EQ(beeps, 0);
}

TEST_F(GridEndToEnd, ASixthGridBeepsStoresNothingAndShowsTheDialogAgain) {
    QWidget* drawing = StartDrawing();
    ASSERT_NE(drawing, nullptr);
    for (int k = 0; k < kStreetCapacity; ++k) {
        ASSERT_NO_FATAL_FAILURE(MakeGrid(drawing, -300 + 100 * k, -200 + 50 * k));
        Key(drawing, Qt::Key_Escape);
    }
    ASSERT_EQ(+CStreetList::No, kStreetCapacity);
    const Records five = Records::Now();
    const int steps = CUndoStack::UndoSteps();
    Choose(CGridLineCommand::kCreate);
    CGridLineDlg& dialog = GridLineDialog();
    ASSERT_TRUE(SetDialogEditText(dialog, CGridLineDlg::kXPitch, Units(100).c_str()));
    ASSERT_TRUE(PressDialogButton(dialog, CGridLineDlg::kXAdd));
    ASSERT_TRUE(SetDialogEditText(dialog, CGridLineDlg::kYPitch, Units(100).c_str()));
    ASSERT_TRUE(PressDialogButton(dialog, CGridLineDlg::kYAdd));
    MoveTo(drawing, 0, 0);
    ASSERT_TRUE(PressDialogButton(dialog, CModuleDialog::kDecide));
    Pump();
    EXPECT_EQ(beeps, 1);
    EXPECT_TRUE(dialog.IsWindowVisible() != FALSE);
    Click(drawing, 10, 10);
    EXPECT_TRUE(Records::Now().Matches(five));
    EXPECT_EQ(CUndoStack::UndoSteps(), steps);
}

}  // namespace
