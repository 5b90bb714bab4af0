// The main of a benchmark program whose cases paint texts and pictures or
// print, which need a GUI application. It is made here, on the offscreen
// platform unless another is asked for, so that no case pays for it and a
// yardstick that paints texts itself finds it whatever ran before.
#pragma once

#include <QGuiApplication>

#include <string>

#include "bench_main.h"

namespace bench {

// Runs the selected cases (RunBenchmarks) inside a GUI application named
// `name`.
inline int RunBenchmarksInAGuiApplication(int argc, char** argv, const char* name) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int qtArgc = 1;
    static std::string qtName = name;
    static char* qtArgv[] = {qtName.data(), nullptr};
    const QGuiApplication qt(qtArgc, qtArgv);
    return RunBenchmarks(argc, argv);
}

}  // namespace bench
