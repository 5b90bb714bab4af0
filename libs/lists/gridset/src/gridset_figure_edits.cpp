// Edits of single figures inside a grid. Removals find the figure by
// sameness of its geometry (the commands hand over what was picked on the
// screen); replacements find it by id and store the new figures as given.
#include <algorithm>

#include "geomkit/geometry.h"
#include "gridset/gridset.h"
#include "listcommon/figure_edits.h"
#include "listcommon/figures.h"
#include "listcommon/store.h"

using listcommon::FigureSlots;

namespace {

// A grid index of the list, within the fixed array whatever No holds.
bool IsGridIndex(int i) { return listcommon::IsIndexIn(i, std::min<long>(CStreetList::No, kStreetCapacity)); }

// Only the coordinates are compared, through DPT copies because SamePoint takes that type. Size
// and header play no part, so the first stored point at that position matches whatever its id.
bool SamePosition(const PTDT& a, const PTDT& b) {
    const DPT pa{a.x, a.y};
    const DPT pb{b.x, b.y};
    return SamePoint(&pa, &pb) != 0;
}
bool SameLines(const LINE& a, const LINE& b) { return SameLine(&a, &b) != 0; }
bool SameCircles(const CIRL& a, const CIRL& b) { return SameCircle(&a, &b) != 0; }
bool SameTexts(const TEXT& a, const TEXT& b) {
    const S_WORD wa = listcommon::WordOf(a);
    const S_WORD wb = listcommon::WordOf(b);
    return SameWord(&wa, &wb) != 0;
}

// Each view works on the grid's own array, so figures change in place. The edits below store
// slots.count back in the grid afterwards.
FigureSlots<PTDT> PointsOf(STREET& grid) { return {grid.points, grid.point_count, kStreetFigures}; }
FigureSlots<LINE> LinesOf(STREET& grid) { return {grid.lines, grid.line_count, kStreetFigures}; }
FigureSlots<CIRL> CirclesOf(STREET& grid) { return {grid.circles, grid.circle_count, kStreetFigures}; }
FigureSlots<TEXT> TextsOf(STREET& grid) { return {grid.texts, grid.text_count, kStreetFigures}; }

// The figure with the id moves out (the last one taking its slot) and the
// given one goes into the last slot: the count stays.
template <typename Figure>
void ReplaceOne(FigureSlots<Figure>& slots, int32_t index, const Figure& given) {
    // RemoveAt lowers the count, so the freed last slot is at slots.count. With 5 figures and
    // index 1, figure 4 moves to slot 1, the count drops to 4, and the given figure lands in slot
    // 4. No capacity check is needed, but slot indexes taken earlier no longer hold.
    listcommon::RemoveAt(slots, index);
    slots.figures[slots.count] = given;
    ++slots.count;
}

}  // namespace

// Returns 0 only for a bad grid index or a null pointer. A point that matches nothing still gives
// 1 and leaves the grid alone.
int CStreetList::Remove(int i, PTDT* point) {
    if (!IsGridIndex(i) || point == nullptr) return 0;
    FigureSlots<PTDT> slots = PointsOf(data[i]);
    PTDT removed;
    if (listcommon::RemoveFirstSame(slots, *point, SamePosition, &removed)) {
        // Erasing uses the copy of the stored figure, since its slot may already hold another one
        // and the caller's point only had to match by position.
        listcommon::FigureEraser().Point(removed);
        data[i].point_count = slots.count;
    }
    return 1;
}

int CStreetList::Remove(int i, LINE* line) {
    if (!IsGridIndex(i) || line == nullptr) return 0;
    FigureSlots<LINE> slots = LinesOf(data[i]);
    LINE removed;
    if (listcommon::RemoveFirstSame(slots, *line, SameLines, &removed)) {
        listcommon::FigureEraser().Lines(&removed, 1, 1);
        data[i].line_count = slots.count;
    }
    return 1;
}

int CStreetList::Remove(int i, CIRL* circle) {
    if (!IsGridIndex(i) || circle == nullptr) return 0;
    FigureSlots<CIRL> slots = CirclesOf(data[i]);
    CIRL removed;
    if (listcommon::RemoveFirstSame(slots, *circle, SameCircles, &removed)) {
        listcommon::FigureEraser().Circles(&removed, 1, 1);
        data[i].circle_count = slots.count;
    }
    return 1;
}

int CStreetList::Remove(int i, TEXT* text) {
    if (!IsGridIndex(i) || text == nullptr) return 0;
    FigureSlots<TEXT> slots = TextsOf(data[i]);
    TEXT removed;
    if (listcommon::RemoveFirstSame(slots, *text, SameTexts, &removed)) {
        listcommon::FigureEraser().Text(removed);
        data[i].text_count = slots.count;
    }
    return 1;
}

// Replaces one line by n lines, appended after the remaining ones. With n = 0 it just deletes the
// line, and only then may `lines` be null.
int CStreetList::Modify(int i, int id, LINE* lines, int n) {
    if (n < 0 || !IsGridIndex(i) || (n > 0 && lines == nullptr)) return 0;
    FigureSlots<LINE> slots = LinesOf(data[i]);
    const int32_t k = listcommon::IndexOfId(slots, id);
    // An unknown id counts as done, even if n would not have fitted.
    if (k < 0) return 1;
    // Checked before the removal, so a refusal leaves the grid whole. The sum is 64-bit because a
    // large n could overflow an int. With 10 lines and n = 3 the result is 12.
    if (static_cast<int64_t>(slots.count) - 1 + n > kStreetFigures) return 0;
    listcommon::RemoveAt(slots, k);
    for (int j = 0; j < n; ++j) slots.figures[slots.count + j] = lines[j];
    data[i].line_count = slots.count + n;
    return 1;
}

int CStreetList::Modify(int i, int id, LINE* line) {
    if (!IsGridIndex(i) || line == nullptr) return 0;
    FigureSlots<LINE> slots = LinesOf(data[i]);
    const int32_t k = listcommon::IndexOfId(slots, id);
    if (k < 0) return 1;
    ReplaceOne(slots, k, *line);
    data[i].line_count = slots.count;
    return 1;
}

int CStreetList::Modify(int i, int id, TEXT* text) {
    if (!IsGridIndex(i) || text == nullptr) return 0;
    FigureSlots<TEXT> slots = TextsOf(data[i]);
    const int32_t k = listcommon::IndexOfId(slots, id);
    if (k < 0) return 1;
    ReplaceOne(slots, k, *text);
    data[i].text_count = slots.count;
    return 1;
}

// Takes the first grid holding the line's own id, so the id survives the replacement. Unlike the
// overloads given a grid, it returns 0 when the id is found nowhere.
int CStreetList::Modify(LINE* line) {
    if (line == nullptr) return 0;
    for (int g = 0; IsGridIndex(g); ++g) {
        if (listcommon::IndexOfId(LinesOf(data[g]), line->header.id) >= 0) return Modify(g, line->header.id, line);
    }
    return 0;
}

int CStreetList::Modify(TEXT* text) {
    if (text == nullptr) return 0;
    // IsGridIndex is also the loop's bound, ending the search at the list's count or the array's
    // capacity, whichever is smaller.
    for (int g = 0; IsGridIndex(g); ++g) {
        if (listcommon::IndexOfId(TextsOf(data[g]), text->header.id) >= 0) return Modify(g, text->header.id, text);
    }
    return 0;
}
