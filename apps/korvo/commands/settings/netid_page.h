// "インターネット" (464), the last Options page: the mail servers and
// accounts, the user's mail address and the FTP server, folder and account
// of NET_PARAM, loaded from "DATA\net_param.dat" when the page is made and
// written back (0600, whole, atomically) by the apply.
//
// A server address is shown in its control only when it is four numbers of
// 0-255; otherwise the control is empty and the stored text stays as it is
// unless the user changes the control. The passwords stay masked in their
// edits; nothing here shows, logs or copies them elsewhere.
#pragma once

#include "netid/netid.h"
#include "settings/options_page.h"

constexpr UINT kNetidPageTemplate = 464;

class CNetidPage : public COptionsPage {
public:
    static constexpr int kPop3Address = 1018;
    static constexpr int kSmtpAddress = 1019;
    static constexpr const char* kDamagedMessage =
        "インターネットの設定ファイル (DATA\\net_param.dat) が壊れているため、設定を空にして表示します。";

    CNetidPage();

    BOOL OnInitDialog() override;
    int Apply(int answer) override;

    const NET_PARAM& Record() const { return net_.Record(); }

protected:
    void OnEditUpdate(UINT id);
    void OnPop3AddressChanged(NMHDR* header, LRESULT* result);
    void OnSmtpAddressChanged(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()

private:
    // The record's field that edit `id` edits; null for another id.
    char* FieldOfEdit(int id);
    void AddressChanged(int id, char* field);

    CNetid net_;
    bool damaged_ = false;
};
