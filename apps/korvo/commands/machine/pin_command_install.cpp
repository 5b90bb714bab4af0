/*
 * Binds the pin dialog's accessor to the state CPinCommand shares.
 */
#include "machine/pin_command_register.h"
#include "machine/pin_dlg.h"

void InstallPinDialog() { BindPartDialog(CPinCommand::Shared(), &PinDialog); }
