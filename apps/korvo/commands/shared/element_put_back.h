// A wall, pillar, opening or fitting that a command took out of its list
// at the pick, to lay it again at its commit, put back as it was when the
// change is given up before the commit (cancel, release, another command):
// the record appended again with the figures it had, packed as a new
// element of its kind is (a wall cut again by the openings, fittings and
// pillars standing in it; the walls round a pillar, opening or fitting cut
// for it), the display list rebuilt, and the re-add added to the undo step
// the pick opened with the removal, so that the step changes nothing.
#pragma once

// `kind` is a CWorkList::obj kind: kObjWall, kObjPillar, kObjOpen or
// kObjArcObj, and `record` that kind's record as it was taken out. The
// work buffer's single figures stay as they are; its element arrays are
// used for the undo entry and released. 1 when the element is back (its
// new index is the last of its list), 0 for another kind, a null record or
// when the list refused it (nothing then changes).
int PutElementBack(int kind, const void* record);
