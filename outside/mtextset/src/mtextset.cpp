/*
 * Forwards appends, deletes and clearing to an MtextStore built for each call over the four static
 * members, so the state outlives every object. The extents are worked out here: one record's box
 * first, then the list's from those.
 */
#include "mtextset/mtextset.h"

#include "mtext_store.h"

MTEXT* CMtextList::data = nullptr;
int32_t CMtextList::No = 0;
MTEXT* CMtextList::block = nullptr;
long CMtextList::capacity = 0;

CMtextList::CMtextList() = default;

CMtextList::~CMtextList() = default;

long CMtextList::Count() { return MtextStore(data, No, block, capacity).Count(); }

int CMtextList::MakeMtext(MTEXT* text) {
    return MtextStore(data, No, block, capacity).Make(text);
}

int CMtextList::Delete(long i) { return MtextStore(data, No, block, capacity).Delete(i); }

int CMtextList::FreeMemory() { return MtextStore(data, No, block, capacity).Free(); }

int CMtextList::GetOutsideRect(const MTEXT* text, DPT* lo, DPT* hi) const {
    if (text == nullptr || lo == nullptr || hi == nullptr) return 0;
    const MTEXT_HEAD& h = text->head;
    DPT low = h.c1;
    DPT high = h.c1;
    // The box starts as corner 1 alone and widens by the other three, since in a turned block any
    // corner may be the extreme one.
    for (const DPT& corner : {h.c2, h.c3, h.c4}) listcommon::WidenToPoint(corner, &low, &high);
    *lo = low;
    *hi = high;
    return 1;
}

int CMtextList::GetOutsideRect(DPT* lo, DPT* hi) const {
    if (lo == nullptr || hi == nullptr) return 0;
    auto boxOf = [this](long i, DPT* a, DPT* b) { return GetOutsideRect(&data[i], a, b) == 1; };
    return listcommon::BoxAroundAll(Count(), boxOf, lo, hi) ? 1 : 0;
}
