// Not built yet: every operation here refuses.
#include "shared/command_shared.h"
#include "wall/wall_command.h"

int CWallCommand::PlaceOpening() { command_shared::RefuseBeep(); return 0; }
int CWallCommand::DragOpening() { return 0; }
int CWallCommand::DeleteOpeningClick() { command_shared::RefuseBeep(); return 0; }
