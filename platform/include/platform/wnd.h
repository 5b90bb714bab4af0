// The window layer's core: window ids, command targets and windows with
// message maps, the send and post queue, timers, the paint model, cursors
// and the application's run loop.
//
// Everything here is Qt-free, so the core libraries reach windows through
// it without linking Qt. The layer keeps the state of every window (its
// rectangle, style, text, invalid area, scroll bars, surface); a backend
// shows it. Without an installed backend the headless one runs: windows
// exist only as state, their surfaces record primitives (CRecordingSurface)
// and the loop ends when nothing can arrive any more. The Qt Widgets
// backend lives in platform/wnd (platform_wnd) and is installed by each
// program at start.
//
// One thread: every call is made on the thread that runs the loop.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/dc.h"
#include "platform/resource.h"
#include "platform/types.h"
#include "platform/window.h"

using WPARAM = uintptr_t;
using LPARAM = intptr_t;
using LRESULT = intptr_t;
using HINSTANCE = void*;
using HMENU = uint32_t;
// Cursors are ids: the standard IDC_ values, or a cursor resource id
// + kResourceCursorBase.
using HCURSOR = uint32_t;

constexpr WORD LOWORD(uintptr_t v) { return static_cast<WORD>(v & 0xFFFF); }
constexpr WORD HIWORD(uintptr_t v) { return static_cast<WORD>((v >> 16) & 0xFFFF); }
constexpr LPARAM MAKELPARAM(int lo, int hi) {
    return static_cast<LPARAM>(static_cast<int32_t>((static_cast<uint32_t>(hi) << 16) |
                                                    (static_cast<uint32_t>(lo) & 0xFFFF)));
}
constexpr WPARAM MAKEWPARAM(int lo, int hi) {
    return static_cast<WPARAM>((static_cast<uint32_t>(hi) << 16) | (static_cast<uint32_t>(lo) & 0xFFFF));
}
// Signed client coordinates of a mouse message.
constexpr int GET_X_LPARAM(LPARAM l) { return static_cast<int16_t>(l & 0xFFFF); }
constexpr int GET_Y_LPARAM(LPARAM l) { return static_cast<int16_t>((l >> 16) & 0xFFFF); }

// Messages.
constexpr UINT WM_NULL = 0x0000;
constexpr UINT WM_CREATE = 0x0001;
constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_MOVE = 0x0003;
constexpr UINT WM_SIZE = 0x0005;
constexpr UINT WM_ACTIVATE = 0x0006;
constexpr UINT WM_SETFOCUS = 0x0007;
constexpr UINT WM_KILLFOCUS = 0x0008;
constexpr UINT WM_PAINT = 0x000F;
constexpr UINT WM_SETTEXT = 0x000C;  // lParam: the CP932 text; SetWindowText sends it
constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_QUIT = 0x0012;
constexpr UINT WM_ERASEBKGND = 0x0014;
constexpr UINT WM_NCDESTROY = 0x0082;
constexpr UINT WM_KEYDOWN = 0x0100;
constexpr UINT WM_KEYUP = 0x0101;
constexpr UINT WM_CHAR = 0x0102;
constexpr UINT WM_COMMAND = 0x0111;
constexpr UINT WM_TIMER = 0x0113;
constexpr UINT WM_HSCROLL = 0x0114;
constexpr UINT WM_VSCROLL = 0x0115;
constexpr UINT WM_MOUSEMOVE = 0x0200;
constexpr UINT WM_LBUTTONDOWN = 0x0201;
constexpr UINT WM_LBUTTONUP = 0x0202;
constexpr UINT WM_LBUTTONDBLCLK = 0x0203;
constexpr UINT WM_RBUTTONDOWN = 0x0204;
constexpr UINT WM_RBUTTONUP = 0x0205;
constexpr UINT WM_RBUTTONDBLCLK = 0x0206;
constexpr UINT WM_MBUTTONDOWN = 0x0207;
constexpr UINT WM_MBUTTONUP = 0x0208;
constexpr UINT WM_MBUTTONDBLCLK = 0x0209;
constexpr UINT WM_MOUSEWHEEL = 0x020A;
// Posted to a window when the pointer leaves it (whether or not it asked
// for it).
constexpr UINT WM_MOUSELEAVE = 0x02A3;
constexpr UINT WM_MDIACTIVATE = 0x0222;
constexpr UINT WM_DROPFILES = 0x0233;
// Sent to every visible window when the loop has nothing left to do (the
// queue empty, no handler running): bars update their buttons from the route.
constexpr UINT WM_IDLEUPDATECMDUI = 0x0363;
constexpr UINT WM_USER = 0x0400;

// Mouse key flags: the buttons held after the event and the modifiers.
constexpr UINT MK_LBUTTON = 0x0001;
constexpr UINT MK_RBUTTON = 0x0002;
constexpr UINT MK_SHIFT = 0x0004;
constexpr UINT MK_CONTROL = 0x0008;
constexpr UINT MK_MBUTTON = 0x0010;

// Class styles.
constexpr UINT CS_VREDRAW = 0x0001;
constexpr UINT CS_HREDRAW = 0x0002;
constexpr UINT CS_DBLCLKS = 0x0008;
constexpr UINT CS_PARENTDC = 0x0080;  // draws in its parent's pixels
constexpr UINT CS_SAVEBITS = 0x0800;
constexpr UINT CS_BYTEALIGNWINDOW = 0x2000;

// Window styles: platform/resource.h (dialog templates carry them).

// Extended window styles.
constexpr DWORD WS_EX_CLIENTEDGE = 0x00000200;
constexpr DWORD WS_EX_TOPMOST = 0x00000008;
// A child window that takes no input: the pointer's clicks and moves reach
// the windows below it, and it never has the keyboard focus.
constexpr DWORD WS_EX_TRANSPARENT = 0x00000020;

// ShowWindow.
constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_SHOWMINIMIZED = 2;
constexpr int SW_SHOWMAXIMIZED = 3;
constexpr int SW_SHOW = 5;
constexpr int SW_MINIMIZE = 6;
constexpr int SW_SHOWNA = 8;
constexpr int SW_RESTORE = 9;

// WM_SIZE kinds.
constexpr UINT SIZE_RESTORED = 0;
constexpr UINT SIZE_MINIMIZED = 1;
constexpr UINT SIZE_MAXIMIZED = 2;

// A window's scroll bars (SB_HORZ and SB_VERT are in window.h): both at
// once, their thickness (the client area gives them its right and bottom
// strips), and the codes of WM_HSCROLL / WM_VSCROLL, the low word of
// wParam; the high word is the thumb's position as a signed 16-bit number.
// A user's action on a bar ends with SB_ENDSCROLL.
constexpr int SB_BOTH = 3;
constexpr int kScrollBarSize = 16;
constexpr UINT SB_LINEUP = 0;
constexpr UINT SB_LINELEFT = 0;
constexpr UINT SB_LINEDOWN = 1;
constexpr UINT SB_LINERIGHT = 1;
constexpr UINT SB_PAGEUP = 2;
constexpr UINT SB_PAGELEFT = 2;
constexpr UINT SB_PAGEDOWN = 3;
constexpr UINT SB_PAGERIGHT = 3;
constexpr UINT SB_THUMBPOSITION = 4;
constexpr UINT SB_THUMBTRACK = 5;
constexpr UINT SB_TOP = 6;
constexpr UINT SB_LEFT = 6;
constexpr UINT SB_BOTTOM = 7;
constexpr UINT SB_RIGHT = 7;
constexpr UINT SB_ENDSCROLL = 8;

// Standard cursors.
constexpr HCURSOR IDC_ARROW = 32512;
constexpr HCURSOR IDC_IBEAM = 32513;
constexpr HCURSOR IDC_WAIT = 32514;
constexpr HCURSOR IDC_CROSS = 32515;
constexpr HCURSOR IDC_SIZEALL = 32646;
constexpr HCURSOR IDC_HAND = 32649;
constexpr HCURSOR kResourceCursorBase = 0x10000;

// CW_USEDEFAULT for positions and sizes.
constexpr int CW_USEDEFAULT = static_cast<int>(0x80000000);

// ---------------------------------------------------------------------------
// Points and rectangles with the class library's helpers.

class CPoint : public POINT {
public:
    CPoint() : POINT{0, 0} {}
    CPoint(int x0, int y0) : POINT{x0, y0} {}
    CPoint(POINT p) : POINT(p) {}
    bool operator==(const CPoint& o) const { return x == o.x && y == o.y; }
    bool operator!=(const CPoint& o) const { return !(*this == o); }
};

class CSize : public SIZE {
public:
    CSize() : SIZE{0, 0} {}
    CSize(int cx0, int cy0) : SIZE{cx0, cy0} {}
};

class CRect : public RECT {
public:
    CRect() : RECT{0, 0, 0, 0} {}
    CRect(int l, int t, int r, int b) : RECT{l, t, r, b} {}
    CRect(const RECT& r) : RECT(r) {}
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool PtInRect(POINT p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
    void OffsetRect(int dx, int dy) { left += dx; right += dx; top += dy; bottom += dy; }
    operator RECT*() { return this; }
    operator const RECT*() const { return this; }
    bool operator==(const CRect& o) const {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
};

// ---------------------------------------------------------------------------
// Window ids.
//
// An id is the program's role in the top 8 bits and a per-process counter in
// the low 24 bits, never reused, so ids stay unique among the programs of an
// instance that file and compare them.
enum class ProgramRole : uint8_t { kTests = 0, kKorvo = 1, kLibManager = 2, kZemMail = 3, kPlotDrv = 4, kSetup = 5 };
void SetProgramRole(ProgramRole role);
ProgramRole GetProgramRole();
// Whether a window of another program (its role differs) is alive; the
// program's link to its peers installs the answer. Without one, FALSE.
using ForeignWindowQuery = std::function<bool(HWND)>;
void SetForeignWindowQuery(ForeignWindowQuery query);

BOOL IsWindow(HWND window);

// ---------------------------------------------------------------------------
// Messages.

struct MSG {
    HWND hwnd = kNoWindow;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    DWORD time = 0;
    POINT pt{0, 0};
};

// WM_NOTIFY (0x004E): wParam the control's id, lParam a pointer to an
// NMHDR, or to a larger record that begins with one.
constexpr UINT WM_NOTIFY = 0x004E;
struct NMHDR {
    HWND hwndFrom = kNoWindow;
    uintptr_t idFrom = 0;
    UINT code = 0;
};

struct CREATESTRUCT {
    void* lpCreateParams = nullptr;
    HINSTANCE hInstance = nullptr;
    HMENU hMenu = 0;
    HWND hwndParent = kNoWindow;
    int cy = 0;
    int cx = 0;
    int y = 0;
    int x = 0;
    UINT style = 0;
    const char* lpszName = nullptr;
    const char* lpszClass = nullptr;
    DWORD dwExStyle = 0;
};
using LPCREATESTRUCT = CREATESTRUCT*;

class CCmdTarget;
class CWnd;
class CScrollBar;
class CMenu;

struct AFX_MSGMAP_ENTRY {
    UINT nMessage;  // WM_COMMAND for commands and control notifications
    UINT nCode;     // notification code of WM_COMMAND entries
    UINT nID;       // first and last command id (0, 0 for window messages)
    UINT nLastID;
    LRESULT (*pfn)(CCmdTarget* target, const MSG& msg);  // null ends the map
};

struct AFX_MSGMAP {
    const AFX_MSGMAP* (*pfnGetBaseMap)();  // null for the root
    const AFX_MSGMAP_ENTRY* lpEntries;
};

// Asked with OnCmdMsg when only the presence of a handler is wanted
// (command enabling): filled in, the handler is not run.
struct AFX_CMDHANDLERINFO {
    CCmdTarget* pTarget = nullptr;
};

// The base of everything that takes commands.
class CCmdTarget {
public:
    CCmdTarget() = default;
    virtual ~CCmdTarget() = default;
    CCmdTarget(const CCmdTarget&) = delete;
    CCmdTarget& operator=(const CCmdTarget&) = delete;

    // Runs the handler of command `id` with notification `code` from this
    // object's map (most derived class first); TRUE when one was found.
    // With `handlerInfo`, only reports whether a handler exists.
    virtual BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo);

    // The application's wait cursor.
    void BeginWaitCursor();
    void EndWaitCursor();

protected:
    static const AFX_MSGMAP* GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;
    // The first entry of the map chain for a window message, or null.
    const AFX_MSGMAP_ENTRY* FindMessageEntry(UINT message) const;
};

#define DECLARE_MESSAGE_MAP()                         \
protected:                                            \
    static const AFX_MSGMAP* GetThisMessageMap();     \
    const AFX_MSGMAP* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                       \
    const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
    const AFX_MSGMAP* theClass::GetThisMessageMap() {                                \
        using ThisClass [[maybe_unused]] = theClass;                                  \
        using TheBaseClass = baseClass;                                               \
        static const AFX_MSGMAP_ENTRY messageEntries[] = {
#define END_MESSAGE_MAP()                                                     \
    {0, 0, 0, 0, nullptr}};                                                   \
    static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap,   \
                                          &messageEntries[0]};                \
    return &messageMap;                                                       \
    }

#define KORVO_MSG_THUNK(body) \
    [](CCmdTarget* target_, const MSG& msg_) -> LRESULT { \
        ThisClass* self_ = static_cast<ThisClass*>(target_); \
        (void)self_; (void)msg_;                             \
        body                                                 \
    }
#define KORVO_MSG_POINT CPoint(GET_X_LPARAM(msg_.lParam), GET_Y_LPARAM(msg_.lParam))

#define ON_COMMAND(id, fn) \
    {WM_COMMAND, 0, static_cast<UINT>(id), static_cast<UINT>(id), KORVO_MSG_THUNK(self_->fn(); return 0;)},
#define ON_COMMAND_RANGE(first, last, fn)                                        \
    {WM_COMMAND, 0, static_cast<UINT>(first), static_cast<UINT>(last),           \
     KORVO_MSG_THUNK(self_->fn(static_cast<UINT>(LOWORD(msg_.wParam))); return 0;)},
#define ON_CONTROL(code, id, fn) \
    {WM_COMMAND, static_cast<UINT>(code), static_cast<UINT>(id), static_cast<UINT>(id), KORVO_MSG_THUNK(self_->fn(); return 0;)},
#define ON_CONTROL_RANGE(code, first, last, fn)                                  \
    {WM_COMMAND, static_cast<UINT>(code), static_cast<UINT>(first), static_cast<UINT>(last), \
     KORVO_MSG_THUNK(self_->fn(static_cast<UINT>(LOWORD(msg_.wParam))); return 0;)},
// WM_NOTIFY of control `id` with notification `code`: fn(NMHDR*, LRESULT*),
// the handler's result is what SendMessage answers the control.
#define ON_NOTIFY(code, id, fn)                                                   \
    {WM_NOTIFY, static_cast<UINT>(code), static_cast<UINT>(id), static_cast<UINT>(id), \
     KORVO_MSG_THUNK(LRESULT r_ = 0; self_->fn(reinterpret_cast<NMHDR*>(msg_.lParam), &r_); return r_;)},
#define ON_MESSAGE(message, fn) \
    {static_cast<UINT>(message), 0, 0, 0, KORVO_MSG_THUNK(return self_->fn(msg_.wParam, msg_.lParam);)},
#define ON_WM_CREATE() \
    {WM_CREATE, 0, 0, 0, KORVO_MSG_THUNK(return self_->OnCreate(reinterpret_cast<LPCREATESTRUCT>(msg_.lParam));)},
#define ON_WM_DESTROY() {WM_DESTROY, 0, 0, 0, KORVO_MSG_THUNK(self_->OnDestroy(); return 0;)},
#define ON_WM_CLOSE() {WM_CLOSE, 0, 0, 0, KORVO_MSG_THUNK(self_->OnClose(); return 0;)},
#define ON_WM_PAINT() {WM_PAINT, 0, 0, 0, KORVO_MSG_THUNK(self_->OnPaint(); return 0;)},
#define ON_WM_ERASEBKGND() \
    {WM_ERASEBKGND, 0, 0, 0, KORVO_MSG_THUNK(return self_->OnEraseBkgnd(reinterpret_cast<CDC*>(msg_.wParam));)},
#define ON_WM_SIZE()                                                                      \
    {WM_SIZE, 0, 0, 0, KORVO_MSG_THUNK(self_->OnSize(static_cast<UINT>(msg_.wParam),      \
                                                     LOWORD(msg_.lParam), HIWORD(msg_.lParam)); return 0;)},
#define ON_WM_MOVE() \
    {WM_MOVE, 0, 0, 0, KORVO_MSG_THUNK(self_->OnMove(GET_X_LPARAM(msg_.lParam), GET_Y_LPARAM(msg_.lParam)); return 0;)},
#define ON_WM_TIMER() {WM_TIMER, 0, 0, 0, KORVO_MSG_THUNK(self_->OnTimer(static_cast<UINT>(msg_.wParam)); return 0;)},
#define ON_WM_SETFOCUS() \
    {WM_SETFOCUS, 0, 0, 0, KORVO_MSG_THUNK(self_->OnSetFocus(CWnd::FromHandle(static_cast<HWND>(msg_.wParam))); return 0;)},
#define ON_WM_KILLFOCUS() \
    {WM_KILLFOCUS, 0, 0, 0, KORVO_MSG_THUNK(self_->OnKillFocus(CWnd::FromHandle(static_cast<HWND>(msg_.wParam))); return 0;)},
#define ON_WM_ACTIVATE()                                                                        \
    {WM_ACTIVATE, 0, 0, 0, KORVO_MSG_THUNK(self_->OnActivate(LOWORD(msg_.wParam),                 \
        CWnd::FromHandle(static_cast<HWND>(msg_.lParam)), HIWORD(msg_.wParam)); return 0;)},
#define ON_WM_MDIACTIVATE()                                                                     \
    {WM_MDIACTIVATE, 0, 0, 0, KORVO_MSG_THUNK(self_->OnMDIActivate(                              \
        static_cast<HWND>(msg_.lParam) == self_->GetSafeHwnd(),                                  \
        CWnd::FromHandle(static_cast<HWND>(msg_.lParam)),                                        \
        CWnd::FromHandle(static_cast<HWND>(msg_.wParam))); return 0;)},
#define KORVO_ON_MOUSE(message, fn) \
    {message, 0, 0, 0, KORVO_MSG_THUNK(self_->fn(static_cast<UINT>(msg_.wParam), KORVO_MSG_POINT); return 0;)},
#define ON_WM_MOUSEMOVE() KORVO_ON_MOUSE(WM_MOUSEMOVE, OnMouseMove)
#define ON_WM_LBUTTONDOWN() KORVO_ON_MOUSE(WM_LBUTTONDOWN, OnLButtonDown)
#define ON_WM_LBUTTONUP() KORVO_ON_MOUSE(WM_LBUTTONUP, OnLButtonUp)
#define ON_WM_LBUTTONDBLCLK() KORVO_ON_MOUSE(WM_LBUTTONDBLCLK, OnLButtonDblClk)
#define ON_WM_RBUTTONDOWN() KORVO_ON_MOUSE(WM_RBUTTONDOWN, OnRButtonDown)
#define ON_WM_RBUTTONUP() KORVO_ON_MOUSE(WM_RBUTTONUP, OnRButtonUp)
#define ON_WM_RBUTTONDBLCLK() KORVO_ON_MOUSE(WM_RBUTTONDBLCLK, OnRButtonDblClk)
#define ON_WM_MBUTTONDOWN() KORVO_ON_MOUSE(WM_MBUTTONDOWN, OnMButtonDown)
#define ON_WM_MBUTTONUP() KORVO_ON_MOUSE(WM_MBUTTONUP, OnMButtonUp)
// The wheel's point is in screen coordinates, as the message carries it.
#define ON_WM_MOUSEWHEEL()                                                                         \
    {WM_MOUSEWHEEL, 0, 0, 0, KORVO_MSG_THUNK(return self_->OnMouseWheel(LOWORD(msg_.wParam),        \
        static_cast<short>(HIWORD(msg_.wParam)), KORVO_MSG_POINT);)},
// The bar is the control that sent the message (a track bar, an up-down:
// its object, to be cast to its class) and null for a window's own bars.
#define KORVO_MSG_BAR reinterpret_cast<CScrollBar*>(CWnd::FromHandle(static_cast<HWND>(msg_.lParam)))
#define ON_WM_HSCROLL()                                                                        \
    {WM_HSCROLL, 0, 0, 0, KORVO_MSG_THUNK(self_->OnHScroll(LOWORD(msg_.wParam),                 \
        static_cast<UINT>(static_cast<short>(HIWORD(msg_.wParam))), KORVO_MSG_BAR); return 0;)},
#define ON_WM_VSCROLL()                                                                        \
    {WM_VSCROLL, 0, 0, 0, KORVO_MSG_THUNK(self_->OnVScroll(LOWORD(msg_.wParam),                 \
        static_cast<UINT>(static_cast<short>(HIWORD(msg_.wParam))), KORVO_MSG_BAR); return 0;)},

// ---------------------------------------------------------------------------
// Windows.

// What a window class gives its windows.
struct WindowClass {
    UINT style = 0;              // CS_ bits
    HCURSOR cursor = IDC_ARROW;  // 0: none, the window keeps what SetCursor set
    bool hasBackground = true;   // the class brush fills invalid areas first
    COLORREF background = RGB(255, 255, 255);
    UINT icon = 0;
};
// Registers a class and answers its name (kept for the process's life).
const char* AfxRegisterWndClass(UINT style, HCURSOR cursor = 0, const CBrush* background = nullptr,
                                UINT icon = 0);
// The class registered under `name`; the default class (arrow, white
// brush, no style) for an unknown or null name.
WindowClass FindWindowClass(const char* name);
// Gives one window another class brush: the colour its invalid areas are
// filled with from its next paint on. FALSE for no window.
BOOL SetWindowBackground(HWND window, COLORREF colour);

// What a window is to the backend, which chooses its native form by it: a
// plain window, a frame (menu bar and decorations around its client area),
// the MDI client of a frame, an MDI child frame, and the bars of a frame.
enum class WindowKind : uint8_t {
    kPlain = 0,
    kFrame,
    kMdiClient,
    kMdiChild,
    kControlBar,
    kToolBar,
    kStatusBar,
    kDialog,  // a dialog (dialog.h): a popup above its owner, or a child form
    // Dialog controls (controls.h).
    kEdit,
    kButton,
    kStatic,
    kComboBox,
    kListBox,
    kTrackBar,
    kUpDown,
    kProgress,
};

class CWnd : public CCmdTarget {
public:
    CWnd() = default;
    // Destroys the window if it still exists.
    ~CWnd() override;

    HWND m_hWnd = kNoWindow;
    HWND GetSafeHwnd() const { return m_hWnd; }
    operator HWND() const { return m_hWnd; }
    // The object of a window of this program, null for none.
    static CWnd* FromHandle(HWND window);

    // Creating. Position and size are in the parent's client coordinates
    // (the screen for a top-level window); WM_CREATE is sent before Create
    // returns, and a handler answering -1 fails the creation.
    virtual BOOL Create(const char* className, const char* windowName, UINT style, const RECT& rect,
                        CWnd* parent, UINT id, void* createParams = nullptr);
    BOOL CreateEx(DWORD exStyle, const char* className, const char* windowName, UINT style,
                  const RECT& rect, CWnd* parent, UINT id, void* createParams = nullptr);
    virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
    virtual BOOL DestroyWindow();
    // Makes this object (without a window) the one of an existing window:
    // it receives the window's messages from now on, and the window's
    // former object is left without one. FALSE for no such window.
    BOOL SubclassWindow(HWND window);
    // The native form the window gets when it is created.
    virtual WindowKind GetWindowKind() const { return WindowKind::kPlain; }

    // Messages.
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual BOOL PreTranslateMessage(MSG* msg);
    virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    // WM_NOTIFY: runs the ON_NOTIFY entry of the sender's id and code (most
    // derived class first); FALSE when there is none.
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result);
    // Runs the default processing of the message being handled.
    LRESULT Default();
    // Called after the window is gone (WM_NCDESTROY); frames delete themselves here.
    virtual void PostNcDestroy() {}

    // Modal loop of this window: pumps until EndModalLoop; answers its code.
    int RunModalLoop();
    void EndModalLoop(int result);

    // State.
    CWnd* GetParent() const;
    UINT GetStyle() const;
    int GetDlgCtrlID() const;
    BOOL ShowWindow(int command);
    BOOL IsWindowVisible() const;
    void UpdateWindow();
    BOOL EnableWindow(BOOL enable = TRUE);
    BOOL IsWindowEnabled() const;
    void SetWindowText(const char* text);
    int GetWindowText(char* buffer, int size) const;
    int GetWindowTextLength() const;
    void MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE);
    void MoveWindow(const RECT* rect, BOOL repaint = TRUE);
    void GetClientRect(RECT* rect) const;
    void GetWindowRect(RECT* rect) const;  // screen coordinates
    void ClientToScreen(POINT* point) const;
    void ClientToScreen(RECT* rect) const;
    void ScreenToClient(POINT* point) const;
    void ScreenToClient(RECT* rect) const;
    void Invalidate(BOOL erase = TRUE);
    void InvalidateRect(const RECT* rect, BOOL erase = TRUE);
    void ValidateRect(const RECT* rect);
    CWnd* SetFocus();
    static CWnd* GetFocus();
    UINT SetTimer(UINT id, UINT elapse, void* unused = nullptr);
    BOOL KillTimer(UINT id);
    void SetScrollRange(int bar, int minimum, int maximum, BOOL redraw = TRUE);
    int SetScrollPos(int bar, int position, BOOL redraw = TRUE);
    int GetScrollPos(int bar) const;
    void GetScrollRange(int bar, int* minimum, int* maximum) const;
    void ShowScrollBar(int bar, BOOL show = TRUE);
    // The menu bar of a top-level window (menu.h).
    CMenu* GetMenu() const;
    BOOL SetMenu(CMenu* menu);
    void DrawMenuBar();

    // Default handlers: the default processing of their message.
    int OnCreate(LPCREATESTRUCT) { return static_cast<int>(Default()); }
    void OnDestroy() { Default(); }
    void OnClose() { Default(); }
    void OnPaint() { Default(); }
    BOOL OnEraseBkgnd(CDC*) { return static_cast<BOOL>(Default()); }
    void OnSize(UINT, int, int) { Default(); }
    void OnMove(int, int) { Default(); }
    void OnTimer(UINT) { Default(); }
    void OnSetFocus(CWnd*) { Default(); }
    void OnKillFocus(CWnd*) { Default(); }
    void OnActivate(UINT, CWnd*, BOOL) { Default(); }
    void OnMDIActivate(BOOL, CWnd*, CWnd*) { Default(); }
    void OnMouseMove(UINT, CPoint) { Default(); }
    void OnLButtonDown(UINT, CPoint) { Default(); }
    void OnLButtonUp(UINT, CPoint) { Default(); }
    void OnLButtonDblClk(UINT, CPoint) { Default(); }
    void OnRButtonDown(UINT, CPoint) { Default(); }
    void OnRButtonUp(UINT, CPoint) { Default(); }
    void OnRButtonDblClk(UINT, CPoint) { Default(); }
    void OnMButtonDown(UINT, CPoint) { Default(); }
    void OnMButtonUp(UINT, CPoint) { Default(); }
    BOOL OnMouseWheel(UINT, short, CPoint) { return static_cast<BOOL>(Default()); }
    void OnHScroll(UINT, UINT, CScrollBar*) { Default(); }
    void OnVScroll(UINT, UINT, CScrollBar*) { Default(); }

protected:
    static const AFX_MSGMAP* GetThisMessageMap();
    const AFX_MSGMAP* GetMessageMap() const override;

private:
    friend struct WndAccess;
    int modalResult_ = 0;
    bool inModal_ = false;
};

// Free functions on window ids (the core libraries hold ids, not objects).
LRESULT SendMessage(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
BOOL PostMessage(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
// Ends the program's run loop (and every modal loop on the way) with the code.
void PostQuitMessage(int exitCode);
// True from PostQuitMessage until the run loop has ended: a backend's own
// modal boxes end too.
bool QuitPosted();
// The message being handled; null outside a handler.
const MSG* GetCurrentMessage();
BOOL DestroyWindow(HWND window);
BOOL ShowWindow(HWND window, int command);
// The top-level window holding `window` comes to the front and `window`
// takes the focus. FALSE for no window.
BOOL SetForegroundWindow(HWND window);
// A top-level window stays above the others (WS_EX_TOPMOST) or no longer
// does. FALSE for no window.
BOOL SetWindowTopmost(HWND window, BOOL topmost);
BOOL UpdateWindow(HWND window);
BOOL ClientToScreen(HWND window, POINT* point);
BOOL ScreenToClient(HWND window, POINT* point);
HWND GetParent(HWND window);
// Shows or hides SB_HORZ, SB_VERT or SB_BOTH (the ranges and positions are
// set with window.h's SetScrollRange / SetScrollPos); FALSE for no window.
BOOL ShowScrollBar(HWND window, int bar, BOOL show = TRUE);
// The child windows of `parent` in the order they were created; with
// kNoWindow the top-level windows.
std::vector<HWND> GetChildWindows(HWND parent);
HWND SetFocus(HWND window);
HWND GetFocus();
// SetTimer answers `id`, or 1 for id 0; KillTimer takes either. The
// interval is at least 10 ms.
UINT SetTimer(HWND window, UINT id, UINT elapse, void* unused = nullptr);
BOOL KillTimer(HWND window, UINT id);

// Cursors.
HCURSOR LoadCursor(HINSTANCE instance, HCURSOR cursor);
// Shows `cursor` over the window under the pointer until the next mouse
// move there restores the window's class cursor; answers the previous one.
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR GetCursor();
BOOL SetCursorPos(int x, int y);
BOOL GetCursorPos(POINT* point);

// ---------------------------------------------------------------------------
// The application.

class CWinApp : public CCmdTarget {
public:
    explicit CWinApp(const char* appName = nullptr);
    ~CWinApp() override;

    virtual BOOL InitInstance() { return TRUE; }
    // The run loop: messages until the main window is destroyed or
    // PostQuitMessage; answers ExitInstance's code.
    virtual int Run();
    virtual int ExitInstance();
    virtual BOOL PreTranslateMessage(MSG* msg);

    HCURSOR LoadCursor(UINT resourceId) const { return kResourceCursorBase + resourceId; }

    CWnd* m_pMainWnd = nullptr;
    int m_nCmdShow = SW_SHOWNORMAL;
    std::string m_pszAppName;  // CP932

protected:
    static const AFX_MSGMAP* GetThisMessageMap();
    const AFX_MSGMAP* GetMessageMap() const override;

private:
    int exitCode_ = 0;
};

// The program's start: InitInstance, then (when it succeeds) the run loop;
// every remaining window is destroyed before it answers the exit code.
int AfxWinMain(CWinApp& app);
CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();

// ---------------------------------------------------------------------------
// The loop's parts, for backends, modal dialogs and tests.

// Dispatches what is waiting now: first the handlers of watched
// descriptors that can be read, then the posted messages queued before the
// call, then the paints, then the timers that are due. Messages posted by
// the handlers wait for the next call. Answers how many were dispatched.
int DispatchPendingMessages();
// File descriptors the loop serves on its own thread (the sockets of the
// link between the programs): `onReadable` runs at the start of a round
// whenever the descriptor can be read or was closed at the other end; it
// reads and posts messages. Watching a descriptor again replaces its
// handler; a handler may unwatch its own descriptor. While a descriptor is
// watched, something can still arrive, so the headless loop waits for it.
void WatchDescriptor(int fd, std::function<void()> onReadable);
void UnwatchDescriptor(int fd);
// Pumps until `done` answers true, PostQuitMessage is called, or nothing
// can arrive any more (headless, no message, paint, timer or watched
// descriptor is left).
// Answers false when it stopped for a quit or for nothing left.
bool PumpMessagesUntil(const std::function<bool()>& done);
// Milliseconds until the next timer is due (0 when one is due), -1 for none.
int NextTimerDue();
// Shows what the handlers drew through client DCs.
void PresentSurfaces();
// Puts the windows shown so far on the screen with their pixels, before
// the loop's thread goes into a long work: the window system shows them
// (a window just shown is waited for a moment, no longer) and no handler
// runs meanwhile; input stays queued for the loop.
void ShowOnScreenNow();
// Destroys every window still there (the program's end, and tests).
void DestroyAllWindows();

// Mouse input in Win32 form, queued for the window: `message` one of the
// WM_MOUSEMOVE .. WM_MOUSEWHEEL messages, `flags` the MK_ bits after the
// event, `client` the point in the window's client coordinates, `wheel` the
// wheel's delta (positive away from the user). A double click turns the
// second press still waiting in the queue into WM_xBUTTONDBLCLK, or, for a
// window whose class lacks CS_DBLCLKS, leaves it the press it is (without a
// waiting press it is queued as the one or the other). The backends turn
// their events into this call, and tests call it to simulate input.
void PostMouseInput(HWND window, UINT message, UINT flags, POINT client, int wheel = 0);
