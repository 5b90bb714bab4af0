// The points of a traverse, in base millimetres. An open traverse sets the
// new point off from the station E of the base line S-E: the distance
// towards the back-sight S, turned about E by the angle, counter-clockwise
// for a line running towards +x (or straight down), clockwise for one
// running towards -x (or straight up). A radial traverse sets it off from
// the base point by the direction measured from the group's first axis
// (the y axis where the group exchanges its axes).
#pragma once

#include "records/figures.h"

namespace survey_traverse {

// The angle of the degrees, minutes and seconds typed, in radians.
double Angle(double degrees, double minutes, double seconds);

DPT OpenPoint(const DPT& back_sight, const DPT& station, double angle, double distance);
DPT RadialPoint(const DPT& base, double angle, double distance, bool exchanged_axes);

}  // namespace survey_traverse
