// The side of the link that the companion programs (print and plot
// manager, parts-library manager, mail program) share: their command line,
// their slot in the instance's task table, the hello and its answer, the
// end the main program's window asks for, and the end when that window is
// gone.
//
// A companion's whole command line is the instance number of the main
// program that started it. It attaches to that instance's task table, puts
// its frame's window in its own slot and says hello (992); every 996 is
// answered as the program says (the print manager and the mail program with
// {16, 352, 5, 6}), every 997 is handed to the program; a 993 ends the
// program only when the main program's window (slot 1) sent it. When slot 1
// holds no live window any more the companion ends as after a 993.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/wnd.h"
#include "records/dde_buf.h"

namespace companion {

// The exit status of a start whose command line is not a bare instance
// number.
constexpr int kBadCommandLine = 2;

// The instance number of a command line: exactly one argument of decimal
// digits (at most nine); -1 for anything else.
int InstanceNumber(int argc, const char* const* argv);

// A companion writes its messages to the output the main program gave it,
// which may close before the companion ends (the main program gone, a
// test's pipe read no more): such a write then fails instead of ending the
// companion by a signal, before it gave up its shared-memory sections.
void KeepRunningWhenTheOutputCloses();

// The show flag the main program started the companion with (KORVO_SHOW):
// 0 hidden, 5 shown; 0 when unset or not a number from 0 to 10.
int ShowFlag();

// What a companion program is: its role and slot in the task table, and the
// record that answers each 996 (length 0: none).
struct Role {
    ProgramRole role;
    int slot;
    DDE_BUF ready;
};

// The role of each companion.
Role PrintManager();

// The frame every companion's messages arrive at. It is never shown; a
// program's visible windows are its dialogs.
class CCompanionFrame : public CWnd {
public:
    explicit CCompanionFrame(const Role& role);
    ~CCompanionFrame() override;

    // Creates the hidden window and attaches it to instance `instance`:
    // Connect, the own slot, hello. False (nothing attached, nothing
    // published) when slot 1 holds no live window and `needMain`.
    bool Attach(int instance, bool needMain);

    // A record to the main program (999), from this program's slot.
    bool SendToMain(const DDE_BUF& record);

    // The program's own part of the end: what it frees before it detaches.
    std::function<void()> on_end;
    // A request record (997), the full 2066 bytes, zeros beyond its length.
    std::function<void(const DDE_BUF&)> on_request;
    // A 993 from a window other than the main program's (nothing else
    // happens).
    std::function<void()> on_foreign_end;

    // Detaches (own slot cleared, table released) and ends the process with
    // exit status 0 after `on_end`; never returns.
    [[noreturn]] void End();

    // At the first idle once `shown` answers true, the monotonic clock's
    // reading (nanoseconds) is written to `path` and the program ends.
    void QuitAtFirstIdle(const std::string& path, std::function<bool()> shown);

    LRESULT OnHello(WPARAM, LPARAM);
    LRESULT OnIdle(WPARAM, LPARAM);
    LRESULT OnAck(WPARAM, LPARAM);
    LRESULT OnData(WPARAM, LPARAM);
    LRESULT OnTerminate(WPARAM, LPARAM);
    void OnTimer(UINT id);
    DECLARE_MESSAGE_MAP()

private:
    Role role_;
    std::string idle_path_;
    std::function<bool()> idle_shown_;
};

// What the tests and benchmarks that start a companion ask of it through
// its environment: KORVO_MESSAGES=<file> (WriteMessageBoxesTo, platform/ui.h) and
// KORVO_QUIT_AT_IDLE=<file> (QuitAtFirstIdle, `shown` telling when the
// program's window is on the screen).
void TakeTestHooks(CCompanionFrame& frame, std::function<bool()> shown);

// The clock a program writes at its first idle for KORVO_QUIT_AT_IDLE: the
// monotonic clock's reading in nanoseconds, one line, to `path`.
void WriteIdleClock(const std::string& path);

}  // namespace companion
