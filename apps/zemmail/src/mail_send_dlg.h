// The send dialog (template 131): sender, recipient, subject and message,
// with the drawing the main program attached. OK checks the fields, writes
// the job file and sends it; the dialog closes after the send whatever its
// result (a failure stays in the progress window).
#pragma once

#include <string>
#include <string_view>

#include "mail_transport.h"
#include "platform/dialog.h"

// Whether `text` is one mail address a header line may carry: one "@" with
// text on both sides, no blank, no control character and none of the
// characters that separate or quote addresses.
bool IsOneAddress(std::string_view text);

// The name the attachment goes out under: the drawing's file name without
// folder and extension, then ".zem".
std::string AttachmentShownName(const std::string& path);

class CMailSendDlg : public CDialog {
public:
    static constexpr UINT kTemplate = 131;
    enum : int {
        kSender = 1001,
        kRecipient = 1002,
        kSubject = 1003,
        kAttachmentLabel = 956,
        kAttachment = 1004,
        kMessage = 1005,
    };
    static constexpr const char* kSenderMessage = "自分のアドレスが正しく入力されていません。";
    static constexpr const char* kRecipientMessage = "送り先アドレスが正しく入力されていません。";
    static constexpr const char* kSubjectMessage = "タイトル名が正しく入力されていません。";
    static constexpr const char* kJobFailedMessage = "送信するメールを書き込めませんでした。";

    // `attachment`: the drawing's path, empty for a mail without one.
    CMailSendDlg(const std::string& attachment, MailProgress& progress, CWnd* parent = nullptr);

    // The transfer under way, if any (the main program's end stops it).
    MailTransport* Transfer() const { return transfer_; }

    BOOL OnInitDialog() override;
    void OnOK() override;

    DECLARE_MESSAGE_MAP()

private:
    std::string Field(int id) const;

    std::string attachment_;
    MailProgress& progress_;
    MailTransport* transfer_ = nullptr;
};
