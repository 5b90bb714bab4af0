// Not built yet: every operation here refuses.
#include "shared/command_shared.h"
#include "wall/wall_command.h"

int CWallCommand::Arc4Click() { command_shared::RefuseBeep(); return 0; }
int CWallCommand::Arc4Drag() { return 0; }
int CWallCommand::Arc3Click() { command_shared::RefuseBeep(); return 0; }
int CWallCommand::Arc3Drag() { return 0; }
int CWallCommand::RefFigureClick() { command_shared::RefuseBeep(); return 0; }
int CWallCommand::RefFigureHover() { return 0; }
int CWallCommand::RefFigureDrag() { return 0; }
