// CPeerLink: the link between the main program and its companion programs
// (parts-library manager, mail program, print and plot manager) of one
// running instance.
//
// The task table. A named shared section "TaskList.<n>" (n the instance
// number) holds one slot per program: 0 libmanager, 1 korvo, 2 ZemMail,
// 3 plotdrv. A slot is the window id of the program's main window, its pid
// and a generation count (odd while the slot is being written). A program
// writes only its own slot, the one of its program role (SetProgramRole).
//
// The transport. Each program of an instance listens on a Unix socket
// "<n>.<slot>" (SOCK_SEQPACKET, one frame per datagram) in the user's
// runtime folder (RuntimeFolder). A frame is a 24-byte head, little-endian
// uint32s: magic "KPL1", message code, from (window id), to (window id), the
// sender's prt_pos and the length of the record that follows (16-2066 for
// 997 and 999, 0 for bare codes). Every connection and every frame is
// checked against the sender's credentials: another user is dropped, and a
// frame is taken only from the process registered for its `from` window.
// The receiver checks every field, zero-fills the record to 2066 bytes and
// posts the message code to window `to` with wParam = from and lParam a
// handle into its receive queue, which ReceiveText / ReceiveCode consume.
// The sockets are served by the UI thread's loop (WatchDescriptor); there is
// no thread of its own.
//
// A CPeerLink object is made on the stack for each use; all state is in the
// statics.
#pragma once

#include <cstdint>
#include <string>

#include "platform/wnd.h"
#include "records/dde_buf.h"

constexpr int kTaskSlotCount = 4;
constexpr int kSlotLibManager = 0;
constexpr int kSlotKorvo = 1;
constexpr int kSlotZemMail = 2;
constexpr int kSlotPlotDrv = 3;

// A window request: ShowWindow, topmost or foreground on a window of
// another program, which only its owner can change. The frame carries the
// bare record {16, request, argument, 0}; the owner applies it to its own
// window and then posts this code to the window (wParam the sender's
// window, lParam the request).
constexpr unsigned kMsgWindowRequest = 0x8401;
constexpr int32_t kWindowShow = 1;        // argument: the SW_ command
constexpr int32_t kWindowTopmost = 2;     // argument: 1 above the others, 0 no longer
constexpr int32_t kWindowForeground = 3;  // argument 0: to the front, with the focus

class CPeerLink {
public:
    CPeerLink() = default;
    ~CPeerLink() = default;

    // The task table as this program last read it (GetTaskList) or wrote its
    // own slot into it.
    static HWND task[kTaskSlotCount];
    // The main window (set when the main frame is created).
    static CWnd* Pwnd;
    static CWnd* Fwnd;
    // The instance number that names the shared sections and the sockets.
    static int TaskNo;
    // Decimals of the numbers shown in dialogs. A companion takes the main
    // program's value from every record the main program sends it.
    static int prt_pos;

    // The main program: creates the task table `name` ("TaskList.<n>") and
    // makes n the instance number. The table is created afresh only: when
    // the name is in use (another running instance) the answer is 0 and
    // nothing is attached, so the caller takes the next number; a table left
    // by a crashed run (no live user) is started anew. 1 on success.
    int AllocateMemory(const char* name);
    // The main program at its end: its slot cleared, its socket closed and
    // removed, the table released.
    int FreeMemory();

    // A companion: attaches to the main program's task table `name`. 0 when
    // there is none.
    int Connect(const char* name);
    // A companion at its end: the same release as FreeMemory.
    int UnConnect();

    // Refreshes `task` from the table; a slot whose owner died reads 0.
    int GetTaskList();
    // Publishes this program's own slot (task[own slot]) with its pid. A
    // window there starts this program's socket first, so that a peer who
    // sees the slot can reach it; 0 there removes the socket.
    int SetTaskList();

    // The window of the program serving `taskId` (700-705 the parts-library
    // manager, 352 the print and plot manager, 386-388 the mail program),
    // when one is registered and its process lives: 1 and *out = the window,
    // else 0 and *out = 0.
    int GetTaskHwnd(HWND* out, int taskId);

    // Starts the program serving `taskId` beside this program's executable
    // with the instance number as its argument and `show` (0 hidden, 5
    // shown) in its environment (KORVO_SHOW). Nothing while the program runs
    // (answer 1); 0 for an id without a program, a program that is missing
    // or does not start.
    int WakeUpTask(int taskId, int show);

    // Sends the bare message `code` (992, 993, 996) to window `to`. 0 when
    // `to` is no live registered window or cannot be reached.
    int SendCode(UINT code, HWND to, HWND from);
    // Sends `record` (its first `length` bytes, 16-2066) with `code` (997,
    // 999) to window `to`. 0 for a record whose length is out of range or a
    // path record whose path does not end inside its field, and as SendCode.
    int SendText(UINT code, HWND to, HWND from, const DDE_BUF* record);

    // Consumes the message's queue entry. For 992 (a hello) the sender gets
    // 996 from `own`.
    int ReceiveCode(UINT code, LPARAM lParam, HWND sender, HWND own);
    // Copies the message's record, zero-filled to 2066 bytes, into `out` and
    // answers its command id; 0 (and a zeroed `out`) when the handle holds
    // no record.
    int ReceiveText(UINT code, LPARAM lParam, DDE_BUF* out);

    // Asks companions to show (340) or hide (341) their floating windows:
    // {16, t, code, 17} to the companion serving command t; t = 100 to every
    // registered companion.
    int PrtWindows(int code, int t);

    // ShowWindow, topmost and foreground on a window of any program of the
    // instance: a window of this program changes at once, another
    // program's window when its owner takes the request. 1 when done or
    // sent; 0 for a window of no registered program, one that is gone, or
    // a request it cannot be (this program must have registered its own
    // window to send one).
    int ShowPeerWindow(HWND window, int show);
    int SetPeerWindowTopmost(HWND window, BOOL topmost);
    int BringPeerWindowToFront(HWND window);

    // Single instance of the main program. HoldMainInstance: 1 when this
    // process is now the running instance (it holds the lock file "main.lock"
    // and listens on the socket "main" of the runtime folder; a stale socket
    // is removed and taken over), 0 when another instance runs, -1 when the
    // runtime folder cannot be used.
    // HandToMainInstance: a second start hands `text` (its open command) to
    // the running instance; 1 when it was sent. The running instance posts
    // 1000 to Pwnd, whose record (ReceiveText) holds the text as a
    // NUL-ended payload. ReleaseMainInstance gives both up.
    static int HoldMainInstance();
    static int HandToMainInstance(const char* text);
    static void ReleaseMainInstance();

    // The user's runtime folder of the sockets and locks:
    // $XDG_RUNTIME_DIR/korvo/, else "korvo-<uid>" under $TMPDIR or /tmp;
    // made with mode 0700 and refused (empty answer) unless it is a real
    // folder of this user that no one else can enter.
    static std::string RuntimeFolder();

    // Where WakeUpTask finds the companions: this program's own folder,
    // unless set (tests start a companion from a folder of their own).
    static void SetProgramFolder(const std::string& folder);
    // 1 when the program serving `taskId` lies in that folder as an
    // executable file, so that WakeUpTask can start it; 0 otherwise.
    static int TaskProgramInstalled(int taskId);
};
