// Sending and receiving against real servers on the loopback address:
// STARTTLS and TLS from the start, the stored mail read back with Python's
// email package, every failure's message, and the mails of a receive
// stored whole before the server deletes them. Each case ends by searching
// the server's log, the home's DATA and TEMP and what the progress window
// was told for the test passwords.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "keyring_session.h"
#include "mail_test_servers.h"
#include "platform/home.h"
#include "zemmail_client/mail_client.h"

namespace {

using mailtest::kPasswordA;
using mailtest::kPasswordB;

// Each case gets a folder, an emptied TEMP, a server slot and a progress recorder of its own. A
// case calls StartServers first, since Smtp, Pop3 and Configure depend on the ports that only a
// running server has. TearDown then searches for the passwords, whichever case ran.
class MailServerTest : public testing::Test {
protected:
    void SetUp() override {
        keyringtest::WithoutSessionBus();
        folder = mailtest::MakeFolder("mail");
        ASSERT_FALSE(folder.empty());
        // A home of the case's own: nothing of the user's (~/.netrc) is read.
        const std::string userHome = folder + "/user-home";
        mkdir(userHome.c_str(), 0700);
        setenv("HOME", userHome.c_str(), 1);
        ASSERT_TRUE(HomePath("TEMP", &temp));
        // TEMP lies in the program's home, not in the case's folder, so mails left by an earlier
        // case must go before files are counted or searched.
        std::filesystem::remove_all(temp);
        mkdir(temp.c_str(), 0700);
        std::string data;
        ASSERT_TRUE(HomePath("DATA", &data));
        // The parent of DATA, so that the search in TearDown covers DATA and TEMP together.
        home = data.substr(0, data.rfind('/'));
    }
    void TearDown() override {
        for (const char* password : {kPasswordA, kPasswordB}) {
            // Only the log of the servers started last is seen here. A case that starts several
            // and cares about the earlier logs has to search them itself.
            EXPECT_EQ(servers.Log().find(password), std::string::npos) << "the server's log holds " << password;
            EXPECT_EQ(progress.All().find(password), std::string::npos) << "the progress texts hold " << password;
            EXPECT_TRUE(mailtest::FilesHolding(home, password).empty()) << "a file of the home holds " << password;
        }
        servers.Kill();
    }

    // Servers presenting `certificate` (none: no TLS), trusted through
    // KORVO_MAIL_CA_FILE.
    void StartServers(const mailtest::Certificate* certificate, mailtest::ServerOptions options = {}) {
        // `options` is a copy, so a row of a test table can be handed in and keeps its empty
        // certificate.
        if (certificate != nullptr) {
            options.certificate = certificate->serverPem;
            setenv("KORVO_MAIL_CA_FILE", certificate->caFile.c_str(), 1);
        }
        std::string why;
        if (!servers.Start(folder, options, &why)) {
            // Missing Python packages skip the case on a developer's machine but fail it under CI.
            // Both macros return from this function alone, which is why each caller checks
            // IsSkipped and HasFatalFailure right afterwards.
            if (keyringtest::UnderCi()) FAIL() << why;
            GTEST_SKIP() << why;
        }
    }
    // Names both the loopback address and localhost because the cases connect by either, and the
    // client compares the certificate with the name it was given.
    mailtest::Certificate Good() { return mailtest::MakeCertificate(folder, "IP:127.0.0.1,DNS:localhost"); }

    // The settings of account `user` on the test servers; the password is
    // asked (no keyring here) and counted.
    void Configure(CMailClient& client, const char* user, const std::string& smtp, const std::string& pop3) {
        // Must come before the send or receive. `smtp` and `pop3` are texts as a user would type
        // them, so a case can pass a scheme, a host name or nothing at all.
        NET_PARAM& s = client.Settings();
        std::snprintf(s.smtp_server, sizeof s.smtp_server, "%s", smtp.c_str());
        std::snprintf(s.smtp_user, sizeof s.smtp_user, "%s", user);
        std::snprintf(s.pop3_server, sizeof s.pop3_server, "%s", pop3.c_str());
        std::snprintf(s.pop3_user, sizeof s.pop3_user, "%s", user);
        // The first letter of the account picks the password, matching the two accounts that Start
        // creates.
        const std::string password = user[0] == 'a' ? kPasswordA : kPasswordB;
        client.SetPasswordAsk([this, password](PasswordProtocol, char* out, size_t size) {
            // Counts each question in the fixture, so a case can prove how often, or that not
            // once, the user was bothered.
            ++asked;
            std::snprintf(out, size, "%s", password.c_str());
            return true;
        });
    }
    // The port is read at the time of the call. A text made before a restart of the servers points
    // to the old port.
    std::string Smtp() const { return "127.0.0.1:" + std::to_string(servers.smtp); }
    std::string Pop3() const { return "127.0.0.1:" + std::to_string(servers.pop3); }

    // Subject and body are CP932, as the client expects them. The body has a line with a lone dot,
    // which would end the mail early in SMTP if it were not stuffed.
    OutgoingMail Mail(const std::string& attachment = std::string()) const {
        OutgoingMail mail;
        mail.sender = "a@example.jp";
        mail.recipient = "b@example.jp";
        mail.subject = "\x90\x7d\x96\xca\x91\x97\x95\x74";  // 図面送付
        mail.body = "\x82\xb2\x8a\x6d\x94\x46\x82\xad\x82\xbe\x82\xb3\x82\xa2\r\nplan\r\n.\r\nend";  // ご確認ください
        mail.attachment = attachment;
        return mail;
    }
    // Writes below TEMP, where TearDown's search for the passwords also looks. The name is taken
    // as bytes, so CP932 names are possible.
    std::string WriteFile(const std::string& name, const std::string& bytes) const {
        const std::string path = temp + "/" + name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    // Sends `count` plain mails from a to b through the client.
    void Deliver(int count, const std::string& body = "line\r\n") {
        for (int i = 0; i < count; ++i) {
            // A new client for each mail, so no state is carried from one send to the next.
            CMailClient client;
            Configure(client, "a", Smtp(), Pop3());
            OutgoingMail mail = Mail();
            mail.subject = "mail " + std::to_string(i + 1);
            mail.body = body;
            // A recorder of its own keeps these sends out of `progress`, whose failures the cases
            // check. `asked` does go up with each mail.
            mailtest::RecordedProgress sent;
            ASSERT_TRUE(client.SendMail(mail, sent)) << (sent.failures.empty() ? "" : sent.failures[0]);
        }
    }

    std::string folder;
    std::string temp;
    std::string home;
    mailtest::Servers servers;
    mailtest::RecordedProgress progress;
    // Stays 0 where the keyring answers; otherwise goes up by one with each question through
    // Configure's callback.
    int asked = 0;
};

// Each row sends one mail to the same running servers and reads it back through Python, a reader
// independent of the client's own codecs. A second server then offers only one login method.
TEST_F(MailServerTest, SendsOverStartTlsWithTheDrawingAttached) {
    const mailtest::Certificate certificate = Good();
    StartServers(&certificate);
    if (IsSkipped() || HasFatalFailure()) return;
    std::string drawing;
    // 7 and 256 have no common factor, so each run of 256 bytes holds every byte value once;
    // zeros, line ends and bytes above 0x7F all pass through Base64.
    for (int i = 0; i < 70000; ++i) drawing.push_back(static_cast<char>(i * 7 % 256));
    const std::string plan = WriteFile("plan.zem", drawing);
    const std::string japanese = WriteFile("\x90\x7d\x96\xca.zem", "abc");  // 図面.zem
    const std::string empty = WriteFile("empty.zem", "");

    struct Row {
        const char* name;
        std::string server;  // the settings' text
        std::string attachment;
        const char* attachmentName;  // UTF-8 as the reader decodes it
        std::string bytes;
    };
    // An empty drawing is still an attachment: the path decides, not the size. The row without one
    // has a null name and must arrive with no attachment field.
    const Row rows[] = {
        {"STARTTLS, plan.zem", Smtp(), plan, "plan.zem", drawing},
        {"by name, Japanese file name", "localhost:" + std::to_string(servers.smtp), japanese,
         "\xe5\x9b\xb3\xe9\x9d\xa2.zem", "abc"},
        {"TLS from the start, no attachment", "smtps://127.0.0.1:" + std::to_string(servers.smtps), "", nullptr, ""},
        {"an empty drawing", Smtp(), empty, "empty.zem", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The mailbox fills up from row to row, so the new mail is found as the one that was not
        // there before the send.
        const std::vector<std::string> before = servers.Mails("b");
        CMailClient client;
        Configure(client, "a", row.server, Pop3());
        ASSERT_TRUE(client.SendMail(Mail(row.attachment), progress)) << (progress.failures.empty() ? "" : progress.failures[0]);
        std::vector<std::string> arrived;
        for (const std::string& mail : servers.Mails("b")) {
            if (std::find(before.begin(), before.end(), mail) == before.end()) arrived.push_back(mail);
        }
        ASSERT_EQ(arrived.size(), 1u);
        auto fields = mailtest::ReadMail(arrived[0]);
        EXPECT_EQ(fields["from"], "a@example.jp");
        EXPECT_EQ(fields["to"], "b@example.jp");
        EXPECT_EQ(fields["reply-to"], "a@example.jp");
        EXPECT_EQ(fields["subject"], "\xe5\x9b\xb3\xe9\x9d\xa2\xe9\x80\x81\xe4\xbb\x98");  // 図面送付
        EXPECT_EQ(fields["ascii-only"], "True") << "the header and body are 7-bit: an encoded word, ISO-2022-JP";
        // A match at position 0 means the raw header starts with the encoded word, with no plain
        // text before it.
        EXPECT_EQ(fields["raw-subject"].rfind("=?iso-2022-jp?", 0), 0u) << fields["raw-subject"];
        EXPECT_FALSE(fields["date"].empty());
        EXPECT_NE(fields["message-id"].find('@'), std::string::npos);
        EXPECT_EQ(fields["text-charset"], "iso-2022-jp");
        // The reader prints a line break as a backslash and an n, to keep each field on one line;
        // hence the doubled backslashes here.
        EXPECT_EQ(fields["text"], "\xe3\x81\x94\xe7\xa2\xba\xe8\xaa\x8d\xe3\x81\x8f\xe3\x81\xa0\xe3\x81\x95\xe3\x81\x84"
                                  "\\nplan\\n.\\nend")
            << "a line \".\" goes out stuffed and arrives whole";
        if (row.attachmentName != nullptr) {
            EXPECT_EQ(fields["attachment"], row.attachmentName);
            // A name that is not ASCII stands as an RFC 2231 parameter.
            const std::string name = row.attachmentName;
            const bool ascii = std::all_of(name.begin(), name.end(), [](char c) { return (c & 0x80) == 0; });
            // "attachment; " is 12 characters long, so the parameter in its RFC 2231 form stands
            // at position 12. A plain ASCII name must not use that form.
            EXPECT_EQ(fields["raw-disposition"].find("filename*="), ascii ? std::string::npos : 12u)
                << fields["raw-disposition"];
            std::string hex;
            // The bytes are compared as hexadecimal because the reader's output is text. The
            // unsigned type keeps 0xFF from being printed as ffffffff.
            for (unsigned char c : row.bytes) {
                char two[3];
                std::snprintf(two, sizeof two, "%02x", c);
                hex += two;
            }
            EXPECT_EQ(fields["attachment-bytes"], hex);
        } else {
            EXPECT_EQ(fields.count("attachment"), 0u);
        }
    }
    // EHLO names this machine, never the account.
    char machine[256] = {};
    // One byte less than the buffer, which is all zeros, so the name stays terminated even when it
    // is cut.
    gethostname(machine, sizeof machine - 1);
    EXPECT_NE(servers.Log().find(std::string("EHLO ") + machine), std::string::npos) << servers.Log();
    // The line end belongs to the search: without it a machine whose name begins with "a" would
    // match.
    EXPECT_EQ(servers.Log().find("EHLO a\n"), std::string::npos);
    EXPECT_NE(servers.Log().find("AUTH PLAIN a tls=True"), std::string::npos) << servers.Log();
    // Four rows, four questions. Checked before the second server, whose send raises the count
    // again.
    EXPECT_EQ(asked, 4) << "asked once per send, kept nowhere";

    // A server offering LOGIN alone is answered with LOGIN.
    servers.Kill();
    // A new root gives the second server an empty mailbox and log, so one mail there is the one
    // just sent. The certificate stays usable because its paths still point into the first folder.
    folder = mailtest::MakeFolder("mail");
    mailtest::ServerOptions login;
    login.onlyLogin = true;
    StartServers(&certificate, login);
    if (IsSkipped() || HasFatalFailure()) return;
    CMailClient client;
    Configure(client, "a", Smtp(), Pop3());
    EXPECT_TRUE(client.SendMail(Mail(), progress)) << progress.All();
    EXPECT_NE(servers.Log().find("AUTH LOGIN a tls=True"), std::string::npos) << servers.Log();
    EXPECT_EQ(servers.Mails("b").size(), 1u);
}

// A failure must give exactly one text, the right one, and leave no mail behind. The first block
// shares one server; the later ones need servers with a behaviour of their own.
TEST_F(MailServerTest, EachFailureIsNamedAndNothingIsSent) {
    const mailtest::Certificate certificate = Good();
    StartServers(&certificate);
    if (IsSkipped() || HasFatalFailure()) return;
    struct Row {
        const char* name;
        const char* user;
        const char* password;  // asked; null: as the account's
        const char* sender;
        const char* recipient;
        std::string server;
        const char* message;
    };
    // The server texts are fixed here with the current ports, so the rows must run before the
    // servers are started again.
    const Row rows[] = {
        {"refused recipient", "a", nullptr, "a@example.jp", "nobody@example.jp", Smtp(), CMailClient::kRecipientRefused},
        {"refused login", "a", "wrong-one", "a@example.jp", "b@example.jp", Smtp(), CMailClient::kSmtpLoginRefused},
        {"a header in the sender", "a", nullptr, "a@example.jp\r\nBcc: c@example.jp", "b@example.jp", Smtp(),
         CMailClient::kBadSender},
        {"two addresses", "a", nullptr, "a@example.jp", "b@example.jp,c@example.jp", Smtp(), CMailClient::kBadRecipient},
        {"two at signs", "a", nullptr, "a@example.jp", "b@c@example.jp", Smtp(), CMailClient::kBadRecipient},
        {"no server", "a", nullptr, "a@example.jp", "b@example.jp", "", CMailClient::kBadServer},
        {"nothing listens", "a", nullptr, "a@example.jp", "b@example.jp", "127.0.0.1:1", CMailClient::kConnectFailed},
        {"TLS from the start to a STARTTLS port", "a", nullptr, "a@example.jp", "b@example.jp", "smtps://" + Smtp(),
         CMailClient::kTlsFailed},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CMailClient client;
        Configure(client, row.user, row.server, Pop3());
        // Replaces the callback set by Configure; the server knows the account but not this
        // password.
        if (row.password != nullptr) {
            client.SetPasswordAsk([&row](PasswordProtocol, char* out, size_t size) {
                std::snprintf(out, size, "%s", row.password);
                return true;
            });
        }
        OutgoingMail mail = Mail();
        mail.sender = row.sender;
        mail.recipient = row.recipient;
        mailtest::RecordedProgress shown;
        EXPECT_FALSE(client.SendMail(mail, shown));
        ASSERT_EQ(shown.failures.size(), 1u);
        EXPECT_EQ(shown.failures[0], row.message);
        EXPECT_TRUE(servers.Mails("b").empty());
        // The account c does not exist, so its folder is missing and counts as empty; a mail
        // stored there through the smuggled Bcc or the second address would show.
        EXPECT_TRUE(servers.Mails("c").empty());
    }
    // Looks at the log over all rows at once, which also covers a mail stored for some other
    // recipient.
    EXPECT_EQ(servers.Log().find("DATA stored"), std::string::npos);

    // No password given: nothing goes out.
    {
        CMailClient client;
        Configure(client, "a", Smtp(), Pop3());
        // False means the user gave no password, for instance by closing the question.
        client.SetPasswordAsk([](PasswordProtocol, char*, size_t) { return false; });
        mailtest::RecordedProgress shown;
        EXPECT_FALSE(client.SendMail(Mail(), shown));
        EXPECT_EQ(shown.failures, std::vector<std::string>{CMailClient::kNoPassword});
    }

    // A server that refuses the mail once it has it all.
    servers.Kill();
    folder = mailtest::MakeFolder("mail");
    mailtest::ServerOptions refusing;
    // Here login and recipient are accepted and the refusal comes after the data, so the client
    // must not take the finished upload for success.
    refusing.refuseData = true;
    StartServers(&certificate, refusing);
    if (IsSkipped() || HasFatalFailure()) return;
    CMailClient client;
    Configure(client, "a", Smtp(), Pop3());
    mailtest::RecordedProgress shown;
    EXPECT_FALSE(client.SendMail(Mail(), shown));
    EXPECT_EQ(shown.failures, std::vector<std::string>{CMailClient::kMessageRefused});
    EXPECT_TRUE(servers.Mails("b").empty());

    // One that takes no mail of this size: the size is named, not the sender.
    servers.Kill();
    folder = mailtest::MakeFolder("mail");
    mailtest::ServerOptions small;
    small.sizeLimit = 4000;
    StartServers(&certificate, small);
    if (IsSkipped() || HasFatalFailure()) return;
    CMailClient sizing;
    Configure(sizing, "a", Smtp(), Pop3());
    mailtest::RecordedProgress sized;
    // 8,000 bytes become about 10,700 in Base64, well over the limit of 4,000, while the text
    // alone would fit.
    EXPECT_FALSE(sizing.SendMail(Mail(WriteFile("plan.zem", std::string(8000, 'p'))), sized));
    EXPECT_EQ(sized.failures, std::vector<std::string>{CMailClient::kTooLargeForServer});
    EXPECT_TRUE(servers.Mails("b").empty());
}

// The password must not leave the client before TLS is up and the certificate has passed. Each
// kind of server is tried with a send and with a receive.
TEST_F(MailServerTest, ServersWithoutTlsOrWithABadCertificateAreRefusedBeforeTheLogin) {
    struct Row {
        const char* name;
        int kind;  // 0 no TLS, 1 another name, 2 expired
        const char* message;
    };
    for (const Row& row : {Row{"no TLS", 0, CMailClient::kNoTls},
                           Row{"a certificate for another name", 1, CMailClient::kBadCertificate},
                           Row{"an expired certificate", 2, CMailClient::kBadCertificate}}) {
        SCOPED_TRACE(row.name);
        // The old server goes first, and the new folder is made before the certificate, because
        // openssl writes its files there.
        servers.Kill();
        folder = mailtest::MakeFolder("mail");
        mailtest::Certificate certificate;
        if (row.kind == 1) certificate = mailtest::MakeCertificate(folder, "DNS:other.example");
        if (row.kind == 2) certificate = mailtest::MakeExpiredCertificate(folder);
        StartServers(row.kind == 0 ? nullptr : &certificate);
        if (IsSkipped() || HasFatalFailure()) return;
        // StartServers leaves the variable alone when there is no certificate, so a value from an
        // earlier case could remain; this sets it to a file that does not exist.
        if (row.kind == 0) setenv("KORVO_MAIL_CA_FILE", "/nonexistent", 1);
        for (const bool receive : {false, true}) {
            CMailClient client;
            Configure(client, "b", Smtp(), Pop3());
            mailtest::RecordedProgress shown;
            if (receive) {
                EXPECT_EQ(client.ReceiveMail(0, shown), 0);
            } else {
                EXPECT_FALSE(client.SendMail(Mail(), shown));
            }
            ASSERT_EQ(shown.failures.size(), 1u) << receive;
            EXPECT_EQ(shown.failures[0], row.message) << receive;
            // `shown` is gone after this round, so its texts are copied to where TearDown searches
            // for the passwords.
            progress.messages.insert(progress.messages.end(), shown.failures.begin(), shown.failures.end());
        }
        // A login writes an AUTH line, as in the sending case. None at all means the client gave
        // up before it offered a name or password.
        EXPECT_EQ(servers.Log().find("AUTH"), std::string::npos) << servers.Log();
        EXPECT_EQ(servers.Log().find("CLEAR"), std::string::npos) << servers.Log();
        EXPECT_EQ(servers.Log().find("DATA stored"), std::string::npos);
        // Repeated in each round because TearDown reads only the last server's log.
        for (const char* password : {kPasswordA, kPasswordB}) {
            EXPECT_EQ(servers.Log().find(password), std::string::npos);
        }
    }
}

// Starts with an empty mailbox, then fetches three mails and checks the files, their rights and
// what is left on the server.
TEST_F(MailServerTest, ReceivesEveryMailWholeAndDeletesOnlyWhatItStored) {
    const mailtest::Certificate certificate = Good();
    StartServers(&certificate);
    if (IsSkipped() || HasFatalFailure()) return;
    {
        // An empty mailbox.
        CMailClient client;
        Configure(client, "b", Smtp(), Pop3());
        // The argument is the number of the last file already there, so 2 makes the first new file
        // rxmail_3.txt. An empty mailbox is no failure and creates no file.
        EXPECT_EQ(client.ReceiveMail(2, progress), 0);
        EXPECT_TRUE(progress.failures.empty());
        EXPECT_EQ(access((temp + "/rxmail_3.txt").c_str(), F_OK), -1);
    }
    // POP3 doubles a dot at the start of a line and ends a mail with a lone one. The body has
    // both, so a client that stops early or fails to remove the extra dot changes the text.
    Deliver(3, "first\r\n.\r\n..two dots\r\nlast\r\n");
    ASSERT_EQ(servers.Mails("b").size(), 3u);
    CMailClient client;
    // The scheme written out, where other cases leave it off; both forms must reach the same port.
    Configure(client, "b", Smtp(), "pop3://127.0.0.1:" + std::to_string(servers.pop3));
    EXPECT_EQ(client.ReceiveMail(2, progress), 3);
    EXPECT_TRUE(progress.failures.empty()) << progress.All();
    std::set<std::string> subjects;
    for (int i = 3; i <= 5; ++i) {
        const std::string path = temp + "/rxmail_" + std::to_string(i) + ".txt";
        const auto fields = mailtest::ReadMail(path);
        // at() throws when the reader found no such field, which ends the case instead of
        // comparing an empty text.
        subjects.insert(fields.at("subject"));
        EXPECT_EQ(fields.at("text"), "first\\n.\\n..two dots\\nlast\\n") << "a line \".\" does not end the mail";
        struct stat st {};
        ASSERT_EQ(stat(path.c_str(), &st), 0);
        // Mails are private, so the file must be readable and writable for its owner alone.
        EXPECT_EQ(st.st_mode & 0777, 0600u);
    }
    // Compared as a set because the server may list the mails in another order than they were
    // sent.
    EXPECT_EQ(subjects, (std::set<std::string>{"mail 1", "mail 2", "mail 3"}));
    EXPECT_TRUE(servers.Mails("b").empty()) << "every stored mail is deleted on the server";
    // One file for this subject: the final one. A leftover temporary copy would make it two.
    EXPECT_TRUE(mailtest::FilesHolding(temp, "mail 1").size() == 1) << "no temporary file is left";
    for (const auto& mail : client.LastReceive()) EXPECT_EQ(mail.fate, CMailClient::MailFate::kStored);
}

// A mail of several pieces of the store's write buffer comes out line for
// line, in order, none lost or written twice where a piece ends.
TEST_F(MailServerTest, AMailOfManyMegabytesIsStoredLineForLine) {
    const mailtest::Certificate certificate = Good();
    StartServers(&certificate);
    if (IsSkipped() || HasFatalFailure()) return;
    // Each line is 14 bytes with its CR LF, so 250,000 lines make 3,500,000 bytes.
    constexpr int kLines = 250000;  // about 3.3 MB
    std::string mail = "From: a@example.jp\r\nSubject: long\r\n\r\n";
    char line[32];
    for (int i = 0; i < kLines; ++i) {
        std::snprintf(line, sizeof line, "line %07d\r\n", i);
        mail += line;
    }
    // The mail is put straight into the Maildir, so only receiving is tested here and SMTP has no
    // part in it.
    std::filesystem::create_directories(servers.MailFolder("b") + "/new");
    std::ofstream(servers.MailFolder("b") + "/new/1.long", std::ios::binary) << mail;
    CMailClient client;
    Configure(client, "b", Smtp(), Pop3());
    ASSERT_EQ(client.ReceiveMail(0, progress), 1) << progress.All();
    const std::string stored = mailtest::Slurp(temp + "/rxmail_1.txt");
    int next = 0;
    for (size_t at = stored.find("line "); at != std::string::npos; at = stored.find("line ", at + 1)) {
        ASSERT_EQ(std::atoi(stored.c_str() + at + 5), next) << "at byte " << at;
        ++next;
    }
    // The loop alone would not notice a missing end, since the search would simply stop; the total
    // does.
    EXPECT_EQ(next, kLines);
}

// A LIST longer than one read of old (1,024 bytes) is read whole; the local
// end binds to no fixed port, so a program holding port 110 is no matter.
TEST_F(MailServerTest, AListOfManyMailsIsReadWholeWhilePort110IsTaken) {
    const mailtest::Certificate certificate = Good();
    StartServers(&certificate);
    if (IsSkipped() || HasFatalFailure()) return;
    // With sizes of two digits the rows take 6, 7 or 8 bytes: 9 of 6, 90 of 7 and 51 of 8 make
    // 1,092 bytes, just over 1,024. Fewer or shorter rows would no longer test a second read.
    constexpr int kMails = 150;
    for (int i = 0; i < kMails; ++i) {
        std::ofstream(servers.MailFolder("b") + "/new/" + std::to_string(1000 + i) + ".test", std::ios::binary)
            << "Subject: many " << i << "\r\n\r\ntext\r\n";
    }
    const int taken = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in any{};
    any.sin_family = AF_INET;
    any.sin_port = htons(110);
    const int one = 1;
    setsockopt(taken, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    // Binding a port this low often needs special rights. A failure is no error of the case: it is
    // remembered and reported at the end, and the LIST is checked all the same.
    const bool holding = bind(taken, reinterpret_cast<sockaddr*>(&any), sizeof any) == 0 && listen(taken, 1) == 0;
    CMailClient client;
    Configure(client, "b", Smtp(), Pop3());
    EXPECT_EQ(client.ReceiveMail(0, progress), kMails) << progress.All();
    // Closed only after the receive, so the port is held for the whole transfer.
    close(taken);
    EXPECT_TRUE(progress.failures.empty()) << progress.All();
    EXPECT_TRUE(servers.Mails("b").empty());
    std::set<std::string> subjects;
    for (int i = 1; i <= kMails; ++i) {
        const std::string text = mailtest::Slurp(temp + "/rxmail_" + std::to_string(i) + ".txt");
        // The first line of each file is its Subject, different for each mail.
        subjects.insert(text.substr(0, text.find("\r\n")));
    }
    // 150 different subjects in 150 files prove that no mail was stored twice in place of another.
    EXPECT_EQ(subjects.size(), static_cast<size_t>(kMails));
    EXPECT_EQ(subjects.count("Subject: many 149"), 1u);
    if (!holding) std::printf("port 110 could not be held here; the LIST rows were checked\n");
}

// One bad mail must not cost the others: they are stored and deleted as usual, while the bad one
// stays on the server, is named once in the failure text and has its fate in LastReceive.
TEST_F(MailServerTest, AMailCutOffOrTooLargeStaysOnTheServerAndIsNamed) {
    const mailtest::Certificate certificate = Good();
    struct Row {
        const char* name;
        mailtest::ServerOptions options;
        int mails;
        int stored;
        int left;  // mail number that stays
        const char* named;
        CMailClient::MailFate fate;
    };
    mailtest::ServerOptions drop;
    drop.dropRetr = 2;
    mailtest::ServerOptions announced;
    // 200 * 1024 * 1024 bytes, announced for mail 1 only in the LIST; the mail itself is small, so
    // the client has to decide by the announced size.
    announced.listSize = "1=209715200";
    mailtest::ServerOptions streaming;
    streaming.huge = 2;
    // The bytes before the number are the word メール in CP932. The space after the number keeps "2 "
    // from matching a longer number that begins with 2.
    const Row rows[] = {
        {"a drop mid-mail", drop, 3, 2, 2, "\x83\x81\x81\x5b\x83\x8b 2 ", CMailClient::MailFate::kCut},
        {"LIST announces 200 MiB", announced, 2, 1, 1, "\x83\x81\x81\x5b\x83\x8b 1 ", CMailClient::MailFate::kTooLarge},
        {"a mail streaming past 100 MiB", streaming, 2, 1, 2, "\x83\x81\x81\x5b\x83\x8b 2 ",
         CMailClient::MailFate::kTooLarge},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        servers.Kill();
        // A new root for each row, so the mailbox begins empty and the numbers in the row fit.
        folder = mailtest::MakeFolder("mail");
        StartServers(&certificate, row.options);
        if (IsSkipped() || HasFatalFailure()) return;
        Deliver(row.mails);
        CMailClient client;
        Configure(client, "b", Smtp(), Pop3());
        mailtest::RecordedProgress shown;
        EXPECT_EQ(client.ReceiveMail(0, shown), row.stored);
        ASSERT_EQ(shown.failures.size(), 1u);
        EXPECT_NE(shown.failures[0].find(row.named), std::string::npos) << shown.failures[0];
        ASSERT_EQ(client.LastReceive().size(), static_cast<size_t>(row.mails));
        // LastReceive has an entry for each mail on the server, stored or not, in the server's
        // order; mail number n is at index n - 1.
        EXPECT_EQ(client.LastReceive()[row.left - 1].fate, row.fate);
        // The server numbers its mails in an order of its own: the one that
        // stays is the one no file holds.
        const std::vector<std::string> left = servers.Mails("b");
        ASSERT_EQ(left.size(), 1u) << "only the mail not stored stays";
        const std::string subject = mailtest::ReadMail(left[0]).at("subject");
        // The line end in the search keeps "mail 1" from matching a longer number. It covers
        // partly written files too, whatever their name.
        const std::vector<std::string> holding = mailtest::FilesHolding(temp, "Subject: " + subject + "\r\n");
        EXPECT_TRUE(holding.empty()) << "nothing of it is in TEMP: " << (holding.empty() ? "" : holding[0]);
        std::set<std::string> stored;
        // The files are numbered by what was stored, not by the server's number: when mail 1 is
        // left out, mail 2 becomes rxmail_1.txt.
        for (int i = 1; i <= row.stored; ++i) {
            stored.insert(mailtest::ReadMail(temp + "/rxmail_" + std::to_string(i) + ".txt").at("subject"));
        }
        EXPECT_EQ(stored.size(), static_cast<size_t>(row.stored));
        // The mail that stayed must not also be among the stored ones, or the next receive would
        // bring it twice.
        EXPECT_EQ(stored.count(subject), 0u);
        // The next row uses the same subjects and file names, so its search would find these
        // files. Three is the largest number of mails in a row; a missing file does not matter.
        for (int i = 1; i <= 3; ++i) unlink((temp + "/rxmail_" + std::to_string(i) + ".txt").c_str());
    }
}

// Also the one receive over TLS from the start, on the pop3s port.
TEST_F(MailServerTest, ARefusedLoginSaysSoAndDeletesNothing) {
    const mailtest::Certificate certificate = Good();
    StartServers(&certificate);
    if (IsSkipped() || HasFatalFailure()) return;
    Deliver(1);
    CMailClient client;
    Configure(client, "b", Smtp(), "pop3s://127.0.0.1:" + std::to_string(servers.pop3s));
    // Set after Deliver, whose own clients log in with the right password and put the mail there
    // that must survive.
    client.SetPasswordAsk([](PasswordProtocol, char* out, size_t size) {
        std::snprintf(out, size, "wrong-one");
        return true;
    });
    EXPECT_EQ(client.ReceiveMail(0, progress), 0);
    EXPECT_EQ(progress.failures, std::vector<std::string>{CMailClient::kPop3LoginRefused});
    // The mail is still there, so it can be fetched once the password is right.
    EXPECT_EQ(servers.Mails("b").size(), 1u);
}

TEST_F(MailServerTest, AStopEndsTheSendAndNothingArrives) {
    const mailtest::Certificate certificate = Good();
    StartServers(&certificate);
    if (IsSkipped() || HasFatalFailure()) return;
    // 8 MiB, over 11 million bytes in Base64, so the first reported position comes well before the
    // end of the upload.
    const std::string big = WriteFile("big.zem", std::string(8 << 20, 'z'));
    CMailClient client;
    Configure(client, "a", Smtp(), Pop3());
    // Stop is called from inside the client's own progress call, with the transfer under way. The
    // lambda refers to `client`, so it must not be called once that is gone.
    progress.onPosition = [&client](int position) {
        if (position > 0) client.Stop();
    };
    EXPECT_FALSE(client.SendMail(Mail(big), progress));
    EXPECT_EQ(progress.failures, std::vector<std::string>{CMailClient::kStopped});
    // Gives the server time to store a mail that was already on its way; checking at once could
    // pass too early.
    usleep(300 * 1000);
    EXPECT_TRUE(servers.Mails("b").empty());
}

TEST_F(MailServerTest, AStopInTheMiddleOfAReceiveDeletesNothing) {
    const mailtest::Certificate certificate = Good();
    mailtest::ServerOptions slow;
    // The mails from Deliver are a few lines long; only the one made huge lasts long enough to be
    // stopped.
    slow.huge = 2;  // a long mail to stop in
    StartServers(&certificate, slow);
    if (IsSkipped() || HasFatalFailure()) return;
    Deliver(3);
    CMailClient client;
    Configure(client, "b", Smtp(), Pop3());
    progress.onPosition = [&client](int position) {
        // The shift binds tighter than the comparison: 4 << 20 is 4,194,304, a position that only
        // the huge mail can reach.
        if (position > 4 << 20) client.Stop();
    };
    client.ReceiveMail(0, progress);
    EXPECT_TRUE(client.Stopped());
    ASSERT_FALSE(progress.failures.empty());
    EXPECT_EQ(progress.failures.back(), CMailClient::kStopped);
    // In POP3 a mail marked for deletion is removed only when the session ends with QUIT, so a
    // session broken off has to leave all three.
    EXPECT_EQ(servers.Mails("b").size(), 3u) << "nothing is deleted";
    // The empty search text matches every file, so this walks through all of TEMP.
    for (const std::string& file : mailtest::FilesHolding(temp, "")) {
        EXPECT_EQ(file.find(".part"), std::string::npos) << "no half-written file stays: " << file;
    }
}

// With the desktop's keyring the password is the keyring's and nothing is
// asked.
TEST_F(MailServerTest, ThePasswordComesFromTheKeyring) {
    // Declared first and therefore destroyed last of the locals, so the keyring outlives the
    // client that asks it.
    keyringtest::Session session;
    KORVO_START_KEYRING(session, true);
    const mailtest::Certificate certificate = Good();
    StartServers(&certificate);
    if (IsSkipped() || HasFatalFailure()) return;
    // Stored under protocol, server text and account. The server text must be the same as in the
    // settings, port included, or the lookup finds nothing.
    ASSERT_TRUE(StorePassword(PasswordProtocol::kSmtp, Smtp().c_str(), "a", kPasswordA));
    ASSERT_TRUE(StorePassword(PasswordProtocol::kPop3, Pop3().c_str(), "b", kPasswordB));
    {
        // Writes the settings as the program would. The save is checked before the client below
        // reads the file.
        CNetid settings;
        NET_PARAM& r = settings.Record();
        std::snprintf(r.smtp_server, sizeof r.smtp_server, "%s", Smtp().c_str());
        std::snprintf(r.smtp_user, sizeof r.smtp_user, "a");
        std::snprintf(r.pop3_server, sizeof r.pop3_server, "%s", Pop3().c_str());
        std::snprintf(r.pop3_user, sizeof r.pop3_user, "b");
        // Fails without harm when DATA is already there.
        mkdir((home + "/DATA").c_str(), 0700);
        settings.ApplySettings();
        ASSERT_EQ(settings.LastSaveError().m_cause, CFileException::none);
    }
    CMailClient client;  // the settings from the file
    // Counts the question and then returns false, so a client that asks in spite of the keyring
    // fails its transfer and also shows up in `asked`.
    client.SetPasswordAsk([this](PasswordProtocol, char*, size_t) { return ++asked, false; });
    EXPECT_TRUE(client.SendMail(Mail(), progress)) << progress.All();
    EXPECT_EQ(client.ReceiveMail(0, progress), 1) << progress.All();
    EXPECT_EQ(asked, 0);
}

}  // namespace

namespace {

// A server that takes the connection and never says a word (its port
// listens; nothing accepts): the send and the receive each give up at the
// wait limit with the step they were in.
TEST(MailWaitLimit, AServerThatNeverGreetsIsLeftAtTheLimitWithTheStepNamed) {
    // No fixture: the case needs neither Python nor a keyring, only a socket. The system completes
    // connections from the listen queue without an accept, so the client connects and then waits
    // for a greeting that does not come.
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The port is 0 here, so the system picks a free one; getsockname reads it back.
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(listen(listener, 8), 0);
    socklen_t length = sizeof address;
    ASSERT_EQ(getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length), 0);
    const std::string server = "127.0.0.1:" + std::to_string(ntohs(address.sin_port));
    // Set for the whole class, not for one client, so it has to be put back to 0 at the end or
    // later cases in this process would run with the short limit.
    CMailClient::SetWaitLimit(1);
    CMailClient client;
    NET_PARAM& s = client.Settings();
    std::snprintf(s.smtp_server, sizeof s.smtp_server, "%s", server.c_str());
    std::snprintf(s.smtp_user, sizeof s.smtp_user, "a");
    std::snprintf(s.pop3_server, sizeof s.pop3_server, "%s", server.c_str());
    std::snprintf(s.pop3_user, sizeof s.pop3_user, "a");
    client.SetPasswordAsk([](PasswordProtocol, char* out, size_t size) {
        std::snprintf(out, size, "%s", mailtest::kPasswordA);
        return true;
    });
    OutgoingMail mail;
    mail.sender = "a@example.jp";
    mail.recipient = "b@example.jp";
    mail.subject = "s";
    mail.body = "t";
    struct Step {
        const char* what;
        std::function<void(mailtest::RecordedProgress&)> run;
        std::string told;
    };
    // The steps refer to the client and mail above and run in this order on the same client, so
    // the receive also shows that a timed-out send leaves it usable. The expected text names the
    // limit and the step.
    const std::vector<Step> steps = {
        {"send", [&](mailtest::RecordedProgress& p) { EXPECT_FALSE(client.SendMail(mail, p)); },
         CMailClient::TimedOutText(1, "SMTP")},
        {"receive", [&](mailtest::RecordedProgress& p) { EXPECT_EQ(client.ReceiveMail(0, p), 0); },
         CMailClient::TimedOutText(1, "LIST")},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        mailtest::RecordedProgress shown;
        const auto started = std::chrono::steady_clock::now();
        step.run(shown);
        // Far above the limit of 1 to allow for a slow machine, yet low enough to catch a wait
        // that ignores it.
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
        ASSERT_EQ(shown.failures.size(), 1u) << shown.All();
        EXPECT_EQ(shown.failures[0], step.told);
    }
    CMailClient::SetWaitLimit(0);
    close(listener);
}

}  // namespace
