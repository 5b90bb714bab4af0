// Steel pillars through the whole program: korvo's main frame with the
// structure modules installed as the program installs them, the commands
// chosen in the menu bar, dialog 326 answered through the test driver and
// the drawing clicked with real Qt events. An H-section from the shipped
// list placed on a crossing of a grid turned by 30° and to one side of it,
// a second pillar deleted by a window, the first moved to the other side
// and changed to a pipe, each row undone and redone twice against the
// drawing before and after it; and Esc after the pick of 637 leaving the
// lists, the screen and the history as before, as an undo after the pick
// does. Each case runs in a process of its own.
#include <algorithm>
#include <cmath>
#include <vector>

#include "structure/steel_lists.h"
#include "structure_end_to_end.h"

namespace {

using Cmd = CSteelPillarCommand;
using structure_e2e::Records;

constexpr double kPi = 3.1415926535898;

class SteelEndToEnd : public structure_e2e::StructureProgram {
protected:
    static void ChooseItem(CDialog& d, int combo, int index) {
        auto* box = dynamic_cast<CComboBox*>(d.GetDlgItem(combo));
        ASSERT_NE(box, nullptr);
        ASSERT_NE(box->SetCurSel(index), CB_ERR);
        d.SendMessage(WM_COMMAND, MAKEWPARAM(combo, CBN_SELCHANGE), 0);
    }
    // A grid turned by 30° whose first crossing lies at window point
    // `origin`, shown; it is part of the drawing before the case.
    DPT TurnedGrid(QPoint origin) {
        B_STREET grid{};
        grid.group = CPenSpec::hfig.group;
        grid.angle = kPi / 6;
        grid.mark_radius = 5;
        grid.pitch_line_offset = 5;
        grid.overall_line_offset = 5;
        grid.x_pitch_count = 1;
        grid.x_side = 956;
        grid.y_pitch_count = 1;
        grid.y_side = 956;
        const DPT at = command_shared::ToBase(origin.x(), origin.y(), grid.group);
        const DPT far = command_shared::ToBase(origin.x() + 300, origin.y(), grid.group);
        grid.x_pitches[0] = grid.y_pitches[0] = std::fabs(far.x - at.x);
        EXPECT_EQ(CStreetList().MakeStreet(&at, &grid), 1);
        DPT crossing{};
        EXPECT_EQ(CStreetList().GetCrossPt(0, 0, 0, &crossing), 1);
        CDisplayList().GetDataFromList();
        InvalidateRect(LiveWindow(), nullptr, TRUE);
        Pump();
        return crossing;
    }
    // A point on pillar i's outline: the middle of its first line, or its
    // first circle's right end.
    static QPoint OnPillar(int i) {
        const STEEL& s = CSteelList::data[i];
        if (s.counts.line_count > 0) {
            const LINE l = s.lines[0];
            return Pixel(DPT{(l.x1 + l.x2) / 2, (l.y1 + l.y2) / 2});
        }
        const CIRL c = s.circles[0];
        return Pixel(DPT{c.x + c.radius, c.y});
    }
    static DPT CentreOf(int i) {
        const STEEL& s = CSteelList::data[i];
        double x = 0, y = 0;
        const int n = s.counts.line_count;
        for (int k = 0; k < n; ++k) {
            x += s.lines[k].x1 + s.lines[k].x2;
            y += s.lines[k].y1 + s.lines[k].y2;
        }
        if (n > 0) return DPT{x / (2 * n), y / (2 * n)};
        return DPT{s.circles[0].x, s.circles[0].y};
    }
    // 635 with the first H-section of the shipped list, the offsets 0 (the
    // automatic offsets switched off), placed about the point under
    // `at` and laid towards `side`.
    void PlaceH(QWidget* drawing, QPoint at, QPoint side, bool first_use) {
        Choose(Cmd::kCreate);
        CSteelPillarDlg& dlg = SteelPillarDialog();
        ASSERT_TRUE(dlg.IsWindowVisible() != FALSE);
        if (first_use) {
            ASSERT_TRUE(PressDialogButton(dlg, CSteelPillarDlg::kAutoBox));
            ASSERT_TRUE(SetDialogEditText(dlg, CSteelPillarDlg::kOffsetFields[0], "0"));
            ASSERT_TRUE(SetDialogEditText(dlg, CSteelPillarDlg::kOffsetFields[1], "0"));
            ChooseItem(dlg, CSteelPillarDlg::kSectionCombo, 0);
        }
        MoveTo(drawing, at + QPoint(-20, 0));
        ASSERT_TRUE(PressDialogButton(dlg, CModuleDialog::kDecide));
        Pump();
        ASSERT_EQ(Cmd::stl_step, Cmd::kCreatePlace);
        Click(drawing, at);
        ASSERT_EQ(Cmd::stl_step, Cmd::kCreateSide);
        MoveTo(drawing, side);
        Click(drawing, side);
        Key(drawing, Qt::Key_Escape);
        ASSERT_EQ(+CWorkList::data.mode, 0);
    }
};

TEST_F(SteelEndToEnd, AnHSectionOnATurnedGridIsPlacedDeletedMovedAndChangedToAPipe) {
    QWidget* drawing = StartDrawing();
    ASSERT_NE(drawing, nullptr);
    const QPoint origin(300, 300);
    const DPT crossing = TurnedGrid(origin);
    const QPoint cross = Pixel(crossing);
    std::vector<steel_lists::SectionRecord> shipped;
    ASSERT_TRUE(steel_lists::ReadSectionList(steel_lists::ListFile(steel_lists::HomeDataFolder(), 0), &shipped));
    ASSERT_FALSE(shipped.empty());
    const Records empty = Records::Now();

    // 635: on the crossing, laid to its lower right on the screen.
    ASSERT_NO_FATAL_FAILURE(PlaceH(drawing, cross, cross + QPoint(120, 120), true));
    ASSERT_EQ(CSteelList::No, 1);
    {
        const B_STEEL p = CSteelList::data[0].param;
        EXPECT_EQ(+p.kind, 0);
        EXPECT_NEAR(+p.sizes[0], shipped[0].values[0], 0.05);
        EXPECT_NEAR(+p.position.x, crossing.x, 1e-9);
        EXPECT_NEAR(+p.position.y, crossing.y, 1e-9);
        EXPECT_NEAR(+p.angle, kPi / 6, 1e-12);
        const QPoint centre = Pixel(CentreOf(0));
        EXPECT_GT(centre.x(), cross.x()) << "laid to the right";
        EXPECT_GT(centre.y(), cross.y()) << "laid below";
    }
    EXPECT_EQ(CUndoStack::UndoSteps(), 1);
    const Records placed = Records::Now();
    UndoRedoTwice(drawing, 1, empty, placed);

    // 636: a second pillar away from the grid, taken by a window.
    const QPoint away(650, 120);
    ASSERT_NO_FATAL_FAILURE(PlaceH(drawing, away, away + QPoint(60, 60), false));
    ASSERT_EQ(CSteelList::No, 2);
    const Records two = Records::Now();
    Choose(Cmd::kDelete);
    const QPoint c1 = away + QPoint(-60, -60), c2 = away + QPoint(160, 160);
    Click(drawing, c1);
    ASSERT_EQ(Cmd::stl_window.open, 1) << "empty space opens the window";
    MoveTo(drawing, c2);
    Click(drawing, c2);
    EXPECT_EQ(Cmd::stl_window.open, 0);
    ASSERT_EQ(CSteelList::No, 1);
    Key(drawing, Qt::Key_Escape);
    EXPECT_TRUE(Records::Now().Matches(placed));
    UndoRedoTwice(drawing, 1, two, placed);

    // 637: the pillar laid to the upper left instead, about the crossing.
    Choose(Cmd::kMove);
    Click(drawing, OnPillar(0));
    ASSERT_EQ(CSteelList::No, 0);
    ASSERT_EQ(Cmd::stl_step, Cmd::kTakenPlace);
    const QPoint upper_left = cross + QPoint(-120, -120);
    MoveTo(drawing, upper_left);
    Click(drawing, upper_left);
    ASSERT_EQ(CSteelList::No, 1);
    {
        const B_STEEL p = CSteelList::data[0].param;
        EXPECT_NEAR(+p.position.x, crossing.x, 1e-9);
        EXPECT_NEAR(+p.angle, kPi / 6, 1e-12);
        const QPoint centre = Pixel(CentreOf(0));
        EXPECT_LT(centre.x(), cross.x()) << "laid to the left";
        EXPECT_LT(centre.y(), cross.y()) << "laid above";
    }
    Key(drawing, Qt::Key_Escape);
    const Records moved = Records::Now();
    UndoRedoTwice(drawing, 1, placed, moved);

    // 638: a pipe 300 across and 10 thick about the same point and turn.
    Choose(Cmd::kChange);
    Click(drawing, OnPillar(0));
    ASSERT_EQ(Cmd::stl_step, Cmd::kChangeParameters);
    CSteelPillarDlg& dlg = SteelPillarDialog();
    ASSERT_TRUE(dlg.IsWindowVisible() != FALSE);
    ChooseItem(dlg, CSteelPillarDlg::kKindCombo, 2);
    ASSERT_TRUE(SetDialogEditText(dlg, CSteelPillarDlg::kDimensionFields[0], "300"));
    ASSERT_TRUE(SetDialogEditText(dlg, CSteelPillarDlg::kDimensionFields[1], "10"));
    ASSERT_TRUE(PressDialogButton(dlg, CModuleDialog::kDecide));
    Pump();
    ASSERT_EQ(Cmd::stl_step, Cmd::kTakenPlace);
    Click(drawing, cross);
    ASSERT_EQ(CSteelList::No, 1);
    {
        const STEEL& s = CSteelList::data[0];
        EXPECT_EQ(+s.param.kind, 2);
        EXPECT_NEAR(+s.param.position.x, crossing.x, 1e-9);
        EXPECT_NEAR(+s.param.position.y, crossing.y, 1e-9);
        EXPECT_NEAR(+s.param.angle, kPi / 6, 1e-12);
        ASSERT_EQ(+s.counts.circle_count, 2);
        EXPECT_NEAR(+s.circles[0].x, crossing.x, 1e-6) << "centred on the crossing";
        EXPECT_NEAR(+s.circles[0].y, crossing.y, 1e-6);
        EXPECT_NEAR(std::max(+s.circles[0].radius, +s.circles[1].radius), 150, 1e-6);
    }
    Key(drawing, Qt::Key_Escape);
    const Records piped = Records::Now();
    UndoRedoTwice(drawing, 1, moved, piped);
    EXPECT_EQ(CUndoStack::UndoSteps(), 5);
    UndoRedoTwice(drawing, 5, empty, piped);
    EXPECT_EQ(beeps, 0);
}

TEST_F(SteelEndToEnd, EscapeAfterThePickOf637LeavesTheDrawingAndTheHistoryAsTheyWere) {
    QWidget* drawing = StartDrawing();
    ASSERT_NE(drawing, nullptr);
    const QPoint at(400, 300);
    ASSERT_NO_FATAL_FAILURE(PlaceH(drawing, at, at + QPoint(80, 80), true));
    ASSERT_EQ(CSteelList::No, 1);
    CDisplayList().GetDataFromList();
    InvalidateRect(LiveWindow(), nullptr, TRUE);
    Pump();
    const Records before = Records::Now();
    const QImage shown = drawing->grab().toImage();
    ASSERT_EQ(CUndoStack::UndoSteps(), 1);

    Choose(Cmd::kMove);
    Click(drawing, OnPillar(0));
    ASSERT_EQ(CSteelList::No, 0);
    MoveTo(drawing, at + QPoint(-100, -100));
    Key(drawing, Qt::Key_Escape);
    EXPECT_EQ(+CWorkList::data.mode, 0);
    EXPECT_TRUE(Records::Now().Matches(before));
    EXPECT_TRUE(drawing->grab().toImage() == shown) << "the screen as before";
    EXPECT_EQ(CUndoStack::UndoSteps(), 1);
    EXPECT_EQ(CUndoStack::RedoSteps(), 0);

    // An undo in the middle of the change gives the change up and takes
    // nothing else back.
    Choose(Cmd::kMove);
    Click(drawing, OnPillar(0));
    ASSERT_EQ(CSteelList::No, 0);
    MoveTo(drawing, at + QPoint(-100, -100));
    Key(drawing, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(Records::Now().Matches(before)) << "undo in 637";
    EXPECT_EQ(CUndoStack::UndoSteps(), 1) << "undo in 637";
    Key(drawing, Qt::Key_Escape);

    // The next undo takes the placing back.
    Key(drawing, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(CSteelList::No, 0);
    EXPECT_EQ(CUndoStack::UndoSteps(), 0);
    EXPECT_EQ(CUndoStack::Broken(), 0);
}

}  // namespace
