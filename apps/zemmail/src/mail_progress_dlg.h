// The progress window of a send or a receive: a bar and one message line,
// without a caption. A step's name shows while it runs; a failure's message
// stays, with the close button, until the user closes the window, also
// after the dialog that started the transfer has gone: no later step name
// or count takes its place. A failure's message longer than the line is
// broken into as many lines as it needs, the window growing to hold them.
#pragma once

#include <string>

#include "mail_transport.h"
#include "platform/dialog.h"

class CProgressCtrl;

class CMailProgressDlg : public CDialog, public MailProgress {
public:
    static constexpr UINT kTemplate = 132;
    enum : int { kBar = 1008, kMessage = 956, kClose = 2 };

    CMailProgressDlg() = default;

    // The window the progress shows over, centred (the dialog that runs the
    // transfer); null: where it was.
    void PlaceOver(CWnd* owner) { owner_ = owner; }

    void Show() override;
    void SetRange(int total) override;
    void SetPosition(int position) override;
    void SetMessage(const std::string& text) override;
    void Fail(const std::string& text) override;
    void Finish() override;

    bool Failed() const { return failed_; }
    std::string Message() const;
    int Position() const { return position_; }
    int Total() const { return total_; }

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    DECLARE_MESSAGE_MAP()

private:
    CProgressCtrl* Bar() const;
    // The window and its message line back at their template sizes, or
    // grown to hold `text` whole; the line's text as shown.
    std::string FitMessage(const std::string& text);

    CWnd* owner_ = nullptr;
    int total_ = 0;
    int position_ = 0;
    bool failed_ = false;
    std::string message_;  // without the breaks of the lines shown
    RECT window_{};        // the window and its message line as made
    RECT line_{};
};
