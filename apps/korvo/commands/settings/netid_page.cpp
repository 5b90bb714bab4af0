#include "settings/netid_page.h"

#include <cstring>

#include "netid/password_store.h"
#include "platform/controls.h"
#include "platform/ui.h"
#include "settings/options_apply.h"

namespace {

constexpr int kFieldBytes = 256;
constexpr int kEdits[] = {CNetidPage::kPop3Address, 145, 146, CNetidPage::kSmtpAddress, 148, 149, 150, 139, 142, 140, 141};

struct PasswordFields {
    PasswordProtocol protocol;
    char* server;
    char* account;
    char* password;
};

// The three passwords of a record with the server and account they belong to.
void EachPassword(NET_PARAM& r, void (*visit)(const PasswordFields&, void*), void* context) {
    const PasswordFields fields[] = {
        {PasswordProtocol::kPop3, r.pop3_server, r.pop3_user, r.pop3_password},
        {PasswordProtocol::kSmtp, r.smtp_server, r.smtp_user, r.smtp_password},
        {PasswordProtocol::kFtp, r.ftp_server, r.ftp_user, r.ftp_password},
    };
    for (const PasswordFields& f : fields) visit(f, context);
}

// A field of a loaded record ends inside its 256 bytes only if the file's
// reader checked it; the copies here are cut to be sure.
void CopyField(char* to, const char* from) {
    std::memcpy(to, from, kFieldBytes - 1);
    to[kFieldBytes - 1] = '\0';
}

}  // namespace

BEGIN_MESSAGE_MAP(CNetidPage, COptionsPage)
ON_CONTROL_RANGE(EN_UPDATE, 139, 150, OnEditUpdate)
ON_CONTROL_RANGE(EN_UPDATE, CNetidPage::kPop3Address, CNetidPage::kSmtpAddress, OnEditUpdate)
END_MESSAGE_MAP()

CNetidPage::CNetidPage() : COptionsPage(kNetidPageTemplate) {
    net_.LoadSettings();
    const CNetid::LoadError error = net_.LastLoadError();
    damaged_ = error != CNetid::kNetLoadOk && error != CNetid::kNetNoFile;
    keys_ = net_.Record();
    // An empty field is the file of this page's own writing: the password,
    // if any, is the keyring's. One an older file carries stays in the
    // field until the OK moves it.
    EachPassword(net_.Record(), [](const PasswordFields& f, void*) {
        if (f.password[0] == '\0') LookUpPassword(f.protocol, f.server, f.account, f.password, kFieldBytes);
    }, nullptr);
    EachPassword(keys_, [](const PasswordFields& f, void*) { WipeSecret(f.password, kFieldBytes); }, nullptr);
}

char* CNetidPage::FieldOfEdit(int id) {
    NET_PARAM& r = net_.Record();
    switch (id) {
        case kPop3Address: return r.pop3_server;
        case 145: return r.pop3_user;
        case 146: return r.pop3_password;
        case kSmtpAddress: return r.smtp_server;
        case 148: return r.smtp_user;
        case 149: return r.smtp_password;
        case 150: return r.mail_address;
        case 139: return r.ftp_server;
        case 142: return r.ftp_folder;
        case 140: return r.ftp_user;
        case 141: return r.ftp_password;
        default: return nullptr;
    }
}

BOOL CNetidPage::OnInitDialog() {
    COptionsPage::OnInitDialog();
    for (int id : kEdits) {
        if (CWnd* edit = GetDlgItem(id)) edit->SendMessage(EM_LIMITTEXT, kFieldBytes - 1, 0);
        // Shown through a copy ending inside the field, so that a field
        // without its terminator is never read past.
        char text[kFieldBytes] = {};
        std::memcpy(text, FieldOfEdit(id), kFieldBytes - 1);
        SetDlgItemText(id, text);
        WipeSecret(text, sizeof text);
    }
    if (damaged_) {
        MessageBox(GetSafeHwnd(), kDamagedMessage, COptionsApply::kCaption, MB_OK | MB_ICONWARNING);
        damaged_ = false;
    }
    return TRUE;
}

void CNetidPage::OnEditUpdate(UINT id) {
    char* field = FieldOfEdit(static_cast<int>(id));
    if (field == nullptr) return;
    char text[kFieldBytes] = {};
    GetDlgItemText(static_cast<int>(id), text, sizeof text);
    // The same text keeps the field's bytes as loaded (the filling of the
    // controls comes back here too).
    if (strncmp(field, text, kFieldBytes) != 0) std::memcpy(field, text, kFieldBytes);
    WipeSecret(text, sizeof text);
}

bool CNetidPage::KeepPasswords() {
    struct Walk {
        NET_PARAM* keys;
        bool kept = true;
    } walk{&keys_};
    EachPassword(net_.Record(), [](const PasswordFields& f, void* context) {
        Walk& w = *static_cast<Walk*>(context);
        const char* oldServer = f.protocol == PasswordProtocol::kPop3   ? w.keys->pop3_server
                                : f.protocol == PasswordProtocol::kSmtp ? w.keys->smtp_server
                                                                         : w.keys->ftp_server;
        const char* oldAccount = f.protocol == PasswordProtocol::kPop3   ? w.keys->pop3_user
                                 : f.protocol == PasswordProtocol::kSmtp ? w.keys->smtp_user
                                                                          : w.keys->ftp_user;
        // The item of a server or account given up goes with it.
        if (strncmp(oldServer, f.server, kFieldBytes) != 0 || strncmp(oldAccount, f.account, kFieldBytes) != 0) {
            ForgetPassword(f.protocol, oldServer, oldAccount);
        }
        if (!StorePassword(f.protocol, f.server, f.account, f.password) && f.password[0] != '\0') w.kept = false;
    }, &walk);
    return walk.kept;
}

int CNetidPage::Apply(int) {
    const bool kept = KeepPasswords();
    NET_PARAM& r = net_.Record();
    // The file never holds a password: the fields are written empty and the
    // page's own copies, still shown, come back after the write.
    char passwords[3][kFieldBytes];
    CopyField(passwords[0], r.pop3_password);
    CopyField(passwords[1], r.smtp_password);
    CopyField(passwords[2], r.ftp_password);
    WipeSecret(r.pop3_password, kFieldBytes);
    WipeSecret(r.smtp_password, kFieldBytes);
    WipeSecret(r.ftp_password, kFieldBytes);
    net_.ApplySettings();
    std::memcpy(r.pop3_password, passwords[0], kFieldBytes);
    std::memcpy(r.smtp_password, passwords[1], kFieldBytes);
    std::memcpy(r.ftp_password, passwords[2], kFieldBytes);
    WipeSecret(passwords, sizeof passwords);
    keys_ = r;
    EachPassword(keys_, [](const PasswordFields& f, void*) { WipeSecret(f.password, kFieldBytes); }, nullptr);
    if (net_.LastSaveError().m_cause != CFileException::none) {
        if (COptionsApply* apply = COptionsApply::Current()) apply->Failed(kNetParamFile);
    }
    if (!kept) MessageBox(GetSafeHwnd(), kNotKeptMessage, COptionsApply::kCaption, MB_OK | MB_ICONINFORMATION);
    return 1;
}
