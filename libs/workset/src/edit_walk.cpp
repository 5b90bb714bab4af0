// The walks of the edits are templates (edit_walk.h); this unit checks that
// the header stands on its own.
#include "edit_walk.h"
