// The print command through the menu with the real print manager beside
// the program: ﾌｧｲﾙ ▸ 印刷 starts `plotdrv` shown and hands it the job, a
// second print while it shows reaches the same manager with the new job,
// and the program's end ends it. On a virtual X server both programs as a
// user starts them: Ctrl+P in korvo's window shows the manager's dialog,
// and its キャンセル ends it.
#include "end_to_end_fixture.h"

#include <sys/wait.h>

#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>

#include "platform/dialog.h"
#include "records/plotter_settings.h"
#include "records/print_settings.h"
#include "virtual_screen.h"

namespace {

// The program's window answers the print manager as the program does; the
// manager is the one built beside korvo.
class PrintEndToEndSteps {
public:
    static std::string ProgramFolder() {
        return std::filesystem::path(KORVO_TEST_COMPANION_DIR).parent_path().string();
    }
    // The print manager's window in slot 3, kNoWindow while it has none.
    static HWND Manager() {
        CPeerLink link;
        link.GetTaskList();
        HWND window = kNoWindow;
        return link.GetTaskHwnd(&window, 352) == 1 ? window : kNoWindow;
    }
    // The manager's fonts come from fontconfig, which keeps its cache to the
    // end of its process: not the program's leak.
    static void SuppressLibraryLeaksOfChildren() {
        const std::string file = HomeDir() + "plotdrv.lsan";
        if (FILE* out = std::fopen(file.c_str(), "wb")) {
            std::fputs("leak:libfontconfig.so\nleak:libdbus-1.so\n", out);
            std::fclose(out);
        }
        setenv("LSAN_OPTIONS", ("suppressions=" + file).c_str(), 1);
    }
    // The exit status of a child that ended within `seconds` (the loop
    // served meanwhile), -1 when none did.
    static int EndedChild(int seconds) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (std::chrono::steady_clock::now() < end) {
            int status = 0;
            if (waitpid(-1, &status, WNOHANG) > 0) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            CheckMessage();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return -1;
    }
};

TEST_F(EndToEnd, PrintFromTheMenuStartsTheManagerWithTheJobAndTheProgramsEndEndsIt) {
    PrintEndToEndSteps::SuppressLibraryLeaksOfChildren();
    SetProgramRole(ProgramRole::kKorvo);
    CPeerLink::SetProgramFolder(PrintEndToEndSteps::ProgramFolder());
    CMainFrame* frame = StartWithNewDrawing();
    ASSERT_NE(frame, nullptr);
    Lines(2);
    std::string job;
    ASSERT_TRUE(HomePath("TEMP\\PrtMgrData.zem", &job));

    // 印刷: the manager starts and takes its slot; the job is the drawing.
    ASSERT_TRUE(ChooseMenuBarItem(*frame, 352));
    ASSERT_TRUE(PumpUntil([] { return PrintEndToEndSteps::Manager() != kNoWindow; })) << "no print manager";
    const HWND manager = PrintEndToEndSteps::Manager();
    Pump();
    EXPECT_EQ(beeps, 0);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(LinesIn(job), 2);

    // A second print while it shows: the same manager, the drawing as it is
    // now.
    Lines(5, 100);
    ASSERT_TRUE(ChooseMenuBarItem(*frame, 352));
    Pump();
    EXPECT_EQ(PrintEndToEndSteps::Manager(), manager);
    EXPECT_EQ(beeps, 0);
    EXPECT_EQ(PrintEndToEndSteps::EndedChild(1), -1) << "the manager is still there, one process";
    EXPECT_EQ(LinesIn(job), 5) << "the second job's drawing";

    // The program's end ends the manager; its slot is empty.
    SetMessageBoxHook([](HWND, const char* text, const char*, UINT) {
        return std::string(text != nullptr ? text : "") == CChildFrame::kClosePrompt ? IDNO : IDYES;
    });
    ASSERT_TRUE(ChooseMenuBarItem(*frame, 355));
    ASSERT_TRUE(PumpUntil([this] { return Closed(); }));
    EXPECT_EQ(PrintEndToEndSteps::EndedChild(30), 0) << "the manager ended by itself";
    EXPECT_EQ(PrintEndToEndSteps::Manager(), kNoWindow);
}

// xdotool's answer to `args` on `display`, "" when it failed.
std::string XdoTool(const QString& display, const QStringList& args) {
    QProcess tool;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", display);
    tool.setProcessEnvironment(env);
    tool.start("xdotool", args);
    if (!tool.waitForFinished(10000) || tool.exitCode() != 0) return "";
    return tool.readAllStandardOutput().trimmed().toStdString();
}

// korvo started on a virtual X server with a drawing, as a user starts it,
// and what the user does there through xdotool.
class RealPrintScreen {
public:
    RealPrintScreen() : screen_(1280, 1024) {}
    ~RealPrintScreen() {
        korvo_.kill();
        korvo_.waitForFinished(5000);
    }
    // False with the reason in `why`.
    bool Start(const std::string& home, const std::string& drawing, std::string* why) {
        for (const char* tool : {"Xvfb", "import", "xdotool"}) {
            if (std::system(("command -v " + std::string(tool) + " > /dev/null 2>&1").c_str()) != 0) {
                *why = std::string(tool) + " is not installed (apt-get install xvfb imagemagick xdotool)";
                return false;
            }
        }
        if (screen_.Display().isEmpty()) {
            *why = "Xvfb did not start";
            return false;
        }
        const std::string suppressions = home + "print_screen.lsan";
        std::ofstream(suppressions) << "leak:libdbus-1.so\nleak:libfontconfig.so\nleak:libxcb\nleak:libX11\n";
        const std::string runtime = home + "print-screen-runtime";
        messages = home + "print-screen-messages.txt";
        std::filesystem::create_directories(runtime);
        std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "xcb");
        env.insert("DISPLAY", screen_.Display());
        env.insert("XDG_RUNTIME_DIR", QString::fromStdString(runtime));
        env.insert("KORVO_SHM_TAG", QString("printscreen%1").arg(QCoreApplication::applicationPid()));
        env.insert("KORVO_MESSAGES", QString::fromStdString(messages));
        env.insert("KORVO_SLEEP_LIMIT_MS", "0");
        env.insert("LSAN_OPTIONS", QString::fromStdString("suppressions=" + suppressions));
        korvo_.setProcessEnvironment(env);
        korvo_.setProcessChannelMode(QProcess::MergedChannels);
        korvo_.start(KORVO_EXECUTABLE, {QString::fromStdString(drawing)});
        if (!korvo_.waitForStarted()) {
            *why = "korvo did not start";
            return false;
        }
        main_ = WaitFor({"search", "--onlyvisible", "--pid", QString::number(korvo_.processId()), "--name", "."});
        if (main_.empty()) {
            *why = "korvo showed no window; it printed: " + korvo_.readAll().toStdString();
            return false;
        }
        Wait(1500);  // its drawing window painted
        return true;
    }
    // Ctrl+P in korvo's window: the print manager's dialog, "" when none
    // showed.
    std::string Print() {
        Tool({"windowfocus", "--sync", QString::fromStdString(main_)});
        Tool({"key", "ctrl+p"});
        const std::string dialog = WaitFor({"search", "--onlyvisible", "--classname", "plotdrv"});
        Wait(1000);  // its texts set and painted
        return dialog;
    }
    // The first window `search` finds, "" when none showed.
    std::string WaitFor(const QStringList& search) {
        QElapsedTimer clock;
        clock.start();
        std::string found;
        while (clock.elapsed() < 30000 && korvo_.state() == QProcess::Running && (found = Tool(search)).empty()) {
            Wait(200);
        }
        return found.substr(0, found.find('\n'));
    }
    // The window's place and size on the screen.
    QRect Geometry(const std::string& window) {
        const std::string shell = Tool({"getwindowgeometry", "--shell", QString::fromStdString(window)});
        auto value = [&](const char* key) {
            const size_t at = shell.find(std::string("\n") + key + "=");
            return at == std::string::npos ? -1 : std::atoi(shell.c_str() + at + std::strlen(key) + 2);
        };
        return QRect(value("X"), value("Y"), value("WIDTH"), value("HEIGHT"));
    }
    // A click at the centre of control rectangle (x, y, cx, cy) in dialog
    // units of the 9-point dialog `window`.
    void Click(const std::string& window, int x, int y, int cx, int cy) {
        const QRect at = Geometry(window);
        const RECT r = DialogRectToPixels(x, y, cx, cy, 9);
        Tool({"mousemove", QString::number(at.x() + (r.left + r.right) / 2),
              QString::number(at.y() + (r.top + r.bottom) / 2), "click", "1"});
        Wait(300);
    }
    void Type(const QString& keys) {
        Tool({"key", "ctrl+a"});
        Tool({"type", "--", keys});
        Wait(200);
    }
    // Dark pixels of the window in control rectangle (x, y, cx, cy).
    int DarkPixels(const std::string& window, int x, int y, int cx, int cy) {
        const QRect at = Geometry(window);
        const QImage shot = screen_.Shot();
        if (shot.isNull()) return -1;
        const RECT r = DialogRectToPixels(x, y, cx, cy, 9);
        int dark = 0;
        for (int row = r.top; row < r.bottom; ++row) {
            for (int col = r.left; col < r.right; ++col) dark += qGray(shot.pixel(at.x() + col, at.y() + row)) < 96 ? 1 : 0;
        }
        return dark;
    }
    std::string Tool(const QStringList& args) { return XdoTool(screen_.Display(), args); }
    void Wait(int ms) { korvo_.waitForFinished(ms); }
    bool Running() const { return korvo_.state() == QProcess::Running; }
    QImage Shot() const { return screen_.Shot(); }
    // Until `done` holds, at most 30 s.
    bool Until(const std::function<bool()>& done) {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 30000 && !done()) Wait(100);
        return done();
    }

    std::string messages;

private:
    VirtualScreen screen_;
    QProcess korvo_;
    std::string main_;
};

TEST_F(EndToEnd, OnARealScreenCtrlPShowsTheManagersDialogWithTheDrawingsPathAndItsCancelEndsIt) {
    CMainFrame* frame = StartWithNewDrawing();
    ASSERT_NE(frame, nullptr);
    Lines(3);
    const std::string plan = Write("plan") + ".zem";
    RealPrintScreen user;
    std::string why;
    ASSERT_TRUE(user.Start(HomeDir(), plan, &why)) << why;
    const std::string dialog = user.Print();
    ASSERT_FALSE(dialog.empty()) << "no print manager's dialog; korvo said: " << FileBytesOf(user.messages);
    const QRect at = user.Geometry(dialog);
    // Dialog 133's template, 284 × 97 units at 9 points.
    EXPECT_EQ(at.width(), DialogUnitsToPixels(284, 9));
    EXPECT_EQ(at.height(), DialogUnitsToPixels(97, 9));
    const QImage shot = user.Shot();
    ASSERT_FALSE(shot.isNull());
    ASSERT_GE(at.x(), 0);
    ASSERT_GE(at.y(), 0);
    const QImage window = shot.copy(at).convertToFormat(QImage::Format_RGB32);
    int dark = 0, face = 0;
    for (int row = 0; row < window.height(); ++row) {
        for (int col = 0; col < window.width(); ++col) {
            const QRgb p = window.pixel(col, row);
            dark += qGray(p) < 96 ? 1 : 0;
            face += p == window.pixel(window.width() / 2, window.height() - 2) ? 1 : 0;
        }
    }
    EXPECT_GT(dark, 200) << "a blank dialog";
    EXPECT_LT(face, at.width() * at.height() * 95 / 100) << "a blank dialog";
    // The drawing's path in static 956 (18, 50, 196 × 10 units).
    const int inPath = user.DarkPixels(dialog, 18, 50, 196, 10);
    if (inPath <= 20) shot.save(QString::fromStdString(HomeDir() + "print-screen.png"));
    EXPECT_GT(inPath, 20) << "no text in the path's place; the screen is left at " << HomeDir() << "print-screen.png";

    // キャンセル: korvo is told, ends the manager, and the job's drawing is
    // deleted; korvo goes on.
    std::string job;
    ASSERT_TRUE(HomePath("TEMP\\PrtMgrData.zem", &job));
    EXPECT_TRUE(std::filesystem::exists(job));
    user.Click(dialog, 217, 54, 48, 16);
    EXPECT_TRUE(user.Until([&] { return !std::filesystem::exists(job); })) << job;
    // Its windows, the hidden frame's too, go with its end.
    EXPECT_TRUE(user.Until([&] { return user.Tool({"search", "--classname", "plotdrv"}).empty(); })) << "the manager stays";
    EXPECT_TRUE(user.Running());
    EXPECT_EQ(FileBytesOf(user.messages), "");
}

// The bytes of a home file, "" when there is none.
std::string HomeFileBytes(const char* name) {
    std::string path;
    return HomePath(name, &path) ? FileBytesOf(path) : std::string();
}

TEST_F(EndToEnd, OnARealScreenBothDriversSettingsAreKeptAndTheNextStartShowsTheChoice) {
    CMainFrame* frame = StartWithNewDrawing();
    ASSERT_NE(frame, nullptr);
    Lines(1);
    const std::string plan = Write("plan") + ".zem";
    RealPrintScreen user;
    std::string why;
    ASSERT_TRUE(user.Start(HomeDir(), plan, &why)) << why;
    std::string dialog = user.Print();
    ASSERT_FALSE(dialog.empty()) << "no print manager's dialog; korvo said: " << FileBytesOf(user.messages);

    // WINDOWSドライバー (55), then 設定 (66): dialog 131; offsets 7 and -3, OK.
    user.Click(dialog, 28, 29, 20, 10);
    ASSERT_TRUE(user.Until([] { return HomeFileBytes("DATA\\prt_drive.dat") == std::string("\x58\0\0\0", 4); }))
        << "prt_drive.dat";
    user.Click(dialog, 120, 22, 38, 16);
    const std::string settings = user.WaitFor({"search", "--onlyvisible", "--name", "Windows Driver"});
    ASSERT_FALSE(settings.empty()) << "no Windows driver settings";
    user.Click(settings, 51, 8, 30, 12);
    user.Type("7");
    user.Click(settings, 51, 24, 30, 12);
    user.Type("-3");
    user.Click(settings, 111, 7, 50, 14);
    ASSERT_TRUE(user.Until([] { return HomeFileBytes("DATA\\WINDRV.DAT").size() == sizeof(B_WINDRV); }));
    B_WINDRV kept{};
    std::memcpy(&kept, HomeFileBytes("DATA\\WINDRV.DAT").data(), sizeof kept);
    EXPECT_EQ(kept.x_offset, 7);
    EXPECT_EQ(kept.y_offset, -3);

    // ＨＰ－ＧＬ系ドライバー (56), 設定: dialog 15; its offsets 12 and 5, OK;
    // then WINDOWSドライバー again, as the next start is to show it.
    user.Click(dialog, 28, 14, 20, 10);
    ASSERT_TRUE(user.Until([] { return HomeFileBytes("DATA\\prt_drive.dat") == std::string("\x63\0\0\0", 4); }));
    user.Click(dialog, 120, 22, 38, 16);
    const std::string hpgl = user.WaitFor({"search", "--onlyvisible", "--name", "HP-GL Driver"});
    ASSERT_FALSE(hpgl.empty()) << "no plotter settings";
    user.Click(hpgl, 192, 18, 36, 12);
    user.Type("12");
    user.Click(hpgl, 192, 34, 36, 12);
    user.Type("5");
    user.Click(hpgl, 261, 16, 50, 14);
    ASSERT_TRUE(user.Until([] {
        const std::string bytes = HomeFileBytes("DATA\\IOPARA.DAT");
        IO_PARA p{};
        if (bytes.size() != sizeof p) return false;
        std::memcpy(&p, bytes.data(), sizeof p);
        return p.x_offset == 12 && p.y_offset == 5;
    })) << "IOPARA.DAT holds the offsets";
    user.Click(dialog, 28, 29, 20, 10);
    ASSERT_TRUE(user.Until([] { return HomeFileBytes("DATA\\prt_drive.dat") == std::string("\x58\0\0\0", 4); }));

    // Ended and started again: WINDOWSドライバー is the one ticked.
    user.Click(dialog, 217, 54, 48, 16);
    ASSERT_TRUE(user.Until([&] { return user.Tool({"search", "--classname", "plotdrv"}).empty(); }));
    dialog = user.Print();
    ASSERT_FALSE(dialog.empty());
    const int windows = user.DarkPixels(dialog, 28, 29, 10, 10), plotter = user.DarkPixels(dialog, 28, 14, 10, 10);
    EXPECT_GT(windows, plotter + 5) << "the tick of WINDOWSドライバー";
    EXPECT_EQ(FileBytesOf(user.messages), "");
}

}  // namespace
