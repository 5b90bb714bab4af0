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
#include <fstream>

#include "platform/dialog.h"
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

TEST_F(EndToEnd, OnARealScreenCtrlPShowsTheManagersDialogWithTheDrawingsPathAndItsCancelEndsIt) {
    for (const char* tool : {"Xvfb", "import", "xdotool"}) {
        ASSERT_EQ(std::system(("command -v " + std::string(tool) + " > /dev/null 2>&1").c_str()), 0)
            << tool << " is not installed (apt-get install xvfb imagemagick xdotool)";
    }
    CMainFrame* frame = StartWithNewDrawing();
    ASSERT_NE(frame, nullptr);
    Lines(3);
    const std::string plan = Write("plan") + ".zem";

    VirtualScreen screen(1280, 1024);
    ASSERT_FALSE(screen.Display().isEmpty()) << "Xvfb did not start";
    const std::string home = HomeDir();
    const std::string suppressions = home + "print_screen.lsan";
    std::ofstream(suppressions) << "leak:libdbus-1.so\nleak:libfontconfig.so\nleak:libxcb\nleak:libX11\n";
    const std::string runtime = home + "print-screen-runtime", messages = home + "print-screen-messages.txt";
    std::filesystem::create_directories(runtime);
    std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("DISPLAY", screen.Display());
    env.insert("XDG_RUNTIME_DIR", QString::fromStdString(runtime));
    env.insert("KORVO_SHM_TAG", QString("printscreen%1").arg(QCoreApplication::applicationPid()));
    env.insert("KORVO_MESSAGES", QString::fromStdString(messages));
    env.insert("KORVO_SLEEP_LIMIT_MS", "0");
    env.insert("LSAN_OPTIONS", QString::fromStdString("suppressions=" + suppressions));
    QProcess korvo;
    korvo.setProcessEnvironment(env);
    korvo.setProcessChannelMode(QProcess::MergedChannels);
    korvo.start(KORVO_EXECUTABLE, {QString::fromStdString(plan)});
    ASSERT_TRUE(korvo.waitForStarted());
    const QString pid = QString::number(korvo.processId());
    auto waitFor = [&](const QStringList& search) {
        QElapsedTimer clock;
        clock.start();
        std::string found;
        while (clock.elapsed() < 30000 && korvo.state() == QProcess::Running &&
               (found = XdoTool(screen.Display(), search)).empty()) {
            korvo.waitForFinished(200);
        }
        return found.substr(0, found.find('\n'));
    };
    const std::string main = waitFor({"search", "--onlyvisible", "--pid", pid, "--name", "."});
    ASSERT_FALSE(main.empty()) << "korvo showed no window; it printed: " << korvo.readAll().toStdString();
    // Its drawing window painted, the user presses Ctrl+P in it.
    korvo.waitForFinished(1500);
    XdoTool(screen.Display(), {"windowfocus", "--sync", QString::fromStdString(main)});
    XdoTool(screen.Display(), {"key", "ctrl+p"});
    const std::string dialog = waitFor({"search", "--onlyvisible", "--classname", "plotdrv"});
    ASSERT_FALSE(dialog.empty()) << "no print manager's window; korvo said: " << FileBytesOf(messages);
    korvo.waitForFinished(1000);  // its texts set and painted
    const std::string geometry = XdoTool(screen.Display(), {"getwindowgeometry", "--shell", QString::fromStdString(dialog)});
    auto value = [&](const char* key) {
        const size_t at = geometry.find(std::string(key) + "=");
        return at == std::string::npos ? -1 : std::atoi(geometry.c_str() + at + std::strlen(key) + 1);
    };
    const int x = value("X"), y = value("Y"), width = value("WIDTH"), height = value("HEIGHT");
    // Dialog 133's template, 284 × 97 units at 9 points.
    EXPECT_EQ(width, DialogUnitsToPixels(284, 9)) << geometry;
    EXPECT_EQ(height, DialogUnitsToPixels(97, 9)) << geometry;
    const QImage shot = screen.Shot();
    ASSERT_FALSE(shot.isNull());
    ASSERT_GE(x, 0);
    ASSERT_GE(y, 0);
    const QImage window = shot.copy(x, y, width, height).convertToFormat(QImage::Format_RGB32);
    int dark = 0, face = 0;
    for (int row = 0; row < window.height(); ++row) {
        for (int col = 0; col < window.width(); ++col) {
            const QRgb p = window.pixel(col, row);
            dark += qGray(p) < 96 ? 1 : 0;
            face += p == window.pixel(window.width() / 2, window.height() - 2) ? 1 : 0;
        }
    }
    EXPECT_GT(dark, 200) << "a blank dialog";
    EXPECT_LT(face, width * height * 95 / 100) << "a blank dialog";
    // The drawing's path in static 956 (18, 50, 196 × 10 units).
    const RECT path = DialogRectToPixels(18, 50, 196, 10, 9);
    int inPath = 0;
    for (int row = path.top; row < path.bottom; ++row) {
        for (int col = path.left; col < path.right; ++col) inPath += qGray(window.pixel(col, row)) < 96 ? 1 : 0;
    }
    if (inPath <= 20) shot.save(QString::fromStdString(home + "print-screen.png"));
    EXPECT_GT(inPath, 20) << "no text in the path's place; the screen is left at " << home << "print-screen.png";

    // キャンセル: korvo is told, ends the manager, and the job's drawing is
    // deleted; korvo goes on.
    std::string job;
    ASSERT_TRUE(HomePath("TEMP\\PrtMgrData.zem", &job));
    EXPECT_TRUE(std::filesystem::exists(job));
    const RECT cancel = DialogRectToPixels(217, 54, 48, 16, 9);
    XdoTool(screen.Display(), {"mousemove", QString::number(x + (cancel.left + cancel.right) / 2),
                               QString::number(y + (cancel.top + cancel.bottom) / 2), "click", "1"});
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 30000 && std::filesystem::exists(job)) korvo.waitForFinished(100);
    EXPECT_FALSE(std::filesystem::exists(job)) << job;
    // Its windows, the hidden frame's too, go with its end.
    clock.restart();
    while (clock.elapsed() < 30000 && !XdoTool(screen.Display(), {"search", "--classname", "plotdrv"}).empty()) {
        korvo.waitForFinished(200);
    }
    EXPECT_TRUE(XdoTool(screen.Display(), {"search", "--classname", "plotdrv"}).empty()) << "the manager stays";
    EXPECT_EQ(korvo.state(), QProcess::Running);
    EXPECT_EQ(FileBytesOf(messages), "");
    korvo.kill();
    korvo.waitForFinished(5000);
}

}  // namespace
