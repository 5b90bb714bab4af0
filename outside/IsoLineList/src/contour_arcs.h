// The arcs of a contour line, found by walking its vertices as the contour
// painter does.
#pragma once

#include <cstdint>

#include "records/figures.h"
#include "records/outside_lists.h"

namespace isoline {

// Widens lo..hi by the points of the circle at 0, π/2, π and 3π/2 that each
// arc piece of the first `count` vertices passes.
void WidenByArcs(const CONTOUR_VERTEX* vertices, int32_t count, DPT* lo, DPT* hi);

}  // namespace isoline
