// The head of a curve in the 5.0 and 4.0 element sections: the spline list
// files it before a spline's points, and the block store before the points
// of the splines inside its masters.
#pragma once

#include <cstdint>

#include "records/figures.h"
#include "records/old_figures.h"

#pragma pack(push, 1)

// A curve's head in a 5.0 section; its points follow.
struct SplineHead50 {
    H_FIG header;
    uint8_t type;
    uint8_t reserved;
    int32_t count;
};
static_assert(sizeof(SplineHead50) == 21, "SplineHead50 is 21 bytes");

// A curve's head in a 4.0 section; its points follow, relative to the sheet
// centre.
struct SplineHead40 {
    H_FIG40 header;
    uint8_t type;
    uint8_t reserved;
    int32_t count;
};
static_assert(sizeof(SplineHead40) == 20, "SplineHead40 is 20 bytes");

#pragma pack(pop)
