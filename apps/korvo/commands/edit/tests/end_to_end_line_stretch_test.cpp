// The line stretch through the whole program: korvo's own main frame with
// the command installed as the program installs it, the command chosen in
// the menu bar, the line and its end picked and placed with real Qt mouse
// events, the amount typed into the real dialog opened from the
// right-button menu; the drawing saved, closed and opened again.
#include "end_to_end_fixture.h"

#include <cmath>

#include "edit/line_stretch_command_register.h"
#include "edit/tests/stretch_flow.h"
#include "stretch_scene.h"
#include "UndoStack/UndoStack.h"

namespace {

using stretch_flow::At;
using stretch_flow::Base;

class LineStretchEndToEnd : public EndToEnd {
protected:
    void SetUp() override {
        EndToEnd::SetUp();
        CKorvoApp::StartHooks().command_modules = [] { InstallLineStretchCommand(); };
    }
    void TearDown() override {
        CKorvoApp::StartHooks().command_modules = nullptr;
        EndToEnd::TearDown();
    }

    static LINE StoredLine(int32_t i) {
        struct Probe : CDrawData {
            using CSingleList::GetLine;
        } probe;
        LINE l{};
        EXPECT_EQ(probe.GetLine(i, &l), 1);
        return l;
    }
    // The only line of the drawing runs from (x1, 0) to (x2, 0).
    static void ExpectLine(double x1, double x2, const char* when) {
        SCOPED_TRACE(when);
        ASSERT_EQ(LiveLines(), 1);
        const LINE l = StoredLine(0);
        EXPECT_NEAR(l.x1, x1, 1e-4);
        EXPECT_NEAR(l.x2, x2, 1e-4);
        EXPECT_NEAR(l.y1, 0, 1e-9);
        EXPECT_NEAR(l.y2, 0, 1e-9);
        EXPECT_NEAR(l.length, x2 - x1, 1e-4);
    }
};

// 202 by the mouse: the right end of a line from (0, 0) to (100, 0) dragged
// out to the foot of the pointer. Then 203 with 5 typed: both ends go out
// by 5. Each an undo step; the saved drawing opens with the last line.
TEST_F(LineStretchEndToEnd, ByMouseOneWayThenATypedAmountBothWaysAndTheFileKeepsIt) {
    RegisterResourceModule(&korvo_dialogs_a);
    CMainFrame* frame = StartWithNewDrawing();
    ASSERT_NE(frame, nullptr);
    std::vector<LINE> lines = {stretch_scene::Segment(0, 0, 100, 0)};
    lines[0].header.id = 501;
    zemfile_test::AppendToStore(kSingleLines, lines, [&](int32_t k, LINE* r) { store.SaveLine(k, r); },
                                [&] { store.EofLine(); });
    const std::string stem = Write("line");
    ASSERT_EQ(CMainFrame::OpenFile((stem + ".zem").c_str()), 1);
    Pump();
    // The user's snap setting: end points only.
    CZemInfo::b_snap = B_SNAP{};
    CZemInfo::b_snap.end = 1;
    QWidget* drawing = CQtWindowLayer::Widget(LiveWindow());
    ASSERT_NE(drawing, nullptr);

    ASSERT_TRUE(IsCommandEnabled(frame, CLineStretchCommand::kOneWay));
    ASSERT_TRUE(ChooseMenuBarItem(*frame, CLineStretchCommand::kOneWay));
    Pump();
    QTest::mouseMove(drawing, At(50, 0));
    Pump();
    QTest::mouseClick(drawing, Qt::LeftButton, Qt::NoModifier, At(50, 0));
    Pump();
    QTest::mouseClick(drawing, Qt::LeftButton, Qt::NoModifier, At(100, 0));
    Pump();
    ASSERT_EQ(CLineStretchCommand::Step(), 3) << "the end is held";
    const QPoint place = At(130, 0) + QPoint(0, 12);
    QTest::mouseMove(drawing, place - QPoint(10, 0));
    Pump();
    QTest::mouseMove(drawing, place);
    Pump();
    QTest::mouseClick(drawing, Qt::LeftButton, Qt::NoModifier, place);
    Pump();
    const double reach = Base(place).x;
    ExpectLine(0, reach, "dragged");

    ASSERT_TRUE(ChooseMenuBarItem(*frame, CLineStretchCommand::kBothWays));
    Pump();
    QTest::mouseMove(drawing, At(reach / 2, 0));
    Pump();
    QTest::mouseClick(drawing, Qt::LeftButton, Qt::NoModifier, At(reach / 2, 0));
    Pump();
    QTest::mouseClick(drawing, Qt::LeftButton, Qt::NoModifier, At(reach, 0));
    Pump();
    ASSERT_EQ(CLineStretchCommand::Step(), 3);
    QTest::mouseMove(drawing, At(reach + 20, 0));
    Pump();
    QString offered;
    stretch_flow::TypeAmountWhenAsked("5", &offered);
    stretch_flow::ChoosePopupItem(drawing, At(reach + 20, 0), QString::fromUtf16(u"数値指定"));
    Pump();
    EXPECT_EQ(PendingDialogAnswers(), 0) << "the dialog opened";
    EXPECT_FALSE(offered.isEmpty());
    ExpectLine(-5, reach + 5, "typed");
    EXPECT_EQ(CUndoStack::UndoSteps(), 2);

    QTest::keyClick(drawing, Qt::Key_Escape);
    Pump();
    QTest::keyClick(drawing, Qt::Key_S, Qt::ControlModifier);
    Pump();
    answer = IDNO;
    LiveFrame()->SendMessage(WM_CLOSE);
    Pump();
    ASSERT_EQ(CMainFrame::OpenFile((stem + ".zem").c_str()), 1);
    Pump();
    ExpectLine(-5, reach + 5, "opened again");
    EXPECT_EQ(beeps, 0);
    UnregisterResourceModule(&korvo_dialogs_a);
}

}  // namespace
