#include "edit/line_pick.h"

#include "zeminfo/zeminfo.h"

namespace line_pick {

namespace {
constexpr int kLineHit = 1;
constexpr int kPointOrEnd = 4;
}  // namespace

bool PickedLine(CWorkList& module, POINT at, LINE* shown) {
    int index = -1;
    const int kind = module.GetFigNo(at, &index);
    if (kind != kLineHit && kind != kPointOrEnd) return false;
    CZemInfo zem;
    CDisplayList& shown_list = module;
    // Code 4 names a point figure as well as a line's end; its index is
    // then a point's, and the line of that number is some other line.
    if (kind == kPointOrEnd) {
        PTDT point{};
        if (shown_list.GetPoint(index, &point) == 1 && zem.IsPoint(at, &point) == 1) return false;
    }
    LINE line{};
    if (shown_list.GetLine(index, &line) != 1) return false;
    DPT end{};
    if (zem.IsLine(at, &line, &end) == 0) return false;
    *shown = line;
    return true;
}

}  // namespace line_pick
