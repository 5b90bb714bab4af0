// The removal walk over one element list that the commands taking whole
// elements out of the drawing share: each record the caller chooses is
// first copied into the work buffer's prepared block-1 slots (a placed
// block with its insertion link), then deleted through its list, which
// moves the list's last record into the freed slot; that slot is tested
// again. A record without a slot for its copy stays in the drawing, so
// nothing is removed that an undo could not give back.
#pragma once

#include <cstring>
#include <type_traits>

#include "objset/objset.h"
#include "records/structural.h"
#include "workset/workset.h"

namespace element_list_walk {

// The records a list holds; the grid list's fixed array is never read
// past its capacity.
template <typename List>
long CountOf() {
    if constexpr (std::is_array_v<decltype(List::data)>) {
        const long n = List::No;
        return n < 0 ? 0 : (n > kStreetCapacity ? kStreetCapacity : n);
    } else {
        return List::data != nullptr && List::No > 0 ? List::No : 0;
    }
}

// The work buffer's copy of a record: false, nothing kept, when its kind
// has no slot left or the slot's arrays cannot hold it.
inline bool Keep(int kind, const void* record) { return CWorkList::KeepObjRecord(kind, record); }

// A placed block is kept with its insertion link. One whose link the
// drawing lost is kept with a link of its own head and nothing nested,
// through which undo places its master again: a link zeroed whole would
// name no master and give back an empty block.
inline bool KeepBlock(const OBJECT& o) {
    if (!Keep(kObjObject, &o)) return false;
    const LINK* link = CWorkList::LinkOfBlock(&o);
    LINK own;
    std::memset(&own, 0, sizeof(own));
    own.head = o.head;
    if (Keep(kObjLink, link != nullptr ? link : &own)) return true;
    --CWorkList::obj.num[kObjObject];
    return false;
}

// The last copy of a kind given up again (a placed block's link with it).
inline void TakeBack(int kind) {
    --CWorkList::obj.num[kind];
    if (kind == kObjObject) --CWorkList::obj.num[kObjLink];
}

// Walks the list from index 0: each record `caught` chooses is kept by
// `keep` and deleted through its list, and the record the deletion moved
// into its slot is tested next. A record `keep` refuses stays, and so does
// one its list refuses to delete (its copy is taken back). `caught` gets
// the index and the record. The number of records removed.
template <typename List, typename Caught, typename Kept>
long Walk(int kind, Caught caught, Kept keep) {
    long removed = 0;
    for (long i = 0; i < CountOf<List>(); ++i) {
        const auto& record = List::data[i];
        if (!caught(i, record) || !keep(record)) continue;
        const long before = CountOf<List>();
        List().Delete(i);
        if (CountOf<List>() < before) {
            ++removed;
            --i;
        } else {
            TakeBack(kind);
        }
    }
    return removed;
}

}  // namespace element_list_walk
