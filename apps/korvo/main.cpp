// korvo: the main program. Starts the window layer on Qt, registers the
// program's resources and runs the application (korvo_app.h). A drawing
// path after the program is opened at the start, or handed to the
// instance already running.
//
// KORVO_SCREENSHOT=<file.png> in the environment: once the main window has
// been shown and painted, it is saved as a picture there and the program
// ends (exit code 0 when the picture was written).
//
// For tests and benchmarks that start the program itself:
// KORVO_SLEEP_LIMIT_MS=<n> caps every wait of the program at n
// milliseconds: its Sleeps and the splash picture's time on the screen.
// KORVO_MESSAGES=<file>: the message boxes are written there instead of
// being shown (platform/ui.h).
// KORVO_QUIT_AT_IDLE=<file>: at the first idle after the main window has
// been shown, the monotonic clock's reading (nanoseconds) is written there
// and the program ends (with KORVO_SCREENSHOT too, once its picture is
// saved).
#include <QApplication>
#include <QBuffer>
#include <QByteArray>
#include <QElapsedTimer>
#include <QFontDatabase>
#include <QImage>
#include <QImageReader>
#include <QSessionManager>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <fontconfig/fontconfig.h>

#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>

#include "command_modules.h"
#include "korvo_app.h"
#include "korvo_resources.h"
#include "platform/clock.h"
#include "platform/home.h"
#include "platform/qt_window_layer.h"
#include "platform/resource.h"
#include "platform/ui.h"

namespace {

// Saves the main window as `path` once the start is complete and the window
// is on the screen and painted, then ends the run loop; `*saved` tells
// whether the file was written.
void ScreenshotWhenShown(const CKorvoApp& app, const std::string& path, bool* saved) {
    auto* clock = new QElapsedTimer;
    clock->start();
    auto* poll = new QTimer;
    poll->setInterval(50);
    QObject::connect(poll, &QTimer::timeout, [&app, poll, clock, path, saved] {
        CWnd* main = AfxGetMainWnd();
        QWidget* outer = main != nullptr ? CQtWindowLayer::OuterWidget(*main) : nullptr;
        const bool shown = app.Started() && outer != nullptr && outer->isVisible() &&
                           outer->windowHandle() != nullptr && outer->windowHandle()->isExposed();
        if (!shown && clock->elapsed() < 20000) return;
        poll->stop();
        if (shown) {
            // Let the first paint through, then take the picture.
            CheckMessage();
            *saved = outer->grab().save(QString::fromStdString(path), "PNG");
        }
        PostQuitMessage(0);
        poll->deleteLater();
        delete clock;
    });
    poll->start();
}

// True when the start is complete and the main window is on the screen.
bool MainWindowShown(const CKorvoApp& app) {
    if (!app.Started()) return false;
    CWnd* main = AfxGetMainWnd();
    QWidget* outer = main != nullptr ? CQtWindowLayer::OuterWidget(*main) : nullptr;
    return outer != nullptr && outer->isVisible();
}

// Once the start is complete and the main window shows, waits for the loop
// to run dry, writes the monotonic clock to `path` and, when `end`, ends the
// run loop.
void QuitAtFirstIdle(const CKorvoApp& app, const std::string& path, bool end) {
    auto* poll = new QTimer;
    poll->setInterval(1);
    QObject::connect(poll, &QTimer::timeout, [&app, poll, path, end] {
        if (!MainWindowShown(app)) return;
        poll->stop();
        poll->deleteLater();
        // A zero timer runs once everything already queued has been handled.
        QTimer::singleShot(0, [path, end] {
            timespec now{};
            clock_gettime(CLOCK_MONOTONIC, &now);
            if (FILE* file = std::fopen(path.c_str(), "wb")) {
                std::fprintf(file, "%lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
                std::fclose(file);
            }
            if (end) PostQuitMessage(0);
        });
    });
    poll->start();
}

// Once the start is over (the main window shows and the loop has run dry),
// the defaults a fresh home received beside it are flushed to the disk.
void FlushTheHomeAfterTheStart(QApplication& qt, const CKorvoApp& app) {
    // Qt's: a run that ends before the start does (KORVO_QUIT_AT_IDLE) leaves it.
    auto* poll = new QTimer(&qt);
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [&app, poll] {
        if (!MainWindowShown(app)) return;
        poll->stop();
        poll->deleteLater();
        QTimer::singleShot(0, [] { FlushHomeSeedNow(); });
    });
    poll->start();
}

// Loads Qt's image format plugins as the first picture read without a
// named format does (the menu bar's first style icon): such a read asks
// every plugin whether it reads the bytes, which loads each plugin's library
// and the libraries it needs. The plugins are Qt's, kept for the main thread.
void LoadImageFormatPlugins() {
    QByteArray png;
    {
        QBuffer out(&png);
        if (!out.open(QIODevice::WriteOnly) || !QImage(1, 1, QImage::Format_RGB32).save(&out, "PNG")) return;
    }
    QBuffer in(&png);
    if (in.open(QIODevice::ReadOnly)) QImageReader(&in).format();
}

// The number in environment variable `name`, or -1 when it is unset or not
// a whole number from 0 up.
long EnvironmentNumber(const char* name) {
    const char* text = std::getenv(name);
    if (text == nullptr || *text == '\0') return -1;
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(text, &end, 10);
    return (errno == 0 && *end == '\0' && value >= 0) ? value : -1;
}

// The session's end closes the main window as its close box does: the
// question and the offers to save, each of which the user may answer by
// staying; the session's end is then cancelled.
void CloseAtTheSessionEnd(QApplication& qt, const CKorvoApp& app) {
    QObject::connect(&qt, &QGuiApplication::commitDataRequest, [&app](QSessionManager& session) {
        CWnd* main = AfxGetMainWnd();
        if (!app.Started() || main == nullptr || !session.allowsInteraction()) return;
        ::SendMessage(main->m_hWnd, WM_CLOSE);
        session.release();
        if (AfxGetMainWnd() != nullptr) session.cancel();
    });
}

// What the start's first text needs of fontconfig and of Qt's font
// database is set up beside the start, by a thread of its own: fontconfig's
// first call reads its configuration (dozens of XML files) and its caches,
// which needs no Qt, while Qt loads its platform; once Qt has started, Qt's
// image format plugins are loaded (the menu bar's first style picture makes
// Qt load every one of them to find the one that reads it) and the font
// database lists the system's fonts. All three are the process's, kept for
// the main thread. The fonts themselves are not loaded here: Qt keeps the
// engines of a font per thread, so the main thread loads its own, and one
// loaded here would only hold the font database's lock while the main
// window asks for its menu's (on two cores that wait cost more than the
// whole warm-up saves). fontconfig sets itself up in whichever thread asks
// first, with no lock: a main window that asked while the thread was still
// reading would read the whole configuration a second time beside it, so
// the main frame waits for the thread's (`AwaitFontconfig`). It ends before
// the application does (`Finish`).
class FontWarmUp {
public:
    FontWarmUp() {
        try {
            running_ = true;
            thread_ = std::thread([this] { Run(); });
        } catch (const std::system_error&) {
            running_ = false;
            // Without a thread the window sets the fonts up itself.
        }
    }
    FontWarmUp(const FontWarmUp&) = delete;
    FontWarmUp& operator=(const FontWarmUp&) = delete;
    ~FontWarmUp() { Finish(); }

    // Qt has started: the thread goes on with Qt's part.
    void Start() {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            state_ = State::kStarted;
        }
        changed_.notify_one();
    }

    // Returns once fontconfig has its configuration (at once without a thread).
    void AwaitFontconfig() {
        std::unique_lock<std::mutex> lock(mutex_);
        configured_.wait(lock, [this] { return fontconfigReady_ || !running_; });
    }

    // Waits for the thread; once Qt ends nothing more of it runs.
    void Finish() {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            if (state_ == State::kWaiting) state_ = State::kEnded;
        }
        changed_.notify_one();
        if (thread_.joinable()) thread_.join();
    }

private:
    enum class State { kWaiting, kStarted, kEnded };

    void Run() {
        FcInit();
        std::unique_lock<std::mutex> lock(mutex_);
        fontconfigReady_ = true;
        configured_.notify_all();
        changed_.wait(lock, [this] { return state_ != State::kWaiting; });
        if (state_ != State::kStarted) return;
        lock.unlock();
        LoadImageFormatPlugins();
        QFontDatabase::families();
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    std::condition_variable configured_;
    bool running_ = false;
    bool fontconfigReady_ = false;
    State state_ = State::kWaiting;
    std::thread thread_;
};

}  // namespace

int main(int argc, char** argv) {
    FontWarmUp fonts;
    // A fresh home's defaults are copied while Qt and the window layer start.
    SeedHomeBesideTheStart();
    HomeDir();
    QApplication qt(argc, argv);
    fonts.Start();
    struct FinishFonts {
        FontWarmUp& fonts;
        ~FinishFonts() { fonts.Finish(); }
    } const finishFonts{fonts};
    SetProgramRole(ProgramRole::kKorvo);
    RegisterResourceModule(&korvo_resources);
    RegisterResourceModule(&korvo_dialogs_a);
    RegisterResourceModule(&korvo_dialogs_b);
    RegisterResourceModule(&korvo_bitmaps);
    CQtWindowLayer layer;
    const char* messages = std::getenv("KORVO_MESSAGES");
    if (messages != nullptr && *messages != '\0') WriteMessageBoxesTo(messages);
    if (const long limit = EnvironmentNumber("KORVO_SLEEP_LIMIT_MS"); limit >= 0) {
        SetSleepLimitForTesting(static_cast<DWORD>(limit));
    }
    CKorvoApp::StartHooks().command_modules = RegisterCommandModules;
    CKorvoApp::StartHooks().fonts_ready = [&fonts] { fonts.AwaitFontconfig(); };
    // Before anything changes folder: a relative path names a file in the
    // folder the user started the program in.
    CKorvoApp app;
    app.SetCommandLine(argc, argv);
    EndOnTerminationSignals();
    CloseAtTheSessionEnd(qt, app);
    bool saved = false;
    const char* screenshot = std::getenv("KORVO_SCREENSHOT");
    const bool picture = screenshot != nullptr && *screenshot != '\0';
    if (picture) ScreenshotWhenShown(app, screenshot, &saved);
    FlushTheHomeAfterTheStart(qt, app);
    const char* idle = std::getenv("KORVO_QUIT_AT_IDLE");
    if (idle != nullptr && *idle != '\0') QuitAtFirstIdle(app, idle, !picture);
    const int code = AfxWinMain(app);
    if (picture) return saved ? 0 : 1;
    return code;
}
