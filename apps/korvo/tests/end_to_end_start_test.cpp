// What a user meets around the start of the program: the splash picture and
// the main window as a real start under a virtual X server puts them on the
// screen, and damaged drawings handed to the running program by second
// starts and drops, each refused in a message box of its own that names it.
#include "end_to_end_fixture.h"

#include <QAbstractButton>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

#include <time.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "ZemFile/ZemFile.h"
#include "import_export.h"
#include "platform/sjis.h"
#include "virtual_screen.h"

namespace {

// ---------------------------------------------------------------------------
// The start under a virtual X server

// The share of the picture's pixels that `shot` shows at `at`, each
// channel within a few steps.
double PictureShown(const QImage& shot, const ResImage& picture, QPoint at) {
    int same = 0;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const QPoint p = at + QPoint(x, y);
            if (!shot.rect().contains(p)) continue;
            const QRgb s = shot.pixel(p);
            const uint32_t r = picture.pixels[y * picture.width + x];
            same += std::abs(qRed(s) - static_cast<int>((r >> 16) & 0xFF)) <= 8 &&
                    std::abs(qGreen(s) - static_cast<int>((r >> 8) & 0xFF)) <= 8 &&
                    std::abs(qBlue(s) - static_cast<int>(r & 0xFF)) <= 8;
        }
    }
    return static_cast<double>(same) / (picture.width * picture.height);
}

// The colours of `area` outside `except`, each with its pixel count.
std::map<QRgb, int> Colours(const QImage& shot, const QRect& area, const QRect& except = QRect()) {
    std::map<QRgb, int> counts;
    const QRect r = area.intersected(shot.rect());
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
            if (!except.contains(x, y)) ++counts[shot.pixel(x, y)];
        }
    }
    return counts;
}

// How many pixels differ from the colour most of them have, and the share
// of that colour.
int ForegroundPixels(const std::map<QRgb, int>& counts) {
    int most = 0, total = 0;
    for (const auto& [colour, n] : counts) {
        most = std::max(most, n);
        total += n;
    }
    return total - most;
}
double EvenShare(const std::map<QRgb, int>& counts) {
    int total = 0;
    for (const auto& [colour, n] : counts) total += n;
    return total > 0 ? 1.0 - static_cast<double>(ForegroundPixels(counts)) / total : 0.0;
}

// A real start as the user makes it (no cap on the program's waits): the
// splash picture shows above the main window, whose menus and toolbars are
// painted around it, for the splash's three seconds; then the main window
// stands painted alone.
TEST(KorvoProgram, StartShowsTheSplashPictureOverThePaintedMainWindowThenTheWindowAlone) {
    for (const char* tool : {"Xvfb", "import"}) {
        if (!QStandardPaths::findExecutable(tool).isEmpty()) continue;
        if (std::getenv("CI") != nullptr) FAIL() << tool << " is missing; the README's package list brings it";
        GTEST_SKIP() << tool << " is not installed (apt-get install xvfb imagemagick)";
    }
    RegisterResourceModule(&korvo_bitmaps);
    const ResImage* splash = FindBitmapResource(CKorvoApp::kSplashBitmap);
    ASSERT_NE(splash, nullptr);
    const int width = 1024, height = 768;
    VirtualScreen screen(width, height);
    ASSERT_FALSE(screen.Display().isEmpty()) << "Xvfb did not start";

    const std::string suppressions = HomeDir() + "korvo_start.lsan";
    std::ofstream(suppressions) << "leak:libdbus-1.so\nleak:libfontconfig.so\nleak:libxcb\nleak:libX11\n";
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("KORVO_SLEEP_LIMIT_MS");
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("DISPLAY", screen.Display());
    env.insert("LSAN_OPTIONS", QString::fromStdString("suppressions=" + suppressions));
    QProcess korvo;
    korvo.setProcessEnvironment(env);
    korvo.setProcessChannelMode(QProcess::MergedChannels);
    korvo.start(KORVO_EXECUTABLE, {});
    ASSERT_TRUE(korvo.waitForStarted());

    // Where the picture goes: centred across the screen, two fifths down.
    const QPoint at((width - splash->width) / 2, (height - splash->height) * 2 / 5);
    QElapsedTimer clock;
    clock.start();
    QImage withSplash, alone;
    // A shot takes a while on a loaded machine, so the picture's time on the
    // screen is bounded by the shots around it: it came after the start of
    // the last shot without it and went before the end of the first shot
    // without it that followed. That span is at least the splash's time
    // whenever the picture stayed it, however slow the shots.
    qint64 absentSince = 0, splashFrom = -1, splashTo = -1;
    while (clock.elapsed() < 30000 && korvo.state() == QProcess::Running) {
        const qint64 shotStart = clock.elapsed();
        const QImage shot = screen.Shot();
        if (shot.isNull()) continue;
        const bool shown = PictureShown(shot, *splash, at) > 0.95;
        if (shown) {
            if (splashFrom < 0) splashFrom = absentSince;
            // The last picture with the splash: the window has had its
            // first size and paint by then.
            withSplash = shot;
        } else if (splashFrom < 0) {
            absentSince = shotStart;
        }
        if (!shown && splashFrom >= 0) {
            splashTo = clock.elapsed();
            // One more moment for the paint the picture leaves behind.
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            alone = screen.Shot();
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    // Ended as a user ends it, so that it and its companions close their
    // sections; killed only when it does not end.
    korvo.terminate();
    if (!korvo.waitForFinished(15000)) {
        korvo.kill();
        korvo.waitForFinished(5000);
    }
    ASSERT_GE(splashFrom, 0) << "the splash picture never showed: " << korvo.readAll().toStdString();
    ASSERT_GE(splashTo, 0) << "the splash picture never went";
    EXPECT_GE(splashTo - splashFrom, CKorvoApp::kSplashMilliseconds) << "the splash shows for its three seconds";

    // Beside the picture the main window is painted: menu texts and the
    // toolbars' buttons, and its workspace in one colour (no block of it
    // left unpainted); then the window alone, painted where the picture was.
    const QRect bars(0, 0, width, 80), workspace(0, 130, width, height - 200);
    const QRect picture(at, QSize(splash->width, splash->height));
    for (const auto& [name, shot] : {std::make_pair("with the splash", withSplash), std::make_pair("alone", alone)}) {
        ASSERT_FALSE(shot.isNull()) << name;
        EXPECT_GT(ForegroundPixels(Colours(shot, bars)), 3000) << name;
        EXPECT_GT(EvenShare(Colours(shot, workspace, picture)), 0.99) << name;
    }
    EXPECT_LT(PictureShown(alone, *splash, at), 0.5);
    UnregisterResourceModule(&korvo_bitmaps);
}

// A first start with a drawing on its command line, as the user makes it
// (no cap on the program's waits), under a virtual X server: the program
// is idle, the drawing open, before the splash picture's three seconds
// from the spawn on have gone by (the picture shows after the spawn), and
// the picture of the main window it takes then has the splash over it.
TEST_F(EndToEnd, ADrawingOnTheCommandLineIsOpenAndIdleBeforeTheSplashPictureGoes) {
    for (const char* tool : {"Xvfb", "import"}) {
        if (!QStandardPaths::findExecutable(tool).isEmpty()) continue;
        if (std::getenv("CI") != nullptr) FAIL() << tool << " is missing; the README's package list brings it";
        GTEST_SKIP() << tool << " is not installed (apt-get install xvfb imagemagick)";
    }
    const ResImage* splash = FindBitmapResource(CKorvoApp::kSplashBitmap);
    ASSERT_NE(splash, nullptr);
    CMainFrame* frame = StartWithNewDrawing();
    ASSERT_NE(frame, nullptr);
    Lines(3);
    const std::string plan = Write("plan") + ".zem";
    // The program in this process ends, so that the next start is the first.
    SetMessageBoxHook([](HWND, const char* text, const char*, UINT) {
        return std::string(text != nullptr ? text : "") == CChildFrame::kClosePrompt ? IDNO : IDYES;
    });
    frame->RouteCommand(355);
    ASSERT_TRUE(PumpUntil([&] { return Closed(); }));
    app.ExitInstance();

    const int width = 1024, height = 768;
    VirtualScreen screen(width, height);
    ASSERT_FALSE(screen.Display().isEmpty()) << "Xvfb did not start";
    const std::string idle = HomeDir() + "idle.txt", shot = HomeDir() + "started.png";
    const std::string messages = HomeDir() + "started.txt", suppressions = HomeDir() + "started.lsan";
    std::ofstream(suppressions) << "leak:libdbus-1.so\nleak:libfontconfig.so\nleak:libxcb\nleak:libX11\n";
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("KORVO_SLEEP_LIMIT_MS");
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("DISPLAY", screen.Display());
    env.insert("KORVO_QUIT_AT_IDLE", QString::fromStdString(idle));
    env.insert("KORVO_SCREENSHOT", QString::fromStdString(shot));
    env.insert("KORVO_MESSAGES", QString::fromStdString(messages));
    env.insert("LSAN_OPTIONS", QString::fromStdString("suppressions=" + suppressions));
    QProcess korvo;
    korvo.setProcessEnvironment(env);
    korvo.setProcessChannelMode(QProcess::MergedChannels);
    timespec spawn{};
    clock_gettime(CLOCK_MONOTONIC, &spawn);
    korvo.start(KORVO_EXECUTABLE, {QString::fromStdString(plan)});
    ASSERT_TRUE(korvo.waitForFinished(60000)) << "korvo did not end";
    EXPECT_EQ(korvo.exitCode(), 0) << korvo.readAll().toStdString();
    EXPECT_EQ(FileBytesOf(messages), "") << "the drawing opened without a word";

    long long idleAt = 0;
    ASSERT_TRUE(static_cast<bool>(std::ifstream(idle) >> idleAt)) << "no idle stamp";
    const long long spawnAt = static_cast<long long>(spawn.tv_sec) * 1000000000LL + spawn.tv_nsec;
    EXPECT_LT(idleAt - spawnAt, static_cast<long long>(CKorvoApp::kSplashMilliseconds) * 1000000LL)
        << "idle only after the splash's time";
    const QImage started(QString::fromStdString(shot));
    ASSERT_FALSE(started.isNull()) << "no picture at " << shot;
    EXPECT_GT(PictureShown(started, *splash, QPoint((width - splash->width) / 2, (height - splash->height) * 2 / 5)),
              0.95);
}

// ---------------------------------------------------------------------------
// Damaged drawings handed over

// Three damaged drawings reach the running program while the message of
// the first is on the screen: another of the same name by a second start,
// the first again by a second start, and a third by a drop. Each refused
// file gets one real message box naming it (the whole path for the second
// "plan.zem"), shown after the one before was answered, never over it.
TEST_F(EndToEnd, DamagedDrawingsHandedOverAreRefusedOneBoxAfterTheOtherEachNamingItsFile) {
    // The layer's own message boxes, not the fixture's recorder.
    layer.reset();
    layer = std::make_unique<CQtWindowLayer>();
    CMainFrame* frame = StartWithNewDrawing();
    ASSERT_NE(frame, nullptr);
    Lines(3);
    const std::string whole = FileBytesOf(Write("whole") + ".zem");
    for (const char* sub : {"a", "b", "c"}) CreateDirectories((folder + sub).c_str());
    const std::string cut = folder + "a/plan.zem", foreign = folder + "b/plan.zem", site = folder + "c/site.zem";
    std::ofstream(cut, std::ios::binary) << whole.substr(0, whole.size() - 89);
    std::ofstream(foreign, std::ios::binary) << std::string(400, 'x');
    std::ofstream(site, std::ios::binary) << whole.substr(0, whole.size() - 89);
    const int windows = CZemInfo::b_mdi.count;
    const std::string messages = HomeDir() + "second_starts.txt";
    auto handOver = [&](const std::string& path) {
        EXPECT_EQ(RunProgram(KORVO_EXECUTABLE, {QString::fromStdString(path)}, messages), 0);
    };

    std::vector<std::string> texts;  // UTF-8
    size_t mostShown = 0;
    QElapsedTimer since;
    bool dropped = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        std::vector<QMessageBox*> shown;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* box = qobject_cast<QMessageBox*>(w); box != nullptr && box->isVisible()) shown.push_back(box);
        }
        mostShown = std::max(mostShown, shown.size());
        if (shown.empty()) return;
        QMessageBox* box = shown.back();
        if (!box->property("seen").toBool()) {
            box->setProperty("seen", true);
            texts.push_back(box->text().toStdString());
            if (texts.size() == 1) {
                handOver(foreign);
                handOver(cut);
            }
            since.start();
            return;
        }
        // The drop once the second start's drawing waits behind the first.
        if (texts.size() == 1 && !dropped && HandOversWaiting().size() == 1) {
            dropped = true;
            DropFiles(frame, {site});
            since.start();
            return;
        }
        // Answered once what was handed over had its time to come in (at
        // the latest after 20 seconds).
        if (((texts.size() > 1 || dropped) && since.elapsed() > 400) || since.elapsed() > 20000) {
            box->button(QMessageBox::Ok)->click();
        }
    });
    watch.start(20);
    handOver(cut);
    // The boxes show inside the pump; then a moment in which nothing more comes.
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (texts.size() < 3 && std::chrono::steady_clock::now() < end) {
        CheckMessage();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    end = std::chrono::steady_clock::now() + std::chrono::milliseconds(1500);
    while (std::chrono::steady_clock::now() < end) {
        CheckMessage();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    watch.stop();

    const std::string broken = u8"ファイルが壊れているため読み込めません。";
    std::string version;
    ASSERT_TRUE(SjisToUtf8(CZemFile::kVersionMessage, &version));
    EXPECT_EQ(texts, (std::vector<std::string>{broken + "\nplan.zem", version + "\n" + foreign, broken + "\nsite.zem"}));
    EXPECT_EQ(mostShown, 1u) << "a box over another";
    EXPECT_EQ(CZemInfo::b_mdi.count, windows);
    EXPECT_EQ(FileBytesOf(messages), "") << "the second starts themselves said nothing";
}

}  // namespace
