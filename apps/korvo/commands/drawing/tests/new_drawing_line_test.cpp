// The line command in a new drawing window the main frame's router made,
// on the child frames' own fixture.
#include <QTest>

#include "PeerLink/PeerLink.h"
#include "child_frame_fixture.h"
#include "drawing/figure_command_register.h"
#include "platform/home.h"

namespace {

using listcommon::testing::MakeLine;

// The new drawing command through the main frame's router: every window
// gets an unnamed path of its own, the earlier drawing waits in its swap
// file, and the line command draws by clicks into the new, live one.
TEST_F(ChildFrameTest, NewDrawingsTakeTheirOwnNamesAndALineDrawnByClicks) {
    CWnd* const mainWindow = CPeerLink::Pwnd;
    CPeerLink::Pwnd = &main_;
    CMainFrame::ResetHooks();
    CMainFrame::InstallDrawingWindows();
    CDrawWnd::SetHost(&host_);
    ASSERT_EQ(RegisterFigureCommand(), 1);
    const std::string home = HomeDir();
    auto path = [](int r) { return std::string(CZemInfo::b_mdi.wnd[r].path); };
    auto title = [](int r) {
        char text[400] = "";
        CWnd::FromHandle(CZemInfo::b_mdi.wnd[r].window)->GetParent()->GetWindowText(text, sizeof text);
        return std::string(text);
    };

    CMainFrame().RouteCommand(360);
    Pump();
    AddLines({MakeLine(0, 0, 10, 0, 20), MakeLine(0, 5, 10, 5, 20)});
    CMainFrame().RouteCommand(360);
    Pump();
    ASSERT_EQ(+CZemInfo::b_mdi.count, 2);
    EXPECT_EQ(path(1), home + "新規 1");
    EXPECT_EQ(path(2), home + "新規 2");
    EXPECT_EQ(title(2), home + "新規 2");
    EXPECT_EQ(path(0), path(2));
    EXPECT_EQ(+CZemInfo::b_mdi.wnd[2].groups, +CZemInfo::_tbl->head.groups);
    const HWND second = CZemInfo::b_mdi.wnd[2].window;
    EXPECT_EQ(Live(), second);
    EXPECT_EQ(Current(), second);
    EXPECT_EQ(Lines(), 0) << "the new drawing starts empty";
    // A name freed by another window is the lowest unused one again.
    char kept[sizeof CZemInfo::b_mdi.wnd[1].path];
    std::memcpy(kept, CZemInfo::b_mdi.wnd[1].path, sizeof kept);
    std::strcpy(CZemInfo::b_mdi.wnd[1].path, "/elsewhere/plan");
    EXPECT_EQ(CMainFrame::UnusedDrawingPath(), home + "新規 1");
    std::memcpy(CZemInfo::b_mdi.wnd[1].path, kept, sizeof kept);

    { CModeDispatcher d; d.StartCommand(108); }
    QWidget* widget = CQtWindowLayer::Widget(second);
    ASSERT_NE(widget, nullptr);
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
    QTest::mouseMove(widget, QPoint(250, 120));
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, QPoint(250, 120));
    Pump();
    EXPECT_EQ(Lines(), 1);
    { CModeDispatcher d; d.StartCommand(323); }

    // No compact buffer for a third window: none is made, and the second
    // drawing is live again with its line.
    compactset_internal::SetBufferAllocator([](size_t) -> void* { return nullptr; });
    CMainFrame().RouteCommand(360);
    Pump();
    compactset_internal::SetBufferAllocator(nullptr);
    EXPECT_EQ(+CZemInfo::b_mdi.count, 2);
    EXPECT_EQ(Live(), second);
    EXPECT_EQ(Lines(), 1);

    CMainFrame::ResetHooks();
    CPeerLink::Pwnd = mainWindow;
}

}  // namespace
