// Stairs through the whole program: korvo's main frame with the stairs
// module installed as the program installs it, the commands chosen in the
// menu bar, three base points clicked with real Qt mouse events, dialog
// 150's kind chosen and 決定 pressed; stairs deleted by click and by
// window and changed to straight ones, each row undone and redone twice
// against the drawing before and after it; and a stair of no steps refused.
// Each case runs in a process of its own.
#include <gtest/gtest.h>

#include <QAbstractButton>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "UndoStack/UndoStack.h"
#include "end_to_end_fixture.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/ui.h"
#include "shared/command_shared.h"
#include "stairset/stairset.h"
#include "structure/stair_command_register.h"
#include "structure/stair_dlg.h"

namespace {

class StairsEndToEnd : public EndToEnd {
protected:
    void SetUp() override {
        EndToEnd::SetUp();
        RegisterResourceModule(&korvo_dialogs_a);
        RegisterResourceModule(&korvo_dialogs_b);
        CKorvoApp::StartHooks().command_modules = [] {
            InstallStructureHooks();
            InstallStairCommand();
        };
        SetMessageBeepHook([this](UINT) { ++beeps; });
    }
    void TearDown() override {
        SetMessageBeepHook(nullptr);
        if (CStairDlg::Instance().Made()) CStairDlg::Instance().DestroyWindow();
        ResetStairHooks();
        ResetStructureHooks();
        // The live drawing's lists outlive its window in the test's process.
        CStairList().FreeMemory();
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
    // The window point of base point (x, y) given in pixels from the origin.
    QPoint At(double x, double y) const {
        const DPT w = command_shared::ToWindow(DPT{x * u_, y * u_}, 0);
        return QPoint(static_cast<int>(std::lround(w.x)), static_cast<int>(std::lround(w.y)));
    }
    void Click(QWidget* drawing, double x, double y) const {
        QTest::mouseMove(drawing, At(x + 1, y));
        Pump();
        QTest::mouseMove(drawing, At(x, y));
        Pump();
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
    static QWidget* Control(int id) {
        CWnd* item = CStairDlg::Instance().GetDlgItem(id);
        return item != nullptr ? CQtWindowLayer::Widget(*item) : nullptr;
    }
    static void ClickButton(int id) {
        QWidget* control = Control(id);
        ASSERT_NE(control, nullptr) << id;
        auto* button = qobject_cast<QAbstractButton*>(control);
        if (button == nullptr) button = control->findChild<QAbstractButton*>();
        ASSERT_NE(button, nullptr) << id;
        QTest::mouseClick(button, Qt::LeftButton);
        Pump();
    }
    // The kind at `index` of the list (0 straight, 1 turning back) chosen.
    static void ChooseKind(int index) {
        ControlInput pick;
        pick.kind = ControlInput::Kind::kSelect;
        pick.index = index;
        ASSERT_TRUE(ApplyControlInput(CStairDlg::Instance().GetDlgItem(CStairDlg::kKindList)->GetSafeHwnd(), pick));
        Pump();
    }
    // 652: the stair of pixels (x, y) to (x + 200, y), far edge at y + 300,
    // of kind `index`, with the tread and the step counts typed to fit it.
    void DrawStair(QWidget* drawing, double x, double y, int index) {
        Choose(CStairCommand::kCreate);
        Click(drawing, x, y);
        Click(drawing, x + 200, y);
        QTest::mouseMove(drawing, At(x + 60, y + 200));
        Pump();
        Click(drawing, x, y + 300);
        ASSERT_EQ(CStairCommand::st_step, 4);
        CStairDlg& dialog = CStairDlg::Instance();
        ASSERT_TRUE(dialog.IsWindowVisible() != FALSE);
        ChooseKind(index);
        char tread[32];
        std::snprintf(tread, sizeof tread, "%g", 20 * u_);
        ASSERT_TRUE(SetDialogEditText(dialog, CStairDlg::kTread, tread));
        ASSERT_TRUE(SetDialogEditText(dialog, CStairDlg::kSteps1, "6"));
        if (index == 1) {
            ASSERT_TRUE(SetDialogEditText(dialog, CStairDlg::kSteps2, "6"));
        }
        ClickButton(CStairDlg::kDecide);
        EXPECT_FALSE(dialog.IsWindowVisible());
        EXPECT_EQ(CStairCommand::st_step, 1);
    }
    // Every stair's kind, figure counts, corners and figures, in sorted
    // order: a stair put back by an undo comes back at the list's end.
    static std::string Snapshot() {
        std::vector<std::string> stairs;
        for (int32_t i = 0; i < CStairList::No; ++i) {
            const STAIR& s = CStairList::data[i];
            std::string out = std::string(s.head.kind) + " " + std::to_string(s.line_count) + "/" + std::to_string(s.circle_count);
            char b[96];
            for (int k = 0; k < 4; ++k) {
                const DPT c = s.head.corners[k];
                std::snprintf(b, sizeof b, " (%.4f,%.4f)", c.x, c.y);
                out += b;
            }
            for (int k = 0; k < s.line_count; ++k) {
                const LINE l = s.lines[k];
                std::snprintf(b, sizeof b, " %.4f,%.4f-%.4f,%.4f", l.x1, l.y1, l.x2, l.y2);
                out += b;
            }
            stairs.push_back(out);
        }
        std::sort(stairs.begin(), stairs.end());
        std::string all;
        for (const std::string& s : stairs) all += s + "\n";
        return all;
    }
    // `steps` undone and done again, twice, against the drawing before and
    // after them.
    static void UndoRedoTwice(QWidget* drawing, int steps, const std::string& before, const std::string& after) {
        for (int round = 0; round < 2; ++round) {
            for (int k = 0; k < steps; ++k) Key(drawing, Qt::Key_Z, Qt::ControlModifier);
            EXPECT_EQ(Snapshot(), before) << "undone, round " << round;
            for (int k = 0; k < steps; ++k) Key(drawing, Qt::Key_A, Qt::ControlModifier);
            EXPECT_EQ(Snapshot(), after) << "redone, round " << round;
        }
        EXPECT_EQ(CUndoStack::Broken(), 0);
    }

    CMainFrame* frame_ = nullptr;
    double u_ = 1;
    int beeps = 0;
};

TEST_F(StairsEndToEnd, TurnBackAndStraightStairsAreDrawnFromThreePointsAndTheDialog) {
    QWidget* drawing = StartDrawing();
    ASSERT_NE(drawing, nullptr);
    const std::string before = Snapshot();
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
    UndoRedoTwice(drawing, 2, before, Snapshot());
    EXPECT_EQ(beeps, 0);
}

TEST_F(StairsEndToEnd, StairsAreDeletedByClickAndByWindow) {
    QWidget* drawing = StartDrawing();
    ASSERT_NE(drawing, nullptr);
    ASSERT_NO_FATAL_FAILURE(DrawStair(drawing, -300, -150, 1));
    ASSERT_NO_FATAL_FAILURE(DrawStair(drawing, 50, -150, 0));
    ASSERT_NO_FATAL_FAILURE(DrawStair(drawing, -300, 200, 0));
    const std::string three = Snapshot();
    const int steps = CUndoStack::UndoSteps();

    Choose(CStairCommand::kDelete);
    // A click on the first stair's near edge.
    Click(drawing, -200, -150);
    ASSERT_EQ(+CStairList::No, 2);
    EXPECT_EQ(CUndoStack::UndoSteps(), steps + 1);
    const std::string two = Snapshot();
    UndoRedoTwice(drawing, 1, three, two);

    // A window from nothing over the two straight stairs' near edges.
    Choose(CStairCommand::kDelete);
    Click(drawing, -350, 400);
    EXPECT_EQ(CStairCommand::st_window.open, 1);
    QTest::mouseMove(drawing, At(300, -140));
    Pump();
    Click(drawing, 300, -140);
    EXPECT_EQ(CStairCommand::st_window.open, 0);
    EXPECT_EQ(+CStairList::No, 0);
    EXPECT_EQ(CUndoStack::UndoSteps(), steps + 2) << "one step for the window";
    UndoRedoTwice(drawing, 1, two, Snapshot());
    EXPECT_EQ(beeps, 0);
}

TEST_F(StairsEndToEnd, AStairIsChangedToAStraightOneInOneUndoStep) {
    QWidget* drawing = StartDrawing();
    ASSERT_NE(drawing, nullptr);
    ASSERT_NO_FATAL_FAILURE(DrawStair(drawing, -300, -150, 1));
    const std::string turning = Snapshot();
    const STAIR_HEAD old = CStairList::data[0].head;

    Choose(CStairCommand::kChange);
    Click(drawing, -200, -150);
    ASSERT_EQ(CStairCommand::st_step, 2);
    CStairDlg& dialog = CStairDlg::Instance();
    ASSERT_TRUE(dialog.IsWindowVisible() != FALSE);
    ChooseKind(0);
    ClickButton(CStairDlg::kDecide);
    ASSERT_EQ(+CStairList::No, 1);
    const STAIR_HEAD changed = CStairList::data[0].head;
    EXPECT_EQ(std::string(changed.kind), "直線");
    EXPECT_EQ(std::memcmp(changed.corners, old.corners, sizeof old.corners), 0) << "the base points stay";
    EXPECT_EQ(CUndoStack::UndoSteps(), 2);
    UndoRedoTwice(drawing, 1, turning, Snapshot());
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
    ClickButton(CStairDlg::kDecide);
    EXPECT_EQ(beeps, 1);
    EXPECT_TRUE(dialog.IsWindowVisible() != FALSE) << "the dialog stays for a count that fits";
    EXPECT_EQ(+CStairList::No, 0);
    EXPECT_EQ(CUndoStack::UndoSteps(), 0);
    // The low 16 bits of 65536 are no step either.
    ASSERT_TRUE(SetDialogEditText(dialog, CStairDlg::kSteps1, "65536"));
    ClickButton(CStairDlg::kDecide);
    EXPECT_EQ(beeps, 2);
    EXPECT_EQ(+CStairList::No, 0);
    ASSERT_TRUE(SetDialogEditText(dialog, CStairDlg::kSteps1, "4"));
    ClickButton(CStairDlg::kDecide);
    EXPECT_EQ(+CStairList::No, 1);
    EXPECT_EQ(CUndoStack::UndoSteps(), 1);
}

}  // namespace
