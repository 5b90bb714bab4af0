// The user's steps through the mail program's dialogs with the real mail
// client against real SMTP and POP3 servers on loopback (the client's test
// servers, STARTTLS required): a drawing sent from account a and received,
// previewed and opened by account b; a text-only mail; another program's
// mail with a DXF; the password asked without a keyring; a server without
// TLS. Each case ends by looking for the test passwords where none may be.
#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <sys/stat.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "DxfPort/DxfPort.h"
#include "PeerLink/PeerLink.h"
#include "PeerLink/dde_records.h"
#include "keyring_session.h"
#include "client_transport.h"
#include "mail_frame.h"
#include "mail_password_dlg.h"
#include "mail_recv_dlg.h"
#include "mail_send_dlg.h"
#include "mail_test_servers.h"
#include "netid/netid.h"
#include "platform/dialog.h"
#include "platform/home.h"
#include "platform/listview.h"
#include "platform/os_path.h"
#include "platform/tabctrl.h"
#include "platform/ui.h"
#include "platform/wnd_backend.h"
#include "singleset/singleset.h"
#include "real_screen.h"
#include "screen_rows.h"
#include "virtual_screen.h"
#include "zemmail_resources.h"

namespace {

namespace fs = std::filesystem;
using mailtest::kPasswordA;
using mailtest::kPasswordB;

// A UTF-8 text (this tree's literals are CP932).
std::string U8(const char* text) { return text; }

std::string Dxf() {
    const char* lines[] = {"0", "SECTION", "2", "ENTITIES", "0", "LINE", "8", "0", "10", "0", "20", "0", "11", "100",
                           "21", "50", "0", "LINE", "8", "0", "10", "0", "20", "50", "11", "100", "21", "0",
                           "0", "LINE", "8", "0", "10", "0", "20", "0", "11", "0", "21", "50", "0", "ENDSEC", "0", "EOF"};
    std::string out;
    for (const char* line : lines) out += std::string(line) + "\r\n";
    return out;
}

class MailEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        keyringtest::WithoutSessionBus();
        RegisterResourceModule(&zemmail_resources);
        ClearUiRecord();
        ClearDialogAnswers();
        temp_ = HomeDir() + "TEMP/";
        fs::create_directories(temp_);
        fs::create_directories(HomeDir() + "DATA");
        folder_ = mailtest::MakeFolder("mail");
        ASSERT_FALSE(folder_.empty());
        const mailtest::Certificate certificate = mailtest::MakeCertificate(folder_, "IP:127.0.0.1,DNS:localhost");
        setenv("KORVO_MAIL_CA_FILE", certificate.caFile.c_str(), 1);
        mailtest::ServerOptions options;
        options.certificate = certificate.serverPem;
        StartServers(options);
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_TRUE(frame_.Create(nullptr, CMainFrame::kTitle, WS_OVERLAPPED, CRect(0, 0, 10, 10), nullptr, 0));
        ASSERT_TRUE(frame_.MapStores(static_cast<int>(getpid() % 100000)));
        SetMailTransportMaker(MakeClientTransport);
    }
    void TearDown() override {
        for (const char* password : {kPasswordA, kPasswordB}) {
            EXPECT_EQ(servers_.Log().find(password), std::string::npos) << "the server's log holds " << password;
            EXPECT_TRUE(mailtest::FilesHolding(HomeDir(), password).empty()) << "a file of the home holds " << password;
            for (const UiRecordEntry& e : UiRecord()) EXPECT_EQ(e.text.find(password), std::string::npos) << e.text;
            EXPECT_EQ(frame_.Progress().Message().find(password), std::string::npos);
        }
        SetMailTransportMaker(nullptr);
        EXPECT_EQ(PendingDialogAnswers(), 0);
        ClearDialogAnswers();
        if (frame_.Progress().m_hWnd != kNoWindow) frame_.Progress().DestroyWindow();
        if (frame_.m_hWnd != kNoWindow) frame_.DestroyWindow();
        servers_.Kill();
        UnregisterResourceModule(&zemmail_resources);
    }
    void StartServers(const mailtest::ServerOptions& options) {
        std::string why;
        if (!servers_.Start(folder_, options, &why)) {
            if (keyringtest::UnderCi()) FAIL() << why;
            GTEST_SKIP() << why;
        }
    }

    // Account `user`'s settings on the servers, without a password: no
    // keyring here, so each transfer asks for it.
    void UseAccount(const char* user, bool tlsServer = true) {
        CNetid netid;
        NET_PARAM* s = netid.LoadNetParam();
        std::memset(s, 0, sizeof *s);
        std::snprintf(s->smtp_server, sizeof s->smtp_server, "127.0.0.1:%d", servers_.smtp);
        std::snprintf(s->pop3_server, sizeof s->pop3_server, "127.0.0.1:%d", servers_.pop3);
        std::snprintf(s->smtp_user, sizeof s->smtp_user, "%s", user);
        std::snprintf(s->pop3_user, sizeof s->pop3_user, "%s", user);
        std::snprintf(s->mail_address, sizeof s->mail_address, "%s@example.jp", user);
        (void)tlsServer;
        netid.ApplySettings();
    }
    // The password dialog answered with the account's password, `times` times.
    void AnswerPasswords(const char* user, int times) {
        for (int i = 0; i < times; ++i) {
            AnswerNextDialog(CMailPasswordDlg::kTemplate, [user](CDialog& d) {
                SetDialogEditText(d, CMailPasswordDlg::kPassword, user[0] == 'a' ? kPasswordA : kPasswordB);
                PressDialogButton(d, IDOK);
            });
        }
    }
    void Send(const std::string& attachment, const char* subject, const char* text) {
        AnswerNextDialog(CMailSendDlg::kTemplate, [&](CDialog& d) {
            SetDialogEditText(d, CMailSendDlg::kRecipient, "b@example.jp");
            SetDialogEditText(d, CMailSendDlg::kSubject, subject);
            SetDialogEditText(d, CMailSendDlg::kMessage, text);
            PressDialogButton(d, IDOK);
        });
        DDE_BUF record{};
        ASSERT_TRUE(DdeMailRecord(attachment.empty() ? kTaskMail : kTaskMailAttach, kDdeKindRequest, attachment.c_str(),
                                  &record));
        frame_.on_request(record);
    }
    static CListCtrl& List(CDialog& d) { return *dynamic_cast<CListCtrl*>(d.GetDlgItem(CMailRecvDlg::kList)); }
    static void Page(CDialog& d, int page) {
        dynamic_cast<CTabCtrl*>(d.GetDlgItem(CMailRecvDlg::kTabs))->ChooseByUser(page);
        DispatchPendingMessages();
    }
    static void Click(CDialog& d, int row) {
        List(d).Click(row);
        DispatchPendingMessages();
    }
    // A receive of account b; `check` looks at the dialog; answers the path
    // 開く handed on for row `open` (-1: closed without opening).
    std::string Receive(const std::function<void(CMailRecvDlg&)>& check, int open = -1) {
        std::string opened;
        AnswerNextDialog(CMailRecvDlg::kTemplate, [&](CDialog& d) {
            auto& dialog = dynamic_cast<CMailRecvDlg&>(d);
            dialog.open_drawing = [&](const std::string& path) {
                opened = path;
                return true;
            };
            check(dialog);
            if (open >= 0) {
                Click(d, open);
                PressDialogButton(d, CMailRecvDlg::kOpen);
            }
        });
        frame_.on_request(DdeRecord(kTaskMailReceive, 0, kDdeKindEvent));
        return opened;
    }
    std::string Write(const std::string& name, const std::string& bytes) const {
        const std::string path = temp_ + name;
        FILE* file = std::fopen(path.c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
        return path;
    }

    std::string temp_;
    std::string folder_;
    mailtest::Servers servers_;
    CMainFrame frame_;
};

TEST_F(MailEndToEnd, ADrawingSentByAIsReceivedPreviewedAndOpenedByB) {
    // A's drawing, saved as plan.zem (three lines).
    const std::string dxf = Write("plan.dxf", Dxf());
    ASSERT_EQ(CDxfPort().ReadFile(dxf.c_str(), (temp_ + "plan.zem").c_str()), 1);
    const std::string sent = mailtest::Slurp(temp_ + "plan.zem");
    fs::remove(temp_ + "plan.dxf");

    UseAccount("a");
    AnswerPasswords("a", 1);
    Send(temp_ + "plan.zem", "図面送付", "ご確認ください");
    ASSERT_EQ(servers_.Mails("b").size(), 1u) << frame_.Progress().Message();
    EXPECT_NE(servers_.Log().find("tls=True"), std::string::npos) << servers_.Log();
    EXPECT_FALSE(frame_.Progress().IsWindowVisible());

    // B, in the same home here: the drawing comes out beside A's copy.
    UseAccount("b");
    AnswerPasswords("b", 1);
    const std::string opened = Receive(
        [&](CMailRecvDlg& d) {
            ASSERT_EQ(List(d).GetItemCount(), 1) << frame_.Progress().Message();
            EXPECT_EQ(List(d).GetItemText(0, 0), "plan.zem");
            EXPECT_EQ(List(d).GetItemText(0, 1), "a@example.jp");
            EXPECT_EQ(List(d).GetItemText(0, 2), "図面送付");
            EXPECT_FALSE(List(d).GetItemText(0, 3).empty());
            EXPECT_EQ(DialogItemText(d, CMailRecvDlg::kText), "ご確認ください");
            Page(d, CMailRecvDlg::kDrawingPage);
            EXPECT_EQ(d.CurrentPage(), CMailRecvDlg::kDrawingPage);
            EXPECT_EQ(CSingleList::data.pos.count[1], 3) << "the preview read the drawing's three lines";
        },
        0);
    EXPECT_EQ(opened, temp_ + "plan(2).zem");
    EXPECT_EQ(mailtest::Slurp(opened), sent) << "the drawing arrives byte for byte";
    // The server forgets deleted mails only at the session's QUIT.
    EXPECT_NE(servers_.Log().find("POP3 QUIT"), std::string::npos) << servers_.Log();
    EXPECT_TRUE(servers_.Mails("b").empty()) << "received mails are deleted on the server";
}

TEST_F(MailEndToEnd, AMailWithoutAttachmentShowsItsText) {
    UseAccount("a");
    AnswerPasswords("a", 1);
    Send("", "連絡", "本文の一行目\r\n二行目");
    UseAccount("b");
    AnswerPasswords("b", 1);
    Receive([&](CMailRecvDlg& d) {
        ASSERT_EQ(List(d).GetItemCount(), 1);
        EXPECT_EQ(List(d).GetItemText(0, 0), "");
        EXPECT_EQ(List(d).GetItemText(0, 2), "連絡");
        EXPECT_EQ(DialogItemText(d, CMailRecvDlg::kText), "本文の一行目\r\n二行目");
        EXPECT_FALSE(DialogItemEnabled(d, CMailRecvDlg::kOpen));
    });
}

TEST_F(MailEndToEnd, AnotherProgramsMailWithADxfIsListedPreviewedAndOpened) {
    // Built by Python's email package, dropped into b's mailbox.
    const std::string dxf = Write("source.dxf", Dxf());
    const std::string script = folder_ + "/foreign.py";
    std::FILE* file = std::fopen(script.c_str(), "wb");
    std::fputs("import sys\n"
               "from email.message import EmailMessage\n"
               "m = EmailMessage()\n"
               "m['From'] = 'Sato <sato@example.org>'\n"
               "m['To'] = 'b@example.jp'\n"
               "m['Subject'] = '\\u5e73\\u9762\\u56f3\\u3067\\u3059'\n"
               "m['Date'] = 'Tue, 29 Dec 2026 09:30:00 +0900'\n"
               "m.set_content('\\u3088\\u308d\\u3057\\u304f\\n', charset='utf-8', cte='quoted-printable')\n"
               "m.add_attachment(open(sys.argv[1], 'rb').read(), maintype='application', subtype='octet-stream',\n"
               "                 filename='\\u5e73\\u9762\\u56f3.dxf')\n"
               "open(sys.argv[2], 'wb').write(bytes(m))\n",
               file);
    std::fclose(file);
    fs::create_directories(servers_.MailFolder("b") + "/new");
    ASSERT_TRUE(mailtest::Run({mailtest::Python(), script, dxf, servers_.MailFolder("b") + "/new/1.foreign"}));
    fs::remove(dxf);

    UseAccount("b");
    AnswerPasswords("b", 1);
    const std::string opened = Receive(
        [&](CMailRecvDlg& d) {
            ASSERT_EQ(List(d).GetItemCount(), 1) << frame_.Progress().Message();
            EXPECT_EQ(List(d).GetItemText(0, 0), "平面図.dxf");
            EXPECT_EQ(List(d).GetItemText(0, 1), "sato@example.org");
            EXPECT_EQ(List(d).GetItemText(0, 2), "平面図です");
            EXPECT_EQ(List(d).GetItemText(0, 3), "Tue, 29 Dec 2026 09:30:00");
            EXPECT_EQ(DialogItemText(d, CMailRecvDlg::kText), "よろしく\r\n");
            Page(d, CMailRecvDlg::kDrawingPage);
            EXPECT_EQ(d.PreviewedPath(), temp_ + "平面図.zem");
            EXPECT_EQ(CSingleList::data.pos.count[1], 3);
        },
        0);
    EXPECT_EQ(opened, temp_ + "平面図.dxf");
    EXPECT_EQ(mailtest::Slurp(OsPath(opened).str()), Dxf());
}

// A server that takes RETR and never answers, and one that dies half-way
// through a mail: each is told with its own message, and no row, mail file
// or text file is left of the mail.
TEST_F(MailEndToEnd, AServerThatStallsOrDiesMidMailLeavesNoRowAndNoFile) {
    struct Case {
        const char* what;
        mailtest::ServerOptions options;
        std::string told;
    };
    mailtest::ServerOptions stall;
    stall.stallRetr = 1;
    mailtest::ServerOptions close;
    close.closeRetr = 1;
    const mailtest::Certificate certificate = mailtest::MakeCertificate(folder_, "IP:127.0.0.1,DNS:localhost");
    stall.certificate = close.certificate = certificate.serverPem;
    setenv("KORVO_MAIL_CA_FILE", certificate.caFile.c_str(), 1);
    CMailClient::SetWaitLimit(2);
    for (const Case& c : {Case{"stalls", stall, CMailClient::TimedOutText(2, "RETR 1")},
                          Case{"dies", close, "\x83\x81\x81\x5b\x83\x8b 1 "}}) {
        SCOPED_TRACE(c.what);
        servers_.Kill();
        StartServers(c.options);
        if (IsSkipped() || HasFatalFailure()) break;
        fs::create_directories(servers_.MailFolder("b") + "/new");
        std::ofstream(servers_.MailFolder("b") + "/new/1.mail", std::ios::binary)
            << "From: a@example.jp\nSubject: half\n\n" << std::string(200000, 'x') << "\n";
        UseAccount("b");
        AnswerPasswords("b", 1);
        const auto started = std::chrono::steady_clock::now();
        Receive([&](CMailRecvDlg& d) { EXPECT_EQ(List(d).GetItemCount(), 0); });
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(20));
        EXPECT_TRUE(frame_.Progress().Failed());
        EXPECT_NE(frame_.Progress().Message().find(c.told), std::string::npos) << frame_.Progress().Message();
        for (const auto& entry : fs::directory_iterator(temp_)) {
            const std::string name = entry.path().filename().string();
            EXPECT_TRUE(name.rfind("rxmail_", 0) != 0 && name.rfind("msg_", 0) != 0) << name;
        }
        EXPECT_EQ(servers_.Mails("b").size(), 1u) << "the mail stays on the server";
        frame_.Progress().OnCancel();
    }
    CMailClient::SetWaitLimit(0);
}

// A mail whose lines end CR CR LF: told where its text would stand; no
// text file, no drawing of no bytes.
TEST_F(MailEndToEnd, AMailThatCannotBeParsedIsToldAndWritesNothing) {
    const std::string mail = "From: a@example.jp\r\nSubject: crcr\r\nMIME-Version: 1.0\r\n"
                             "Content-Type: multipart/mixed; boundary=\"b1\"\r\n\r\n--b1\r\n"
                             "Content-Type: text/plain\r\n\r\nhello\r\n--b1\r\n"
                             "Content-Type: application/octet-stream\r\nContent-Transfer-Encoding: base64\r\n"
                             "Content-Disposition: attachment; filename=\"c_V50.zem\"\r\n\r\nZHJhd2luZw==\r\n--b1--\r\n";
    std::string crcrlf = mail;
    for (size_t at = 0; (at = crcrlf.find("\r\n", at)) != std::string::npos; at += 3) crcrlf.insert(at, "\r");
    fs::create_directories(servers_.MailFolder("b") + "/new");
    std::ofstream(servers_.MailFolder("b") + "/new/1.crcr", std::ios::binary) << crcrlf;
    UseAccount("b");
    AnswerPasswords("b", 1);
    Receive([&](CMailRecvDlg& d) {
        ASSERT_EQ(List(d).GetItemCount(), 1) << frame_.Progress().Message();
        EXPECT_EQ(DialogItemText(d, CMailRecvDlg::kText), kUnreadableMail);
        EXPECT_FALSE(DialogItemEnabled(d, CMailRecvDlg::kOpen));
        Page(d, CMailRecvDlg::kDrawingPage);
        EXPECT_FALSE(fs::exists(temp_ + "msg_1.txt"));
        EXPECT_FALSE(fs::exists(temp_ + "c_V50.zem"));
    });
}

TEST_F(MailEndToEnd, WithoutAKeyringThePasswordIsAskedAndKeptNowhere) {
    UseAccount("a");
    AnswerPasswords("a", 1);
    Send("", "s", "t");
    ASSERT_EQ(servers_.Mails("b").size(), 1u);
    EXPECT_EQ(PendingDialogAnswers(), 0) << "asked once";
    // A second send asks again: nothing kept it.
    AnswerPasswords("a", 1);
    Send("", "s", "t");
    EXPECT_EQ(servers_.Mails("b").size(), 2u);
    // Given none, nothing is sent.
    AnswerNextDialog(CMailPasswordDlg::kTemplate, [](CDialog& d) { PressDialogButton(d, IDCANCEL); });
    Send("", "s", "t");
    EXPECT_EQ(servers_.Mails("b").size(), 2u);
    EXPECT_TRUE(frame_.Progress().Failed());
}

TEST_F(MailEndToEnd, AServerWithoutTlsIsToldInTheProgressAndGetsNothing) {
    servers_.Kill();
    const std::string plain = mailtest::MakeFolder("plain");
    mailtest::Servers noTls;
    std::string why;
    ASSERT_TRUE(noTls.Start(plain, {}, &why)) << why;
    CNetid netid;
    NET_PARAM* s = netid.LoadNetParam();
    std::memset(s, 0, sizeof *s);
    std::snprintf(s->smtp_server, sizeof s->smtp_server, "127.0.0.1:%d", noTls.smtp);
    std::snprintf(s->smtp_user, sizeof s->smtp_user, "a");
    std::snprintf(s->mail_address, sizeof s->mail_address, "a@example.jp");
    netid.ApplySettings();
    AnswerPasswords("a", 1);
    Send("", "s", "t");
    ClearDialogAnswers();  // the password may not even be asked
    EXPECT_TRUE(noTls.Mails("b").empty());
    EXPECT_TRUE(frame_.Progress().Failed());
    EXPECT_TRUE(frame_.Progress().IsWindowVisible()) << "the message stays until the user closes it";
    EXPECT_EQ(frame_.Progress().Message(), CMailClient::kNoTls);
    EXPECT_EQ(noTls.Log().find(kPasswordA), std::string::npos);
    noTls.Kill();
}

// The main program ends while the mail program streams a mail of 101 MiB:
// the mail program ends with it at once, and the mail stays on the server.
class CMainProgram : public CWnd {
public:
    int hellos = 0;
    LRESULT OnHello(WPARAM w, LPARAM l) {
        ++hellos;
        mail = static_cast<HWND>(w);
        CPeerLink().ReceiveCode(kMsgDdeInitiate, l, static_cast<HWND>(w), m_hWnd);
        return 1;
    }
    LRESULT OnPoke(WPARAM, LPARAM l) {
        DDE_BUF record;
        CPeerLink().ReceiveText(kMsgDdePoke, l, &record);
        pokes.push_back(record);
        return 1;
    }
    void OnTimer(UINT) {}
    HWND mail = kNoWindow;
    std::vector<DDE_BUF> pokes;
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CMainProgram, CWnd)
    ON_MESSAGE(kMsgDdeInitiate, OnHello)
    ON_MESSAGE(kMsgDdePoke, OnPoke)
    ON_WM_TIMER()
END_MESSAGE_MAP()

bool PumpFor(const std::function<bool()>& done, int ms) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    PumpMessagesUntil([&] { return done() || std::chrono::steady_clock::now() > end; });
    return done();
}

// The process's windows are the main program's from its first one on: this
// case makes no frame of its own.
TEST(MailEndToEndProcess, TheMainProgramsEndDuringAReceiveEndsItAndTheMailStaysOnTheServer) {
    keyringtest::WithoutSessionBus();
    SetProgramRole(ProgramRole::kKorvo);
    const std::string temp_ = HomeDir() + "TEMP/";
    fs::create_directories(temp_);
    fs::create_directories(HomeDir() + "DATA");
    const std::string root = mailtest::MakeFolder("huge");
    const mailtest::Certificate certificate = mailtest::MakeCertificate(root, "IP:127.0.0.1,DNS:localhost");
    setenv("KORVO_MAIL_CA_FILE", certificate.caFile.c_str(), 1);
    mailtest::Servers huge;
    mailtest::ServerOptions options;
    options.certificate = certificate.serverPem;
    options.huge = 1;
    std::string why;
    if (!huge.Start(root, options, &why)) {
        if (keyringtest::UnderCi()) FAIL() << why;
        GTEST_SKIP() << why;
    }
    fs::create_directories(huge.MailFolder("b") + "/new");
    std::ofstream(huge.MailFolder("b") + "/new/1.big", std::ios::binary) << "From: a@example.jp\r\nSubject: big\r\n\r\nbody\r\n";
    // An older file's password field: the mail program needs no one to type it.
    CNetid netid;
    NET_PARAM* s = netid.LoadNetParam();
    std::memset(s, 0, sizeof *s);
    std::snprintf(s->pop3_server, sizeof s->pop3_server, "127.0.0.1:%d", huge.pop3);
    std::snprintf(s->pop3_user, sizeof s->pop3_user, "b");
    std::snprintf(s->pop3_password, sizeof s->pop3_password, "%s", kPasswordB);
    netid.ApplySettings();

    CMainProgram main;
    ASSERT_TRUE(main.Create(nullptr, "main", WS_OVERLAPPED, CRect(0, 0, 100, 100), nullptr, 0));
    main.SetTimer(1, 20);
    CPeerLink link;
    const int instance = 7;
    ASSERT_EQ(link.AllocateMemory(("TaskList." + std::to_string(instance)).c_str()), 1);
    CPeerLink::task[kSlotKorvo] = main.m_hWnd;
    ASSERT_EQ(link.SetTaskList(), 1);
    CPeerLink::Pwnd = &main;
    // The program's fonts come from fontconfig, which keeps its cache to the
    // end of a process: not the program's to free.
    const std::string suppressions = HomeDir() + "zemmail.lsan";
    std::ofstream(suppressions) << "leak:libfontconfig.so\nleak:libdbus-1.so\n";
    setenv("LSAN_OPTIONS", ("suppressions=" + suppressions).c_str(), 1);
    // The main program closes and tells its companions (993), or its
    // window is simply gone.
    for (const bool told : {true, false}) {
        SCOPED_TRACE(told ? "993" : "window gone");
        CPeerLink::task[kSlotKorvo] = main.m_hWnd;
        ASSERT_EQ(link.SetTaskList(), 1);
        main.hellos = 0;
        const std::string program = ZEMMAIL_EXECUTABLE;
        const std::string number = std::to_string(instance);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            execl(program.c_str(), program.c_str(), number.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        ASSERT_TRUE(PumpFor([&] { return main.hellos == 1; }, 15000));
        const DDE_BUF receive = DdeRecord(kTaskMailReceive, 0, kDdeKindEvent);
        ASSERT_EQ(CPeerLink().SendText(kMsgDdeData, main.mail, main.m_hWnd, &receive), 1);
        // Until the mail program is well into the mail.
        const auto written = [&] {
            uintmax_t bytes = 0;
            for (const auto& entry : fs::directory_iterator(temp_)) {
                if (entry.is_regular_file()) bytes += entry.file_size();
            }
            return bytes > 4u * 1024 * 1024;
        };
        EXPECT_TRUE(PumpFor(written, 30000)) << huge.Log();
        if (told) {
            ASSERT_EQ(CPeerLink().SendCode(kMsgDdeTerminate, main.mail, main.m_hWnd), 1);
        } else {
            CPeerLink::task[kSlotKorvo] = kNoWindow;
            link.SetTaskList();
        }
        // Gone, whoever reaps it; its own end clears its slot.
        int status = -1;
        const auto gone = [&] {
            const pid_t reaped = waitpid(pid, &status, WNOHANG);
            return reaped == pid || (reaped < 0 && kill(pid, 0) != 0);
        };
        const bool ended = PumpFor(gone, 10000);
        if (!ended) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        EXPECT_TRUE(ended) << "the mail program outlived its main program";
        if (status != -1) {
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        }
        CPeerLink().GetTaskList();
        EXPECT_EQ(CPeerLink::task[kSlotZemMail], kNoWindow);
        EXPECT_EQ(huge.Mails("b").size(), 1u) << "a mail not stored stays on the server";
        EXPECT_FALSE(fs::exists(temp_ + "rxmail_1.txt")) << "nothing cut off stands as a received mail";
        for (const auto& entry : fs::directory_iterator(temp_)) fs::remove_all(entry.path());
    }
    link.FreeMemory();
    CPeerLink::Pwnd = nullptr;
    huge.Kill();
}

// On a real X server: the mail program started by this test as its main
// program receives three mails from the POP3 server; the screen shows its
// receive dialog with a heading and three rows of text in the list.
std::string Xdo(const QString& display, const QStringList& args) { return real_screen::XdotoolOutput(display, args); }

// The mail program on a virtual X server, started by this test as its main
// program in a home of its own, and what a user does there (xdotool).
class MailEndToEndScreen : public ::testing::Test {
protected:
    void SetUp() override {
        keyringtest::WithoutSessionBus();
        SetProgramRole(ProgramRole::kKorvo);
        static int argc = 1;
        static char name[] = "zemmail_tests";
        static char* argv[] = {name, nullptr};
        if (QCoreApplication::instance() == nullptr) new QCoreApplication(argc, argv);
        screen_ = std::make_unique<VirtualScreen>(1024, 768);
        if (screen_->Display().isEmpty()) {
            if (keyringtest::UnderCi()) FAIL() << "no virtual X server";
            GTEST_SKIP() << "no virtual X server";
        }
        const std::string root = mailtest::MakeFolder("screen");
        const mailtest::Certificate certificate = mailtest::MakeCertificate(root, "IP:127.0.0.1,DNS:localhost");
        setenv("KORVO_MAIL_CA_FILE", certificate.caFile.c_str(), 1);
        mailtest::ServerOptions options;
        options.certificate = certificate.serverPem;
        std::string why;
        if (!servers_.Start(root, options, &why)) {
            if (keyringtest::UnderCi()) FAIL() << why;
            GTEST_SKIP() << why;
        }
        ASSERT_TRUE(main_.Create(nullptr, "main", WS_OVERLAPPED, CRect(0, 0, 100, 100), nullptr, 0));
        main_.SetTimer(1, 20);
        ASSERT_EQ(link_.AllocateMemory(("TaskList." + std::to_string(kInstance)).c_str()), 1);
        CPeerLink::task[kSlotKorvo] = main_.m_hWnd;
        ASSERT_EQ(link_.SetTaskList(), 1);
        CPeerLink::Pwnd = &main_;
        base_ = HomeDir();
        suppressions_ = base_ + "zemmail.lsan";
        std::ofstream(suppressions_) << "leak:libfontconfig.so\nleak:libdbus-1.so\nleak:libxcb\nleak:libX11\n";
    }
    void TearDown() override {
        if (mail_ && mail_->state() != QProcess::NotRunning) {
            mail_->kill();
            mail_->waitForFinished(5000);
        }
        link_.FreeMemory();
        CPeerLink::Pwnd = nullptr;
        servers_.Kill();
        for (const char* password : {kPasswordA, kPasswordB}) {
            EXPECT_EQ(servers_.Log().find(password), std::string::npos) << "the server's log holds " << password;
        }
    }

    // A home with DATA and TEMP, the account's settings in it (its password
    // in the field an older file kept it in: nobody types it here).
    std::string MakeHome(const char* user) {
        const std::string home = base_ + user + "/";
        fs::create_directories(home + "DATA");
        fs::create_directories(home + "TEMP");
        // The settings are written where that home's program reads them.
        setenv("KORVO_HOME", home.c_str(), 1);
        CNetid netid;
        NET_PARAM* s = netid.LoadNetParam();
        std::memset(s, 0, sizeof *s);
        std::snprintf(s->smtp_server, sizeof s->smtp_server, "127.0.0.1:%d", servers_.smtp);
        std::snprintf(s->pop3_server, sizeof s->pop3_server, "127.0.0.1:%d", servers_.pop3);
        std::snprintf(s->smtp_user, sizeof s->smtp_user, "%s", user);
        std::snprintf(s->pop3_user, sizeof s->pop3_user, "%s", user);
        const char* password = user[0] == 'a' ? kPasswordA : kPasswordB;
        std::snprintf(s->smtp_password, sizeof s->smtp_password, "%s", password);
        std::snprintf(s->pop3_password, sizeof s->pop3_password, "%s", password);
        std::snprintf(s->mail_address, sizeof s->mail_address, "%s@example.jp", user);
        netid.ApplySettings();
        setenv("KORVO_HOME", base_.c_str(), 1);
        return home;
    }
    // The mail program in `home`, attached and said hello.
    void StartMail(const std::string& home) {
        // The runtime folder stays this process's: the link's sockets are there.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("KORVO_HOME", QString::fromStdString(home));
        env.insert("QT_QPA_PLATFORM", "xcb");
        env.insert("DISPLAY", screen_->Display());
        env.insert("LSAN_OPTIONS", QString::fromStdString("suppressions=" + suppressions_));
        mail_ = std::make_unique<QProcess>();
        mail_->setProcessEnvironment(env);
        mail_->setProcessChannelMode(QProcess::ForwardedChannels);
        main_.hellos = 0;
        mail_->start(ZEMMAIL_EXECUTABLE, {QString::number(kInstance)});
        ASSERT_TRUE(mail_->waitForStarted(10000));
        ASSERT_TRUE(PumpFor([&] { return main_.hellos == 1; }, 15000));
    }
    void Request(const DDE_BUF& record) {
        ASSERT_EQ(CPeerLink().SendText(kMsgDdeData, main_.mail, main_.m_hWnd, &record), 1);
    }
    void EndMail() {
        ASSERT_EQ(CPeerLink().SendCode(kMsgDdeTerminate, main_.mail, main_.m_hWnd), 1);
        PumpFor([&] { return mail_->state() == QProcess::NotRunning || mail_->waitForFinished(10); }, 15000);
        EXPECT_EQ(mail_->state(), QProcess::NotRunning);
        EXPECT_EQ(mail_->exitCode(), 0);
    }
    // The screen rectangle of the window titled `title` (UTF-8), once shown.
    QRect Window(const char* title) {
        std::string found;
        PumpFor([&] {
            // Mapped: before that its place is not yet the one it shows at.
            found = Xdo(screen_->Display(), {"search", "--onlyvisible", "--name", QString::fromUtf8(title)});
            return !found.empty();
        }, 15000);
        if (found.empty()) return QRect();
        window_ = found.substr(0, found.find('\n'));
        return real_screen::WindowGeometry(screen_->Display(), window_);
    }
    // A click in the middle of control rectangle (x, y, cx, cy), in dialog
    // units of `dialog`, then `text` typed there.
    void Click(const QRect& dialog, int x, int y, int cx, int cy, const char* text = nullptr) {
        const RECT r = DialogRectToPixels(x, y, cx, cy, 9);
        Xdo(screen_->Display(), {"mousemove", QString::number(dialog.x() + (r.left + r.right) / 2),
                                 QString::number(dialog.y() + (r.top + r.bottom) / 2), "click", "1"});
        PumpFor([] { return false; }, 300);
        if (text != nullptr) {
            // The keys go where the X focus is, which the dialog takes once
            // its program has read the click.
            PumpFor([&] { return Xdo(screen_->Display(), {"getwindowfocus", "-f"}) == window_ + "\n"; }, 30000);
            real_screen::KeepCharactersOnTheKeyboard(screen_->Display(), QString::fromUtf8(text));
            Xdo(screen_->Display(), {"type", "--delay", "30", "--", QString::fromUtf8(text)});
            PumpFor([] { return false; }, 300);
        }
    }

    static constexpr int kInstance = 9;
    std::unique_ptr<VirtualScreen> screen_;
    mailtest::Servers servers_;
    CMainProgram main_;
    CPeerLink link_;
    std::unique_ptr<QProcess> mail_;
    std::string base_;
    std::string suppressions_;
    std::string window_;
};

TEST_F(MailEndToEndScreen, AReceiveOfThreeMailsShowsThemInTheDialogOnTheScreen) {
    fs::create_directories(servers_.MailFolder("b") + "/new");
    for (int i = 1; i <= 3; ++i) {
        std::ofstream(servers_.MailFolder("b") + "/new/" + std::to_string(i) + ".mail", std::ios::binary)
            << "From: a@example.jp\r\nSubject: mail " << i << "\r\nDate: Tue, 29 Dec 2026 10:0" << i
            << ":00 +0900\r\n\r\ntext " << i << "\r\n";
    }
    const std::string home = MakeHome("b");
    ASSERT_NO_FATAL_FAILURE(StartMail(home));
    Request(DdeRecord(kTaskMailReceive, 0, kDdeKindEvent));
    // The texts of the three mails are written once the list is filled.
    ASSERT_TRUE(PumpFor([&] { return fs::exists(home + "TEMP/msg_3.txt"); }, 30000)) << servers_.Log();
    PumpFor([] { return false; }, 1000);
    const QRect dialog = Window(u8"受信メール");
    ASSERT_FALSE(dialog.isNull()) << "no receive dialog on the screen";
    // The list (7, 7, 262 x 120 units) above its horizontal scroll bar.
    const RECT list = DialogRectToPixels(7, 7, 262, 120, 9);
    const QRect rows(dialog.left() + list.left + 2, dialog.top() + list.top + 2, list.right - list.left - 4,
                     list.bottom - list.top - 28);
    // A loaded machine may paint late: looked at again for a while.
    QImage shot;
    for (int i = 0; i < 30; ++i) {
        shot = screen_->Shot().convertToFormat(QImage::Format_RGB32);
        if (shot.isNull() || !shot.rect().contains(rows) || screen_rows::TextRows(shot, rows) == 4) break;
        PumpFor([] { return false; }, 300);
    }
    EndMail();
    ASSERT_FALSE(shot.isNull());
    ASSERT_TRUE(dialog.left() >= 0 && dialog.top() >= 0 && dialog.right() < shot.width() &&
                dialog.bottom() < shot.height());
    // Dialog 130's template, 276 x 286 units at 9 points.
    EXPECT_EQ(dialog.width(), DialogUnitsToPixels(276, 9));
    EXPECT_EQ(dialog.height(), DialogUnitsToPixels(286, 9));
    std::set<QRgb> colours;
    for (int y = dialog.top(); y <= dialog.bottom(); y += 3) {
        for (int x = dialog.left(); x <= dialog.right(); x += 3) colours.insert(shot.pixel(x, y));
    }
    EXPECT_GT(colours.size(), 8u) << "the dialog is blank";
    EXPECT_EQ(screen_rows::TextRows(shot, rows), 4) << "the heading and three rows";
}

TEST_F(MailEndToEndScreen, ADrawingTypedAndSentInHomeAIsOpenedFromHomeB) {
    // A: the drawing the main program wrote to TEMP, and the send dialog.
    const std::string a = MakeHome("a");
    const std::string dxf = a + "TEMP/plan.dxf";
    std::ofstream(dxf, std::ios::binary) << Dxf();
    ASSERT_EQ(CDxfPort().ReadFile(dxf.c_str(), (a + "TEMP/plan.zem").c_str()), 1);
    const std::string drawing = mailtest::Slurp(a + "TEMP/plan.zem");
    ASSERT_NO_FATAL_FAILURE(StartMail(a));
    DDE_BUF send{};
    ASSERT_TRUE(DdeMailRecord(kTaskMailAttach, kDdeKindRequest, (a + "TEMP/plan.zem").c_str(), &send));
    ASSERT_NO_FATAL_FAILURE(Request(send));
    const QRect dialog = Window(u8"送信メール");
    ASSERT_FALSE(dialog.isNull()) << "no send dialog on the screen";
    Click(dialog, 50, 23, 197, 12, "b@example.jp");
    Click(dialog, 50, 39, 197, 12, u8"図面送付");
    Click(dialog, 7, 84, 240, 108, "see the plan");
    Click(dialog, 133, 199, 54, 16);
    ASSERT_TRUE(PumpFor([&] { return servers_.Mails("b").size() == 1; }, 30000)) << servers_.Log();
    EXPECT_NE(servers_.Log().find("AUTH PLAIN a tls=True"), std::string::npos) << servers_.Log();
    auto fields = mailtest::ReadMail(servers_.Mails("b").front());
    EXPECT_EQ(fields["from"], "a@example.jp") << "the sender the settings give";
    EXPECT_EQ(fields["to"], "b@example.jp");
    EXPECT_EQ(fields["subject"], U8(u8"図面送付"));
    EXPECT_EQ(fields["attachment"], "plan.zem");
    EndMail();

    // B: the receive, and 開く on its one row.
    const std::string b = MakeHome("b");
    ASSERT_NO_FATAL_FAILURE(StartMail(b));
    Request(DdeRecord(kTaskMailReceive, 0, kDdeKindEvent));
    ASSERT_TRUE(PumpFor([&] { return fs::exists(b + "TEMP/msg_1.txt"); }, 30000)) << servers_.Log();
    const QRect receive = Window(u8"受信メール");
    ASSERT_FALSE(receive.isNull()) << "no receive dialog on the screen";
    Click(receive, 155, 264, 54, 16);
    // The program's answers to the main program's calls (352) may come
    // between: the record of 開く is the one of 388.
    const auto openRecord = [&]() -> const DDE_BUF* {
        for (const DDE_BUF& poke : main_.pokes) {
            const int32_t command = poke.command;
            if (command == 388) return &poke;
        }
        return nullptr;
    };
    ASSERT_TRUE(PumpFor([&] { return openRecord() != nullptr; }, 15000)) << "開く sent nothing";
    const DDE_BUF& opened = *openRecord();
    // The record's fields are packed: read by value.
    const int length = opened.length, command = opened.command, kind = opened.kind;
    EXPECT_EQ(length, 272);
    EXPECT_EQ(command, 388);
    EXPECT_EQ(kind, 6);
    const std::string path(opened.payload, strnlen(opened.payload, 256));
    EXPECT_EQ(path, b + "TEMP/plan.zem") << "one extension, in B's TEMP";
    EXPECT_EQ(mailtest::Slurp(OsPath(path).str()), drawing) << "the drawing B opens is A's";
    EndMail();
    EXPECT_TRUE(servers_.Mails("b").empty());
}

}  // namespace
