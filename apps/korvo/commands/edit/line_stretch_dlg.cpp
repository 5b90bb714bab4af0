#include "edit/line_stretch_dlg.h"

#include "edit/stretch_menu.h"

void InstallLineStretchDialogs() {
    BindStretchMenu<CLineStretchCommand>(LineStretchDialogHooks(), kLineStretchMenu, CLineStretchCommand::kOneWay,
                                         CLineStretchCommand::kBothWays);
}
