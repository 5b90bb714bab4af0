// The rotate move and copy through the whole program: korvo's own main
// frame with the module installed as the program installs it, on a drawing
// opened from its file, driven through the menu bar, the right-button
// menu, the dialog "回転" and real Qt mouse events; the drawing saved,
// opened again and compared. Each case runs in a process of its own.
#include "select/tests/end_to_end_figures.h"

#include <QLineEdit>

#include "select/rotate_command_register.h"
#include "UndoStack/UndoStack.h"

namespace {

class RotateEndToEnd : public FiguresEndToEnd {
protected:
    void SetUp() override {
        FiguresEndToEnd::SetUp();
        CKorvoApp::StartHooks().command_modules = [] { InstallRotateCommand(); };
        // The dialog's template, as the program registers it.
        RegisterResourceModule(&korvo_dialogs_a);
    }
    void TearDown() override {
        UnregisterResourceModule(&korvo_dialogs_a);
        CKorvoApp::StartHooks().command_modules = nullptr;
        FiguresEndToEnd::TearDown();
    }
    // One line from (200, 200) to (300, 200) of the window.
    QWidget* StartWithOneLine() {
        QWidget* drawing = StartWithDrawing("rotate");
        if (drawing == nullptr) return nullptr;
        AddFigures({{0, {200, 200, 300, 200}}});
        return drawing;
    }
    static bool ClickButton(CDialog& dialog, int id) {
        CWnd* item = dialog.GetDlgItem(id);
        QWidget* control = item != nullptr ? CQtWindowLayer::Widget(*item) : nullptr;
        if (control == nullptr) return false;
        auto* button = qobject_cast<QAbstractButton*>(control);
        if (button == nullptr) button = control->findChild<QAbstractButton*>();
        if (button == nullptr) return false;
        QTest::mouseClick(button, Qt::LeftButton);
        Pump();
        return true;
    }
};

// 254 freely: the base point at the line's start, the turn by a click
// straight above it; then in parameter mode a typed quarter turn back.
TEST_F(RotateEndToEnd, FreeAndTypedMovesAreSavedAndOpenAgain) {
    QWidget* drawing = StartWithOneLine();
    ASSERT_NE(drawing, nullptr);
    ASSERT_TRUE(IsCommandEnabled(frame_, 254));
    ASSERT_TRUE(ChooseMenuBarItem(*frame_, 254));
    Pump();
    Window(drawing, 190, 190, 310, 210);
    Click(drawing, 200, 200);
    QTest::mouseMove(drawing, QPoint(240, 130));
    Pump();
    QTest::mouseMove(drawing, QPoint(202, 120));
    Pump();
    Click(drawing, 202, 120);
    EXPECT_EQ(WindowPlaces(), Places({{200, 100, 200, 200}})) << "locked to the vertical";
    EXPECT_EQ(CUndoStack::UndoSteps(), 1);

    // Parameter mode from the right-button menu, a quarter turn clockwise.
    ASSERT_TRUE(ChooseFromMenu(drawing, 400, 400, u"パラメータ指定"));
    Window(drawing, 190, 90, 210, 210);
    Click(drawing, 200, 200);
    CRotateDlg& dlg = CRotateDlg::Instance();
    ASSERT_TRUE(dlg.IsWindowVisible());
    Type(dlg, CRotateDlg::kAngle, "-90");
    ASSERT_TRUE(ClickButton(dlg, 901));
    EXPECT_FALSE(dlg.IsWindowVisible());
    EXPECT_EQ(WindowPlaces(), Places({{200, 200, 300, 200}}));
    EXPECT_EQ(CUndoStack::UndoSteps(), 2);
    QTest::keyClick(drawing, Qt::Key_Escape);
    Pump();
    EXPECT_EQ(SavedAndOpenedAgain(), Places({{200, 200, 300, 200}}));
    EXPECT_TRUE(boxes.empty());
}

// 255 with the angle 90 and the count 10 makes three copies, a quarter,
// a half and three quarters turned, as one undo step.
TEST_F(RotateEndToEnd, NinetyDegreesTenTimesMakesThreeCopies) {
    QWidget* drawing = StartWithOneLine();
    ASSERT_NE(drawing, nullptr);
    ASSERT_TRUE(ChooseMenuBarItem(*frame_, 255));
    Pump();
    ASSERT_TRUE(ChooseFromMenu(drawing, 400, 400, u"パラメータ指定"));
    Window(drawing, 190, 190, 310, 210);
    Click(drawing, 200, 200);
    CRotateDlg& dlg = CRotateDlg::Instance();
    ASSERT_TRUE(dlg.IsWindowVisible());
    Type(dlg, CRotateDlg::kAngle, "90");
    Type(dlg, CRotateDlg::kCount, "10");
    ASSERT_TRUE(ClickButton(dlg, 901));
    const std::vector<Ends> want =
        Places({{200, 200, 300, 200}, {200, 100, 200, 200}, {100, 200, 200, 200}, {200, 200, 200, 300}});
    EXPECT_EQ(WindowPlaces(), want);
    EXPECT_EQ(CUndoStack::UndoSteps(), 1);
    QTest::keyClick(drawing, Qt::Key_Escape);
    Pump();
    EXPECT_EQ(SavedAndOpenedAgain(), want);
    EXPECT_TRUE(boxes.empty());
}

// A house: a box and two roof lines standing on its top edge. The roof
// turned about a point under it leaves the box's top edge, which was not
// selected, on the screen: the window shows what a fresh paint of the
// drawing shows.
TEST_F(RotateEndToEnd, TurningTheRoofLeavesTheBoxItStandsOnOnTheScreen) {
    QWidget* drawing = StartWithDrawing("house");
    ASSERT_NE(drawing, nullptr);
    AddFigures({{0, {300, 300, 500, 300}},
                {0, {500, 300, 500, 420}},
                {0, {500, 420, 300, 420}},
                {0, {300, 420, 300, 300}},
                {0, {320, 300, 400, 260}},
                {0, {400, 260, 480, 300}}});
    ASSERT_TRUE(ChooseMenuBarItem(*frame_, 254));
    Pump();
    Window(drawing, 310, 240, 490, 299);
    Click(drawing, 400, 330);
    QTest::mouseMove(drawing, QPoint(440, 300));
    Pump();
    QTest::mouseMove(drawing, QPoint(460, 280));
    Pump();
    Click(drawing, 460, 280);
    ASSERT_EQ(CUndoStack::UndoSteps(), 1) << "the roof turned";
    const QImage shown = CQtWindowLayer::WindowPixels(LiveWindow());
    InvalidateRect(LiveWindow(), nullptr, TRUE);
    Pump();
    EXPECT_TRUE(shown == CQtWindowLayer::WindowPixels(LiveWindow())) << "the window equals a fresh paint";
}

}  // namespace
