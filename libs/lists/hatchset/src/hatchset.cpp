// The hatching store: the record arrays and their growth, appending with
// pattern ids, deleting with the erase on screen, and the record helpers
// the other sources share.
#include "hatchset/hatchset.h"

#include <algorithm>
#include <cstring>

#include "geomkit/texts.h"
#include "hatch_internal.h"
#include "listcommon/attached_lists.h"
#include "listcommon/figures.h"
#include "listcommon/staging.h"
#include "listcommon/store.h"
#include "platform/clock.h"

// data and block both start null, so a fresh list counts as owning its store, and a sum of 0 over
// 0 records is already valid.
HATCH* CHatchingList::data = nullptr;
int32_t CHatchingList::No = 0;
HATCH* CHatchingList::block = nullptr;
long CHatchingList::no_block = 0;
int32_t CHatchingList::id_seed = 0;
long CHatchingList::seeded = 0;

CHatchingList::CHatchingList() = default;

CHatchingList::~CHatchingList() = default;

// ---------------------------------------------------------------- records

namespace hatchset {

bool IsSound(const HATCH& h) {
    bool sound = true;
    ForEachArray(h, [&sound](const auto* figures, int32_t count) {
        // A null array is fine as long as its count is 0.
        if (count < 0 || (count > 0 && figures == nullptr)) sound = false;
    });
    return sound;
}

bool IsFiled(const HATCH& h) {
    // Summed in 64 bits, since several large 32-bit counts could overflow together.
    const int64_t boundary = int64_t{h.boundary_line_count} + h.boundary_circle_count;
    const int64_t pattern = int64_t{h.point_count} + h.line_count + h.circle_count + h.ellipse_count;
    return boundary > 0 && pattern > 0;
}

namespace {

// Stores the six array pointers in file order.
void StoreArrays(HATCH* h, LINE* boundaryLines, CIRL* boundaryCircles, PTDT* points, LINE* lines, CIRL* circles,
                 DAEN* ellipses) {
    // Boundary and pattern lines share a type, as do the circles, so the compiler cannot catch
    // swapped arguments.
    h->boundary_lines = boundaryLines;
    h->boundary_circles = boundaryCircles;
    h->points = points;
    h->lines = lines;
    h->circles = circles;
    h->ellipses = ellipses;
}

}  // namespace

void ReleaseArrays(HATCH* h) {
    // The counts stay as they were. A record released here is therefore no longer sound if it had
    // figures, and has to be overwritten or dropped.
    ForEachArray(*h, [](auto* figures, int32_t) { delete[] figures; });
    StoreArrays(h, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
}

bool CopyArrays(const HATCH& from, HATCH* to) {
    // The fields are packed: each array is made in a local and then stored.
    LINE* boundaryLines = nullptr;
    CIRL* boundaryCircles = nullptr;
    PTDT* points = nullptr;
    LINE* lines = nullptr;
    CIRL* circles = nullptr;
    DAEN* ellipses = nullptr;
    // After the first failure the remaining arrays are not tried and their locals stay null, which
    // the release below can handle.
    bool copied = NewFigures(from.boundary_line_count, from.boundary_lines, &boundaryLines);
    copied = copied && NewFigures(from.boundary_circle_count, from.boundary_circles, &boundaryCircles);
    copied = copied && NewFigures(from.point_count, from.points, &points);
    copied = copied && NewFigures(from.line_count, from.lines, &lines);
    copied = copied && NewFigures(from.circle_count, from.circles, &circles);
    copied = copied && NewFigures(from.ellipse_count, from.ellipses, &ellipses);
    // Must come before the release. In MakeHatching `to` starts as a plain copy of `from`, so
    // releasing it with the old pointers would free the caller's arrays.
    StoreArrays(to, boundaryLines, boundaryCircles, points, lines, circles, ellipses);
    if (!copied) ReleaseArrays(to);
    return copied;
}

int32_t SeedOf(const HATCH& h) {
    int32_t seed = 0;
    // Only the first line and the first circle count, so an edit that changes either one changes
    // the seed and has to go through SeedChanged.
    if (h.line_count > 0 && h.lines != nullptr) seed = listcommon::WrapAdd(seed, cutup(h.lines[0].x1 + h.lines[0].y1));
    if (h.circle_count > 0 && h.circles != nullptr) {
        seed = listcommon::WrapAdd(seed, cutup(h.circles[0].x + h.circles[0].y));
    }
    return seed;
}

void NumberPattern(HATCH* h, int32_t first) {
    ForEachPatternArray(*h, [first](auto* figures, int32_t count) {
        for (int32_t k = 0; k < count; ++k) {
            // Ids are unique within a kind only: from 500, three points get 500 to 502 and two
            // lines get 500 and 501.
            figures[k].header.id = listcommon::WrapAdd(first, k);
            figures[k].header.flag = CHatchingList::kKindCode;
        }
    });
}

int32_t IdSpan(const HATCH& h) {
    // Three points and five lines take 5 ids, since the kinds share them. A hatching with only a
    // boundary still takes one.
    return std::max({int32_t{1}, h.point_count, h.line_count, h.circle_count, h.ellipse_count});
}

}  // namespace hatchset

// ---------------------------------------------------------------- store

long CHatchingList::Count() {
    if (data == nullptr) return 0;
    // Other code can set No, so it is held to the known capacity: 500 with room for 100 gives 100.
    // The capacity of a foreign array is unknown, so there only a negative No is corrected.
    if (data == block) return std::clamp<long>(No, 0, no_block);
    return std::max<long>(No, 0);
}

bool CHatchingList::OwnsData() { return data == nullptr || data == block; }

bool CHatchingList::AllocateMemory() {
    if (!OwnsData()) return false;
    if (listcommon::GrowStore(block, Count(), no_block) < 0) return false;
    // Growing can move the records to another array, so data is set again, and pointers into the
    // old records must not be used after this call.
    data = block;
    return true;
}

int32_t CHatchingList::StoredSeed() {
    const long used = Count();
    // Only a changed count is noticed here. A change that keeps the count has to be reported
    // through SeedChanged.
    if (seeded != used) {
        id_seed = 0;
        for (long i = 0; i < used; ++i) id_seed = listcommon::WrapAdd(id_seed, hatchset::SeedOf(data[i]));
        seeded = used;
    }
    return id_seed;
}

void CHatchingList::SeedChanged(int32_t before, int32_t after) {
    if (seeded != Count()) return;  // summed again at the next append
    // A seed going from 40 to 55 raises the sum by 15, without a walk over the list.
    id_seed = listcommon::WrapAdd(id_seed, listcommon::WrapSubtract(after, before));
}

int CHatchingList::FreeMemory() {
    Empty();
    return 1;
}

void CHatchingList::Empty() {
    // Records in an array that other code put in data are not the list's, so their figure arrays
    // are left alone; only the list's own block is released.
    if (data != nullptr && data == block) {
        const long used = Count();
        for (long i = 0; i < used; ++i) hatchset::ReleaseArrays(&data[i]);
    }
    listcommon::ReleaseStore(block, no_block);
    data = nullptr;
    No = 0;
    id_seed = 0;
    seeded = 0;
}

int CHatchingList::MakeHatching(HATCH* h) {
    if (h == nullptr || !hatchset::IsSound(*h) || !OwnsData()) return 0;
    HATCH stored = *h;
    // Copying and growing both come before the first change to h or to the stored records, so a
    // failure in either can still answer 0 with nothing changed.
    if (!hatchset::CopyArrays(*h, &stored)) return 0;
    if (!AllocateMemory()) {
        hatchset::ReleaseArrays(&stored);
        return 0;
    }
    // StoredSeed also brings the running sum up to date for the present records, which the
    // addition further down relies on.
    const int32_t base = listcommon::WrapAdd(static_cast<int32_t>(GetTickCount()), StoredSeed());
    const int32_t first = listcommon::TakeIds(base, hatchset::IdSpan(*h));
    hatchset::NumberPattern(h, first);
    // The copy was made before the ids existed, so it is numbered separately, from the same first
    // id as h.
    hatchset::NumberPattern(&stored, first);
    listcommon::CopyFieldText(stored.head.text, sizeof stored.head.text, h->head.text, sizeof h->head.text);
    const long used = Count();
    // The slot now owns the copied arrays; `stored` must not be released after this.
    data[used] = stored;
    No = static_cast<int32_t>(used + 1);
    id_seed = listcommon::WrapAdd(id_seed, hatchset::SeedOf(stored));
    seeded = used + 1;
    return 1;
}

bool CHatchingList::Install(HATCH* records, long count) {
    HATCH* fresh = nullptr;
    long capacity = 0;
    // The new array is reserved while the old list still stands, so a failure loses nothing. A
    // count of 0 skips this and leaves the list empty.
    if (count > 0 && !listcommon::ReserveStore(fresh, 0, capacity, count)) return false;
    // Has to run before block is replaced, because it releases the array block points to. It also
    // sets id_seed to 0 for the loop below.
    Empty();
    block = fresh;
    no_block = capacity;
    data = fresh;
    // Each hatching's ids are proposed from the hatchings before it, as
    // appending them one by one would; the running sum keeps a large read
    // linear.
    for (long i = 0; i < count; ++i) {
        HATCH& h = data[i];
        // A plain copy that takes over the array pointers, so the caller must not release them
        // once this has succeeded.
        h = records[i];
        // id_seed holds only the earlier hatchings here: with seeds 10, 20 and 30 the bases are
        // the tick count plus 0, 10 and 30.
        const int32_t base = listcommon::WrapAdd(static_cast<int32_t>(GetTickCount()), id_seed);
        hatchset::NumberPattern(&h, listcommon::TakeIds(base, hatchset::IdSpan(h)));
        id_seed = listcommon::WrapAdd(id_seed, hatchset::SeedOf(h));
    }
    No = static_cast<int32_t>(count);
    seeded = count;
    return true;
}

int CHatchingList::Delete(long i) {
    const long used = Count();
    if (!OwnsData() || !listcommon::IsIndexIn(i, used)) return 0;
    // Erasing draws from the figure arrays, and the seed below reads them too, so both come before
    // the release.
    hatchset::ErasePattern(data[i]);
    const bool tracked = seeded == used;
    const int32_t seed = hatchset::SeedOf(data[i]);
    hatchset::ReleaseArrays(&data[i]);
    // Deleting record 1 of four puts record 3 in slot 1, so indexes held by callers may name
    // another hatching afterwards.
    listcommon::MoveLastInto(data, i, used);
    // After the move the last slot still holds the same array pointers as slot i; clearing it
    // leaves each array with one owner.
    std::memset(&data[used - 1], 0, sizeof(HATCH));
    No = static_cast<int32_t>(used - 1);
    if (tracked) {
        id_seed = listcommon::WrapSubtract(id_seed, seed);
        seeded = used - 1;
    }
    if (No == 0) {
        listcommon::ReleaseStore(block, no_block);
        data = nullptr;
        id_seed = 0;
        seeded = 0;
    }
    return 1;
}

// ---------------------------------------------------------------- questions

int CHatchingList::GetGroup(long i) {
    if (!listcommon::IsIndexIn(i, Count())) return listcommon::kNoGroup;
    // A hatching without pattern figures passes a null header on, and the answer for none then
    // comes from GroupOf.
    return listcommon::GroupOf(hatchset::FirstPatternHeader(data[i]));
}

int CHatchingList::GetLayer(long i) {
    if (!listcommon::IsIndexIn(i, Count())) return listcommon::kNoGroup;
    return listcommon::LayerOf(hatchset::FirstPatternHeader(data[i]));
}

int CHatchingList::IsRectData(long i, const DPT* c1, const DPT* c2) {
    // Missing corners answer 0 just like a rectangle that touches nothing.
    if (!listcommon::IsIndexIn(i, Count()) || c1 == nullptr || c2 == nullptr) return 0;
    return hatchset::PatternTouches(data[i], *c1, *c2) ? 1 : 0;
}

int CHatchingList::GetOutsideRect(const HATCH* h, DPT* min, DPT* max) {
    if (h == nullptr || min == nullptr || max == nullptr) return 0;
    // The result of BoundaryBox is dropped, so a caller can recognise a hatching without a
    // boundary only by corners it set beforehand.
    hatchset::BoundaryBox(*h, min, max);
    return 1;
}

int CHatchingList::GetOutsideRect(long i, DPT* min, DPT* max) {
    if (!listcommon::IsIndexIn(i, Count())) return 0;
    // Passing a pointer selects the overload for a record, which also checks min and max.
    return GetOutsideRect(&data[i], min, max);
}

int CHatchingList::GetOutsideRect(DPT* min, DPT* max) {
    const long used = Count();
    if (used == 0 || min == nullptr || max == nullptr) return 0;
    // The false from BoundaryBox marks a hatching that adds nothing to the common box.
    const auto boxOf = [](long i, DPT* lo, DPT* hi) { return hatchset::BoundaryBox(data[i], lo, hi); };
    listcommon::BoxAroundAll(used, boxOf, min, max);
    return 1;
}
