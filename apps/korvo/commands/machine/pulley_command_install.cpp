/*
 * Joins the pulley command's shared state to its dialog accessor.
 */
#include "machine/pulley_command_register.h"
#include "machine/pulley_dlg.h"

void InstallPulleyDialog() { BindPartDialog(CPulleyCommand::Shared(), &PulleyDialog); }
