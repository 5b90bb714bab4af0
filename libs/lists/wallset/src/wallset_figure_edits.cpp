// Edits of single lines and arcs inside a wall.
#include "listcommon/figure_edits.h"
#include "listcommon/figures.h"
#include "listcommon/store.h"
#include "wallset/wallset.h"

using listcommon::EditResult;
using listcommon::FigureSlots;
using listcommon::IsIndexIn;

namespace {

FigureSlots<LINE> LinesOf(WALL& wall) { return {wall.lines, wall.line_count, kElementFigures}; }
FigureSlots<CIRL> CirclesOf(WALL& wall) { return {wall.circles, wall.circle_count, kElementFigures}; }

}  // namespace

int CWallList::Remove(long i, LINE* line) {
    if (!IsIndexIn(i, No) || line == nullptr) return 0;
    WALL& wall = data[i];
    FigureSlots<LINE> lines = LinesOf(wall);
    if (listcommon::IndexOfId(lines, line->header.id) < 0) return 1;
    listcommon::FigureEraser().Lines(line, 1, 1);
    ForgetSeed(wall);
    listcommon::RemoveById(lines, line->header.id);
    wall.line_count = lines.count;
    CountSeed(wall);
    return 1;
}

int CWallList::Remove(long i, CIRL* circle) {
    if (!IsIndexIn(i, No) || circle == nullptr) return 0;
    WALL& wall = data[i];
    FigureSlots<CIRL> circles = CirclesOf(wall);
    if (listcommon::IndexOfId(circles, circle->header.id) < 0) return 1;
    listcommon::FigureEraser().Circles(circle, 1, 1);
    ForgetSeed(wall);
    listcommon::RemoveById(circles, circle->header.id);
    wall.circle_count = circles.count;
    CountSeed(wall);
    return 1;
}

int CWallList::Modify(long i, long id, LINE* lines, int n) {
    if (!IsIndexIn(i, No)) return 0;
    WALL& wall = data[i];
    FigureSlots<LINE> slots = LinesOf(wall);
    ForgetSeed(wall);
    const EditResult result = listcommon::ReplaceLineById(slots, id, lines, n);
    wall.line_count = slots.count;
    CountSeed(wall);
    return result == EditResult::kRefused ? 0 : 1;
}

int CWallList::Modify(long i, long id, CIRL* circles, int n) {
    if (!IsIndexIn(i, No) || data[i].circle_count <= 0) return 0;
    WALL& wall = data[i];
    FigureSlots<CIRL> slots = CirclesOf(wall);
    ForgetSeed(wall);
    const EditResult result = listcommon::ReplaceCircleById(slots, id, circles, n);
    wall.circle_count = slots.count;
    CountSeed(wall);
    return result == EditResult::kRefused ? 0 : 1;
}

int CWallList::Add(long i, LINE* line) {
    if (!IsIndexIn(i, No) || line == nullptr || data[i].circle_count > 0) return 0;
    WALL& wall = data[i];
    FigureSlots<LINE> slots = LinesOf(wall);
    ForgetSeed(wall);
    const bool added = listcommon::AddLineIfNew(slots, *line);
    wall.line_count = slots.count;
    CountSeed(wall);
    return added ? 1 : 0;
}

int CWallList::Add(long i, CIRL* circle) {
    if (!IsIndexIn(i, No) || circle == nullptr || data[i].circle_count <= 0) return 0;
    WALL& wall = data[i];
    FigureSlots<CIRL> slots = CirclesOf(wall);
    ForgetSeed(wall);
    const bool added = listcommon::AddCircleIfNew(slots, *circle);
    wall.circle_count = slots.count;
    CountSeed(wall);
    return added ? 1 : 0;
}
