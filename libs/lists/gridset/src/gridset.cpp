// The grid store and what every element list answers about its elements:
// emptying, deleting with the erase on screen, group, layer and the
// rectangle test.
#include "gridset/gridset.h"

#include <cstring>

#include "grid_internal.h"
#include "listcommon/figures.h"
#include "listcommon/store.h"

STREET CStreetList::data[kStreetCapacity];
int32_t CStreetList::No = 0;

CStreetList::CStreetList() = default;

CStreetList::~CStreetList() = default;

namespace gridset {

// Zero pitches is refused as well as too many: n pitches give n + 1 axes, so the smallest grid has
// two axes each way and 100 pitches give 101.
bool PitchCountsUsable(const B_STREET& param) {
    return param.x_pitch_count >= 1 && param.x_pitch_count <= kStreetMaxPitches &&
           param.y_pitch_count >= 1 && param.y_pitch_count <= kStreetMaxPitches;
}

// A yes-or-no check on the counts as they stand, whereas UsedSlots cuts a count down so that a
// loop can go on.
bool FigureCountsUsable(const STREET& grid) {
    return listcommon::CountFits(grid.point_count, kStreetFigures) &&
           listcommon::CountFits(grid.line_count, kStreetFigures) &&
           listcommon::CountFits(grid.circle_count, kStreetFigures) &&
           listcommon::CountFits(grid.text_count, kStreetFigures);
}

// A count of 250 gives 200, which keeps a loop over a record's figures inside its array.
int32_t UsedSlots(int32_t count) { return listcommon::UsableCount(count, kStreetFigures); }

}  // namespace gridset

using gridset::UsedSlots;

int CStreetList::FreeMemory() {
    // Only the count is reset; the old records stay in the array until new ones overwrite them.
    No = 0;
    return 1;
}

int CStreetList::Delete(int i) {
    if (!listcommon::IsIndexIn(i, No)) return 0;
    const STREET& grid = data[i];
    {
        // Erasing comes before the move below because `grid` refers to slot i itself, which then
        // receives another grid.
        listcommon::FigureEraser erase;
        for (int32_t k = 0; k < UsedSlots(grid.point_count); ++k) erase.Point(grid.points[k]);
        erase.Lines(grid.lines, grid.line_count, kStreetFigures);
        erase.Circles(grid.circles, grid.circle_count, kStreetFigures);
        for (int32_t k = 0; k < UsedSlots(grid.text_count); ++k) erase.Text(grid.texts[k]);
    }
    // The move needs the old count to find the last grid. With No = 4 and i = 1, grid 3 goes to
    // slot 1 and No becomes 3, so an index kept for grid 3 is stale.
    listcommon::MoveLastInto(data, i, No);
    --No;
    return 1;
}

namespace {

// The group and layer of a grid's first figure, looked for among its
// points, lines, circles and texts in that order; false when it has none.
bool FirstFigureGroupLayer(const STREET& grid, int* group, int* layer) {
    const H_FIG* header = nullptr;
    // Only slot 0 is read, so a count needs no upper limit here.
    if (grid.point_count > 0) {
        header = &grid.points[0].header;
    } else if (grid.line_count > 0) {
        header = &grid.lines[0].header;
    } else if (grid.circle_count > 0) {
        header = &grid.circles[0].header;
    }
    if (header != nullptr) {
        *group = header->group;
        *layer = header->layer;
        return true;
    }
    if (grid.text_count > 0) {
        *group = grid.texts[0].header.group;
        *layer = grid.texts[0].header.layer;
        return true;
    }
    return false;
}

}  // namespace

int CStreetList::GetGroup(long i) {
    int group = listcommon::kNoGroup;
    int layer = listcommon::kNoGroup;
    // The index is tested first, so `data[i]` is never read for a bad one.
    if (listcommon::IsIndexIn(i, No) && FirstFigureGroupLayer(data[i], &group, &layer)) {
        return group;
    }
    return listcommon::kNoGroup;
}

int CStreetList::GetLayer(long i) {
    int group = listcommon::kNoGroup;
    int layer = listcommon::kNoGroup;
    if (listcommon::IsIndexIn(i, No) && FirstFigureGroupLayer(data[i], &group, &layer)) {
        return layer;
    }
    return listcommon::kNoGroup;
}

int CStreetList::IsRectData(long i, const DPT* c1, const DPT* c2) {
    if (!listcommon::IsIndexIn(i, No) || c1 == nullptr || c2 == nullptr) return 0;
    const STREET& grid = data[i];
    // One probe serves all four kinds, and the first figure touched ends the search, so their
    // order affects only speed. A grid without figures gives 0.
    const listcommon::RectProbe probe(c1, c2);
    for (int32_t k = 0; k < UsedSlots(grid.point_count); ++k) {
        if (probe.Touches(grid.points[k])) return 1;
    }
    if (probe.AnyLine(grid.lines, grid.line_count, kStreetFigures)) return 1;
    if (probe.AnyCircle(grid.circles, grid.circle_count, kStreetFigures)) return 1;
    for (int32_t k = 0; k < UsedSlots(grid.text_count); ++k) {
        if (probe.Touches(grid.texts[k])) return 1;
    }
    return 0;
}
