/*
 * Ties the nut command's shared state to the function returning its dialog.
 */
#include "machine/nut_command_register.h"
#include "machine/nut_dlg.h"

void InstallNutDialog() { BindPartDialog(CNutCommand::Shared(), &NutDialog); }
