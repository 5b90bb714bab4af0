// What the sources of the grid list share: the side codes, the figure
// counts a set of parameters makes, and the checks of records and
// parameters that come from callers and files.
#pragma once

#include <cstdint>

#include "records/structural.h"

namespace gridset {

// Where a direction's dimension chains and marks go.
constexpr int32_t kSideFirst = 956;   // below the grid (X), left of it (Y)
constexpr int32_t kSideSecond = 957;  // above (X), right (Y)
constexpr int32_t kSideBoth = 958;

constexpr uint8_t kGridOwner = 1;  // owner code of every grid figure

// The figures a grid of these parameters holds.
struct FigureCounts {
    int32_t points = 0;
    int32_t lines = 0;
    int32_t circles = 0;
    int32_t texts = 0;
};

// The counts of a grid of `param`; false when the parameters make no grid
// that fits a record (pitch counts outside 1..100, an unknown side code,
// more than 200 figures of a kind).
bool CountFigures(const B_STREET& param, FigureCounts* counts);

// The pitch counts lie within the record's pitch arrays (1..100).
bool PitchCountsUsable(const B_STREET& param);

// Every figure count of the record lies within its 200 slots.
bool FigureCountsUsable(const STREET& grid);

// `count` limited to the 200 slots of a kind.
int32_t UsedSlots(int32_t count);

}  // namespace gridset
