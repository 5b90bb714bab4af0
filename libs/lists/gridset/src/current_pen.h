// The header of the current pen, as the grid generator sees it: its group
// picks the scale and the display transform the dimension texts are placed
// with, and the figures carry its group, layer and colour until the grid's
// own are put in.
#pragma once

#include "records/figures.h"

// The pen header the generator reads; callers that change the current pen
// write it here.
H_FIG& CurrentPenHeader();
