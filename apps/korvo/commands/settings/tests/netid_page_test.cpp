// "インターネット" (464) in a sheet of its own: the record shown in the
// address controls and edits, an address typed into one field, addresses
// that are not four numbers shown empty and kept as stored, texts of 255
// and 256 characters, the passwords masked, and "DATA\net_param.dat" after
// OK (the whole record coded, mode 0600, 3,854 bytes for an empty record),
// Cancel, a tab never opened and a file that cannot be written.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "netid/netid.h"
#include "options_page_fixture.h"
#include "platform/controls.h"
#include "platform/home.h"
#include "platform/ipaddress.h"
#include "settings/netid_page.h"

namespace {

namespace fs = std::filesystem;

class NetidPageTest : public OptionsPageTest {
protected:
    void SetUp() override {
        OptionsPageTest::SetUp();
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
    static std::string Address(CDialog& page, int id) {
        auto* control = dynamic_cast<CIPAddressCtrl*>(page.GetDlgItem(id));
        if (control == nullptr) return "no control";
        std::string out;
        for (int i = 0; i < 4; ++i) out += (i ? "." : "") + (control->Field(i) < 0 ? std::string("_") : std::to_string(control->Field(i)));
        return out;
    }
    static void TypeField(CDialog& page, int id, int field, int value) {
        dynamic_cast<CIPAddressCtrl*>(page.GetDlgItem(id))->TypeField(field, value);
        DispatchPendingMessages();
    }
    std::string net_path;
};

NET_PARAM Filled() {
    NET_PARAM r{};
    std::strcpy(r.pop3_server, "192.168.1.10");
    std::strcpy(r.pop3_user, "pop-user");
    std::strcpy(r.pop3_password, "pop-secret");
    std::strcpy(r.smtp_server, "mail.example.jp");  // not four numbers
    std::strcpy(r.smtp_user, "smtp-user");
    std::strcpy(r.smtp_password, "smtp-secret");
    std::strcpy(r.mail_address, "zu@example.jp");
    std::strcpy(r.ftp_server, "ftp.example.jp");
    std::strcpy(r.ftp_folder, "/図面");
    std::strcpy(r.ftp_user, "ftp-user");
    std::strcpy(r.ftp_password, "ftp-secret");
    return r;
}

TEST_F(NetidPageTest, ShowsTheRecordAndKeepsAnAddressThatIsNotFourNumbers) {
    Store(Filled());
    CNetidPage page;
    std::vector<std::string> shown;
    bool masked = true;
    ASSERT_EQ(RunSheet(page, [&](CDialog& p) {
        shown.push_back(Address(p, CNetidPage::kPop3Address));
        shown.push_back(Address(p, CNetidPage::kSmtpAddress));
        for (int id : {145, 146, 148, 149, 150, 139, 142, 140, 141}) shown.push_back(DialogItemText(p, id));
        for (int id : {146, 149, 141}) masked = masked && (p.GetDlgItem(id)->GetStyle() & ES_PASSWORD) != 0;
    }), IDOK);
    EXPECT_EQ(shown, (std::vector<std::string>{"192.168.1.10", "_._._._", "pop-user", "pop-secret", "smtp-user",
                                               "smtp-secret", "zu@example.jp", "ftp.example.jp", "/図面", "ftp-user",
                                               "ftp-secret"}));
    EXPECT_TRUE(masked);
    ApplyPage(page);
    const NET_PARAM after = Loaded();
    const NET_PARAM before = Filled();
    EXPECT_EQ(std::memcmp(&after, &before, sizeof before), 0) << "a page shown and left as it was writes the same record";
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
            TypeField(p, CNetidPage::kSmtpAddress, 0, 192);  // the others blank
            TypeField(p, CNetidPage::kPop3Address, 3, 77);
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
        EXPECT_STREQ(r.smtp_server, "192.0.0.0");
        EXPECT_STREQ(r.pop3_server, "192.168.1.77");
        EXPECT_STREQ(r.smtp_user, "");
        EXPECT_EQ(std::string(r.smtp_password), long255);
        EXPECT_EQ(std::string(r.ftp_password), std::string(255, 'q')) << "a 256th character is not kept";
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
        EXPECT_EQ(Slurp(net_path), coded) << form;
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

}  // namespace
