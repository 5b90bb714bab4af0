#include "print_frame.h"

#include <cstdio>
#include <string>

#include "PeerLink/PeerLink.h"
#include "PeerLink/dde_records.h"
#include "plot_job.h"
#include "platform/home.h"
#include "qt_printer_target.h"

namespace {

constexpr const char* kJobDrawing = "TEMP\\PrtMgrData.zem";
// The frame's look whether the main program's window still lives.
constexpr UINT kWatchTimer = 1;

// The process is done with the handed-over drawing.
void DeleteJobDrawing() {
    std::string path;
    if (HomePath(kJobDrawing, &path)) std::remove(path.c_str());
}

}  // namespace

CPrintFrame::CPrintFrame() : CCompanionFrame(companion::PrintManager()), dialog_(settings_) {
    on_request = [this](const DDE_BUF& record) {
        // A request after the dialog ended belongs to no conversation.
        if (!dialog_.Running()) return;
        if (TakePrintRequest(record, &request_)) dialog_.ShowRequest(request_);
    };
    on_end = [] {
        CPlotJob().FreeDrawing();
        DeleteJobDrawing();
    };
    on_foreign_end = [] { CPlotJob().FreeDrawing(); };
    dialog_.run_job = [this](int range) {
        {
            CPlotJob job(&dialog_, settings_, SystemPrinterSetup());
            job.Print(range);
            if (job.Refused()) dialog_.KeepOpen();
        }
        if (end_after_run_) End();
    };
    dialog_.on_cancel = [this] {
        CPlotJob().FreeDrawing();
        SendToMain(DdeRecord(kTaskPlotDrv, kDdeCodeCancel, kDdeKindEvent));
    };
}

LRESULT CPrintFrame::OnTerminate(WPARAM wParam, LPARAM lParam) {
    if (!dialog_.JobRunning()) return CCompanionFrame::OnTerminate(wParam, lParam);
    // The main program's Esc during a run: the run goes on; its stop is
    // this program's own キャンセル.
    CPeerLink().ReceiveCode(kMsgDdeTerminate, lParam, static_cast<HWND>(wParam), m_hWnd);
    return 0;
}

void CPrintFrame::OnTimer(UINT id) {
    if (id != kWatchTimer || !dialog_.JobRunning()) {
        CCompanionFrame::OnTimer(id);
        return;
    }
    CPeerLink link;
    link.GetTaskList();
    if (!IsWindow(CPeerLink::task[kSlotKorvo])) {
        dialog_.RequestStop();
        end_after_run_ = true;
    }
}

BEGIN_MESSAGE_MAP(CPrintFrame, companion::CCompanionFrame)
    ON_MESSAGE(kMsgDdeTerminate, OnTerminate)
    ON_WM_TIMER()
END_MESSAGE_MAP()
