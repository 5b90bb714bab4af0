// Placing a block master's figures into slots, for other stores that hold
// placed blocks (the work buffer) as well as for the block store.
#pragma once

#include "records/blocks.h"
#include "records/drawing_state.h"

namespace objset {

// Where the placing rules of the two stores differ. The work buffer puts
// the line kind and width on a hatching's outline and on the arrowheads of
// labels and balloons too, takes a circle's angles anew from its turned
// ends whatever the angle (so they lie in (-pi, pi]), and leaves a
// mirrored text's corners where the mirror put them. An export (the DXF
// writer flattening a saved drawing's links) gives the line kind and width
// only to the master's own points, lines, circles and ellipses, leaves a
// hatching's outline and a balloon's circle their own look, moves a
// dimension's definition points with its figures and keeps a mirrored
// text's corners where the mirror put them.
enum class PlaceRules { kBlockStore, kWorkBuffer, kExport };

// The placement that a link head or nested head gives its master.
NEST_PARAM PlacementOf(const OBJ_PARAM& head, const OBJECT& master);

// One master expanded under one placement into the slots `to` points at,
// kind by kind from each kind's first slot; slots of kinds with arrays keep
// their own arrays, which take the contents. Nothing is allocated. False,
// nothing written, when the master's counts and arrays do not agree, a
// kind with figures has no slots, or a slot lacks an array its figure
// needs.
bool ExpandInto(const OBJECT& master, const NEST_PARAM& p, const DAT_BLK& to, PlaceRules rules);
// The same with the group and layer counts of `table` in place of the live
// drawing table's, for a drawing that is not loaded.
bool ExpandInto(const OBJECT& master, const NEST_PARAM& p, const DAT_BLK& to, PlaceRules rules,
                const TABLE_HEAD& table);

// The slots of a block's arrays from their first records; moved on past
// the figures of a master, for the next master into the same arrays.
DAT_BLK SlotsOf(const OBJECT& o);
void Advance(DAT_BLK* at, const OBJECT& master);

}  // namespace objset
