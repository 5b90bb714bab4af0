// The name field of a contour line.
#pragma once

#include "records/outside_lists.h"

namespace isoline {

// Ends the name within its field: a name that fills the whole field keeps
// the characters that fit before a zero.
void EndContourName(CONTOUR_HEAD* head);

}  // namespace isoline
