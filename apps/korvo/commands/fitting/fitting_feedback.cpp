// The feedback of the side and direction steps by kind, and the mark on the
// fitting under the cursor.
#include "fitting/fitting_command.h"

int CFittingCommand::DirectionBand() { return 0; }
int CFittingCommand::PickHighlight() { return 0; }
