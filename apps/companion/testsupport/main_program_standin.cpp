/*
 * Plays the main program's end of the link inside the calling process. PlayTheMainProgram puts a
 * real window in the task table; hellos and records then collect in that window while PumpUntil
 * serves the loop, and Readies and Got search what has come.
 */
#include "main_program_standin.h"

#include <chrono>

namespace companion_link {

BEGIN_MESSAGE_MAP(CMainWindow, CWnd)
    ON_MESSAGE(kMsgDdeInitiate, OnHello)
    ON_MESSAGE(kMsgDdePoke, OnPoke)
    ON_WM_TIMER()
END_MESSAGE_MAP()

LRESULT CMainWindow::OnHello(WPARAM w, LPARAM l) {
    hellos.push_back(static_cast<HWND>(w));
    CPeerLink().ReceiveCode(kMsgDdeInitiate, l, static_cast<HWND>(w), m_hWnd);
    return 1;
}

LRESULT CMainWindow::OnPoke(WPARAM, LPARAM l) {
    DDE_BUF record;
    CPeerLink().ReceiveText(kMsgDdePoke, l, &record);
    pokes.push_back(record);
    return 1;
}

int CMainWindow::Readies() const {
    int count = 0;
    for (const DDE_BUF& r : pokes) {
        // A bool adds 1 or 0, so a record counts when its four fields match.
        count += r.length == 16 && r.command == kTaskPlotDrv && r.code == kDdeCodeReady && r.kind == kDdeKindEvent;
    }
    return count;
}

bool CMainWindow::Got(int32_t command, int32_t code, int32_t kind) const {
    for (const DDE_BUF& r : pokes) {
        if (r.command == command && r.code == code && r.kind == kind) return true;
    }
    return false;
}

bool PumpUntil(const std::function<bool()>& done, int ms) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    // done runs again after the loop, so it must keep answering true once it has.
    PumpMessagesUntil([&] { return done() || std::chrono::steady_clock::now() > end; });
    return done();
}

std::string PlayTheMainProgram(CMainWindow& main, int instance) {
    SetProgramRole(ProgramRole::kKorvo);
    if (!main.Create(nullptr, "main", WS_OVERLAPPED, CRect(0, 0, 100, 100), nullptr, 0)) return "no main window";
    main.SetTimer(1, 20);
    CPeerLink link;
    if (link.AllocateMemory(("TaskList." + std::to_string(instance)).c_str()) != 1) return "no task list";
    // The window has to exist by now, as its handle goes into the table. An early return leaves
    // the earlier steps in place for StopPlayingTheMainProgram.
    CPeerLink::task[kSlotKorvo] = main.m_hWnd;
    if (link.SetTaskList() != 1) return "the task table was not written";
    CPeerLink::Pwnd = &main;
    return std::string();
}

void StopPlayingTheMainProgram() {
    CPeerLink().FreeMemory();
    // Pwnd points at the caller's window object, which may be gone soon after this call.
    CPeerLink::Pwnd = nullptr;
    DestroyAllWindows();
}

}  // namespace companion_link
