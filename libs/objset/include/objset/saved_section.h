// The 5.0 object section of a saved drawing, one record at a time, for the
// readers that leave the block store alone (the DXF writer of a saved
// file). Every count is checked against the bytes that remain.
#pragma once

#include "records/blocks.h"

namespace listcommon {
class SectionIn;
}

namespace objset {

// One master at the reader's position into `master` (zeroed by the caller),
// which then owns its arrays. False when damaged or memory cannot be had;
// the master then holds what was made of it. ReleaseSavedMaster frees it
// either way.
bool ReadSavedMaster(listcommon::SectionIn& in, OBJECT* master);
void ReleaseSavedMaster(OBJECT* master);

// One insert link (its level count, head and levels of nested heads) into
// `link` (zeroed by the caller), with the same rules; ReleaseSavedLink frees it.
bool ReadSavedLink(listcommon::SectionIn& in, LINK* link);
void ReleaseSavedLink(LINK* link);

}  // namespace objset
