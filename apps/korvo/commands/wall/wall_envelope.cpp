// Not built yet: every operation here refuses.
#include "shared/command_shared.h"
#include "wall/wall_command.h"

int CWallCommand::RenewElementClick() { command_shared::RefuseBeep(); return 0; }
int CWallCommand::EnvelopeHover() { return 0; }
