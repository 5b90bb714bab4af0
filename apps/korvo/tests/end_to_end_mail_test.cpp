// The mail commands of korvo with the real mail program beside it, on a
// virtual X server where the mail program's dialogs are typed into and
// clicked as a user does (xdotool), against the mail client's test servers
// (STARTTLS required, a certificate made at test time). The korvo of this
// process is one home; the other home's korvo, where a case needs two, is
// the program itself started as a process. Each case ends by looking for
// the test passwords where none may be.
#include "end_to_end_fixture.h"

#include <sys/wait.h>

#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <set>

#include "keyring_session.h"
#include "mail_test_servers.h"
#include "netid/netid.h"
#include "platform/dialog.h"
#include "platform/menu.h"
#include "real_screen.h"
#include "screen_rows.h"

namespace {

namespace fs = std::filesystem;
using mailtest::kPasswordA;
using mailtest::kPasswordB;

// Three lines of DXF, as another program attaches them.
std::string Dxf() {
    const char* lines[] = {"0", "SECTION", "2", "ENTITIES", "0", "LINE", "8", "0", "10", "0", "20", "0", "11", "100",
                           "21", "50", "0", "LINE", "8", "0", "10", "0", "20", "50", "11", "100", "21", "0",
                           "0", "LINE", "8", "0", "10", "0", "20", "0", "11", "0", "21", "50", "0", "ENDSEC", "0", "EOF"};
    std::string out;
    for (const char* line : lines) out += std::string(line) + "\r\n";
    return out;
}

// The Down keys from the first item of the popup holding `id` to the item.
int DownKeysTo(HMENU bar, UINT id) {
    const std::function<int(const MenuTree&)> walk = [&](const MenuTree& menu) -> int {
        int chooseable = 0;
        for (const MenuTree& item : menu.items) {
            if ((item.flags & MF_POPUP) == 0 && item.id == id) return chooseable;
            if ((item.flags & MF_POPUP) != 0) {
                const int inside = walk(item);
                if (inside >= 0) return inside;
            }
            if ((item.flags & MF_SEPARATOR) == 0) ++chooseable;
        }
        return -1;
    };
    return walk(ReadMenu(bar));
}

class KorvoMailEndToEnd : public EndToEnd {
protected:
    void SetUp() override {
        EndToEnd::SetUp();
        keyringtest::WithoutSessionBus();
        for (const char* tool : {"Xvfb", "import", "xdotool"}) {
            if (std::system(("command -v " + std::string(tool) + " > /dev/null 2>&1").c_str()) != 0) {
                if (keyringtest::UnderCi()) FAIL() << tool << " is not installed";
                GTEST_SKIP() << tool << " is not installed (apt-get install xvfb imagemagick xdotool)";
            }
        }
        screen_ = std::make_unique<VirtualScreen>(1280, 1024);
        ASSERT_FALSE(screen_->Display().isEmpty()) << "Xvfb did not start";
        root_ = mailtest::MakeFolder("mail");
        ASSERT_FALSE(root_.empty());
        certificate_ = mailtest::MakeCertificate(root_, "IP:127.0.0.1,DNS:localhost");
        setenv("KORVO_MAIL_CA_FILE", certificate_.caFile.c_str(), 1);
        // The mail program korvo starts shows its dialogs on the virtual
        // screen; this process's own windows stay offscreen.
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        setenv("DISPLAY", screen_->Display().toUtf8().constData(), 1);
        const std::string suppressions = HomeDir() + "mail.lsan";
        std::ofstream(suppressions) << "leak:libfontconfig.so\nleak:libdbus-1.so\nleak:libxcb\nleak:libX11\n";
        setenv("LSAN_OPTIONS", ("suppressions=" + suppressions).c_str(), 1);
        SetProgramRole(ProgramRole::kKorvo);
        CPeerLink::SetProgramFolder(fs::path(KORVO_TEST_COMPANION_DIR).parent_path().string());
    }
    void TearDown() override {
        if (other_) real_screen::EndAndCheckSections(*other_, otherTag_, otherRuntime_);
        for (const char* password : {kPasswordA, kPasswordB}) {
            EXPECT_EQ(servers_.Log().find(password), std::string::npos) << "the server's log holds " << password;
            EXPECT_TRUE(mailtest::FilesHolding(HomeDir(), password).empty()) << "a file of the home holds " << password;
        }
        servers_.Kill();
        EndToEnd::TearDown();
    }
    void StartServers(bool tls = true, int huge = 0) {
        mailtest::ServerOptions options;
        if (tls) options.certificate = certificate_.serverPem;
        options.huge = huge;
        std::string why;
        if (!servers_.Start(root_, options, &why)) {
            if (keyringtest::UnderCi()) FAIL() << why;
            GTEST_SKIP() << why;
        }
    }
    // Account `user`'s settings in the home `home` (this process's when
    // empty); with `password`, in the field an older file kept it in, so
    // that nobody types it (there is no keyring here).
    void Account(const char* user, bool password, const std::string& home = "") {
        const std::string own = HomeDir();
        if (!home.empty()) setenv("KORVO_HOME", home.c_str(), 1);
        CNetid netid;
        NET_PARAM* s = netid.LoadNetParam();
        std::memset(s, 0, sizeof *s);
        std::snprintf(s->smtp_server, sizeof s->smtp_server, "127.0.0.1:%d", servers_.smtp);
        std::snprintf(s->pop3_server, sizeof s->pop3_server, "127.0.0.1:%d", servers_.pop3);
        std::snprintf(s->smtp_user, sizeof s->smtp_user, "%s", user);
        std::snprintf(s->pop3_user, sizeof s->pop3_user, "%s", user);
        std::snprintf(s->mail_address, sizeof s->mail_address, "%s@example.jp", user);
        if (password) {
            const char* text = user[0] == 'a' ? kPasswordA : kPasswordB;
            std::snprintf(s->smtp_password, sizeof s->smtp_password, "%s", text);
            std::snprintf(s->pop3_password, sizeof s->pop3_password, "%s", text);
        }
        netid.ApplySettings();
        if (!home.empty()) setenv("KORVO_HOME", own.c_str(), 1);
    }
    // This process's korvo with a new drawing, the mail program beside it.
    CMainFrame* StartKorvo() {
        CMainFrame* frame = StartWithNewDrawing();
        if (frame == nullptr) return nullptr;
        if (!PumpUntil([] { return MailProgram() != kNoWindow; })) return nullptr;
        return frame;
    }
    static HWND MailProgram() {
        CPeerLink link;
        link.GetTaskList();
        HWND window = kNoWindow;
        return link.GetTaskHwnd(&window, 386) == 1 ? window : kNoWindow;
    }

    std::string Xdo(const QStringList& args) const { return real_screen::XdotoolOutput(screen_->Display(), args); }
    // Serves this process's loop for `ms`.
    static void Serve(int ms) {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < ms) {
            CheckMessage();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    static bool ServeUntil(const std::function<bool()>& done, int ms = 30000) {
        QElapsedTimer clock;
        clock.start();
        while (!done()) {
            if (clock.elapsed() > ms) return false;
            Serve(20);
        }
        return true;
    }
    // The screen rectangle of the window titled `title` (UTF-8), once shown.
    QRect Window(const char* title) {
        std::string found;
        ServeUntil([&] {
            found = Xdo({"search", "--onlyvisible", "--name", QString::fromUtf8(title)});
            return !found.empty();
        });
        if (found.empty()) return QRect();
        window_ = found.substr(0, found.find('\n'));
        return Geometry(window_);
    }
    QRect Geometry(const std::string& window) const { return real_screen::WindowGeometry(screen_->Display(), window); }
    // A click in the middle of control rectangle (x, y, cx, cy), in dialog
    // units of the 9-point dialog at `dialog`, then `text` typed there.
    void Click(const QRect& dialog, int x, int y, int cx, int cy, const char* text = nullptr) {
        const RECT r = DialogRectToPixels(x, y, cx, cy, 9);
        Xdo({"mousemove", QString::number(dialog.x() + (r.left + r.right) / 2),
             QString::number(dialog.y() + (r.top + r.bottom) / 2), "click", "1"});
        Serve(300);
        if (text != nullptr) {
            // The keys go where the X focus is, which the dialog takes once
            // its program has read the click.
            ServeUntil([&] { return Xdo({"getwindowfocus", "-f"}) == window_ + "\n"; });
            real_screen::KeepCharactersOnTheKeyboard(screen_->Display(), QString::fromUtf8(text));
            Xdo({"type", "--delay", "30", "--", QString::fromUtf8(text)});
            Serve(300);
        }
    }
    // The send dialog filled in (the sender stays the settings' own) and
    // sent with OK.
    void FillAndSend(const char* subject, const char* text) {
        const QRect dialog = Window(u8"送信メール");
        ASSERT_FALSE(dialog.isNull()) << "no send dialog on the screen";
        Click(dialog, 50, 23, 197, 12, "b@example.jp");
        Click(dialog, 50, 39, 197, 12, subject);
        Click(dialog, 7, 84, 240, 108, text);
        Click(dialog, 133, 199, 54, 16);
    }
    // Pixels of `area` (dialog units) of the dialog at `dialog` on the
    // screen now.
    QImage Area(const QRect& dialog, int x, int y, int cx, int cy) const {
        const RECT r = DialogRectToPixels(x, y, cx, cy, 9);
        return screen_->Shot()
            .convertToFormat(QImage::Format_RGB32)
            .copy(dialog.x() + r.left, dialog.y() + r.top, r.right - r.left, r.bottom - r.top);
    }
    // The receive dialog's list with the heading and `rows` rows of text,
    // looked at again while a loaded machine has not painted them.
    int ListRows(const QRect& dialog, int rows) {
        int seen = -1;
        for (int i = 0; i < 30 && seen != rows + 1; ++i) {
            // Above the list's horizontal scroll bar.
            const QImage list = Area(dialog, 7, 7, 262, 120);
            if (list.isNull()) return -1;
            seen = screen_rows::TextRows(list, QRect(2, 2, list.width() - 4, list.height() - 28));
            Serve(300);
        }
        return seen;
    }
    // The receive dialog's preview page chosen and looked at: true when the
    // frame shows a drawing (lines on a background) where the text was.
    bool PreviewPainted(const QRect& dialog) {
        const QImage text = Area(dialog, 7, 148, 262, 110);
        // The second tab, "添付ファイル", the right half of the tab bar.
        Click(dialog, 138, 132, 131, 14);
        for (int i = 0; i < 30; ++i) {
            const QImage preview = Area(dialog, 7, 148, 262, 110);
            if (!preview.isNull() && !text.isNull() && preview.size() == text.size()) {
                int changed = 0;
                for (int y = 0; y < preview.height(); ++y) {
                    for (int x = 0; x < preview.width(); ++x) changed += preview.pixel(x, y) != text.pixel(x, y) ? 1 : 0;
                }
                const int ink = screen_rows::InkedPixels(preview);
                if (changed > preview.width() * preview.height() / 2 && ink > 50) return true;
            }
            Serve(300);
        }
        return false;
    }
    // korvo itself started in home `home` with `drawing` on its command
    // line, on the virtual screen, in a session of its own.
    bool StartOther(const std::string& home, const std::string& drawing, std::string* why) {
        const std::string runtime = home + "runtime";
        fs::create_directories(runtime);
        fs::permissions(runtime, fs::perms::owner_all);
        otherMessages_ = home + "messages.txt";
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("KORVO_HOME", QString::fromStdString(home));
        env.insert("XDG_RUNTIME_DIR", QString::fromStdString(runtime));
        otherTag_ = "mailother" + real_screen::SectionTag();
        otherRuntime_ = runtime;
        env.insert("KORVO_SHM_TAG", QString::fromStdString(otherTag_));
        env.insert("KORVO_MESSAGES", QString::fromStdString(otherMessages_));
        env.insert("KORVO_SLEEP_LIMIT_MS", "0");
        other_ = std::make_unique<QProcess>();
        other_->setProcessEnvironment(env);
        other_->setProcessChannelMode(QProcess::MergedChannels);
        other_->start(KORVO_EXECUTABLE, {QString::fromStdString(drawing)});
        if (!other_->waitForStarted()) {
            *why = "korvo did not start";
            return false;
        }
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 30000 && other_->state() == QProcess::Running &&
               Xdo({"search", "--onlyvisible", "--pid", QString::number(other_->processId()), "--name", "."}).empty()) {
            other_->waitForFinished(200);
        }
        if (other_->state() != QProcess::Running) {
            *why = "korvo ended: " + other_->readAll().toStdString();
            return false;
        }
        // Its mail program listening in its slot: until then the mail
        // commands only beep.
        const std::string sockets = runtime + "/korvo";
        auto mailUp = [&sockets] {
            std::error_code error;
            for (const auto& entry : fs::directory_iterator(sockets, error)) {
                const std::string name = entry.path().filename().string();
                if (name.size() > 2 && name.compare(name.size() - 2, 2, ".2") == 0) return true;
            }
            return false;
        };
        while (clock.elapsed() < 60000 && other_->state() == QProcess::Running && !mailUp()) {
            other_->waitForFinished(100);
        }
        if (!mailUp()) {
            *why = "the other korvo's mail program did not start: " + other_->readAll().toStdString();
            return false;
        }
        other_->waitForFinished(1500);  // its drawing painted
        return true;
    }
    // `keys` pressed in the other korvo's main window.
    void KeysToOther(const QStringList& keys) {
        const std::string found =
            Xdo({"search", "--onlyvisible", "--pid", QString::number(other_->processId()), "--name", "."});
        const QString window = QString::fromStdString(found.substr(0, found.find('\n')));
        Xdo({"windowfocus", "--sync", window});
        Xdo(QStringList{"key", "--delay", "200"} + keys);
    }
    // Children of this process that ended within `seconds`: the exit status
    // of the first, -1 when none did.
    static int EndedChild(int seconds) {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < seconds * 1000) {
            int status = 0;
            if (waitpid(-1, &status, WNOHANG) > 0) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            CheckMessage();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return -1;
    }
    std::string Temp(const char* name) const {
        std::string path;
        HomePath((std::string("TEMP\\") + name).c_str(), &path);
        return path;
    }

    std::unique_ptr<VirtualScreen> screen_;
    std::string root_;
    mailtest::Certificate certificate_;
    mailtest::Servers servers_;
    std::unique_ptr<QProcess> other_;
    std::string otherMessages_;
    std::string otherTag_, otherRuntime_;  // the other korvo's section tag and runtime folder
    std::string window_;                   // the window Window() found last
};

TEST_F(KorvoMailEndToEnd, ADrawingSentFromHomeAIsReceivedPreviewedAndOpenedInHomeB) {
    StartServers();
    const std::string homeA = HomeDir() + "A/";
    fs::create_directories(homeA + "DATA");
    fs::create_directories(homeA + "TEMP");
    Account("a", true, homeA);
    Account("b", true);
    CMainFrame* frame = StartKorvo();
    ASSERT_NE(frame, nullptr) << "korvo or its mail program did not start";
    const int downs = DownKeysTo(GetMenu(*frame), 386);
    ASSERT_GT(downs, 0);
    // A's drawing: five lines, saved as plan.zem for A's korvo to open.
    Lines(5, 100);
    const std::string plan = Write("plan") + ".zem";
    std::string why;
    ASSERT_TRUE(StartOther(homeA, plan, &why)) << why;

    // A: ﾌｧｲﾙ ▸ 添付ファイル付きメールを送る, subject 図面送付 to b, 送信.
    QStringList keys = {"alt+f"};
    for (int k = 0; k < downs; ++k) keys << "Down";
    KeysToOther(keys << "Return");
    ASSERT_NO_FATAL_FAILURE(FillAndSend(u8"図面送付", "see the plan"));
    ASSERT_TRUE(ServeUntil([&] { return servers_.Mails("b").size() == 1; })) << servers_.Log();
    EXPECT_NE(servers_.Log().find("AUTH PLAIN a tls=True"), std::string::npos) << servers_.Log();
    auto fields = mailtest::ReadMail(servers_.Mails("b").front());
    EXPECT_EQ(fields["from"], "a@example.jp");
    EXPECT_EQ(fields["subject"], std::string(u8"図面送付"));
    EXPECT_EQ(fields["attachment"], "plan.zem") << "one extension";
    const std::string sent = mailtest::Slurp(homeA + "TEMP/plan.zem");
    ASSERT_FALSE(sent.empty()) << "A's korvo wrote no plan.zem";
    other_->terminate();
    other_->waitForFinished(10000);

    // B, this process's korvo, on a new empty drawing: メールの受信を行う.
    ASSERT_EQ(CMainFrame::NewDrawing(), 1);
    ASSERT_EQ(LiveLines(), 0);
    ASSERT_TRUE(ChooseMenuBarItem(*frame, 388));
    ASSERT_TRUE(ServeUntil([&] { return fs::exists(Temp("msg_1.txt")); })) << servers_.Log();
    const QRect dialog = Window(u8"受信メール");
    ASSERT_FALSE(dialog.isNull()) << "no receive dialog on the screen";
    EXPECT_EQ(ListRows(dialog, 1), 2) << "the heading and the mail's row";
    EXPECT_TRUE(PreviewPainted(dialog)) << "no drawing in the preview";
    // 開く: B's korvo opens plan.zem, A's five lines.
    Click(dialog, 155, 264, 54, 16);
    // The window's path names the drawing without its extension.
    ASSERT_TRUE(ServeUntil([] { return LiveLines() == 5; }, 15000)) << LivePath();
    EXPECT_EQ(LivePath(), Temp("plan")) << "plan.zem, one extension, in B's TEMP";
    EXPECT_EQ(FileBytesOf(Temp("plan.zem")), sent) << "the figures B opens are A's";
    EXPECT_TRUE(servers_.Mails("b").empty()) << "received mails are deleted on the server";
}

TEST_F(KorvoMailEndToEnd, AMailWithoutAttachmentArrivesAndShowsItsText) {
    StartServers();
    Account("a", true);
    CMainFrame* frame = StartKorvo();
    ASSERT_NE(frame, nullptr) << "korvo or its mail program did not start";
    ASSERT_TRUE(ChooseMenuBarItem(*frame, 387));
    ASSERT_NO_FATAL_FAILURE(FillAndSend("notice", "the first line"));
    ASSERT_TRUE(ServeUntil([&] { return servers_.Mails("b").size() == 1; })) << servers_.Log();
    auto fields = mailtest::ReadMail(servers_.Mails("b").front());
    EXPECT_EQ(fields["subject"], "notice");
    EXPECT_EQ(fields.count("attachment"), 0u);

    Account("b", true);
    ASSERT_TRUE(ChooseMenuBarItem(*frame, 388));
    ASSERT_TRUE(ServeUntil([&] { return fs::exists(Temp("msg_1.txt")); })) << servers_.Log();
    EXPECT_NE(FileBytesOf(Temp("msg_1.txt")).find("the first line"), std::string::npos);
    const QRect dialog = Window(u8"受信メール");
    ASSERT_FALSE(dialog.isNull()) << "no receive dialog on the screen";
    EXPECT_EQ(ListRows(dialog, 1), 2);
    // The text page shows it.
    EXPECT_GT(screen_rows::TextRows(Area(dialog, 7, 148, 262, 110), QRect(2, 2, 200, 100)), 0);
}

TEST_F(KorvoMailEndToEnd, AnotherProgramsMailWithADxfIsListedPreviewedAndOpened) {
    StartServers();
    const std::string dxf = root_ + "/source.dxf";
    std::ofstream(dxf, std::ios::binary) << Dxf();
    const std::string script = root_ + "/foreign.py";
    std::ofstream(script) << "import sys\n"
                             "from email.message import EmailMessage\n"
                             "m = EmailMessage()\n"
                             "m['From'] = 'Sato <sato@example.org>'\n"
                             "m['To'] = 'b@example.jp'\n"
                             "m['Subject'] = '\\u5e73\\u9762\\u56f3'\n"
                             "m['Date'] = 'Tue, 29 Dec 2026 09:30:00 +0900'\n"
                             "m.set_content('\\u3088\\u308d\\u3057\\u304f\\n', charset='utf-8', "
                             "cte='quoted-printable')\n"
                             "m.add_attachment(open(sys.argv[1], 'rb').read(), maintype='application',\n"
                             "                 subtype='octet-stream', filename='site.dxf')\n"
                             "open(sys.argv[2], 'wb').write(bytes(m))\n";
    fs::create_directories(servers_.MailFolder("b") + "/new");
    ASSERT_TRUE(mailtest::Run({mailtest::Python(), script, dxf, servers_.MailFolder("b") + "/new/1.foreign"}));
    Account("b", true);
    CMainFrame* frame = StartKorvo();
    ASSERT_NE(frame, nullptr) << "korvo or its mail program did not start";
    ASSERT_TRUE(ChooseMenuBarItem(*frame, 388));
    ASSERT_TRUE(ServeUntil([&] { return fs::exists(Temp("msg_1.txt")); })) << servers_.Log();
    const QRect dialog = Window(u8"受信メール");
    ASSERT_FALSE(dialog.isNull()) << "no receive dialog on the screen";
    EXPECT_EQ(ListRows(dialog, 1), 2);
    EXPECT_TRUE(PreviewPainted(dialog)) << "no drawing in the preview";
    Click(dialog, 155, 264, 54, 16);
    ASSERT_TRUE(ServeUntil([] { return LiveLines() == 3; }, 15000))
        << LivePath() << " " << LiveLines() << " " << (boxes.empty() ? "" : boxes.back());
    EXPECT_NE(LivePath().find("site"), std::string::npos) << LivePath();
}

TEST_F(KorvoMailEndToEnd, WithoutAKeyringTheSendAsksThePasswordAndNothingStoresIt) {
    StartServers();
    Account("a", false);
    std::string param;
    ASSERT_TRUE(HomePath("DATA\\net_param.dat", &param));
    const std::string settings = FileBytesOf(param);
    CMainFrame* frame = StartKorvo();
    ASSERT_NE(frame, nullptr) << "korvo or its mail program did not start";
    ASSERT_TRUE(ChooseMenuBarItem(*frame, 387));
    ASSERT_NO_FATAL_FAILURE(FillAndSend("s", "t"));
    const QRect ask = Window(u8"パスワード");
    ASSERT_FALSE(ask.isNull()) << "the password was not asked";
    Click(ask, 7, 20, 173, 12, kPasswordA);
    Click(ask, 71, 40, 52, 16);
    ASSERT_TRUE(ServeUntil([&] { return servers_.Mails("b").size() == 1; })) << servers_.Log();
    EXPECT_EQ(FileBytesOf(param), settings) << "the settings stay as they were";
    // A second send asks again: nothing kept it.
    ASSERT_TRUE(ChooseMenuBarItem(*frame, 387));
    ASSERT_NO_FATAL_FAILURE(FillAndSend("s", "t"));
    EXPECT_FALSE(Window(u8"パスワード").isNull()) << "asked again";
}

TEST_F(KorvoMailEndToEnd, AServerWithoutTlsIsToldInTheProgressAndGetsNothing) {
    StartServers(false);
    Account("a", true);
    CMainFrame* frame = StartKorvo();
    ASSERT_NE(frame, nullptr) << "korvo or its mail program did not start";
    ASSERT_TRUE(ChooseMenuBarItem(*frame, 387));
    ASSERT_NO_FATAL_FAILURE(FillAndSend("s", "t"));
    // The progress window (dialog 132, no title) keeps its message; a long
    // one makes the window taller.
    const int width = DialogUnitsToPixels(187, 9), height = DialogUnitsToPixels(28, 9);
    const bool told = ServeUntil([&] {
        std::string found = Xdo({"search", "--onlyvisible", "--classname", "zemmail"});
        for (size_t at = 0; at < found.size();) {
            const size_t end = found.find('\n', at);
            const QRect window = Geometry(found.substr(at, end - at));
            at = end == std::string::npos ? found.size() : end + 1;
            if (window.width() != width || window.height() < height) continue;
            // Its message line (4, 16, 143 x 9 units).
            if (screen_rows::InkedPixels(Area(window, 4, 16, 143, 9)) > 30) return true;
        }
        return false;
    }, 20000);
    EXPECT_TRUE(told) << "no message in the progress window";
    Serve(1000);
    EXPECT_TRUE(servers_.Mails("b").empty());
    EXPECT_EQ(servers_.Log().find(kPasswordA), std::string::npos);
}

TEST_F(KorvoMailEndToEnd, KorvoClosedDuringAReceiveEndsTheMailProgramAndTheMailStaysOnTheServer) {
    // The server streams its first mail as one of 101 MiB.
    StartServers(true, 1);
    fs::create_directories(servers_.MailFolder("b") + "/new");
    std::ofstream(servers_.MailFolder("b") + "/new/1.big", std::ios::binary)
        << "From: a@example.jp\r\nSubject: big\r\n\r\nbody\r\n";
    Account("b", true);
    CMainFrame* frame = StartKorvo();
    ASSERT_NE(frame, nullptr) << "korvo or its mail program did not start";
    ASSERT_TRUE(ChooseMenuBarItem(*frame, 388));
    const auto streaming = [&] {
        uintmax_t bytes = 0;
        std::error_code ignored;
        for (const auto& entry : fs::directory_iterator(HomeDir() + "TEMP", ignored)) {
            if (entry.is_regular_file()) bytes += entry.file_size();
        }
        return bytes > 4u * 1024 * 1024;
    };
    ASSERT_TRUE(ServeUntil(streaming)) << servers_.Log();
    SetMessageBoxHook([](HWND, const char* text, const char*, UINT) {
        return std::string(text != nullptr ? text : "") == CChildFrame::kClosePrompt ? IDNO : IDYES;
    });
    ASSERT_TRUE(ChooseMenuBarItem(*frame, 355));
    ASSERT_TRUE(PumpUntil([this] { return Closed(); }));
    EXPECT_EQ(EndedChild(20), 0) << "the mail program ended by itself";
    EXPECT_EQ(servers_.Mails("b").size(), 1u) << "a mail not stored stays on the server";
    EXPECT_FALSE(fs::exists(Temp("rxmail_1.txt"))) << "nothing cut off stands as a received mail";
}

TEST_F(KorvoMailEndToEnd, BothProgramsOnTheScreenShowAReceiveOfThreeMails) {
    StartServers();
    fs::create_directories(servers_.MailFolder("b") + "/new");
    for (int i = 1; i <= 3; ++i) {
        std::ofstream(servers_.MailFolder("b") + "/new/" + std::to_string(i) + ".mail", std::ios::binary)
            << "From: a@example.jp\r\nSubject: mail " << i << "\r\nDate: Tue, 29 Dec 2026 10:0" << i
            << ":00 +0900\r\n\r\ntext " << i << "\r\n";
    }
    // korvo itself on the screen in a home of b's, a drawing open.
    const std::string home = HomeDir() + "B/";
    fs::create_directories(home + "DATA");
    fs::create_directories(home + "TEMP");
    Account("b", true, home);
    CMainFrame* frame = StartWithNewDrawing();
    ASSERT_NE(frame, nullptr);
    const int downs = DownKeysTo(GetMenu(*frame), 388);
    ASSERT_GT(downs, 0);
    Lines(2);
    const std::string plan = Write("plan") + ".zem";
    std::string why;
    ASSERT_TRUE(StartOther(home, plan, &why)) << why;
    // ﾌｧｲﾙ ▸ メールの受信を行う.
    QStringList keys = {"alt+f"};
    for (int k = 0; k < downs; ++k) keys << "Down";
    KeysToOther(keys << "Return");
    ASSERT_TRUE(ServeUntil([&] { return fs::exists(home + "TEMP/msg_3.txt"); })) << servers_.Log();
    const QRect dialog = Window(u8"受信メール");
    ASSERT_FALSE(dialog.isNull()) << "no receive dialog on the screen";
    // Dialog 130's template, 276 x 286 units at 9 points.
    EXPECT_EQ(dialog.width(), DialogUnitsToPixels(276, 9));
    EXPECT_EQ(dialog.height(), DialogUnitsToPixels(286, 9));
    EXPECT_EQ(ListRows(dialog, 3), 4) << "the heading and three rows";
    const QImage shot = Area(dialog, 0, 0, 276, 286);
    std::set<QRgb> colours;
    for (int y = 0; y < shot.height(); y += 3) {
        for (int x = 0; x < shot.width(); x += 3) colours.insert(shot.pixel(x, y));
    }
    EXPECT_GT(colours.size(), 8u) << "the dialog is blank";
    EXPECT_TRUE(servers_.Mails("b").empty());
}

}  // namespace
