// The geometry and texts of linear dimensions built from a picked chain:
// where the dimension lines lie, the extension lines from the measured
// points to them, the value and tolerance texts, and the parameter lengths
// taken into a coordinate group. The command drives these from its events;
// nothing here draws or touches the drawing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "records/annotation.h"
#include "records/figures.h"

#pragma pack(push, 1)
// The parameter block of a dimension: the first 75 bytes of MEASURE.
struct B_MEASURE {
    int16_t kind;
    uint8_t arrow1;
    uint8_t arrow2;
    uint8_t dir1;      // 1 inward, 2 outward
    uint8_t dir2;
    uint8_t ext1_on;
    uint8_t ext2_on;
    uint8_t valid;
    uint8_t comma;     // 1: thousands separators in the value
    uint8_t ext_len_on;  // 1: dimension lines at the given lengths
    double dist1;      // measured point to the start of its extension line
    double dist2;      // extension line past the dimension line
    double arrow_size;
    double ext_len1;   // from the measuring line, beyond dist1
    double ext_len2;   // step between stacked dimension lines
    double text_height;
    double text_width;
    double spare;
};

// The tolerance the dialog hands over: the flag (0 none, 1 upper and lower
// equal, 2 different) and the two texts.
struct TOLERANCE {
    uint8_t flag;
    char upper[20];
    char lower[20];
};
#pragma pack(pop)
static_assert(sizeof(B_MEASURE) == 75 && offsetof(B_MEASURE, dist1) == offsetof(MEASURE, gap) &&
                  offsetof(B_MEASURE, spare) + sizeof(double) == offsetof(MEASURE, end_scale1),
              "B_MEASURE is the head of MEASURE");
static_assert(sizeof(TOLERANCE) == 41, "TOLERANCE is 41 bytes");

namespace dimension_build {

// Five work lines a segment and the next segment's two start lines in a
// line page of 200.
constexpr int kMaxChainSegments = 39;

constexpr int kAligned = 500, kHorizontal = 501, kVertical = 502;
constexpr int kParallel = 100, kSeries = 200, kSeriesTotal = 300;

// The seven lengths of `raw` (paper millimetres) in the units of a group of
// x scale `scale_x`. False, with `out` untouched, when the scale is 0 or not
// finite or a length would not be finite.
bool LengthsInGroup(const B_MEASURE& raw, double scale_x, B_MEASURE* out);

// Which placement a dimension line is in, for the fixed lengths.
enum class Placement { kChain, kTotal, kParallel };

// The side and distance of the cursor from the first measuring line
// (extended): the direction from the perpendicular's foot to the cursor.
struct Offset {
    double angle;
    double length;
};
Offset CursorOffset(const LINE& first_measuring, const DPT& cursor);

// The distance the dimension lines lie at: the cursor's, or with fixed
// lengths dist1 + ext_len1 for a chain, ext_len2 for a chain's total, and
// dist1 + ext_len1 + `index` steps of ext_len2 for the parallel dimension
// `index`.
double PlacedLength(const B_MEASURE& params, Placement placement, int index, double cursor_length);

// The dimension line of a measuring line: moved by the offset (aligned),
// or at the height (horizontal) or across (vertical) of the first
// measuring line moved by the offset, so a chain's lines line up.
LINE DimensionLine(int kind, const LINE& measuring, const LINE& first_measuring, const Offset& offset);

// The extension line from the measured point `p` to the dimension line's
// end `d`, across the first measuring line's direction `angle`: the gap
// dist1 between the point and the line, the overshoot dist2 beyond the
// dimension line, on whichever side it lies.
LINE ExtensionLine(const DPT& p, const DPT& d, double angle, double dist1, double dist2);

// The lines of one segment's dimension.
struct SegmentLines {
    LINE dimension;
    LINE ext1;
    LINE ext2;
};

// The lines of a chain of `count` segments; `measured` and `measuring` are
// the segments' work lines, `first_measuring` the first segment's measuring
// line, which a parallel dimension past the first still lines up on and
// takes its direction from. In a chain (not parallel) a segment after the
// first takes the previous one's second extension line as its first.
// Switched-off extension lines are all zero.
void ChainLines(const B_MEASURE& params, int kind, bool parallel, const LINE& first_measuring, const LINE* measured,
                const LINE* measuring, int count, const Offset& offset, SegmentLines* out);

// The texts of a tolerance after the value: none, "±" and the upper text at
// full size (flag 1), or the upper text signed "+" and the lower signed "-"
// unless they carry a sign, at half size (flag 2).
struct ToleranceTexts {
    int count = 0;
    std::string text[2];
    bool half_size = false;
};
// False when a text would not fit a dimension's text item (19 bytes).
bool MakeToleranceTexts(const TOLERANCE& tolerance, ToleranceTexts* out);

// The value of a measured length with `decimals` decimals, with thousands
// separators when `comma` is 1; false when it would not fit a text item.
bool ValueText(double length, int decimals, bool comma, std::string* out);

// A fixed dimension line's record: counts and figures cleared, the
// arrowheads' scales, points, lines and circles (as many as the record
// holds), the measured points and the dimension line's ends, the dimension
// and extension lines as lines 0..2 and the line count with line 3 to come
// at the commit. Every figure takes the group, layer and colour of `pen`,
// except a switched-off extension line, which stays all zero.
void FixRecord(const SegmentLines& lines, const DPT& start, const DPT& end, const ARROW& arrow, const H_FIG& pen,
               MEASURE* record);

// A single dimension's texts placed beyond its line: when the cursor's foot
// on the dimension line lies off it, `shift` (midpoint to foot) moves the
// texts and `extension` runs from the end farther from the foot through it
// and `reach` past it (half text 0's length and half the longer tolerance
// text's). False when the foot lies on the line.
bool TextBeyondLine(const LINE& dimension, const DPT& cursor, double reach, DPT* shift, LINE* extension);

// The head a commit gives a record: the parameters, the dimension line's
// ends, the centre of text 0 (between its corners c1 and c3), and no gap for
// a chain's total.
void CommitHead(const B_MEASURE& params, const LINE& dimension, bool total, MEASURE* record);

}  // namespace dimension_build
