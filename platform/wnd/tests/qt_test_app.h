// The one QApplication of the Qt tests, made by whichever test needs it
// first (the platform is offscreen) and never destroyed: Qt's input devices
// do not survive the exit handlers.
#pragma once

#include <QApplication>

inline QApplication& TestApplication() {
    if (auto* existing = qobject_cast<QApplication*>(QCoreApplication::instance())) return *existing;
    static int argc = 3;
    static char name[] = "platform_wnd_tests";
    static char option[] = "-platform";
    static char platform[] = "offscreen";
    static char* argv[] = {name, option, platform, nullptr};
    return *new QApplication(argc, argv);
}
