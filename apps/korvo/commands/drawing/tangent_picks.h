// What the two tangent commands share of picking: the first shown line or
// circle under the cursor that belongs to no element, and figures and
// points carried from one coordinate group into another.
#pragma once

#include "drawset/drawdata.h"
#include "records/figures.h"

namespace tangent_picks {

// The first line of the display list, from the top, whose owner flag is 0
// and that the pick box at (x, y) crosses (with `any_hit` also where only
// an end lies in it), in window coordinates: true.
bool LineUnder(CDisplayList& list, int x, int y, bool any_hit, LINE* shown);
// The same for circles and arcs.
bool CircleUnder(CDisplayList& list, int x, int y, CIRL* shown);

// The figure (base coordinates of its own group) as the same figure on the
// paper in base coordinates of `group`; unchanged where a group cannot be
// converted.
LINE InGroup(const LINE& figure, int group);
CIRL InGroup(const CIRL& figure, int group);
DPT PointInGroup(const DPT& base, int from_group, int to_group);

}  // namespace tangent_picks
