/*
 * Drives MDI and single-document frames through real window messages and checks who handled what
 * and where the windows ended up. Test window classes override handlers to write short texts into
 * one shared log, and the fixture builds a main frame with up to three child frames, each holding
 * a view. A test usually creates windows, clears the log, sends or posts a message, then compares
 * the log, window rectangles or active child with exact values. Posted input, drops and state
 * changes are checked after the pending messages have been dispatched. Geometry is compared to the
 * pixel, so the expected numbers depend on the 600 x 400 main frame made in SetUp.
 */
#include "platform/frame.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/menu.h"
#include "platform/wnd_backend.h"

namespace frame_test {

namespace {

// One log for the whole program, made on first use. It outlives each test, so SetUp has to empty
// it.
std::vector<std::string>& Log() {
    static std::vector<std::string> log;
    return log;
}

// Each target writes its name when one of its commands runs: the view
// handles 100, the child frame 100-101 and 333, the main frame 100-102,
// the application 100-103.
class CTestView : public CWnd {
public:
    void OnCommandHere() { Log().push_back("view"); }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CTestView, CWnd)
    ON_COMMAND(100, OnCommandHere)
END_MESSAGE_MAP()

class CTestChild : public CMDIChildWnd {
public:
    explicit CTestChild(std::string n = "") : name(std::move(n)) {}
    std::string name;
    CTestView view;
    std::vector<UINT> sizes;

    // The base class goes first, and -1 from either step makes the creation fail. The pane ID is
    // what lets the frame find the view as its pane, to size it and offer it commands. The 10 x 10
    // rectangle is only a start, since the frame's layout replaces it.
    int OnCreate(LPCREATESTRUCT cs) {
        if (CMDIChildWnd::OnCreate(cs) == -1) return -1;
        return view.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), this, AFX_IDW_PANE_FIRST) ? 0 : -1;
    }
    // Writes the hearer, the direction, the gaining child and the losing one: "A off B A" means A
    // hears that B gains and A loses. Both sides of a change get the same pair, so the order of
    // the log lines shows who was told first.
    void OnMDIActivate(BOOL active, CWnd* gained, CWnd* lost) {
        Log().push_back(name + (active ? " on " : " off ") + NameOf(gained) + " " + NameOf(lost));
    }
    // Records the size type and still passes the message on, because the base class lays out the
    // view from it.
    void OnSize(UINT type, int cx, int cy) {
        sizes.push_back(type);
        CMDIChildWnd::OnSize(type, cx, cy);
    }
    void OnCommandHere() { Log().push_back("child"); }
    // Range handlers receive the command ID while ON_COMMAND handlers take no argument, so the two
    // map entries need separate functions that write the same name.
    void OnCommandRange(UINT) { OnCommandHere(); }
    // dynamic_cast gives null both for a null pointer and for a window of another class, so either
    // one reads as "-".
    static std::string NameOf(CWnd* wnd) {
        auto* child = dynamic_cast<CTestChild*>(wnd);
        return child != nullptr ? child->name : "-";
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CTestChild, CMDIChildWnd)
    ON_WM_CREATE()
    ON_WM_MDIACTIVATE()
    ON_WM_SIZE()
    ON_COMMAND_RANGE(100, 101, OnCommandRange)
    ON_COMMAND(333, OnCommandHere)
END_MESSAGE_MAP()

class CTestMain : public CMDIFrameWnd {
public:
    HDROP dropped = 0;
    void OnCommandRange(UINT) { Log().push_back("main"); }
    // Keeps the handle open instead of finishing the drop, so that the test can query it after
    // dispatch. The test then has to call DragFinish itself.
    void OnDropFiles(HDROP drop) { dropped = drop; }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CTestMain, CMDIFrameWnd)
    ON_COMMAND_RANGE(100, 102, OnCommandRange)
    ON_WM_DROPFILES()
END_MESSAGE_MAP()

class CTestApp : public CWinApp {
public:
    void OnCommandRange(UINT) { Log().push_back("app"); }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CTestApp, CWinApp)
    ON_COMMAND_RANGE(100, 103, OnCommandRange)
END_MESSAGE_MAP()

const ResAccel kKeys[] = {{FVIRTKEY, 'Z', 333}};
// The menu, key table and string share ID 157, which lets LoadFrame find all three from one
// number. The key's command 333 is in the child frame's map alone, so a "child" entry in the log
// proves the key went along the command route.
const ResAccelTable kTables[] = {{157, kKeys, 1}};
const ResMenuItem kBarItems[] = {{0, MF_POPUP, 0, "File(&F)"}, {1, MF_STRING, 102, "Open"}};
const ResMenu kMenus[] = {{157, kBarItems, 2}};
const ResString kStrings[] = {{157, "\x83\x89\x83\x43\x83\x75\x83\x89\x83\x8a"}};  // ライブラリ
// The counts stand beside bare pointers and must be changed together with the arrays they
// describe.
const ResourceModule kModule = {"frame_test", kMenus, 1, kTables, 1, nullptr, 0, kStrings, 1,
                                nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0};

class FrameTest : public ::testing::Test {
protected:
    // The module is registered before the main frame is created because Create looks up menu 157
    // in it.
    void SetUp() override {
        Log().clear();
        RegisterResourceModule(&kModule);
        ASSERT_TRUE(main.Create(nullptr, "main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 600, 400), nullptr, 157));
    }
    // Runs while the fixture's window objects still exist, so windows are destroyed before their
    // C++ objects, and before the resources they were made from are withdrawn.
    void TearDown() override {
        DestroyAllWindows();
        UnregisterResourceModule(&kModule);
    }
    // Children A, B, C made in that order at 0,0 100 x 100 (C is active).
    void MakeThree() {
        for (CTestChild* c : {&a, &b, &c}) {
            ASSERT_TRUE(c->Create(nullptr, c->name.c_str(), WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                                  CRect(0, 0, 100, 100), &main));
        }
        // Creating the children already logs activations, and tests that call this expect to start
        // from an empty log.
        Log().clear();
    }
    // The rectangle is relative to the parent: a view that fills its frame starts at 0,0 wherever
    // the frame stands.
    static CRect RectOf(const CWnd& wnd) { return CRect(FindWindowInfo(wnd.m_hWnd)->rect); }
    std::string ActiveName() { return CTestChild::NameOf(main.MDIGetActive()); }

    // Declared first, so it is constructed before the frames and destroyed after them. No test
    // passes it to a frame; the route finds it as the current application.
    CTestApp app;
    CTestMain main;
    CTestChild a{"A"}, b{"B"}, c{"C"};
};

TEST_F(FrameTest, CommandsTravelFromTheChildViewToTheChildFrameMainFrameAndApplication) {
    MakeThree();
    struct Case {
        UINT id;
        const char* ranBy;  // null: nobody has it
        CCmdTarget* target;
    };
    const Case cases[] = {
        {100, "view", &c.view}, {101, "child", &c}, {102, "main", &main}, {103, "app", &app}, {104, nullptr, nullptr},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.id);
        // Asking for the handler runs nothing and names the same target.
        Log().clear();
        // Made anew for each case, so that a target found for 103 cannot linger and be mistaken
        // for an answer to 104.
        AFX_CMDHANDLERINFO info;
        EXPECT_EQ(main.OnCmdMsg(k.id, CN_COMMAND, nullptr, &info), k.ranBy != nullptr ? TRUE : FALSE);
        EXPECT_EQ(info.pTarget, k.target);
        EXPECT_TRUE(Log().empty());
        main.SendMessage(WM_COMMAND, k.id, 0);
        // Exactly one name is expected although 100 is in all four maps: the first target that
        // handles a command ends the route.
        EXPECT_EQ(Log(), k.ranBy != nullptr ? std::vector<std::string>{k.ranBy} : std::vector<std::string>{});
    }
    // The route follows the active child and skips it when there is none.
    main.MDIActivate(&a);
    AFX_CMDHANDLERINFO info;
    main.OnCmdMsg(100, CN_COMMAND, nullptr, &info);
    EXPECT_EQ(info.pTarget, &a.view);
    // With the children gone, 101 falls to the main frame, whose own range covers 100 to 102.
    for (CTestChild* child : {&a, &b, &c}) child->DestroyWindow();
    main.OnCmdMsg(101, CN_COMMAND, nullptr, &info);
    EXPECT_EQ(info.pTarget, &main);
}

TEST_F(FrameTest, AFrameWithoutAWindowRoutesThroughItsMapAndTheApplication) {
    MakeThree();
    // Has no window and so no MDI client. The children made above belong to the fixture's main
    // frame and must not be reached from here, which is why 100 logs "main" and not "view".
    CTestMain temporary;
    EXPECT_EQ(temporary.MDIGetActive(), nullptr);
    EXPECT_EQ(temporary.GetActiveFrame(), &temporary);
    temporary.MDINext();
    // A null info pointer makes OnCmdMsg run the handler instead of only naming it.
    EXPECT_TRUE(temporary.OnCmdMsg(100, CN_COMMAND, nullptr, nullptr));
    EXPECT_TRUE(temporary.OnCmdMsg(103, CN_COMMAND, nullptr, nullptr));
    EXPECT_FALSE(temporary.OnCmdMsg(104, CN_COMMAND, nullptr, nullptr));
    EXPECT_EQ(Log(), (std::vector<std::string>{"main", "app"}));
    CTestChild loose;
    EXPECT_TRUE(loose.OnCmdMsg(101, CN_COMMAND, nullptr, nullptr));
    EXPECT_FALSE(loose.OnCmdMsg(103, CN_COMMAND, nullptr, nullptr));  // the application is the main frame's
}

TEST_F(FrameTest, ActivationIsToldToTheFrameThatLosesAndThenTheOneThatGains) {
    ASSERT_TRUE(a.Create(nullptr, "A", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, CRect(0, 0, 100, 100), &main));
    EXPECT_EQ(Log(), (std::vector<std::string>{"A on A -"}));
    Log().clear();
    ASSERT_TRUE(b.Create(nullptr, "B", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, CRect(0, 0, 100, 100), &main));
    EXPECT_EQ(Log(), (std::vector<std::string>{"A off B A", "B on B A"}));
    Log().clear();
    a.BringWindowToTop();
    EXPECT_EQ(Log(), (std::vector<std::string>{"B off A B", "A on A B"}));
    Log().clear();
    a.MDIActivate();  // already active: nothing
    EXPECT_TRUE(Log().empty());
    EXPECT_EQ(GetFocus(), a.view.m_hWnd);  // the child frame hands the keyboard to its view
    a.DestroyWindow();  // the next one comes forward
    // The destroyed frame gets no "off" line, and B is told that no child lost, hence the "-".
    EXPECT_EQ(Log(), (std::vector<std::string>{"B on B -"}));
    EXPECT_EQ(ActiveName(), "B");
}

TEST_F(FrameTest, TileAndCascadePlaceTheChildrenAndLeaveDisabledOnesWhenAsked) {
    MakeThree();
    b.EnableWindow(FALSE);
    struct Case {
        UINT message;
        WPARAM how;
        CRect a, b, c;
    };
    const CRect kept(0, 0, 100, 100);
    // Tiling starts with the active child, so C comes first and A last. Three rows of 400 have
    // their edges at 133 and 266, and the last row takes the remainder, 134 high. Cascading steps
    // by 24 and shrinks every child by the total offset: three give 600 - 48 = 552 by 352, two
    // give 576 by 376.
    const Case cases[] = {
        {WM_MDITILE, MDITILE_SKIPDISABLED, CRect(300, 0, 600, 400), kept, CRect(0, 0, 300, 400)},
        {WM_MDITILE, MDITILE_VERTICAL, CRect(400, 0, 600, 400), CRect(200, 0, 400, 400), CRect(0, 0, 200, 400)},
        {WM_MDITILE, MDITILE_HORIZONTAL, CRect(0, 266, 600, 400), CRect(0, 133, 600, 266), CRect(0, 0, 600, 133)},
        {WM_MDITILE, MDITILE_HORIZONTAL | MDITILE_SKIPDISABLED, CRect(0, 200, 600, 400), kept,
         CRect(0, 0, 600, 200)},
        // The bottom-most at the corner, the active one on top, furthest in.
        {WM_MDICASCADE, 0, CRect(0, 0, 552, 352), CRect(24, 24, 576, 376), CRect(48, 48, 600, 400)},
        {WM_MDICASCADE, MDITILE_SKIPDISABLED, CRect(0, 0, 576, 376), kept, CRect(24, 24, 600, 400)},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.message) + " " + std::to_string(k.how));
        // Every case starts from the same place, so a skipped B still at 0,0 100 x 100 was truly
        // left alone and does not carry a position from the case before.
        for (CTestChild* child : {&a, &b, &c}) child->MoveWindow(kept);
        // Sent to the main frame, which hands it to its client.
        main.SendMessage(k.message, k.how, 0);
        EXPECT_EQ(RectOf(a), k.a);
        EXPECT_EQ(RectOf(b), k.b);
        EXPECT_EQ(RectOf(c), k.c);
    }
    // Each child's view follows its frame's client area.
    CRect view = RectOf(c.view);
    // The last cascade left C at 24,24 to 600,400, which is 576 x 376.
    EXPECT_EQ(view, CRect(0, 0, 576, 376));
}

TEST_F(FrameTest, NextAndPreviousCycleThroughTheChildren) {
    MakeThree();
    std::string seen = ActiveName();
    for (int i = 0; i < 4; ++i) {
        ::SendMessage(main.m_hWndMDIClient, WM_MDINEXT, 0, 0);
        seen += ActiveName();
    }
    // Next goes from C to B to A, and the fourth step shows the wrap past C to B again.
    EXPECT_EQ(seen, "CBACB");
    seen = ActiveName();
    for (int i = 0; i < 3; ++i) {
        ::SendMessage(main.m_hWndMDIClient, WM_MDINEXT, 0, 1);
        seen += ActiveName();
    }
    EXPECT_EQ(seen, "BCAB");
    // A minimised child hears it; the program then moves on to the next.
    NotifyMdiChildState(b.m_hWnd, SIZE_MINIMIZED);
    DispatchPendingMessages();
    // Stops the test here if no size arrived, since back() on an empty vector is undefined.
    ASSERT_FALSE(b.sizes.empty());
    EXPECT_EQ(b.sizes.back(), SIZE_MINIMIZED);
    ::SendMessage(main.m_hWndMDIClient, WM_MDINEXT, b.m_hWnd, 0);
    EXPECT_NE(ActiveName(), "B");
    // It is left out of tiling, which leaves it its row at the bottom.
    main.MDIIconArrange();
    main.MDITile();
    // The icon row takes 24 off the 400 height, leaving 376, and the two children still tiled
    // share the width at 300 each. The active one gets the first place.
    EXPECT_EQ(RectOf(*main.MDIGetActive()), CRect(0, 0, 300, 376));
    EXPECT_EQ(RectOf(b), CRect(0, 376, 160, 400));
    main.MDIIconArrange();
    EXPECT_EQ(RectOf(b), CRect(0, 376, 160, 400));
}

TEST_F(FrameTest, AMaximisedChildFillsTheClientAndItsViewFillsIt) {
    ASSERT_TRUE(a.Create(nullptr, "A", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW | WS_MAXIMIZE, CFrameWnd::rectDefault,
                         &main));
    BOOL maximized = FALSE;
    EXPECT_EQ(main.MDIGetActive(&maximized), &a);
    EXPECT_TRUE(maximized);
    EXPECT_EQ(RectOf(a), CRect(0, 0, 600, 400));
    EXPECT_EQ(RectOf(a.view), CRect(0, 0, 600, 400));
    // The main frame's new size reaches the maximised child through the client.
    main.MoveWindow(0, 0, 500, 300);
    EXPECT_EQ(RectOf(a.view), CRect(0, 0, 500, 300));
    // A child made without WS_MAXIMIZE comes up normal, cascaded and three
    // quarters large; the maximised one goes back to its own normal place.
    ASSERT_TRUE(b.Create(nullptr, "B", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, CFrameWnd::rectDefault, &main));
    // The second child sits one cascade step of 24 in from the corner. Its size is three quarters
    // of the client as it is now, 500 x 300.
    EXPECT_EQ(RectOf(b), CRect(24, 24, 24 + 375, 24 + 225));
    // The first child's normal place was worked out when it was created, from the client of 600 x
    // 400, so it stays 450 x 300 although the client has shrunk since.
    EXPECT_EQ(RectOf(a), CRect(0, 0, 450, 300));
    EXPECT_EQ(main.MDIGetActive(&maximized), &b);
    EXPECT_FALSE(maximized);
    // Maximising one and activating another hands the whole client on.
    main.MDIMaximize(&b);
    // Only one child stays maximised: A takes all 500 x 300 and B returns to its normal place.
    main.MDIActivate(&a);
    EXPECT_EQ(RectOf(a), CRect(0, 0, 500, 300));
    EXPECT_EQ(RectOf(b), CRect(24, 24, 24 + 375, 24 + 225));
}

TEST_F(FrameTest, TheFramesMenuAndKeysComeFromItsResourcesAndKeysFollowTheRoute) {
    EXPECT_NE(GetMenu(main.m_hWnd), 0u);
    // Create was given the ID for the menu only, so the keys are loaded in a step of their own.
    ASSERT_TRUE(main.LoadAccelTable(157));
    MakeThree();
    PostKeyInput(c.view.m_hWnd, 'Z', 0, true);
    PostKeyInput(c.view.m_hWnd, 'Z', 0, false);
    DispatchPendingMessages();
    // The press and the release together give one entry, so the command runs once for each
    // keystroke.
    EXPECT_EQ(Log(), (std::vector<std::string>{"child"}));
}

// A frame of its own (no MDI): its view, then the frame, then the application.
class CSingleFrame : public CFrameWnd {
public:
    CTestView view;
    int OnCreate(LPCREATESTRUCT cs) {
        if (CFrameWnd::OnCreate(cs) == -1) return -1;
        return view.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), this, AFX_IDW_PANE_FIRST) ? 0 : -1;
    }
    void OnCommandRange(UINT) { Log().push_back("frame"); }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CSingleFrame, CFrameWnd)
    ON_WM_CREATE()
    ON_COMMAND_RANGE(100, 101, OnCommandRange)
END_MESSAGE_MAP()

TEST_F(FrameTest, AFrameLoadsItsTitleMenuAndKeysFromOneIdAndOffersCommandsToItsPaneFirst) {
    CSingleFrame frame;
    ASSERT_TRUE(frame.LoadFrame(157, WS_OVERLAPPEDWINDOW | WS_VISIBLE));
    char title[32];
    frame.GetWindowText(title, sizeof(title));
    EXPECT_STREQ(title, kStrings[0].text);
    EXPECT_NE(GetMenu(frame.m_hWnd), 0u);
    EXPECT_NE(frame.GetAccelTable(), nullptr);
    // No rectangle is passed to LoadFrame, so this is the default frame size, and the view's
    // initial 10 x 10 is gone.
    EXPECT_EQ(RectOf(frame.view), CRect(0, 0, 640, 480));  // the pane fills the client
    for (UINT id : {100u, 101u, 103u}) frame.SendMessage(WM_COMMAND, id, 0);
    EXPECT_EQ(Log(), (std::vector<std::string>{"view", "frame", "app"}));
}

TEST_F(FrameTest, WindowTitlesHoldAPathOfTheFullLength) {
    MakeThree();
    // 358 bytes of path ending in a double-byte character, as titles carry.
    std::string path = "C:\\" + std::string(353, 'x') + "\x90\x7d";
    a.SetWindowText(path.c_str());
    char title[361];
    // The answer counts the text without its terminating null.
    EXPECT_EQ(a.GetWindowText(title, sizeof(title)), static_cast<int>(path.size()));
    EXPECT_EQ(std::string(title), path);
    // A buffer one byte short cuts before the double-byte character, never inside it.
    char shorter[358];
    // 358 bytes leave room for 357 and the null. Byte 357 is the first half of the last character,
    // so the text ends at 3 + 353 = 356.
    EXPECT_EQ(a.GetWindowText(shorter, sizeof(shorter)), 356);
}

TEST_F(FrameTest, DroppedFilesReachTheNearestWindowThatTakesThemAndAnswerWholePaths) {
    MakeThree();
    main.DragAcceptFiles(TRUE);
    // An empty list is refused even though the main frame accepts drops by now.
    EXPECT_EQ(DropFiles(c.view.m_hWnd, {}, POINT{0, 0}), kNoWindow);
    const std::string first = "/home/u/\x90\x7d\x96\xca.zmd";  // 図面
    const std::string second = "/tmp/b.zmd";
    const size_t before = PendingDrops();
    // Only the main frame takes files, so a drop over the view climbs through its parents and the
    // answer names the window that will receive it.
    ASSERT_EQ(DropFiles(c.view.m_hWnd, {first, second}, POINT{5, 7}), main.m_hWnd);
    DispatchPendingMessages();
    const HDROP drop = main.dropped;
    ASSERT_NE(drop, 0u);
    POINT at{0, 0};
    ASSERT_TRUE(DragQueryPoint(drop, &at));
    POINT expected{5, 7};
    // The drop point was given in the view's coordinates but is reported in the receiver's, so the
    // expected point goes through the screen into the main frame.
    ClientToScreen(c.view.m_hWnd, &expected);
    ScreenToClient(main.m_hWnd, &expected);
    EXPECT_EQ(at.x, expected.x);
    EXPECT_EQ(at.y, expected.y);
    struct Case {
        HDROP handle;
        UINT index;
        UINT size;
        UINT answer;
        std::string copied;
    };
    const UINT n = static_cast<UINT>(first.size());
    const Case cases[] = {
        {drop, 0xFFFFFFFF, 0, 2, ""},
        {drop, 0, 0, n, ""},  // null buffer: the length needed
        {drop, 0, n + 1, n, first},
        {drop, 0, n, 0, ""},  // one byte short: nothing rather than a cut path
        {drop, 1, 360, static_cast<UINT>(second.size()), second},
        {drop, 2, 360, 0, ""},
        {drop + 1000, 0, 360, 0, ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.index) + " " + std::to_string(k.size));
        if (k.size == 0) {
            EXPECT_EQ(DragQueryFile(k.handle, k.index, nullptr, 0), k.answer);
            continue;
        }
        // The filler shows that the call wrote to the buffer: where "" is expected, a refused
        // query must still have put a null in the first byte.
        std::string buffer(k.size, '#');
        EXPECT_EQ(DragQueryFile(k.handle, k.index, buffer.data(), k.size), k.answer);
        EXPECT_EQ(std::string(buffer.c_str()), k.copied);
    }
    DragFinish(drop);
    EXPECT_EQ(PendingDrops(), before);
    // After DragFinish the handle names nothing, and even the count query answers 0.
    EXPECT_EQ(DragQueryFile(drop, 0xFFFFFFFF, nullptr, 0), 0u);
    main.DragAcceptFiles(FALSE);
    EXPECT_EQ(DropFiles(c.view.m_hWnd, {first}, POINT{0, 0}), kNoWindow);
}

}  // namespace

}  // namespace frame_test
