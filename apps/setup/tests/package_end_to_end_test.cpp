// The package the build's korvo_package target made, unpacked into a fresh
// home and installed through the real setup on a virtual X server as a user
// does it (Enter in each of its four dialogs), then removed by the installed
// uninstaller.
#include <gtest/gtest.h>

#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>

#include <signal.h>
#include <sys/types.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "real_screen.h"
#include "setup/registration.h"
#include "setup_app.h"
#include "setup_test_env.h"
#include "virtual_screen.h"

namespace {

namespace fs = std::filesystem;

std::string Output(const QStringList& command, const QProcessEnvironment& vars) {
    QProcess run;
    run.setProcessEnvironment(vars);
    run.start(command.first(), command.mid(1));
    run.waitForFinished(30000);
    return run.readAllStandardOutput().trimmed().toStdString();
}

// Whether an ELF file carries debug information (readelf lists its
// sections).
bool CarriesDebugInformation(const fs::path& file) {
    const std::string command = "readelf -S --wide '" + file.string() + "' 2>/dev/null | grep -q '\\.debug_info'";
    return std::system(command.c_str()) == 0;
}

// The package's programs and libraries come without their debug
// information; each has its debug file, with that information, beside the
// package.
TEST(PackageLayout, TheProgramsAndLibrariesComeWithoutTheirDebugInformationWhichLiesBeside) {
    const fs::path package(KORVO_PACKAGE_DIR);
    if (!fs::exists(package / "setup")) {
        GTEST_SKIP() << "the package is not built (cmake --build <dir> --target korvo_package)";
    }
    if (std::system("command -v readelf > /dev/null 2>&1") != 0) FAIL() << "readelf is not installed (binutils)";
    const fs::path debug = package.parent_path() / "package-debug";
    std::vector<fs::path> binaries = {package / "setup"};
    for (const char* folder : {"ZEMP50/bin", "ZEMP50/lib"}) {
        for (const auto& entry : fs::directory_iterator(package / folder)) binaries.push_back(entry.path());
    }
    ASSERT_GT(binaries.size(), 10u);
    for (const fs::path& binary : binaries) {
        SCOPED_TRACE(binary.string());
        EXPECT_FALSE(CarriesDebugInformation(binary));
        const fs::path kept = debug / (fs::relative(binary, package).string() + ".debug");
        EXPECT_TRUE(CarriesDebugInformation(kept)) << kept;
    }
    EXPECT_TRUE(fs::exists(package.parent_path() / "korvo-package-debug.tar.gz"));
}

class PackageEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(fs::path(KORVO_PACKAGE_DIR) / "setup")) {
            GTEST_SKIP() << "the package is not built (cmake --build <dir> --target korvo_package)";
        }
        fs::copy(KORVO_PACKAGE_DIR, env.Root() + "/package", fs::copy_options::recursive | fs::copy_options::copy_symlinks);
        fs::create_directories(env.Root() + "/run");
        fs::permissions(env.Root() + "/run", fs::perms::owner_all);
        vars = QProcessEnvironment::systemEnvironment();
        vars.remove("QT_QPA_PLATFORM");
        vars.remove("WAYLAND_DISPLAY");
        vars.remove("KORVO_HOME");
        vars.insert("XDG_RUNTIME_DIR", QString::fromStdString(env.Root() + "/run"));
        // korvo's sections and its one-instance lock are named per user:
        // a tag of this test's own keeps another korvo of the machine away.
        vars.insert("KORVO_SHM_TAG", QString::fromStdString(fs::path(env.Root()).filename().string()));
        vars.insert("KORVO_MESSAGES", QString::fromStdString(Messages()));
        vars.insert("ASAN_OPTIONS", "detect_leaks=0");
        target = env.DataHome() + "/korvo";
    }

    std::string Messages() const { return env.Root() + "/messages"; }

    // setup from the unpacked package, Enter in the launcher, the
    // agreement, the components dialog (OK) and the progress dialog (開始).
    int InstallAsAUser() {
        VirtualScreen screen(1280, 1024);
        if (screen.Display().isEmpty()) return -1;
        QProcessEnvironment shown = vars;
        shown.insert("DISPLAY", screen.Display());
        QProcess setup;
        setup.setProcessEnvironment(shown);
        setup.setProcessChannelMode(QProcess::MergedChannels);
        setup.start(QString::fromStdString(env.Root() + "/package/setup"), {});
        if (!setup.waitForStarted(10000)) return -1;
        real_screen::Xdotool(screen.Display(),
                             {"search", "--sync", "--onlyvisible", "--name", "^KORVO professional Version5.0$"});
        // Each Enter answers the dialog in front; one that came before the
        // next dialog did is answered by the next, so a slow machine only
        // takes more of them.
        for (int i = 0; i < 90 && !setup.waitForFinished(1000); ++i) {
            real_screen::Xdotool(screen.Display(), {"key", "Return"});
        }
        if (setup.state() != QProcess::NotRunning && !setup.waitForFinished(30000)) {
            setup.kill();
            setup.waitForFinished(5000);
            ADD_FAILURE() << "setup did not end: " << setup.readAll().toStdString();
            return -1;
        }
        return setup.exitCode();
    }

    int Uninstall() {
        QProcessEnvironment offscreen = vars;
        offscreen.insert("QT_QPA_PLATFORM", "offscreen");
        QProcess run;
        run.setProcessEnvironment(offscreen);
        run.start(QString::fromStdString(target + "/bin/setup"), {"--uninstall"});
        run.waitForFinished(60000);
        return run.exitCode();
    }

    SetupTestEnvironment env;
    QProcessEnvironment vars;
    std::string target;
};

TEST_F(PackageEndToEnd, AFreshInstallGivesTheTreeTheMenuEntryAndTheFileTypeAndTheUninstallerTakesThemAway) {
    ASSERT_EQ(InstallAsAUser(), 0) << real_screen::ReadText(Messages());
    EXPECT_NE(real_screen::ReadText(Messages()).find(setup_texts::kCompleted), std::string::npos);
    for (const char* path : {"/bin/korvo", "/bin/setup", "/korvo.pdf", "/DATA/init_param.dat", "/.korvo-install"}) {
        EXPECT_TRUE(fs::exists(target + path)) << path;
    }
    EXPECT_FALSE(fs::is_empty(target + "/lib"));
    EXPECT_TRUE(fs::exists(env.DataHome() + "/applications/korvo.desktop"));
    // The desktop tools of the user's folders see the drawing type.
    const std::string plan = env.Home() + "/plan.zem";
    fs::copy_file(target + "/DATA/3line.zem", plan);
    EXPECT_EQ(Output({"xdg-mime", "query", "filetype", QString::fromStdString(plan)}, vars), "application/x-korvo-zem");
    EXPECT_EQ(Output({"xdg-mime", "query", "default", "application/x-korvo-zem"}, vars), "korvo.desktop");
    // The entries' icon is the package's, at each of the theme's sizes.
    for (int size : setup::kIconSizes) {
        const std::string n = std::to_string(size);
        const QImage icon(QString::fromStdString(env.DataHome() + "/icons/hicolor/" + n + "x" + n + "/apps/korvo.png"));
        EXPECT_EQ(icon.width(), size) << n;
    }

    // What the user made stays.
    { std::ofstream(target + "/USER/mine.zem") << "the user's drawing"; }
    { std::ofstream(target + "/notes.txt") << "the user's notes"; }
    EXPECT_EQ(Uninstall(), 0) << real_screen::ReadText(Messages());
    EXPECT_FALSE(fs::exists(target + "/bin/korvo"));
    EXPECT_FALSE(fs::exists(target + "/.korvo-install"));
    EXPECT_FALSE(fs::exists(env.DataHome() + "/applications/korvo.desktop"));
    EXPECT_FALSE(fs::exists(env.DataHome() + "/mime/packages/korvo.xml"));
    EXPECT_FALSE(fs::exists(env.DataHome() + "/icons"));
    EXPECT_TRUE(fs::exists(target + "/USER/mine.zem"));
    EXPECT_TRUE(fs::exists(target + "/notes.txt"));
}

// The menu entry, as the desktop starts it: korvo from the installation,
// which it accepts as its own (no message), and the drawing named on the
// entry's command line reaches its open (a damaged one is refused naming
// it).
TEST_F(PackageEndToEnd, TheMenuEntryStartsKorvoFromTheInstallationWithTheDrawingItNames) {
    ASSERT_EQ(InstallAsAUser(), 0) << real_screen::ReadText(Messages());
    const std::string entry = env.DataHome() + "/applications/korvo.desktop";
    const std::string plan = env.Home() + "/plan.zem";
    const std::string damaged = env.Home() + "/damaged.zem";
    fs::copy_file(target + "/DATA/3line.zem", plan);
    { std::ofstream(damaged, std::ios::binary) << std::string("Korvo-3D-Vr5.0\0", 15) << "not a drawing"; }
    QProcessEnvironment started = vars;
    started.insert("QT_QPA_PLATFORM", "offscreen");
    const std::string korvoMessages = env.Root() + "/korvo-messages";
    started.insert("KORVO_MESSAGES", QString::fromStdString(korvoMessages));
    const std::string idle = env.Root() + "/idle";
    started.insert("KORVO_QUIT_AT_IDLE", QString::fromStdString(idle));
    auto launch = [&](const std::string& drawing) {
        fs::remove(idle);
        fs::remove(korvoMessages);
        QProcess gio;
        gio.setProcessEnvironment(started);
        // korvo outlives gio: its output must not go to a pipe that closes.
        gio.setStandardOutputFile(QProcess::nullDevice());
        gio.setStandardErrorFile(QProcess::nullDevice());
        gio.start("gio", {"launch", QString::fromStdString(entry), QString::fromStdString(drawing)});
        gio.waitForFinished(30000);
        EXPECT_EQ(gio.exitCode(), 0);
        for (int i = 0; i < 600 && !fs::exists(idle); ++i) QThread::msleep(100);
        return fs::exists(idle);
    };
    ASSERT_TRUE(launch(plan)) << "korvo did not come to idle";
    EXPECT_EQ(real_screen::ReadText(korvoMessages), "") << "korvo took the installation for its own";
    ASSERT_TRUE(launch(damaged)) << "korvo did not come to idle";
    const std::string told = real_screen::ReadText(korvoMessages);
    EXPECT_NE(told.find("damaged.zem"), std::string::npos) << told;
}

// The korvo processes started from `program`, by their ids.
std::vector<pid_t> Running(const std::string& program) {
    std::vector<pid_t> ids;
    for (const fs::directory_entry& e : fs::directory_iterator("/proc")) {
        const std::string name = e.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        std::error_code error;
        if (fs::read_symlink(e.path() / "exe", error) == fs::path(program)) ids.push_back(std::stoi(name));
    }
    return ids;
}

// A second launch from the file manager while korvo runs: the running
// instance opens the drawing (a damaged one, so that its refusal names it)
// and no second korvo stays.
TEST_F(PackageEndToEnd, ASecondLaunchHandsTheDrawingToTheRunningKorvo) {
    ASSERT_EQ(InstallAsAUser(), 0) << real_screen::ReadText(Messages());
    const std::string entry = env.DataHome() + "/applications/korvo.desktop";
    const std::string plan = env.Home() + "/plan.zem";
    const std::string damaged = env.Home() + "/damaged.zem";
    fs::copy_file(target + "/DATA/3line.zem", plan);
    { std::ofstream(damaged, std::ios::binary) << std::string("Korvo-3D-Vr5.0\0", 15) << "not a drawing"; }
    QProcessEnvironment started = vars;
    started.insert("QT_QPA_PLATFORM", "offscreen");
    const std::string korvoMessages = env.Root() + "/korvo-messages";
    started.insert("KORVO_MESSAGES", QString::fromStdString(korvoMessages));
    auto launch = [&](const std::string& drawing) {
        QProcess gio;
        gio.setProcessEnvironment(started);
        gio.setStandardOutputFile(QProcess::nullDevice());
        gio.setStandardErrorFile(QProcess::nullDevice());
        gio.start("gio", {"launch", QString::fromStdString(entry), QString::fromStdString(drawing)});
        gio.waitForFinished(30000);
        EXPECT_EQ(gio.exitCode(), 0);
    };
    const std::string program = fs::canonical(target + "/bin/korvo").string();
    launch(plan);
    // Running once its link to other starts stands in the runtime folder.
    for (int i = 0; i < 600 && (Running(program).empty() || fs::is_empty(env.Root() + "/run")); ++i) {
        QThread::msleep(100);
    }
    ASSERT_EQ(Running(program).size(), 1u);
    QThread::msleep(2000);
    launch(damaged);
    for (int i = 0; i < 600 && real_screen::ReadText(korvoMessages).find("damaged.zem") == std::string::npos; ++i) {
        QThread::msleep(100);
    }
    EXPECT_NE(real_screen::ReadText(korvoMessages).find("damaged.zem"), std::string::npos);
    for (int i = 0; i < 100 && Running(program).size() > 1; ++i) QThread::msleep(100);
    const std::vector<pid_t> left = Running(program);
    EXPECT_EQ(left.size(), 1u) << "the second start ended after handing its drawing over";
    for (pid_t id : left) kill(id, SIGTERM);
    for (int i = 0; i < 100 && !Running(program).empty(); ++i) QThread::msleep(100);
    for (pid_t id : Running(program)) kill(id, SIGKILL);
}

TEST_F(PackageEndToEnd, AReinstallKeepsThePensTheUserChanged) {
    ASSERT_EQ(InstallAsAUser(), 0) << real_screen::ReadText(Messages());
    const std::string pens = target + "/DATA/reg_pen.dat";
    ASSERT_TRUE(fs::exists(pens));
    const std::string changed = real_screen::ReadText(pens) + "changed";
    { std::ofstream(pens, std::ios::binary) << changed; }
    ASSERT_EQ(InstallAsAUser(), 0) << real_screen::ReadText(Messages());
    EXPECT_EQ(real_screen::ReadText(pens), changed);
}

}  // namespace
