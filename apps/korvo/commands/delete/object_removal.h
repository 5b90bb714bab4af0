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

// 1 when element i of the slot's list lies under window point `at`.
// The lists of plain figures (grids to dimensions) are tested figure by
// figure, kind by kind in their order, a figure only on an active group
// and an editable layer; the first figure of a kind that is not stops the
// test of that kind for the element. A placed block's curves, labels,
// balloons, dimensions and hatchings are tested whole, a dimension by the
// group and layer of its first text, a hatching unfiltered. The other
// lists are tested whole, after the element's own group and layer: a
// multi-line text by its lines, a bitmap by the cursor in its own frame
// lying within its first and third corners, the rest with their kinds'
// hit tests on display copies. A polyline hit only at a vertex is no hit,
// as for the work buffer's sizing of a click, so whatever the pick finds
// has a slot to be copied into.
bool HitAt(int slot, long i, POINT at);
// HitAt without the quick rejection in the base frame that spares the
// conversion of figures far from the cursor; both always agree.
bool HitAtEveryFigure(int slot, long i, POINT at);
// The first element under `at` in slot order, of its list the one of
// lowest index: its slot and index; false when none.
bool FirstHit(POINT at, int* slot, long* index);

// The marks of element i's marked figures, in display copies:
// kShowMarks puts them on; kTakeMarksOff takes them off again (a hidden
// opening's figures are then drawn in the background's colour, a bitmap's
// outline lines in it before their marks go); kRemovalMarks takes them off
// an element about to be erased (a sign's texts are left to its erase).
enum MarkMode { kRemovalMarks = 0, kShowMarks = 1, kTakeMarksOff = 2 };
void Mark(CDraw& draw, int slot, long i, int mode);

}  // namespace object_removal
