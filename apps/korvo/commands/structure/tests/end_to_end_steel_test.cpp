// Steel pillars through the whole program: korvo's main frame with the
// steel pillar module installed as the program installs it, the commands
// chosen in the menu bar, dialog 326 answered through the test driver and
// the drawing clicked with real Qt events. An H-section from the shipped
// list placed on a crossing of a grid turned by 30° and to one side of it,
// a second pillar deleted by a window, the first moved to the other side
// and changed to a pipe, each row undone and redone twice against the
// drawing before and after it; and Esc after the pick of 637 leaving the
// lists, the screen and the history as before, as an undo after the pick
// does. Each case runs in a process of its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "UndoStack/UndoStack.h"
#include "end_to_end_fixture.h"
#include "gridset/gridset.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/ui.h"
#include "shared/command_shared.h"
#include "steelset/steelset.h"
#include "structure/steel_lists.h"
#include "structure/steel_pillar_command_register.h"
#include "structure/steel_pillar_dlg.h"
#include "structure/structure_frame.h"

namespace {

using Cmd = CSteelPillarCommand;

constexpr double kPi = 3.1415926535898;

class SteelEndToEnd : public EndToEnd {
protected:
    void SetUp() override {
        EndToEnd::SetUp();
        RegisterResourceModule(&korvo_dialogs_a);
        RegisterResourceModule(&korvo_dialogs_b);
        CKorvoApp::StartHooks().command_modules = [] {
            InstallStructureHooks();
            InstallSteelPillarCommand();
        };
        SetMessageBeepHook([this](UINT) { ++beeps; });
    }
    void TearDown() override {
        SetMessageBeepHook(nullptr);
        if (SteelPillarDialog().Made()) SteelPillarDialog().DestroyWindow();
        ResetSteelHooks();
        ResetStructureHooks();
        // The live drawing's lists outlive its window in the test's process.
        CStreetList().FreeMemory();
        CSteelList().FreeMemory();
        CKorvoApp::StartHooks().command_modules = nullptr;
        UnregisterResourceModule(&korvo_dialogs_b);
        UnregisterResourceModule(&korvo_dialogs_a);
        EndToEnd::TearDown();
    }

    // The program with a new drawing, every snap off. The drawing window's
    // widget.
    QWidget* StartDrawing() {
        frame_ = StartWithNewDrawing();
        if (frame_ == nullptr) return nullptr;
        CZemInfo::b_snap = B_SNAP{};
        return CQtWindowLayer::Widget(LiveWindow());
    }
    static QPoint Pixel(const DPT& base) {
        const DPT w = command_shared::ToWindow(base, 0);
        return QPoint(static_cast<int>(std::lround(w.x)), static_cast<int>(std::lround(w.y)));
    }
    static void MoveTo(QWidget* drawing, QPoint at) {
        QTest::mouseMove(drawing, at + QPoint(1, 0));
        Pump();
        QTest::mouseMove(drawing, at);
        Pump();
    }
    static void Click(QWidget* drawing, QPoint at) {
        MoveTo(drawing, at);
        QTest::mouseClick(drawing, Qt::LeftButton, Qt::NoModifier, at);
        Pump();
    }
    static void Key(QWidget* drawing, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(drawing, key, modifiers);
        Pump();
    }
    void Choose(int id) {
        ASSERT_TRUE(IsCommandEnabled(frame_, id)) << id;
        ASSERT_TRUE(ChooseMenuBarItem(*frame_, id)) << id;
        Pump();
        ASSERT_EQ(+CWorkList::data.mode, id);
    }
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
    // Every steel pillar's record and figures, sorted: a pillar put back by
    // an undo comes back at the list's end.
    static std::string Snapshot() {
        std::vector<std::string> pillars;
        for (int32_t i = 0; i < CSteelList::No; ++i) {
            const STEEL& s = CSteelList::data[i];
            const B_STEEL p = s.param;
            char b[256];
            std::snprintf(b, sizeof b, "kind %d %.4f %.4f %.4f %.4f at %.4f,%.4f turned %.6f off %.4f,%.4f:", p.kind,
                          p.sizes[0], p.sizes[1], p.sizes[2], p.sizes[3], p.position.x, p.position.y, p.angle,
                          p.offset_x, p.offset_y);
            std::string out = b;
            for (int k = 0; k < s.counts.line_count; ++k) {
                const LINE l = s.lines[k];
                std::snprintf(b, sizeof b, " %.4f,%.4f-%.4f,%.4f", l.x1, l.y1, l.x2, l.y2);
                out += b;
            }
            for (int k = 0; k < s.counts.circle_count; ++k) {
                const CIRL c = s.circles[k];
                std::snprintf(b, sizeof b, " c%.4f,%.4f r%.4f", c.x, c.y, c.radius);
                out += b;
            }
            pillars.push_back(out);
        }
        std::sort(pillars.begin(), pillars.end());
        std::string all;
        for (const std::string& s : pillars) all += s + "\n";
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
        ASSERT_EQ(Cmd::stl_step, 3);
        Click(drawing, at);
        ASSERT_EQ(Cmd::stl_step, 4);
        MoveTo(drawing, side);
        Click(drawing, side);
        Key(drawing, Qt::Key_Escape);
        ASSERT_EQ(+CWorkList::data.mode, 0);
    }

    CMainFrame* frame_ = nullptr;
    int beeps = 0;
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
    const std::string empty = Snapshot();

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
    const std::string placed = Snapshot();
    UndoRedoTwice(drawing, 1, empty, placed);

    // 636: a second pillar away from the grid, taken by a window.
    const QPoint away(650, 120);
    ASSERT_NO_FATAL_FAILURE(PlaceH(drawing, away, away + QPoint(60, 60), false));
    ASSERT_EQ(CSteelList::No, 2);
    const std::string two = Snapshot();
    Choose(Cmd::kDelete);
    const QPoint c1 = away + QPoint(-60, -60), c2 = away + QPoint(160, 160);
    Click(drawing, c1);
    ASSERT_EQ(Cmd::stl_window.open, 1) << "empty space opens the window";
    MoveTo(drawing, c2);
    Click(drawing, c2);
    EXPECT_EQ(Cmd::stl_window.open, 0);
    ASSERT_EQ(CSteelList::No, 1);
    Key(drawing, Qt::Key_Escape);
    EXPECT_EQ(Snapshot(), placed);
    UndoRedoTwice(drawing, 1, two, placed);

    // 637: the pillar laid to the upper left instead, about the crossing.
    Choose(Cmd::kMove);
    Click(drawing, OnPillar(0));
    ASSERT_EQ(CSteelList::No, 0);
    ASSERT_EQ(Cmd::stl_step, 3);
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
    const std::string moved = Snapshot();
    UndoRedoTwice(drawing, 1, placed, moved);

    // 638: a pipe 300 across and 10 thick about the same point and turn.
    Choose(Cmd::kChange);
    Click(drawing, OnPillar(0));
    ASSERT_EQ(Cmd::stl_step, 2);
    CSteelPillarDlg& dlg = SteelPillarDialog();
    ASSERT_TRUE(dlg.IsWindowVisible() != FALSE);
    ChooseItem(dlg, CSteelPillarDlg::kKindCombo, 2);
    ASSERT_TRUE(SetDialogEditText(dlg, CSteelPillarDlg::kDimensionFields[0], "300"));
    ASSERT_TRUE(SetDialogEditText(dlg, CSteelPillarDlg::kDimensionFields[1], "10"));
    ASSERT_TRUE(PressDialogButton(dlg, CModuleDialog::kDecide));
    Pump();
    ASSERT_EQ(Cmd::stl_step, 3);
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
    const std::string piped = Snapshot();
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
    const std::string before = Snapshot();
    const QImage shown = drawing->grab().toImage();
    ASSERT_EQ(CUndoStack::UndoSteps(), 1);

    Choose(Cmd::kMove);
    Click(drawing, OnPillar(0));
    ASSERT_EQ(CSteelList::No, 0);
    MoveTo(drawing, at + QPoint(-100, -100));
    Key(drawing, Qt::Key_Escape);
    EXPECT_EQ(+CWorkList::data.mode, 0);
    EXPECT_EQ(Snapshot(), before);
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
    EXPECT_EQ(Snapshot(), before) << "undo in 637";
    EXPECT_EQ(CUndoStack::UndoSteps(), 1) << "undo in 637";
    Key(drawing, Qt::Key_Escape);

    // The next undo takes the placing back.
    Key(drawing, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(CSteelList::No, 0);
    EXPECT_EQ(CUndoStack::UndoSteps(), 0);
    EXPECT_EQ(CUndoStack::Broken(), 0);
}

}  // namespace
