// A window a program owns stays above its owner under a real window system:
// the probe program runs under a virtual X server without a window
// manager, where nothing but the layer keeps a dialog above the main
// window brought to the front before it.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

#include <cstdlib>
#include <fstream>
#include <string>

#include "qt_test_app.h"

namespace qt_stacking_test {

namespace {

TEST(QtStackingTest, AnOwnedDialogStaysAboveItsOwnerBroughtToTheFrontAndWhenShownAgain) {
    TestApplication();
    const QString xvfb = QStandardPaths::findExecutable("xvfb-run");
    if (xvfb.isEmpty()) {
        if (std::getenv("CI") != nullptr) FAIL() << "xvfb-run is missing; the README's package list brings it";
        GTEST_SKIP() << "xvfb-run is not installed (apt-get install xvfb); the stacking under X is not tested";
    }
    const char* home = std::getenv("KORVO_HOME");
    const std::string dir = home != nullptr ? std::string(home) + "/" : ::testing::TempDir();
    // Libraries of the window system keep a little memory to the end; ours may not.
    const std::string suppressions = dir + "qt_stacking_probe.lsan";
    std::ofstream(suppressions) << "leak:libdbus-1.so\nleak:libfontconfig.so\nleak:libxcb\nleak:libX11\n";
    QStringList env = QProcess::systemEnvironment();
    env << "QT_QPA_PLATFORM=xcb" << QString::fromStdString("LSAN_OPTIONS=suppressions=" + suppressions);
    // Other runs pick free display numbers too: start at one of this
    // process's own and try again when two runs took the same.
    const QString display = QString::number(100 + QCoreApplication::applicationPid() % 800);
    int exitCode = -1;
    std::string output;
    for (int attempt = 0; attempt < 3; ++attempt) {
        QProcess probe;
        probe.setEnvironment(env);
        probe.setProcessChannelMode(QProcess::MergedChannels);
        probe.start(xvfb, {"-a", "-n", display, "-s", "-screen 0 800x600x24", QT_STACKING_PROBE});
        ASSERT_TRUE(probe.waitForFinished(60000)) << "the probe did not end";
        exitCode = probe.exitCode();
        output = probe.readAll().toStdString();
        if (output.find("Xvfb failed to start") == std::string::npos) break;
    }
    ASSERT_EQ(exitCode, 0) << output;
    for (const char* step : {"first-show dialog", "owner-raised dialog", "shown-again dialog"}) {
        EXPECT_NE(output.find(step), std::string::npos) << step << "\n" << output;
    }
}

}  // namespace

}  // namespace qt_stacking_test
