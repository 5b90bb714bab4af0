#include "platform/frame.h"

#include <algorithm>

#include "platform/menu.h"
#include "platform/resource.h"
#include "platform/wnd_backend.h"

namespace {

// The step between cascaded children when the window system adds no title
// bar (the headless backend), and the size of a minimised child there.
constexpr int kCascadeStep = 24;
constexpr int kIconWidth = 160;

// How many steps of a cascade fit before a child of that size would leave
// the client: then the cascade starts again at the corner.
int CascadeSlots(const RECT& area, int width, int height, int step) {
    return std::max(1, std::min(area.right - width, area.bottom - height) / step + 1);
}

RECT Margins(HWND window) { return GetWindowBackend()->NonClientMargins(window); }

// The client area of a child frame whose whole window (title bar and
// borders included) is to fill `outer`.
RECT ClientPlace(HWND child, const RECT& outer) {
    const RECT m = Margins(child);
    const LONG left = outer.left + m.left;
    const LONG top = outer.top + m.top;
    return RECT{left, top, std::max<LONG>(outer.right - m.right, left), std::max<LONG>(outer.bottom - m.bottom, top)};
}

CMDIClientWnd* ClientOf(HWND child) {
    return dynamic_cast<CMDIClientWnd*>(CWnd::FromHandle(GetParent(child)));
}

bool Contains(const std::vector<HWND>& list, HWND window) {
    return std::find(list.begin(), list.end(), window) != list.end();
}

bool IsWithin(HWND window, HWND ancestor) {
    for (HWND w = window; w != kNoWindow; w = GetParent(w)) {
        if (w == ancestor) return true;
    }
    return false;
}

void Remove(std::vector<HWND>& list, HWND window) {
    list.erase(std::remove(list.begin(), list.end(), window), list.end());
}

}  // namespace

// ---------------------------------------------------------------------------
// CFrameWnd.

const CRect CFrameWnd::rectDefault(CW_USEDEFAULT, CW_USEDEFAULT, 0, 0);

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_SETFOCUS()
END_MESSAGE_MAP()

BOOL CFrameWnd::Create(const char* className, const char* windowName, UINT style, const RECT& rect, CWnd* parent,
                       UINT menuId, DWORD exStyle) {
    menuId_ = menuId;
    return CreateEx(exStyle, className, windowName, style, rect, parent, 0);
}

BOOL CFrameWnd::LoadFrame(UINT resourceId, UINT style, CWnd* parent) {
    char title[256] = "";
    LoadString(resourceId, title, static_cast<int>(sizeof(title)));
    if (FindAcceleratorResource(resourceId) != nullptr) accelId_ = resourceId;
    return Create(nullptr, title, style, rectDefault, parent,
                  FindMenuResource(resourceId) != nullptr ? resourceId : 0);
}

BOOL CFrameWnd::LoadAccelTable(UINT id) {
    if (!accel_.Load(this, id)) return FALSE;
    accelId_ = id;
    return TRUE;
}

void CFrameWnd::SetAccelTable(HACCEL table) {
    accelId_ = 0;
    accel_.Attach(this, table);
}

int CFrameWnd::OnCreate(LPCREATESTRUCT cs) {
    // A table loaded before the window existed now also rules its menu bar:
    // taken before the menu is set, the bar is built once with it.
    if (accelId_ != 0) accel_.Load(this, accelId_);
    if (menuId_ != 0 && ::GetMenu(m_hWnd) == 0) {
        CMenu menu;
        if (menu.LoadMenu(menuId_)) ::SetMenu(m_hWnd, menu.Detach());
    }
    return OnCreateClient(cs) ? 0 : -1;
}

BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT) { return TRUE; }

void CFrameWnd::OnSize(UINT type, int, int) {
    if (type != SIZE_MINIMIZED) RecalcLayout();
}

void CFrameWnd::OnSetFocus(CWnd*) {
    CFrameWnd* active = GetActiveFrame();
    if (active != nullptr && active != this) {
        active->SetFocus();
    } else if (CWnd* pane = GetPane()) {
        pane->SetFocus();
    }
}

BOOL CFrameWnd::PreTranslateMessage(MSG* msg) { return accel_.Translate(msg); }

BOOL CFrameWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int code = lParam == 0 ? CN_COMMAND : static_cast<int>(HIWORD(wParam));
    return OnCmdMsg(LOWORD(wParam), code, nullptr, nullptr);
}

BOOL CFrameWnd::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) {
    CView* view = GetActiveView();
    CWnd* pane = view != nullptr ? view : GetPane();
    if (pane != nullptr && pane->OnCmdMsg(id, code, extra, handlerInfo)) return TRUE;
    if (CWnd::OnCmdMsg(id, code, extra, handlerInfo)) return TRUE;
    if (FrameBarCommand(this, id, code, extra, handlerInfo)) return TRUE;
    // Only the outermost frame hands on to the application.
    if (::GetParent(m_hWnd) != kNoWindow) return FALSE;
    CWinApp* app = AfxGetApp();
    return app != nullptr && app->OnCmdMsg(id, code, extra, handlerInfo) ? TRUE : FALSE;
}

void CFrameWnd::RecalcLayout(BOOL) {
    if (!IsWindow(m_hWnd)) return;
    RepositionBars(this, 0, 0xFFFF, AFX_IDW_PANE_FIRST);
}

CFrameWnd* CFrameWnd::GetActiveFrame() { return this; }

CWnd* CFrameWnd::GetPane() const {
    if (m_hWnd == kNoWindow) return nullptr;
    for (HWND child : GetChildWindows(m_hWnd)) {
        CWnd* wnd = CWnd::FromHandle(child);
        if (wnd != nullptr && wnd->GetDlgCtrlID() == static_cast<int>(AFX_IDW_PANE_FIRST)) return wnd;
    }
    return nullptr;
}

void CFrameWnd::DragAcceptFiles(BOOL accept) { ::DragAcceptFiles(m_hWnd, accept); }

// ---------------------------------------------------------------------------
// The MDI client.

BOOL CMDIClientWnd::IsIconic(HWND child) const { return Contains(iconic_, child) ? TRUE : FALSE; }

void CMDIClientWnd::Activate(HWND child) {
    if (child == active_ || !Contains(order_, child) || !IsWindow(child)) return;
    const HWND old = active_;
    active_ = child;
    Remove(order_, child);
    order_.insert(order_.begin(), child);
    GetWindowBackend()->MdiChildActivated(m_hWnd, child);
    // A maximised child hands the whole client on to the one that gains.
    if (maximized_) {
        SetChildState(child, SIZE_MAXIMIZED);
        if (old != kNoWindow && IsWindow(old)) {
            Restore(old);
            GetWindowBackend()->MdiChildStateSet(old, SIZE_RESTORED);
        }
    }
    // The frame that loses hears first, then the one that gains; both get
    // (deactivated, activated).
    const WPARAM lost = static_cast<WPARAM>(old);
    const LPARAM gained = static_cast<LPARAM>(child);
    if (old != kNoWindow && IsWindow(old)) ::SendMessage(old, WM_MDIACTIVATE, lost, gained);
    if (active_ != child || !IsWindow(child)) return;
    ::SendMessage(child, WM_MDIACTIVATE, lost, gained);
    // The keyboard goes with the activation (the child frame hands it on to its view).
    if (active_ == child && !IsWithin(::GetFocus(), child)) ::SetFocus(child);
}

void CMDIClientWnd::ChildCreated(HWND child, const RECT* normalPlace) {
    if (!Contains(order_, child)) order_.push_back(child);
    if (normalPlace != nullptr) restore_[child] = *normalPlace;
}

void CMDIClientWnd::ChildDestroyed(HWND child) {
    restore_.erase(child);
    Remove(order_, child);
    Remove(iconic_, child);
    if (child != active_) return;
    active_ = kNoWindow;
    // The next one becomes active, unless the client goes too.
    if (FindWindowInfo(m_hWnd) == nullptr) return;
    for (HWND next : order_) {
        const WindowInfo* info = FindWindowInfo(next);
        if (info != nullptr && info->visible) {
            Activate(next);
            return;
        }
    }
    if (order_.empty()) maximized_ = false;
    GetWindowBackend()->MdiChildActivated(m_hWnd, kNoWindow);
}

void CMDIClientWnd::ChildStateChanged(HWND child, UINT sizeKind) {
    if (!Contains(order_, child)) return;
    Remove(iconic_, child);
    if (sizeKind == SIZE_MINIMIZED) iconic_.push_back(child);
    if (sizeKind == SIZE_MAXIMIZED) {
        maximized_ = true;
        // Backends report the state before the new size: the child's
        // place now is where it goes back to.
        const WindowInfo* info = FindWindowInfo(child);
        if (info != nullptr && restore_.count(child) == 0) restore_[child] = info->rect;
    }
    if (sizeKind == SIZE_RESTORED) {
        // The window system has put it back itself.
        restore_.erase(child);
        if (child == active_) maximized_ = false;
    }
    RECT client{0, 0, 0, 0};
    if (CWnd* wnd = CWnd::FromHandle(child)) wnd->GetClientRect(&client);
    ::PostMessage(child, WM_SIZE, sizeKind, MAKELPARAM(client.right, client.bottom));
}

void CMDIClientWnd::SetChildState(HWND child, UINT sizeKind) {
    CWnd* wnd = CWnd::FromHandle(child);
    if (wnd == nullptr || !Contains(order_, child)) return;
    Remove(iconic_, child);
    if (sizeKind == SIZE_MAXIMIZED) {
        maximized_ = true;
        if (restore_.count(child) == 0) {
            if (const WindowInfo* info = FindWindowInfo(child)) restore_[child] = info->rect;
        }
        RECT area{0, 0, 0, 0};
        GetClientRect(&area);
        const RECT m = Margins(child);
        wnd->MoveWindow(area.left + m.left, area.top + m.top, area.right - m.left - m.right,
                        area.bottom - m.top - m.bottom);
    } else {
        if (child == active_) maximized_ = false;
        if (sizeKind == SIZE_MINIMIZED) iconic_.push_back(child);
        Restore(child);
    }
    GetWindowBackend()->MdiChildStateSet(child, sizeKind);
}

void CMDIClientWnd::Restore(HWND child) {
    auto it = restore_.find(child);
    if (it == restore_.end()) return;
    const RECT r = it->second;
    restore_.erase(it);
    if (CWnd* wnd = CWnd::FromHandle(child)) wnd->MoveWindow(&r);
}

std::vector<HWND> CMDIClientWnd::Arranged(UINT how) const {
    std::vector<HWND> out;
    for (HWND child : order_) {
        const WindowInfo* info = FindWindowInfo(child);
        if (info == nullptr || !info->visible || Contains(iconic_, child)) continue;
        if ((how & MDITILE_SKIPDISABLED) != 0 && !info->enabled) continue;
        out.push_back(child);
    }
    return out;
}

std::vector<CMDIClientWnd::Placement> CMDIClientWnd::CascadePlaces(UINT how) const {
    std::vector<Placement> out;
    const std::vector<HWND> kids = Arranged(how);
    if (kids.empty()) return out;
    RECT area{0, 0, 0, 0};
    GetClientRect(&area);
    const int n = static_cast<int>(kids.size());
    const RECT m = Margins(kids.front());
    const int step = m.top > 0 ? m.top : kCascadeStep;
    const int width = std::max(area.right - step * (n - 1), area.right / 2);
    const int height = std::max(area.bottom - step * (n - 1), area.bottom / 2);
    const int fit = CascadeSlots(area, width, height, step);
    // The bottom-most child at the corner, the active one last, on top.
    for (int i = 0; i < n; ++i) {
        const HWND child = kids[static_cast<size_t>(n - 1 - i)];
        const int offset = step * (i % fit);
        out.push_back(Placement{child, RECT{offset, offset, offset + width, offset + height}});
    }
    return out;
}

std::vector<CMDIClientWnd::Placement> CMDIClientWnd::TilePlaces(UINT how) const {
    std::vector<Placement> out;
    const std::vector<HWND> kids = Arranged(how);
    if (kids.empty()) return out;
    RECT area{0, 0, 0, 0};
    GetClientRect(&area);
    // Minimised children keep their rows along the bottom.
    for (const Placement& icon : IconPlaces()) area.bottom = std::max<LONG>(area.bottom / 2, std::min(area.bottom, icon.rect.top));
    const int n = static_cast<int>(kids.size());
    const bool rows = (how & MDITILE_HORIZONTAL) != 0;
    for (int i = 0; i < n; ++i) {
        RECT r = area;
        if (rows) {
            r.top = area.bottom * i / n;
            r.bottom = area.bottom * (i + 1) / n;
        } else {
            r.left = area.right * i / n;
            r.right = area.right * (i + 1) / n;
        }
        out.push_back(Placement{kids[static_cast<size_t>(i)], r});
    }
    return out;
}

std::vector<CMDIClientWnd::Placement> CMDIClientWnd::IconPlaces() const {
    std::vector<Placement> out;
    RECT area{0, 0, 0, 0};
    GetClientRect(&area);
    int x = 0;
    int bottom = area.bottom;
    for (HWND child : order_) {
        const WindowInfo* info = FindWindowInfo(child);
        if (info == nullptr || !info->visible || !Contains(iconic_, child)) continue;
        const RECT m = Margins(child);
        const int height = m.top + m.bottom > 0 ? m.top + m.bottom : kCascadeStep;
        if (x > 0 && x + kIconWidth > area.right) {
            x = 0;
            bottom -= height;
        }
        out.push_back(Placement{child, RECT{x, bottom - height, x + kIconWidth, bottom}});
        x += kIconWidth;
    }
    return out;
}

void CMDIClientWnd::Place(const std::vector<Placement>& places) {
    for (const Placement& p : places) {
        CWnd* wnd = CWnd::FromHandle(p.child);
        if (wnd == nullptr) continue;
        const RECT r = ClientPlace(p.child, p.rect);
        wnd->MoveWindow(&r);
    }
}

void CMDIClientWnd::Next(HWND from, bool previous) {
    if (from == kNoWindow) from = active_;
    std::vector<HWND> candidates;
    for (HWND child : order_) {
        const WindowInfo* info = FindWindowInfo(child);
        if (child != from && info != nullptr && info->visible && info->enabled) candidates.push_back(child);
    }
    if (candidates.empty()) return;
    if (previous) {
        Activate(candidates.back());
        return;
    }
    // The one behind `from` comes forward; `from` goes to the back.
    auto at = std::find(order_.begin(), order_.end(), from);
    HWND next = candidates.front();
    if (at != order_.end()) {
        for (auto it = std::next(at); it != order_.end(); ++it) {
            if (Contains(candidates, *it)) {
                next = *it;
                break;
            }
        }
    }
    Activate(next);
    if (Contains(order_, from)) {
        Remove(order_, from);
        order_.push_back(from);
    }
}

LRESULT CMDIClientWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    const HWND child = static_cast<HWND>(wParam);
    switch (message) {
        case WM_MDIACTIVATE: Activate(child); return 0;
        case WM_MDINEXT: Next(child, lParam != 0); return 0;
        case WM_MDICASCADE:
            if (maximized_ && active_ != kNoWindow) SetChildState(active_, SIZE_RESTORED);
            Place(CascadePlaces(static_cast<UINT>(wParam)));
            return TRUE;
        case WM_MDITILE:
            if (maximized_ && active_ != kNoWindow) SetChildState(active_, SIZE_RESTORED);
            Place(TilePlaces(static_cast<UINT>(wParam)));
            return TRUE;
        case WM_MDIICONARRANGE: Place(IconPlaces()); return 0;
        case WM_MDIGETACTIVE:
            if (lParam != 0) *reinterpret_cast<BOOL*>(lParam) = maximized_ && active_ != kNoWindow ? TRUE : FALSE;
            return static_cast<LRESULT>(active_);
        case WM_MDIDESTROY:
            if (Contains(order_, child)) ::DestroyWindow(child);
            return 0;
        case WM_MDIMAXIMIZE: SetChildState(child, SIZE_MAXIMIZED); return 0;
        case WM_MDIRESTORE: SetChildState(child, SIZE_RESTORED); return 0;
        case WM_SIZE: {
            const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
            // A maximised child keeps filling the client.
            if (maximized_ && active_ != kNoWindow) SetChildState(active_, SIZE_MAXIMIZED);
            return result;
        }
        default: return CWnd::WindowProc(message, wParam, lParam);
    }
}

void NotifyMdiChildState(HWND child, UINT sizeKind) {
    if (CMDIClientWnd* client = ClientOf(child)) client->ChildStateChanged(child, sizeKind);
}

// ---------------------------------------------------------------------------
// CMDIFrameWnd.

BOOL CMDIFrameWnd::OnCreateClient(LPCREATESTRUCT) {
    CBrush grey(RGB(128, 128, 128));
    const char* cls = AfxRegisterWndClass(0, IDC_ARROW, &grey);
    RECT area{0, 0, 0, 0};
    GetClientRect(&area);
    if (!client_.CreateEx(0, cls, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, area, this,
                          AFX_IDW_PANE_FIRST)) {
        return FALSE;
    }
    m_hWndMDIClient = client_.m_hWnd;
    return TRUE;
}

CMDIChildWnd* CMDIFrameWnd::MDIGetActive(BOOL* maximized) const {
    if (maximized != nullptr) *maximized = FALSE;
    if (m_hWndMDIClient == kNoWindow || !IsWindow(m_hWndMDIClient)) return nullptr;
    if (maximized != nullptr) *maximized = client_.IsMaximized() && client_.Active() != kNoWindow ? TRUE : FALSE;
    return dynamic_cast<CMDIChildWnd*>(CWnd::FromHandle(client_.Active()));
}

void CMDIFrameWnd::MDIActivate(CWnd* child) {
    if (child != nullptr) ::SendMessage(m_hWndMDIClient, WM_MDIACTIVATE, child->m_hWnd, 0);
}
void CMDIFrameWnd::MDINext() { ::SendMessage(m_hWndMDIClient, WM_MDINEXT, 0, 0); }
void CMDIFrameWnd::MDICascade() { ::SendMessage(m_hWndMDIClient, WM_MDICASCADE, 0, 0); }
void CMDIFrameWnd::MDICascade(int how) { ::SendMessage(m_hWndMDIClient, WM_MDICASCADE, static_cast<WPARAM>(how), 0); }
void CMDIFrameWnd::MDITile() { ::SendMessage(m_hWndMDIClient, WM_MDITILE, 0, 0); }
void CMDIFrameWnd::MDITile(int how) { ::SendMessage(m_hWndMDIClient, WM_MDITILE, static_cast<WPARAM>(how), 0); }
void CMDIFrameWnd::MDIIconArrange() { ::SendMessage(m_hWndMDIClient, WM_MDIICONARRANGE, 0, 0); }

void CMDIFrameWnd::MDIMaximize(CWnd* child) {
    if (child != nullptr) ::SendMessage(m_hWndMDIClient, WM_MDIMAXIMIZE, child->m_hWnd, 0);
}

void CMDIFrameWnd::MDIRestore(CWnd* child) {
    if (child != nullptr) ::SendMessage(m_hWndMDIClient, WM_MDIRESTORE, child->m_hWnd, 0);
}

BOOL CMDIFrameWnd::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) {
    CMDIChildWnd* active = MDIGetActive();
    if (active != nullptr && active->OnCmdMsg(id, code, extra, handlerInfo)) return TRUE;
    // The pane is the MDI client, which takes no commands.
    if (CWnd::OnCmdMsg(id, code, extra, handlerInfo)) return TRUE;
    if (FrameBarCommand(this, id, code, extra, handlerInfo)) return TRUE;
    CWinApp* app = AfxGetApp();
    return app != nullptr && app->OnCmdMsg(id, code, extra, handlerInfo) ? TRUE : FALSE;
}

CFrameWnd* CMDIFrameWnd::GetActiveFrame() {
    CMDIChildWnd* active = MDIGetActive();
    return active != nullptr ? static_cast<CFrameWnd*>(active) : this;
}

LRESULT CMDIFrameWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // WM_MDIACTIVATE is what child frames hear; the frame does not pass it on.
    if (message >= WM_MDIDESTROY && message <= WM_MDIGETACTIVE && message != WM_MDIACTIVATE &&
        m_hWndMDIClient != kNoWindow) {
        return ::SendMessage(m_hWndMDIClient, message, wParam, lParam);
    }
    return CFrameWnd::DefWindowProc(message, wParam, lParam);
}

// ---------------------------------------------------------------------------
// CMDIChildWnd.

BOOL CMDIChildWnd::Create(const char* className, const char* windowName, UINT style, const RECT& rect,
                          CMDIFrameWnd* parent) {
    if (parent == nullptr) parent = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd());
    if (parent == nullptr || !IsWindow(parent->m_hWndMDIClient)) return FALSE;
    CMDIClientWnd* client = parent->GetMDIClient();
    RECT area{0, 0, 0, 0};
    client->GetClientRect(&area);
    RECT place = rect;
    if (rect.left == CW_USEDEFAULT) {
        // The next step of a cascade, three quarters of the client large.
        const int width = area.right * 3 / 4;
        const int height = area.bottom * 3 / 4;
        const int fit = CascadeSlots(area, width, height, kCascadeStep);
        const int offset = kCascadeStep * (static_cast<int>(client->Children().size()) % fit);
        place = RECT{offset, offset, offset + width, offset + height};
    }
    // Each frame comes up as its own style says: maximised (back to `place`
    // when restored), or normal, the maximised one before it then restored
    // first (a window system maximises what appears beside a maximised one).
    const bool maximize = (style & WS_MAXIMIZE) != 0;
    if (!maximize && client->IsMaximized() && client->Active() != kNoWindow) {
        client->SetChildState(client->Active(), SIZE_RESTORED);
    }
    mdiClient_ = client->m_hWnd;
    // Made normal and maximised after: its client area in `place` is
    // measured inside the title bar and borders of a normal frame, which a
    // maximised one does not show.
    if (!CreateEx(0, className, windowName, (style & ~WS_MAXIMIZE) | WS_CHILD, place, client, 0)) return FALSE;
    // `place` is the whole frame, as the cascade and the tiling place it;
    // its client area lies inside the title bar and borders the window
    // system adds (where it adds none the two are the same).
    const RECT inside = ClientPlace(m_hWnd, place);
    if (inside.left != place.left || inside.top != place.top || inside.right != place.right ||
        inside.bottom != place.bottom) {
        place = inside;
        MoveWindow(&place);
        if (!IsWindow(m_hWnd)) return FALSE;
    }
    client->ChildCreated(m_hWnd, maximize ? &place : nullptr);
    if (maximize) client->SetChildState(m_hWnd, SIZE_MAXIMIZED);
    if ((style & WS_VISIBLE) != 0) client->Activate(m_hWnd);
    return IsWindow(m_hWnd);
}

CMDIFrameWnd* CMDIChildWnd::GetMDIFrame() const {
    const HWND client = ::GetParent(m_hWnd);
    return dynamic_cast<CMDIFrameWnd*>(CWnd::FromHandle(::GetParent(client)));
}

void CMDIChildWnd::MDIActivate() { ::SendMessage(::GetParent(m_hWnd), WM_MDIACTIVATE, m_hWnd, 0); }
void CMDIChildWnd::MDIMaximize() { ::SendMessage(::GetParent(m_hWnd), WM_MDIMAXIMIZE, m_hWnd, 0); }
void CMDIChildWnd::MDIRestore() { ::SendMessage(::GetParent(m_hWnd), WM_MDIRESTORE, m_hWnd, 0); }

BOOL CMDIChildWnd::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) {
    CWnd* view = GetPane();
    if (view != nullptr && view->OnCmdMsg(id, code, extra, handlerInfo)) return TRUE;
    return CWnd::OnCmdMsg(id, code, extra, handlerInfo);
}

LRESULT CMDIChildWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_DESTROY) return CFrameWnd::WindowProc(message, wParam, lParam);
    const HWND self = m_hWnd;
    auto* client = dynamic_cast<CMDIClientWnd*>(CWnd::FromHandle(mdiClient_));
    const LRESULT result = CFrameWnd::WindowProc(message, wParam, lParam);
    if (client != nullptr) client->ChildDestroyed(self);
    return result;
}
