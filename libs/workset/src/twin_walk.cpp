// The single figures of block 2 handed on with their block-1 twins, for
// edits that rebuild block 2 from block 1.
#include "edit_walk.h"

int CWorkList::VisitTwins(TwinVisitor& visitor) {
    // A page buffer holds block 1 in its first half and the twins in the
    // second, record for record.
    return Edit::Change(*this, 2, [&](auto& two) { visitor(*(&two - kWorkHalfPage), two); });
}
