/*
 * Adapts the mail client to the interface the dialogs drive. A send reads its job file back into a
 * message for the client, a receive goes straight to it, and both share one client object. Its
 * progress calls reach the dialog's window through a bridge that lives on the stack for one call.
 * Without the client built in, the maker answers null.
 */
#include "client_transport.h"

#if ZEMMAIL_HAS_CLIENT

#include <cstring>

#include "mail_job.h"
#include "mail_password_dlg.h"
#include "zemmail_client/mail_client.h"

namespace {

// The client's progress calls, passed on to the dialogs' progress.
class CProgressBridge : public CMailClientProgress {
public:
    explicit CProgressBridge(MailProgress& progress) : progress_(progress) {}
    void SetMessage(const std::string& text) override { progress_.SetMessage(text); }
    void Fail(const std::string& text) override { progress_.Fail(text); }
    void SetRange(int total) override { progress_.SetRange(total); }
    void SetPosition(int position) override { progress_.SetPosition(position); }

private:
    MailProgress& progress_;
};

class CClientTransport : public MailTransport {
public:
    // The handler keeps `this`, so the object has to stay at the address it was built at, as it
    // does behind the unique_ptr.
    CClientTransport() {
        // A password the keyring does not hold is asked for this transfer.
        client_.SetPasswordAsk([this](PasswordProtocol protocol, char* out, size_t size) {
            const NET_PARAM& settings = client_.Settings();
            const bool smtp = protocol == PasswordProtocol::kSmtp;
            // The length is bounded by the array: a field with no NUL gives its 256 bytes and
            // nothing after them.
            const auto text = [](const char (&field)[256]) { return std::string(field, strnlen(field, sizeof field)); };
            return AskMailPassword(smtp ? "SMTP" : "POP3", text(smtp ? settings.smtp_server : settings.pop3_server),
                                   text(smtp ? settings.smtp_user : settings.pop3_user), out, size);
        });
    }
    bool Send(const std::string& jobPath, MailProgress& progress) override {
        progress.Show();
        MailJob job;
        // A job that cannot be read ends the send before the client is called.
        if (!ReadMailJob(jobPath, &job)) return false;
        OutgoingMail mail;
        mail.sender = job.sender;
        mail.recipient = job.recipient;
        mail.subject = job.subject;
        mail.body = job.body;
        mail.attachment = job.attachment;
        CProgressBridge bridge(progress);
        return client_.SendMail(mail, bridge);
    }
    int Fetch(int base, MailProgress& progress) override {
        progress.Show();
        CProgressBridge bridge(progress);
        return client_.ReceiveMail(base, bridge);
    }
    void Stop() override { client_.Stop(); }

private:
    CMailClient client_;
};

}  // namespace

std::unique_ptr<MailTransport> MakeClientTransport() { return std::make_unique<CClientTransport>(); }

#else

std::unique_ptr<MailTransport> MakeClientTransport() { return nullptr; }

#endif
