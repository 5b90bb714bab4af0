// Not built yet: every operation here refuses.
#include "shared/command_shared.h"
#include "wall/wall_command.h"

int CWallCommand::ResolveJunctions(long) { return 0; }
int CWallCommand::JoinWallPair(long, long) { return 0; }
