// The selection move and copy through the whole program: korvo's own main
// frame as its start makes it, with the module installed as the program
// installs it, on a drawing opened from a file, driven through the menu
// bar, the right-button menu, the parameter dialog and real Qt mouse and
// key events; the drawing saved, opened again and compared. Each case runs
// in a process of its own.
#include "edit/tests/end_to_end_lines.h"

#include <QLineEdit>

#include "edit/select_move_command_register.h"
#include "UndoStack/UndoStack.h"

namespace {

using Ends = std::array<double, 4>;

// Three lines of the drawing, base coordinates.
const std::vector<Ends> kLines = {{0, 0, 40, 0}, {0, 10, 40, 10}, {0, 20, 40, 30}};

class SelectMoveEndToEnd : public LinesEndToEnd {
protected:
    void SetUp() override {
        LinesEndToEnd::SetUp();
        CKorvoApp::StartHooks().command_modules = [] { InstallSelectMoveCommand(); };
    }
    void TearDown() override {
        CKorvoApp::StartHooks().command_modules = nullptr;
        LinesEndToEnd::TearDown();
    }

    // The program started with a drawing of kLines opened from its file.
    QWidget* StartWithLines() { return LinesEndToEnd::StartWithLines(kLines, "moves"); }
    // The window around every line of kLines, first corner then second.
    void SelectAll(QWidget* drawing) { Window(drawing, At(-5, -5), At(45, 35)); }
};

// 258 in parameter mode (chosen in the right-button menu): the window, a
// base point on the first line's end, a quarter turn typed in the dialog,
// the placement by a click. The saved drawing opens with the moved lines.
TEST_F(SelectMoveEndToEnd, MoveWithATypedRotationIsSavedAndOpensAgain) {
    // The dialog's template, as the program registers it.
    RegisterResourceModule(&korvo_dialogs_a);
    QWidget* drawing = StartWithLines();
    ASSERT_NE(drawing, nullptr);
    ASSERT_TRUE(IsCommandEnabled(frame_, 258));
    ASSERT_TRUE(ChooseMenuBarItem(*frame_, 258));
    Pump();
    // The menu opens as the button goes up, under the pointer.
    QTest::mouseClick(drawing, Qt::RightButton, Qt::NoModifier, At(60, 60));
    Pump();
    QAction* parameters = PopupAction(QString::fromUtf16(u"パラメータ指定"));
    ASSERT_NE(parameters, nullptr);
    parameters->trigger();
    QApplication::activePopupWidget()->hide();
    Pump();

    SelectAll(drawing);
    QTest::mouseClick(drawing, Qt::LeftButton, Qt::NoModifier, At(0, 0));
    Pump();
    CSelectMoveDlg& dlg = CSelectMoveDlg::Instance();
    ASSERT_TRUE(dlg.IsWindowVisible());
    QWidget* field = Control(dlg, CSelectMoveDlg::kAngle);
    ASSERT_NE(field, nullptr);
    auto* angle = field->findChild<QLineEdit*>();
    ASSERT_NE(angle, nullptr);
    angle->selectAll();
    QTest::keyClicks(angle, "90");
    Pump();
    QWidget* decide = Control(dlg, CSelectMoveDlg::kDecide);
    ASSERT_NE(decide, nullptr);
    auto* button = qobject_cast<QAbstractButton*>(decide);
    if (button == nullptr) button = decide->findChild<QAbstractButton*>();
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    Pump();
    EXPECT_FALSE(dlg.IsWindowVisible());
    EXPECT_EQ(LiveLines(), 0) << "the selection left the drawing as the drag started";

    const QPoint target = At(100, 50);
    QTest::mouseMove(drawing, target);
    Pump();
    QTest::mouseClick(drawing, Qt::LeftButton, Qt::NoModifier, target);
    Pump();
    // Turned a quarter about the base point (0, 0), which lands on the click.
    const DPT t = command_shared::ToBase(target.x(), target.y(), 0);
    std::vector<Ends> want;
    for (const Ends& e : kLines) want.push_back({t.x - e[1], t.y + e[0], t.x - e[3], t.y + e[2]});
    ExpectLines(StoredLines(), want, 1e-6, "placed");
    QTest::keyClick(drawing, Qt::Key_Escape);
    Pump();
    ExpectLines(SavedAndOpenedAgain(), want, 1e-6, "opened again");
    EXPECT_TRUE(boxes.empty());
    UnregisterResourceModule(&korvo_dialogs_a);
}

// 259: three clicks place three copies, each its own undo step; the saved
// drawing holds the lines and the three copies.
TEST_F(SelectMoveEndToEnd, ThreeCopiesAreThreeStepsAndAreSaved) {
    QWidget* drawing = StartWithLines();
    ASSERT_NE(drawing, nullptr);
    ASSERT_TRUE(ChooseMenuBarItem(*frame_, 259));
    Pump();
    SelectAll(drawing);
    QTest::mouseClick(drawing, Qt::LeftButton, Qt::NoModifier, At(0, 0));
    Pump();
    std::vector<Ends> want = kLines;
    for (int k = 1; k <= 3; ++k) {
        const QPoint target = At(0, -50.0 * k);
        QTest::mouseMove(drawing, target);
        Pump();
        QTest::mouseClick(drawing, Qt::LeftButton, Qt::NoModifier, target);
        Pump();
        const DPT t = command_shared::ToBase(target.x(), target.y(), 0);
        for (const Ends& e : kLines) want.push_back({e[0] + t.x, e[1] + t.y, e[2] + t.x, e[3] + t.y});
        ASSERT_EQ(LiveLines(), 3 + 3 * k);
    }
    EXPECT_EQ(CUndoStack::UndoSteps(), 3);
    QTest::keyClick(drawing, Qt::Key_Escape);
    Pump();
    ExpectLines(SavedAndOpenedAgain(), want, 1e-6, "opened again");
    EXPECT_TRUE(boxes.empty());
}

// Esc in the middle of a 258 drag: the lines are back where they were, the
// window shows what it showed before the command, no undo step is left
// (Ctrl+Z finds nothing to take back) and the saved drawing is the one
// opened.
TEST_F(SelectMoveEndToEnd, EscDuringAMoveDragLeavesTheDrawingAsItWas) {
    QWidget* drawing = StartWithLines();
    ASSERT_NE(drawing, nullptr);
    const std::vector<Ends> before = StoredLines();
    const QImage shown = CQtWindowLayer::WindowPixels(LiveWindow());
    ASSERT_TRUE(ChooseMenuBarItem(*frame_, 258));
    Pump();
    SelectAll(drawing);
    QTest::mouseClick(drawing, Qt::LeftButton, Qt::NoModifier, At(0, 0));
    Pump();
    EXPECT_EQ(LiveLines(), 0);
    QTest::mouseMove(drawing, At(80, 40));
    Pump();
    QTest::mouseMove(drawing, At(90, 45));
    Pump();
    QTest::keyClick(drawing, Qt::Key_Escape);
    Pump();
    EXPECT_EQ(+CWorkList::data.mode, 0);
    ExpectLines(StoredLines(), before, 0, "back");
    EXPECT_EQ(CUndoStack::UndoSteps(), 0);
    EXPECT_TRUE(CQtWindowLayer::WindowPixels(LiveWindow()) == shown) << "the window as before the command";
    const int beeps_before = beeps;
    QTest::keyClick(drawing, Qt::Key_Z, Qt::ControlModifier);
    Pump();
    EXPECT_EQ(beeps, beeps_before + 1) << "nothing to take back";
    ExpectLines(SavedAndOpenedAgain(), before, 0, "opened again");
    EXPECT_TRUE(boxes.empty());
}

}  // namespace
