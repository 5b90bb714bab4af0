// The arc-length dimension's geometry, texts and records, apart from its
// events: each segment's piece of the base circle between two picked
// points, the dimension arc concentric with it at the cursor's radius, the
// extension lines along the radii, the length as text and the record a
// segment commits. Nothing here draws or touches the drawing.
#pragma once

#include <string>

#include "dimension/angle_dim_build.h"
#include "records/annotation.h"
#include "records/figures.h"

namespace arc_dim_build {

constexpr int kKind = 507;
// A chain uses five work lines a segment and the next one's start lines in
// a page of 200, and one of the module's 100 records a segment.
constexpr int kMaxSegments = 39;

// The base circle restricted to the piece counter-clockwise from `from` to
// `to` (directions from its centre).
CIRL SegmentArc(const CIRL& base, const DPT& from, const DPT& to);

// True when `p` may be the next point: on the base circle (or its arc, ends
// included) and not one of the `count` points already picked.
bool Acceptable(const CIRL& base, const DPT& p, const DPT* picked, int count);

// One segment's dimension arc at `radius` and its extension lines from
// dist1 outside the base circle to dist2 beyond the dimension arc, in the
// pen's colour, line kind 0, width 1; a switched-off extension line is all
// zeros.
struct SegmentFigures {
    CIRL arc{};
    LINE ext1{};
    LINE ext2{};
};
SegmentFigures Figures(const B_MEASURE& params, const CIRL& base, const CIRL& segment, double radius,
                       const H_FIG& pen);

// The line the texts stand on: the dimension arc's chord moved to the
// arc's middle.
LINE TextBaseLine(const CIRL& arc);
// Where the texts go for a cursor `distance` from the centre: that far out
// in the direction of the arc's middle.
DPT TextPoint(const CIRL& arc, double distance);

// The length of the base circle between a segment's points, with
// `decimals` decimals and thousands separators when `comma` is 1. False
// when it would not fit a text item or is no number.
bool LengthValue(const CIRL& segment, int decimals, bool comma, std::string* out);

// Record of one segment when its dimension arc is fixed: counts and
// figures cleared, the arrowheads' points, lines and circles, then the
// extension lines after the head lines and the dimension arc after the
// head circles, the segment's two points; every figure in the pen's group,
// layer and colour. False when the heads leave no room for them.
bool FillRecord(const SegmentFigures& figures, const ARROW& arrow, const H_FIG& pen, const DPT& from,
                const DPT& to, MEASURE* record);

// The head of a committed record: the parameters, the first extension
// line's ends and the centre of the value text's box.
void CommitHead(const B_MEASURE& params, const SegmentFigures& figures, MEASURE* record);

}  // namespace arc_dim_build
