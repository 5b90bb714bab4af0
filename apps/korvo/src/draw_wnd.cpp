#include "draw_wnd.h"

#include <cmath>
#include <limits>

namespace {

// Mouse messages as the dispatcher takes them.
constexpr UINT kMove = WM_MOUSEMOVE;
constexpr UINT kLeftClick = WM_LBUTTONDOWN;
constexpr UINT kRightClick = WM_RBUTTONDOWN;

// Commands the window starts itself.
constexpr int kZoomWindow = 333;
constexpr int kZoomLarger = 329;
constexpr int kZoomSmaller = 330;

CDrawWndHost& NoHost() {
    static CDrawWndHost none;
    return none;
}

CDrawWndHost* g_host = nullptr;

// One set for all drawing windows: a press in one window and its release in
// another still make one click.
CDrawWnd::InputState g_input;

// The whole part of a scroll position; offsets beyond the int range (a view
// panned far out) stop at its ends instead of overflowing.
int WholePart(double value) {
    if (std::isnan(value)) return 0;
    if (value <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    if (value >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    return static_cast<int>(value);
}

// The lower end of a range of ± `v`: a paper size read from a damaged file
// may be the one int without a negative.
int Negated(int v) { return v == std::numeric_limits<int>::min() ? std::numeric_limits<int>::max() : -v; }

}  // namespace

void CDrawWnd::SetHost(CDrawWndHost* host) { g_host = host; }

CDrawWndHost& CDrawWnd::Host() { return g_host != nullptr ? *g_host : NoHost(); }

const CDrawWnd::InputState& CDrawWnd::Input() { return g_input; }

void CDrawWnd::ResetInput() { g_input = InputState{}; }

BEGIN_MESSAGE_MAP(CDrawWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_LBUTTONUP()
    ON_WM_RBUTTONUP()
    ON_WM_LBUTTONDOWN()
    ON_WM_RBUTTONDOWN()
    ON_WM_MBUTTONUP()
    ON_WM_MBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSEWHEEL()
    ON_WM_SIZE()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_WM_PAINT()
    // The drawing commands this window takes from the route (the child
    // frame offers every command to it first).
    ON_COMMAND_RANGE(270, 271, OnDrawingCommand)
    ON_COMMAND_RANGE(328, 328, OnDrawingCommand)
    ON_COMMAND_RANGE(333, 334, OnDrawingCommand)
    ON_COMMAND_RANGE(342, 342, OnDrawingCommand)
    ON_COMMAND_RANGE(560, 579, OnDrawingCommand)
    ON_COMMAND_RANGE(600, 604, OnDrawingCommand)
    ON_COMMAND_RANGE(606, 620, OnDrawingCommand)
    ON_COMMAND_RANGE(622, 625, OnDrawingCommand)
    ON_COMMAND_RANGE(629, 633, OnDrawingCommand)
    ON_COMMAND_RANGE(635, 646, OnDrawingCommand)
    ON_COMMAND_RANGE(648, 654, OnDrawingCommand)
    ON_COMMAND_RANGE(703, 705, OnDrawingCommand)
    ON_COMMAND_RANGE(800, 805, OnDrawingCommand)
    ON_COMMAND_RANGE(808, 813, OnDrawingCommand)
    ON_COMMAND_RANGE(815, 815, OnDrawingCommand)
    ON_COMMAND_RANGE(818, 819, OnDrawingCommand)
    ON_COMMAND_RANGE(1000, 1021, OnDrawingCommand)
    ON_COMMAND_RANGE(1023, 1024, OnDrawingCommand)
    ON_COMMAND_RANGE(1029, 1052, OnDrawingCommand)
END_MESSAGE_MAP()

BOOL CDrawWnd::PreCreateWindow(CREATESTRUCT& cs) {
    if (!CWnd::PreCreateWindow(cs)) return FALSE;
    // No WM_ERASEBKGND handler: the class brush is the background, white or
    // black as the drawing table says.
    CBrush background(Host().WhiteBackground() ? RGB(255, 255, 255) : RGB(0, 0, 0));
    cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, IDC_ARROW, &background);
    cs.dwExStyle |= WS_EX_CLIENTEDGE;
    cs.style &= ~WS_BORDER;
    return TRUE;
}

BOOL CDrawWnd::PreTranslateMessage(MSG* msg) {
    Host().PreTranslate(this, msg);
    return CWnd::PreTranslateMessage(msg);
}

int CDrawWnd::OnCreate(LPCREATESTRUCT cs) {
    if (CWnd::OnCreate(cs) == -1) return -1;
    CDrawWndHost& host = Host();
    if (host.ShowsScrollBars()) {
        // Positions are view offsets in pixels against a range of ± the
        // paper's millimetre numbers.
        ShowScrollBar(SB_BOTH, TRUE);
        SetScrollRange(SB_HORZ, Negated(host.PaperWidth()), host.PaperWidth(), FALSE);
        SetScrollRange(SB_VERT, Negated(host.PaperHeight()), host.PaperHeight(), FALSE);
        SetScrollPos(SB_HORZ, 0, TRUE);
        SetScrollPos(SB_VERT, 0, TRUE);
        ShowScrollBar(SB_BOTH, TRUE);
    }
    host.Created(this);
    return 0;
}

void CDrawWnd::StartChord(UINT flags, CPoint point) {
    g_input.chordOn = true;
    g_input.chordStart = point;
    Host().StartCommand(kZoomWindow);
    Host().OnMouse(this, kLeftClick, flags, point.x, point.y);  // the first corner
}

void CDrawWnd::OnLButtonDown(UINT flags, CPoint point) {
    g_input.lbuttonDown = true;
    g_input.lbuttonPt = point;
    if (!g_input.chordOn && (flags & MK_RBUTTON) != 0) StartChord(flags, point);
    Default();
}

void CDrawWnd::OnRButtonDown(UINT flags, CPoint point) {
    if (!g_input.chordOn && (flags & MK_LBUTTON) != 0) StartChord(flags, point);
    Default();
}

void CDrawWnd::OnLButtonUp(UINT flags, CPoint point) {
    if (g_input.chordOn) {
        // The second corner of the two-button zoom, where the button went up.
        g_input.chordEnd = point;
        Host().OnMouse(this, kLeftClick, flags, point.x, point.y);
    } else if (g_input.lbuttonDown) {
        // A left click counts at its release, at the point of its press.
        const CPoint pressed = g_input.lbuttonPt;
        Host().OnMouse(this, kLeftClick, flags, pressed.x, pressed.y);
    }
    g_input.lbuttonDown = false;
    Default();
}

void CDrawWnd::OnRButtonUp(UINT flags, CPoint point) {
    if (!g_input.chordOn) {
        CDrawWndHost& host = Host();
        // With a first point taken and no rubber band on screen the release
        // would act on nothing the user sees: it is swallowed.
        if (!(host.FirstPointHeld() && host.ScreenFresh())) {
            host.OnMouse(this, kRightClick, flags, point.x, point.y);
        }
    }
    if ((flags & MK_LBUTTON) == 0) g_input.chordOn = false;
    Default();
}

void CDrawWnd::OnMButtonDown(UINT, CPoint point) {
    Host().SetPanAnchor(point.x, point.y);
    ::SetCursor(kResourceCursorBase + kPanCursor);
    Default();
}

void CDrawWnd::OnMButtonUp(UINT, CPoint) { Default(); }

void CDrawWnd::OnMouseMove(UINT flags, CPoint point) {
    CDrawWndHost& host = Host();
    if (host.IsCurrentDrawingWindow(m_hWnd)) {
        host.OnMouse(this, kMove, flags, point.x, point.y);
    } else {
        host.DragIntoWindow(this, flags, point.x, point.y);
    }
    Default();
}

BOOL CDrawWnd::OnMouseWheel(UINT, short delta, CPoint) {
    // Towards the user enlarges, away reduces, one zoom step a notch.
    if (delta < 0) {
        Host().StartCommand(kZoomLarger);
    } else if (delta > 0) {
        Host().StartCommand(kZoomSmaller);
    }
    return static_cast<BOOL>(Default());
}

void CDrawWnd::OnSize(UINT type, int width, int height) {
    Default();
    if (width <= 0 || height <= 0) return;
    Host().Resized(this, type, width, height);
}

void CDrawWnd::OnHScroll(UINT code, UINT position, CScrollBar*) {
    ScrollView(WM_HSCROLL, code, static_cast<int16_t>(position));
}

void CDrawWnd::OnVScroll(UINT code, UINT position, CScrollBar*) {
    ScrollView(WM_VSCROLL, code, static_cast<int16_t>(position));
}

void CDrawWnd::ScrollView(UINT message, UINT code, int position) {
    CRect client;
    GetClientRect(&client);
    const bool vertical = message == WM_VSCROLL;
    const int bar = vertical ? SB_VERT : SB_HORZ;
    const double extent = vertical ? client.Height() : client.Width();
    CDrawWndHost& host = Host();
    const double offset = host.ViewOffset(bar);
    double step = extent / 40.0;
    if (code == SB_THUMBPOSITION) {
        step = position - offset;
    } else if (code == SB_PAGEUP || code == SB_PAGEDOWN) {
        step = extent / 5.0;
    }
    if (code == SB_LINEUP || code == SB_PAGEUP) step = -step;
    SetScrollPos(bar, code != SB_ENDSCROLL ? WholePart(step + offset) : WholePart(offset), TRUE);
    if (code <= SB_THUMBPOSITION) {
        host.Pan(vertical ? 0.0 : step, vertical ? step : 0.0);
    }
}

void CDrawWnd::OnPaint() {
    CPaintDC dc(this);
    Host().Paint(this, &dc);
}

void CDrawWnd::OnDrawingCommand(UINT id) { Host().RouteCommand(id); }
