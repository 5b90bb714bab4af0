// The geometry of a dimension changed in place: an existing record of any
// kind rebuilt with new parameters (arrowheads, extension lines, lengths,
// text size) and a new value, and the placements the user drags when a
// linear dimension's line or a dimension's value text is laid again.
// Records are in base coordinates of their groups, lengths in the units of
// the group; nothing here draws or touches the drawing.
#pragma once

#include <string>

#include "dimension/dimension_build.h"
#include "records/annotation.h"

namespace dim_change_build {

constexpr int kAligned = 500, kHorizontal = 501, kVertical = 502, kRadius = 503, kLeader = 504, kAngle = 505,
              kDiameter = 506, kArc = 507;

// The seven lengths from dist1 to text_width multiplied by `factor`.
void MultiplyLengths(MEASURE* m, double factor);
// ... divided by the x scale `scale`: false, `m` untouched, when the scale
// is 0 or not finite or a length would not be finite.
bool DivideLengths(MEASURE* m, double scale);
// The x scale of the group of the record's first text; false when the
// drawing has no such group or its scale is 0 or not finite.
bool TextGroupScale(const MEASURE& m, double* scale);

// The first 75 bytes of `m` taken from `block`, the record's kind kept.
void TakeBlock(const B_MEASURE& block, MEASURE* m);

// The box of text `t` resized for height `h1`, cell width `w` and the new
// string `s` (one cell a character, a double-byte one counted once), the
// box's centre kept but for half the change of height, so the text keeps
// its base line. False, `t` untouched, when `s` is longer than a text item
// holds. The new centre in *centre.
bool ResizeBox(TEXT* t, double h1, double w, const std::string& s, DPT* centre);

// The rebuilds of the attribute change. Each false, `m` untouched, when
// the value would not fit its text item, the arrowheads cannot be made or
// would not fit the record, or the geometry has no direction.
// 503, 504, 506: "R", no sign or "φ" before the distance of the first two
// definition points; arrowheads from LINE 2 and CIRL 0.
bool RebuildRadial(MEASURE* m, int decimals);
// 505: the angle of the arc in CIRL 0 in degrees; arrowheads from LINE 2
// and CIRL 1.
bool RebuildAngle(MEASURE* m, int decimals);
// 507 in its own layout: the arrowheads' lines, then its two extension
// lines, the arrowheads' circles, then its arc. The extension lines are
// laid again along the radii with the new lengths and switches.
bool RebuildArc(MEASURE* m, int decimals);
// 500-502 with the dimension line at dist1 + ext_len1 from the measured
// points, on the side of the old dimension line.
bool RebuildLinear(MEASURE* m, int decimals);
bool Rebuild(MEASURE* m, int decimals);

// A linear dimension's line dragged to the cursor (base coordinates of
// the record's group): the dimension line through the cursor, parallel to
// the measured points (500), level (501) or upright (502), and its two
// extension lines.
struct LinearLines {
    LINE dimension;
    LINE ext1;
    LINE ext2;
};
LinearLines DragLinearLines(const MEASURE& m, const DPT& cursor);
// The dragged lines fixed into the record with new arrowheads: false, `m`
// untouched, when they cannot be made or fit.
bool FixLinearLines(const LinearLines& lines, MEASURE* m);

// The value text laid along `along` (LINE 0 of a linear, radius or
// diameter dimension): `box` is the text as the layout centred it on the
// line (base coordinates); it slides to the cursor's foot once the foot
// leaves half the text's length from the centre, and `under` is then the
// piece from the nearer end of the dimension line `from`..`to` to under
// the text, else the whole dimension line.
struct PlacedText {
    TEXT box;
    LINE under;
};
PlacedText SlideText(const TEXT& box, const LINE& along, const DPT& from, const DPT& to, const DPT& cursor);
// A leader's text: it always follows the cursor's foot on the leader, and
// the line under it runs from a quarter of its length before the leader's
// start to under the text's far corner.
PlacedText LeaderText(const TEXT& box, const LINE& leader, const DPT& start, const DPT& end, const DPT& cursor);

}  // namespace dim_change_build
