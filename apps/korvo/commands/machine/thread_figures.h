// The side view of a screw thread from a start point towards an end point
// in whole pitches: per pitch its crest and root lines and the two teeth
// of its outer edges, then the closing crest line, the end line and the
// start line, 6m + 3 lines for m pitches. The record gives the winding
// (option: 0 right-hand, 1 left-hand, the mirror image about the axis)
// and the pitch A, the root diameter B and the outer diameter C (values
// 0-2).
#pragma once

#include <vector>

#include "machine/part_figures.h"

namespace thread_figures {

// The most pitches one thread holds.
constexpr int kMostPitches = 1000;

// Whether the record's values make a thread: A, B and C above 0 and B
// below C.
bool ValuesPass(const B_PART& record);

// The end point `e` caught to the horizontal and vertical through `s`
// (within 5 mm).
DPT CaughtEnd(const DPT& s, const DPT& e);

// The thread from `s` towards `e` (caught), into `out` (replaced). False,
// `out` untouched, when the values make none, `e` lies less than one pitch
// from `s`, or the thread would pass kMostPitches.
bool Build(const B_PART& record, const DPT& s, const DPT& e, std::vector<LINE>* out);

}  // namespace thread_figures
