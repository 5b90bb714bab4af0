/*
 * Runs the send dialog: OnInitDialog fills in the sender from the network settings and shows the
 * attachment's name, and OnOK checks the fields, writes a job file and passes its path to a
 * transport. The send runs inside OnOK, and the job file is deleted when it returns.
 */
#include "mail_send_dlg.h"

#include <unistd.h>

#include <cstring>
#include <vector>

#include "mail_job.h"
#include "netid/netid.h"
#include "platform/os_path.h"
#include "platform/sjis.h"
#include "platform/ui.h"

BEGIN_MESSAGE_MAP(CMailSendDlg, CDialog)
END_MESSAGE_MAP()

namespace {

// A line break in the subject would start a new header line. Bytes are compared unsigned, so Shift
// JIS bytes from 0x80 up do not count as controls.
bool HoldsControl(std::string_view text) {
    for (char c : text) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return true;
    }
    return false;
}

}  // namespace

// "a@b" passes; "@b", "a@" and "a@b@c" do not.
bool IsOneAddress(std::string_view text) {
    const size_t at = text.find('@');
    if (at == std::string_view::npos || at == 0 || at + 1 == text.size()) return false;
    if (text.find('@', at + 1) != std::string_view::npos) return false;
    for (char c : text) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u >= 0x7F) return false;
        // strchr would also match a null character, but the range test above has already refused
        // it.
        if (std::strchr(",;<>()\"[]\\:", c) != nullptr) return false;
    }
    return true;
}

// The Sjis searches step over whole characters, since the second byte of a Shift JIS character can
// equal a backslash. "C:\work\plan.v2.dat" gives "plan.v2.zem"; a name whose only dot comes first,
// such as ".abc", keeps it and becomes ".abc.zem".
std::string AttachmentShownName(const std::string& path) {
    const size_t separator = SjisFindLastPathSeparator(path);
    std::string name = separator == std::string::npos ? path : path.substr(separator + 1);
    const size_t dot = SjisFindLast(name, '.');
    if (dot != std::string::npos && dot > 0) name.erase(dot);
    return name + ".zem";
}

CMailSendDlg::CMailSendDlg(const std::string& attachment, MailProgress& progress, CWnd* parent)
    : CDialog(kTemplate, parent), attachment_(attachment), progress_(progress) {
    // The program's frame is never shown: the dialog is the window the user meets.
    SetPlacement(DialogPlacement::kScreenCentre);
}

std::string CMailSendDlg::Field(int id) const {
    std::string text;
    GetDlgItemText(id, text);
    return text;
}

BOOL CMailSendDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    const bool attached = !attachment_.empty();
    SetDlgItemText(kAttachment, attached ? AttachmentShownName(attachment_).c_str() : "");
    for (int id : {static_cast<int>(kAttachmentLabel), static_cast<int>(kAttachment)}) {
        if (CWnd* control = GetDlgItem(id)) control->ShowWindow(attached ? SW_SHOW : SW_HIDE);
    }
    CNetid netid;
    const NET_PARAM* settings = netid.LoadNetParam();
    // One byte longer than the setting and zeroed, so an address that fills its field still ends
    // in a null.
    char address[sizeof settings->mail_address + 1] = {};
    std::memcpy(address, settings->mail_address, sizeof settings->mail_address);
    SetDlgItemText(kSender, address);
    SetDlgItemText(kRecipient, "");
    return TRUE;
}

void CMailSendDlg::OnOK() {
    const std::string sender = Field(kSender);
    const std::string recipient = Field(kRecipient);
    const std::string subject = Field(kSubject);
    // Every field that is wrong is named, in the dialog's order; nothing is
    // sent while one is.
    bool refused = false;
    if (!IsOneAddress(sender)) {
        AfxMessageBox(kSenderMessage, MB_OK);
        refused = true;
    }
    if (!IsOneAddress(recipient)) {
        AfxMessageBox(kRecipientMessage, MB_OK);
        refused = true;
    }
    if (subject.empty() || HoldsControl(subject)) {
        AfxMessageBox(kSubjectMessage, MB_OK);
        refused = true;
    }
    if (refused) return;

    MailJob job;
    job.sender = sender;
    job.recipient = recipient;
    job.subject = subject;
    job.attachment = attachment_;
    job.body = Field(kMessage);
    const std::string path = MailJobPath();
    BeginWaitCursor();
    if (!WriteMailJob(path, job)) {
        progress_.Fail(kJobFailedMessage);
    } else {
        std::unique_ptr<MailTransport> transport = MakeMailTransport();
        // Valid only while Send runs; it is cleared before the transport is destroyed at the end
        // of this block.
        transfer_ = transport.get();
        transport->Send(path, progress_);
        transfer_ = nullptr;
        progress_.Finish();
        unlink(OsPath(path).c_str());
    }
    EndWaitCursor();
    // A second request may have closed the dialog during the send.
    if (m_hWnd != kNoWindow) EndDialog(IDOK);
}
