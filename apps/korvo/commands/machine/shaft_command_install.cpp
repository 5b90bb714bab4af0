/*
 * Joins the shaft command's shared state to its dialog accessor.
 */
#include "machine/shaft_command_register.h"
#include "machine/shaft_dlg.h"

void InstallShaftDialog() { BindPartDialog(CShaftCommand::Shared(), &ShaftDialog); }
