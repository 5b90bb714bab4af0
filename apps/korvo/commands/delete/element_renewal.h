// The walls and pillars around elements just taken out of the drawing,
// joined anew. Walls and pillars are drawn cut at their neighbours and
// openings sit in walls; when walls, pillars, openings or fittings go, what
// they touched still carries their cuts. The commands that delete elements
// call this right after the removal, before they record the undo step,
// with the removed copies still in block 1 of the work buffer
// (CWorkList::obj counts the walls, pillars, openings and fittings).
#pragma once

#include <vector>

#include "drawset/drawdata.h"
#include "records/structural.h"

namespace element_renewal {

// What the repairs changed beyond cutting again: the openings a removed
// wall let go and the walls run on into a removed pillar, each as it was
// before its first change, with its index in its list. The joins of walls
// and pillars are made again from the drawing by every undo, but these
// changes are not: the removal's undo step holds them, so that an undo
// gives the openings and the walls back as they were.
struct Changes {
    std::vector<std::pair<long, OPEN>> openings;
    std::vector<std::pair<long, WALL>> walls;
};

// The range delete's repairs. For each removed wall: the openings whose
// centre lay inside it are released (their sill flag cleared, cut down to
// their outline figures), and the pillars and walls its outline touches
// renewed. For each removed pillar: the straight walls it touches run on
// to its point first, then they and the pillars it touches are renewed.
// For each removed opening: the walls of its shape holding one of its
// outline's points are renewed; for each removed fitting the first wall
// holding its middle. A wall or pillar touched by several removed elements
// is renewed once for each. After a removal that rebuilt the display list
// (`kRebuilt`) it is rebuilt again only when a neighbour was renewed or an
// opening released; after one that left the rebuild to the repairs
// (`kLeftToRepairs`) it is rebuilt here once, whatever they changed, and
// the window repainted; after `kRebuilt` the window is repainted only when
// a neighbour was renewed or an opening released. Returns the number of
// renewals made.
enum class Removal { kRebuilt, kLeftToRepairs };
int RenewAroundRemoved(CDrawData& module, Changes* changes = nullptr, Removal removal = Removal::kRebuilt);

// The same repairs for the object delete, which rebuilds the display list
// once itself: nothing is rebuilt or repainted here. Its window takes the
// range delete's rules (`picked` false); a click (`picked` true) differs
// in three places: around a removed pillar the pillars are renewed first,
// and only walls touching a square pillar run on to its point; a removed
// opening renews only the first wall of its shape, in list order, that
// holds one of its points; a removed fitting renews every wall holding
// its middle. Returns the number of walls and pillars renewed and openings
// released.
int RepairAroundRemovedObjects(bool picked, Changes* changes = nullptr);

// The removal's one undo step: block 1 of the work buffer as removed, and
// each changed opening and wall as it was (removed) and as it is now
// (added). 1 recorded; 0 when the history refused it.
int RecordRemoval(const Changes& changes);

}  // namespace element_renewal
