/*
 * Drives real CWnd objects through the message queue and checks what comes out. A test creates
 * windows, sends or posts messages, lets CheckMessage or another pump run the queue, then compares
 * the strings the handlers wrote with the expected order. Posted work stays pending until a pump
 * runs, so the assertions before and after a pump differ on purpose. The queue, timers, cursor,
 * backend and foreign-window query are shared by the whole process, so tests that replace one put
 * it back, and DestroyAllWindows clears up remaining windows.
 */
#include "platform/wnd.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/clock.h"
#include "platform/dc.h"
#include "platform/ui.h"
#include "platform/wnd_backend.h"

namespace {

constexpr UINT kNote = WM_USER + 1;
constexpr UINT kRunModal = WM_USER + 2;
constexpr UINT kEndModal = WM_USER + 3;

// A window that writes what reaches its map.
class CLogWnd : public CWnd {
public:
    // Borrowed from the test and may stay null, in which case Note writes nothing; paints is
    // counted either way.
    std::vector<std::string>* log = nullptr;
    int paints = 0;

    void Note(const std::string& what) {
        if (log != nullptr) log->push_back(what);
    }
    LRESULT OnNote(WPARAM w, LPARAM) {
        Note("note " + std::to_string(w));
        // Doubling gives SendMessage an answer that can be told from its argument: 5 comes back as
        // 10.
        return static_cast<LRESULT>(w) * 2;
    }
    LRESULT OnRunModal(WPARAM, LPARAM) {
        Note("modal in");
        // Posted inside the handler: the nested pump must deliver them.
        PostMessage(kNote, 7);
        PostMessage(kEndModal, 42);
        // Blocks here while the nested pump runs other handlers of this same window. It returns
        // the number OnEndModal hands to EndModalLoop, 42 for the message posted above.
        const int result = RunModalLoop();
        Note("modal out " + std::to_string(result));
        return 0;
    }
    // Runs inside the RunModalLoop call of OnRunModal, so both handlers are on the stack at once;
    // wParam becomes the loop's result.
    LRESULT OnEndModal(WPARAM w, LPARAM) {
        Note("end modal");
        EndModalLoop(static_cast<int>(w));
        return 0;
    }
    void OnCommandA() { Note("command 100"); }
    void OnRange(UINT id) { Note("range " + std::to_string(id)); }
    void OnTimer(UINT id) { Note("timer " + std::to_string(id)); }
    void OnPaint() {
        // As in MFC, constructing the paint DC begins the paint and marks the window valid.
        // Without it the window would stay invalid and be painted again.
        CPaintDC dc(this);
        ++paints;
        Note("paint");
    }
    void OnLButtonUp(UINT flags, CPoint p) {
        Note("lup " + std::to_string(flags) + " " + std::to_string(p.x) + "," + std::to_string(p.y));
    }
    DECLARE_MESSAGE_MAP()
};

// Both ends of the command range count: 200 and 210 reach OnRange, 211 does not. What has no entry
// here goes on to the CWnd map and then to default processing.
BEGIN_MESSAGE_MAP(CLogWnd, CWnd)
    ON_MESSAGE(kNote, OnNote)
    ON_MESSAGE(kRunModal, OnRunModal)
    ON_MESSAGE(kEndModal, OnEndModal)
    ON_COMMAND(100, OnCommandA)
    ON_COMMAND_RANGE(200, 210, OnRange)
    ON_WM_TIMER()
    ON_WM_PAINT()
    ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

class WndTest : public ::testing::Test {
protected:
    // Without WS_VISIBLE the window starts hidden. The rectangle puts its client area at screen
    // point (10, 20) with a size of 200 by 100, numbers the coordinate and paint tests rely on.
    void SetUp() override {
        wnd.log = &log;
        ASSERT_TRUE(wnd.Create(nullptr, "test", WS_OVERLAPPEDWINDOW, CRect(10, 20, 210, 120), nullptr, 0));
    }
    void TearDown() override { DestroyAllWindows(); }

    // Declared before wnd and so destroyed after it, since wnd keeps a pointer to this vector.
    std::vector<std::string> log;
    CLogWnd wnd;
};

TEST_F(WndTest, SentAndPostedMessagesReachTheMapInOrder) {
    EXPECT_EQ(wnd.SendMessage(kNote, 5), 10);  // runs now, answers
    EXPECT_TRUE(PostMessage(wnd, kNote, 1));
    EXPECT_TRUE(PostMessage(wnd, WM_COMMAND, 100));
    EXPECT_TRUE(PostMessage(wnd, WM_COMMAND, 205));
    EXPECT_TRUE(PostMessage(wnd, WM_COMMAND, 300));  // no handler: default processing
    EXPECT_TRUE(PostMessage(wnd, kNote, 2));
    // Four of the five posts below will leave a line, but none has run yet: posting just queues,
    // while the sent message was handled at once.
    EXPECT_EQ(log, (std::vector<std::string>{"note 5"}));
    CheckMessage();
    EXPECT_EQ(log, (std::vector<std::string>{"note 5", "note 1", "command 100", "range 205", "note 2"}));

    AFX_CMDHANDLERINFO info;
    // Passing a handler-info object turns the call into a question: it reports whether a handler
    // exists and on which target.
    EXPECT_TRUE(wnd.OnCmdMsg(210, 0, nullptr, &info));
    EXPECT_EQ(info.pTarget, &wnd);
    EXPECT_FALSE(wnd.OnCmdMsg(211, 0, nullptr, &info));
    EXPECT_EQ(log.size(), 5u);  // asking runs nothing
}

TEST_F(WndTest, ModalPumpInsideAHandlerReentersAndReturns) {
    // When the handler starts, note 9 is already queued, so its own posts line up behind it. The
    // nested pump then delivers 9, 7 and the end message in that order, and the handler finishes
    // last.
    PostMessage(wnd, kRunModal);
    PostMessage(wnd, kNote, 9);  // queued before the nested messages
    CheckMessage();
    EXPECT_EQ(log, (std::vector<std::string>{"modal in", "note 9", "note 7", "end modal", "modal out 42"}));
}

class CClosingWnd : public CLogWnd {
public:
    // The close is handled by the nested pump while this handler is still waiting in it.
    // Destroying the window has to end that loop, or the handler would never return.
    LRESULT OnNoteClose(WPARAM, LPARAM) {
        PostMessage(WM_CLOSE);
        return RunModalLoop();
    }
    DECLARE_MESSAGE_MAP()
};
// The derived map is searched first, so kRunModal arrives at OnNoteClose and the base's "modal in"
// line is not written.
BEGIN_MESSAGE_MAP(CClosingWnd, CLogWnd)
    ON_MESSAGE(kRunModal, OnNoteClose)
END_MESSAGE_MAP()

TEST_F(WndTest, ClosingInsideAModalPumpEndsIt) {
    CClosingWnd closing;
    closing.log = &log;
    ASSERT_TRUE(closing.Create(nullptr, "closing", WS_OVERLAPPED, CRect(0, 0, 50, 50), nullptr, 0));
    // Kept aside because destruction resets m_hWnd to kNoWindow, and the checks below need the old
    // id.
    const HWND id = closing.m_hWnd;
    PostMessage(id, kRunModal);
    PostMessage(wnd, kNote, 3);
    CheckMessage();
    EXPECT_FALSE(IsWindow(id));
    EXPECT_EQ(closing.m_hWnd, kNoWindow);
    EXPECT_EQ(log, (std::vector<std::string>{"note 3"}));
    EXPECT_FALSE(PostMessage(id, kNote, 1));  // a dead id takes nothing
}

// A watched pipe: its handler reads what arrived and posts it; the loop
// waits for it instead of ending, also when it is written from outside
// while the loop waits; an unwatched descriptor is left alone.
TEST_F(WndTest, WatchedDescriptorWakesTheLoopAndItsHandlerPosts) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    WatchDescriptor(fds[0], [&] {
        char byte = 0;
        // The handler does not write to the log itself: it posts, so byte 5 turns into "note 5"
        // through the queue like other messages.
        if (read(fds[0], &byte, 1) == 1) wnd.PostMessage(kNote, static_cast<WPARAM>(byte));
        if (byte == 9) UnwatchDescriptor(fds[0]);  // gives up its own entry
    });
    ASSERT_EQ(write(fds[1], "\x05", 1), 1);
    CheckMessage();
    EXPECT_EQ(log, (std::vector<std::string>{"note 5"}));

    std::thread writer([&] {
        ::usleep(20000);
        (void)!write(fds[1], "\x09", 1);
    });
    // The log holds one line here, so the pump has to wait about 20 ms for the writer thread. Byte
    // 9 then adds the second line and also removes the watch.
    EXPECT_TRUE(PumpMessagesUntil([&] { return log.size() == 2; }));
    writer.join();
    EXPECT_EQ(log.back(), "note 9");
    // The watch is gone, so this byte stays unread in the pipe and the log keeps its two lines.
    ASSERT_EQ(write(fds[1], "\x07", 1), 1);
    CheckMessage();
    EXPECT_EQ(log.size(), 2u);
    // With no watch, timer or message left, the pump gives up and answers FALSE instead of waiting
    // forever on a condition that cannot change.
    EXPECT_FALSE(PumpMessagesUntil([] { return false; }));  // nothing can arrive any more
    close(fds[0]);
    close(fds[1]);
}

TEST_F(WndTest, TimerFiresInsideAPumpAndNotDuringSleep) {
    EXPECT_EQ(wnd.SetTimer(0, 20), 1u);  // id 0 answers 1
    EXPECT_EQ(wnd.SetTimer(7, 20), 7u);
    // Three 20 ms periods pass for both timers, but sleeping pumps no messages, so the log stays
    // empty until CheckMessage.
    Sleep(60);
    EXPECT_TRUE(log.empty());
    CheckMessage();
    // Once each though overdue several times.
    EXPECT_EQ(log, (std::vector<std::string>{"timer 1", "timer 7"}));
    EXPECT_TRUE(wnd.KillTimer(0));  // the id or the answer
    EXPECT_TRUE(wnd.KillTimer(7));
    EXPECT_FALSE(wnd.KillTimer(7));
    // -1 means that no timer is running.
    EXPECT_EQ(NextTimerDue(), -1);

    // An interval of 0 does not fire on every round.
    log.clear();
    wnd.SetTimer(2, 0);
    CheckMessage();
    CheckMessage();
    EXPECT_TRUE(log.empty());
    // The next firing lies in the future, so a zero interval is treated as a positive one;
    // otherwise the timer would be due in every round.
    EXPECT_GT(NextTimerDue(), 0);
}

TEST_F(WndTest, PaintsOnlyInvalidatedVisibleWindowsWithTheBackgroundFirst) {
    CheckMessage();
    EXPECT_EQ(wnd.paints, 0);  // hidden
    wnd.ShowWindow(SW_SHOW);
    CheckMessage();
    EXPECT_EQ(wnd.paints, 1);  // first show
    CheckMessage();
    EXPECT_EQ(wnd.paints, 1);
    // Through the core libraries' call on the id, twice before the loop: one paint.
    RECT r{5, 5, 30, 30};
    ::InvalidateRect(wnd.m_hWnd, &r, TRUE);
    ::InvalidateRect(wnd.m_hWnd, nullptr, TRUE);
    // The partial and the whole invalidation merge into one pending paint, which takes the count
    // from 1 to 2.
    CheckMessage();
    EXPECT_EQ(wnd.paints, 2);

    RECT client;
    ASSERT_TRUE(::GetClientRect(wnd.m_hWnd, &client));
    EXPECT_EQ(client.right, 200);
    EXPECT_EQ(client.bottom, 100);
}

TEST_F(WndTest, ChildWindowsConvertCoordinatesAndShareTheirParentsPixels) {
    CBrush white(RGB(255, 255, 255));
    // CS_PARENTDC makes the child draw into its parent's pixels instead of having its own.
    const char* shared = AfxRegisterWndClass(CS_PARENTDC, IDC_ARROW, &white);
    CWnd child;
    ASSERT_TRUE(child.Create(shared, "", WS_CHILD | WS_VISIBLE, CRect(30, 40, 80, 60), &wnd, 5));
    EXPECT_EQ(child.GetDlgCtrlID(), 5);
    EXPECT_EQ(child.GetParent(), &wnd);
    CPoint p(1, 2);
    child.ClientToScreen(&p);
    // Adds the root's and the child's origins: x is 10 + 30 + 1 = 41, y is 20 + 40 + 2 = 62.
    // Taking the root's origin off again leaves (31, 42) in the parent's client area.
    EXPECT_EQ(p, CPoint(10 + 30 + 1, 20 + 40 + 2));
    wnd.ScreenToClient(&p);
    EXPECT_EQ(p, CPoint(31, 42));

    POINT origin;
    // Answers the window whose surface holds the child's pixels, and through origin where the
    // child's client area begins on it.
    EXPECT_EQ(PaintingRoot(child.m_hWnd, &origin), wnd.m_hWnd);
    EXPECT_EQ(origin.x, 30);
    CClientDC dc(&child);
    // Inverting makes the surface list the line in XorLeft, where the test can read the position
    // it was really drawn at.
    dc.SetROP2(R2_NOT);
    dc.MoveTo(0, 0);
    dc.LineTo(100, 0);  // beyond the child's width: still lands offset in the parent
    auto* surface = dynamic_cast<CRecordingSurface*>(RootSurface(wnd.m_hWnd));
    ASSERT_NE(surface, nullptr);
    ASSERT_EQ(surface->XorLeft().size(), 1u);
    EXPECT_EQ(surface->XorLeft()[0].points[0].x, 30);
    EXPECT_EQ(surface->XorLeft()[0].points[0].y, 40);
    // The child is 80 - 30 = 50 wide, so its columns run from 0 to 49 and x = 50 is the first one
    // outside.
    EXPECT_EQ(dc.GetPixel(50, 0), CLR_INVALID);  // outside the child's client area

    // Destroying the parent takes the child with it.
    wnd.DestroyWindow();
    EXPECT_EQ(child.m_hWnd, kNoWindow);
}

TEST_F(WndTest, MovingAChildThatSharesPixelsRepaintsBothPlaces) {
    wnd.ShowWindow(SW_SHOW);
    CLogWnd child;
    std::vector<std::string> childLog;
    child.log = &childLog;
    ASSERT_TRUE(child.Create(AfxRegisterWndClass(CS_PARENTDC), "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 20, 20),
                             &wnd, 1));
    CheckMessage();
    EXPECT_EQ(wnd.paints, 1);
    EXPECT_EQ(child.paints, 1);
    // The child has no pixels of its own, so the area it leaves must be repainted by the parent,
    // and the child paints at its new place.
    child.MoveWindow(100, 50, 20, 20);
    CheckMessage();
    EXPECT_EQ(wnd.paints, 2);   // the old place
    EXPECT_EQ(child.paints, 2);  // the new one
    // A parent's paint covers the child's pixels: the child paints after it.
    wnd.Invalidate();
    CheckMessage();
    EXPECT_EQ(childLog, (std::vector<std::string>{"paint", "paint", "paint"}));
    EXPECT_EQ(log.back(), "paint");
    EXPECT_EQ(child.paints, 3);
}

TEST_F(WndTest, ClientDCOutlivingItsWindowDrawsNothing) {
    // A close handled inside a pump destroys the window under a drawing loop.
    CClientDC dc(&wnd);
    const HWND id = wnd.m_hWnd;
    PostMessage(wnd, WM_CLOSE);
    CheckMessage();
    ASSERT_FALSE(IsWindow(id));
    dc.SetROP2(R2_NOT);
    dc.Rectangle(0, 0, 10, 10);  // touches no freed memory
    dc.FillSolidRect(CRect(0, 0, 5, 5), RGB(1, 2, 3));
    EXPECT_EQ(dc.GetPixel(1, 1), CLR_INVALID);
    RECT client{1, 1, 1, 1};
    EXPECT_FALSE(::GetClientRect(id, &client));
}

// A backend that makes recording surfaces and counts them.
class CountingBackend : public CHeadlessBackend {
public:
    int surfaces = 0;
    // Counts the request and leaves the making to the headless backend, so the surfaces behave as
    // usual.
    std::unique_ptr<CSurface> NewSurface(int width, int height, COLORREF fill) override {
        ++surfaces;
        return CHeadlessBackend::NewSurface(width, height, fill);
    }
};

// A root resized several times before anything draws on it (a frame while
// it is made and maximised) clears its pixels once, at the size it has
// when they are first wanted; a later size gets new pixels again.
TEST(RootPixels, AreMadeOnceAtTheSizeTheRootHasWhenFirstWanted) {
    CountingBackend backend;
    SetWindowBackend(&backend);
    {
        // Lives in an inner block, so the window and its surface are gone before the local backend
        // is taken out.
        CWnd root;
        ASSERT_TRUE(root.Create(nullptr, "root", WS_OVERLAPPEDWINDOW, CRect(0, 0, 200, 100), nullptr, 0));
        root.MoveWindow(0, 0, 400, 300);
        root.MoveWindow(0, 0, 640, 480);
        CSurface* pixels = RootSurface(root.m_hWnd);
        ASSERT_NE(pixels, nullptr);
        EXPECT_EQ(pixels->Width(), 640);
        EXPECT_EQ(pixels->Height(), 480);
        // Three sizes were set, 200x100, 400x300 and 640x480, yet one surface was made, for the
        // last of them.
        EXPECT_EQ(backend.surfaces, 1);
        EXPECT_EQ(RootSurface(root.m_hWnd), pixels);
        root.MoveWindow(0, 0, 320, 200);
        ASSERT_NE(RootSurface(root.m_hWnd), nullptr);
        EXPECT_EQ(RootSurface(root.m_hWnd)->Width(), 320);
        EXPECT_EQ(backend.surfaces, 2);
        DestroyAllWindows();
    }
    SetWindowBackend(nullptr);
}

TEST_F(WndTest, IdsCarryTheRoleAndAreNeverReused) {
    const HWND first = wnd.m_hWnd;
    // The top byte of an id is its role, 0 for this program's own windows. 0x01000005 has 1 there,
    // so IsWindow can answer for it only through the foreign-window query.
    EXPECT_EQ(first >> 24, 0u);
    wnd.DestroyWindow();
    CWnd again;
    ASSERT_TRUE(again.Create(nullptr, "", 0, CRect(0, 0, 1, 1), nullptr, 0));
    EXPECT_NE(again.m_hWnd, first);
    EXPECT_FALSE(IsWindow(first));
    EXPECT_FALSE(IsWindow(0x01000005));  // another program's, nobody to ask
    SetForeignWindowQuery([](HWND w) { return w == 0x01000005; });
    EXPECT_TRUE(IsWindow(0x01000005));
    SetForeignWindowQuery(nullptr);
}

TEST_F(WndTest, CursorSetByAHandlerHoldsUntilTheNextMove) {
    SetCursor(IDC_WAIT);
    EXPECT_EQ(GetCursor(), IDC_WAIT);
    PostMouseInput(wnd, WM_MOUSEMOVE, 0, POINT{3, 4});
    CheckMessage();
    // Handling the move puts the arrow back, as the handlers of this window set no cursor.
    EXPECT_EQ(GetCursor(), IDC_ARROW);
    wnd.BeginWaitCursor();
    PostMouseInput(wnd, WM_MOUSEMOVE, 0, POINT{3, 4});
    CheckMessage();
    // Between BeginWaitCursor and EndWaitCursor a move keeps the wait cursor, unlike the plain
    // SetCursor above.
    EXPECT_EQ(GetCursor(), IDC_WAIT);
    wnd.EndWaitCursor();
    EXPECT_EQ(GetCursor(), IDC_ARROW);
}

class CClickWnd : public CLogWnd {
public:
    void OnLButtonDown(UINT f, CPoint p) { Mouse("ldown", f, p); }
    void OnLButtonDblClk(UINT f, CPoint p) { Mouse("ldbl", f, p); }
    void OnLButtonUp(UINT f, CPoint p) { Mouse("lup", f, p); }
    BOOL OnMouseWheel(UINT f, short delta, CPoint p) {
        // The flags go into the text and the delta takes the number's place, giving "wheel 4 -120
        // 43,64". The temporary string lives until the call to Mouse returns.
        Mouse(("wheel " + std::to_string(f)).c_str(), delta, p);
        return TRUE;
    }
    void Mouse(const char* what, int f, CPoint p) {
        Note(std::string(what) + " " + std::to_string(f) + " " + std::to_string(p.x) + "," + std::to_string(p.y));
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CClickWnd, CLogWnd)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEWHEEL()
END_MESSAGE_MAP()

TEST_F(WndTest, MouseInputIsWin32FormAndDoubleClicksFollowTheClass) {
    struct Case {
        UINT classStyle;
        bool pressWaits;  // the backend queued the second press first
        std::vector<std::string> log;
    };
    // A double click replaces a press still waiting in the queue, so the outcome is the same with
    // or without one. A class without CS_DBLCLKS gets the double click as a plain second press.
    const Case cases[] = {
        {0, true, {"ldown 1 4,5", "lup 0 4,5"}},
        {0, false, {"ldown 1 4,5", "lup 0 4,5"}},
        {CS_DBLCLKS, true, {"ldbl 1 4,5", "lup 0 4,5"}},
        {CS_DBLCLKS, false, {"ldbl 1 4,5", "lup 0 4,5"}},
    };
    for (const Case& c : cases) {
        CClickWnd click;
        std::vector<std::string> clicks;
        click.log = &clicks;
        ASSERT_TRUE(click.Create(AfxRegisterWndClass(c.classStyle), "", WS_CHILD, CRect(1, 1, 20, 20), &wnd, 1));
        if (c.pressWaits) PostMouseInput(click, WM_LBUTTONDOWN, MK_LBUTTON, POINT{4, 5});
        PostMouseInput(click, WM_LBUTTONDBLCLK, MK_LBUTTON, POINT{4, 5});
        PostMouseInput(click, WM_LBUTTONUP, 0, POINT{4, 5});
        CheckMessage();
        EXPECT_EQ(clicks, c.log) << c.classStyle << c.pressWaits;
    }
    // The wheel carries its delta, the flags and the screen point.
    CClickWnd wheel;
    std::vector<std::string> turns;
    wheel.log = &turns;
    ASSERT_TRUE(wheel.Create(nullptr, "", WS_CHILD, CRect(30, 40, 60, 60), &wnd, 2));
    // Button points stay in client coordinates, but the wheel's is turned into a screen point: 3 +
    // 30 + 10 = 43 and 4 + 40 + 20 = 64.
    PostMouseInput(wheel, WM_MOUSEWHEEL, MK_SHIFT, POINT{3, 4}, -120);
    CheckMessage();
    EXPECT_EQ(turns, (std::vector<std::string>{"wheel 4 -120 43,64"}));
}

class CTestApp : public CWinApp {
public:
    explicit CTestApp(bool start) : CWinApp("test"), start_(start) {}
    BOOL InitInstance() override {
        if (!start_) return FALSE;
        auto* main = new CLogWnd;
        // Takes ownership before Create, so a failed creation leaks nothing.
        main_.reset(main);
        if (!main->Create(nullptr, "main", WS_OVERLAPPEDWINDOW, CRect(0, 0, 10, 10), nullptr, 0)) return FALSE;
        m_pMainWnd = main;
        // Queued before the loop starts, so the loop ends by itself and hands 3 on as the exit
        // code.
        PostQuitMessage(3);
        return TRUE;
    }
    std::unique_ptr<CLogWnd> main_;

private:
    bool start_;
};

TEST(WndAppTest, AfxWinMainRunsTheLoopOnlyAfterASuccessfulStart) {
    CTestApp started(true);
    EXPECT_EQ(AfxWinMain(started), 3);
    EXPECT_EQ(started.main_->m_hWnd, kNoWindow);  // destroyed before the end
    CTestApp refused(false);
    // InitInstance refused, so no loop runs and the result is 0.
    EXPECT_EQ(AfxWinMain(refused), 0);
}

TEST(WndAppTest, RunEndsWhenTheMainWindowIsDestroyed) {
    CWinApp app("test");
    auto* main = new CLogWnd;  // deletes nothing itself: owned here
    ASSERT_TRUE(main->Create(nullptr, "main", WS_OVERLAPPEDWINDOW, CRect(0, 0, 10, 10), nullptr, 0));
    app.m_pMainWnd = main;
    EXPECT_EQ(AfxGetMainWnd(), main);
    // Handled inside Run: the close destroys the main window, which clears m_pMainWnd and ends the
    // loop with 0. The C++ object survives its window and is deleted below.
    main->PostMessage(WM_CLOSE);
    EXPECT_EQ(app.Run(), 0);
    EXPECT_EQ(app.m_pMainWnd, nullptr);
    delete main;
    DestroyAllWindows();
}

}  // namespace
