/*
 * Asks for a password in a modal dialog and hands it over in the caller's buffer, which must
 * outlive the dialog. The buffer is cleared before the dialog opens and again at OK or Cancel, so
 * an empty first byte afterwards means that there is no password. Both buttons wipe the field
 * before the dialog ends.
 */
#include "mail_password_dlg.h"

#include <cstring>

#include "netid/netid.h"

BEGIN_MESSAGE_MAP(CMailPasswordDlg, CDialog)
END_MESSAGE_MAP()

CMailPasswordDlg::CMailPasswordDlg(const std::string& prompt, char* out, size_t size, CWnd* parent)
    : CDialog(kTemplate, parent), prompt_(prompt), out_(out), size_(size) {}

BOOL CMailPasswordDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    SetDlgItemText(kPrompt, prompt_.c_str());
    if (CWnd* field = GetDlgItem(kPassword)) GotoDlgCtrl(field);
    return FALSE;
}

void CMailPasswordDlg::WipeField() {
    // The control's text is overwritten before it is emptied, so that its
    // buffer keeps no copy.
    std::string cover(size_ > 1 ? size_ - 1 : 1, 'x');
    SetDlgItemText(kPassword, cover.c_str());
    WipeSecret(cover.data(), cover.size());
    SetDlgItemText(kPassword, "");
}

void CMailPasswordDlg::OnOK() {
    if (out_ != nullptr && size_ > 0) {
        std::memset(out_, 0, size_);
        std::string typed;
        GetDlgItemText(kPassword, typed);
        // A password that leaves no room for its NUL is not cut short: `out_` stays zeroed. With
        // 256 bytes, 255 is the longest taken.
        if (typed.size() < size_) std::memcpy(out_, typed.data(), typed.size());
        WipeSecret(typed.data(), typed.size());
    }
    WipeField();
    EndDialog(IDOK);
}

void CMailPasswordDlg::OnCancel() {
    WipeField();
    if (out_ != nullptr && size_ > 0) std::memset(out_, 0, size_);
    EndDialog(IDCANCEL);
}

bool AskMailPassword(const std::string& protocol, const std::string& server, const std::string& account, char* out,
                     size_t size) {
    if (out == nullptr || size == 0) return false;
    std::memset(out, 0, size);
    const std::string prompt = protocol + " " + account + "@" + server + " のパスワード";
    CMailPasswordDlg dialog(prompt, out, size);
    // OK alone is not enough: an empty field and a password too long both arrive here with a zero
    // first byte.
    if (dialog.DoModal() != IDOK || out[0] == '\0') {
        WipeSecret(out, size);
        return false;
    }
    return true;
}
