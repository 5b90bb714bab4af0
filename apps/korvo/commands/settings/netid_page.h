// "インターネット" (464), the last Options page: the mail servers and
// accounts, the user's mail address and the FTP server, folder and account
// of NET_PARAM, loaded from "DATA\net_param.dat" when the page is made and
// written back (0600, whole, atomically) by the apply.
//
// A mail server is a host name or address with an optional ":port", typed
// as text (a dotted address of an older file reads as it stands). The
// passwords stay masked in their edits and go to the desktop's keyring,
// never to the file: the page shows a password the keyring holds for the
// server and account, takes one an older file still carries in its field,
// and at OK keeps each in the keyring and writes the file's password
// fields empty. Without a keyring nothing keeps them (the transfers ask
// each time) and the OK says so. Nothing here logs or copies them
// elsewhere.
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
    static constexpr const char* kNotKeptMessage =
        "デスクトップのキーリングが使えないため、パスワードは保存しません。送受信のたびに入力してください。";

    CNetidPage();

    BOOL OnInitDialog() override;
    int Apply(int answer) override;

    const NET_PARAM& Record() const { return net_.Record(); }

protected:
    void OnEditUpdate(UINT id);
    DECLARE_MESSAGE_MAP()

private:
    // The record's field that edit `id` edits; null for another id.
    char* FieldOfEdit(int id);
    // Keeps the passwords in the keyring (and forgets those of a server or
    // account the user changed); false when one could not be kept.
    bool KeepPasswords();

    CNetid net_;
    // The servers and accounts the keyring's items were found under.
    NET_PARAM keys_{};
    bool damaged_ = false;
};
