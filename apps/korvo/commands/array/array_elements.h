// The array transforms of the composite elements: every block-1 record of
// every kind but bitmaps copied into a block-2 slot of its own with its
// attached arrays (CWorkList::CopyObjRecord: the slot keeps its pointers
// and takes the contents), then every position it holds shifted by its
// place's offset through the buffer's walk over the element kinds.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "array/array_positions.h"
#include "workset/workset.h"

namespace array_elements {

// The move: block-1 record r into block-2 slot r, shifted. 1.
int Move(const ARRAY_COPY_PARAM& p);
// The copies of `variant`: block 2 grown to n times the places of every
// kind (CWorkList::ExtendObjMemory), the record of place k and index r in
// slot k·n + r, the counts set afterwards. 1; 0 when block 2 could not be
// grown (no record copied, every count as it was).
int Copy(array_positions::Variant variant, const ARRAY_COPY_PARAM& p);
// For each place of `variant`, in that order, whether the copies of the
// buffer's elements there can reach a window of `width` x `height`
// pixels: the box of every position the elements hold, in their stored
// numbers, shifted to the place and shown in each group their figures
// name, meets the window grown by its own size on every side. Empty when
// an element gives no such box (its positions are not in drawing numbers,
// none of them names a group, or its kind paints curves laid through its
// points): every copy is then to be painted.
std::vector<char> PlacesInView(array_positions::Variant variant, const ARRAY_COPY_PARAM& p, int width, int height);
// Whether `places` copies of the buffer's elements fit: every kind's new
// count within an int and its slots' bytes within memory's reach, and the
// drawing's grids, with `drawing_grids` already there, within the five
// a drawing holds. False with the reason in *why.
bool CopiesFit(int64_t places, int drawing_grids, std::string* why);

// How the copies grow block 2: the buffer's ExtendObjMemory unless a test
// put another growth in its place (to make it fail).
std::function<void(OBJ_NO* want)>& Growth();

// The most grids a drawing holds.
constexpr int kGridLimit = 5;

}  // namespace array_elements
