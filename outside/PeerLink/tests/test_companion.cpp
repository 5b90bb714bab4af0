// A companion for the link's tests: it plays the print manager's side of
// the conversation with the main program and writes what it did, one line
// per step, to the file named by KPL_TEST_LOG.
//
//   plotdrv <n>                     attach to instance n and serve; the
//                                   state of its window after each window
//                                   request is logged
//   plotdrv second-start <text>     a second start of the main program:
//                                   exit code 10 * HoldMainInstance result
//                                   + 1 when the text was handed over
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "PeerLink/PeerLink.h"
#include "PeerLink/dde_records.h"
#include "platform/wnd_backend.h"

namespace {

void Log(const std::string& line) {
    const char* path = std::getenv("KPL_TEST_LOG");
    if (path == nullptr) return;
    if (FILE* f = std::fopen(path, "a")) {
        std::fprintf(f, "%s\n", line.c_str());
        std::fclose(f);
    }
}

class CCompanionFrame : public CWnd {
public:
    LRESULT OnHello(WPARAM, LPARAM) { return 1; }
    LRESULT OnAck(WPARAM wParam, LPARAM lParam) {
        CPeerLink link;
        link.GetTaskList();
        link.ReceiveCode(kMsgDdeAck, lParam, static_cast<HWND>(wParam), CPeerLink::task[kSlotPlotDrv]);
        const DDE_BUF ready = DdeRecord(kTaskPlotDrv, kDdeCodeReady, kDdeKindEvent);
        Log("ack " + std::to_string(link.SendText(kMsgDdePoke, CPeerLink::task[kSlotKorvo],
                                                  CPeerLink::task[kSlotPlotDrv], &ready)));
        return 1;
    }
    LRESULT OnData(WPARAM, LPARAM lParam) {
        CPeerLink link;
        DDE_BUF record;
        std::memset(&record, 0x5A, sizeof record);
        const int command = link.ReceiveText(kMsgDdeData, lParam, &record);
        if (record.kind == kDdeKindShowWindow) {
            Log("window " + std::to_string(record.code) + " " + std::to_string(command) + " " +
                std::to_string(record.length));
            return 1;
        }
        // The paper name lies behind the 360 bytes of the path.
        const std::string paper(record.payload + kDdePrintPathSize, kDdePrintPaperSize);
        bool zeros = true;
        for (int i = record.length - kDdeHeadSize; i < kDdePayloadSize; ++i) zeros = zeros && record.payload[i] == 0;
        Log("data " + std::to_string(command) + " " + std::to_string(record.kind) + " " +
            std::to_string(record.length) + " " + record.payload + " " + paper.c_str() + " prt " +
            std::to_string(CPeerLink::prt_pos) + (zeros ? " zeros" : " junk"));
        // The print-control dialog closes after its job.
        link.GetTaskList();
        const DDE_BUF closed = DdeRecord(kTaskPlotDrv, kDdeCodeCancel, kDdeKindEvent);
        link.SendText(kMsgDdePoke, CPeerLink::task[kSlotKorvo], CPeerLink::task[kSlotPlotDrv], &closed);
        return 1;
    }
    // What a window request left of the window, once the link applied it.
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
        link.GetTaskList();
        if (static_cast<HWND>(wParam) != CPeerLink::task[kSlotKorvo]) {
            Log("993 ignored");
            return 0;
        }
        CPeerLink::task[kSlotPlotDrv] = kNoWindow;
        link.SetTaskList();
        link.UnConnect();
        Log("end");
        DestroyAllWindows();
        // A program that takes its time to go after giving up its slot.
        if (const char* linger = std::getenv("KPL_TEST_LINGER_MS")) usleep(static_cast<useconds_t>(std::atoi(linger)) * 1000);
        std::exit(0);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CCompanionFrame, CWnd)
    ON_MESSAGE(kMsgDdeInitiate, OnHello)
    ON_MESSAGE(kMsgDdePoke, OnHello)
    ON_MESSAGE(kMsgDdeAck, OnAck)
    ON_MESSAGE(kMsgDdeData, OnData)
    ON_MESSAGE(kMsgDdeTerminate, OnTerminate)
    ON_MESSAGE(kMsgWindowRequest, OnWindowRequest)
END_MESSAGE_MAP()

}  // namespace

int main(int argc, char** argv) {
    alarm(60);  // never outlive a test that lost it
    if (argc == 3 && std::strcmp(argv[1], "second-start") == 0) {
        const int held = CPeerLink::HoldMainInstance();
        const int sent = held == 0 ? CPeerLink::HandToMainInstance(argv[2]) : 0;
        return 10 * held + sent;
    }
    if (argc != 2) return 2;
    SetProgramRole(ProgramRole::kPlotDrv);
    const char* show = std::getenv("KORVO_SHOW");
    Log(std::string("start ") + argv[0] + " " + argv[1] + " show " + (show != nullptr ? show : "-") + " pid " +
        std::to_string(getpid()));

    CCompanionFrame frame;
    if (!frame.Create(nullptr, "plotdrv", WS_OVERLAPPED, CRect(0, 0, 10, 10), nullptr, 0)) return 3;
    CPeerLink link;
    const int instance = std::atoi(argv[1]);
    link.Connect(("TaskList." + std::to_string(instance)).c_str());
    link.GetTaskList();
    if (!IsWindow(CPeerLink::task[kSlotKorvo])) {
        Log("no main");
        return 0;
    }
    CPeerLink::task[kSlotPlotDrv] = frame.m_hWnd;
    link.SetTaskList();
    Log("hello " + std::to_string(link.SendCode(kMsgDdeInitiate, CPeerLink::task[kSlotKorvo], frame.m_hWnd)));
    PumpMessagesUntil([] { return false; });
    return 0;
}
