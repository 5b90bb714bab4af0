// Removing single lines and circles from a steel member.
#include "listcommon/figure_edits.h"
#include "listcommon/figures.h"
#include "listcommon/store.h"
#include "steelset/steelset.h"

using listcommon::FigureSlots;

namespace {

int32_t SeedOf(const STEEL& rec) { return listcommon::SeedOfFirstSlots(rec.lines[0], rec.circles[0]); }

}  // namespace

// The stored line is erased, not the given one: the caller may hand over a
// line that only carries the id.
int CSteelList::Remove(long i, LINE* line) {
    if (!listcommon::IsIndexIn(i, No) || line == nullptr) return 0;
    STEEL& rec = data[i];
    FigureSlots<LINE> lines{rec.lines, rec.counts.line_count, kElementFigures};
    LINE removed;
    const int32_t seed = SeedOf(rec);
    if (!listcommon::RemoveById(lines, line->header.id, &removed)) return 1;
    listcommon::FigureEraser().Lines(&removed, 1, 1);
    rec.counts.line_count = lines.count;
    id_seed = listcommon::WrapAdd(listcommon::WrapSubtract(id_seed, seed), SeedOf(rec));
    return 1;
}

int CSteelList::Remove(long i, CIRL* circle) {
    if (!listcommon::IsIndexIn(i, No) || circle == nullptr) return 0;
    STEEL& rec = data[i];
    FigureSlots<CIRL> circles{rec.circles, rec.counts.circle_count, kElementFigures};
    CIRL removed;
    const int32_t seed = SeedOf(rec);
    if (!listcommon::RemoveById(circles, circle->header.id, &removed)) return 1;
    listcommon::FigureEraser().Circles(&removed, 1, 1);
    rec.counts.circle_count = circles.count;
    id_seed = listcommon::WrapAdd(listcommon::WrapSubtract(id_seed, seed), SeedOf(rec));
    return 1;
}
