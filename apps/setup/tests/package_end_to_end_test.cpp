// The package the build's korvo_package target made, unpacked into a fresh
// home and installed through the real setup on a virtual X server as a user
// does it (Enter in each of its four dialogs), then removed by the installed
// uninstaller.
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>

#include <filesystem>
#include <fstream>
#include <string>

#include "real_screen.h"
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
        for (int i = 0; i < 4 && setup.state() != QProcess::NotRunning; ++i) {
            QThread::msleep(1500);
            real_screen::Xdotool(screen.Display(), {"key", "Return"});
        }
        if (!setup.waitForFinished(120000)) {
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

    // What the user made stays.
    { std::ofstream(target + "/USER/mine.zem") << "the user's drawing"; }
    { std::ofstream(target + "/notes.txt") << "the user's notes"; }
    EXPECT_EQ(Uninstall(), 0) << real_screen::ReadText(Messages());
    EXPECT_FALSE(fs::exists(target + "/bin/korvo"));
    EXPECT_FALSE(fs::exists(target + "/.korvo-install"));
    EXPECT_FALSE(fs::exists(env.DataHome() + "/applications/korvo.desktop"));
    EXPECT_FALSE(fs::exists(env.DataHome() + "/mime/packages/korvo.xml"));
    EXPECT_TRUE(fs::exists(target + "/USER/mine.zem"));
    EXPECT_TRUE(fs::exists(target + "/notes.txt"));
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
