/*
 * Ties the dialog's accessor function to the command's shared state.
 */
#include "machine/finish_symbol_command_register.h"
#include "machine/finish_symbol_dlg.h"

void InstallFinishSymbolDialog() { BindPartDialog(CFinishSymbolCommand::Shared(), &FinishSymbolDialog); }
