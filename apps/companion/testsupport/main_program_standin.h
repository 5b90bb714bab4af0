// The main program as a companion meets it, played inside a test's or a
// benchmark's process: its window, which answers every hello and keeps
// every record it is sent, and the instance's task table with that window
// in the main program's slot.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "PeerLink/PeerLink.h"
#include "platform/wnd_backend.h"

namespace companion_link {

// The main program's window: every hello answered and every record kept.
class CMainWindow : public CWnd {
public:
    std::vector<HWND> hellos;
    std::vector<DDE_BUF> pokes;

    LRESULT OnHello(WPARAM w, LPARAM l);
    LRESULT OnPoke(WPARAM, LPARAM l);
    void OnTimer(UINT) {}  // keeps the loop looking at its deadline
    // The ready records received (the answer to the hello and to each
    // acknowledgement).
    int Readies() const;
    // Whether a record of this command, code and kind came.
    bool Got(int32_t command, int32_t code, int32_t kind) const;
    DECLARE_MESSAGE_MAP()
};

// Serves the loop until `done` or `ms` milliseconds passed; `done`'s answer.
bool PumpUntil(const std::function<bool()>& done, int ms = 15000);

// This process plays instance `instance`'s main program: `main` created
// (a timer keeps the loop looking at its deadlines), the instance's task
// table made with it in the main program's slot, and the link's window set
// to it. What failed, or empty when all is in place.
std::string PlayTheMainProgram(CMainWindow& main, int instance);

// Gives up what PlayTheMainProgram took: the task table, the link's window
// and every window of the process.
void StopPlayingTheMainProgram();

}  // namespace companion_link
