#include "settings/netid_page.h"

#include <cstdio>
#include <cstring>

#include "platform/controls.h"
#include "platform/ipaddress.h"
#include "platform/ui.h"
#include "settings/options_apply.h"

namespace {

constexpr int kFieldBytes = 256;
constexpr int kEdits[] = {145, 146, 148, 149, 150, 139, 142, 140, 141};

// The four numbers of a dotted address "a.b.c.d" (each 0-255, decimal
// digits only); false for any other text.
bool ParseAddress(const char* text, int (&parts)[4]) {
    const char* p = text;
    for (int i = 0; i < 4; ++i) {
        int value = 0;
        int digits = 0;
        while (*p >= '0' && *p <= '9' && digits < 4) {
            value = value * 10 + (*p - '0');
            ++p;
            ++digits;
        }
        if (digits == 0 || digits > 3 || value > 255) return false;
        parts[i] = value;
        if (i < 3) {
            if (*p != '.') return false;
            ++p;
        }
    }
    return *p == '\0';
}

CIPAddressCtrl* AddressControl(const CDialog& dialog, int id) {
    return dynamic_cast<CIPAddressCtrl*>(dialog.GetDlgItem(id));
}

void ShowAddress(const CDialog& dialog, int id, const char* field) {
    CIPAddressCtrl* control = AddressControl(dialog, id);
    if (control == nullptr) return;
    // The field may come from an old or foreign file: read only inside it.
    char text[kFieldBytes] = {};
    std::memcpy(text, field, kFieldBytes - 1);
    int parts[4] = {};
    if (ParseAddress(text, parts)) {
        control->SetAddress(static_cast<BYTE>(parts[0]), static_cast<BYTE>(parts[1]), static_cast<BYTE>(parts[2]),
                            static_cast<BYTE>(parts[3]));
    } else {
        control->ClearAddress();
    }
}

}  // namespace

BEGIN_MESSAGE_MAP(CNetidPage, COptionsPage)
ON_CONTROL_RANGE(EN_UPDATE, 139, 150, OnEditUpdate)
ON_NOTIFY(IPN_FIELDCHANGED, CNetidPage::kPop3Address, OnPop3AddressChanged)
ON_NOTIFY(IPN_FIELDCHANGED, CNetidPage::kSmtpAddress, OnSmtpAddressChanged)
END_MESSAGE_MAP()

CNetidPage::CNetidPage() : COptionsPage(kNetidPageTemplate) {
    net_.LoadSettings();
    const CNetid::LoadError error = net_.LastLoadError();
    damaged_ = error != CNetid::kNetLoadOk && error != CNetid::kNetNoFile;
}

char* CNetidPage::FieldOfEdit(int id) {
    NET_PARAM& r = net_.Record();
    switch (id) {
        case 145: return r.pop3_user;
        case 146: return r.pop3_password;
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
    ShowAddress(*this, kPop3Address, net_.Record().pop3_server);
    ShowAddress(*this, kSmtpAddress, net_.Record().smtp_server);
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

void CNetidPage::AddressChanged(int id, char* field) {
    CIPAddressCtrl* control = AddressControl(*this, id);
    if (control == nullptr) return;
    BYTE f[4] = {};
    control->GetAddress(f[0], f[1], f[2], f[3]);
    char text[kFieldBytes] = {};
    std::snprintf(text, sizeof text, "%d.%d.%d.%d", f[0], f[1], f[2], f[3]);
    std::memcpy(field, text, kFieldBytes);
}

void CNetidPage::OnPop3AddressChanged(NMHDR*, LRESULT* result) {
    AddressChanged(kPop3Address, net_.Record().pop3_server);
    *result = 0;
}

void CNetidPage::OnSmtpAddressChanged(NMHDR*, LRESULT* result) {
    AddressChanged(kSmtpAddress, net_.Record().smtp_server);
    *result = 0;
}

int CNetidPage::Apply(int) {
    net_.ApplySettings();
    if (net_.LastSaveError().m_cause != CFileException::none) {
        if (COptionsApply* apply = COptionsApply::Current()) apply->Failed(kNetParamFile);
    }
    return 1;
}
