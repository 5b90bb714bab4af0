// A drawing window closed in the program: its drawing goes with it, the
// label's leader points with the rest, whether it was the last window or
// another stays open. The case's process ends with the drawing table and
// the lists as the window left them, so the sanitizer's leak check sees
// anything the close kept. Each case runs in a process of its own.
#include <cstring>
#include <string>

#include "end_to_end_fixture.h"
#include "labelset/labelset.h"

namespace {

// With `keepNewDrawing` the new drawing's window stays open beside it.
class CloseWindow : public EndToEnd {
protected:
    void ClosedWindowsLabelLeavesTheLists(bool keepNewDrawing);
};

void CloseWindow::ClosedWindowsLabelLeavesTheLists(bool keepNewDrawing) {
    CMainFrame* frame = StartWithNewDrawing();
    ASSERT_NE(frame, nullptr);
    DPT leader[] = {{10, 10}, {30, 20}, {50, 20}};
    LABEL label{};
    label.leader_points = leader;
    label.leader_count = 3;
    std::strcpy(label.text.text, "L1");
    ASSERT_EQ(CLabelList().MakeLabel(&label), 1);
    const std::string path = Write("label") + ".zem";
    ASSERT_EQ(CLabelList().FreeMemory(), 1);
    if (!keepNewDrawing) {
        LiveFrame()->SendMessage(WM_CLOSE);
        Pump();
        ASSERT_EQ(CZemInfo::b_mdi.count, 0);
    }
    const int before = CZemInfo::b_mdi.count;
    ASSERT_EQ(CMainFrame::OpenFile(path.c_str()), 1);
    Pump();
    ASSERT_EQ(CZemInfo::b_mdi.count, before + 1);
    ASSERT_EQ(CLabelList::No, 1);
    const int32_t points = CLabelList::data[0].leader_count;
    ASSERT_EQ(points, 3);

    LiveFrame()->SendMessage(WM_CLOSE);
    EXPECT_EQ(CZemInfo::b_mdi.count, before);
    EXPECT_EQ(CLabelList::No, 0);
}

// Each case runs in a process of its own (the suite is listed so in CMake).
using CloseWindowEndToEnd = CloseWindow;
TEST_F(CloseWindowEndToEnd, TheLastWindowsLabelLeavesTheLists) { ClosedWindowsLabelLeavesTheLists(false); }
TEST_F(CloseWindowEndToEnd, ALabelOfAWindowBesideAnotherLeavesTheLists) { ClosedWindowsLabelLeavesTheLists(true); }

// The status line of the drawing's window: the guide under the pointer and
// the pointer's place while the window is there; once the last window has
// closed, the guide of a start without a drawing and no place.
TEST_F(CloseWindowEndToEnd, TheLastWindowsCloseLeavesNoPromptOrPlaceOnTheStatusLine) {
    CMainFrame* frame = StartWithNewDrawing();
    ASSERT_NE(frame, nullptr);
    QWidget* drawing = CQtWindowLayer::Widget(LiveWindow());
    ASSERT_NE(drawing, nullptr);
    QTest::mouseMove(drawing, QPoint(120, 90));
    Pump();
    EXPECT_EQ(frame->StatusBar().GetPaneText(0), std::string(CModeDispatcher::kSelectionGuide));
    EXPECT_NE(frame->StatusBar().GetPaneText(1), std::string());

    answer = IDNO;
    LiveFrame()->SendMessage(WM_CLOSE);
    Pump();
    ASSERT_EQ(CZemInfo::b_mdi.count, 0);
    EXPECT_EQ(frame->StatusBar().GetPaneText(0), std::string(CMainFrame::kIdleGuide));
    EXPECT_EQ(frame->StatusBar().GetPaneText(1), std::string());
}

}  // namespace
