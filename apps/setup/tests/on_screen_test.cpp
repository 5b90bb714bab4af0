// The real setup on a virtual X server: its launcher alone on the screen,
// then, after Enter, the picture over the whole screen with the agreement
// in front of it.
#include <gtest/gtest.h>

#include <QColor>
#include <QElapsedTimer>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QThread>

#include <functional>
#include <string>

#include "real_screen.h"
#include "setup_resources.h"
#include "setup_test_env.h"
#include "virtual_screen.h"

namespace {

// The placeholder picture's navy band along the top and the foot.
bool Navy(const QImage& shot, int x, int y) { return shot.pixelColor(x, y) == QColor(0x1F, 0x3A, 0x7A); }

// Shots of the screen until `ready` holds for one, for up to a minute
// (a loaded machine takes a while for each shot too).
QImage ShotWhen(const VirtualScreen& screen, const std::function<bool(const QImage&)>& ready) {
    QImage shot;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 60000) {
        const QImage taken = screen.Shot();
        if (!taken.isNull()) shot = taken;
        if (!shot.isNull() && ready(shot)) return shot;
        QThread::msleep(200);
    }
    return shot;
}

// The place of the window titled `title` once the program has mapped it;
// a null rectangle when it did not within a minute.
QRect MappedWindow(const QString& display, const QString& title) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 60000) {
        const std::string found = real_screen::XdotoolOutput(display, {"search", "--onlyvisible", "--name", title});
        if (!found.empty()) return real_screen::WindowGeometry(display, found.substr(0, found.find('\n')));
        QThread::msleep(200);
    }
    return QRect();
}

TEST(SetupOnScreen, TheLauncherComesAloneThenThePictureFillsTheScreenUnderTheAgreement) {
    const int width = setup_ids::kPictureWidth;
    const int height = setup_ids::kPictureHeight;
    VirtualScreen screen(width, height);
    if (screen.Display().isEmpty()) GTEST_SKIP() << "no virtual X server";
    SetupTestEnvironment env;
    QProcessEnvironment vars = QProcessEnvironment::systemEnvironment();
    vars.insert("DISPLAY", screen.Display());
    vars.remove("QT_QPA_PLATFORM");
    vars.remove("WAYLAND_DISPLAY");
    vars.insert("XDG_RUNTIME_DIR", QString::fromStdString(env.Root()));
    vars.insert("KORVO_MESSAGES", QString::fromStdString(env.Root() + "/messages"));
    QProcess setup;
    setup.setProcessEnvironment(vars);
    setup.setProcessChannelMode(QProcess::MergedChannels);
    setup.start(SETUP_EXECUTABLE, {});
    ASSERT_TRUE(setup.waitForStarted(10000));

    // The launcher: a dialog in the middle, no picture behind it yet. A
    // loaded machine maps its window some time before it paints it: the
    // window first, then its face left of the buttons' column.
    const QString title = "KORVO professional Version5.0";
    const QRect mapped = MappedWindow(screen.Display(), title);
    ASSERT_FALSE(mapped.isNull()) << "the launcher's window did not show; setup printed: "
                                  << setup.readAll().toStdString();
    const QPoint face(width / 2 - 180, height / 2);
    EXPECT_TRUE(mapped.contains(face)) << "the launcher is not in the middle of the screen";
    const QImage launcher = ShotWhen(screen, [&](const QImage& s) { return s.pixelColor(face) == QColor(192, 192, 192); });
    ASSERT_FALSE(launcher.isNull()) << "no shot of the screen";
    EXPECT_EQ(launcher.pixelColor(face), QColor(192, 192, 192)) << "the launcher is not painted";
    EXPECT_FALSE(Navy(launcher, 5, 5)) << "the frame came before the launcher's answer";
    if (HasFailure()) launcher.save(QString::fromStdString(env.Root() + "/../setup-launcher.png"));

    real_screen::Xdotool(screen.Display(), {"search", "--sync", "--onlyvisible", "--name", title,
                               "windowfocus", "--sync", "%@"});
    real_screen::Xdotool(screen.Display(), {"key", "Return"});

    // The agreement's face between its publisher line and its buttons.
    const QPoint agreementFace(width / 2 - 150, height / 2 + 100);
    const QImage agreed = ShotWhen(screen, [&](const QImage& s) {
        return Navy(s, 5, 5) && Navy(s, width - 5, height - 5) && s.pixelColor(agreementFace) == QColor(192, 192, 192);
    });
    // Every corner of the screen is the picture's, at its own place.
    EXPECT_TRUE(Navy(agreed, 0, 0));
    EXPECT_TRUE(Navy(agreed, width - 1, 0));
    EXPECT_TRUE(Navy(agreed, 0, height - 1));
    EXPECT_TRUE(Navy(agreed, width - 1, height - 1));
    EXPECT_EQ(agreed.pixelColor(5, 964), QColor(0xE0, 0x70, 0x10)) << "the orange rule above the foot";
    EXPECT_EQ(agreed.pixelColor(40, 130), QColor(0xE8, 0xEC, 0xF4)) << "the light field";
    // The agreement stands in front of the picture, in the middle.
    EXPECT_EQ(agreed.pixelColor(agreementFace), QColor(192, 192, 192));
    if (HasFailure()) agreed.save(QString::fromStdString(env.Root() + "/../setup-on-screen.png"));

    setup.kill();
    setup.waitForFinished(5000);
}

}  // namespace
