#include "platform/bars.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/menu.h"
#include "platform/registry.h"
#include "platform/resource.h"
#include "platform/wnd_backend.h"

namespace {

// A toolbar module: bar 255 with two buttons, a separator and a third one;
// bar 254 with one button; bar 90 whose picture is too small for its buttons.
const uint32_t kPixels[16 * 3 * 16] = {};
const uint32_t kBar255[] = {360, 351, 0, 356};
const uint32_t kBar254[] = {100};
const uint32_t kBar90[] = {1, 2, 3, 4};
const ResToolbar kToolbars[] = {
    {255, 16, 16, kBar255, 4, {255, 48, 16, 0, 0, kPixels}},
    {254, 16, 16, kBar254, 1, {254, 16, 16, 0, 0, kPixels}},
    {90, 16, 16, kBar90, 4, {90, 48, 16, 0, 0, kPixels}},
};
const ResString kStrings[] = {
    {351, "呼出\n呼出(Ctrl+O)"},
    {356, "上書き保存\n上書き保存(Ctrl+S)"},
    {360, "新規作成"},
};
const ResourceModule kModule = {"bars_test", nullptr, 0, nullptr, 0, kToolbars, 3, kStrings, 3,
                                nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0};

// A frame that handles 360 and 356 and logs every command it gets.
class CTestFrame : public CWnd {
public:
    std::vector<UINT> commands;
    bool decide = false;  // update handlers enable 351 checked and disable 360
    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) override {
        if (decide && code == CN_UPDATE_COMMAND_UI && (id == 351 || id == 360)) {
            auto* state = static_cast<CCmdUI*>(extra);
            state->Enable(id == 351);
            if (id == 351) state->SetCheck(1);
            return TRUE;
        }
        return CWnd::OnCmdMsg(id, code, extra, info);
    }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        commands.push_back(LOWORD(wParam));
        return CWnd::OnCommand(wParam, lParam);
    }
    void OnNew() {}
    void OnSave() {}
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTestFrame, CWnd)
    ON_COMMAND(360, OnNew)
    ON_COMMAND(356, OnSave)
END_MESSAGE_MAP()

RECT RectOf(HWND window) { return FindWindowInfo(window)->rect; }

std::string Text(const RECT& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

class BarsTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterResourceModule(&kModule);
        ASSERT_TRUE(frame.Create(nullptr, "frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 400, 300),
                                 nullptr, 0));
    }
    void TearDown() override {
        DestroyAllWindows();
        UnregisterResourceModule(&kModule);
    }

    // The main frame's bars as korvo makes them: the status bar, the pen
    // bar's host, docking on every side, toolbars 255 and 254 at the top and
    // a third (255 again) at the bottom, and the client pane.
    void MakeBars() {
        const UINT panes[] = {ID_SEPARATOR, ID_SEPARATOR};
        ASSERT_TRUE(status.Create(&frame, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, AFX_IDW_STATUS_BAR));
        ASSERT_TRUE(status.SetIndicators(panes, 2));
        ASSERT_TRUE(host.Create(&frame));
        const DWORD style = WS_CHILD | WS_VISIBLE | CBRS_GRIPPER | CBRS_TOOLTIPS | CBRS_SIZE_DYNAMIC;
        ASSERT_TRUE(bar1.CreateEx(&frame, TBSTYLE_FLAT, style | CBRS_TOP | CBRS_FLYBY));
        ASSERT_TRUE(bar1.LoadToolBar(255));
        ASSERT_TRUE(bar2.CreateEx(&frame, TBSTYLE_FLAT, style | CBRS_TOP));
        ASSERT_TRUE(bar2.LoadToolBar(254));
        ASSERT_TRUE(bar3.CreateEx(&frame, TBSTYLE_FLAT, style | CBRS_BOTTOM));
        ASSERT_TRUE(bar3.LoadToolBar(255));
        for (CToolBar* bar : {&bar1, &bar2, &bar3}) bar->EnableDocking(CBRS_ALIGN_ANY);
        ASSERT_TRUE(pane.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), &frame,
                                AFX_IDW_PANE_FIRST));
        FrameEnableDocking(&frame, CBRS_ALIGN_ANY);
        for (CToolBar* bar : {&bar1, &bar2, &bar3}) ASSERT_TRUE(FrameDockControlBar(&frame, bar));
    }
    // What the frame's layout gives each bar and the pane.
    std::vector<std::string> Layout() {
        std::vector<std::string> out;
        for (CWnd* w : std::initializer_list<CWnd*>{&host, &bar1, &bar2, &bar3, &status, &pane}) {
            out.push_back(w->IsWindowVisible() ? Text(RectOf(*w)) : "hidden");
        }
        return out;
    }

    CTestFrame frame;
    CStatusBar status;
    CHostBar host;
    CToolBar bar1, bar2, bar3;
    CWnd pane;
};

TEST_F(BarsTest, StatusBarPanesHoldTheirTextsAndPaneZeroStretches) {
    const UINT panes[] = {ID_SEPARATOR, ID_SEPARATOR};
    ASSERT_TRUE(status.Create(&frame, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, AFX_IDW_STATUS_BAR));
    EXPECT_EQ(status.GetDlgCtrlID(), 0xE801);
    EXPECT_EQ(status.GetWindowKind(), WindowKind::kStatusBar);
    ASSERT_TRUE(status.SetIndicators(panes, 2));
    EXPECT_EQ(status.GetCount(), 2);
    EXPECT_EQ(Text(RectOf(status)), "0,278,400,300");

    const std::string guide = "コマンドの選択を行ってください。";
    EXPECT_TRUE(status.SetPaneText(0, guide.c_str()));
    EXPECT_TRUE(status.SetPaneText(1, "120.5 , -3"));
    EXPECT_EQ(status.GetPaneText(0), guide);
    EXPECT_EQ(status.GetPaneText(1), "120.5 , -3");
    // A short buffer is cut on a character boundary and terminated.
    char buffer[8];
    EXPECT_EQ(status.GetPaneText(0, buffer, 7), 6);
    EXPECT_EQ(std::string(buffer), guide.substr(0, 6));
    // No such pane.
    EXPECT_FALSE(status.SetPaneText(2, "x"));
    EXPECT_FALSE(status.SetPaneText(-1, "x"));
    EXPECT_EQ(status.GetPaneText(2), "");

    RECT r0, r1;
    status.GetItemRect(0, &r0);
    status.GetItemRect(1, &r1);
    EXPECT_EQ(Text(r0), "0,0,220,22");
    EXPECT_EQ(Text(r1), "220,0,400,22");

    // An indicator other than a plain pane shows its string; one without a
    // string is refused and the panes stay.
    const UINT indicators[] = {ID_SEPARATOR, 351};
    ASSERT_TRUE(status.SetIndicators(indicators, 2));
    EXPECT_EQ(status.GetPaneText(1), std::string("呼出\n呼出(Ctrl+O)"));
    EXPECT_EQ(status.CommandToIndex(351), 1);
    const UINT missing[] = {ID_SEPARATOR, 9999};
    EXPECT_FALSE(status.SetIndicators(missing, 2));
    EXPECT_EQ(status.GetItemID(1), 351u);
}

TEST_F(BarsTest, FrameLaysBarsOutAlongItsEdgesInTheOrderTheyCameAndTheViewItemSwitchesTheStatusBar) {
    MakeBars();
    // Host and status bar came before the docking sides; toolbars 1 and 2 open
    // a row each at the top, 3 sits above the status bar, the pane gets the rest.
    // A button is 23 x 22; toolbars are 26 thick; bar 1 is 2+8+3*23+8+2 long.
    EXPECT_EQ(Layout(), (std::vector<std::string>{"0,0,400,24", "0,24,400,50", "0,50,400,76", "0,252,400,278",
                                                  "0,278,400,300", "0,76,400,252"}));
    RECT item;
    bar1.GetItemRect(3, &item);
    EXPECT_EQ(Text(item), "64,2,87,24");  // behind the gripper, two buttons and a separator
    EXPECT_EQ(bar1.CalcFixedLayout(FALSE, TRUE).cx, 89);

    // The View item: the status bar goes and comes back; the pane follows.
    EXPECT_TRUE(FrameIsBarShown(&frame, ID_VIEW_STATUS_BAR));
    EXPECT_TRUE(FrameBarCheck(&frame, ID_VIEW_STATUS_BAR));
    EXPECT_FALSE(FrameIsBarShown(&frame, ID_VIEW_STATUS_BAR));
    EXPECT_EQ(Layout()[3], "0,274,400,300");
    EXPECT_EQ(Layout()[5], "0,76,400,274");
    EXPECT_TRUE(FrameBarCheck(&frame, ID_VIEW_STATUS_BAR));
    EXPECT_EQ(Layout()[4], "0,278,400,300");
    EXPECT_FALSE(FrameBarCheck(&frame, 0xE8FF));  // no such bar

    // On the frame's route: the item is checked while the bar shows, and the command switches it.
    auto checked = [&] {
        CCmdUI state(ID_VIEW_STATUS_BAR);
        EXPECT_TRUE(FrameBarCommand(&frame, ID_VIEW_STATUS_BAR, CN_UPDATE_COMMAND_UI, &state, nullptr));
        return state.checkSet && state.enabled ? state.check : -1;
    };
    EXPECT_EQ(checked(), 1);
    AFX_CMDHANDLERINFO info;
    EXPECT_TRUE(FrameBarCommand(&frame, ID_VIEW_STATUS_BAR, CN_COMMAND, nullptr, &info));
    EXPECT_TRUE(FrameIsBarShown(&frame, ID_VIEW_STATUS_BAR));  // a query switches nothing
    EXPECT_TRUE(FrameBarCommand(&frame, ID_VIEW_STATUS_BAR, CN_COMMAND, nullptr, nullptr));
    EXPECT_EQ(checked(), 0);
    EXPECT_TRUE(FrameBarCommand(&frame, ID_VIEW_STATUS_BAR, CN_COMMAND, nullptr, nullptr));
    EXPECT_EQ(checked(), 1);
    EXPECT_FALSE(FrameBarCommand(&frame, 357, CN_COMMAND, nullptr, nullptr));

    // Docked on the left, a bar stands upright beside the rows; the frame's
    // new size lays everything out again.
    ASSERT_TRUE(FrameDockControlBar(&frame, &bar2, AFX_IDW_DOCKBAR_LEFT));
    frame.MoveWindow(0, 0, 500, 300);
    RepositionBars(&frame, 0, 0xFFFF, AFX_IDW_PANE_FIRST);
    EXPECT_EQ(Layout(), (std::vector<std::string>{"0,0,500,24", "0,24,500,50", "0,50,27,252", "0,252,500,278",
                                                  "0,278,500,300", "27,50,500,252"}));
    RECT query{};
    RepositionBars(&frame, 0, 0xFFFF, AFX_IDW_PANE_FIRST, reposQuery, &query);
    EXPECT_EQ(Text(query), "27,50,500,252");
}

TEST_F(BarsTest, DockingNeedsTheFrameSideAndTheBarsPermission) {
    ASSERT_TRUE(bar1.CreateEx(&frame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP));
    ASSERT_TRUE(bar1.LoadToolBar(254));
    EXPECT_FALSE(FrameDockControlBar(&frame, &bar1));  // the frame has no docking sides yet
    FrameEnableDocking(&frame, CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM);
    EXPECT_FALSE(FrameDockControlBar(&frame, &bar1));  // the bar allows none
    bar1.EnableDocking(CBRS_ALIGN_LEFT | CBRS_ALIGN_BOTTOM);
    EXPECT_FALSE(FrameDockControlBar(&frame, &bar1, AFX_IDW_DOCKBAR_LEFT));  // the frame's left is closed
    EXPECT_TRUE(FrameDockControlBar(&frame, &bar1));  // its own top is not allowed: the first side both allow
    EXPECT_EQ(bar1.GetBarStyle() & CBRS_ALIGN_ANY, CBRS_ALIGN_BOTTOM);
}

TEST_F(BarsTest, LoadingAToolbarTakesItsButtonsAndRefusesAPictureTooSmall) {
    ASSERT_TRUE(bar1.CreateEx(&frame));
    EXPECT_EQ(bar1.GetDlgCtrlID(), 0xE800);
    EXPECT_FALSE(bar1.LoadToolBar(12345));
    EXPECT_FALSE(bar1.LoadToolBar(90));  // four pictures asked of a picture of three
    EXPECT_EQ(bar1.GetCount(), 0);
    ASSERT_TRUE(bar1.LoadToolBar(255));
    EXPECT_EQ(bar1.GetCount(), 4);
    EXPECT_EQ(bar1.GetItemID(2), 0u);
    EXPECT_EQ(bar1.CommandToIndex(356), 3);
    EXPECT_EQ(bar1.GetButtonPrompt(3), std::string("上書き保存"));
    EXPECT_EQ(bar1.GetButtonTip(3), std::string("上書き保存(Ctrl+S)"));
    EXPECT_EQ(bar1.GetButtonPrompt(0), std::string("新規作成"));  // a string without a tip
    EXPECT_EQ(bar1.GetButtonTip(0), "");
    EXPECT_EQ(bar1.HitTest(POINT{50, 10}), -1);  // the separator (no gripper)
}

TEST_F(BarsTest, ClicksPostTheButtonsCommandToTheFrameAndEnablingFollowsTheRouteWhenIdle) {
    MakeBars();
    auto center = [&](int index) {
        RECT r;
        bar1.GetItemRect(index, &r);
        return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    };
    auto click = [&](int pressAt, int releaseAt) {
        PostMouseInput(bar1, WM_LBUTTONDOWN, MK_LBUTTON, center(pressAt));
        PostMouseInput(bar1, WM_LBUTTONUP, 0, center(releaseAt));
        DispatchPendingMessages();
        DispatchPendingMessages();  // the command posted by the click
    };
    // Idle after the round: 360 and 356 have handlers, 351 has none.
    DispatchPendingMessages();
    EXPECT_TRUE(bar1.IsButtonEnabled(0));
    EXPECT_FALSE(bar1.IsButtonEnabled(1));
    EXPECT_TRUE(bar1.IsButtonEnabled(3));

    struct Case {
        int press, release;
        std::vector<UINT> commands;
    };
    const Case cases[] = {
        {0, 0, {360}},
        {3, 3, {356}},
        {0, 3, {}},  // released on another button
        {1, 1, {}},  // disabled
        {2, 2, {}},  // a separator
    };
    for (const Case& c : cases) {
        frame.commands.clear();
        click(c.press, c.release);
        EXPECT_EQ(frame.commands, c.commands) << c.press << " " << c.release;
    }
    // An update handler of the route decides over the handler query.
    frame.decide = true;
    frame.PostMessage(WM_NULL);
    DispatchPendingMessages();
    EXPECT_TRUE(bar1.IsButtonEnabled(1));
    EXPECT_TRUE(bar1.IsButtonChecked(1));
    EXPECT_FALSE(bar1.IsButtonEnabled(0));
    frame.decide = false;
    frame.PostMessage(WM_NULL);
    DispatchPendingMessages();
    // A hidden bar is not updated; shown again, it follows the route again.
    bar1.SetButtonState(1, TRUE, FALSE);
    FrameShowControlBar(&frame, &bar1, FALSE);
    frame.PostMessage(WM_NULL);
    DispatchPendingMessages();
    EXPECT_TRUE(bar1.IsButtonEnabled(1));
    FrameShowControlBar(&frame, &bar1, TRUE);
    frame.PostMessage(WM_NULL);
    DispatchPendingMessages();
    EXPECT_FALSE(bar1.IsButtonEnabled(1));
}

// The backend hears of a toolbar once per idle update, however many of its
// buttons change then (each notice brings all of the bar's widgets up to
// date), and not at all when none changes.
TEST_F(BarsTest, AnIdleUpdateTellsTheBackendOfABarOnceForAllItsChangedButtons) {
    struct CountingObserver : CBarObserver {
        std::vector<CControlBar*> changed;
        bool OwnsBarLayout(CWnd*) const override { return false; }
        void BarChanged(CControlBar* bar) override { changed.push_back(bar); }
        BOOL BarPlacement(CControlBar*, DWORD*, int*) override { return FALSE; }
        void BarDocked(CControlBar*) override {}
    } observer;
    MakeBars();
    DispatchPendingMessages();
    CBarObserver* before = GetBarObserver();
    SetBarObserver(&observer);
    frame.decide = true;  // 351 enabled and checked, 360 disabled: two buttons of bar 1 and of bar 3
    frame.PostMessage(WM_NULL);
    DispatchPendingMessages();
    const std::vector<CControlBar*> once = observer.changed;
    observer.changed.clear();
    frame.PostMessage(WM_NULL);
    DispatchPendingMessages();
    const std::vector<CControlBar*> again = observer.changed;
    SetBarObserver(before);
    frame.decide = false;
    EXPECT_EQ(std::count(once.begin(), once.end(), &bar1), 1);
    EXPECT_EQ(std::count(once.begin(), once.end(), &bar3), 1);
    EXPECT_EQ(std::count(once.begin(), once.end(), &bar2), 0);  // 100 has no update handler either way
    EXPECT_TRUE(again.empty());
    EXPECT_TRUE(bar1.IsButtonChecked(1));
    EXPECT_FALSE(bar3.IsButtonEnabled(0));
}

TEST_F(BarsTest, FlyByPromptShowsInPaneZeroWhileThePointerIsOverAButton) {
    MakeBars();
    status.SetPaneText(0, "guide");
    auto over = [](CToolBar& bar, int index) {
        RECT r{};
        bar.GetItemRect(index, &r);
        PostMouseInput(bar, WM_MOUSEMOVE, 0, POINT{r.left + 2, r.top + 2});
        DispatchPendingMessages();
    };
    over(bar1, 3);
    EXPECT_EQ(status.GetPaneText(0), std::string("上書き保存"));
    over(bar1, 1);
    EXPECT_EQ(status.GetPaneText(0), std::string("呼出"));
    over(bar1, 2);  // over the separator: the guide comes back
    EXPECT_EQ(status.GetPaneText(0), "guide");

    // The program writes a new guide while a prompt shows: leaving keeps it.
    over(bar1, 0);
    EXPECT_EQ(status.GetPaneText(0), std::string("新規作成"));
    status.SetPaneText(0, "new guide");
    over(bar1, 3);
    EXPECT_EQ(status.GetPaneText(0), std::string("上書き保存"));
    bar1.OnButtonHover(-1);  // the pointer left the bar
    EXPECT_EQ(status.GetPaneText(0), "new guide");

    // Without CBRS_FLYBY the pane is left alone.
    over(bar3, 3);
    EXPECT_EQ(status.GetPaneText(0), "new guide");
}

TEST_F(BarsTest, HostBarLaysItsChildrenOutAndIsAsThickAsTheTallestNeeds) {
    ASSERT_TRUE(host.Create(&frame));
    CWnd pen, layer;
    ASSERT_TRUE(pen.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(50, 50, 170, 70), &host, 957));
    host.LayoutChildren();
    EXPECT_EQ(Text(RectOf(host)), "0,0,400,24");
    EXPECT_EQ(Text(RectOf(pen)), "4,2,124,22");
    // A taller child makes the bar thicker; both are centred across it.
    ASSERT_TRUE(layer.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 80, 30), &host, 959));
    RepositionBars(&frame, 0, 0xFFFF, AFX_IDW_PANE_FIRST);
    EXPECT_EQ(Text(RectOf(host)), "0,0,400,34");
    EXPECT_EQ(Text(RectOf(pen)), "4,7,124,27");
    EXPECT_EQ(Text(RectOf(layer)), "128,2,208,32");
    EXPECT_EQ(host.CalcFixedLayout(FALSE, TRUE).cx, 212);
}

TEST_F(BarsTest, BarStateIsSavedAndRestoredAndADamagedOneChangesNothing) {
    MakeBars();
    const std::vector<std::string> start = Layout();
    // The user's layout: bar 2 on the right, bar 1 hidden, bar 3 top.
    ASSERT_TRUE(FrameDockControlBar(&frame, &bar2, AFX_IDW_DOCKBAR_RIGHT));
    ASSERT_TRUE(FrameDockControlBar(&frame, &bar3, AFX_IDW_DOCKBAR_TOP));
    FrameShowControlBar(&frame, &bar1, FALSE);
    const std::vector<std::string> user = Layout();
    ASSERT_TRUE(FrameSaveBarState(&frame, "TEMBROVA"));

    // The next start docks the bars as always, then loads the saved layout.
    TearDown();
    SetUp();
    MakeBars();
    ASSERT_EQ(Layout(), start);
    ASSERT_TRUE(FrameLoadBarState(&frame, "TEMBROVA"));
    EXPECT_EQ(Layout(), user);
    EXPECT_FALSE(bar1.IsWindowVisible());
    EXPECT_EQ(bar2.GetBarStyle() & CBRS_ALIGN_ANY, CBRS_ALIGN_RIGHT);

    // Damaged or foreign entries: nothing changes.
    HKEY key = 0;
    ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\TEMBROVA\\Korvo\\BarState", 0, nullptr, 0, KEY_WRITE,
                             nullptr, &key, nullptr),
              0);
    auto put = [&](const char* name, const char* text) {
        RegSetValueEx(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text),
                      static_cast<DWORD>(std::char_traits<char>::length(text) + 1));
    };
    struct Case {
        const char* name;
        const char* text;
    };
    const Case damaged[] = {
        {"Bar3", "254,X,3,1"},     // no such side
        {"Bar3", "999,T,3,1"},     // another bar's entry
        {"Bar3", "254,N,3,1"},     // a docked bar without a side
        {"Bar0", "59393,T,0,1"},   // the status bar is not docked
        {"Bar3", "254,T,1,1"},     // a rank given twice
        {"Bar3", "254,T,99,1"},    // a rank out of range
        {"Bar3", "254,T,3,2"},     // visibility not 0 or 1
        {"Bar3", "254,T,3"},       // cut short
        {"Bar3", "254,T,3,1junk"}, // trailing bytes
    };
    for (const Case& c : damaged) {
        TearDown();
        SetUp();
        MakeBars();
        ASSERT_TRUE(FrameSaveBarState(&frame, "TEMBROVA"));
        put(c.name, c.text);
        FrameShowControlBar(&frame, &bar2, FALSE);
        const std::vector<std::string> before = Layout();
        EXPECT_FALSE(FrameLoadBarState(&frame, "TEMBROVA")) << c.text;
        EXPECT_EQ(Layout(), before) << c.text;
    }
    const DWORD wrongCount = 3;
    RegSetValueEx(key, "Count", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&wrongCount), 4);
    EXPECT_FALSE(FrameLoadBarState(&frame, "TEMBROVA"));
    RegCloseKey(key);
    EXPECT_FALSE(FrameLoadBarState(&frame, "NO-SUCH-PROFILE"));
}

// The pen bar's host outlives korvo's main frame, whose own bars are made
// anew with the next frame: a layout saved by the first frame reads back in
// the second, the host made after the new status bar as before.
TEST_F(BarsTest, ALayoutSavedBeforeAKeptBarIsMadeAgainReadsBack) {
    auto start = [&](CStatusBar& ownStatus, CToolBar& ownBar) {
        ASSERT_TRUE(ownStatus.Create(&frame, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, AFX_IDW_STATUS_BAR));
        ASSERT_TRUE(host.Create(&frame));
        ASSERT_TRUE(ownBar.CreateEx(&frame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_GRIPPER | CBRS_TOP));
        ASSERT_TRUE(ownBar.LoadToolBar(254));
        ownBar.EnableDocking(CBRS_ALIGN_ANY);
        FrameEnableDocking(&frame, CBRS_ALIGN_ANY);
        ASSERT_TRUE(FrameDockControlBar(&frame, &ownBar));
    };
    {
        CStatusBar firstStatus;
        CToolBar firstBar;
        start(firstStatus, firstBar);
        ASSERT_TRUE(FrameDockControlBar(&frame, &firstBar, AFX_IDW_DOCKBAR_LEFT));
        ASSERT_TRUE(FrameSaveBarState(&frame, "TEMBROVA"));
        TearDown();
        SetUp();
    }
    CStatusBar nextStatus;
    CToolBar nextBar;
    start(nextStatus, nextBar);
    ASSERT_EQ(nextBar.GetBarStyle() & CBRS_ALIGN_ANY, CBRS_ALIGN_TOP);
    ASSERT_TRUE(FrameLoadBarState(&frame, "TEMBROVA"));
    EXPECT_EQ(nextBar.GetBarStyle() & CBRS_ALIGN_ANY, CBRS_ALIGN_LEFT);
}

}  // namespace
