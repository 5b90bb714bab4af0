// Not built yet: every operation here refuses.
#include "shared/command_shared.h"
#include "wall/wall_command.h"

int CWallCommand::StretchClick() { command_shared::RefuseBeep(); return 0; }
int CWallCommand::StretchDrag() { return 0; }
int CWallCommand::StretchByAmount(double) { return 0; }
