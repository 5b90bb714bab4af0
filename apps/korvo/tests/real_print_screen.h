// korvo on a virtual X server as a user starts it, with the print
// manager its print command starts, and what the user does there through
// xdotool: the print cases of both programs on a real screen.
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <chrono>
#include <string>
#include <thread>

#include <unistd.h>

#include "platform/dialog.h"
#include "real_screen.h"
#include "virtual_screen.h"

namespace {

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
        if (!tag_.empty()) real_screen::EndAndCheckSections(korvo_, tag_, runtime);
    }
    // False with the reason in `why`. `variables` are set for korvo (and
    // so for the manager it starts) over this process's own.
    bool Start(const std::string& home, const std::string& drawing, std::string* why,
               const QProcessEnvironment& variables = {}) {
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
        runtime = home + "print-screen-runtime";
        messages = home + "print-screen-messages.txt";
        std::filesystem::create_directories(runtime);
        std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "xcb");
        env.insert("DISPLAY", screen_.Display());
        env.insert("XDG_RUNTIME_DIR", QString::fromStdString(runtime));
        tag_ = "printscreen" + real_screen::SectionTag();
        env.insert("KORVO_SHM_TAG", QString::fromStdString(tag_));
        env.insert("KORVO_MESSAGES", QString::fromStdString(messages));
        env.insert("KORVO_SLEEP_LIMIT_MS", "0");
        env.insert("LSAN_OPTIONS", QString::fromStdString("suppressions=" + suppressions));
        env.insert(variables);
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
            // A screen that went away is no fault of korvo's.
            if (Tool({"getdisplaygeometry"}).empty()) {
                *why += " (the X server at " + screen_.Display().toStdString() + " no longer answers)";
            }
            return false;
        }
        Wait(1500);  // its drawing window painted
        return true;
    }
    // Ctrl+P in korvo's window: the print manager's dialog once it holds
    // the job, "" when none showed.
    std::string Print() {
        Tool({"windowfocus", "--sync", QString::fromStdString(main_)});
        Tool({"key", "ctrl+p"});
        const std::string dialog = WaitFor({"search", "--onlyvisible", "--classname", "plotdrv"});
        // Ready once korvo's request has come (its drawing handed over): the
        // drawing's path then shows in static 956 (18, 50, 196 × 10 units).
        if (!dialog.empty()) Until([&] { return DarkPixels(dialog, 18, 50, 196, 10) > 20; });
        return dialog;
    }
    // Whether a window of the print manager shows now.
    bool ManagerShows() { return !Tool({"search", "--onlyvisible", "--classname", "plotdrv"}).empty(); }
    // Until the print manager has no window left, hidden ones too (it
    // ended), `meanwhile` run at each look; false after 30 s.
    bool ManagerEnded(const std::function<void()>& meanwhile = nullptr) {
        return Until([&] {
            if (meanwhile) meanwhile();
            return Tool({"search", "--classname", "plotdrv"}).empty();
        });
    }
    // `keys` pressed in korvo's window.
    void KeyInKorvo(const QString& keys) {
        Tool({"windowfocus", "--sync", QString::fromStdString(main_)});
        Tool({"key", keys});
        Wait(300);
    }
    // The first window `search` finds other than `except`, "" when none
    // showed.
    std::string WaitFor(const QStringList& search, const std::string& except = "") {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 30000 && korvo_.state() == QProcess::Running) {
            const std::string found = Tool(search);
            size_t at = 0;
            while (at < found.size()) {
                const size_t end = std::min(found.find('\n', at), found.size());
                const std::string window = found.substr(at, end - at);
                if (window != except) return window;
                at = end + 1;
            }
            Wait(200);
        }
        return "";
    }
    // As WaitFor, once the window found has the keyboard (a dialog shown
    // takes it a moment after it maps): "" when none showed or took it.
    std::string WaitForFocused(const QStringList& search, const std::string& except = "") {
        const std::string window = WaitFor(search, except);
        return !window.empty() && Focus(window) ? window : "";
    }
    // The keyboard given to `window`; false when it never took it.
    bool Focus(const std::string& window) {
        Tool({"windowfocus", "--sync", QString::fromStdString(window)});
        return Until([&] { return Tool({"getwindowfocus"}) == window; });
    }
    // Until `window` is no longer among the shown ones `search` finds (a
    // dialog closed); false after 30 s.
    bool Gone(const QStringList& search, const std::string& window) {
        return Until([&] {
            const std::string found = "\n" + Tool(search) + "\n";
            return found.find("\n" + window + "\n") == std::string::npos;
        });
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
        const QImage shot = Shot();
        if (shot.isNull()) return -1;
        const RECT r = DialogRectToPixels(x, y, cx, cy, 9);
        int dark = 0;
        for (int row = r.top; row < r.bottom; ++row) {
            for (int col = r.left; col < r.right; ++col) dark += qGray(shot.pixel(at.x() + col, at.y() + row)) < 96 ? 1 : 0;
        }
        return dark;
    }
    std::string Tool(const QStringList& args) { return XdoTool(screen_.Display(), args); }
    // `ms` pass, or korvo ends before.
    void Wait(int ms) {
        QElapsedTimer clock;
        clock.start();
        korvo_.waitForFinished(ms);
        if (clock.elapsed() < ms) std::this_thread::sleep_for(std::chrono::milliseconds(ms - clock.elapsed()));
    }
    // korvo gone as a user's kill takes it.
    void KillKorvo() {
        korvo_.kill();
        korvo_.waitForFinished(5000);
    }
    bool Running() const { return korvo_.state() == QProcess::Running; }
    // korvo's children that ended and were not reaped (zombies).
    int EndedChildren() const {
        int found = 0;
        for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
            const std::string name = entry.path().filename().string();
            if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
            std::ifstream stat(entry.path() / "stat");
            std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
            const size_t close = text.rfind(')');
            if (close == std::string::npos || close + 4 >= text.size()) continue;
            char state = 0;
            long parent = 0;
            if (std::sscanf(text.c_str() + close + 2, "%c %ld", &state, &parent) != 2) continue;
            if (state == 'Z' && parent == korvo_.processId()) ++found;
        }
        return found;
    }
    // The whole screen, through ImageMagick; silent, since its bells would
    // be heard as the programs'.
    QImage Shot() const {
        QProcess import;
        import.start("import", {"-display", screen_.Display(), "-window", "root", "-silent", "png:-"});
        if (!import.waitForFinished(10000)) return QImage();
        return QImage::fromData(import.readAllStandardOutput(), "PNG");
    }
    QString Display() const { return screen_.Display(); }
    // Until `done` holds, at most 30 s: whether it held. It is not asked
    // again once it held (what it looks at may change right after).
    bool Until(const std::function<bool()>& done) {
        QElapsedTimer clock;
        clock.start();
        while (!done()) {
            if (clock.elapsed() >= 30000) return false;
            Wait(100);
        }
        return true;
    }

    std::string messages;
    std::string runtime;  // the programs' runtime folder

private:
    VirtualScreen screen_;
    QProcess korvo_;
    std::string main_;
    std::string tag_;  // the programs' section tag once started
};

// The bells rung on an X display, as its keyboard extension tells them:
// xkbevd (which comes with every X server's keyboard tools) appends a line
// to a file for each. Listening once a bell of its own has been heard.
class ScreenBells {
public:
    ScreenBells(const QString& display, const std::string& folder)
        : display_(display), heard_(folder + "bells-heard.txt") {
        const std::string settings = folder + "bells.cf";
        std::remove(heard_.c_str());
        // The daemon rings a bell named ImAlive as it starts: not one of the
        // programs'.
        std::ofstream(settings) << "Bell(ImAlive) ignore\nBell() shell \"echo bell >> '" << heard_ << "'\"\n";
        daemon_.setProcessChannelMode(QProcess::MergedChannels);
        daemon_.start("xkbevd", {"-display", display_, "-cfg", QString::fromStdString(settings)});
        if (!daemon_.waitForStarted()) {
            failure_ = "xkbevd did not start (apt-get install x11-xkb-utils)";
            return;
        }
        // Rung until one is heard; the ones still on their way settle before
        // the count starts.
        for (int i = 0; i < 50 && Lines() == 0 && daemon_.state() == QProcess::Running; ++i) {
            QProcess::execute("xkbbell", {"-display", display_});
            daemon_.waitForFinished(200);
        }
        if (Lines() == 0) {
            failure_ = "xkbevd heard no bell: " + daemon_.readAll().toStdString();
            return;
        }
        daemon_.waitForFinished(500);
        before_ = Lines();
    }
    ~ScreenBells() {
        daemon_.kill();
        daemon_.waitForFinished(5000);
    }
    bool Listening() const { return failure_.empty(); }
    std::string Failure() const { return failure_; }
    // The bells rung since the count started.
    int Heard() const { return Lines() - before_; }

private:
    int Lines() const {
        std::ifstream in(heard_);
        return static_cast<int>(std::count(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>(), '\n'));
    }

    const QString display_;
    const std::string heard_;
    QProcess daemon_;
    std::string failure_;
    int before_ = 0;
};

}  // namespace
