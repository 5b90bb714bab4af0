// libmanager: the parts-library manager. Started by the main program with
// its instance number as the whole command line (any other command line
// ends it with status 2); it attaches to that instance and serves its
// library and symbol requests until the main program ends. KORVO_SHOW is
// the show flag of its frame (hidden by default); KORVO_MESSAGES works as
// in every program (companion.h).
#include <QApplication>

#include "companion/companion.h"
#include "libmanager_resources.h"
#include "manager_app.h"
#include "platform/qt_window_layer.h"
#include "platform/resource.h"

#if LIBMANAGER_HAS_CORE
// The library files' dialogs (the placement parameters, the file dialog).
extern const ResourceModule libmanager_core_resources;
#endif

int main(int argc, char** argv) {
    const int instance = companion::InstanceNumber(argc, argv);
    if (instance < 0) return companion::kBadCommandLine;
    companion::KeepRunningWhenTheOutputCloses();
    QApplication qt(argc, argv);
    SetProgramRole(ProgramRole::kLibManager);
    RegisterResourceModule(&libmanager_resources);
#if LIBMANAGER_HAS_CORE
    RegisterResourceModule(&libmanager_core_resources);
#endif
    CQtWindowLayer layer;
    libmanager::CManagerApp app(instance);
    return AfxWinMain(app);
}
