/*
 * Binds the weld dialog's accessor to the command's shared state.
 */
#include "machine/weld_symbol_command_register.h"
#include "machine/weld_symbol_dlg.h"

void InstallWeldSymbolDialog() { BindPartDialog(CWeldSymbolCommand::Shared(), &WeldSymbolDialog); }
