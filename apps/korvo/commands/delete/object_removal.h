// The elements the object delete picks, marks and removes, by slot: one
// slot per element list, in the order the pick tests them (grids, walls,
// pillars, openings, steel members, fittings, signs, hatchings, placed
// blocks, stairs, bodies, dimensions, multi-line texts, bitmaps, splines,
// polylines, labels, balloons, contour lines, survey points, sections,
// paper frames, bars, bar dimensions, bar marks, clothoids, roads). Where
// elements of several lists lie under the cursor, the earlier list wins.
#pragma once

#include <cstdint>

#include "draw/draw.h"
#include "platform/types.h"

namespace object_removal {

constexpr int kSlots = 30;      // the table's size; slots 27 to 29 stay unused
constexpr int kUsedSlots = 27;

// The work buffer's element kind of a slot's list; -1 for an unused slot.
int ObjKindOf(int slot);
// The slot's list: its element count and its record i (null outside it).
long CountOf(int slot);
char* RecordOf(int slot, long i);
// The Japanese kind name of a slot's elements ("壁オブジェクト" ...).
const char* KindName(int slot);

// 1 when element i of the slot's list lies under window point `at`:
// one of its figures on an active group and an editable layer is hit
// (a line also at its ends), or for a multi-line text one of its lines,
// for a bitmap the rectangle of its corners.
bool HitAt(int slot, long i, POINT at);

// The hover marks on the figures of element i (mode 1 on, 2 off, 0 off
// before the element is erased). A hidden opening is drawn back in the
// background's colour after its marks go.
void Mark(CDraw& draw, int slot, long i, int mode);

}  // namespace object_removal
