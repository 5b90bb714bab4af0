/*
 * Joins the spring command's shared state to its dialog accessor.
 */
#include "machine/spring_command_register.h"
#include "machine/spring_dlg.h"

void InstallSpringDialog() { BindPartDialog(CSpringCommand::Shared(), &SpringDialog); }
