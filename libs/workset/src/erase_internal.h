// What the erases of taken data share: the id an element is known by, and
// deleting an element or a single figure from the drawing.
#pragma once

#include <set>

#include "take_internal.h"

namespace workset_erase {

// The id that ties a buffer element to its drawing record: its own id
// field, or the id of its first figure (a placed block its placement
// number). False for an element with nothing to know it by.
bool ElementId(int kind, const char* record, int32_t* id);

// Deletes element i of the kind's drawing list, which erases it from the
// view and moves its last record into slot i.
void DeleteElement(int kind, long i);

// Deletes from the drawing list of `kind` every record whose id is one of
// `ids` (each id standing for one record), and takes those ids out.
void DeleteByIds(int kind, std::multiset<int32_t>* ids);

// The ids of block 1's records of an element kind.
std::multiset<int32_t> TakenIds(int kind);

}  // namespace workset_erase
