// The copies of the single-figure store's kinds that view changes keep.
#include "single_copy.h"

namespace viewset_internal {

namespace {

SingleCopyKind* Copies() {
    static SingleCopyKind copies[kSingleKinds];
    return copies;
}

}  // namespace

SingleCopyKind& SingleCopyOf(int single_kind) {
    static SingleCopyKind none;
    if (single_kind < 0 || single_kind >= kSingleKinds) {
        none.Drop();
        return none;
    }
    return Copies()[single_kind];
}

void DropSingleCopies() {
    for (int kind = 0; kind < kSingleKinds; ++kind) Copies()[kind].Drop();
}

}  // namespace viewset_internal
