// The guide's message: a small tip window beside the cursor, a child of the
// drawing window it belongs to.
#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "navigate/navigate.h"
#include "platform/window.h"

namespace {

constexpr int kPad = 3;                       // text to frame, pixels
constexpr int kOffsetX = 14, kOffsetY = 18;  // tip to cursor, clear of the pointer
constexpr COLORREF kTipBack = RGB(255, 255, 225);
constexpr COLORREF kTipText = RGB(0, 0, 0);

class CNaviTip : public CWnd {
public:
    std::string text;  // CP932

protected:
    void OnPaint() {
        CPaintDC dc(this);
        RECT r{};
        GetClientRect(&r);
        dc.FillSolidRect(&r, kTipBack);
        CBrush frame(kTipText);
        dc.FrameRect(&r, &frame);
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextColor(kTipText);
        dc.TextOut(kPad, kPad, text.c_str());
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CNaviTip, CWnd)
    ON_WM_PAINT()
END_MESSAGE_MAP()

struct TipState {
    std::unique_ptr<CNaviTip> tip;
    HWND owner = kNoWindow;
};

// Never destroyed: the window layer's own statics may be gone by the time
// static destructors run.
TipState& Tip() {
    static TipState* state = new TipState;
    return *state;
}

bool TipAlive() {
    TipState& s = Tip();
    return s.tip != nullptr && s.tip->m_hWnd != kNoWindow && IsWindow(s.tip->m_hWnd) && IsWindow(s.owner);
}

}  // namespace

HWND CNavigate::MessageWindow() { return TipAlive() ? Tip().tip->m_hWnd : kNoWindow; }

HWND CNavigate::OwnerWindow() {
    const HWND owner = Tip().owner;
    return owner != kNoWindow && IsWindow(owner) ? owner : kNoWindow;
}

int CNavigate::Create(CWnd* window, int make) {
    if (window == nullptr || window->m_hWnd == kNoWindow || !IsWindow(window->m_hWnd)) return 0;
    TipState& s = Tip();
    if (make == 0 && s.owner == window->m_hWnd && TipAlive()) {
        s.tip->ShowWindow(SW_HIDE);
        return 1;
    }
    // A new window, or the move to the activated one: the tip is made anew
    // as a hidden child of its window.
    if (s.tip != nullptr && s.tip->m_hWnd != kNoWindow && IsWindow(s.tip->m_hWnd)) s.tip->DestroyWindow();
    s.tip = std::make_unique<CNaviTip>();
    s.owner = kNoWindow;
    if (!s.tip->Create(nullptr, "", WS_CHILD, CRect(0, 0, 1, 1), window, 0)) {
        s.tip.reset();
        return 0;
    }
    s.owner = window->m_hWnd;
    return 1;
}

int CNavigate::PrtMessage(const MSG_NAVI* navi) {
    if (navi == nullptr) navi = &buf_navi;
    if (!TipAlive()) return 0;
    const size_t n = strnlen(navi->text, sizeof navi->text);
    if (n == 0) return UnPrtMessage(), 0;
    TipState& s = Tip();
    s.tip->text.assign(navi->text, n);
    SIZE extent{};
    {
        CClientDC dc(s.tip.get());
        extent = dc.GetTextExtent(s.tip->text.c_str());
    }
    const int w = extent.cx + 2 * kPad + 1, h = extent.cy + 2 * kPad + 1;
    RECT client{};
    ::GetClientRect(s.owner, &client);
    // Below right of the cursor; to its other side where that runs out of
    // the window, and never above or left of its client area.
    int x = navi->x + kOffsetX, y = navi->y + kOffsetY;
    if (x + w > client.right) x = navi->x - kOffsetX - w;
    if (y + h > client.bottom) y = navi->y - kOffsetY - h;
    x = std::max<int>(x, client.left);
    y = std::max<int>(y, client.top);
    s.tip->MoveWindow(x, y, w, h, FALSE);
    s.tip->SetWindowText(s.tip->text.c_str());
    s.tip->Invalidate();
    s.tip->ShowWindow(SW_SHOWNA);
    return 1;
}

int CNavigate::UnPrtMessage() {
    if (TipAlive() && Tip().tip->IsWindowVisible()) Tip().tip->ShowWindow(SW_HIDE);
    return 1;
}

int CNavigate::OnDemmand(const MSG* msg) {
    if (msg == nullptr || !TipAlive() || !Tip().tip->IsWindowVisible()) return 0;
    const HWND owner = Tip().owner;
    bool hide = false;
    switch (msg->message) {
        case WM_MOUSELEAVE:
        case WM_KILLFOCUS:
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
        case WM_RBUTTONDBLCLK:
        case WM_MBUTTONDBLCLK: hide = true; break;
        // A move over another window (the tip itself included, which then
        // gets out of the pointer's way): the pointer has left the owner.
        case WM_MOUSEMOVE: hide = msg->hwnd != owner; break;
        default: break;
    }
    if (!hide) return 0;
    Tip().tip->ShowWindow(SW_HIDE);
    return 1;
}
