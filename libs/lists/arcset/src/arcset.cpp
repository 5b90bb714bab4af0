// The store of the architectural objects: growth, emptying, appending with
// figure ids, deleting and removing figures with the erase on screen, the
// group, layer and rectangle questions, and the extents.
#include "arcset/arcset.h"

#include <algorithm>
#include <cstring>

#include "arc_internal.h"
#include "listcommon/figure_edits.h"
#include "listcommon/figures.h"
#include "listcommon/staging.h"
#include "listcommon/store.h"
#include "platform/clock.h"

// Keeps the list as one process-wide array of fixed-size records, held in static members that
// every list object shares. Appending grows the array, numbers the caller's figures and copies
// them into the slot after the last used one; a section read instead swaps in a whole staged
// array. A running sum of per-record id seeds accompanies the array and, with the tick count,
// proposes the ids of the next append. Each edit therefore brings that sum up to date first,
// changes the records and the count, and then books the difference.
ARCOBJ* CArcObjList::data = nullptr;
int32_t CArcObjList::No = 0;
// The array this class allocated itself. While `data` points elsewhere the records are borrowed,
// and the list neither grows them nor deletes from them.
ARCOBJ* CArcObjList::block = nullptr;
long CArcObjList::no_block = 0;
int32_t CArcObjList::id_seed = 0;
// With seed_count, the key of the cached id_seed: the sum counts as current only while both match
// the array and the count in use.
const ARCOBJ* CArcObjList::seed_data = nullptr;
long CArcObjList::seed_count = 0;

CArcObjList::CArcObjList() = default;

CArcObjList::~CArcObjList() = default;

namespace arcset {

// Only slot 0 of each kind enters the seed, so removing a later figure leaves it unchanged.
int32_t SeedOf(const ARCOBJ& rec) { return listcommon::SeedOfFirstSlots(rec.lines[0], rec.circles[0]); }

bool CountsUsable(const ARC_NO& counts) {
    return listcommon::CountFits(counts.line_count, kArcObjFigures) &&
           listcommon::CountFits(counts.circle_count, kArcObjFigures);
}

void NumberFigures(const ARC_NO& counts, LINE* lines, CIRL* circles, int32_t proposedBase) {
    // Lines and circles share ids, so the larger count is enough: with 2 lines, 3 circles and a
    // first id of 1000, the lines get 1000 and 1001, the circles 1000 to 1002.
    const int32_t first = listcommon::TakeIds(proposedBase, std::max(counts.line_count, counts.circle_count));
    for (int32_t k = 0; k < counts.line_count; ++k) {
        lines[k].header.id = first + k;
        lines[k].header.flag = CArcObjList::kKindCode;
    }
    for (int32_t k = 0; k < counts.circle_count; ++k) {
        circles[k].header.id = first + k;
        circles[k].header.flag = CArcObjList::kKindCode;
    }
}

// The counts must already be usable, since they serve as indexes here. A full count of 100 clears
// zero bytes.
void ClearUnusedSlots(ARCOBJ* rec) {
    const int32_t lines = rec->counts.line_count;
    const int32_t circles = rec->counts.circle_count;
    std::memset(&rec->lines[lines], 0, static_cast<size_t>(kArcObjFigures - lines) * sizeof(LINE));
    std::memset(&rec->circles[circles], 0, static_cast<size_t>(kArcObjFigures - circles) * sizeof(CIRL));
}

}  // namespace arcset

namespace {

int32_t LinesOf(const ARCOBJ& rec) { return listcommon::UsableCount(rec.counts.line_count, kArcObjFigures); }
int32_t CirclesOf(const ARCOBJ& rec) {
    return listcommon::UsableCount(rec.counts.circle_count, kArcObjFigures);
}

// Where an object's box starts: its first line's start, else the first
// point of its first arc, else line slot 0's start.
DPT BoxSeed(const ARCOBJ& rec) {
    // The box has to start on a point of the object itself; starting at the origin would stretch
    // it to (0, 0).
    if (LinesOf(rec) == 0 && CirclesOf(rec) > 0) {
        DPT points[5];
        listcommon::ArcExtentPoints(rec.circles[0], points);
        return points[0];
    }
    return {rec.lines[0].x1, rec.lines[0].y1};
}

void WidenByObject(const ARCOBJ& rec, DPT* lo, DPT* hi) {
    // The loops run on the bounded counts, because a record in a borrowed array has not passed the
    // append's check.
    const int32_t lines = LinesOf(rec);
    const int32_t circles = CirclesOf(rec);
    for (int32_t k = 0; k < lines; ++k) listcommon::WidenByLine(rec.lines[k], lo, hi);
    for (int32_t k = 0; k < circles; ++k) listcommon::WidenByArc(rec.circles[k], lo, hi);
}

const H_FIG* FirstHeader(const ARCOBJ& rec) {
    return listcommon::FirstFigureHeader(rec.lines, LinesOf(rec), rec.circles, CirclesOf(rec));
}

}  // namespace

// ---------------------------------------------------------------- store

long CArcObjList::Count() {
    // For its own array the count is held within the allocated capacity; for a borrowed one the
    // capacity is unknown, so only a negative No is corrected, to 0.
    if (data == nullptr) return 0;
    if (data == block) return std::clamp<long>(No, 0, no_block);
    return std::max<long>(No, 0);
}

// A null `data` counts as owned, which lets the first append allocate.
bool CArcObjList::OwnsData() { return data == nullptr || data == block; }

int CArcObjList::AllocateMemory() {
    if (!OwnsData()) return -1;
    // Growing may replace `block`, so the old address is kept to tell whether the cached seed
    // belonged to it.
    const ARCOBJ* before = block;
    const int grown = listcommon::GrowStore(block, Count(), no_block);
    if (grown < 0) return -1;
    // The running seed follows its records into the new array.
    if (seed_data == before && data == before) seed_data = block;
    data = block;
    return grown;
}

int32_t CArcObjList::StoredSeed() {
    const long used = Count();
    // A change made in place keeps both pointer and count, so this test cannot notice it. Edits
    // must call this before touching a record and AddSeed afterwards.
    if (seed_data != data || seed_count != used) {
        int32_t sum = 0;
        for (long i = 0; i < used; ++i) sum = listcommon::WrapAdd(sum, arcset::SeedOf(data[i]));
        id_seed = sum;
        seed_data = data;
        seed_count = used;
    }
    return id_seed;
}

// Marks the sum as current for the present array and count, so No must be updated before the call.
// A negated seed takes a record out again.
void CArcObjList::AddSeed(int32_t seed) {
    id_seed = listcommon::WrapAdd(id_seed, seed);
    seed_data = data;
    seed_count = Count();
}

int CArcObjList::FreeMemory() {
    // Releases only the list's own block; a borrowed array is merely let go.
    listcommon::ReleaseStore(block, no_block);
    data = nullptr;
    No = 0;
    id_seed = 0;
    seed_data = nullptr;
    seed_count = 0;
    return 1;
}

int CArcObjList::MakeArcObject(const B_ARCOBJ* param, int lineCount, LINE* lines, int circleCount,
                               CIRL* circles) {
    const ARC_NO counts{lineCount, circleCount};
    return MakeArcObject(param, &counts, lines, circles);
}

// The slot is cleared first, so that no figure of a record that once lay
// there lingers beyond the new object's counts (5.0 files hold whole
// records).
int CArcObjList::MakeArcObject(const B_ARCOBJ* param, const ARC_NO* counts, LINE* lines, CIRL* circles) {
    if (param == nullptr || counts == nullptr || !arcset::CountsUsable(*counts)) return 0;
    if ((counts->line_count > 0 && lines == nullptr) || (counts->circle_count > 0 && circles == nullptr)) {
        return 0;
    }
    if (AllocateMemory() < 0) return 0;
    // With a tick count of 1000 and a stored sum of 50 the proposed base is 1050. The call also
    // refreshes the sum that AddSeed extends below.
    const int32_t base = listcommon::WrapAdd(static_cast<int32_t>(GetTickCount()), StoredSeed());
    // The ids go into the caller's arrays before the copy, so the caller's figures and the stored
    // ones carry the same ids.
    arcset::NumberFigures(*counts, lines, circles, base);
    const long used = Count();
    ARCOBJ& slot = data[used];
    std::memset(&slot, 0, sizeof slot);
    slot.param = *param;
    listcommon::CopyFieldText(slot.param.text, sizeof slot.param.text, param->text, sizeof param->text);
    slot.counts = *counts;
    if (counts->line_count > 0) {
        std::memcpy(slot.lines, lines, static_cast<size_t>(counts->line_count) * sizeof(LINE));
    }
    if (counts->circle_count > 0) {
        std::memcpy(slot.circles, circles, static_cast<size_t>(counts->circle_count) * sizeof(CIRL));
    }
    No = static_cast<int32_t>(used + 1);
    AddSeed(arcset::SeedOf(slot));
    return 1;
}

// Takes ownership of `records`, which must have usable counts. The old block is released only
// after the new records are numbered.
void CArcObjList::CommitRead(ARCOBJ* records, int32_t count, long capacity) {
    listcommon::IdSeedSum seeds;
    for (int32_t i = 0; i < count; ++i) {
        ARCOBJ& rec = records[i];
        // Each record's base comes from the seeds of those before it, so the sum grows exactly as
        // the stored one would.
        arcset::NumberFigures(rec.counts, rec.lines, rec.circles, seeds.ProposedBase());
        seeds.AddFirstSlots(rec.lines[0], rec.circles[0]);
    }
    listcommon::ReleaseStore(block, no_block);
    block = records;
    no_block = capacity;
    data = records;
    No = count;
    id_seed = seeds.Sum();
    seed_data = data;
    seed_count = count;
}

// ---------------------------------------------------------------- edits

int CArcObjList::Delete(long i) {
    const long used = Count();
    if (!OwnsData() || !listcommon::IsIndexIn(i, used)) return 0;
    const ARCOBJ& rec = data[i];
    {
        // The inner scope ends the eraser's life before the record it reads is overwritten.
        listcommon::FigureEraser erase;
        erase.Lines(rec.lines, rec.counts.line_count, kArcObjFigures);
        erase.Circles(rec.circles, rec.counts.circle_count, kArcObjFigures);
    }
    // Read before the move, because `rec` refers to slot i, which then holds another object.
    // Deleting 0 of 3 puts object 2 in slot 0, so indexes are not stable across a delete.
    const int32_t seed = arcset::SeedOf(rec);
    StoredSeed();
    listcommon::MoveLastInto(data, i, used);
    std::memset(&data[used - 1], 0, sizeof(ARCOBJ));
    No = static_cast<int32_t>(used - 1);
    AddSeed(listcommon::WrapSubtract(0, seed));
    return 1;
}

// The stored line is erased, not the given one: the caller may hand over a
// line that only carries the id.
int CArcObjList::Remove(int i, LINE* line) {
    if (!listcommon::IsIndexIn(i, Count()) || line == nullptr) return 0;
    ARCOBJ& rec = data[i];
    listcommon::FigureSlots<LINE> lines{rec.lines, rec.counts.line_count, kArcObjFigures};
    const int32_t before = arcset::SeedOf(rec);
    StoredSeed();
    LINE removed;
    // An unknown id still returns 1 and changes nothing; 0 is kept for a bad index or a null
    // pointer.
    if (!listcommon::RemoveById(lines, line->header.id, &removed)) return 1;
    listcommon::FigureEraser().Lines(&removed, 1, 1);
    rec.counts.line_count = lines.count;
    // The difference is zero unless the removal changed what the first slots contribute.
    AddSeed(listcommon::WrapSubtract(arcset::SeedOf(rec), before));
    return 1;
}

int CArcObjList::Remove(int i, CIRL* circle) {
    if (!listcommon::IsIndexIn(i, Count()) || circle == nullptr) return 0;
    ARCOBJ& rec = data[i];
    listcommon::FigureSlots<CIRL> circles{rec.circles, rec.counts.circle_count, kArcObjFigures};
    const int32_t before = arcset::SeedOf(rec);
    StoredSeed();
    CIRL removed;
    if (!listcommon::RemoveById(circles, circle->header.id, &removed)) return 1;
    listcommon::FigureEraser().Circles(&removed, 1, 1);
    rec.counts.circle_count = circles.count;
    AddSeed(listcommon::WrapSubtract(arcset::SeedOf(rec), before));
    return 1;
}

// ---------------------------------------------------------------- questions

int CArcObjList::GetGroup(long i) {
    // The first figure answers for the whole object.
    if (!listcommon::IsIndexIn(i, Count())) return listcommon::kNoGroup;
    return listcommon::GroupOf(FirstHeader(data[i]));
}

int CArcObjList::GetLayer(long i) {
    if (!listcommon::IsIndexIn(i, Count())) return listcommon::kNoGroup;
    return listcommon::LayerOf(FirstHeader(data[i]));
}

int CArcObjList::IsRectData(long i, const DPT* c1, const DPT* c2) {
    if (!listcommon::IsIndexIn(i, Count()) || c1 == nullptr || c2 == nullptr) return 0;
    const ARCOBJ& rec = data[i];
    const listcommon::RectProbe probe(c1, c2);
    // One figure that meets the rectangle is enough, so circles are tested only when no line does.
    if (probe.AnyLine(rec.lines, rec.counts.line_count, kArcObjFigures)) return 1;
    return probe.AnyCircle(rec.circles, rec.counts.circle_count, kArcObjFigures) ? 1 : 0;
}

int CArcObjList::GetOutsideRect(const ARCOBJ* rec, DPT* min, DPT* max) {
    // On failure the caller's corners stay untouched.
    if (rec == nullptr || min == nullptr || max == nullptr) return 0;
    *min = *max = BoxSeed(*rec);
    WidenByObject(*rec, min, max);
    return 1;
}

int CArcObjList::GetOutsideRect(long i, DPT* min, DPT* max) {
    if (!listcommon::IsIndexIn(i, Count())) return 0;
    return GetOutsideRect(&data[i], min, max);
}

int CArcObjList::GetOutsideRect(DPT* min, DPT* max) {
    const long used = Count();
    if (used < 1 || min == nullptr || max == nullptr) return 0;
    *min = *max = BoxSeed(data[0]);
    // Starts again at object 0, since the seed covered just one of its points.
    for (long i = 0; i < used; ++i) WidenByObject(data[i], min, max);
    return 1;
}
