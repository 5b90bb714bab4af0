// Grids through the whole program: korvo's main frame with the grid module
// installed as the program installs it, the commands chosen in the menu
// bar, the pitches typed into dialog 322 and the grid placed by a real Qt
// click; a pitch inserted, changed and removed at a clicked axis and the
// grid turned by 30° in 604, each row undone and redone twice against the
// drawing before and after it; a sixth grid refused. Each case runs in a
// process of its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "UndoStack/UndoStack.h"
#include "end_to_end_fixture.h"
#include "gridset/gridset.h"
#include "platform/dialog.h"
#include "platform/ui.h"
#include "shared/command_shared.h"
#include "structure/grid_line_command_register.h"
#include "structure/structure_frame.h"

namespace {

class GridEndToEnd : public EndToEnd {
protected:
    void SetUp() override {
        EndToEnd::SetUp();
        RegisterResourceModule(&korvo_dialogs_a);
        RegisterResourceModule(&korvo_dialogs_b);
        CKorvoApp::StartHooks().command_modules = [] {
            InstallStructureHooks();
            InstallGridLineCommand();
        };
        SetMessageBeepHook([this](UINT) { ++beeps; });
    }
    void TearDown() override {
        SetMessageBeepHook(nullptr);
        if (GridLineDialog().Made()) GridLineDialog().DestroyWindow();
        if (GridPitchDialog().Made()) GridPitchDialog().DestroyWindow();
        ResetGridLineHooks();
        ResetStructureHooks();
        // The live drawing's lists outlive its window in the test's process.
        CStreetList().FreeMemory();
        CKorvoApp::StartHooks().command_modules = nullptr;
        UnregisterResourceModule(&korvo_dialogs_b);
        UnregisterResourceModule(&korvo_dialogs_a);
        EndToEnd::TearDown();
    }

    // The program with a new drawing, every snap off; u is one pixel of its
    // view in drawing units. The drawing window's widget.
    QWidget* StartDrawing() {
        frame_ = StartWithNewDrawing();
        if (frame_ == nullptr) return nullptr;
        CZemInfo::b_snap = B_SNAP{};
        const DPT left = command_shared::ToBase(0, 0, 0), right = command_shared::ToBase(800, 0, 0);
        u_ = std::fabs(right.x - left.x) / 800;
        return CQtWindowLayer::Widget(LiveWindow());
    }
    QPoint At(double x, double y) const {
        const DPT w = command_shared::ToWindow(DPT{x * u_, y * u_}, 0);
        return QPoint(static_cast<int>(std::lround(w.x)), static_cast<int>(std::lround(w.y)));
    }
    void MoveTo(QWidget* drawing, double x, double y) const {
        QTest::mouseMove(drawing, At(x + 1, y));
        Pump();
        QTest::mouseMove(drawing, At(x, y));
        Pump();
    }
    void Click(QWidget* drawing, double x, double y) const {
        MoveTo(drawing, x, y);
        QTest::mouseClick(drawing, Qt::LeftButton, Qt::NoModifier, At(x, y));
        Pump();
    }
    void Choose(int id) {
        ASSERT_TRUE(IsCommandEnabled(frame_, id)) << id;
        ASSERT_TRUE(ChooseMenuBarItem(*frame_, id)) << id;
        Pump();
        ASSERT_EQ(+CWorkList::data.mode, id);
    }
    static void Key(QWidget* drawing, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(drawing, key, modifiers);
        Pump();
    }
    // `pixels` in drawing units as a number text.
    std::string Units(double pixels) const {
        char text[32];
        std::snprintf(text, sizeof text, "%g", pixels * u_);
        return text;
    }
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
    // Every grid's pitches, origin, angle and axes, in sorted order: a grid
    // put back by an undo comes back at the list's end.
    static std::string Snapshot() {
        std::vector<std::string> grids;
        for (int32_t g = 0; g < CStreetList::No; ++g) {
            const STREET& s = CStreetList::data[g];
            const B_STREET p = s.param;
            char b[128];
            std::snprintf(b, sizeof b, "%d/%d at %.4f,%.4f turned %.6f lines %d:", p.x_pitch_count, p.y_pitch_count,
                          p.origin.x, p.origin.y, p.angle, s.line_count);
            std::string out = b;
            for (int32_t i = 0; i < p.x_pitch_count; ++i) {
                std::snprintf(b, sizeof b, " x%.4f", p.x_pitches[i]);
                out += b;
            }
            for (int32_t i = 0; i < p.y_pitch_count; ++i) {
                std::snprintf(b, sizeof b, " y%.4f", p.y_pitches[i]);
                out += b;
            }
            for (int32_t k = 0; k < p.x_pitch_count + p.y_pitch_count + 2; ++k) {
                const LINE l = s.lines[k];
                std::snprintf(b, sizeof b, " %.4f,%.4f-%.4f,%.4f", l.x1, l.y1, l.x2, l.y2);
                out += b;
            }
            grids.push_back(out);
        }
        std::sort(grids.begin(), grids.end());
        std::string all;
        for (const std::string& s : grids) all += s + "\n";
        return all;
    }
    static void UndoRedoTwice(QWidget* drawing, int steps, const std::string& before, const std::string& after) {
        for (int round = 0; round < 2; ++round) {
            for (int k = 0; k < steps; ++k) Key(drawing, Qt::Key_Z, Qt::ControlModifier);
            EXPECT_EQ(Snapshot(), before) << "undone, round " << round;
            for (int k = 0; k < steps; ++k) Key(drawing, Qt::Key_A, Qt::ControlModifier);
            EXPECT_EQ(Snapshot(), after) << "redone, round " << round;
        }
        EXPECT_EQ(CUndoStack::Broken(), 0);
    }
    double X(int g, int i) const { return CGridLineCommand::PitchOf(CStreetList::data[g].param, true, i) / u_; }

    CMainFrame* frame_ = nullptr;
    double u_ = 1;
    int beeps = 0;
};

TEST_F(GridEndToEnd, AGridIsPlacedAndItsPitchesInsertedChangedAndRemovedThenTurned) {
    QWidget* drawing = StartDrawing();
    ASSERT_NE(drawing, nullptr);
    const std::string empty = Snapshot();
    ASSERT_NO_FATAL_FAILURE(MakeGrid(drawing, -200, -100));
    ASSERT_EQ(+CStreetList::No, 1);
    const B_STREET made = CStreetList::data[0].param;
    EXPECT_EQ(+made.x_pitch_count, 2);
    EXPECT_EQ(+made.y_pitch_count, 1);
    EXPECT_NEAR(made.origin.x / u_, -200, 1);
    EXPECT_NEAR(made.origin.y / u_, -100, 1);
    EXPECT_EQ(CUndoStack::UndoSteps(), 1);
    const std::string placed = Snapshot();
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
    const std::string inserted = Snapshot();
    UndoRedoTwice(drawing, 1, placed, inserted);

    // 602: the first pitch becomes 80.
    Choose(CGridLineCommand::kPitch);
    Click(drawing, -200, -30);
    ASSERT_EQ(CGridLineCommand::grid_step, 2);
    ASSERT_TRUE(GridPitchDialog().IsWindowVisible() != FALSE);
    ASSERT_TRUE(SetDialogEditText(GridPitchDialog(), CGridPitchDlg::kPitch, Units(80).c_str()));
    ASSERT_TRUE(PressDialogButton(GridPitchDialog(), CModuleDialog::kDecide));
    Pump();
    // The axes after an inserted one moved on: 50, 100, 100 became 80, 100, 100.
    EXPECT_NEAR(X(0, 0), 80, 1e-3);
    EXPECT_NEAR(X(0, 1), 100, 1e-3);
    const std::string changed = Snapshot();
    UndoRedoTwice(drawing, 1, inserted, changed);

    // 603: the first pitch goes, the axes beyond move back.
    Choose(CGridLineCommand::kRemove);
    Click(drawing, -200, -30);
    ASSERT_EQ(+CStreetList::data[0].param.x_pitch_count, 2);
    EXPECT_NEAR(X(0, 0), 100, 1e-3);
    const std::string removed = Snapshot();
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
    UndoRedoTwice(drawing, 1, removed, Snapshot());
    UndoRedoTwice(drawing, 5, empty, Snapshot());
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
    const std::string five = Snapshot();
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
    EXPECT_EQ(Snapshot(), five);
    EXPECT_EQ(CUndoStack::UndoSteps(), steps);
}

}  // namespace
