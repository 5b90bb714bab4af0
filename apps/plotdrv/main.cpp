// plotdrv: the print and plot manager. Started by the main program with its
// instance number as the whole command line (any other command line ends
// it with status 2); it attaches to that instance and serves its print
// requests. KORVO_SHOW is the show flag of its dialog; KORVO_MESSAGES and
// KORVO_QUIT_AT_IDLE work as in every program (companion.h).
#include <QApplication>

#include "companion/companion.h"
#include "plot_app.h"
#include "plotdrv_resources.h"
#include "platform/qt_window_layer.h"
#include "platform/resource.h"

int main(int argc, char** argv) {
    const int instance = companion::InstanceNumber(argc, argv);
    if (instance < 0) return companion::kBadCommandLine;
    companion::KeepRunningWhenTheOutputCloses();
    QApplication qt(argc, argv);
    SetProgramRole(ProgramRole::kPlotDrv);
    RegisterResourceModule(&plotdrv_resources);
    CQtWindowLayer layer;
    CPlotApp app(instance);
    return AfxWinMain(app);
}
