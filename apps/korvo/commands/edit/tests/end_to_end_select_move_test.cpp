// The selection move and copy through the whole program: korvo's own main
// frame as its start makes it, with the module installed as the program
// installs it, on a drawing opened from a file, driven through the menu
// bar, the right-button menu, the parameter dialog and real Qt mouse and
// key events; the drawing saved, opened again and compared. Each case runs
// in a process of its own.
#include "edit/tests/end_to_end_lines.h"

#include <QLineEdit>

#include "edit/select_move_command_register.h"
#include "golden_image.h"
#include "listcommon/test_drawing.h"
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
    // The same with circles and ellipses on the lines, from a tenth of a
    // pixel across to a few pixels on the window: the repaint leaves out a
    // circle of a radius of a pixel or less and an ellipse with an axis
    // under a pixel.
    QWidget* StartWithSmallCurves() {
        return LinesEndToEnd::StartWithLines(kLines, "curves", 1, [this] {
            const double pixel = 1.0 / std::abs(PixelsAMillimetre());  // millimetres
            std::vector<CIRL> circles;
            std::vector<DAEN> ellipses;
            for (int i = 0; i < 16; ++i) {
                const double across = pixel * (0.2 + 0.25 * i);
                const double x = 2.5 * i;
                circles.push_back(listcommon::testing::MakeCircle(0, x, 10, across));
                circles.push_back(listcommon::testing::MakeCircle(0, x, 0, across, 0, 3));
                DAEN e{};
                e.header.line_kind = 1;
                e.x = x;
                e.y = 0.4 * x;
                e.axis_x = 2 * across + pixel;
                e.axis_y = 2 * across;
                ellipses.push_back(e);
            }
            zemfile_test::AppendToStore(kSingleCircles, circles, [&](int32_t n, CIRL* r) { store.SaveCircle(n, r); },
                                        [&] { store.EofCircle(); });
            zemfile_test::AppendToStore(kSingleEllipses, ellipses,
                                        [&](int32_t n, DAEN* r) { store.SaveEllipse(n, r); },
                                        [&] { store.EofEllipse(); });
        });
    }
    // Window pixels a base millimetre spans.
    static double PixelsAMillimetre() {
        return command_shared::ToWindow(DPT{100, 0}, 0).x / 100 - command_shared::ToWindow(DPT{0, 0}, 0).x / 100;
    }
    // The pixels that differ between the window as the command left it and
    // the window repainted (再表示, Ctrl+Home).
    int DifferingFromARepaint(QWidget* drawing) {
        const QImage shown = CQtWindowLayer::WindowPixels(LiveWindow());
        QTest::keyClick(drawing, Qt::Key_Home, Qt::ControlModifier);
        Pump();
        return korvo_testing::DifferingPixels(shown, CQtWindowLayer::WindowPixels(LiveWindow()));
    }
    // 258 on the small curves: the window around them all, the base point
    // at the first line's end and the drag to `target`.
    QWidget* DragSmallCurves(const QPoint& target) {
        QWidget* drawing = StartWithSmallCurves();
        if (drawing == nullptr) return nullptr;
        EXPECT_GT(CSingleList::data.pos.count[kSingleCircles], 0);
        EXPECT_TRUE(ChooseMenuBarItem(*frame_, 258));
        Pump();
        SelectAll(drawing);
        QTest::mouseClick(drawing, Qt::LeftButton, Qt::NoModifier, At(0, 0));
        Pump();
        QTest::mouseMove(drawing, At(30, 30));
        Pump();
        QTest::mouseMove(drawing, target);
        Pump();
        return drawing;
    }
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

// A selection of some thousand lines, whose drag image the program paints
// in pieces on its threads and takes away by the primitives it kept: each
// move of the drag leaves the window as the one before it less its image,
// Esc leaves it as it was before the command, and a drag placed shows what
// a repaint shows.
TEST_F(SelectMoveEndToEnd, ADragOfManyLinesLeavesNothingOfItsImages) {
    std::vector<Ends> many;
    for (int i = 0; i < 1500; ++i) {
        const double x = (i % 50) * 0.8, y = (i / 50) * 1.0;
        many.push_back({x, y, x + 0.5 + (i % 3) * 0.2, y + 0.4});
    }
    QWidget* drawing = LinesEndToEnd::StartWithLines(many, "many");
    ASSERT_NE(drawing, nullptr);
    const QImage before = CQtWindowLayer::WindowPixels(LiveWindow());
    ASSERT_TRUE(ChooseMenuBarItem(*frame_, 258));
    Pump();
    SelectAll(drawing);
    QTest::mouseClick(drawing, Qt::LeftButton, Qt::NoModifier, At(0, 0));
    Pump();
    ASSERT_EQ(LiveLines(), 0) << "the selection left the drawing as the drag started";
    const QImage taken = CQtWindowLayer::WindowPixels(LiveWindow());
    for (const QPoint& at : {At(50, 20), At(52, 21), At(20, 45), At(20, 45), At(70, 10)}) {
        QTest::mouseMove(drawing, at);
        Pump();
        EXPECT_NE(CQtWindowLayer::WindowPixels(LiveWindow()), taken) << "the image shows";
    }
    QTest::keyClick(drawing, Qt::Key_Escape);
    Pump();
    EXPECT_EQ(LiveLines(), 1500);
    EXPECT_EQ(korvo_testing::DifferingPixels(CQtWindowLayer::WindowPixels(LiveWindow()), before), 0);

    ASSERT_TRUE(ChooseMenuBarItem(*frame_, 258));
    Pump();
    SelectAll(drawing);
    QTest::mouseClick(drawing, Qt::LeftButton, Qt::NoModifier, At(0, 0));
    Pump();
    for (const QPoint& at : {At(50, 20), At(30, 60), At(60, 40)}) {
        QTest::mouseMove(drawing, at);
        Pump();
    }
    QTest::mouseClick(drawing, Qt::LeftButton, Qt::NoModifier, At(60, 40));
    Pump();
    EXPECT_EQ(LiveLines(), 1500);
    EXPECT_EQ(DifferingFromARepaint(drawing), 0);
    EXPECT_TRUE(boxes.empty());
}

// Circles and ellipses of a pixel or less moved with the lines they lie
// on: once placed, the window shows what a repaint of it shows, the small
// ones left out where they now lie and nothing of them where they were.
TEST_F(SelectMoveEndToEnd, APlacedMoveOfSmallCurvesShowsWhatARepaintShows) {
    const QPoint target = At(60, 40);
    QWidget* drawing = DragSmallCurves(target);
    ASSERT_NE(drawing, nullptr);
    QTest::mouseClick(drawing, Qt::LeftButton, Qt::NoModifier, target);
    Pump();
    ASSERT_EQ(CUndoStack::UndoSteps(), 1);
    EXPECT_EQ(DifferingFromARepaint(drawing), 0);
    EXPECT_TRUE(boxes.empty());
}

}  // namespace
