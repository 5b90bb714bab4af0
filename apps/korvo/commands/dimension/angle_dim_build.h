// The angle dimension's geometry, texts and record, apart from its events:
// the vertex of two picked lines, the arc from the ray through the first
// foot counter-clockwise to the ray through the second, the value in
// degrees, where its texts stand and what the committed record holds.
// Also the parameters the angle and arc-length dimensions take from their
// dialog. Nothing here draws or touches the drawing.
#pragma once

#include <cstdint>
#include <string>

#include "dimension/dimension_build.h"
#include "records/annotation.h"
#include "records/dde_buf.h"
#include "records/figures.h"

namespace angle_dim_build {

constexpr int kKind = 505;
constexpr int kFontBytes = 60;

// What a dimension module takes from the dialog's 決定.
struct Taken {
    B_MEASURE raw{};     // as sent: sizes in paper millimetres
    B_MEASURE params{};  // kind and switches set, sizes in the group's units
    TOLERANCE tolerance{};
    char font[kFontBytes + 1] = {};
};

// The 902 record's parameters for a dimension of `kind`: valid, the
// tolerance flag 1 made 2 when the texts differ, the extension lines off
// for the angle dimension (which stores them unshown). The sizes stay as
// sent until ScaleInto. False for a record too short to hold them.
bool TakeRecord(const DDE_BUF& record, int kind, Taken* taken);

// The five sizes (dist1, dist2, arrow_size, text_height, text_width) of
// `raw` divided by a group's x scale into `params`; the extension lengths
// are kept. False, `params` untouched, for a scale of 0 or not finite or a
// size that would not be finite.
bool ScaleInto(const B_MEASURE& raw, double scale_x, B_MEASURE* params);

// The crossing of the two lines' carrying lines, also where it lies off
// the segments. False for a line of no length or for parallel lines,
// which have no vertex.
bool Vertex(const LINE& a, const LINE& b, DPT* vertex);

// The arc about `vertex` from the direction of `first_foot` to that of
// `second_foot`, radius 0 until the cursor sets it. False when a foot lies
// on the vertex and gives no direction.
bool ArcBetween(const DPT& vertex, const DPT& first_foot, const DPT& second_foot, CIRL* arc);

// The counter-clockwise sweep from the arc's start to its end in degrees,
// 360 for a closed arc.
double SweepDegrees(const CIRL& arc);

// The line the texts stand on: the chord of the arc moved out to the arc's
// middle; for an arc of more than half a turn, turned about the vertex to
// the middle of the arc on the far side of the vertex.
LINE TextBaseLine(const CIRL& arc);

// The value text followed by the tolerance texts (full size "±", or signed
// upper and lower at half size), `height` and `width` in the texts' units.
// False when a text would not fit its item.
bool DimensionTexts(const std::string& value, const TOLERANCE& tolerance, double height, double width,
                    S_WORD* words, int* count);

// The value of an angle in degrees with `decimals` decimals and "°".
bool AngleValue(double degrees, int decimals, std::string* out);

// The arrowhead request for the arc: the parameters' kinds, directions and
// size, tips at the arc's ends, the arc in circle slot 0.
ARROW ArrowRequest(const B_MEASURE& params, const CIRL& arc);

// The record of a fixed arc: the extension lines from a fifth of the
// radius out along each ray to the arc's ends (lines 0 and 1), the
// arrowheads' lines from line 2 and circles from circle 1, the arc as
// circle 0, the definition points, every figure in the pen's group, layer
// and colour. Texts and parameters come at the commit.
void FillRecord(const CIRL& arc, const ARROW& arrow, const H_FIG& pen, MEASURE* record);

// The index of the drawing's font named `name` (the first of that name), 0
// when the drawing has none of that name.
int16_t FontIndex(const char* name);

// A placed text (base coordinates) as a record's text item.
TEXT TextItem(const S_WORD& word);

}  // namespace angle_dim_build
