// The bar store: appending, deleting, painting, figure removal, the
// rectangle test and extents.
#include "RebarList/RebarList.h"

#include <cstring>
#include <new>
#include <vector>

#include "bar_records.h"
#include "draw/draw.h"
#include "listcommon/drawing_window.h"
#include "listcommon/figures.h"
#include "zeminfo/zeminfo.h"

// Null with a count of 0 is the empty store. Both are visible to other code, so the functions
// below take their limit from Store().Count() and not from No directly.
RCBONE* CRebarList::data = nullptr;
int32_t CRebarList::No = 0;

namespace rebarlist {

namespace {

// The part of the store's bookkeeping that callers do not see; Store() joins it with the two
// public members.
listcommon::CivilStoreState<RCBONE> state;

// Zero elements need no array, so null is accepted then. A negative count fails even when an array
// is given.
bool HasArray(int32_t count, const void* array) { return count >= 0 && (count == 0 || array != nullptr); }

// A new array holding the first `n` elements of `from`; null for none.
template <typename T>
bool CopyOf(const T* from, int32_t n, T** to) {
    *to = nullptr;
    // Nothing to copy counts as success, with the null set above as the result.
    if (n <= 0) return true;
    *to = new (std::nothrow) T[static_cast<size_t>(n)];
    if (*to == nullptr) return false;
    // A bytewise copy is complete for an item too, since its figures lie in slots inside the item
    // and not behind pointers.
    std::memcpy(static_cast<void*>(*to), from, sizeof(T) * static_cast<size_t>(n));
    return true;
}

}  // namespace

// The functions that walk the items in this file call this first, because a wrong count would lead
// them past an array. It reads items[k] only after the arrays themselves have passed.
bool BarTraits::IsSound(const RCBONE& r) {
    if (!HasArray(r.line_count, r.lines) || !HasArray(r.circle_count, r.circles) ||
        !HasArray(r.item_count, r.items)) {
        return false;
    }
    for (int32_t k = 0; k < r.item_count; ++k) {
        const RCB_ITEM& item = r.items[k];
        // An item has 10 slots for each kind, so a count of 10 passes and 11 makes the whole
        // element unsound.
        if (item.point_count > kBarItemFigures || item.line_count > kBarItemFigures ||
            item.circle_count > kBarItemFigures) {
            return false;
        }
    }
    return true;
}

bool BarTraits::CopyArrays(const RCBONE& from, RCBONE* to) {
    to->lines = nullptr;
    to->circles = nullptr;
    to->items = nullptr;
    LINE* lines = nullptr;
    CIRL* circles = nullptr;
    RCB_ITEM* items = nullptr;
    // The chain stops at the first failure and the later pointers stay null. If the arcs cannot be
    // copied, the lines already copied are released below and `to` ends with three null arrays.
    // The arrays of `from` are left alone.
    const bool copied = CopyOf(from.lines, from.line_count, &lines) &&
                        CopyOf(from.circles, from.circle_count, &circles) &&
                        CopyOf(from.items, from.item_count, &items);
    to->lines = lines;
    to->circles = circles;
    to->items = items;
    if (!copied) ReleaseArrays(to);
    return copied;
}

// Nulling the pointers makes a second call harmless, as delete[] ignores null. The counts stay as
// they were, so the element is no longer sound if one of them is above 0.
void BarTraits::ReleaseArrays(RCBONE* r) {
    delete[] r->lines;
    delete[] r->circles;
    delete[] r->items;
    r->lines = nullptr;
    r->circles = nullptr;
    r->items = nullptr;
}

// Adds up the lines of the items; the frame lines do not contribute.
int32_t BarTraits::Seed(const RCBONE& r) {
    listcommon::IdSeedSum sum;
    for (int32_t k = 0; k < r.item_count; ++k) {
        const RCB_ITEM& item = r.items[k];
        for (int32_t m = 0; m < listcommon::UsableCount(item.line_count, kBarItemFigures); ++m) {
            sum.AddLine(item.lines[m]);
        }
    }
    return sum.Sum();
}

// Must count the same figures that Number gives ids to, or the block of ids would not match its
// use. Frame lines and arcs are therefore left out.
int32_t BarTraits::FigureCount(const RCBONE& r) {
    int32_t n = 0;
    for (int32_t k = 0; k < r.item_count; ++k) {
        n += r.items[k].point_count + r.items[k].line_count + r.items[k].circle_count;
    }
    return n;
}

// The element shares its id with its first figure. From 500, an item with 2 points, 3 lines and 1
// arc gets 500-501, 502-504 and 505, and the next item goes on at 506. Frame lines are measured
// but not numbered.
void BarTraits::Number(RCBONE* r, int32_t first) {
    r->head.id = first;
    for (int32_t k = 0; k < r->line_count; ++k) listcommon::MeasureLine(&r->lines[k]);
    listcommon::FigureNumbers numbers(first, CRebarList::kKindCode);
    for (int32_t k = 0; k < r->item_count; ++k) {
        RCB_ITEM& item = r->items[k];
        numbers.Number(item.points, item.point_count, kBarItemFigures);
        numbers.Number(item.lines, item.line_count, kBarItemFigures);
        numbers.Number(item.circles, item.circle_count, kBarItemFigures);
    }
}

// Built anew for each call from the static members and the state above.
listcommon::CivilStore<BarTraits> Store() { return {CRebarList::data, CRebarList::No, state}; }

}  // namespace rebarlist

namespace {

using listcommon::FigureSlots;
using rebarlist::Store;

// The unnamed pointer is never read; its type picks the overload, which lets RemoveFrom serve
// points, lines and arcs with one body.
FigureSlots<PTDT> Slots(RCB_ITEM& item, const PTDT*) { return {item.points, item.point_count, kBarItemFigures}; }
FigureSlots<LINE> Slots(RCB_ITEM& item, const LINE*) { return {item.lines, item.line_count, kBarItemFigures}; }
FigureSlots<CIRL> Slots(RCB_ITEM& item, const CIRL*) { return {item.circles, item.circle_count, kBarItemFigures}; }
// The slots carry a count of their own, so a removal has to be written back to the item. The cast
// to a byte loses nothing, as a sound item has at most 10.
void SetCount(RCB_ITEM& item, const PTDT*, int32_t n) { item.point_count = static_cast<uint8_t>(n); }
void SetCount(RCB_ITEM& item, const LINE*, int32_t n) { item.line_count = static_cast<uint8_t>(n); }
void SetCount(RCB_ITEM& item, const CIRL*, int32_t n) { item.circle_count = static_cast<uint8_t>(n); }

template <typename Figure>
int RemoveFrom(long i, const Figure* f) {
    if (f == nullptr || !listcommon::IsIndexIn(i, Store().Count())) return 0;
    RCBONE& r = CRebarList::data[i];
    // An unsound element is left untouched but still answers 1, as does an id that is not found.
    if (!rebarlist::BarTraits::IsSound(r)) return 1;
    for (int32_t k = 0; k < r.item_count; ++k) {
        FigureSlots<Figure> slots = Slots(r.items[k], f);
        // The loop goes on after a hit, so an id present in two items is removed from both.
        if (listcommon::RemoveFigure(slots, f->header.id)) SetCount(r.items[k], f, slots.count);
    }
    return 1;
}

// Paints a display copy of `r`, in temporary arrays of its counts, in its
// own colours or in the background.
void Paint(const RCBONE& r, bool erase) {
    // This has to come before the vectors are sized: a negative count cast to size_t would ask for
    // an enormous array.
    if (!rebarlist::BarTraits::IsSound(r)) return;
    listcommon::DrawingWindow window;
    if (window.Draw() == nullptr) return;
    std::vector<LINE> lines(static_cast<size_t>(r.line_count));
    std::vector<CIRL> circles(static_cast<size_t>(r.circle_count));
    std::vector<RCB_ITEM> items(static_cast<size_t>(r.item_count));
    // Borrows the vectors' memory, so it must not be passed to ReleaseArrays. Its counts are read
    // after the conversion below has filled it in.
    RCBONE shown{};
    shown.lines = lines.data();
    shown.circles = circles.data();
    shown.items = items.data();
    CZemInfo zem;
    if (!zem.BasToDspRcbone(&r, &shown)) return;
    // The frame arrays are exactly as long as their counts, so the count also serves as the number
    // of slots; items have a fixed 10.
    listcommon::Recolour(shown.lines, shown.line_count, shown.line_count, erase);
    listcommon::Recolour(shown.circles, shown.circle_count, shown.circle_count, erase);
    for (RCB_ITEM& item : items) {
        listcommon::Recolour(item.points, item.point_count, kBarItemFigures, erase);
        listcommon::Recolour(item.lines, item.line_count, kBarItemFigures, erase);
        listcommon::Recolour(item.circles, item.circle_count, kBarItemFigures, erase);
    }
    window.Draw()->Rcbone(&shown);
}

// Adds the item figures of `r` to the box.
void AddToBox(const RCBONE& r, listcommon::FigureBox* box) {
    if (!rebarlist::BarTraits::IsSound(r)) return;
    for (int32_t k = 0; k < r.item_count; ++k) {
        const RCB_ITEM& item = r.items[k];
        box->TakeAll(item.points, item.point_count, kBarItemFigures);
        box->TakeAll(item.lines, item.line_count, kBarItemFigures);
        box->TakeAll(item.circles, item.circle_count, kBarItemFigures);
    }
}

}  // namespace

CRebarList::CRebarList() = default;

// Releases nothing, because the store outlives the objects; FreeMemory is what empties it.
CRebarList::~CRebarList() = default;

int CRebarList::FreeMemory() {
    Store().Free();
    return 1;
}

int CRebarList::MakeRcbone(RCBONE* r) {
    if (r == nullptr) return 0;
    // Hands back the element's id alone; the ids given to the stored figures do not reach the
    // caller's arrays.
    return Store().AppendGivingId(r, [](const RCBONE& stored, RCBONE* caller) {
        caller->head.id = stored.head.id;
    });
}

int CRebarList::Delete(long i) {
    // Erase needs the element's arrays, so it is passed in as a callback that gets the record
    // itself.
    return Store().Delete(i, [this](const RCBONE& r) { Erase(&r); }) ? 1 : 0;
}

int CRebarList::Remove(int i, const PTDT* p) { return RemoveFrom(i, p); }
int CRebarList::Remove(int i, const LINE* l) { return RemoveFrom(i, l); }
int CRebarList::Remove(int i, const CIRL* c) { return RemoveFrom(i, c); }

int CRebarList::Draw(const RCBONE* r) {
    if (r == nullptr) return 0;
    // The answer does not tell whether anything was painted: it is 1 even when Paint gives up.
    Paint(*r, false);
    return 1;
}

int CRebarList::Erase(const RCBONE* r) {
    if (r == nullptr) return 0;
    Paint(*r, true);
    return 1;
}

int CRebarList::IsRectData(long i, const DPT* c1, const DPT* c2) {
    if (c1 == nullptr || c2 == nullptr || !listcommon::IsIndexIn(i, Store().Count())) return 0;
    const RCBONE& r = data[i];
    if (!rebarlist::BarTraits::IsSound(r)) return 0;
    const listcommon::RectProbe probe(c1, c2);
    // Stops at the first figure that touches, trying points, then lines, then arcs of each item.
    for (int32_t k = 0; k < r.item_count; ++k) {
        const RCB_ITEM& item = r.items[k];
        for (int32_t m = 0; m < listcommon::UsableCount(item.point_count, kBarItemFigures); ++m) {
            if (probe.Touches(item.points[m])) return 1;
        }
        if (probe.AnyLine(item.lines, item.line_count, kBarItemFigures)) return 1;
        if (probe.AnyCircle(item.circles, item.circle_count, kBarItemFigures)) return 1;
    }
    return 0;
}

int CRebarList::GetOutsideRect(const RCBONE* r, DPT* min, DPT* max) {
    // Passing AddToBox keeps the choice of figures the same for a record, an index and the whole
    // list.
    return listcommon::RecordBox(r, AddToBox, min, max);
}

int CRebarList::GetOutsideRect(long i, DPT* min, DPT* max) {
    return listcommon::IndexBox(data, Store().Count(), i, AddToBox, min, max);
}

int CRebarList::GetOutsideRect(DPT* min, DPT* max) {
    return listcommon::ListBox(data, Store().Count(), AddToBox, min, max);
}
