// A saved drawing opened by the real program on a virtual X server, and how
// far the screen shows an offscreen golden of it: the end-to-end cases that
// check what a user sees on a real screen.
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
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "left_sections.h"
#include "virtual_screen.h"

namespace real_screen {

// How far `shot` shows `golden` at the best place: the share of the
// golden's drawn (not white) pixels and the share of its white pixels that
// the shot shows there, each channel within 8 steps. Every place is ranked
// by a spread sample of the drawn pixels, so that no single pixel (a dot of
// a dotted line, a glyph's edge) a real X server renders apart decides
// where the drawing is looked for.
struct ScreenMatch {
    double drawn = 0;
    double blank = 0;
    QPoint at;
};
inline ScreenMatch BestPlace(const QImage& shot, const QImage& golden) {
    const QImage g = golden.convertToFormat(QImage::Format_RGB32);
    const QImage s = shot.convertToFormat(QImage::Format_RGB32);
    std::vector<QPoint> drawn, blank;
    for (int y = 0; y < g.height(); ++y) {
        for (int x = 0; x < g.width(); ++x) (g.pixel(x, y) == qRgb(255, 255, 255) ? blank : drawn).push_back(QPoint(x, y));
    }
    if (drawn.empty() || s.width() < g.width() || s.height() < g.height()) return {};
    auto near = [](QRgb a, QRgb b) {
        return std::abs(qRed(a) - qRed(b)) <= 8 && std::abs(qGreen(a) - qGreen(b)) <= 8 &&
               std::abs(qBlue(a) - qBlue(b)) <= 8;
    };
    auto share = [&](const std::vector<QPoint>& points, QPoint at) {
        long same = 0;
        for (const QPoint& p : points) same += near(s.pixel(at + p), g.pixel(p)) ? 1 : 0;
        return static_cast<double>(same) / static_cast<double>(points.size());
    };
    std::vector<QPoint> sample;
    const size_t step = std::max<size_t>(1, drawn.size() / 400);
    for (size_t i = 0; i < drawn.size(); i += step) sample.push_back(drawn[i]);
    ScreenMatch best;
    double bestSample = -1;
    for (int dy = 0; dy + g.height() <= s.height(); ++dy) {
        for (int dx = 0; dx + g.width() <= s.width(); ++dx) {
            const double d = share(sample, QPoint(dx, dy));
            if (d > bestSample) {
                bestSample = d;
                best.at = QPoint(dx, dy);
            }
        }
    }
    best.drawn = share(drawn, best.at);
    best.blank = share(blank, best.at);
    return best;
}

// A small text file whole; empty when there is none.
inline std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// `program` with `args` run on `display` until it ends or `waitMs` passed;
// its standard output.
inline std::string RunOnDisplay(const QString& display, const QString& program, const QStringList& args,
                                int waitMs) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", display);
    QProcess run;
    run.setProcessEnvironment(env);
    run.start(program, args);
    run.waitForFinished(waitMs);
    return run.readAllStandardOutput().toStdString();
}

// xdotool on `display`, as a user types and clicks there; waits up to 30 s.
inline void Xdotool(const QString& display, const QStringList& args) { RunOnDisplay(display, "xdotool", args, 30000); }
// Puts each character of `text` that the keyboard map of `display` lacks
// on a spare key of its own, to stay there. Without, xdotool binds a key to
// such a character only while it types it and unbinds it at once; a loaded
// program reads the last key after the unbinding and loses the character.
inline void KeepCharactersOnTheKeyboard(const QString& display, const QString& text) {
    static const int kSpareKeys[] = {248, 230, 222, 219, 217, 202, 197, 184};
    QStringList args;
    QString seen;
    size_t next = 0;
    for (const QChar c : text) {
        if (c.unicode() < 0x80 || seen.contains(c) || next == std::size(kSpareKeys)) continue;
        seen += c;
        args << "-e" << QString("keycode %1 = U%2").arg(kSpareKeys[next++]).arg(c.unicode(), 4, 16, QChar('0'));
    }
    if (args.isEmpty()) return;
    RunOnDisplay(display, "xmodmap", args, 10000);
}
// xdotool's standard output for `args` on `display`; empty when it failed.
inline std::string XdotoolOutput(const QString& display, const QStringList& args) {
    return RunOnDisplay(display, "xdotool", args, 10000);
}
// The place and size on the screen of the X window `window` (its id as
// xdotool prints it).
inline QRect WindowGeometry(const QString& display, const std::string& window) {
    const std::string shell =
        XdotoolOutput(display, {"getwindowgeometry", "--shell", QString::fromStdString(window)});
    const auto value = [&](const char* key) {
        const size_t at = shell.find(std::string("\n") + key + "=");
        return at == std::string::npos ? -1 : std::atoi(shell.c_str() + at + std::strlen(key) + 2);
    };
    return QRect(value("X"), value("Y"), value("WIDTH"), value("HEIGHT"));
}
// The program's main window, once shown, given the keyboard and `keys`
// pressed there one after another ("alt+x", "Down", "Return").
inline void PressKeys(const QString& display, const QStringList& keys) {
    Xdotool(display, {"search", "--sync", "--onlyvisible", "--class", "korvo", "windowfocus", "--sync", "%@"});
    Xdotool(display, QStringList{"key", "--delay", "200"} + keys);
}

// This test process's section tag (the test main gives every process one of
// its own), for the tags of the programs it starts.
inline std::string SectionTag() {
    const char* tag = std::getenv("KORVO_SHM_TAG");
    return tag != nullptr ? tag : std::to_string(QCoreApplication::applicationPid());
}

// Ends `program` as a user's end does (the end signal; a kill when it is
// not gone within 15 s), and with it the companions it started, which end
// with it. A program that ended by itself closes its shared-memory sections:
// one left under `tag` fails the case. Whatever a killed run left is
// removed, with its lock files in `runtime`.
inline void EndAndCheckSections(QProcess& program, const std::string& tag, const std::string& runtime) {
    if (program.state() != QProcess::NotRunning) {
        program.terminate();
        if (!program.waitForFinished(15000)) {
            program.kill();
            program.waitForFinished(5000);
        }
    }
    const bool ended = program.exitStatus() == QProcess::NormalExit;
    const std::string left = left_sections::LeftAfter(tag, 10000);
    if (ended && !left.empty()) ADD_FAILURE() << "the programs left shared-memory sections behind: " << left;
    left_sections::RemoveOfTag(tag, runtime);
}

// What the real program showed of `golden`, and where and why when not.
struct Shown {
    ScreenMatch match;
    std::string where;
    bool Matches() const { return match.drawn >= 0.95 && match.blank >= 0.99; }
};

// `program` started maximized with `drawing` on its command line, on a
// virtual screen that gives its drawing area the offscreen window's 780 x
// 608 pixels (its bars take 16 across and 188 down), so that the paper is
// scaled alike; looked at for up to 30 s until it shows 95 % of the
// golden's drawn pixels and 99 % of its white ones (a real X server may
// round a text's glyphs or a dotted line's phase apart from the offscreen
// painter). It runs in a session of its own under `home` (runtime folder,
// section tag), so that nothing of the calling process stands in its way;
// its message boxes go to a file, told with its output when it does not
// match, and the screen is kept beside the golden's mismatch files as
// `kept`. `steps`, when given, runs once the program has started, with the
// screen's display name: what a user does before the golden is looked for
// (keys sent to the program's window).
inline Shown ShowOnARealScreen(const std::string& program, const std::string& drawing, const QImage& golden,
                               const std::string& home, const QString& kept,
                               const std::function<void(const QString& display)>& steps = {}) {
    Shown result;
    VirtualScreen screen(780 + 16, 608 + 188);
    if (screen.Display().isEmpty()) {
        result.where = "Xvfb did not start";
        return result;
    }
    const std::string suppressions = home + "real_screen.lsan";
    std::ofstream(suppressions) << "leak:libdbus-1.so\nleak:libfontconfig.so\nleak:libxcb\nleak:libX11\n";
    const std::string runtime = home + "screen-runtime", messages = home + "screen-messages.txt";
    std::filesystem::create_directories(runtime);
    std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("DISPLAY", screen.Display());
    env.insert("XDG_RUNTIME_DIR", QString::fromStdString(runtime));
    const std::string tag = "screen" + SectionTag();
    env.insert("KORVO_SHM_TAG", QString::fromStdString(tag));
    env.insert("KORVO_MESSAGES", QString::fromStdString(messages));
    env.insert("KORVO_SLEEP_LIMIT_MS", "0");
    env.insert("LSAN_OPTIONS", QString::fromStdString("suppressions=" + suppressions));
    QProcess korvo;
    korvo.setProcessEnvironment(env);
    korvo.setProcessChannelMode(QProcess::MergedChannels);
    korvo.start(QString::fromStdString(program), {QString::fromStdString(drawing)});
    if (!korvo.waitForStarted()) {
        result.where = "the program did not start";
        return result;
    }
    if (steps) steps(screen.Display());
    QImage shot;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 30000 && korvo.state() == QProcess::Running && !result.Matches()) {
        korvo.waitForFinished(500);
        shot = screen.Shot();
        if (!shot.isNull()) result.match = BestPlace(shot, golden);
    }
    const QByteArray printed = korvo.readAll();
    EndAndCheckSections(korvo, tag, runtime);
    if (!result.Matches() && !shot.isNull()) shot.save(kept);
    result.where = "best at (" + std::to_string(result.match.at.x()) + ", " + std::to_string(result.match.at.y()) +
                   ") of a " +
                   (shot.isNull() ? std::string("missing") : std::to_string(shot.width()) + " x " +
                                                                 std::to_string(shot.height())) +
                   " shot; the screen is left at " + kept.toStdString() + "; the program said: " +
                   ReadText(messages) + "; it printed: " + (printed + korvo.readAll()).toStdString();
    return result;
}

}  // namespace real_screen
