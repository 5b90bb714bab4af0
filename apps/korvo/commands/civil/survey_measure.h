// The texts 1012 sets beside the line between two survey points: its
// direction in degrees on its left (seen from the start towards the end)
// and its length on its right, ending at the foot of the cursor on the
// line.
#pragma once

#include <string>

#include "records/figures.h"

namespace survey_measure {

// The direction `radians` in degrees from 0 to under 360 at `decimals`;
// with `dms` followed by " (d°m's\")" in whole degrees, minutes and
// rounded seconds, 60 of one carried into the next.
std::string AngleText(double radians, int decimals, bool dms);
// Its degrees part alone, as the texts' length counts it.
std::string AngleDegrees(double radians, int decimals);

// The angle and distance texts of `line` (its ends, length and direction
// set) placed at `foot`, its characters `w` wide and `h` high, `gap` off
// the line: the corners and strings are set, the rest stays.
void LayOut(const LINE& line, const DPT& foot, const std::string& angle, const std::string& degrees,
            const std::string& distance, double w, double h, double gap, S_WORD* angle_text,
            S_WORD* distance_text);

}  // namespace survey_measure
