// The pillar store: growth, emptying, appending with figure ids, deleting
// with the erase on screen, and the group, layer and rectangle questions.
#include "pillarset/pillarset.h"

#include <algorithm>
#include <cstring>

#include "listcommon/figures.h"
#include "listcommon/store.h"
#include "pillar_internal.h"

// The store is static: all CPillarList objects see the same pillars. The first No records of data
// are in use and no_block is the capacity kept beside them.
PILLAR* CPillarList::data = nullptr;
int32_t CPillarList::No = 0;
long CPillarList::no_block = 0;
// The wrapping sum of SeedOf over the stored pillars. Whatever changes slot 0 of a pillar's lines
// or circles must take the old seed out and put the new one in, or later id bases drift.
int32_t CPillarList::id_seed = 0;

CPillarList::CPillarList() = default;

// Destroying a list object leaves the shared store alone; FreeMemory is what empties it.
CPillarList::~CPillarList() = default;

namespace pillarset {

// Reads slot 0 of both arrays whatever the counts are, so an edit that changes slot 0 changes the
// seed.
int32_t SeedOf(const PILLAR& rec) { return listcommon::SeedOfFirstSlots(rec.lines[0], rec.circles[0]); }

bool IsSrcOrOther(const B_PILLAR& param) {
    return MaterialIs(param, kMaterialSrc) || MaterialIs(param, kMaterialOther);
}

bool MaterialIs(const B_PILLAR& param, const char* material) {
    const size_t length = std::strlen(material);
    // The length is bounded by the field, so a text filling it without a terminator is handled.
    // Lengths are compared first, so a longer text with the same start does not match: "SRCX" has
    // length 4 against 3 for "SRC".
    return strnlen(param.material, sizeof param.material) == length &&
           std::memcmp(param.material, material, length) == 0;
}

bool FigureCountsUsable(const PILLAR& rec) {
    return listcommon::CountFits(rec.line_count, kElementFigures) &&
           listcommon::CountFits(rec.circle_count, kElementFigures);
}

void NumberFigures(PILLAR* rec, int32_t proposedBase) {
    // Copied before the numbering, so the second side gets ids and a finish flag of its own
    // instead of those of side 0.
    if (!IsSrcOrOther(rec->param)) rec->outline[1] = rec->outline[0];
    const bool circular = rec->circle_count != 0;
    const bool hasPoint = rec->point_flag > 0;
    const int32_t outlineFigures = circular ? 2 : 8;
    // Figures of different kinds share ids, so the span is the largest need and not the sum. The
    // mark uses first + 2 and so needs 3. Eight lines with a mark take 8 ids, ten lines take 10,
    // and two circles with a mark take 3.
    const int32_t span = std::max({outlineFigures, hasPoint ? 3 : 0, rec->line_count, rec->circle_count});
    const int32_t first = listcommon::TakeIds(proposedBase, span);

    // k runs on across both sides: outline lines get first to first + 3 on side 0 and first + 4 to
    // first + 7 on side 1, matching the ids of lines[0] to lines[7].
    int32_t k = 0;
    for (int side = 0; side < 2; ++side) {
        const uint8_t flag = side == 0 ? kPillarFlag : kFinishFlag;
        if (circular) {
            rec->outline[side].circle.header.id = first + k++;
            rec->outline[side].circle.header.flag = flag;
        } else {
            for (LINE& line : rec->outline[side].lines) {
                line.header.id = first + k++;
                line.header.flag = flag;
            }
        }
    }
    if (hasPoint) {
        rec->point.header.id = first + 2;
        rec->point.header.flag = kPillarFlag;
    }
    for (int32_t i = 0; i < rec->line_count; ++i) {
        rec->lines[i].header.id = first + i;
        rec->lines[i].header.flag = kPillarFlag;
    }
    for (int32_t i = 0; i < rec->circle_count; ++i) {
        rec->circles[i].header.id = first + i;
        rec->circles[i].header.flag = kPillarFlag;
    }
    if (circular) {
        rec->lines[1].header.flag = kFinishFlag;
        rec->circles[1].header.flag = kFinishFlag;
    } else {
        for (int i = 4; i < 8; ++i) rec->lines[i].header.flag = kFinishFlag;
    }
}

}  // namespace pillarset

int CPillarList::AllocateMemory() { return listcommon::GrowStore(data, No, no_block); }

int CPillarList::Reserve(long more) {
    // Asking for no room, or less, succeeds without touching the store.
    return more <= 0 || listcommon::ReserveStore(data, No, no_block, No + more) ? 1 : 0;
}

int CPillarList::FreeMemory() {
    listcommon::ReleaseStore(data, no_block);
    No = 0;
    // The seed is a sum over stored pillars, so it goes back to 0 together with the count.
    id_seed = 0;
    return 1;
}

int CPillarList::MakePillar(PILLAR* rec) {
    if (rec == nullptr || !pillarset::FigureCountsUsable(*rec)) return 0;
    if (AllocateMemory() < 0) return 0;
    listcommon::IdSeedSum base;
    // Numbers the caller's record before it is copied, so the caller sees the new ids as well.
    // With a proposed base of 1000 and stored seeds adding up to 150, the ids are proposed from
    // 1150.
    pillarset::NumberFigures(rec, listcommon::WrapAdd(base.ProposedBase(), id_seed));
    std::memcpy(&data[No], rec, sizeof(PILLAR));
    ++No;
    id_seed = listcommon::WrapAdd(id_seed, pillarset::SeedOf(*rec));
    return 1;
}

int CPillarList::RestoreFigures(long i, const PILLAR& recorded) {
    if (!listcommon::IsIndexIn(i, No) || !pillarset::FigureCountsUsable(recorded)) return 0;
    PILLAR& rec = data[i];
    // The outline is not restored below, so the record has to keep its form: a switch between
    // circles and lines would leave an outline of the other kind.
    if ((rec.circle_count != 0) != (recorded.circle_count != 0)) return 0;
    // Must come before the figures are overwritten, while the old seed can still be computed. The
    // pillar's own seed is then also absent from the base of its new ids.
    id_seed = listcommon::WrapSubtract(id_seed, pillarset::SeedOf(rec));
    rec.point_flag = recorded.point_flag;
    rec.point = recorded.point;
    rec.line_count = recorded.line_count;
    rec.circle_count = recorded.circle_count;
    std::memcpy(rec.lines, recorded.lines, sizeof rec.lines);
    std::memcpy(rec.circles, recorded.circles, sizeof rec.circles);
    listcommon::IdSeedSum base;
    pillarset::NumberFigures(&rec, listcommon::WrapAdd(base.ProposedBase(), id_seed));
    id_seed = listcommon::WrapAdd(id_seed, pillarset::SeedOf(rec));
    return 1;
}

void CPillarList::CommitRead(PILLAR* records, int32_t count, long capacity) {
    listcommon::IdSeedSum seeds;
    for (int32_t i = 0; i < count; ++i) {
        // Each base holds the seeds of the records before it, as if the pillars had been added one
        // by one to an empty list. The counts must have been checked by the reader.
        pillarset::NumberFigures(&records[i], seeds.ProposedBase());
        seeds.AddFirstSlots(records[i].lines[0], records[i].circles[0]);
    }
    listcommon::ReleaseStore(data, no_block);
    // The list takes over the staged array here; the old one was released just above.
    data = records;
    no_block = capacity;
    No = count;
    id_seed = seeds.Sum();
}

int CPillarList::Delete(long i) {
    if (!listcommon::IsIndexIn(i, No)) return 0;
    const PILLAR& rec = data[i];
    {
        // The block ends the eraser's life before the record is changed below.
        listcommon::FigureEraser erase;
        if (rec.point_flag > 0) erase.Point(rec.point);
        erase.Lines(rec.lines, rec.line_count, kElementFigures);
        erase.Circles(rec.circles, rec.circle_count, kElementFigures);
    }
    // rec refers to the slot and not to the pillar, so the seed must be taken out before
    // MoveLastInto puts another pillar there.
    id_seed = listcommon::WrapSubtract(id_seed, pillarset::SeedOf(rec));
    listcommon::MoveLastInto(data, i, No);
    --No;
    return 1;
}

int CPillarList::GetGroup(long i) {
    if (!listcommon::IsIndexIn(i, No)) return listcommon::kNoGroup;
    const PILLAR& rec = data[i];
    // The group comes from the header of a stored figure, not from the pillar's parameters.
    return listcommon::GroupOf(
        listcommon::FirstFigureHeader(rec.lines, rec.line_count, rec.circles, rec.circle_count));
}

int CPillarList::GetLayer(long i) {
    if (!listcommon::IsIndexIn(i, No)) return listcommon::kNoGroup;
    const PILLAR& rec = data[i];
    return listcommon::LayerOf(
        listcommon::FirstFigureHeader(rec.lines, rec.line_count, rec.circles, rec.circle_count));
}

int CPillarList::IsRectData(long i, const DPT* c1, const DPT* c2) {
    if (!listcommon::IsIndexIn(i, No) || c1 == nullptr || c2 == nullptr) return 0;
    const PILLAR& rec = data[i];
    const listcommon::RectProbe probe(c1, c2);
    // Only the counted lines and circles are probed. The centre mark and the outline are not, so a
    // rectangle holding just the mark gives 0.
    if (probe.AnyLine(rec.lines, rec.line_count, kElementFigures)) return 1;
    return probe.AnyCircle(rec.circles, rec.circle_count, kElementFigures) ? 1 : 0;
}
