// The outlines of the six steel section kinds, in the section's own frame:
// x to the right, y up, millimetres. A steel pillar is drawn as this outline,
// moved and turned into place by the steel pillar module.
//
// The builders are pure: each fills an outline from the first dimensions of
// a B_STEEL record and the module pen, and the module copies it into block 1
// of its work buffer. They check no dimension (the dialog refuses a decide
// whose leading dimensions are not positive); a zero fillet or an oversize
// thickness gives the figures as they come out. Every line carries its
// length and direction; every figure's header is a copy of the pen.
//
// The figure counts are those that CSteelList::MakePillar stores for the
// kind: H 12 and 4, box 8 and 8, pipe 0 and 2, channel 8 and 4, lipped
// channel 12 and 8, unequal angle 6 and 3.
#pragma once

#include <cstdint>

#include "records/figures.h"
#include "records/structural.h"
#include "math/pi.h"

namespace steel_sections {

constexpr int kSectionKinds = 6;
constexpr int kOutlineLinesMax = 12;
constexpr int kOutlineArcsMax = 8;

// The angles the outlines are written with.
using korvo_math::kPi;
constexpr double kHalfPi = korvo_math::kPi / 2;

enum SectionKind : uint8_t {
    kH = 0,
    kBox = 1,
    kPipe = 2,
    kChannel = 3,
    kLipChannel = 4,
    kAngle = 5,
};

struct SteelOutline {
    int32_t line_count;
    int32_t circle_count;  // arcs and circles
    LINE lines[kOutlineLinesMax];
    CIRL arcs[kOutlineArcsMax];
};

// The line and arc counts of a kind; false (and 0, 0) outside 0-5.
bool SectionCounts(int kind, int32_t* lines, int32_t* arcs);

// The bend radius of a lipped channel of thickness t: t, but 4.0 above 4.0.
double LipChannelBend(double t);

// The builders, one per kind; each clears `out` and fills it. The kind in
// `param` is not read. The box and the channel round their corners with
// GetRCorner; a corner it refuses stays sharp and its arc slot stays zero
// geometry (centre at the origin, radius 0, angles 0) with the pen's header,
// still counted.
void MakeHOutline(const B_STEEL& param, const H_FIG& pen, SteelOutline* out);           // 0
void MakeBoxOutline(const B_STEEL& param, const H_FIG& pen, SteelOutline* out);         // 1
void MakePipeOutline(const B_STEEL& param, const H_FIG& pen, SteelOutline* out);        // 2
void MakeChannelOutline(const B_STEEL& param, const H_FIG& pen, SteelOutline* out);     // 3
void MakeLipChannelOutline(const B_STEEL& param, const H_FIG& pen, SteelOutline* out);  // 4
void MakeAngleOutline(const B_STEEL& param, const H_FIG& pen, SteelOutline* out);       // 5

// The outline of `param`'s kind. False for a kind outside 0-5: `out` is
// left as it was, so the work buffer that it feeds keeps what it held.
bool MakeOutline(const B_STEEL& param, const H_FIG& pen, SteelOutline* out);

}  // namespace steel_sections
