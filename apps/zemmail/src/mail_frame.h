// The mail program's hidden frame: its end of the link with the main
// program, the stores a preview reads drawings into (its own, never the
// main program's), the progress window, and the send and receive dialogs
// the requests open, one of each kind at a time.
#pragma once

#include <optional>
#include <string>

#include "companion/companion.h"
#include "mail_progress_dlg.h"
#include "mail_request.h"
#include "viewset/viewset.h"

class CMailSendDlg;
class CMailRecvDlg;

class CMainFrame : public companion::CCompanionFrame {
public:
    CMainFrame();
    ~CMainFrame() override;

    // The role the mail program has on the link.
    static companion::Role MailRole();
    // The window's title.
    static constexpr const char* kTitle = "ZemMail";

    // Maps the program's own single-figure store and display list for
    // instance `instance` ("SingleList.<n>inf", "DisplayList.<n>inf").
    bool MapStores(int instance);

    // A request of the main program: opens its dialog modally. A request of
    // the kind already open closes that dialog with a beep (its transfer
    // stopped) and opens a new one once it is gone.
    void HandleRequest(const MailRequest& request);

    CMailSendDlg* OpenSendDialog() const { return send_; }
    CMailRecvDlg* OpenReceiveDialog() const { return receive_; }
    CMailProgressDlg& Progress() { return progress_; }
    CDisplayList& Display() { return display_; }

private:
    void Run(MailRequest request);
    void StopTransfers();
    void FreeStores();

    CDisplayList display_;
    CMailProgressDlg progress_;
    CMailSendDlg* send_ = nullptr;
    CMailRecvDlg* receive_ = nullptr;
    std::optional<MailRequest> pending_send_;
    std::optional<MailRequest> pending_receive_;
    bool stores_mapped_ = false;
};
