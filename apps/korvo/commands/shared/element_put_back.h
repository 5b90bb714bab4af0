// A wall, pillar, opening or fitting that a command took out of its list
// at the pick, to lay it again at its commit, put back as it was when the
// change is given up before the commit (cancel, release, another command).
//
// The pick opens an undo step of its own holding the removal, and nothing
// is recorded after it until the commit. That step is withdrawn: the
// history puts the element back (what stands in it and round it cut
// again, the display list rebuilt, the window repainted) and forgets the
// step, so that the history is as it was before the pick and the user's
// next undo takes back the step before it. The element then takes back
// the record it left with, ids and figures, since the steps before the
// pick may know it by its ids alone.
//
// Only when the step cannot be withdrawn (the history is broken, or holds
// no step in effect that the pick could have opened) is the record
// appended again from the copy the caller kept, with the figures it had,
// packed as a new element of its kind is (a wall cut again by the
// openings, fittings and pillars standing in it; the walls round a pillar,
// opening or fitting cut for it), the display list rebuilt and the window
// repainted. Nothing is recorded then: a broken history records nothing,
// and a step not the pick's must not take the re-add.
#pragma once

// `kind` is a CWorkList::obj kind: kObjWall, kObjPillar, kObjOpen,
// kObjArcObj or kObjSteel (a steel pillar cuts nothing), and `record` that
// kind's record as it was taken out. The
// work buffer is left as it is. 1 when the element is back through the
// history, 2 when it was appended again (its new index is the last of its
// list; the walls it cut are drawn at once, the rest at the repaint), 0
// for another kind, a null record or when the list refused it (nothing
// then changes).
int PutElementBack(int kind, const void* record);
