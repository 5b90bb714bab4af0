// The placement of a fitting on a wall: the mouse-move dispatch, the
// position band and the placement click.
#include "fitting/fitting_command.h"

int CFittingCommand::OnMove() { return 0; }
int CFittingCommand::CreateDrag() { return 0; }
int CFittingCommand::ChangeDrag() { return 0; }
int CFittingCommand::DragOnWall() { return 1; }
int CFittingCommand::PlaceOnWall() { return 1; }
int CFittingCommand::WallUnderPoint(const DPT&) { return -1; }
