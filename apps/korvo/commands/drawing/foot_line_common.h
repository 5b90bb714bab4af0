// What the perpendicular and the median-line commands share: their
// right-button menu 159 (one direction, both directions, reset, typed
// length, then the interrupting pen and layer items), the typed length
// asked in "伸縮量設定", and the construction of a segment from a point to
// its anchor on the picked line (the foot, or the midpoint), continued
// beyond the anchor for the both-ways variant.
#pragma once

#include <functional>

#include "records/figures.h"

// Each module keeps one of these; the program binds them to menu 159 and
// the stretch-amount dialog, tests to stand-ins. Without a popup the
// command resets; without a question the typed length is refused.
struct FootLineHooks {
    // Menu 159 at the window point, the item at `checked_position` (0 one
    // direction, 1 both) checked, 563 greyed unless `typed_length`; 0 when
    // it could not be shown.
    std::function<int(int x, int y, int checked_position, bool typed_length)> popup;
    // "伸縮量設定" opened with *length: true for OK with the value in *length.
    std::function<bool(double* length)> ask_length;
    std::function<void(int id)> start_command;  // 310 pen palette, 307 layer setting
};

// The program's menu and dialog bound into `hooks`.
void InstallFootLineHooks(FootLineHooks* hooks);

namespace foot_line {

// Items of menu 159.
constexpr unsigned kOneWay = 560;
constexpr unsigned kBothWays = 561;
constexpr unsigned kReset = 562;
constexpr unsigned kTypedLength = 563;
constexpr unsigned kPen = 564;

// Shortest length a picked line or a made segment may have; anything
// shorter has no direction.
constexpr double kTolerance = 1e-9;

// The foot of the perpendicular from `p` on the infinite line through
// `line`: false when the line has no direction.
bool Foot(const LINE& line, const DPT& p, DPT* foot);
// `p` turned by π about `centre`.
DPT Mirrored(const DPT& p, const DPT& centre);
// The segment from `from` to `anchor`, or for `both_ways` from `from` to
// `from` mirrored through `anchor`, keeping `header`, its length and
// angle filled in: false (and *made untouched) when it would have no
// length or a coordinate that is not finite.
bool Segment(const DPT& from, const DPT& anchor, bool both_ways, const H_FIG& header, LINE* made);
// The segment of typed length `length` laid off from `anchor` in the
// direction from `anchor` to `towards`, for `both_ways` continued through
// `anchor` by as much again: false when the direction is undefined or the
// length not a finite number above 0.
bool TypedSegment(const DPT& towards, const DPT& anchor, double length, bool both_ways, const H_FIG& header,
                  LINE* made);

}  // namespace foot_line
