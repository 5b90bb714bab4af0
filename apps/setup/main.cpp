// setup: the installer. Started from the unpacked package (the folder that
// holds it and "ZEMP50"), it shows its launcher, the agreement, the choice
// of components and folder and the progress of the copy (setup_app.h).
// `setup --uninstall [folder]` removes the installation instead; any other
// command line ends it with status 2. KORVO_MESSAGES=<file> writes the message boxes
// there instead of showing them (platform/ui.h), for the tests that start
// it.
#include <QApplication>

#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "install_steps.h"
#include "platform/os_path.h"
#include "platform/qt_window_layer.h"
#include "platform/ui.h"
#include "platform/wnd.h"
#include "setup_app.h"
#include "setup_resources.h"

namespace {

// The folder of the running program (CP932): the package's root.
std::string PackageRoot() {
    char buffer[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0) return ".";
    std::string path(buffer, static_cast<size_t>(n));
    path = path.substr(0, path.find_last_of('/'));
    std::string system;
    SystemPathFromOs(path.empty() ? "/" : path, &system);
    return system;
}

}  // namespace

int main(int argc, char** argv) {
    const bool uninstall = (argc == 2 || argc == 3) && std::strcmp(argv[1], "--uninstall") == 0;
    if (argc > 1 && !uninstall) {
        std::fprintf(stderr, "usage: setup [--uninstall [folder]]\n");
        return 2;
    }
    QApplication qt(argc, argv);
    SetProgramRole(ProgramRole::kSetup);
    RegisterSetupResources();
    CQtWindowLayer layer;
    if (const char* messages = std::getenv("KORVO_MESSAGES")) WriteMessageBoxesTo(messages);
    if (uninstall) {
        std::string folder;
        if (argc == 3) SystemPathFromOs(argv[2], &folder);
        return RunUninstall(BuiltInSteps(), folder);
    }
    CSetupApp app(PackageRoot(), BuiltInSteps());
    return AfxWinMain(app);
}
