// The screen the benchmarks of what a user feels run on: Qt's offscreen
// platform with one screen of a user's size, 1920 x 1080 at 96 dpi, instead
// of the platform's own 800 x 600. korvo's main window is shown maximised,
// so its window, its pixels and every paint of them are a user's size: with
// the platform's frames of 2 pixels off, the window is the whole screen,
// 1920 x 1080 (with them, 1916 x 1076). The screen is described in a file
// of the run's private folder, which the platform reads when the
// application starts:
//
//   QT_QPA_PLATFORM=<UserScreenPlatform(folder)>
//
// for a program started from a benchmark, or set in this process before
// its QApplication is made.
#pragma once

#include <fstream>
#include <string>

namespace user_screen {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

// Writes the screen's description as `folder`/screen.json and answers the
// platform string that uses it; empty when the file could not be written
// or its path cannot stand in the platform string (whose options the ':'
// separates).
inline std::string UserScreenPlatform(const std::string& folder) {
    const std::string path = folder + "/screen.json";
    if (path.find(':') != std::string::npos) return std::string();
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << "{ \"windowFrameMargins\": false, \"screens\": [ { \"name\": \"screen-1\", \"x\": 0, \"y\": 0, "
            << "\"width\": " << kWidth << ", \"height\": " << kHeight << ", \"logicalDpi\": 96, \"dpr\": 1 } ] }\n";
        out.close();
        if (!out) return std::string();
    }
    return "offscreen:configfile=" + path;
}

}  // namespace user_screen
