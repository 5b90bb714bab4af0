// Structural bodies through the whole program: korvo's main frame with the
// body module and its constraint bar installed as the program installs
// them, the commands chosen in the menu bar, vertices clicked with real Qt
// mouse events, a length and an angle typed into the bar with 寸法 and
// 角度, the outline closed by 閉じる in the right-button menu; bodies
// deleted by click and by window and given a new finish width; each row
// undone and redone twice against the drawing before and after it; and a
// 51st edge refused. Each case runs in a process of its own.
#include <gtest/gtest.h>

#include <QAbstractButton>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "UndoStack/UndoStack.h"
#include "bodyset/bodyset.h"
#include "drawing/constraint_bar.h"
#include "end_to_end_fixture.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/menu.h"
#include "platform/ui.h"
#include "shared/command_shared.h"
#include "structure/body_command_register.h"
#include "structure/body_dlg.h"

namespace {

// The bodies' own bar, bound as the program binds it.
CConstraintBar& Bar() {
    static CConstraintBar bar;
    return bar;
}

class BodiesEndToEnd : public EndToEnd {
protected:
    void SetUp() override {
        EndToEnd::SetUp();
        RegisterResourceModule(&korvo_dialogs_a);
        RegisterResourceModule(&korvo_dialogs_b);
        CKorvoApp::StartHooks().command_modules = [] {
            InstallStructureHooks();
            InstallBodyCommand();
            StructureHooks& hooks = StructureFrameHooks();
            hooks.bar_setup = [](int id) { return Bar().Setup(id); };
            hooks.bar_show = [](int on) { return Bar().ShowBar(on); };
            hooks.bar_aligning = [] { return Bar().Aligning(); };
        };
        SetMessageBeepHook([this](UINT) { ++beeps; });
    }
    void TearDown() override {
        SetMessageBeepHook(nullptr);
        if (BodyDialog().Made()) BodyDialog().DestroyWindow();
        if (Bar().Created()) Bar().DestroyWindow();
        ResetStructureHooks();
        // The live drawing's lists outlive its window in the test's process.
        CKutaiList().FreeMemory();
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
    void MoveTo(QWidget* drawing, double x, double y) const {
        QTest::mouseMove(drawing, At(x, y));
        Pump();
    }
    void Click(QWidget* drawing, double x, double y) const {
        MoveTo(drawing, x + 1, y);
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
    static void ClickButton(CDialog& dialog, int id) {
        CWnd* item = dialog.GetDlgItem(id);
        QWidget* control = item != nullptr ? CQtWindowLayer::Widget(*item) : nullptr;
        ASSERT_NE(control, nullptr) << id;
        auto* button = qobject_cast<QAbstractButton*>(control);
        if (button == nullptr) button = control->findChild<QAbstractButton*>();
        ASSERT_NE(button, nullptr) << id;
        QTest::mouseClick(button, Qt::LeftButton);
        Pump();
    }
    std::string Units(double pixels) const {
        char text[32];
        std::snprintf(text, sizeof text, "%g", pixels * u_);
        return text;
    }
    // Dialog 156 decided with the finish width of `pixels`.
    void DecideFinish(double pixels) {
        CBodyDlg& dialog = BodyDialog();
        ASSERT_TRUE(dialog.IsWindowVisible() != FALSE);
        ASSERT_TRUE(SetDialogEditText(dialog, CBodyDlg::kFinish, Units(pixels).c_str()));
        ClickButton(dialog, CBodyDlg::kDecide);
        EXPECT_FALSE(dialog.IsWindowVisible());
    }
    // A value typed into the bar and one of its buttons pressed.
    void TypeIntoBar(const std::string& value, int button) {
        ASSERT_TRUE(Bar().IsWindowVisible() != FALSE);
        ASSERT_TRUE(SetDialogEditText(Bar(), CValueBar::kValue, value.c_str()));
        ClickButton(Bar(), button);
    }
    // The square of side `side` pixels from (x, y), closed by a click on its
    // first vertex, 649 running with its parameters decided.
    void Square(QWidget* drawing, double x, double y, double side) {
        for (const auto& p : std::vector<std::pair<double, double>>{
                 {x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}, {x, y}}) {
            Click(drawing, p.first, p.second);
        }
    }
    // Every body's head, counts and figures, in sorted order: a body put
    // back by an undo comes back at the list's end.
    static std::string Snapshot() {
        std::vector<std::string> bodies;
        for (int32_t i = 0; i < CKutaiList::No; ++i) {
            const KUTAI& b = CKutaiList::data[i];
            char text[96];
            std::snprintf(text, sizeof text, "%s %.4f %d/%d", b.head.kind, +b.head.finish, +b.line_count, +b.circle_count);
            std::string out = text;
            for (int k = 0; k < b.line_count; ++k) {
                const LINE l = b.lines[k];
                std::snprintf(text, sizeof text, " %.4f,%.4f-%.4f,%.4f", l.x1, l.y1, l.x2, l.y2);
                out += text;
            }
            bodies.push_back(out);
        }
        std::sort(bodies.begin(), bodies.end());
        std::string all;
        for (const std::string& s : bodies) all += s + "\n";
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
    // Two squares of side 100 pixels, finish 10, and the command ended.
    void TwoSquares(QWidget* drawing) {
        Choose(CBodyCommand::kCreate);
        DecideFinish(10);
        Square(drawing, -250, -50, 100);
        Square(drawing, 50, -50, 100);
        ASSERT_EQ(+CKutaiList::No, 2);
        Key(drawing, Qt::Key_Escape);
        ASSERT_EQ(+CWorkList::data.mode, 0);
    }

    CMainFrame* frame_ = nullptr;
    double u_ = 1;
    int beeps = 0;
};

TEST_F(BodiesEndToEnd, AnLIsEnteredWithTheBarsLengthAndAngleAndClosedFromTheMenu) {
    QWidget* drawing = StartDrawing();
    ASSERT_NE(drawing, nullptr);
    const std::string before = Snapshot();
    Choose(CBodyCommand::kCreate);
    ASSERT_NO_FATAL_FAILURE(DecideFinish(10));
    Click(drawing, -100, -100);
    Click(drawing, 100, -100);
    ASSERT_TRUE(Bar().IsWindowVisible() != FALSE);
    // 寸法 then 角度: the edge is fixed at the typed length and angle.
    MoveTo(drawing, 110, -20);
    ASSERT_NO_FATAL_FAILURE(TypeIntoBar(Units(100), CConstraintBar::kLengthButton));
    ASSERT_NO_FATAL_FAILURE(TypeIntoBar("90", CConstraintBar::kAngleButton));
    ASSERT_EQ(+CWorkList::data.pos.count[kSingleLines], 2);
    const LINE typed = CWorkList::data.line[1];
    EXPECT_NEAR(typed.x2, typed.x1, 1e-6 * u_);
    EXPECT_NEAR(typed.y2 - typed.y1, 100 * u_, 1e-4 * u_);
    Click(drawing, 0, 0);
    Click(drawing, 0, 100);
    Click(drawing, -100, 100);
    // 閉じる ends the last edge on the first vertex.
    MoveTo(drawing, -90, 0);
    QTest::mouseClick(drawing, Qt::RightButton, Qt::NoModifier, At(-90, 0));
    Pump();
    ASSERT_NE(OpenPopupMenu(), nullptr);
    ASSERT_TRUE(ChoosePopupMenuItem(CBodyCommand::kItemClose));
    Pump();
    ASSERT_EQ(+CKutaiList::No, 1);
    const KUTAI& b = CKutaiList::data[0];
    EXPECT_STREQ(b.head.kind, "SRC");
    EXPECT_NEAR(+b.head.finish, 10 * u_, 1e-4 * u_);
    EXPECT_EQ(+b.line_count, 12);
    ASSERT_EQ(+b.frames[1].line_count, 6);
    const LINE last = b.frames[1].lines[5], first = b.frames[1].lines[0];
    EXPECT_EQ(+last.x2, +first.x1);
    EXPECT_EQ(+last.y2, +first.y1);
    EXPECT_FALSE(Bar().IsWindowVisible() != FALSE);
    EXPECT_EQ(CUndoStack::UndoSteps(), 1);
    Key(drawing, Qt::Key_Escape);
    EXPECT_EQ(+CWorkList::data.mode, 0);
    UndoRedoTwice(drawing, 1, before, Snapshot());
    EXPECT_EQ(beeps, 0);
}

TEST_F(BodiesEndToEnd, BodiesAreDeletedByClickAndByWindow) {
    QWidget* drawing = StartDrawing();
    ASSERT_NE(drawing, nullptr);
    ASSERT_NO_FATAL_FAILURE(TwoSquares(drawing));
    const std::string two = Snapshot();
    Choose(CBodyCommand::kDelete);
    Click(drawing, -200, -50);
    ASSERT_EQ(+CKutaiList::No, 1);
    const std::string one = Snapshot();
    UndoRedoTwice(drawing, 1, two, one);
    // A window over the other one.
    Click(drawing, 30, 80);
    EXPECT_EQ(CBodyCommand::window.open, 1);
    MoveTo(drawing, 100, 20);
    Click(drawing, 100, 20);
    EXPECT_EQ(+CKutaiList::No, 0);
    EXPECT_EQ(CUndoStack::UndoSteps(), 4);
    Key(drawing, Qt::Key_Escape);
    UndoRedoTwice(drawing, 1, one, Snapshot());
    EXPECT_EQ(beeps, 0);
}

TEST_F(BodiesEndToEnd, AChangeGivesTheBodyANewFinishWidth) {
    QWidget* drawing = StartDrawing();
    ASSERT_NE(drawing, nullptr);
    ASSERT_NO_FATAL_FAILURE(TwoSquares(drawing));
    const std::string before = Snapshot();
    Choose(CBodyCommand::kChange);
    Click(drawing, 100, -50);
    EXPECT_EQ(CBodyCommand::body_step, 2);
    ASSERT_NO_FATAL_FAILURE(DecideFinish(25));
    ASSERT_EQ(+CKutaiList::No, 2);
    EXPECT_NEAR(+CKutaiList::data[1].head.finish, 25 * u_, 1e-4 * u_);
    EXPECT_NEAR(+CKutaiList::data[0].head.finish, 10 * u_, 1e-4 * u_);
    EXPECT_EQ(CBodyCommand::body_step, 1);
    Key(drawing, Qt::Key_Escape);
    UndoRedoTwice(drawing, 1, before, Snapshot());
    EXPECT_EQ(beeps, 0);
}

TEST_F(BodiesEndToEnd, AFiftyFirstEdgeBeepsAndNothingIsStored) {
    QWidget* drawing = StartDrawing();
    ASSERT_NE(drawing, nullptr);
    Choose(CBodyCommand::kCreate);
    ASSERT_NO_FATAL_FAILURE(DecideFinish(2));
    std::vector<std::pair<double, double>> ring;
    for (int k = 0; k < 51; ++k) {
        const double a = 2 * 3.1415926535898 * k / 51;
        ring.push_back({std::round(200 * std::cos(a)), std::round(200 * std::sin(a))});
    }
    Click(drawing, ring[0].first, ring[0].second);
    // The vertices go on as drawn, without the level and plumb snap.
    ClickButton(Bar(), CConstraintBar::kAlignCheck);
    ASSERT_EQ(Bar().Aligning(), 0);
    for (int k = 1; k < 50; ++k) Click(drawing, ring[k].first, ring[k].second);
    ASSERT_EQ(+CWorkList::data.pos.count[kSingleLines], 49);
    Click(drawing, ring[50].first, ring[50].second);
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(+CWorkList::data.pos.count[kSingleLines], 49);
    EXPECT_EQ(+CKutaiList::No, 0);
    Key(drawing, Qt::Key_Escape);
    EXPECT_EQ(+CKutaiList::No, 0);
    EXPECT_EQ(CUndoStack::UndoSteps(), 0);
}

}  // namespace
