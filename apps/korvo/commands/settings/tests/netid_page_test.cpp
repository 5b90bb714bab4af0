// "インターネット" (464) in a sheet of its own: the record shown in its
// edits, servers as names or addresses with a port, texts of 255 and 256
// characters, the passwords masked, and "DATA\net_param.dat" after OK (the
// whole record coded without its passwords, mode 0600, 3,854 bytes for an
// empty record), Cancel, a tab never opened and a file that cannot be
// written; the passwords kept in the desktop's keyring, an older file's
// password moved there, and nothing kept without a keyring.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "keyring_session.h"
#include "netid/netid.h"
#include "netid/password_store.h"
#include "options_page_fixture.h"
#include "platform/controls.h"
#include "platform/home.h"
#include "settings/netid_page.h"

namespace {

namespace fs = std::filesystem;

class NetidPageTest : public OptionsPageTest {
protected:
    void SetUp() override {
        OptionsPageTest::SetUp();
        // The keyring's cases start a bus of their own; the others have none.
        if (!keyring) keyringtest::WithoutSessionBus();
        SetMessageBoxHook(nullptr);  // headless boxes, recorded, never waiting
        ASSERT_TRUE(HomePath(kNetParamFile, &net_path));
        fs::remove_all(net_path);
    }
    void TearDown() override {
        fs::remove_all(net_path);
        OptionsPageTest::TearDown();
    }
    // The record saved as the file, as the writer codes it.
    void Store(const NET_PARAM& record) const {
        CNetid writer;
        writer.Record() = record;
        writer.ApplySettings();
        ASSERT_EQ(writer.LastSaveError().m_cause, CFileException::none);
    }
    NET_PARAM Loaded() const {
        CNetid reader;
        return *reader.LoadNetParam();
    }
    std::string net_path;
    bool keyring = false;
};

NET_PARAM Filled() {
    NET_PARAM r{};
    std::strcpy(r.pop3_server, "192.168.1.10");
    std::strcpy(r.pop3_user, "pop-user");
    std::strcpy(r.pop3_password, "pop-secret");
    std::strcpy(r.smtp_server, "mail.example.jp:587");
    std::strcpy(r.smtp_user, "smtp-user");
    std::strcpy(r.smtp_password, "smtp-secret");
    std::strcpy(r.mail_address, "zu@example.jp");
    std::strcpy(r.ftp_server, "ftp.example.jp");
    std::strcpy(r.ftp_folder, "/図面");
    std::strcpy(r.ftp_user, "ftp-user");
    std::strcpy(r.ftp_password, "ftp-secret");
    return r;
}

NET_PARAM WithoutPasswords(NET_PARAM r) {
    std::memset(r.pop3_password, 0, sizeof r.pop3_password);
    std::memset(r.smtp_password, 0, sizeof r.smtp_password);
    std::memset(r.ftp_password, 0, sizeof r.ftp_password);
    return r;
}

// An older file's record, passwords in their fields, shown whole; without
// a keyring the OK keeps no password anywhere and says so.
TEST_F(NetidPageTest, ShowsAnOlderRecordAndWithoutAKeyringWritesNoPassword) {
    Store(Filled());
    CNetidPage page;
    std::vector<std::string> shown;
    bool masked = true;
    ASSERT_EQ(RunSheet(page, [&](CDialog& p) {
        for (int id : {1018, 145, 146, 1019, 148, 149, 150, 139, 142, 140, 141}) shown.push_back(DialogItemText(p, id));
        for (int id : {146, 149, 141}) masked = masked && (p.GetDlgItem(id)->GetStyle() & ES_PASSWORD) != 0;
    }), IDOK);
    EXPECT_EQ(shown, (std::vector<std::string>{"192.168.1.10", "pop-user", "pop-secret", "mail.example.jp:587",
                                               "smtp-user", "smtp-secret", "zu@example.jp", "ftp.example.jp", "/図面",
                                               "ftp-user", "ftp-secret"}));
    EXPECT_TRUE(masked);
    ClearUiRecord();
    ApplyPage(page);
    const NET_PARAM after = Loaded();
    const NET_PARAM before = WithoutPasswords(Filled());
    EXPECT_EQ(std::memcmp(&after, &before, sizeof before), 0) << "the same record, its passwords written empty";
    EXPECT_EQ(Messages(), std::vector<std::string>{CNetidPage::kNotKeptMessage});
    for (const char* secret : {"pop-secret", "smtp-secret", "ftp-secret"}) {
        EXPECT_EQ(Slurp(net_path).find(secret), std::string::npos);
    }
    EXPECT_STREQ(page.Record().smtp_password, "smtp-secret") << "the page itself still has what it shows";
}

TEST_F(NetidPageTest, EditsGoIntoTheRecordAndTheFileOnlyAfterOk) {
    Store(Filled());
    const std::string before = Slurp(net_path);
    const std::string long255(255, 'p');
    struct Run {
        bool ok;
    };
    for (const Run run : {Run{false}, Run{true}}) {
        CNetidPage page;
        ASSERT_EQ(RunSheet(page, [&](CDialog& p) {
            Type(p, CNetidPage::kSmtpAddress, "smtp.example.jp:465");
            Type(p, CNetidPage::kPop3Address, "192.168.1.77");
            Type(p, 148, "");
            Type(p, 149, long255);
            SetDialogEditText(p, 141, std::string(256, 'q').c_str());
            Type(p, 142, "/受信");
        }, run.ok), run.ok ? IDOK : IDCANCEL);
        if (!run.ok) {
            EXPECT_EQ(Slurp(net_path), before) << "Cancel";
            continue;
        }
        bool done = false;
        ApplyPage(page, &done);
        EXPECT_TRUE(done);
        const NET_PARAM r = Loaded();
        EXPECT_STREQ(r.smtp_server, "smtp.example.jp:465");
        EXPECT_STREQ(r.pop3_server, "192.168.1.77");
        EXPECT_STREQ(r.smtp_user, "");
        EXPECT_STREQ(r.smtp_password, "");
        EXPECT_EQ(std::string(page.Record().smtp_password), long255);
        EXPECT_EQ(std::string(page.Record().ftp_password), std::string(255, 'q')) << "a 256th character is not kept";
        EXPECT_STREQ(r.ftp_folder, "/受信");
        EXPECT_STREQ(r.mail_address, "zu@example.jp");
    }
}

TEST_F(NetidPageTest, AnEmptyRecordIsWrittenWhole0600AndAnUnopenedTabKeepsTheFile) {
    {
        CNetidPage unopened;  // no file: an empty record
        ApplyPage(unopened);
    }
    const std::string text = Slurp(net_path);
    ASSERT_EQ(text.size(), 3854u);
    EXPECT_EQ(text.back(), '=');
    EXPECT_EQ(text.substr(text.size() - 2), "A=");
    EXPECT_EQ(text.substr(76, 2), "\r\n");
    struct stat st{};
    ASSERT_EQ(stat(net_path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    const NET_PARAM empty{};
    const NET_PARAM loaded = Loaded();
    EXPECT_EQ(std::memcmp(&loaded, &empty, sizeof empty), 0);

    // The same record coded without line ends, or with LF alone, is read as
    // the same record, and the page writes it back in its own form.
    Store(Filled());
    const std::string coded = Slurp(net_path);
    for (const std::string& form : {std::string("unbroken"), std::string("LF")}) {
        std::string other;
        for (size_t i = 0; i < coded.size(); ++i) {
            if (coded[i] == '\r') continue;
            if (coded[i] == '\n' && form == "unbroken") continue;
            other += coded[i];
        }
        std::ofstream(net_path, std::ios::binary | std::ios::trunc) << other;
        CNetidPage page;
        const NET_PARAM filled = Filled();
        EXPECT_EQ(std::memcmp(&page.Record(), &filled, sizeof filled), 0) << form;
        ApplyPage(page);
        EXPECT_EQ(Loaded().mail_address, std::string("zu@example.jp")) << form;
        Store(WithoutPasswords(Filled()));
        const std::string own = Slurp(net_path);
        std::ofstream(net_path, std::ios::binary | std::ios::trunc) << other;
        CNetidPage again;
        ApplyPage(again);
        EXPECT_EQ(Slurp(net_path), own) << form;
    }
}

TEST_F(NetidPageTest, ADamagedFileShowsAnEmptyRecordAndSaysSo) {
    std::ofstream(net_path, std::ios::binary) << "not*base64";
    CNetidPage page;
    ASSERT_EQ(RunSheet(page, [&](CDialog&) {}, false), IDCANCEL);
    EXPECT_EQ(Messages(), std::vector<std::string>{CNetidPage::kDamagedMessage});
    EXPECT_EQ(Slurp(net_path), "not*base64");
}

TEST_F(NetidPageTest, AFileThatCannotBeWrittenIsNamed) {
    fs::create_directories(net_path);
    CNetidPage page;
    ClearUiRecord();
    bool done = true;
    ApplyPage(page, &done);
    EXPECT_FALSE(done);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_NE(Messages()[0].find(kNetParamFile), std::string::npos);
    EXPECT_EQ(Messages()[0].find("secret"), std::string::npos);
}

// The page and the keyring: an older file's passwords moved into it at OK,
// the file's fields empty, a new page showing them from the keyring, and a
// changed account taking its password along.
class NetidPageKeyringEndToEnd : public NetidPageTest {
protected:
    void SetUp() override {
        keyring = true;
        NetidPageTest::SetUp();
    }
    keyringtest::Session session;
};

TEST_F(NetidPageKeyringEndToEnd, AnOlderFilesPasswordsMoveIntoTheKeyringAtOk) {
    KORVO_START_KEYRING(session, true);
    Store(Filled());
    {
        CNetidPage page;
        ClearUiRecord();
        ApplyPage(page);
        EXPECT_TRUE(Messages().empty());
    }
    const NET_PARAM file = Loaded();
    const NET_PARAM expected = WithoutPasswords(Filled());
    EXPECT_EQ(std::memcmp(&file, &expected, sizeof expected), 0);
    struct Row {
        PasswordProtocol protocol;
        const char* server;
        const char* account;
        const char* password;
    };
    for (const Row& row : {Row{PasswordProtocol::kPop3, "192.168.1.10", "pop-user", "pop-secret"},
                           Row{PasswordProtocol::kSmtp, "mail.example.jp:587", "smtp-user", "smtp-secret"},
                           Row{PasswordProtocol::kFtp, "ftp.example.jp", "ftp-user", "ftp-secret"}}) {
        char out[256];
        EXPECT_EQ(LookUpPassword(row.protocol, row.server, row.account, out, sizeof out), PasswordLookup::kFound);
        EXPECT_STREQ(out, row.password);
    }

    // A new page shows the keyring's passwords; a changed account takes its
    // password along and the old item goes.
    CNetidPage page;
    std::string shown;
    ASSERT_EQ(RunSheet(page, [&](CDialog& p) {
        shown = DialogItemText(p, 149);
        Type(p, 148, "other-user");
        Type(p, 146, "");
    }), IDOK);
    EXPECT_EQ(shown, "smtp-secret");
    ApplyPage(page);
    char out[256];
    EXPECT_EQ(LookUpPassword(PasswordProtocol::kSmtp, "mail.example.jp:587", "other-user", out, sizeof out),
              PasswordLookup::kFound);
    EXPECT_STREQ(out, "smtp-secret");
    EXPECT_EQ(LookUpPassword(PasswordProtocol::kSmtp, "mail.example.jp:587", "smtp-user", out, sizeof out),
              PasswordLookup::kMissing);
    EXPECT_EQ(LookUpPassword(PasswordProtocol::kPop3, "192.168.1.10", "pop-user", out, sizeof out),
              PasswordLookup::kMissing)
        << "an emptied password is removed";
    EXPECT_EQ(Slurp(net_path).find("secret"), std::string::npos);
}

}  // namespace
