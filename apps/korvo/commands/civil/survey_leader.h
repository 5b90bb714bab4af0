// The leader 1010 draws from a survey point: its segments lock to the
// nearest multiple of 45 degrees within 5 degrees, and the point's "X="
// and "Y=" texts lie along the second segment, ending at its end, one on
// each side and read left to right.
#pragma once

#include <string>

#include "records/figures.h"

namespace survey_leader {

// `p` turned about `s` onto 0, ±45, ±90, ±135 or 180 degrees when its
// direction lies within 5 degrees of one (bounds included); the distance
// stays.
DPT Lock(const DPT& s, const DPT& p);

// The two texts along the segment from `bend` to `end`: `x_text` (its
// string "X=...") on the left of the segment, `y_text` on its right, a gap
// `gap` away, both as long as the longer string in characters of `w`, `h`
// high. A segment pointing to the left turns both a half turn and swaps
// their strings, so that "X=" stays above and both read left to right.
// The corners, strings and angles are set; the rest stays.
void LayOut(const DPT& bend, const DPT& end, const std::string& x_string, const std::string& y_string, double w,
            double h, double gap, S_WORD* x_text, S_WORD* y_text);

}  // namespace survey_leader
