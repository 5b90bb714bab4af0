#include "machine/bearing_command_register.h"
#include "machine/bearing_dlg.h"

void InstallBearingDialog() { BindPartDialog(CBearingCommand::Shared(), &BearingDialog); }
