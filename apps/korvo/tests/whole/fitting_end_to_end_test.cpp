// The doors and windows through the whole program: korvo's own main frame
// with the fitting module installed as the program installs it, a wall in
// the live drawing, the commands chosen in the menu bar, the kind chosen in
// the catalogue and its sizes taken from the size dialog, the fitting moved
// and clicked with real Qt mouse events; then turned, changed, deleted by
// click and by window, and every step undone. Each case runs in a process
// of its own.
#include <gtest/gtest.h>

#include <QApplication>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "BundleObj/BundleObj.h"
#include "UndoStack/UndoStack.h"
#include "arcset/arcset.h"
#include "edit/select_move_command_register.h"
#include "end_to_end_fixture.h"
#include "fitting/fitting_command_register.h"
#include "fitting/fitting_size_dlg.h"
#include "platform/dialog.h"
#include "shared/command_shared.h"
#include "wallset/wallset.h"

namespace fitting_end_to_end_test {

namespace {

LINE Seg(DPT a, DPT b) {
    LINE l{};
    l.header.colour = 0x00ffff;
    l.header.line_kind = 1;
    l.x1 = a.x, l.y1 = a.y, l.x2 = b.x, l.y2 = b.y;
    l.length = std::hypot(b.x - a.x, b.y - a.y);
    l.angle = std::atan2(b.y - a.y, b.x - a.x);
    return l;
}

class FittingEndToEnd : public EndToEnd {
protected:
    void SetUp() override {
        EndToEnd::SetUp();
        RegisterResourceModule(&korvo_dialogs_a);
        RegisterResourceModule(&korvo_dialogs_b);
        CKorvoApp::StartHooks().command_modules = [] {
            InstallFittingCommand();
            InstallSelectMoveCommand();
        };
    }
    void TearDown() override {
        // The live drawing's lists outlive its window in the test's process.
        CArcObjList().FreeMemory();
        CWallList().FreeMemory();
        CKorvoApp::StartHooks().command_modules = nullptr;
        UnregisterResourceModule(&korvo_dialogs_b);
        UnregisterResourceModule(&korvo_dialogs_a);
        EndToEnd::TearDown();
    }

    // The program with a new drawing and, across its view, a straight wall
    // 80 thick with finishes of 10 from (-x, 0) to (x, 0), thinner than the
    // shipped frames, so that a fitting opens its faces: the drawing
    // window's widget.
    QWidget* StartWithWall() {
        frame_ = StartWithNewDrawing();
        if (frame_ == nullptr) return nullptr;
        // Drawn at 1:20, so that a door of the shipped sizes fits the view.
        _TABLE* t = CZemInfo::_tbl;
        BMDI_WND& active = CZemInfo::b_mdi.wnd[0];
        for (int g = 0; g < t->head.groups; ++g) {
            t->group[g].scale_x *= 0.05;
            t->group[g].scale_y *= 0.05;
            CZemInfo::xRate[g] *= 0.05;
            CZemInfo::yRate[g] *= 0.05;
            if (active.x_rate != nullptr) active.x_rate[g] = CZemInfo::xRate[g];
            if (active.y_rate != nullptr) active.y_rate[g] = CZemInfo::yRate[g];
        }
        const DPT left = command_shared::ToBase(0, 0, 0), right = command_shared::ToBase(800, 0, 0);
        const double x = std::fabs(right.x - left.x) / 3;
        B_WALL param{};
        param.start = DPT{-x, 0};
        param.end = DPT{x, 0};
        param.thickness = 80;
        param.finish1 = 10;
        param.finish2 = 10;
        FRAME1 frame{};
        const double half[2] = {40, 50};
        for (int side = 0; side < 2; ++side) {
            const double h = half[side];
            frame.sides[side].lines[0] = Seg({-x, h}, {x, h});
            frame.sides[side].lines[1] = Seg({-x, -h}, {x, -h});
            frame.sides[side].lines[2] = Seg({-x, h}, {-x, -h});
            frame.sides[side].lines[3] = Seg({x, h}, {x, -h});
        }
        if (CWallList().MakeWall(&param, &frame) != 1) return nullptr;
        CBundleObject().PackByWall(0);
        CDisplayList().GetDataFromList();
        InvalidateRect(LiveWindow(), nullptr, TRUE);
        Pump();
        return CQtWindowLayer::Widget(LiveWindow());
    }

    static QPoint At(double x, double y) {
        const DPT w = command_shared::ToWindow(DPT{x, y}, CFittingCommand::fit_pen.group);
        return QPoint(static_cast<int>(std::lround(w.x)), static_cast<int>(std::lround(w.y)));
    }
    static void MoveTo(QWidget* drawing, const QPoint& at) {
        QTest::mouseMove(drawing, at);
        Pump();
    }
    static void Click(QWidget* drawing, const QPoint& at) {
        MoveTo(drawing, at);
        QTest::mouseClick(drawing, Qt::LeftButton, Qt::NoModifier, at);
        Pump();
    }
    static void Esc(QWidget* drawing) {
        QTest::keyClick(drawing, Qt::Key_Escape);
        Pump();
    }
    static void Undo(QWidget* drawing) {
        QTest::keyClick(drawing, Qt::Key_Z, Qt::ControlModifier);
        Pump();
    }
    static void Redo(QWidget* drawing) {
        QTest::keyClick(drawing, Qt::Key_A, Qt::ControlModifier);
        Pump();
    }
    // The kind in catalogue cell `cell` chosen and decided, its sizes taken
    // from the size dialog as it offers them.
    static void ChooseKind(int cell) {
        CFittingDlg& catalogue = FittingCatalogue();
        ASSERT_TRUE(catalogue.Created());
        const RECT r = catalogue.CellRect(cell);
        ASSERT_EQ(catalogue.HitCell(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}), 1);
        AnswerNextDialog(kFittingSizeTemplate, [](CDialog& dialog) { PressDialogButton(dialog, IDOK); });
        catalogue.Decide();
        Pump();
    }
    // The middle of the first line of fitting i, where a click picks it.
    static QPoint OnFitting(int i) {
        const LINE l = CArcObjList::data[i].lines[0];
        const LINE shown = command_shared::ToWindow(l);
        return QPoint(static_cast<int>(std::lround((shown.x1 + shown.x2) / 2)),
                      static_cast<int>(std::lround((shown.y1 + shown.y2) / 2)));
    }
    static int WallLines() { return CWallList::data[0].line_count; }
    static DPT Centre(int i) {
        const DPT c0 = CArcObjList::data[i].param.corners[0], c2 = CArcObjList::data[i].param.corners[2];
        return DPT{(c0.x + c2.x) / 2, (c0.y + c2.y) / 2};
    }
    // A door of the catalogue's first cell placed by 629 at x on the wall,
    // swinging to -y; the command ended.
    void PlaceDoor(QWidget* drawing, double x) {
        ASSERT_TRUE(ChooseMenuBarItem(*frame_, 629));
        Pump();
        ChooseKind(CFittingDlg::kFirstCell);
        Click(drawing, At(x, 10));
        ASSERT_EQ(CFittingCommand::fit_step, CFittingCommand::kStepDirection);
        Click(drawing, At(x, -300));
        Esc(drawing);
    }
    // 632: the door picked and the catalogue's last kind chosen for it;
    // the command waits for its place.
    void ChangeToLastKind(QWidget* drawing) {
        ASSERT_TRUE(ChooseMenuBarItem(*frame_, 632));
        Pump();
        Click(drawing, OnFitting(0));
        ASSERT_EQ(CFittingCommand::fit_step, CFittingCommand::kChangeParameters);
        ChooseKind(CFittingDlg::kLastCell);
        ASSERT_EQ(CFittingCommand::fit_step, CFittingCommand::kChangePosition);
    }
    // The window of the selection move or copy around `centre`, taking
    // what lies wholly inside it.
    static void SelectAround(QWidget* drawing, const DPT& centre) {
        Click(drawing, At(centre.x - 1000, centre.y + 1000));
        const QPoint corner = At(centre.x + 1000, centre.y - 1000);
        QTest::mouseMove(drawing, corner);
        Pump();
        QTest::mouseClick(drawing, Qt::LeftButton, Qt::ShiftModifier, corner);
        Pump();
    }
    // The fittings (kind, centre and second line) and the wall's figure
    // count.
    static std::string Snapshot() {
        std::string out = std::to_string(WallLines());
        for (int i = 0; i < CArcObjList::No; ++i) {
            const DPT c = Centre(i);
            const LINE l = CArcObjList::data[i].lines[1];
            char b[160];
            std::snprintf(b, sizeof b, " %d@%.3f,%.3f (%.3f,%.3f)-(%.3f,%.3f)", Kind(i), c.x, c.y, l.x1, l.y1, l.x2,
                          l.y2);
            out += b;
        }
        return out;
    }
    static int Kind(int i) { return static_cast<int>(CArcObjList::data[i].param.kind_word & 0xFFFF); }

    CMainFrame* frame_ = nullptr;
};

TEST_F(FittingEndToEnd, ADoorIsPlacedTurnedChangedAndDeletedAndEveryStepUndone) {
    QWidget* drawing = StartWithWall();
    ASSERT_NE(drawing, nullptr);
    const int bare_wall = WallLines();
    ASSERT_GT(bare_wall, 0);
    std::vector<std::string> states{Snapshot()};

    // 629: a door1 from the catalogue's first cell, placed on the wall.
    ASSERT_TRUE(IsCommandEnabled(frame_, 629));
    ASSERT_TRUE(ChooseMenuBarItem(*frame_, 629));
    Pump();
    ASSERT_EQ(+CWorkList::data.mode, 629);
    ChooseKind(CFittingDlg::kFirstCell);
    ASSERT_EQ(CFittingCommand::fit_step, CFittingCommand::kCreatePosition);
    ASSERT_EQ(fitting_outlines::FittingKind(CFittingCommand::fit_param), 0);
    const double leaf = CFittingCommand::fit_param.leaf_sizes[0];
    ASSERT_GT(leaf, 0) << "the size dialog offers the shipped preset";

    MoveTo(drawing, At(0, 10));
    EXPECT_EQ(CFittingCommand::fit_index, 0) << "the band lies on the wall";
    Click(drawing, At(0, 10));
    ASSERT_EQ(CFittingCommand::fit_step, CFittingCommand::kStepDirection);
    MoveTo(drawing, At(0, -300));
    Click(drawing, At(0, -300));
    ASSERT_EQ(CArcObjList::No, 1);
    EXPECT_EQ(CFittingCommand::fit_step, CFittingCommand::kCreatePosition) << "the same door can be placed again";
    EXPECT_NE(WallLines(), bare_wall) << "the wall is cut open for the door";
    EXPECT_EQ(CUndoStack::UndoSteps(), 1);
    const ARCOBJ placed = CArcObjList::data[0];
    states.push_back(Snapshot());

    // 631: the door turned towards the other face.
    ASSERT_TRUE(ChooseMenuBarItem(*frame_, 631));
    Pump();
    ASSERT_EQ(+CWorkList::data.mode, 631);
    Click(drawing, OnFitting(0));
    ASSERT_EQ(CFittingCommand::fit_step, CFittingCommand::kStepDirection);
    MoveTo(drawing, At(0, 300));
    Click(drawing, At(0, 300));
    ASSERT_EQ(CArcObjList::No, 1);
    EXPECT_EQ(CFittingCommand::fit_step, CFittingCommand::kPickFitting);
    EXPECT_EQ(CUndoStack::UndoSteps(), 2) << "one step for the turn";
    const LINE before = placed.lines[1], after = CArcObjList::data[0].lines[1];
    EXPECT_GT(std::fabs(after.y2 - before.y2), 1) << "the leaf swings to the other face";
    states.push_back(Snapshot());

    // 632: the door changed into the catalogue's last kind.
    ASSERT_NO_FATAL_FAILURE(ChangeToLastKind(drawing));
    MoveTo(drawing, At(0, 10));
    Click(drawing, At(0, 10));
    if (CFittingCommand::fit_step != CFittingCommand::kPickFitting) {
        MoveTo(drawing, At(0, -300));
        Click(drawing, At(0, -300));
    }
    if (CFittingCommand::fit_step != CFittingCommand::kPickFitting) {
        MoveTo(drawing, At(0, -300));
        Click(drawing, At(0, -300));
    }
    ASSERT_EQ(CArcObjList::No, 1);
    EXPECT_EQ(Kind(0), 15);
    EXPECT_EQ(CUndoStack::UndoSteps(), 3) << "one step for the change";
    states.push_back(Snapshot());

    // 630: deleted by a click, the wall closed again.
    ASSERT_TRUE(ChooseMenuBarItem(*frame_, 630));
    Pump();
    MoveTo(drawing, OnFitting(0));
    Click(drawing, OnFitting(0));
    EXPECT_EQ(CArcObjList::No, 0);
    EXPECT_EQ(WallLines(), bare_wall) << "the wall closes again";
    EXPECT_EQ(CUndoStack::UndoSteps(), 4);
    states.push_back(Snapshot());

    // Undone step by step back to the bare wall, redone to the end, twice.
    Esc(drawing);
    for (int round = 0; round < 2; ++round) {
        for (int k = 4; k > 0; --k) {
            Undo(drawing);
            EXPECT_EQ(Snapshot(), states[k - 1]) << "undone to " << k - 1 << ", round " << round;
        }
        for (int k = 1; k <= 4; ++k) {
            Redo(drawing);
            EXPECT_EQ(Snapshot(), states[k]) << "redone to " << k << ", round " << round;
        }
    }
    EXPECT_EQ(CUndoStack::Broken(), 0);
}

TEST_F(FittingEndToEnd, ADeleteWindowTakesTheFittingsItTouches) {
    QWidget* drawing = StartWithWall();
    ASSERT_NE(drawing, nullptr);
    const int bare_wall = WallLines();
    ASSERT_TRUE(ChooseMenuBarItem(*frame_, 629));
    Pump();
    ChooseKind(CFittingDlg::kFirstCell + 13);  // a window
    ASSERT_EQ(CFittingCommand::fit_step, CFittingCommand::kCreatePosition);
    const double width = CFittingCommand::fit_param.leaf_sizes[0];
    for (double x : {-width, width}) {
        MoveTo(drawing, At(x, 0));
        Click(drawing, At(x, 0));
        if (CFittingCommand::fit_step == CFittingCommand::kStepDirection) {
            MoveTo(drawing, At(x, -300));
            Click(drawing, At(x, -300));
        }
    }
    ASSERT_EQ(CArcObjList::No, 2);
    const int steps = CUndoStack::UndoSteps();

    ASSERT_TRUE(ChooseMenuBarItem(*frame_, 630));
    Pump();
    // A click on nothing opens the window; the second corner closes it.
    Click(drawing, At(-3 * width, 400));
    EXPECT_EQ(CFittingCommand::fit_window, 1);
    Click(drawing, At(3 * width, -400));
    EXPECT_EQ(CFittingCommand::fit_window, 0);
    EXPECT_EQ(CArcObjList::No, 0);
    EXPECT_EQ(WallLines(), bare_wall);
    EXPECT_EQ(CUndoStack::UndoSteps(), steps + 1);

    Esc(drawing);
    Undo(drawing);
    EXPECT_EQ(CArcObjList::No, 2);
}

// Esc after a turn's pick and after a change's new parameters: the door
// stands as it stood, the wall cut for it, the screen as before, and the
// history has no step more than before.
TEST_F(FittingEndToEnd, EscAfterThePickOfATurnOrAChangeLeavesTheDrawingAsItWas) {
    QWidget* drawing = StartWithWall();
    ASSERT_NE(drawing, nullptr);
    PlaceDoor(drawing, 0);
    ASSERT_EQ(CArcObjList::No, 1);
    const ARCOBJ door = CArcObjList::data[0];
    const int cut_wall = WallLines();
    const int steps = CUndoStack::UndoSteps();
    InvalidateRect(LiveWindow(), nullptr, TRUE);
    Pump();
    const QImage shown = drawing->grab().toImage();
    auto same_door = [&door] {
        if (CArcObjList::No != 1) return false;
        const ARCOBJ& now = CArcObjList::data[0];
        return std::memcmp(&now.param, &door.param, sizeof door.param) == 0 &&
               now.counts.line_count == door.counts.line_count;
    };

    ASSERT_TRUE(ChooseMenuBarItem(*frame_, 631));
    Pump();
    Click(drawing, OnFitting(0));
    ASSERT_EQ(CFittingCommand::fit_step, CFittingCommand::kStepDirection);
    MoveTo(drawing, At(0, 300));
    Esc(drawing);
    EXPECT_TRUE(same_door()) << "631";
    EXPECT_EQ(WallLines(), cut_wall);
    EXPECT_TRUE(drawing->grab().toImage() == shown) << "631: the screen as before";
    EXPECT_EQ(CUndoStack::UndoSteps(), steps) << "631";

    ASSERT_NO_FATAL_FAILURE(ChangeToLastKind(drawing));
    MoveTo(drawing, At(500, 0));
    Esc(drawing);
    EXPECT_TRUE(same_door()) << "632";
    EXPECT_EQ(WallLines(), cut_wall);
    EXPECT_TRUE(drawing->grab().toImage() == shown) << "632: the screen as before";

    EXPECT_EQ(CUndoStack::UndoSteps(), steps) << "no step for a change given up";
    EXPECT_EQ(CUndoStack::RedoSteps(), 0);

    // The next undo takes the door's placement back.
    Undo(drawing);
    EXPECT_EQ(CArcObjList::No, 0);
}

// A door alone in the window of the selection copy and of the move goes
// to the fitting placement, which lays it in the wall again: the copy adds
// one, the move takes the door from its old place, each in one undo step.
TEST_F(FittingEndToEnd, TheSelectionCopyAndMovePlaceADoorThroughTheFittingPlacement) {
    QWidget* drawing = StartWithWall();
    ASSERT_NE(drawing, nullptr);
    PlaceDoor(drawing, -1500);
    ASSERT_EQ(CArcObjList::No, 1);
    const int steps = CUndoStack::UndoSteps();
    const DPT old_centre = Centre(0);

    ASSERT_TRUE(ChooseMenuBarItem(*frame_, 259));
    Pump();
    SelectAround(drawing, old_centre);
    ASSERT_EQ(CFittingCommand::fit_step, CFittingCommand::kCreatePosition) << "the door follows the cursor along the wall";
    EXPECT_EQ(+CWorkList::data.mode, 259);
    MoveTo(drawing, At(1000, 0));
    EXPECT_EQ(CFittingCommand::fit_index, 0);
    Click(drawing, At(1000, 0));
    ASSERT_EQ(CFittingCommand::fit_step, CFittingCommand::kStepDirection);
    Click(drawing, At(1000, -300));
    ASSERT_EQ(CArcObjList::No, 2);
    EXPECT_EQ(CUndoStack::UndoSteps(), steps + 1);
    EXPECT_EQ(+CWorkList::data.mode, 259);
    EXPECT_EQ(CFittingCommand::fit_step, CFittingCommand::kCreatePosition) << "the copy goes on placing copies";

    Esc(drawing);
    Undo(drawing);
    ASSERT_EQ(CArcObjList::No, 1);
    ASSERT_EQ(CUndoStack::UndoSteps(), steps);

    ASSERT_TRUE(ChooseMenuBarItem(*frame_, 258));
    Pump();
    SelectAround(drawing, old_centre);
    ASSERT_EQ(CFittingCommand::fit_step, CFittingCommand::kCreatePosition);
    Click(drawing, At(1000, 0));
    Click(drawing, At(1000, -300));
    ASSERT_EQ(CArcObjList::No, 1) << "moved, not copied";
    EXPECT_GT(Centre(0).x, 0);
    EXPECT_EQ(CUndoStack::UndoSteps(), steps + 1) << "one step for the move";
    EXPECT_EQ(+CWorkList::data.mode, 258);

    Esc(drawing);
    Undo(drawing);
    ASSERT_EQ(CArcObjList::No, 1);
    EXPECT_NEAR(Centre(0).x, old_centre.x, 1e-6) << "back where it stood";
}

}  // namespace
}  // namespace fitting_end_to_end_test
