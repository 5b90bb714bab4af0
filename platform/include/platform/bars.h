// Control bars of a frame: the status bar, toolbars loaded from resources,
// and a host bar whose client area holds child windows (the pen bar's
// lists). Qt-free, like the rest of the window layer's API: the bars keep
// their state (panes and their texts, buttons with their enabled and
// checked states, side and order) and lay themselves out along the frame's
// edges headless; the Qt backend (platform/wnd) shows them as a
// QStatusBar and QToolBars of the frame's QMainWindow and reports back what
// the user does (clicks, hovering, docking elsewhere).
//
// The frame side (docking, showing and hiding a bar, the View command that
// switches the status bar, the saved layout) is here as free functions on
// the frame window, so that every frame class gets the same behaviour.
#pragma once

#include <string>
#include <vector>

#include "platform/resource.h"
#include "platform/wnd.h"

// Bar styles, mixed with WS_ bits in Create's style as the class library does.
constexpr DWORD CBRS_ALIGN_LEFT = 0x1000;
constexpr DWORD CBRS_ALIGN_TOP = 0x2000;
constexpr DWORD CBRS_ALIGN_RIGHT = 0x4000;
constexpr DWORD CBRS_ALIGN_BOTTOM = 0x8000;
constexpr DWORD CBRS_ALIGN_ANY = 0xF000;
constexpr DWORD CBRS_BORDER_LEFT = 0x0100;
constexpr DWORD CBRS_BORDER_TOP = 0x0200;
constexpr DWORD CBRS_BORDER_RIGHT = 0x0400;
constexpr DWORD CBRS_BORDER_BOTTOM = 0x0800;
constexpr DWORD CBRS_BORDER_ANY = 0x0F00;
constexpr DWORD CBRS_TOOLTIPS = 0x0010;
constexpr DWORD CBRS_FLYBY = 0x0020;
constexpr DWORD CBRS_SIZE_DYNAMIC = 0x0004;
constexpr DWORD CBRS_SIZE_FIXED = 0x0002;
constexpr DWORD CBRS_GRIPPER = 0x00400000;
constexpr DWORD CBRS_TOP = CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM;
constexpr DWORD CBRS_BOTTOM = CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP;
constexpr DWORD CBRS_LEFT = CBRS_ALIGN_LEFT | CBRS_BORDER_RIGHT;
constexpr DWORD CBRS_RIGHT = CBRS_ALIGN_RIGHT | CBRS_BORDER_LEFT;
constexpr DWORD CBRS_NOALIGN = 0;
// Every bar bit; the rest of Create's style are window styles.
constexpr DWORD CBRS_ALL = 0x0040FFFF;

// Toolbar control styles (CreateEx's first argument).
constexpr DWORD TBSTYLE_FLAT = 0x0800;

// The framework's child ids of a frame.
constexpr UINT AFX_IDW_TOOLBAR = 0xE800;
constexpr UINT AFX_IDW_STATUS_BAR = 0xE801;
constexpr UINT AFX_IDW_DOCKBAR_TOP = 0xE81B;
constexpr UINT AFX_IDW_DOCKBAR_LEFT = 0xE81C;
constexpr UINT AFX_IDW_DOCKBAR_RIGHT = 0xE81D;
constexpr UINT AFX_IDW_DOCKBAR_BOTTOM = 0xE81E;
#ifndef KORVO_AFX_IDW_PANE_FIRST
#define KORVO_AFX_IDW_PANE_FIRST
constexpr UINT AFX_IDW_PANE_FIRST = 0xE900;
#endif
// Our id of a host bar (the pen bar).
constexpr UINT kHostBarId = 0xE810;
// View menu items that show and hide the bar of the same id.
constexpr UINT ID_VIEW_TOOLBAR = AFX_IDW_TOOLBAR;
constexpr UINT ID_VIEW_STATUS_BAR = AFX_IDW_STATUS_BAR;
constexpr UINT ID_SEPARATOR = 0;

class CControlBar : public CWnd {
public:
    CControlBar() = default;
    ~CControlBar() override;

    WindowKind GetWindowKind() const override { return WindowKind::kControlBar; }

    DWORD GetBarStyle() const { return m_dwStyle; }
    // The sides the bar may dock on (CBRS_ALIGN_ bits).
    void EnableDocking(DWORD dockStyle) { m_dwDockStyle = dockStyle & CBRS_ALIGN_ANY; }
    DWORD GetDockingStyle() const { return m_dwDockStyle; }
    BOOL IsVisible() const { return (GetStyle() & WS_VISIBLE) != 0 ? TRUE : FALSE; }
    // Docked on the top or bottom (or not docked and aligned so).
    BOOL IsHorizontal() const { return (m_dwStyle & (CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT)) == 0; }

    // The size the bar needs: along the frame's edge the whole length when
    // `stretch`, else what its contents take; across it its thickness.
    virtual CSize CalcFixedLayout(BOOL stretch, BOOL horizontal);
    // Updates what the bar shows from the command route of `target` (an
    // update handler decides, else with `disableIfNoHandler` a command no
    // window on the route handles is disabled).
    virtual void OnUpdateCmdUI(CWnd* target, BOOL disableIfNoHandler) { (void)target; (void)disableIfNoHandler; }


    DWORD m_dwStyle = 0;
    DWORD m_dwDockStyle = 0;

protected:
    // Creates the bar window: window styles from `style`, bar bits kept.
    BOOL CreateBar(CWnd* parent, DWORD style, UINT id);
    LRESULT OnIdleUpdateCmdUI(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()
};

// The status bar: panes of text. A pane of id 0 is a plain text pane; any
// other id shows that string of the string table. Pane 0 stretches, the
// others are kStatusPaneWidth wide.
class CStatusBar : public CControlBar {
public:
    static constexpr int kStatusPaneWidth = 180;
    static constexpr int kStatusBarHeight = 22;

    WindowKind GetWindowKind() const override { return WindowKind::kStatusBar; }
    BOOL Create(CWnd* parent, DWORD style = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, UINT id = AFX_IDW_STATUS_BAR);
    BOOL SetIndicators(const UINT* ids, int count);
    int GetCount() const { return static_cast<int>(panes_.size()); }
    UINT GetItemID(int index) const;
    int CommandToIndex(UINT id) const;
    // Text CP932; FALSE for a pane that does not exist.
    BOOL SetPaneText(int index, const char* text, BOOL update = TRUE);
    std::string GetPaneText(int index) const;
    int GetPaneText(int index, char* buffer, int size) const;
    // The pane's rectangle in the bar's client coordinates.
    void GetItemRect(int index, RECT* rect) const;

    CSize CalcFixedLayout(BOOL stretch, BOOL horizontal) override;

protected:
    // Where the backend does not show the bar itself: the panes' texts.
    void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    struct Pane {
        UINT id = 0;
        std::string text;
    };
    std::vector<Pane> panes_;
};

// A toolbar: buttons of command ids from a toolbar resource. A click posts
// WM_COMMAND with the button's id to the frame; the string of the id holds
// "prompt\ntip": the tip shows over the button (CBRS_TOOLTIPS) and, with
// CBRS_FLYBY, the prompt shows in the frame's status bar while the pointer
// is over the button (what the pane showed comes back when it leaves).
class CToolBar : public CControlBar {
public:
    // Space around a button's picture and a separator's width.
    static constexpr int kButtonPadX = 7;
    static constexpr int kButtonPadY = 6;
    static constexpr int kSeparatorWidth = 8;
    static constexpr int kGripperWidth = 8;
    static constexpr int kBorder = 2;

    WindowKind GetWindowKind() const override { return WindowKind::kToolBar; }
    BOOL Create(CWnd* parent, DWORD style = WS_CHILD | WS_VISIBLE | CBRS_TOP, UINT id = AFX_IDW_TOOLBAR);
    BOOL CreateEx(CWnd* parent, DWORD ctrlStyle = TBSTYLE_FLAT,
                  DWORD style = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, CRect borders = CRect(0, 0, 0, 0),
                  UINT id = AFX_IDW_TOOLBAR);
    // The buttons and pictures of toolbar resource `resourceId`.
    BOOL LoadToolBar(UINT resourceId);
    // Buttons without pictures (0 a separator).
    BOOL SetButtons(const UINT* ids, int count);

    UINT GetResourceId() const { return resourceId_; }
    const ResToolbar* GetResource() const { return resource_; }
    int GetCount() const { return static_cast<int>(buttons_.size()); }
    UINT GetItemID(int index) const;
    int CommandToIndex(UINT id) const;
    void GetItemRect(int index, RECT* rect) const;
    BOOL IsButtonEnabled(int index) const;
    BOOL IsButtonChecked(int index) const;
    void SetButtonState(int index, BOOL enabled, BOOL checked);
    // The prompt and the tip of a button's command (CP932; empty when the
    // string table has none).
    std::string GetButtonPrompt(int index) const;
    std::string GetButtonTip(int index) const;
    // The button under a point of the client area, -1 for none (separators
    // are none).
    int HitTest(POINT point) const;

    // What the user does, as the backends report it: the pointer is over
    // button `index` (-1: over none, or it left the bar), a button was clicked.
    void OnButtonHover(int index);
    void OnButtonClicked(int index);

    CSize CalcFixedLayout(BOOL stretch, BOOL horizontal) override;
    void OnUpdateCmdUI(CWnd* target, BOOL disableIfNoHandler) override;

protected:
    void OnMouseMove(UINT flags, CPoint point);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    struct Button {
        UINT id = 0;  // 0: separator
        int image = -1;
        bool enabled = true;
        bool checked = false;
    };
    CSize ButtonSize() const;
    void Changed();
    // The button's states as given; true when they changed (the observer
    // is not told: the caller tells it once for all it changed).
    bool ApplyButtonState(int index, BOOL enabled, BOOL checked);
    std::vector<Button> buttons_;
    UINT resourceId_ = 0;
    const ResToolbar* resource_ = nullptr;
    DWORD ctrlStyle_ = 0;
    int hover_ = -1;
    int pressed_ = -1;
    bool promptShown_ = false;
    std::string savedPrompt_;  // what the status pane showed before the prompt
    std::string shownPrompt_;
};

// A bar whose client area holds child windows: they are laid out from left
// to right in the order they were created, kHostGap apart and centred
// across the bar, which is as thick as its tallest child and 4 pixels
// (kHostMinHeight at least).
class CHostBar : public CControlBar {
public:
    static constexpr int kHostGap = 4;
    static constexpr int kHostMinHeight = 24;

    BOOL Create(CWnd* parent, DWORD style = WS_CHILD | WS_VISIBLE | CBRS_TOP, UINT id = kHostBarId);
    // Places the children again (after adding or resizing one).
    void LayoutChildren();
    CSize CalcFixedLayout(BOOL stretch, BOOL horizontal) override;

protected:
    void OnSize(UINT type, int width, int height);
    DECLARE_MESSAGE_MAP()
};

// ---------------------------------------------------------------------------
// The frame side.

// RepositionBars flags.
constexpr UINT reposDefault = 0;
constexpr UINT reposQuery = 1;

// Lays out the control bars among the children of `parent` whose ids lie in
// [first, last] along its edges, in the order they were created or docked
// (a docking side counts from the frame's EnableDocking, each bar docked
// there opening a row of its own), and puts child `leftOver` in what
// remains. With reposQuery nothing moves and `rectParam` receives what
// would remain; otherwise a non-null `rectParam` is the area to lay out in.
void RepositionBars(CWnd* parent, UINT first, UINT last, UINT leftOver, UINT flag = reposDefault,
                    RECT* rectParam = nullptr);

// What frames do with their bars (the frame classes call these from their
// members of the same names). The frame's sides open for docking at
// EnableDocking; DockControlBar docks a bar on its aligned side (or the
// side of `dockBarId`) behind the bars already there, and lays the frame out.
void FrameEnableDocking(CWnd* frame, DWORD dockStyle);
BOOL FrameDockControlBar(CWnd* frame, CControlBar* bar, UINT dockBarId = 0);
void FrameShowControlBar(CWnd* frame, CControlBar* bar, BOOL show);
// The frame's bar of child id `id` (the first one), null for none.
CControlBar* FrameGetControlBar(CWnd* frame, UINT id);
// The View commands ID_VIEW_STATUS_BAR / ID_VIEW_TOOLBAR: switch the bar of
// that id; FALSE when the frame has none. The menu item is checked while
// the bar is visible (FrameIsBarShown).
BOOL FrameBarCheck(CWnd* frame, UINT id);
BOOL FrameIsBarShown(CWnd* frame, UINT id);
// Those View commands on a frame's route (a frame's OnCmdMsg calls this
// after its own map): CN_COMMAND switches the bar (with a handler info it
// only answers that there is a handler), CN_UPDATE_COMMAND_UI checks the
// item while the bar is visible. FALSE for other ids and bars the frame lacks.
BOOL FrameBarCommand(CWnd* frame, UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo);
// The frame's control bars in layout order.
std::vector<CControlBar*> FrameControlBars(CWnd* frame);

// The layout of the frame's docked bars (side, order and visibility) kept
// under HKEY_CURRENT_USER "Software\<profile>\<application name>\BarState"
// (the application's m_pszAppName; "Korvo" without one). A saved layout is
// applied only to bars that match it (count and resources); a damaged or
// foreign one is ignored.
BOOL FrameSaveBarState(CWnd* frame, const char* profile);
BOOL FrameLoadBarState(CWnd* frame, const char* profile);

// Bars that changed what they show (panes, buttons, states) are reported to
// the backend that shows them; the Qt backend installs one.
class CBarObserver {
public:
    virtual ~CBarObserver() = default;
    // The backend lays the bars of `frame` out itself, outside the frame's
    // client area (RepositionBars then gives the whole area to the left-over
    // child); bars of other frames the layer lays out and they paint themselves.
    virtual bool OwnsBarLayout(CWnd* frame) const = 0;
    virtual void BarChanged(CControlBar* bar) = 0;
    // Where the backend has the bar now (the user may dock it elsewhere):
    // CBRS_ALIGN_ side and order among the bars; FALSE when it does not know.
    virtual BOOL BarPlacement(CControlBar* bar, DWORD* side, int* order) = 0;
    // The layer docked or moved a bar: the backend places it.
    virtual void BarDocked(CControlBar* bar) = 0;
};
void SetBarObserver(CBarObserver* observer);
CBarObserver* GetBarObserver();
