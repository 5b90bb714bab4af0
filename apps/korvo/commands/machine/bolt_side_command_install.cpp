/*
 * Binds the bolt side dialog to the command's shared placement state.
 */
#include "machine/bolt_side_command_register.h"
#include "machine/bolt_side_dlg.h"

void InstallBoltSideDialog() { BindPartDialog(CBoltSideCommand::Shared(), &BoltSideDialog); }
