// Not built yet: every operation here refuses.
#include "shared/command_shared.h"
#include "wall/wall_command.h"

int CWallCommand::SplitClick() { command_shared::RefuseBeep(); return 0; }
int CWallCommand::CutClick() { command_shared::RefuseBeep(); return 0; }
int CWallCommand::CutDrag() { return 0; }
int CWallCommand::EnterAmount() { command_shared::RefuseBeep(); return 0; }
