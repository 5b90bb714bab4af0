// What the commit and the renewal share: their report, and the walls
// renewed around a fitting or an opening.
#pragma once

#include "sizing.h"

class CBundleObject;

namespace workset_internal {

COMMIT_REPORT& Report();
// One block-2 element handed to its list's make operation, the ids given
// written back into it; false when the list did not take it.
bool AppendElement(int kind, char* record);
// The ids the list gave its newest record of `kind` written into the
// caller's record, figure by figure in walk order, so that a later undo
// finds the new record by id rather than the one it was copied from.
void TakeStoredIds(int kind, char* record);
// The centre of a fitting (midway between its first and third corners)
// and of an opening (midway along the first side of its frame).
DPT ArcObjCentre(const ARCOBJ& fitting);
DPT OpeningCentre(const OPEN& opening);
// Every wall of the drawing whose frame holds the point is renewed, once
// per list.
void RenewWallsAround(const DPT& centre, RENEW* walls, CBundleObject* bundle);

}  // namespace workset_internal
