// Not built yet: every operation here refuses.
#include "shared/command_shared.h"
#include "wall/wall_command.h"

int CWallCommand::DeleteWallClick() { command_shared::RefuseBeep(); return 0; }
int CWallCommand::HoverWall() { return 0; }
int CWallCommand::HoverOpening() { return 0; }
