/*
 * Binds the tolerance dialog's accessor to the command's shared state.
 */
#include "machine/tolerance_command_register.h"
#include "machine/tolerance_dlg.h"

void InstallToleranceDialog() { BindPartDialog(CToleranceCommand::Shared(), &ToleranceDialog); }
