// The library commands' side of the conversation with the parts-library
// manager: the records sent to it, the drawing table handed over at every
// start, and the drawing it asks the program to open.
#include <string>

#include "PeerLink/PeerLink.h"
#include "main_frame.h"
#include "objects/library_command.h"
#include "partexchange/library_records.h"
#include "platform/ui.h"
#include "shared/command_shared.h"
#include "zeminfo/zeminfo.h"

namespace library_exchange {

namespace {
constexpr UINT kToManager = 997;
}  // namespace

void Send(const DDE_BUF& record, HWND to) {
    if (LibraryCommandHooks().sent) LibraryCommandHooks().sent(record);
    if (to == 0) return;
    CPeerLink link;
    // A manager that has gone loses the record without notice: nothing
    // here waits for it.
    link.SendText(kToManager, to, CPeerLink::task[kSlotKorvo], &record);
}

HWND ManagerWindow(int command) {
    CPeerLink link;
    HWND window = 0;
    if (link.GetTaskHwnd(&window, command) != 1) return 0;
    return window;
}

HWND ManagerSlotWindow() {
    CPeerLink link;
    link.GetTaskList();
    return CPeerLink::task[kSlotLibManager];
}

void MainWindowToFront() {
    if (CPeerLink::Fwnd != nullptr) SetForegroundWindow(CPeerLink::Fwnd->GetSafeHwnd());
}

void WriteTable() {
    if (CZemInfo::_tbl == nullptr) return;
    const std::string path = library_records::HandOverPath(kTableHandOverFile);
    std::string why;
    library_records::WriteTableFile(path, *CZemInfo::_tbl, &why);
}

void AddressManager(int command) {
    CPeerLink link;
    const HWND manager = ManagerWindow(command);
    if (manager == 0) {
        link.WakeUpTask(command, 0);
        return;
    }
    Send(library_records::StartRequest(command), manager);
    if (command == kCmdLibraryRegister) return;
    const HWND shown = ManagerSlotWindow();
    if (shown == 0) return;
    link.SetPeerWindowTopmost(shown, TRUE);
    link.ShowPeerWindow(shown, SW_SHOW);
    link.BringPeerWindowToFront(shown);
}

}  // namespace library_exchange

int CLibraryCommand::OpenSentDrawing() {
    library_records::SentPath path;
    const library_records::OpenRequest asked = library_records::SplitSentPath(record, &path);
    if (asked == library_records::OpenRequest::kEmpty) return 0;
    library_exchange::MainWindowToFront();
    if (asked != library_records::OpenRequest::kOpen) {
        // Never cut to fit: a cut path names another drawing.
        MessageBox(command_shared::DrawingWindow(), library_records::kInvalidPathMessage, "注意",
                   MB_OK | MB_ICONEXCLAMATION);
        return 0;
    }
    const auto& open = LibraryCommandHooks().open_drawing;
    if (open) {
        open(path.folder.c_str(), path.name.c_str());
    } else {
        CMainFrame::OpenDrawing(path.folder.c_str(), path.name.c_str());
    }
    return 1;
}
