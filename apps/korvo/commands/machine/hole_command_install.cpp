/*
 * Ties the hole command's shared state to the function returning its dialog.
 */
#include "machine/hole_command_register.h"
#include "machine/hole_dlg.h"

void InstallHoleDialog() { BindPartDialog(CHoleCommand::Shared(), &HoleDialog); }
