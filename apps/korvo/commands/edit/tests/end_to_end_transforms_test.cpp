// The point-symmetry move, the enlargement and the copies at a pitch through
// the whole program: korvo's own main frame with the modules installed as
// the program installs them, on a drawing opened from a file, driven through
// the menu bar, the dialogs' fields, spin and buttons and real Qt mouse
// events; the drawing saved, opened again and compared. Each case runs in a
// process of its own.
#include "edit/tests/end_to_end_lines.h"

#include <QLineEdit>
#include <QToolButton>

#include "edit/copy_command_register.h"
#include "edit/point_symmetry_command_register.h"
#include "edit/scale_command_register.h"
#include "UndoStack/UndoStack.h"

namespace {

class TransformsEndToEnd : public LinesEndToEnd {
protected:
    void SetUp() override {
        LinesEndToEnd::SetUp();
        CKorvoApp::StartHooks().command_modules = [] {
            InstallPointSymmetryCommand();
            InstallScaleCommand();
            InstallCopyCommand();
        };
        // The dialogs' templates, as the program registers them.
        RegisterResourceModule(&korvo_dialogs_a);
    }
    void TearDown() override {
        UnregisterResourceModule(&korvo_dialogs_a);
        CKorvoApp::StartHooks().command_modules = nullptr;
        LinesEndToEnd::TearDown();
    }

    // `text` typed over the whole text of edit `id` of `dialog`.
    static void Type(CDialog& dialog, int id, const char* text) {
        QWidget* field = Control(dialog, id);
        ASSERT_NE(field, nullptr) << id;
        auto* edit = field->findChild<QLineEdit*>();
        ASSERT_NE(edit, nullptr) << id;
        edit->selectAll();
        QTest::keyClicks(edit, text);
        Pump();
    }

    const std::vector<Ends> lines_{{0, 0, 40, 0}, {0, 10, 40, 10}, {0, 20, 40, 30}};
};

// 252: a window over the lines, the turned lines following the pointer, a
// click: the lines turned by a half turn about the clicked point, one undo
// step that Ctrl+Z takes back; after the step is taken again the saved
// drawing opens with the turned lines.
TEST_F(TransformsEndToEnd, HalfTurnAboutAClickedPointIsSavedAndOpensAgain) {
    QWidget* drawing = StartWithLines(lines_, "half_turn");
    ASSERT_NE(drawing, nullptr);
    const std::vector<Ends> before = StoredLines();
    ASSERT_TRUE(IsCommandEnabled(frame_, 252));
    ASSERT_TRUE(ChooseMenuBarItem(*frame_, 252));
    Pump();
    Window(drawing, At(-5, -5), At(45, 35));
    QTest::mouseMove(drawing, At(50, 40));
    Pump();
    const QPoint click = At(60, 20);
    QTest::mouseMove(drawing, click);
    Pump();
    QTest::mouseClick(drawing, Qt::LeftButton, Qt::NoModifier, click);
    Pump();
    // The click may snap: the centre is taken from the first turned end
    // and must lie under the click.
    ASSERT_EQ(LiveLines(), 3);
    const Ends first = StoredLines()[0];
    const DPT c{(lines_[0][0] + first[0]) / 2, (lines_[0][1] + first[1]) / 2};
    const DPT clicked = BaseOf(click);
    EXPECT_NEAR(c.x, clicked.x, 3);
    EXPECT_NEAR(c.y, clicked.y, 3);
    std::vector<Ends> want;
    for (const Ends& e : lines_) want.push_back({2 * c.x - e[0], 2 * c.y - e[1], 2 * c.x - e[2], 2 * c.y - e[3]});
    ExpectLines(StoredLines(), want, 1e-6, "turned");
    EXPECT_EQ(CUndoStack::UndoSteps(), 1);

    QTest::keyClick(drawing, Qt::Key_Escape);
    Pump();
    QTest::keyClick(drawing, Qt::Key_Z, Qt::ControlModifier);
    Pump();
    ExpectLines(StoredLines(), before, 1e-9, "undone");
    ASSERT_TRUE(ChooseMenuBarItem(*frame_, 252));
    Pump();
    Window(drawing, At(-5, -5), At(45, 35));
    QTest::mouseMove(drawing, click);
    Pump();
    QTest::mouseClick(drawing, Qt::LeftButton, Qt::NoModifier, click);
    Pump();
    QTest::keyClick(drawing, Qt::Key_Escape);
    Pump();
    ExpectLines(SavedAndOpenedAgain(), want, 1e-6, "opened again");
    EXPECT_TRUE(boxes.empty());
}

// 304: a window over the lines, the base point clicked, one click on the
// dialog's spin (the factor reads 2), "決定": the lines doubled about the
// base point; the saved drawing opens with them.
TEST_F(TransformsEndToEnd, DoubledBySpinAndDecideIsSavedAndOpensAgain) {
    QWidget* drawing = StartWithLines(lines_, "double");
    ASSERT_NE(drawing, nullptr);
    ASSERT_TRUE(IsCommandEnabled(frame_, 304));
    ASSERT_TRUE(ChooseMenuBarItem(*frame_, 304));
    Pump();
    Window(drawing, At(-5, -5), At(45, 35));
    const QPoint base = At(0, 0);
    QTest::mouseMove(drawing, base);
    Pump();
    QTest::mouseClick(drawing, Qt::LeftButton, Qt::NoModifier, base);
    Pump();
    CScaleDlg& dlg = CScaleDlg::Instance();
    ASSERT_TRUE(dlg.IsWindowVisible());
    EXPECT_EQ(std::stod(DialogItemText(dlg, CScaleDlg::kFactorText)), 1.0);

    QWidget* spin = Control(dlg, CScaleDlg::kSpin);
    ASSERT_NE(spin, nullptr);
    auto* up = spin->findChild<QToolButton*>(QStringLiteral("up"));
    ASSERT_NE(up, nullptr);
    QTest::mouseClick(up, Qt::LeftButton);
    Pump();
    EXPECT_EQ(std::stod(DialogItemText(dlg, CScaleDlg::kFactorText)), 2.0) << "the factor applied";
    EXPECT_TRUE(dlg.IsWindowVisible());
    EXPECT_EQ(LiveLines(), 3) << "the preview leaves the drawing alone";

    ASSERT_TRUE(ClickButton(dlg, CScaleDlg::kDecide));
    EXPECT_FALSE(dlg.IsWindowVisible());
    // The click snaps to the line's end, or lies within a pixel of it.
    ASSERT_EQ(LiveLines(), 3);
    const Ends first = StoredLines()[0];
    const DPT b{2 * lines_[0][0] - first[0], 2 * lines_[0][1] - first[1]};
    EXPECT_NEAR(b.x, 0, 3);
    EXPECT_NEAR(b.y, 0, 3);
    std::vector<Ends> want;
    for (const Ends& e : lines_) {
        want.push_back({b.x + 2 * (e[0] - b.x), b.y + 2 * (e[1] - b.y), b.x + 2 * (e[2] - b.x), b.y + 2 * (e[3] - b.y)});
    }
    ExpectLines(StoredLines(), want, 1e-6, "doubled");
    EXPECT_EQ(CUndoStack::UndoSteps(), 1);
    QTest::keyClick(drawing, Qt::Key_Escape);
    Pump();
    ExpectLines(SavedAndOpenedAgain(), want, 1e-6, "opened again");
    EXPECT_TRUE(boxes.empty());
}

// 262: the dialog shows with the command; pitch 5 and three copies typed,
// "同一属性 (&1)", the pointer on the first line and a click: three
// parallel lines above it, one undo step; the saved drawing opens with them.
TEST_F(TransformsEndToEnd, ThreeCopiesAtAPitchAreSavedAndOpenAgain) {
    QWidget* drawing = StartWithLines(lines_, "pitch");
    ASSERT_NE(drawing, nullptr);
    ASSERT_TRUE(IsCommandEnabled(frame_, 262));
    ASSERT_TRUE(ChooseMenuBarItem(*frame_, 262));
    Pump();
    CCopyPitchDlg& dlg = CCopyPitchDlg::Instance();
    ASSERT_TRUE(dlg.IsWindowVisible());
    Type(dlg, CCopyPitchDlg::kPitch, "5");
    Type(dlg, CCopyPitchDlg::kCount, "3");
    ASSERT_TRUE(ClickButton(dlg, CCopyPitchDlg::kSameAttributes));
    EXPECT_FALSE(dlg.IsWindowVisible());

    const QPoint on_line = At(25, 0);
    QTest::mouseMove(drawing, At(25, -3));
    Pump();
    QTest::mouseMove(drawing, on_line);
    Pump();
    QTest::mouseClick(drawing, Qt::LeftButton, Qt::NoModifier, on_line);
    Pump();
    std::vector<Ends> want = lines_;
    for (int k = 1; k <= 3; ++k) want.push_back({0, 5.0 * k, 40, 5.0 * k});
    ExpectLines(StoredLines(), want, 1e-6, "copied");
    EXPECT_EQ(CUndoStack::UndoSteps(), 1);
    QTest::keyClick(drawing, Qt::Key_Escape);
    Pump();
    ExpectLines(SavedAndOpenedAgain(), want, 1e-6, "opened again");
    EXPECT_TRUE(boxes.empty());
}

}  // namespace
