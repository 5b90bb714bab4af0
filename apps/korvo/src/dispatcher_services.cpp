#include "dispatcher_services.h"

#include "UndoStack/UndoStack.h"
#include "main_frame.h"
#include "platform/menu.h"
#include "zeminfo/zeminfo.h"

namespace {

// The main window's status bar: pane 0 the guide, pane 1 the pointer.
void StatusBarText(int pane, const char* text) {
    auto* frame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
    if (frame == nullptr || frame->StatusBar().m_hWnd == 0) return;
    frame->StatusBar().SetPaneText(pane, text);
}

// The first popup of menu `menu` at the cursor, owned by the current
// drawing window; the chosen item comes back as a command.
void TrackToolPopup(UINT menu) {
    const HWND owner = CZemInfo::_tbl != nullptr ? CZemInfo::_tbl->head.drawing.window : 0;
    if (owner == 0) return;
    CMenu bar;
    if (!bar.LoadMenu(menu)) return;
    CMenu* popup = bar.GetSubMenu(0);
    if (popup == nullptr) return;
    POINT at{};
    GetCursorPos(&at);
    popup->TrackPopupMenu(TPM_RIGHTBUTTON, at.x, at.y, CWnd::FromHandle(owner));
}

DispatcherServices Defaults() {
    DispatcherServices s;
    s.un_prt_message = [] {};
    s.un_prt_sign = [] {};
    s.un_prt_sign_at = [](POINT) {};
    s.seek = [](NaviRecord*) { return 0; };
    s.prt_message = [](NaviRecord*) {};
    s.prt_windows = [](int, int) {};
    s.get_task_hwnd = [](int, HWND* out) {
        if (out != nullptr) *out = 0;
        return 0;
    };
    s.send_text = [](UINT, HWND, HWND, DDE_BUF*) { return 0; };
    s.receive_code = [](UINT, long, HWND, HWND) { return 0; };
    // Without the peer link the caller's record is the message itself.
    s.receive_text = [](UINT, long, DDE_BUF* record) { return record != nullptr ? record->command : 0; };
    s.main_window = [] {
        CWnd* main = AfxGetMainWnd();
        return main != nullptr ? main->m_hWnd : static_cast<HWND>(0);
    };
    s.left_click_hook = [](unsigned, int, int) { return 0; };
    s.right_click_hook = [](CWnd*, unsigned, int, int) { return 0; };
    s.cursor_snap = [](int, int) { return 0; };
    s.status_text = StatusBarText;
    s.set_cursor = [](UINT cursor) { ::SetCursor(kResourceCursorBase + cursor); };
    s.track_popup = TrackToolPopup;
    s.undo = [] { return CUndoStack().Undo(); };
    s.redo = [] { return CUndoStack().Redo(); };
    return s;
}

DispatcherServices& Installed() {
    static DispatcherServices services = Defaults();
    return services;
}

}  // namespace

DispatcherServices& Services() { return Installed(); }

void ResetDispatcherServices() { Installed() = Defaults(); }

NaviRecord& NaviBuffer() {
    static NaviRecord navi{};
    return navi;
}
