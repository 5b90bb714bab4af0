// The walls and pillars around elements just taken out of the drawing,
// joined anew. Walls and pillars are drawn cut at their neighbours and
// openings sit in walls; when walls, pillars, openings or fittings go, what
// they touched still carries their cuts. The commands that delete elements
// call this right after the removal, before they record the undo step,
// with the removed copies still in block 1 of the work buffer
// (CWorkList::obj counts the walls, pillars, openings and fittings).
#pragma once

#include "drawset/drawdata.h"

namespace element_renewal {

// For each removed wall: the openings whose centre lay inside it are
// released (their sill flag cleared, cut down to their outline figures),
// and the pillars and walls its outline touches renewed. For each removed
// pillar: the straight walls it touches run on to its point first, then
// they and the pillars it touches are renewed. For each removed opening:
// the walls holding one of its outline's end points are renewed; for each
// removed fitting the first wall holding its middle. A wall or pillar
// touched by several removed elements is renewed once for each. The
// display list is rebuilt at the end, also when nothing was renewed.
// Returns the number of renewals made.
int RenewAroundRemoved(CDrawData& module);

// The same repairs for the object delete, which rebuilds the display list
// once itself: nothing is rebuilt or repainted here. `picked` chooses the
// rules of a removal by click over those of a window. Returns the number
// of walls and pillars renewed and openings released.
int RepairAroundRemovedObjects(bool picked);

}  // namespace element_renewal
