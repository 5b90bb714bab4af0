/*
 * Serves the main program's requests by running one modal dialog per kind and owning what those
 * dialogs share: the progress window and the preview's stores. A record from the link is parsed,
 * then HandleRequest either starts Run or, with that kind already open, leaves the request pending
 * and closes the dialog. The end of the link stops running transfers before the stores are freed.
 */
#include "mail_frame.h"

#include <cstring>

#include "PeerLink/PeerLink.h"
#include "PeerLink/dde_records.h"
#include "geomkit/texts.h"
#include "mail_recv_dlg.h"
#include "mail_send_dlg.h"
#include "platform/ui.h"

namespace {

// The capacities of the program's own stores: a received drawing's preview.
constexpr int kPoints = 1000, kLines = 10000, kCircles = 10000, kEllipses = 1000, kTexts = 1000;

}  // namespace

companion::Role CMainFrame::MailRole() {
    return companion::Role{ProgramRole::kZemMail, kSlotZemMail, DdeRecord(kTaskPlotDrv, kDdeCodeReady, kDdeKindEvent)};
}

CMainFrame::CMainFrame() : CCompanionFrame(MailRole()) {
    on_request = [this](const DDE_BUF& record) {
        MailRequest request;
        if (TakeMailRequest(record, &request)) HandleRequest(request);
    };
    on_end = [this] {
        StopTransfers();
        FreeStores();
    };
}

CMainFrame::~CMainFrame() { FreeStores(); }

// A repeated call changes nothing once both stores are mapped. GetListName fills one buffer with
// two names, the second starting at byte 50.
bool CMainFrame::MapStores(int instance) {
    if (stores_mapped_) return true;
    char names[300] = {};
    GetListName(instance, names);
    const std::string single = std::string(names) + "inf";
    const std::string display = std::string(names + 50) + "inf";
    if (display_.CSingleList::AllocateMemory(single.c_str(), kPoints, kLines, kCircles, kEllipses, kTexts) != 1) {
        return false;
    }
    // Both bases have an AllocateMemory, hence the qualified calls. When the second fails the
    // first is released, so a later call starts from nothing mapped.
    if (display_.CDisplayList::AllocateMemory(display.c_str(), 1000, 5000, 5000, 1000, 1000, 1000, 1000, 1000) != 1) {
        display_.CSingleList::FreeMemory();
        return false;
    }
    stores_mapped_ = true;
    return true;
}

// Reached from the end of the link and again from the destructor; the flag makes the second call
// do nothing.
void CMainFrame::FreeStores() {
    if (!stores_mapped_) return;
    stores_mapped_ = false;
    display_.CDisplayList::FreeMemory();
    display_.CSingleList::FreeMemory();
}

void CMainFrame::StopTransfers() {
    if (send_ != nullptr && send_->Transfer() != nullptr) send_->Transfer()->Stop();
    if (receive_ != nullptr && receive_->Transfer() != nullptr) receive_->Transfer()->Stop();
}

void CMainFrame::HandleRequest(const MailRequest& request) {
    CDialog* open = request.kind == MailRequest::kSend ? static_cast<CDialog*>(send_) : receive_;
    if (open != nullptr) {
        // The open dialog's modal loop ends with its window; the new one
        // opens from the loop that ran it.
        MessageBeep(0xFFFFFFFF);
        if (request.kind == MailRequest::kSend) {
            // Stored before the window is destroyed, because Run looks for it as soon as DoModal
            // returns. A further request arriving before then replaces it.
            pending_send_ = request;
            if (send_->Transfer() != nullptr) send_->Transfer()->Stop();
        } else {
            pending_receive_ = request;
            if (receive_->Transfer() != nullptr) receive_->Transfer()->Stop();
        }
        open->DestroyWindow();
        return;
    }
    Run(request);
}

// Each loop stays with its own kind. If send B arrives while send A is open, A's DoModal returns,
// B is copied out of the pending slot, the slot is emptied and the next round opens B.
void CMainFrame::Run(MailRequest request) {
    for (;;) {
        if (request.kind == MailRequest::kSend) {
            CMailSendDlg dialog(request.attachment, progress_, this);
            send_ = &dialog;
            progress_.PlaceOver(&dialog);
            dialog.DoModal();
            progress_.PlaceOver(nullptr);
            // The dialog is a local of this block, so the pointers to it are cleared before it
            // goes.
            send_ = nullptr;
            if (!pending_send_) return;
            request = *pending_send_;
            pending_send_.reset();
        } else {
            CMailRecvDlg dialog(true, progress_, display_, this);
            dialog.open_drawing = [this](const std::string& path) {
                DDE_BUF record{};
                return MakeReceivedDrawingRecord(path, &record) && SendToMain(record);
            };
            receive_ = &dialog;
            // The link's front window is the dialog only while it runs; the earlier one is put
            // back afterwards.
            CWnd* front = CPeerLink::Fwnd;
            CPeerLink::Fwnd = &dialog;
            progress_.PlaceOver(&dialog);
            dialog.DoModal();
            progress_.PlaceOver(nullptr);
            CPeerLink::Fwnd = front;
            receive_ = nullptr;
            if (!pending_receive_) return;
            request = *pending_receive_;
            pending_receive_.reset();
        }
    }
}
