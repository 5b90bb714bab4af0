// Edits of single figures inside an element: remove one by its id (the
// kind's last figure takes its slot), replace one by several, add one that
// the element does not hold yet. The figures of one kind are handed over as
// FigureSlots: the array, the element's count (copied out of the packed
// record and written back by the caller) and the number of slots.
#pragma once

#include <cstdint>
#include <cstring>

#include "records/figures.h"

namespace listcommon {

template <typename Figure>
struct FigureSlots {
    Figure* figures;
    int32_t count;
    int32_t capacity;
};

// Slot of the first figure whose id is `id`; -1 when none has it. Counts
// outside 0..capacity are read as far as the slots go.
template <typename Figure>
int32_t IndexOfId(const FigureSlots<Figure>& slots, long id) {
    const int32_t n = slots.count < 0 ? 0 : (slots.count > slots.capacity ? slots.capacity : slots.count);
    for (int32_t k = 0; k < n; ++k) {
        if (slots.figures[k].header.id == id) return k;
    }
    return -1;
}

// Moves the last figure into slot `index` (a held slot) and counts one
// less; a count beyond the slots is first cut to them.
template <typename Figure>
void RemoveAt(FigureSlots<Figure>& slots, int32_t index) {
    const int32_t last = (slots.count > slots.capacity ? slots.capacity : slots.count) - 1;
    if (index != last) std::memcpy(&slots.figures[index], &slots.figures[last], sizeof(Figure));
    slots.count = last;
}

// Removes the first figure whose id is `id`; false when none has it. The
// removed figure is copied to `removed` when given (for its erase).
template <typename Figure>
bool RemoveById(FigureSlots<Figure>& slots, long id, Figure* removed = nullptr) {
    const int32_t k = IndexOfId(slots, id);
    if (k < 0) return false;
    if (removed != nullptr) *removed = slots.figures[k];
    RemoveAt(slots, k);
    return true;
}

// Removes the first figure that `same` finds equal to `given`; false when
// none is. The removed figure is copied to `removed` (for its erase).
template <typename Figure, typename Same>
bool RemoveFirstSame(FigureSlots<Figure>& slots, const Figure& given, Same same, Figure* removed) {
    const int32_t n = slots.count < 0 ? 0 : (slots.count > slots.capacity ? slots.capacity : slots.count);
    for (int32_t k = 0; k < n; ++k) {
        if (!same(slots.figures[k], given)) continue;
        *removed = slots.figures[k];
        RemoveAt(slots, k);
        return true;
    }
    return false;
}

enum class EditResult {
    kRefused,   // nothing changed, the edit answers 0
    kNoMatch,   // no figure has the id: nothing changed, the edit answers 1
    kReplaced,
};

// Replaces the first line (circle) whose id is `id` by the `n` given ones:
// the last figure takes the freed slot and the new ones follow it. The new
// figures get ids derived from the old one (see LabelReplacementLines), its
// owner flag and, for lines, their measures, in the caller's array too.
// Refused for n < 0, a missing array, or more figures than the slots hold.
EditResult ReplaceLineById(FigureSlots<LINE>& slots, long id, LINE* given, int32_t n);
EditResult ReplaceCircleById(FigureSlots<CIRL>& slots, long id, CIRL* given, int32_t n);

// Stores the figure as given behind the last one; false, nothing changed,
// when a held figure is the same (SameLine, SameCircle: ends swapped or
// not) or the slots are full.
bool AddLineIfNew(FigureSlots<LINE>& slots, const LINE& line);
bool AddCircleIfNew(FigureSlots<CIRL>& slots, const CIRL& circle);

// Ids, owner flag and measures of lines that replace the line `oldId`: line
// j proposes oldId + cutup((x1 + x2 + y1 + y2) / 2) + j, taken through the
// process-wide id source so that it repeats no id.
void LabelReplacementLines(long oldId, uint8_t flag, LINE* lines, int32_t n);
// The same for circles; circle j proposes oldId + cutup((S.x + C.x + E.x +
// M.x + S.y + C.y + E.y + M.y) / 2) + j with S, E, M its start, end and mid
// points and C its centre.
void LabelReplacementCircles(long oldId, uint8_t flag, CIRL* circles, int32_t n);

}  // namespace listcommon
