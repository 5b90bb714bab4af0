/*
 * Hands the command's shared state the dialog's getter, not a dialog.
 */
#include "machine/tapped_hole_command_register.h"
#include "machine/tapped_hole_dlg.h"

void InstallTappedHoleDialog() { BindPartDialog(CTappedHoleCommand::Shared(), &TappedHoleDialog); }
