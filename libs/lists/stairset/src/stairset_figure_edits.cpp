// Removing single lines and circles from a stair. The stair's arrays stay
// exactly as long as their counts: a removal moves the last figure into the
// freed slot and takes a new array one shorter.
#include <cstring>

#include "listcommon/figure_edits.h"
#include "listcommon/figures.h"
#include "listcommon/store.h"
#include "stairset/stairset.h"

using listcommon::FigureSlots;

namespace {

// Moves the array's figures but the one at `index` into `to` (count - 1
// figures, the last taking the place of the removed one).
template <typename Figure>
void CopyAllBut(const Figure* from, int32_t count, int32_t index, Figure* to) {
    std::memcpy(to, from, sizeof(Figure) * static_cast<size_t>(count - 1));
    if (index != count - 1) to[index] = from[count - 1];
}

}  // namespace

int CStairList::Remove(int i, LINE* line) {
    if (!listcommon::IsIndexIn(i, No) || line == nullptr) return 0;
    STAIR& stair = data[i];
    if (stair.line_count <= 0 || stair.lines == nullptr) return 1;
    const int32_t k = listcommon::IndexOfId(FigureSlots<LINE>{stair.lines, stair.line_count, stair.line_count},
                                            line->header.id);
    if (k < 0) return 1;
    LINE* kept = NewLines(stair.line_count - 1);
    if (stair.line_count > 1 && kept == nullptr) return 0;
    listcommon::FigureEraser().Lines(&stair.lines[k], 1, 1);
    ForgetSeed(stair);
    if (kept != nullptr) CopyAllBut(stair.lines, stair.line_count, k, kept);
    ReleaseLines(stair.lines);
    stair.lines = kept;
    stair.line_count = stair.line_count - 1;
    CountSeed(stair);
    return 1;
}

int CStairList::Remove(int i, CIRL* circle) {
    if (!listcommon::IsIndexIn(i, No) || circle == nullptr) return 0;
    STAIR& stair = data[i];
    if (stair.circle_count <= 0 || stair.circles == nullptr) return 1;
    const int32_t k = listcommon::IndexOfId(
        FigureSlots<CIRL>{stair.circles, stair.circle_count, stair.circle_count}, circle->header.id);
    if (k < 0) return 1;
    CIRL* kept = NewCircles(stair.circle_count - 1);
    if (stair.circle_count > 1 && kept == nullptr) return 0;
    listcommon::FigureEraser().Circles(&stair.circles[k], 1, 1);
    ForgetSeed(stair);
    if (kept != nullptr) CopyAllBut(stair.circles, stair.circle_count, k, kept);
    ReleaseCircles(stair.circles);
    stair.circles = kept;
    stair.circle_count = stair.circle_count - 1;
    CountSeed(stair);
    return 1;
}
