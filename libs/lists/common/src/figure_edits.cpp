/*
 * Swaps a stored figure, found by id, for its replacement pieces, or appends a figure unless an
 * equal one is present, all inside fixed-capacity slots. Replace makes its checks first, then
 * labels the pieces, removes the old figure and appends; a refusal leaves slots and pieces
 * untouched. The labelling writes into the caller's array before the copy, so the caller's records
 * carry the new ids too.
 */
#include "listcommon/figure_edits.h"

#include "geomkit/geometry.h"
#include "geomkit/texts.h"
#include "listcommon/store.h"
#include "platform/ids.h"

namespace listcommon {

namespace {

// Mixes the old id, half the coordinate sum and the index j, so pieces with the same sum still
// propose different ids: if cutup gives 30, old id 1000 proposes 1030 for j = 0 and 1031 for j =
// 1.
int32_t Propose(long oldId, double sum, int32_t j) {
    return WrapAdd(WrapAdd(static_cast<int32_t>(oldId), cutup(sum / 2)), j);
}

template <typename Figure, typename Label>
EditResult Replace(FigureSlots<Figure>& slots, long id, Figure* given, int32_t n, Label label) {
    if (n < 0 || (n > 0 && given == nullptr)) return EditResult::kRefused;
    const int32_t k = IndexOfId(slots, id);
    if (k < 0) return EditResult::kNoMatch;
    // The old figure's slot counts as free: with count and capacity both 10, n = 1 fits and n = 2
    // is refused.
    if (static_cast<int64_t>(slots.count) - 1 + n > slots.capacity) return EditResult::kRefused;
    // Has to precede RemoveAt, while slot k still holds the old flag.
    label(id, slots.figures[k].header.flag, given, n);
    RemoveAt(slots, k);
    if (n > 0) std::memcpy(&slots.figures[slots.count], given, sizeof(Figure) * static_cast<size_t>(n));
    slots.count += n;
    return EditResult::kReplaced;
}

template <typename Figure, typename Same>
bool AddIfNew(FigureSlots<Figure>& slots, const Figure& figure, Same same) {
    if (slots.count < 0 || slots.count >= slots.capacity) return false;
    for (int32_t k = 0; k < slots.count; ++k) {
        if (same(&slots.figures[k], &figure)) return false;
    }
    slots.figures[slots.count] = figure;
    ++slots.count;
    return true;
}

}  // namespace

EditResult ReplaceLineById(FigureSlots<LINE>& slots, long id, LINE* given, int32_t n) {
    return Replace(slots, id, given, n, LabelReplacementLines);
}

EditResult ReplaceCircleById(FigureSlots<CIRL>& slots, long id, CIRL* given, int32_t n) {
    return Replace(slots, id, given, n, LabelReplacementCircles);
}

bool AddLineIfNew(FigureSlots<LINE>& slots, const LINE& line) { return AddIfNew(slots, line, SameLine); }

bool AddCircleIfNew(FigureSlots<CIRL>& slots, const CIRL& circle) {
    return AddIfNew(slots, circle, SameCircle);
}

void LabelReplacementLines(long oldId, uint8_t flag, LINE* lines, int32_t n) {
    for (int32_t j = 0; j < n; ++j) {
        LINE& line = lines[j];
        const double sum = (line.x1 + line.x2) + (line.y1 + line.y2);
        line.header.id = NextId(Propose(oldId, sum, j));
        line.header.flag = flag;
        MeasureLine(&line);
    }
}

void LabelReplacementCircles(long oldId, uint8_t flag, CIRL* circles, int32_t n) {
    for (int32_t j = 0; j < n; ++j) {
        CIRL& circle = circles[j];
        DPT s{}, e{}, m{};
        GetCircleSpt(&circle, &s);
        GetCircleEpt(&circle, &e);
        GetCircleMpt(&circle, &m);
        const double sum = (s.x + circle.x + e.x + m.x) + (s.y + circle.y + e.y + m.y);
        circle.header.id = NextId(Propose(oldId, sum, j));
        circle.header.flag = flag;
    }
}

}  // namespace listcommon
