/*
 * Gives view controls their shared message handling and reports their changes to a single mirror.
 * PostViewInput queues user input as a private message, which WindowProc later hands to
 * OnViewInput. Other messages go to OnViewMessage first and to CWnd only if it declines them.
 */
#include "platform/viewctrl.h"

namespace {

// The private message that carries user input to a control.
constexpr UINT kViewInputMessage = 0x7E01;

// Not owned: the mirror must be unset before it is destroyed, as Changed calls through this
// pointer.
CViewMirror*& Mirror() {
    static CViewMirror* mirror = nullptr;
    return mirror;
}

}  // namespace

void SetViewMirror(CViewMirror* mirror) { Mirror() = mirror; }
CViewMirror* GetViewMirror() { return Mirror(); }

BOOL CViewCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create(nullptr, "", style | WS_CHILD, rect, parent, id);
}

void CViewCtrl::PostViewInput(UINT what, LPARAM value) { PostMessage(kViewInputMessage, what, value); }

LRESULT CViewCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kViewInputMessage) {
        OnViewInput(static_cast<UINT>(wParam), lParam);
        return 0;
    }
    LRESULT result = 0;
    if (OnViewMessage(message, wParam, lParam, &result)) return result;
    result = CWnd::WindowProc(message, wParam, lParam);
    // The backend made the window before WM_CREATE: now the mirror can
    // put the control's widget in it.
    if (message == WM_CREATE && result != -1) Changed();
    return result;
}

BOOL CViewCtrl::OnViewMessage(UINT, WPARAM, LPARAM, LRESULT*) { return FALSE; }

LRESULT CViewCtrl::Notify(NMHDR& header, UINT code) {
    header.hwndFrom = m_hWnd;
    header.idFrom = static_cast<uintptr_t>(GetDlgCtrlID());
    header.code = code;
    const HWND parent = ::GetParent(m_hWnd);
    if (parent == kNoWindow) return 0;
    // Sent rather than posted, since the header belongs to the caller and need only live until the
    // parent has answered.
    return ::SendMessage(parent, WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header));
}

void CViewCtrl::Changed() {
    // Counted even when there is no mirror or window to tell.
    ++revision_;
    if (Mirror() != nullptr && m_hWnd != kNoWindow) Mirror()->ViewChanged(this);
}
