// plotdrv: the print and plot manager. Started by the main program with its
// instance number as the whole command line (any other command line ends
// it with status 2); it attaches to that instance and serves its print
// requests.
//
// KORVO_MESSAGES=<file> in the environment: the program's message boxes are
// written there, one a line, and answered with their first button instead
// of being shown.
#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "companion/companion.h"
#include "plot_app.h"
#include "platform/qt_window_layer.h"
#include "platform/ui.h"

namespace {

void WriteMessagesTo(const std::string& path) {
    SetMessageBoxHook([path](HWND, const char* text, const char*, UINT type) {
        if (FILE* file = std::fopen(path.c_str(), "ab")) {
            std::fprintf(file, "%s\n", text != nullptr ? text : "");
            std::fclose(file);
        }
        const UINT buttons = type & MB_TYPEMASK;
        return (buttons == MB_YESNO || buttons == MB_YESNOCANCEL) ? IDYES : IDOK;
    });
}

}  // namespace

int main(int argc, char** argv) {
    const int instance = companion::InstanceNumber(argc, argv);
    if (instance < 0) return companion::kBadCommandLine;
    QApplication qt(argc, argv);
    SetProgramRole(ProgramRole::kPlotDrv);
    CQtWindowLayer layer;
    const char* messages = std::getenv("KORVO_MESSAGES");
    if (messages != nullptr && *messages != '\0') WriteMessagesTo(messages);
    CPlotApp app(instance);
    return AfxWinMain(app);
}
