/*
 * Keeps one table of replaceable functions, filled at first with calls to CNavigate, CPeerLink,
 * CUndoStack and the main window. Services hands out a reference to that table, so an entry a
 * caller replaces stays in force until ResetDispatcherServices. The defaults look up windows and
 * the current drawing when called, not when the table is built.
 */
#include "dispatcher_services.h"

#include "PeerLink/PeerLink.h"
#include "UndoStack/UndoStack.h"
#include "main_frame.h"
#include "platform/menu.h"
#include "zeminfo/zeminfo.h"

namespace {

// The main window's status bar: pane 0 the guide, pane 1 the pointer.
void StatusBarText(int pane, const char* text) {
    auto* frame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
    // Without a main frame or a created status bar the text is dropped.
    if (frame == nullptr || frame->StatusBar().m_hWnd == 0) return;
    frame->StatusBar().SetPaneText(pane, text);
}

// The first popup of menu `menu` at the cursor, owned by the current
// drawing window; the chosen item comes back as a command.
void TrackToolPopup(UINT menu) {
    const HWND owner = CZemInfo::_tbl != nullptr ? CZemInfo::_tbl->head.drawing.window : 0;
    if (owner == 0) return;
    // The popup belongs to this menu, so `bar` has to live until tracking has ended.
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
    s.un_prt_message = [] { CNavigate::UnPrtMessage(); };
    s.un_prt_sign = [] { CNavigate::UnPrtSign(); };
    s.un_prt_sign_at = [](POINT point) { CNavigate::UnPrtSign(point); };
    s.seek = [](NaviRecord* navi) { return CNavigate::Seek(navi); };
    s.prt_message = [](NaviRecord* navi) { CNavigate::PrtMessage(navi); };
    s.prt_windows = [](int code, int task) { CPeerLink().PrtWindows(code, task); };
    // The two arguments change places here: the peer link takes the output first.
    s.get_task_hwnd = [](int command, HWND* out) { return CPeerLink().GetTaskHwnd(out, command); };
    s.send_text = [](UINT code, HWND to, HWND from, DDE_BUF* record) {
        return CPeerLink().SendText(code, to, from, record);
    };
    s.receive_code = [](UINT code, long lparam, HWND sender, HWND own) {
        return CPeerLink().ReceiveCode(code, lparam, sender, own);
    };
    s.receive_text = [](UINT code, long lparam, DDE_BUF* record) {
        return CPeerLink().ReceiveText(code, lparam, record);
    };
    // The main window as the peer link knows it, else the application's.
    s.main_window = [] {
        CWnd* main = CPeerLink::Fwnd != nullptr ? CPeerLink::Fwnd : AfxGetMainWnd();
        return main != nullptr ? main->m_hWnd : static_cast<HWND>(0);
    };
    // The click hooks and the snap do nothing by default and answer 0.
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
    // Built on the first call, so it does not depend on the order in which static objects are
    // initialised.
    static DispatcherServices services = Defaults();
    return services;
}

}  // namespace

DispatcherServices& Services() { return Installed(); }

// Assigns into the existing table, so references obtained earlier stay valid and see the defaults
// again.
void ResetDispatcherServices() { Installed() = Defaults(); }

NaviRecord& NaviBuffer() { return CNavigate::buf_navi; }
