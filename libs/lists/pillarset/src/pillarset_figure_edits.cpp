// Edits of single figures inside a pillar: its centre mark, its lines and
// its circles. A circular pillar (one with circles) takes circle edits only,
// any other pillar line edits only.
#include "listcommon/figure_edits.h"
#include "listcommon/figures.h"
#include "listcommon/store.h"
#include "pillar_internal.h"
#include "pillarset/pillarset.h"

using listcommon::EditResult;
using listcommon::FigureSlots;
using listcommon::IsIndexIn;

namespace {

// An edit works on the count held in the slots, so each caller stores slots.count back in the
// record before it reseeds.
FigureSlots<LINE> LinesOf(PILLAR& rec) { return {rec.lines, rec.line_count, kElementFigures}; }
FigureSlots<CIRL> CirclesOf(PILLAR& rec) { return {rec.circles, rec.circle_count, kElementFigures}; }

// The list's id seed follows a change of pillar `rec`, whose seed was
// `before`.
void Reseed(int32_t& idSeed, const PILLAR& rec, int32_t before) {
    // With a sum of 400, a seed of 150 before and 30 now, the result is 400 - 150 + 30 = 280.
    // `before` has to be taken ahead of the edit, as rec is read in its new state here.
    idSeed = listcommon::WrapAdd(listcommon::WrapSubtract(idSeed, before), pillarset::SeedOf(rec));
}

}  // namespace

// The mark is not moved away: the pillar only stops showing it.
int CPillarList::Remove(long i, PTDT* point) {
    if (!IsIndexIn(i, No) || point == nullptr) return 0;
    PILLAR& rec = data[i];
    // The mark is matched by id and only while it is shown. With no match the result is still 1: 0
    // is kept for a bad index or a null pointer.
    if (rec.point_flag > 0 && rec.point.header.id == point->header.id) {
        listcommon::FigureEraser().Point(*point);
        rec.point_flag = 0;
    }
    return 1;
}

int CPillarList::Remove(long i, LINE* line) {
    if (!IsIndexIn(i, No) || line == nullptr) return 0;
    PILLAR& rec = data[i];
    FigureSlots<LINE> slots = LinesOf(rec);
    // An unknown id ends here with 1, before anything is erased from the screen or the seed is
    // touched.
    if (listcommon::IndexOfId(slots, line->header.id) < 0) return 1;
    listcommon::FigureEraser().Lines(line, 1, 1);
    // Removing a figure can change what slot 0 holds, so the seed is noted first.
    const int32_t before = pillarset::SeedOf(rec);
    listcommon::RemoveById(slots, line->header.id);
    rec.line_count = slots.count;
    Reseed(id_seed, rec, before);
    return 1;
}

int CPillarList::Remove(long i, CIRL* circle) {
    if (!IsIndexIn(i, No) || circle == nullptr) return 0;
    PILLAR& rec = data[i];
    FigureSlots<CIRL> slots = CirclesOf(rec);
    if (listcommon::IndexOfId(slots, circle->header.id) < 0) return 1;
    // The circle erased is the caller's, while the one removed is found by its id.
    listcommon::FigureEraser().Circles(circle, 1, 1);
    const int32_t before = pillarset::SeedOf(rec);
    listcommon::RemoveById(slots, circle->header.id);
    rec.circle_count = slots.count;
    Reseed(id_seed, rec, before);
    return 1;
}

int CPillarList::Modify(long i, long id, LINE* line, int n) {
    // The index test comes first, so data[i] is not read for an index out of range.
    if (!IsIndexIn(i, No) || data[i].circle_count > 0) return 0;
    PILLAR& rec = data[i];
    FigureSlots<LINE> slots = LinesOf(rec);
    const int32_t before = pillarset::SeedOf(rec);
    const EditResult result = listcommon::ReplaceLineById(slots, id, line, n);
    rec.line_count = slots.count;
    // Runs after a refusal too. If the record did not change, the same seed is taken out and put
    // back and the sum stays as it was.
    Reseed(id_seed, rec, before);
    return result == EditResult::kRefused ? 0 : 1;
}

int CPillarList::Modify(long i, long id, CIRL* cirl, int n) {
    // The mirror of the test for lines: a pillar without circles takes no circle edit.
    if (!IsIndexIn(i, No) || data[i].circle_count <= 0) return 0;
    PILLAR& rec = data[i];
    FigureSlots<CIRL> slots = CirclesOf(rec);
    const int32_t before = pillarset::SeedOf(rec);
    const EditResult result = listcommon::ReplaceCircleById(slots, id, cirl, n);
    rec.circle_count = slots.count;
    Reseed(id_seed, rec, before);
    return result == EditResult::kRefused ? 0 : 1;
}

int CPillarList::Add(long i, LINE* line) {
    if (!IsIndexIn(i, No) || line == nullptr || data[i].circle_count > 0) return 0;
    PILLAR& rec = data[i];
    FigureSlots<LINE> slots = LinesOf(rec);
    const int32_t before = pillarset::SeedOf(rec);
    // A line that was not added gives 0, the same result as a bad index, a null line or a circular
    // pillar.
    const bool added = listcommon::AddLineIfNew(slots, *line);
    rec.line_count = slots.count;
    Reseed(id_seed, rec, before);
    return added ? 1 : 0;
}

int CPillarList::Add(long i, CIRL* cirl) {
    if (!IsIndexIn(i, No) || cirl == nullptr || data[i].circle_count <= 0) return 0;
    PILLAR& rec = data[i];
    FigureSlots<CIRL> slots = CirclesOf(rec);
    const int32_t before = pillarset::SeedOf(rec);
    const bool added = listcommon::AddCircleIfNew(slots, *cirl);
    // Stored back before the result is looked at, so record and slots agree whether or not the
    // circle was added.
    rec.circle_count = slots.count;
    Reseed(id_seed, rec, before);
    return added ? 1 : 0;
}
