/*
 * Binds the stairs module's hooks by passing on to InstallStairDialog.
 */
#include "structure/stair_command_register.h"
#include "structure/stair_dlg.h"

void InstallStairHooks() { InstallStairDialog(); }
