// zemmail: the mail program. Started hidden by the main program with its
// instance number as the whole command line (any other command line ends it
// with status 2); it attaches to that instance and serves its mail requests
// until the main program ends. KORVO_MESSAGES and KORVO_QUIT_AT_IDLE work
// as in every program (companion.h).
#include <QApplication>

#include "companion/companion.h"
#include "mail_app.h"
#include "platform/qt_window_layer.h"
#include "platform/resource.h"
#include "zemmail_resources.h"

int main(int argc, char** argv) {
    const int instance = companion::InstanceNumber(argc, argv);
    if (instance < 0) return companion::kBadCommandLine;
    companion::KeepRunningWhenTheOutputCloses();
    QApplication qt(argc, argv);
    SetProgramRole(ProgramRole::kZemMail);
    RegisterResourceModule(&zemmail_resources);
    CQtWindowLayer layer;
    CMailApp app(instance);
    return AfxWinMain(app);
}
