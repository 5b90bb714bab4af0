// The password a transfer needs when the desktop's keyring does not hold it
// (or there is none): asked in a masked field, handed to the transfer once
// and wiped; nothing keeps it.
#pragma once

#include <cstddef>
#include <string>

#include "platform/dialog.h"

class CMailPasswordDlg : public CDialog {
public:
    static constexpr UINT kTemplate = 133;
    enum : int { kPrompt = 956, kPassword = 1001 };

    // `prompt`: which server and account the password is for (CP932).
    // The password goes into `out` (`size` bytes, zero-terminated) at OK.
    CMailPasswordDlg(const std::string& prompt, char* out, size_t size, CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    DECLARE_MESSAGE_MAP()

private:
    void WipeField();

    std::string prompt_;
    char* out_;
    size_t size_;
};

// Asks the password for `account` at `server` of `protocol` ("SMTP",
// "POP3"); true with a password that is not empty in `out`, false (and
// `out` empty) when the user gave none or it does not fit.
bool AskMailPassword(const std::string& protocol, const std::string& server, const std::string& account, char* out,
                     size_t size);
