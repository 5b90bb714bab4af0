// Not built yet: every operation here refuses.
#include "shared/command_shared.h"
#include "wall/wall_command.h"

int CWallCommand::JoinClick() { command_shared::RefuseBeep(); return 0; }
int CWallCommand::PerpJoinClick() { command_shared::RefuseBeep(); return 0; }
int CWallCommand::PerpWallDrag() { return 0; }
long CWallCommand::FindWallAt(int, int, B_WALL*) { return -1; }
