// The line stretch through the whole program: korvo's own main frame with
// the command installed as the program installs it, the command chosen in
// the menu bar, the line and its end picked and placed with real Qt mouse
// events, the amount typed into the real dialog opened from the
// right-button menu; the drawing saved, closed and opened again.
#include "edit/line_stretch_command_register.h"
#include "edit/tests/stretch_flow.h"
#include "UndoStack/UndoStack.h"

namespace {

class LineStretchEndToEnd : public StretchFlowEndToEnd {
protected:
    void SetUp() override {
        StretchFlowEndToEnd::SetUp();
        CKorvoApp::StartHooks().command_modules = [] { InstallLineStretchCommand(); };
    }
    void TearDown() override {
        CKorvoApp::StartHooks().command_modules = nullptr;
        StretchFlowEndToEnd::TearDown();
    }
};

// 202 by the mouse: the right end of a line from (0, 0) to (100, 0) dragged
// out to the foot of the pointer. Then 203 with 5 typed: both ends go out
// by 5. Each an undo step; the saved drawing opens with the last line.
TEST_F(LineStretchEndToEnd, ByMouseOneWayThenATypedAmountBothWaysAndTheFileKeepsIt) {
    RegisterResourceModule(&korvo_dialogs_a);
    QWidget* drawing = StartWithLines({{0, 0, 100, 0}}, "line");
    ASSERT_NE(drawing, nullptr);
    // The user's snap setting: end points only.
    CZemInfo::b_snap = B_SNAP{};
    CZemInfo::b_snap.end = 1;

    ASSERT_TRUE(IsCommandEnabled(frame_, CLineStretchCommand::kOneWay));
    ASSERT_TRUE(ChooseMenuBarItem(*frame_, CLineStretchCommand::kOneWay));
    Pump();
    QTest::mouseMove(drawing, At(50, 0));
    Pump();
    QTest::mouseClick(drawing, Qt::LeftButton, Qt::NoModifier, At(50, 0));
    Pump();
    QTest::mouseClick(drawing, Qt::LeftButton, Qt::NoModifier, At(100, 0));
    Pump();
    ASSERT_EQ(CLineStretchCommand::Step(), CLineStretchCommand::kStepHeld) << "the end is held";
    const QPoint place = At(130, 0) + QPoint(0, 12);
    QTest::mouseMove(drawing, place - QPoint(10, 0));
    Pump();
    QTest::mouseMove(drawing, place);
    Pump();
    QTest::mouseClick(drawing, Qt::LeftButton, Qt::NoModifier, place);
    Pump();
    const double reach = BaseOf(place).x;
    ExpectLines(StoredLines(), {{0, 0, reach, 0}}, 1e-6, "dragged");

    ASSERT_TRUE(ChooseMenuBarItem(*frame_, CLineStretchCommand::kBothWays));
    Pump();
    QTest::mouseMove(drawing, At(reach / 2, 0));
    Pump();
    QTest::mouseClick(drawing, Qt::LeftButton, Qt::NoModifier, At(reach / 2, 0));
    Pump();
    QTest::mouseClick(drawing, Qt::LeftButton, Qt::NoModifier, At(reach, 0));
    Pump();
    ASSERT_EQ(CLineStretchCommand::Step(), CLineStretchCommand::kStepHeld);
    QTest::mouseMove(drawing, At(reach + 20, 0));
    Pump();
    QString offered;
    TypeAmountWhenAsked("5", &offered);
    ChoosePopupItem(drawing, At(reach + 20, 0), QString::fromUtf16(u"数値指定"));
    EXPECT_EQ(PendingDialogAnswers(), 0) << "the dialog opened";
    EXPECT_FALSE(offered.isEmpty());
    ExpectLines(StoredLines(), {{-5, 0, reach + 5, 0}}, 1e-4, "typed");
    EXPECT_EQ(CUndoStack::UndoSteps(), 2);

    SaveCloseAndOpenAgain(drawing, path_);
    ExpectLines(StoredLines(), {{-5, 0, reach + 5, 0}}, 1e-4, "opened again");
    EXPECT_EQ(beeps, 0);
    UnregisterResourceModule(&korvo_dialogs_a);
}

}  // namespace
