// The steel store: growth, emptying, appending with figure ids, deleting
// with the erase on screen, the group, layer and rectangle questions, and
// the extents.
#include "steelset/steelset.h"

#include <algorithm>
#include <cstring>

#include "listcommon/figures.h"
#include "listcommon/staging.h"
#include "listcommon/store.h"
#include "steel_internal.h"

STEEL* CSteelList::data = nullptr;
int32_t CSteelList::No = 0;
// The capacity of data in records. It belongs to the array, so whatever replaces or releases data
// has to update it in the same step.
long CSteelList::no_block = 0;
int32_t CSteelList::id_seed = 0;

CSteelList::CSteelList() = default;

CSteelList::~CSteelList() = default;

namespace steelset {

// Slot 0 is read even when the count is zero. Delete subtracts what this gives at that time, so
// code that changes a stored member's first line or circle must adjust id_seed as well, or the sum
// drifts.
int32_t SeedOf(const STEEL& rec) { return listcommon::SeedOfFirstSlots(rec.lines[0], rec.circles[0]); }

bool CountsOfKind(int kind, STL_NO* counts) {
    // Lines and circles of each kind's outline, as the steel commands build it.
    static constexpr STL_NO kCounts[kKindCount] = {{12, 4}, {8, 8}, {0, 2}, {8, 4}, {12, 8}, {6, 3}};
    if (kind < 0 || kind >= kKindCount) return false;
    *counts = kCounts[kind];
    return true;
}

bool CountsUsable(const STL_NO& counts) {
    return listcommon::CountFits(counts.line_count, kElementFigures) &&
           listcommon::CountFits(counts.circle_count, kElementFigures);
}

void NumberFigures(const STL_NO& counts, LINE* lines, CIRL* circles, int32_t proposedBase) {
    const int32_t lineCount = counts.line_count;
    const int32_t circleCount = counts.circle_count;
    // Lines and circles count up from the same first id, so the block needs only the larger count.
    // An H-section with 12 lines and 4 circles takes 12 ids: its lines get first to first + 11,
    // its circles first to first + 3.
    const int32_t first = listcommon::TakeIds(proposedBase, std::max(lineCount, circleCount));
    for (int32_t i = 0; i < counts.line_count; ++i) {
        lines[i].header.id = first + i;
        lines[i].header.flag = kSteelFlag;
    }
    for (int32_t i = 0; i < counts.circle_count; ++i) {
        circles[i].header.id = first + i;
        circles[i].header.flag = kSteelFlag;
    }
}

}  // namespace steelset

namespace {

// The parameters as stored: the text always ends within its field.
void StoreParam(STEEL* rec, const B_STEEL& param) {
    rec->param = param;
    listcommon::CopyFieldText(rec->param.text, sizeof rec->param.text, param.text, sizeof param.text);
}

// The box starts as a single point of the member, because widening only ever grows it; starting
// from zeros would pull the origin into every box.
void SeedBox(const DPT& seed, DPT* lo, DPT* hi) {
    *lo = seed;
    *hi = seed;
}

// The seed of a member's box: its first line's start, else its first
// circle slot's centre.
DPT BoxSeed(const STEEL& rec) {
    // A pipe has no lines and starts from its first circle. A stored member without any figures
    // has a cleared slot there, which gives the point (0, 0).
    if (rec.counts.line_count >= 1) return {rec.lines[0].x1, rec.lines[0].y1};
    return {rec.circles[0].x, rec.circles[0].y};
}

void WidenByMember(const STEEL& rec, DPT* lo, DPT* hi) {
    // A record handed in by a caller has not passed the append's count check, so the counts are
    // brought into range before they bound the loops.
    const int32_t lines = listcommon::UsableCount(rec.counts.line_count, kElementFigures);
    const int32_t circles = listcommon::UsableCount(rec.counts.circle_count, kElementFigures);
    for (int32_t k = 0; k < lines; ++k) listcommon::WidenByLine(rec.lines[k], lo, hi);
    for (int32_t k = 0; k < circles; ++k) listcommon::WidenByArc(rec.circles[k], lo, hi);
}

}  // namespace

int CSteelList::AllocateMemory() { return listcommon::GrowStore(data, No, no_block); }

int CSteelList::Reserve(long more) {
    // Zero or less asks for nothing and counts as done. Otherwise the store is asked for a total:
    // with 250 held and 100 more, room for 350.
    return more <= 0 || listcommon::ReserveStore(data, No, no_block, No + more) ? 1 : 0;
}

int CSteelList::FreeMemory() {
    listcommon::ReleaseStore(data, no_block);
    No = 0;
    // The seed has to go with the members it sums, or ids of later appends would still be shifted
    // by members that are gone.
    id_seed = 0;
    return 1;
}

// The slot is cleared first, so that no figure of a record that once lay
// there lingers beyond the new member's counts (5.0 files hold whole
// records).
int CSteelList::MakePillar(const B_STEEL* param, const STL_NO* counts, LINE* line, CIRL* cirl) {
    if (param == nullptr || counts == nullptr || !steelset::CountsUsable(*counts)) return 0;
    if ((counts->line_count > 0 && line == nullptr) || (counts->circle_count > 0 && cirl == nullptr)) {
        return 0;
    }
    // Growing may move the array, so the slot is looked up only afterwards; and since numbering
    // comes later too, a failed growth leaves the caller's ids alone.
    if (AllocateMemory() < 0) return 0;
    listcommon::IdSeedSum base;
    // The proposed base leaves out the new member's own slots, which join id_seed only at the end.
    // The addition wraps, so a large sum cannot overflow a signed integer.
    steelset::NumberFigures(*counts, line, cirl, listcommon::WrapAdd(base.ProposedBase(), id_seed));
    STEEL& slot = data[No];
    std::memset(&slot, 0, sizeof slot);
    StoreParam(&slot, *param);
    slot.counts = *counts;
    // A null array is allowed with a zero count, and memcpy must not be given a null pointer even
    // for zero bytes.
    if (counts->line_count > 0) {
        std::memcpy(slot.lines, line, static_cast<size_t>(counts->line_count) * sizeof(LINE));
    }
    if (counts->circle_count > 0) {
        std::memcpy(slot.circles, cirl, static_cast<size_t>(counts->circle_count) * sizeof(CIRL));
    }
    ++No;
    id_seed = listcommon::WrapAdd(id_seed, steelset::SeedOf(slot));
    return 1;
}

int CSteelList::MakePillar(const B_STEEL* param, LINE* line, CIRL* cirl) {
    STL_NO counts{};
    if (param == nullptr || !steelset::CountsOfKind(param->kind, &counts)) return 0;
    // The inner overload checks this too, but the lines are measured before it is called. For a
    // pipe (0 lines, 2 circles) line may be null.
    if ((counts.line_count > 0 && line == nullptr) || (counts.circle_count > 0 && cirl == nullptr)) {
        return 0;
    }
    // Room first, so that a refusal leaves the caller's figures untouched.
    if (AllocateMemory() < 0) return 0;
    for (int32_t i = 0; i < counts.line_count; ++i) listcommon::MeasureLine(&line[i]);
    // The inner call asks for room again and finds the slot made above, so the array does not grow
    // twice.
    return MakePillar(param, &counts, line, cirl);
}

// Nothing here can refuse, so the readers must have checked all counts before. Each member's base
// includes the first slots of the members before it, just as if they had been appended one by one.
void CSteelList::CommitRead(STEEL* records, int32_t count, long capacity) {
    listcommon::IdSeedSum seeds;
    for (int32_t i = 0; i < count; ++i) {
        STEEL& rec = records[i];
        steelset::NumberFigures(rec.counts, rec.lines, rec.circles, seeds.ProposedBase());
        seeds.AddFirstSlots(rec.lines[0], rec.circles[0]);
    }
    // The old array is released before data is overwritten, as its address would otherwise be
    // lost.
    listcommon::ReleaseStore(data, no_block);
    data = records;
    no_block = capacity;
    No = count;
    id_seed = seeds.Sum();
}

int CSteelList::Delete(long i) {
    if (!listcommon::IsIndexIn(i, No)) return 0;
    const STEEL& rec = data[i];
    {
        // The inner block ends the eraser's life while the record is still in its slot, before
        // another one is moved over it.
        listcommon::FigureEraser erase;
        erase.Lines(rec.lines, rec.counts.line_count, kElementFigures);
        erase.Circles(rec.circles, rec.counts.circle_count, kElementFigures);
    }
    // rec refers to the slot itself, so its seed must be taken out before the move; afterwards it
    // would name the former last member.
    id_seed = listcommon::WrapSubtract(id_seed, steelset::SeedOf(rec));
    // Indices shift here: with 5 members, Delete(1) puts member 4 into slot 1 and leaves 4. A
    // caller that deletes several by index should go from the highest down.
    listcommon::MoveLastInto(data, i, No);
    --No;
    return 1;
}

int CSteelList::GetGroup(long i) {
    if (!listcommon::IsIndexIn(i, No)) return listcommon::kNoGroup;
    const STEEL& rec = data[i];
    return listcommon::GroupOf(listcommon::FirstFigureHeader(rec.lines, rec.counts.line_count, rec.circles,
                                                             rec.counts.circle_count));
}

int CSteelList::GetLayer(long i) {
    // A missing layer is reported with the same value as a missing group.
    if (!listcommon::IsIndexIn(i, No)) return listcommon::kNoGroup;
    const STEEL& rec = data[i];
    return listcommon::LayerOf(listcommon::FirstFigureHeader(rec.lines, rec.counts.line_count, rec.circles,
                                                             rec.counts.circle_count));
}

int CSteelList::IsRectData(long i, const DPT* c1, const DPT* c2) {
    if (!listcommon::IsIndexIn(i, No) || c1 == nullptr || c2 == nullptr) return 0;
    const STEEL& rec = data[i];
    const listcommon::RectProbe probe(c1, c2);
    // The circles are tested only when no line touches.
    if (probe.AnyLine(rec.lines, rec.counts.line_count, kElementFigures)) return 1;
    return probe.AnyCircle(rec.circles, rec.counts.circle_count, kElementFigures) ? 1 : 0;
}

int CSteelList::GetOutsideRect(const STEEL* rec, DPT* lo, DPT* hi) {
    if (rec == nullptr || lo == nullptr || hi == nullptr) return 0;
    SeedBox(BoxSeed(*rec), lo, hi);
    WidenByMember(*rec, lo, hi);
    return 1;
}

int CSteelList::GetOutsideRect(long i, DPT* lo, DPT* hi) {
    if (!listcommon::IsIndexIn(i, No)) return 0;
    // The index is checked before the address is formed; null corners are refused by the overload
    // called here.
    return GetOutsideRect(&data[i], lo, hi);
}

int CSteelList::GetOutsideRect(DPT* lo, DPT* hi) {
    if (No < 1 || lo == nullptr || hi == nullptr) return 0;
    SeedBox(BoxSeed(data[0]), lo, hi);
    // Member 0 is visited again because the seed took in only one of its points.
    for (int32_t i = 0; i < No; ++i) WidenByMember(data[i], lo, hi);
    return 1;
}
