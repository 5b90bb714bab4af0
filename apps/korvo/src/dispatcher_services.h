// What the mode dispatcher calls outside itself: the guide message and the
// navigation sign under the cursor, the peer link to the companion
// programs, the global pick hooks of the selection mode, the batch export
// dialog, the status bar, cursors and the tool buttons' popup menus.
//
// Each is one hook in DispatcherServices. The default of a hook does what
// the program can do without its companion: nothing, or 0 where an answer
// is asked. The guide and sign hooks default to CNavigate, the companion
// hooks to CPeerLink, undo and redo to CUndoStack, the status bar to the main
// window's; the pick hooks and the dialogs not built yet stay empty until
// the program installs them. Tests install recorders.
#pragma once

#include <cstdint>
#include <functional>

#include "command_module.h"
#include "navigate/navigate.h"
#include "platform/types.h"
#include "platform/wnd.h"

// The guide message under the cursor: the client point and its text.
using NaviRecord = MSG_NAVI;

struct DispatcherServices {
    // ---- The guide under the cursor ----
    std::function<void()> un_prt_message;              // hide the guide message
    std::function<void()> un_prt_sign;                 // take the last sign away
    std::function<void(POINT point)> un_prt_sign_at;   // take the sign at the point away
    std::function<int(NaviRecord* navi)> seek;           // 1 when a guide exists for navi's point
    std::function<void(NaviRecord* navi)> prt_message;   // show navi's text

    // ---- The companion programs ----
    std::function<void(int code, int task)> prt_windows;  // 341 hide their floating windows
    // The companion window that serves `command`: 1 and the window, else 0.
    std::function<int(int command, HWND* out)> get_task_hwnd;
    std::function<int(UINT code, HWND to, HWND from, DDE_BUF* record)> send_text;
    std::function<int(UINT code, long lparam, HWND sender, HWND own)> receive_code;
    // Reads the record of a 997/999 message into `record`; its command id.
    std::function<int(UINT code, long lparam, DDE_BUF* record)> receive_text;
    std::function<HWND()> main_window;  // the main window (the sender of records)

    // ---- Pick hooks of the selection mode (1 = the click is consumed) ----
    std::function<int(unsigned flags, int x, int y)> left_click_hook;
    std::function<int(CWnd* window, unsigned flags, int x, int y)> right_click_hook;
    std::function<int(int x, int y)> cursor_snap;
    std::function<int(int id)> select_condition;  // 345, 346; unset: greyed

    // ---- Dialogs and windows ----
    std::function<int(int id)> batch_export;  // 379-382; unset: greyed
    std::function<void(int pane, const char* text)> status_text;
    std::function<void(UINT cursor)> set_cursor;     // a cursor resource
    std::function<void(UINT menu)> track_popup;      // first popup of a menu at the cursor
    std::function<int()> undo;
    std::function<int()> redo;
};

// The process's hooks. Reset() gives back the defaults.
DispatcherServices& Services();
void ResetDispatcherServices();

// The guide message record (CNavigate::buf_navi).
NaviRecord& NaviBuffer();
