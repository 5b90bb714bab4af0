// The tangent commands through the whole program: korvo's own main frame as
// its start makes it, with the circle, tangent-circle and tangent-line
// commands installed as the program installs them, driven through the menu
// bar, the radius dialog's Qt widgets and real Qt mouse and key events.
// Each case runs in a process of its own.
#include "end_to_end_fixture.h"

#include <QLineEdit>

#include <cmath>
#include <vector>

#include "drawing/figure_command_register.h"
#include "drawing/tangent_circle_command_register.h"
#include "drawing/tangent_line_command_register.h"
#include "korvo_resources.h"
#include "UndoStack/UndoStack.h"

namespace {

class TangentEndToEnd : public EndToEnd {
protected:
    void SetUp() override {
        EndToEnd::SetUp();
        // The dialogs' templates, as the program registers them.
        RegisterResourceModule(&korvo_dialogs_a);
        CKorvoApp::StartHooks().command_modules = [] {
            InstallFigureCommand();
            InstallTangentCircleCommand();
            InstallTangentLineCommand();
        };
    }
    void TearDown() override {
        CKorvoApp::StartHooks().command_modules = nullptr;
        UnregisterResourceModule(&korvo_dialogs_a);
        EndToEnd::TearDown();
    }

    static int LiveCircles() { return CSingleList::data.pos.count[kSingleCircles]; }
    static std::vector<CIRL> StoreCircles() {
        struct Probe : CDrawData {
            using CSingleList::GetCircle;
        } probe;
        std::vector<CIRL> circles(static_cast<size_t>(LiveCircles()));
        for (size_t i = 0; i < circles.size(); ++i) probe.GetCircle(static_cast<int32_t>(i), &circles[i]);
        return circles;
    }
    void Click(QWidget* drawing, QPoint at) {
        QTest::mouseMove(drawing, at);
        Pump();
        QTest::mouseClick(drawing, Qt::LeftButton, Qt::NoModifier, at);
        Pump();
    }
    // Pixels of the window that differ between two pictures, in the rows
    // from `top` to `bottom`.
    static int Changed(const QImage& a, const QImage& b, int top, int bottom) {
        int n = 0;
        for (int y = top; y < bottom && y < a.height(); ++y) {
            for (int x = 0; x < a.width(); ++x) n += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
        }
        return n;
    }
};

// Two circles drawn with 109; 127 chosen, radius 10 typed into 接円: the
// two circles picked, the candidate circle follows the cursor across the
// line of their centres, a click commits it. 102 then picks both circles on
// top and draws their upper common tangent; Ctrl+Z takes the line away.
// The saved drawing opens again with the three circles and no line.
TEST_F(TangentEndToEnd, CircleTouchingTwoCirclesThenTheirTangentLineUndone) {
    CMainFrame* frame = StartWithNewDrawing();
    ASSERT_NE(frame, nullptr);
    QWidget* drawing = CQtWindowLayer::Widget(LiveWindow());
    ASSERT_NE(drawing, nullptr);

    // Two circles of 40 pixels touching at (200, 150).
    ASSERT_TRUE(ChooseMenuBarItem(*frame, 109));
    Pump();
    Click(drawing, QPoint(160, 150));
    Click(drawing, QPoint(160, 110));
    Click(drawing, QPoint(240, 150));
    Click(drawing, QPoint(240, 110));
    QTest::keyClick(drawing, Qt::Key_Escape);
    Pump();
    ASSERT_EQ(LiveCircles(), 2);

    ASSERT_TRUE(IsCommandEnabled(frame, 127));
    ASSERT_TRUE(ChooseMenuBarItem(*frame, 127));
    Pump();
    CTangentCircleDlg& dialog = CTangentCircleDlg::Instance();
    ASSERT_TRUE(dialog.IsWindowVisible());
    CWnd* field = dialog.GetDlgItem(CTangentCircleDlg::kRadiusEdit);
    ASSERT_NE(field, nullptr);
    QWidget* widget = CQtWindowLayer::Widget(*field);
    auto* edit = qobject_cast<QLineEdit*>(widget);
    if (edit == nullptr) edit = widget->findChild<QLineEdit*>();
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, "10");
    QTest::keyClick(edit, Qt::Key_Return);
    Pump();
    EXPECT_FALSE(dialog.IsWindowVisible());
    EXPECT_DOUBLE_EQ(CTangentCircleCommand::Radius(), 10);

    Click(drawing, QPoint(160, 110));
    Click(drawing, QPoint(240, 110));
    ASSERT_EQ(CTangentCircleCommand::Step(), CTangentCircleCommand::kStepConstruct);
    const QImage picked = CQtWindowLayer::WindowPixels(LiveWindow());
    QTest::mouseMove(drawing, QPoint(200, 40));
    Pump();
    const QImage above = CQtWindowLayer::WindowPixels(LiveWindow());
    EXPECT_GT(Changed(picked, above, 0, 148), 20) << "the candidate above the centres";
    EXPECT_EQ(Changed(picked, above, 152, above.height()), 0);
    QTest::mouseMove(drawing, QPoint(200, 260));
    Pump();
    const QImage below = CQtWindowLayer::WindowPixels(LiveWindow());
    EXPECT_EQ(Changed(picked, below, 0, 148), 0) << "the candidate above is gone";
    EXPECT_GT(Changed(picked, below, 152, below.height()), 20) << "the candidate below";
    const int steps = CUndoStack::UndoSteps();
    QTest::mouseClick(drawing, Qt::LeftButton, Qt::NoModifier, QPoint(200, 260));
    Pump();
    ASSERT_EQ(LiveCircles(), 3);
    EXPECT_EQ(CUndoStack::UndoSteps(), steps + 1);
    const std::vector<CIRL> circles = StoreCircles();
    const CIRL& made = circles[2];
    EXPECT_NEAR(made.radius, 10, 1e-9);
    for (int i = 0; i < 2; ++i) {
        EXPECT_NEAR(std::hypot(made.x - circles[i].x, made.y - circles[i].y), made.radius + circles[i].radius, 1e-6)
            << "touches circle " << i;
    }
    QTest::keyClick(drawing, Qt::Key_Escape);
    Pump();
    EXPECT_EQ(CWorkList::data.mode, 0);

    // The upper common tangent of the two circles.
    ASSERT_TRUE(IsCommandEnabled(frame, 102));
    ASSERT_TRUE(ChooseMenuBarItem(*frame, 102));
    Pump();
    Click(drawing, QPoint(160, 110));
    Click(drawing, QPoint(240, 110));
    ASSERT_EQ(LiveLines(), 1);
    struct Probe : CDrawData {
        using CSingleList::GetLine;
    } probe;
    LINE tangent{};
    ASSERT_EQ(probe.GetLine(0, &tangent), 1);
    EXPECT_NEAR(tangent.y1, circles[0].y + circles[0].radius, 1e-6);
    EXPECT_NEAR(tangent.y2, circles[1].y + circles[1].radius, 1e-6);
    QTest::keyClick(drawing, Qt::Key_Z, Qt::ControlModifier);
    Pump();
    EXPECT_EQ(LiveLines(), 0);
    EXPECT_EQ(LiveCircles(), 3);
    QTest::keyClick(drawing, Qt::Key_Escape);
    Pump();

    // Saved by the auto-save tick and opened again: the same circles.
    CZemInfo::b_mode.auto_save = 1;
    frame->OnTimer(0);
    const std::string saved = LivePath() + ".zem";
    ASSERT_TRUE(FileExists(saved.c_str()));
    ASSERT_EQ(LinesIn(saved), 0);
    const std::vector<CIRL> reopened = StoreCircles();
    ASSERT_EQ(reopened.size(), circles.size());
    for (size_t i = 0; i < circles.size(); ++i) {
        EXPECT_EQ(double{reopened[i].x}, double{circles[i].x}) << i;
        EXPECT_EQ(double{reopened[i].y}, double{circles[i].y}) << i;
        EXPECT_EQ(double{reopened[i].radius}, double{circles[i].radius}) << i;
        EXPECT_EQ(+reopened[i].header.colour, +circles[i].header.colour) << i;
    }
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(beeps, 0);
}

}  // namespace
