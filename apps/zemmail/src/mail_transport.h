// What the dialogs need of the mail client: send one mail, fetch the mails,
// stop a transfer under way. The client runs its transfers on the window
// thread and tells their progress through MailProgress; the dialogs make
// one transport per send or receive and drop it when it returns.
#pragma once

#include <functional>
#include <memory>
#include <string>

// Where a transfer shows how far it is: the progress dialog.
class MailProgress {
public:
    virtual ~MailProgress() = default;
    // The window appears, its message line empty.
    virtual void Show() = 0;
    // The bar runs 0..total; the message line empties.
    virtual void SetRange(int total) = 0;
    // The bar at `position`, the line "position/total byte".
    virtual void SetPosition(int position) = 0;
    // A step's name (CP932), shown while the step runs.
    virtual void SetMessage(const std::string& text) = 0;
    // What failed (CP932): it stays on screen until the user closes the
    // window, after the transfer and its dialog have ended.
    virtual void Fail(const std::string& text) = 0;
    // The owner's call once the transfer returned: the window goes unless a
    // failure is on it.
    virtual void Finish() = 0;
};

class MailTransport {
public:
    virtual ~MailTransport() = default;
    // Sends the mail of the job file (MAIL_JOB); true once the server took
    // it. A failure is told through `progress`.
    virtual bool Send(const std::string& jobPath, MailProgress& progress) = 0;
    // Stores every mail of the mailbox whole as TEMP "rxmail_<base + i>.txt"
    // (i from 1) and answers how many it stored; a mail not stored stays on
    // the server.
    virtual int Fetch(int base, MailProgress& progress) = 0;
    // Ends the transfer under way at once (the main program ended):
    // nothing half-sent goes out, nothing not stored is deleted.
    virtual void Stop() = 0;
};

using MailTransportMaker = std::function<std::unique_ptr<MailTransport>()>;

// The transports the dialogs make from now on (tests put a double here).
void SetMailTransportMaker(MailTransportMaker maker);
// A transport of the maker in force; without the client in the build one
// that fails every transfer with a message.
std::unique_ptr<MailTransport> MakeMailTransport();
