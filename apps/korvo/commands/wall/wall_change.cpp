// Not built yet: every operation here refuses.
#include "shared/command_shared.h"
#include "wall/wall_command.h"

int CWallCommand::RepositionClick() { command_shared::RefuseBeep(); return 0; }
int CWallCommand::ChangeClick() { command_shared::RefuseBeep(); return 0; }
int CWallCommand::DragChangedWall() { return 0; }
int CWallCommand::CommitChangedWall() { return 0; }
int CWallCommand::PutBackPickedWall() { return 0; }
