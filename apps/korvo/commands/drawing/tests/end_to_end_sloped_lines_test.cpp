// The line deformation and the gradient line through the whole program:
// korvo's own main frame as its start makes it, with the line, line
// deformation and gradient-line commands installed as the program installs
// them, driven through the menu bar, the gradient dialog's Qt widgets and
// real Qt mouse and key events; the drawing then saved, read again from
// its file and compared. Each case runs in a process of its own.
#include "end_to_end_fixture.h"

#include <QLineEdit>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "UndoStack/UndoStack.h"
#include "drawing/figure_command_register.h"
#include "drawing/gradient_line_command_register.h"
#include "drawing/line_deform_command_register.h"
#include "korvo_resources.h"
#include "shared/command_shared.h"

namespace {

using Ends = std::array<double, 4>;

class SlopedLinesEndToEnd : public EndToEnd {
protected:
    void SetUp() override {
        EndToEnd::SetUp();
        RegisterResourceModule(&korvo_dialogs_a);
        CKorvoApp::StartHooks().command_modules = [] {
            InstallFigureCommand();
            InstallLineDeformCommand();
            InstallGradientLineCommand();
        };
    }
    void TearDown() override {
        CKorvoApp::StartHooks().command_modules = nullptr;
        UnregisterResourceModule(&korvo_dialogs_a);
        EndToEnd::TearDown();
    }
    void Click(QWidget* drawing, QPoint at) {
        QTest::mouseMove(drawing, at);
        Pump();
        QTest::mouseClick(drawing, Qt::LeftButton, Qt::NoModifier, at);
        Pump();
    }
    void Key(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(widget, key, modifiers);
        Pump();
    }
    // The base point under a place of the drawing window.
    static DPT BaseOf(const QPoint& at) { return command_shared::ToBase(at.x(), at.y(), 0); }
    static std::vector<Ends> StoredLines() {
        struct Probe : CDrawData {
            using CSingleList::GetLine;
        } probe;
        std::vector<Ends> out;
        for (int32_t i = 0; i < LiveLines(); ++i) {
            LINE l{};
            EXPECT_EQ(probe.GetLine(i, &l), 1);
            out.push_back({l.x1, l.y1, l.x2, l.y2});
        }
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
        CZemInfo::b_mode.auto_save = 1;
        frame->OnTimer(0);
        const std::string saved = LivePath() + ".zem";
        ASSERT_TRUE(FileExists(saved.c_str()));
        ASSERT_EQ(LinesIn(saved), static_cast<int32_t>(before.size()));
        const std::vector<Ends> after = StoredLines();
        for (size_t i = 0; i < before.size(); ++i) {
            for (int k = 0; k < 4; ++k) EXPECT_EQ(after[i][k], before[i][k]) << i << "," << k;
        }
    }
    static QLineEdit* Edit(CDialog& dialog, int id) {
        CWnd* field = dialog.GetDlgItem(id);
        if (field == nullptr) return nullptr;
        QWidget* widget = CQtWindowLayer::Widget(*field);
        auto* edit = qobject_cast<QLineEdit*>(widget);
        return edit != nullptr ? edit : widget->findChild<QLineEdit*>();
    }
    void Type(QLineEdit* edit, const char* text) {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
        Pump();
    }
};

// A line drawn with 108; 208 picks it, picks its right end and places that
// end lower down: the drawing holds the new line in its place. Ctrl+Z
// gives the old line back, Ctrl+A the new one again; saved and read again,
// the file holds the new line.
TEST_F(SlopedLinesEndToEnd, LineDeformationReplacesTheLineAndIsUndoneAndRedone) {
    CMainFrame* frame = StartWithNewDrawing();
    ASSERT_NE(frame, nullptr);
    QWidget* drawing = CQtWindowLayer::Widget(LiveWindow());
    ASSERT_NE(drawing, nullptr);
    ASSERT_TRUE(ChooseMenuBarItem(*frame, 108));
    Pump();
    const QPoint a(100, 150), b(300, 150), placed(250, 260);
    Click(drawing, a);
    Click(drawing, b);
    Key(drawing, Qt::Key_Escape);
    ASSERT_EQ(LiveLines(), 1);
    const std::vector<Ends> original = StoredLines();

    ASSERT_TRUE(IsCommandEnabled(frame, 208));
    ASSERT_TRUE(ChooseMenuBarItem(*frame, 208));
    Pump();
    Click(drawing, QPoint(200, 150));
    EXPECT_EQ(CLineDeformCommand::Step(), 2);
    Click(drawing, QPoint(299, 151));
    EXPECT_EQ(CLineDeformCommand::Step(), 3);
    const QImage picked = CQtWindowLayer::WindowPixels(LiveWindow());
    QTest::mouseMove(drawing, placed);
    Pump();
    EXPECT_NE(CQtWindowLayer::WindowPixels(LiveWindow()), picked) << "the band follows the pointer";
    const int steps = CUndoStack::UndoSteps();
    QTest::mouseClick(drawing, Qt::LeftButton, Qt::NoModifier, placed);
    Pump();
    EXPECT_EQ(CUndoStack::UndoSteps(), steps + 1);
    ASSERT_EQ(LiveLines(), 1);
    ExpectEnds(StoredLines()[0], BaseOf(a), BaseOf(placed), "the new line from the end that stayed");
    Key(drawing, Qt::Key_Escape);
    EXPECT_EQ(CWorkList::data.mode, 0);

    Key(drawing, Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(LiveLines(), 1);
    EXPECT_EQ(StoredLines()[0], original[0]);
    Key(drawing, Qt::Key_A, Qt::ControlModifier);
    ASSERT_EQ(LiveLines(), 1);
    ExpectEnds(StoredLines()[0], BaseOf(a), BaseOf(placed), "made again");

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
    Click(drawing, first);
    ASSERT_TRUE(dialog.IsWindowVisible());
    QLineEdit* edit = Edit(dialog, CGradientLineDlg::kLengthEdit);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(std::stod(edit->text().toStdString()), 1000);
    QTest::mouseMove(drawing, QPoint(260, 205));
    Pump();
    Type(edit, "30");
    EXPECT_EQ(CGradientLineCommand::Step(), 3);
    EXPECT_TRUE(dialog.IsWindowVisible());
    // From the end of the first leg upwards on the window.
    const DPT leg = command_shared::ToWindow(CGradientLineCommand::Point(1), 0);
    QTest::mouseMove(drawing, QPoint(static_cast<int>(leg.x) + 2, static_cast<int>(leg.y) - 60));
    Pump();
    const int steps = CUndoStack::UndoSteps();
    Type(edit, "10");
    EXPECT_EQ(CGradientLineCommand::Step(), 1);
    EXPECT_FALSE(dialog.IsWindowVisible());
    EXPECT_EQ(CUndoStack::UndoSteps(), steps + 1);
    ASSERT_EQ(LiveLines(), 1) << "the legs are not kept";
    const DPT p1 = BaseOf(first);
    ExpectEnds(StoredLines()[0], p1, DPT{p1.x + 30, p1.y + 10}, "30 right and 10 up");

    ExpectSavedAndOpenedAgain(frame);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(beeps, 0);
}

}  // namespace
