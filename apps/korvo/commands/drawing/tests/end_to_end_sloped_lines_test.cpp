// The line deformation and the gradient line through the whole program:
// korvo's own main frame as its start makes it, with the line-deformation
// and gradient-line commands installed as the program installs
// them, driven through the menu bar, the gradient dialog's Qt widgets and
// real Qt mouse and key events; the drawing then saved, read again from
// its file and compared. Each case runs in a process of its own.
#include "shared/tests/end_to_end_window_lines.h"

#include <array>
#include <string>
#include <vector>

#include "UndoStack/UndoStack.h"
#include "drawing/gradient_line_command_register.h"
#include "drawing/line_deform_command_register.h"
#include "korvo_resources.h"
#include "shared/command_shared.h"

namespace {

using Ends = std::array<double, 4>;

class SlopedLinesEndToEnd : public WindowLinesEndToEnd {
protected:
    void SetUp() override {
        WindowLinesEndToEnd::SetUp();
        RegisterResourceModule(&korvo_dialogs_a);
        CKorvoApp::StartHooks().command_modules = [] {
            InstallLineDeformCommand();
            InstallGradientLineCommand();
        };
    }
    void TearDown() override {
        CKorvoApp::StartHooks().command_modules = nullptr;
        UnregisterResourceModule(&korvo_dialogs_a);
        WindowLinesEndToEnd::TearDown();
    }
    void Key(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(widget, key, modifiers);
        Pump();
    }
    static std::vector<Ends> StoredLines() {
        std::vector<Ends> out;
        for (const LINE& l : LiveLineRecords()) out.push_back({l.x1, l.y1, l.x2, l.y2});
        return out;
    }
    static void ExpectEnds(const Ends& got, const DPT& a, const DPT& b, const char* what) {
        EXPECT_NEAR(got[0], a.x, 1e-6) << what;
        EXPECT_NEAR(got[1], a.y, 1e-6) << what;
        EXPECT_NEAR(got[2], b.x, 1e-6) << what;
        EXPECT_NEAR(got[3], b.y, 1e-6) << what;
    }
    // Saved by the auto-save tick and read again from the file: it holds
    // exactly the lines the drawing held.
    void ExpectSavedAndOpenedAgain(CMainFrame* frame) {
        const std::vector<Ends> before = StoredLines();
        const std::string saved = SaveAndReadBack(frame);
        ASSERT_EQ(LinesIn(saved), static_cast<int32_t>(before.size()));
        EXPECT_EQ(StoredLines(), before);
    }
};

// A line on the drawing; 208 picks it, picks its right end and places that
// end lower down: the drawing holds the new line in its place. Ctrl+Z
// gives the old line back, Ctrl+A the new one again; saved and read again,
// the file holds the new line.
TEST_F(SlopedLinesEndToEnd, LineDeformationReplacesTheLineAndIsUndoneAndRedone) {
    CMainFrame* frame = StartWithNewDrawing();
    ASSERT_NE(frame, nullptr);
    QWidget* drawing = CQtWindowLayer::Widget(LiveWindow());
    ASSERT_NE(drawing, nullptr);
    const QPoint a(100, 150), placed(250, 260);
    DrawLines({{100, 150, 300, 150}});
    ASSERT_EQ(LiveLines(), 1);
    const std::vector<Ends> original = StoredLines();

    ASSERT_TRUE(IsCommandEnabled(frame, 208));
    ASSERT_TRUE(ChooseMenuBarItem(*frame, 208));
    Pump();
    Click(drawing, 200, 150);
    EXPECT_EQ(CLineDeformCommand::Step(), CLineDeformCommand::kStepEnd);
    Click(drawing, 299, 151);
    EXPECT_EQ(CLineDeformCommand::Step(), CLineDeformCommand::kStepPlace);
    const QImage picked = CQtWindowLayer::WindowPixels(LiveWindow());
    QTest::mouseMove(drawing, placed);
    Pump();
    EXPECT_NE(CQtWindowLayer::WindowPixels(LiveWindow()), picked) << "the band follows the pointer";
    const int steps = CUndoStack::UndoSteps();
    QTest::mouseClick(drawing, Qt::LeftButton, Qt::NoModifier, placed);
    Pump();
    EXPECT_EQ(CUndoStack::UndoSteps(), steps + 1);
    ASSERT_EQ(LiveLines(), 1);
    const DPT kept = ToBase(a.x(), a.y()), moved = ToBase(placed.x(), placed.y());
    ExpectEnds(StoredLines()[0], kept, moved, "the new line from the end that stayed");
    Key(drawing, Qt::Key_Escape);
    EXPECT_EQ(CWorkList::data.mode, 0);

    Key(drawing, Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(LiveLines(), 1);
    EXPECT_EQ(StoredLines()[0], original[0]);
    Key(drawing, Qt::Key_A, Qt::ControlModifier);
    ASSERT_EQ(LiveLines(), 1);
    ExpectEnds(StoredLines()[0], kept, moved, "made again");

    ExpectSavedAndOpenedAgain(frame);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(beeps, 0);
}

// 131: the first point clicked, the first leg given by a length typed into
// 勾配線 with the band pointing right, the second by a length with the band
// pointing up: the line from the first point 30 right and 10 up is made
// and the dialog hides. Saved and read again, the file holds it.
TEST_F(SlopedLinesEndToEnd, GradientLineByTypedLegs) {
    CMainFrame* frame = StartWithNewDrawing();
    ASSERT_NE(frame, nullptr);
    QWidget* drawing = CQtWindowLayer::Widget(LiveWindow());
    ASSERT_NE(drawing, nullptr);
    ASSERT_TRUE(IsCommandEnabled(frame, 131));
    ASSERT_TRUE(ChooseMenuBarItem(*frame, 131));
    Pump();
    CGradientLineDlg& dialog = CGradientLineDlg::Instance();
    EXPECT_FALSE(dialog.IsWindowVisible()) << "made hidden until the first point";
    const QPoint first(150, 200);
    Click(drawing, first.x(), first.y());
    ASSERT_TRUE(dialog.IsWindowVisible());
    EXPECT_EQ(std::stod(DialogItemText(dialog, CGradientLineDlg::kLengthEdit)), 1000);
    QTest::mouseMove(drawing, QPoint(260, 205));
    Pump();
    Type(dialog, CGradientLineDlg::kLengthEdit, "30", true);
    EXPECT_EQ(CGradientLineCommand::Step(), CGradientLineCommand::kStepPoint3);
    EXPECT_TRUE(dialog.IsWindowVisible());
    // From the end of the first leg upwards on the window.
    const DPT leg = command_shared::ToWindow(CGradientLineCommand::Point(1), 0);
    QTest::mouseMove(drawing, QPoint(static_cast<int>(leg.x) + 2, static_cast<int>(leg.y) - 60));
    Pump();
    const int steps = CUndoStack::UndoSteps();
    Type(dialog, CGradientLineDlg::kLengthEdit, "10", true);
    EXPECT_EQ(CGradientLineCommand::Step(), CGradientLineCommand::kStepPoint1);
    EXPECT_FALSE(dialog.IsWindowVisible());
    EXPECT_EQ(CUndoStack::UndoSteps(), steps + 1);
    ASSERT_EQ(LiveLines(), 1) << "the legs are not kept";
    const DPT p1 = ToBase(first.x(), first.y());
    ExpectEnds(StoredLines()[0], p1, DPT{p1.x + 30, p1.y + 10}, "30 right and 10 up");

    ExpectSavedAndOpenedAgain(frame);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(beeps, 0);
}

}  // namespace
