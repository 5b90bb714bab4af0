/*
 * Fills the command's hooks through the shared stretch menu binding, giving it both variant ids.
 */
#include "edit/circle_stretch_dlg.h"

#include "edit/stretch_menu.h"

void InstallCircleStretchDialogs() {
    BindStretchMenu<CCircleStretchCommand>(CircleStretchDialogHooks(), kCircleStretchMenu,
                                           CCircleStretchCommand::kRadius, CCircleStretchCommand::kEndPoint);
}
