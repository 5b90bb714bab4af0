#include "print_frame.h"

#include <cstdio>
#include <string>

#include "PeerLink/dde_records.h"
#include "platform/home.h"

namespace {

constexpr const char* kJobDrawing = "TEMP\\PrtMgrData.zem";

}  // namespace

void PrintJobFiles::DeleteDrawing() {
    std::string path;
    if (HomePath(kJobDrawing, &path)) std::remove(path.c_str());
}

bool PrintJobFiles::CleanUp() {
    if (!stores_taken) return false;
    stores_taken = false;
    DeleteDrawing();
    return true;
}

CPrintFrame::CPrintFrame() : CCompanionFrame(companion::PrintManager()), dialog_(settings_) {
    on_request = [this](const DDE_BUF& record) {
        // A request after the dialog ended belongs to no conversation.
        if (!dialog_.Running()) return;
        if (TakePrintRequest(record, &request_)) dialog_.ShowRequest(request_);
    };
    on_end = [this] {
        job_.CleanUp();
        PrintJobFiles::DeleteDrawing();
    };
    on_foreign_end = [this] { job_.CleanUp(); };
    dialog_.on_cancel = [this] {
        job_.CleanUp();
        SendToMain(DdeRecord(kTaskPlotDrv, kDdeCodeCancel, kDdeKindEvent));
    };
}
