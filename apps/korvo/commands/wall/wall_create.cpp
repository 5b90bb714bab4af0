// Not built yet: every operation here refuses.
#include "shared/command_shared.h"
#include "wall/wall_command.h"

int CWallCommand::ClickCreate() { command_shared::RefuseBeep(); return 0; }
int CWallCommand::DragWallEnd() { return 0; }
int CWallCommand::DragWallSide() { return 0; }
void CWallCommand::BuildOutline(const DPT&, const DPT&) { }
void CWallCommand::BuildJoinedBody() { }
void CWallCommand::BuildJoinedOutline() { }
int CWallCommand::CommitWall() { return 0; }
int CWallCommand::ApplyCreateParams() { command_shared::RefuseBeep(); return 0; }
int CWallCommand::SetBarMode(int) { command_shared::RefuseBeep(); return 0; }
int CWallCommand::BeginBaseOffset() { command_shared::RefuseBeep(); return 0; }
int CWallCommand::ClickBaseOffset() { command_shared::RefuseBeep(); return 0; }
int CWallCommand::DragBaseOffset() { return 0; }
int CWallCommand::ApplyBaseOffset() { command_shared::RefuseBeep(); return 0; }
int CWallCommand::ApplyChangedParams() { command_shared::RefuseBeep(); return 0; }
int CWallCommand::PrepareStraightBuffer() { return 0; }
int CWallCommand::PrepareArcBuffer() { return 0; }
int CWallCommand::CommitArcWall() { return 0; }
