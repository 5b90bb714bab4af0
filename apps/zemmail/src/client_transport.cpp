#include "client_transport.h"

#if ZEMMAIL_HAS_CLIENT

#include "mail_job.h"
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
    bool Send(const std::string& jobPath, MailProgress& progress) override {
        progress.Show();
        MailJob job;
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
