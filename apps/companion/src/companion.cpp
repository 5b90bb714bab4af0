/*
 * Joins a companion process to one instance's shared task table and runs its half of the message
 * exchange with the main program. Attach publishes the frame's window in its slot and says hello;
 * from then on the message map drives the program, answering each acknowledgement with the role's
 * ready record and passing requests to on_request. The handlers share CPeerLink::task, a static
 * copy of the table, and reread it before they use a slot. An end message, a dead main window or
 * the idle hook leads to End.
 */
#include "companion/companion.h"

#include <signal.h>
#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "PeerLink/PeerLink.h"
#include "PeerLink/dde_records.h"
#include "platform/ui.h"
#include "platform/wnd_backend.h"

namespace companion {

namespace {

// How often the frame looks whether the main program's window still lives.
constexpr UINT kWatchTimer = 1;
constexpr UINT kWatchMs = 500;
// How often the frame looks whether the program's window shows, for the
// end at the first idle.
constexpr UINT kShownTimer = 2;
constexpr UINT kShownMs = 1;
// Posted once the window shows: handled after everything already queued.
constexpr UINT kIdleMessage = WM_USER + 0x120;

std::string TaskListName(int instance) { return "TaskList." + std::to_string(instance); }

}  // namespace

void KeepRunningWhenTheOutputCloses() { signal(SIGPIPE, SIG_IGN); }

int InstanceNumber(int argc, const char* const* argv) {
    if (argc != 2 || argv[1] == nullptr) return -1;
    const char* text = argv[1];
    const size_t length = std::strlen(text);
    // Nine digits reach 999999999 at most, below the int limit of 2147483647, so the sum below
    // cannot overflow: "42" goes 0, 4, 42.
    if (length == 0 || length > 9) return -1;
    int value = 0;
    for (size_t i = 0; i < length; ++i) {
        if (text[i] < '0' || text[i] > '9') return -1;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

int ShowFlag() {
    const char* text = std::getenv("KORVO_SHOW");
    if (text == nullptr || *text == '\0') return 0;
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    // strtol skips leading blanks and takes a sign, so "+5" gives 5; "5x" stops at the x and gives
    // 0. A number too big for long comes back clamped and fails the range test.
    return (*end == '\0' && value >= 0 && value <= 10) ? static_cast<int>(value) : 0;
}

Role PrintManager() { return Role{ProgramRole::kPlotDrv, kSlotPlotDrv, DdeRecord(kTaskPlotDrv, kDdeCodeReady, kDdeKindEvent)}; }

CCompanionFrame::CCompanionFrame(const Role& role) : role_(role) {}

CCompanionFrame::~CCompanionFrame() = default;

bool CCompanionFrame::Attach(int instance, bool needMain) {
    SetProgramRole(role_.role);
    if (m_hWnd == kNoWindow && !Create(nullptr, "companion", WS_OVERLAPPED, CRect(0, 0, 10, 10), nullptr, 0)) {
        return false;
    }
    CPeerLink link;
    link.Connect(TaskListName(instance).c_str());
    // Read before the own slot is written, so that SetTaskList puts the other slots back as just
    // read.
    link.GetTaskList();
    if (needMain && !IsWindow(CPeerLink::task[kSlotKorvo])) {
        link.UnConnect();
        return false;
    }
    CPeerLink::task[role_.slot] = m_hWnd;
    link.SetTaskList();
    link.SendCode(kMsgDdeInitiate, CPeerLink::task[kSlotKorvo], m_hWnd);
    // With needMain false the hello may find no live window in slot 1; unless one has appeared by
    // the first tick, 500 ms on, that tick ends the program.
    SetTimer(kWatchTimer, kWatchMs);
    return true;
}

bool CCompanionFrame::SendToMain(const DDE_BUF& record) {
    CPeerLink link;
    link.GetTaskList();
    return link.SendText(kMsgDdePoke, CPeerLink::task[kSlotKorvo], CPeerLink::task[role_.slot], &record) == 1;
}

void CCompanionFrame::End() {
    // Runs first, while the slot and the table are still held. std::exit does not unwind the
    // stack, so what callers hold in local objects has to be freed in here.
    if (on_end) on_end();
    CPeerLink link;
    link.GetTaskList();
    CPeerLink::task[role_.slot] = kNoWindow;
    link.SetTaskList();
    link.UnConnect();
    DestroyAllWindows();
    std::exit(0);
}

void CCompanionFrame::QuitAtFirstIdle(const std::string& path, std::function<bool()> shown) {
    idle_path_ = path;
    idle_shown_ = std::move(shown);
    SetTimer(kShownTimer, kShownMs);
}

LRESULT CCompanionFrame::OnIdle(WPARAM, LPARAM) {
    WriteIdleClock(idle_path_);
    End();
}

LRESULT CCompanionFrame::OnHello(WPARAM, LPARAM) { return 1; }

LRESULT CCompanionFrame::OnAck(WPARAM wParam, LPARAM lParam) {
    CPeerLink link;
    link.GetTaskList();
    link.ReceiveCode(kMsgDdeAck, lParam, static_cast<HWND>(wParam), CPeerLink::task[role_.slot]);
    if (role_.ready.length >= kDdeHeadSize) SendToMain(role_.ready);
    return 1;
}

LRESULT CCompanionFrame::OnData(WPARAM, LPARAM lParam) {
    CPeerLink link;
    DDE_BUF record;
    link.ReceiveText(kMsgDdeData, lParam, &record);
    if (on_request) on_request(record);
    return 1;
}

LRESULT CCompanionFrame::OnTerminate(WPARAM wParam, LPARAM lParam) {
    CPeerLink link;
    link.ReceiveCode(kMsgDdeTerminate, lParam, static_cast<HWND>(wParam), m_hWnd);
    link.GetTaskList();
    const HWND main = CPeerLink::task[kSlotKorvo];
    // The empty slot is tested on its own: otherwise a message with kNoWindow as its sender would
    // match it and end the program.
    if (main == kNoWindow || static_cast<HWND>(wParam) != main) {
        if (on_foreign_end) on_foreign_end();
        return 0;
    }
    End();
}

void CCompanionFrame::OnTimer(UINT id) {
    if (id == kShownTimer) {
        if (idle_shown_ && idle_shown_()) {
            // Stopped before the post, so that one idle message is queued and not another at each
            // tick until it is handled.
            KillTimer(kShownTimer);
            PostMessage(kIdleMessage);
        }
        return;
    }
    if (id != kWatchTimer) return;
    CPeerLink link;
    link.GetTaskList();
    if (!IsWindow(CPeerLink::task[kSlotKorvo])) End();
}

BEGIN_MESSAGE_MAP(CCompanionFrame, CWnd)
    ON_MESSAGE(kMsgDdeInitiate, OnHello)
    ON_MESSAGE(kMsgDdePoke, OnHello)
    ON_MESSAGE(kMsgDdeAck, OnAck)
    ON_MESSAGE(kMsgDdeData, OnData)
    ON_MESSAGE(kMsgDdeTerminate, OnTerminate)
    ON_MESSAGE(kIdleMessage, OnIdle)
    ON_WM_TIMER()
END_MESSAGE_MAP()

void TakeTestHooks(CCompanionFrame& frame, std::function<bool()> shown) {
    const char* messages = std::getenv("KORVO_MESSAGES");
    if (messages != nullptr && *messages != '\0') WriteMessageBoxesTo(messages);
    const char* idle = std::getenv("KORVO_QUIT_AT_IDLE");
    if (idle != nullptr && *idle != '\0') frame.QuitAtFirstIdle(idle, std::move(shown));
}

void WriteIdleClock(const std::string& path) {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    if (FILE* file = std::fopen(path.c_str(), "wb")) {
        // 12 s and 345 ns give 12000000345. The monotonic clock is common to the machine's
        // processes, so the starting process can subtract its own reading.
        std::fprintf(file, "%lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
        std::fclose(file);
    }
}

}  // namespace companion
