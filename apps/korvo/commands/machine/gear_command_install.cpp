/*
 * Ties the gear command's shared state to the function returning its dialog.
 */
#include "machine/gear_command_register.h"
#include "machine/gear_dlg.h"

void InstallGearDialog() { BindPartDialog(CGearCommand::Shared(), &GearDialog); }
