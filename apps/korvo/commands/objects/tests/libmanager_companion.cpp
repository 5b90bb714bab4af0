// A stand-in for the parts-library manager in the tests: it plays the
// manager's side of the symbol (703-705) and parts-library (700-702)
// conversations over the real peer link, logs what it receives and answers
// as a script tells it. A test program, not the manager.
//
// Usage (installed as "libmanager" in the folder the test hands to
// CPeerLink::SetProgramFolder, so that WakeUpTask starts it):
//
//   libmanager <n>     attach to instance n (waiting up to 10 s for the main
//                      program's window), register in the manager's slot,
//                      say hello to the main program and serve until 993
//                      (or 60 s)
//
// Environment:
//   KLM_LOG     file the steps are appended to, one line each:
//                 start <argv0> <n> show <KORVO_SHOW> pid <pid>
//                 hello <SendCode result>
//                 ack
//                 997 command <c> code <k> kind <d> length <l>[ fields]
//                   fields of a symbol record (length 1162, command 703-705):
//                     source <s> name <name> file <path> exchange <path>
//                     register <path> number <n> angle <a>
//                   fields of a part delivery (length 478):
//                     folder <f> file <name> point <x> <y> group <g> layer <l>
//                     cell <c> angle <a> scale <sx> <sy> offset <ox> <oy>
//                     colour <set> <c>
//                 request <id> shown <0|1> top <0|1> focus <0|1>
//                   a window request (1 show, 2 topmost, 3 foreground) as
//                   applied to the companion's window
//                 sent <file> <SendText result>
//                 end
//               Texts are logged as their bytes (CP932), doubles as %.17g.
//   KLM_SCRIPT  the rules, read afresh at every event (a test may rewrite it
//               between steps); one rule a line, '#' starts a comment:
//                 on|every <event> <command> <kind> <code> <action> [<arg>]
//               <event> is 997 (a record from the main program) or ack (the
//               hello was acknowledged; command, kind and code are then 0);
//               <command>, <kind>, <code> are numbers or * for any.
//               <action>:
//                 send <file>  the file's bytes, zero-filled to a whole
//                              DDE_BUF, are sent to the main program as 999
//                              (the record's own length field says how much
//                              of it travels)
//                 exit         the companion clears its slot and ends
//               An "on" rule fires for its first match only (it is known by
//               its line number and text); "every" at every match. All
//               matching rules of an event fire, in their order.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "PeerLink/PeerLink.h"
#include "platform/wnd_backend.h"
#include "records/library_exchange.h"

namespace {

void Log(const std::string& line) {
    const char* path = std::getenv("KLM_LOG");
    if (path == nullptr) return;
    if (FILE* f = std::fopen(path, "a")) {
        std::fprintf(f, "%s\n", line.c_str());
        std::fclose(f);
    }
}

std::string Number(double value) {
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

// A text field as far as its NUL, never past its size.
std::string Field(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

std::string SymbolFields(const DDE_BUF& record) {
    SYMBOL_PARAM p;
    std::memcpy(&p, record.payload, sizeof p);
    return " source " + std::to_string(p.source) + " name " + Field(p.name, sizeof p.name) + " file " +
           Field(p.file_path, sizeof p.file_path) + " exchange " + Field(p.exchange_path, sizeof p.exchange_path) +
           " register " + Field(p.register_path, sizeof p.register_path) + " number " + std::to_string(p.number) +
           " angle " + Number(p.angle);
}

std::string PartFields(const DDE_BUF& record) {
    B_LIBRARY p;
    std::memcpy(&p, record.payload, sizeof p);
    const DPT point = p.point;
    return " folder " + Field(p.folder, sizeof p.folder) + " file " + Field(p.name, sizeof p.name) + " point " +
           Number(point.x) + " " + Number(point.y) + " group " + std::to_string(p.group) + " layer " +
           std::to_string(p.layer) + " cell " + std::to_string(p.cell) + " angle " + Number(p.angle) + " scale " +
           Number(p.scale_x) + " " + Number(p.scale_y) + " offset " + Number(p.offset_x) + " " +
           Number(p.offset_y) + " colour " + std::to_string(p.colour_set) + " " + std::to_string(p.colour);
}

bool Matches(const std::string& pattern, int value) { return pattern == "*" || pattern == std::to_string(value); }

// Rules of kind "on" that have fired: line number and text.
std::set<std::pair<int, std::string>>& Fired() {
    static std::set<std::pair<int, std::string>> fired;
    return fired;
}

void SendFile(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    DDE_BUF record;
    std::memset(&record, 0, sizeof record);
    std::memcpy(&record, bytes.data(), bytes.size() < sizeof record ? bytes.size() : sizeof record);
    CPeerLink link;
    link.GetTaskList();
    const int sent =
        in ? link.SendText(kMsgDdePoke, CPeerLink::task[kSlotKorvo], CPeerLink::task[kSlotLibManager], &record) : 0;
    Log("sent " + file + " " + std::to_string(sent));
}

void End() {
    CPeerLink link;
    CPeerLink::task[kSlotLibManager] = kNoWindow;
    link.SetTaskList();
    link.UnConnect();
    Log("end");
    DestroyAllWindows();
    std::exit(0);
}

// Runs the script's rules for one event.
void RunRules(const std::string& event, int command, int kind, int code) {
    const char* path = std::getenv("KLM_SCRIPT");
    if (path == nullptr) return;
    std::ifstream script(path);
    std::string line;
    bool exit = false;
    for (int number = 1; std::getline(script, line); ++number) {
        std::istringstream words(line.substr(0, line.find('#')));
        std::string once, on, c, k, d, action, argument;
        if (!(words >> once >> on)) continue;
        if (on == "ack") {
            c = k = d = "*";
        } else if (!(words >> c >> k >> d)) {
            continue;
        }
        if (!(words >> action)) continue;
        words >> argument;
        if ((once != "on" && once != "every") || on != event || !Matches(c, command) || !Matches(k, kind) ||
            !Matches(d, code)) {
            continue;
        }
        if (once == "on" && !Fired().insert({number, line}).second) continue;
        if (action == "send") SendFile(argument);
        if (action == "exit") exit = true;
    }
    if (exit) End();
}

class CManagerFrame : public CWnd {
public:
    LRESULT OnAck(WPARAM wParam, LPARAM lParam) {
        CPeerLink link;
        link.GetTaskList();
        link.ReceiveCode(kMsgDdeAck, lParam, static_cast<HWND>(wParam), CPeerLink::task[kSlotLibManager]);
        Log("ack");
        RunRules("ack", 0, 0, 0);
        return 1;
    }
    LRESULT OnData(WPARAM, LPARAM lParam) {
        CPeerLink link;
        DDE_BUF record;
        std::memset(&record, 0, sizeof record);
        link.ReceiveText(kMsgDdeData, lParam, &record);
        std::string line = "997 command " + std::to_string(record.command) + " code " + std::to_string(record.code) +
                           " kind " + std::to_string(record.kind) + " length " + std::to_string(record.length);
        if (record.length == kSymbolRecordLength && record.command >= kCmdSymbolCall &&
            record.command <= kCmdSymbolRefer) {
            line += SymbolFields(record);
        } else if (record.length == kPartDeliveryLength) {
            line += PartFields(record);
        }
        Log(line);
        RunRules("997", record.command, record.kind, record.code);
        return 1;
    }
    LRESULT OnWindowRequest(WPARAM, LPARAM request) {
        const WindowInfo* info = FindWindowInfo(m_hWnd);
        Log("request " + std::to_string(request) + " shown " + std::to_string(IsWindowVisible() ? 1 : 0) + " top " +
            std::to_string(info != nullptr && (info->exStyle & WS_EX_TOPMOST) != 0 ? 1 : 0) + " focus " +
            std::to_string(::GetFocus() == m_hWnd ? 1 : 0));
        return 1;
    }
    LRESULT OnTerminate(WPARAM wParam, LPARAM lParam) {
        CPeerLink link;
        link.ReceiveCode(kMsgDdeTerminate, lParam, static_cast<HWND>(wParam), m_hWnd);
        End();
        return 1;
    }
    LRESULT OnOther(WPARAM, LPARAM) { return 1; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CManagerFrame, CWnd)
    ON_MESSAGE(kMsgDdeInitiate, OnOther)
    ON_MESSAGE(kMsgDdePoke, OnOther)
    ON_MESSAGE(kMsgDdeAck, OnAck)
    ON_MESSAGE(kMsgDdeData, OnData)
    ON_MESSAGE(kMsgDdeTerminate, OnTerminate)
    ON_MESSAGE(kMsgWindowRequest, OnWindowRequest)
END_MESSAGE_MAP()

}  // namespace

int main(int argc, char** argv) {
    alarm(60);  // never outlive a test that lost it
    if (argc != 2) return 2;
    SetProgramRole(ProgramRole::kLibManager);
    const char* show = std::getenv("KORVO_SHOW");
    Log(std::string("start ") + argv[0] + " " + argv[1] + " show " + (show != nullptr ? show : "-") + " pid " +
        std::to_string(getpid()));

    CManagerFrame frame;
    if (!frame.Create(nullptr, "シンボル", WS_OVERLAPPED, CRect(0, 0, 10, 10), nullptr, 0)) return 3;
    CPeerLink link;
    // The main program may wake its companions before it has published its
    // own window: wait for it a while.
    bool attached = false;
    for (int tries = 0;; ++tries) {
        if (!attached) attached = link.Connect(("TaskList." + std::string(argv[1])).c_str()) == 1;
        if (attached) {
            link.GetTaskList();
            if (IsWindow(CPeerLink::task[kSlotKorvo])) break;
        }
        if (tries == 200) {
            Log("no main");
            return 0;
        }
        usleep(50000);
    }
    CPeerLink::task[kSlotLibManager] = frame.m_hWnd;
    link.SetTaskList();
    Log("hello " + std::to_string(link.SendCode(kMsgDdeInitiate, CPeerLink::task[kSlotKorvo], frame.m_hWnd)));
    PumpMessagesUntil([] { return false; });
    return 0;
}
