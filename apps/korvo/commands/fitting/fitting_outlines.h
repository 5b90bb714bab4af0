// The outlines of the doors and windows that stand in walls (fittings),
// one generator per kind, in the fitting's own frame: x along the wall,
// y across it, the clear opening from x = 0 to x = W (the leaf width, or
// both leaves for the double door). The hinged doors (kinds 0 and 1) have
// a frame from y = -(F4 + F5) to y = F3 and swing into +y; every other kind
// has a frame F2 deep about the wall axis. A jamb F1 wide closes each end.
//
// The generators are pure: they fill an outline and write the fitting's
// outer rectangle into its parameter record, and the fitting module puts
// the outline into its work buffer. Parameters are taken as they are: zero
// or negative sizes give degenerate or turned-over figures, never a fault.
// Only the end points (and centres, radii, angles) are set; the length and
// direction fields of the lines stay 0, as in a freshly cleared buffer.
#pragma once

#include <cstdint>

#include "records/annotation.h"
#include "records/figures.h"

namespace fitting_outlines {

constexpr int kFittingKinds = 16;
constexpr int kOutlineLinesMax = 21;  // the double door
constexpr int kOutlineArcsMax = 2;
constexpr int kJambLinesMax = 20;

// `base_point` choices: the left outer edge, the middle, the right outer edge.
constexpr int32_t kBaseLeft = 956;
constexpr int32_t kBaseMiddle = 957;
constexpr int32_t kBaseRight = 958;

// The jamb lines of the last outline, kept so that the placement can move
// them with the fitting and lay the wall's faces up to them.
struct FittingJambs {
    int32_t count;
    LINE lines[kJambLinesMax];
};

struct FittingOutline {
    int32_t line_count;
    int32_t circle_count;  // arcs; 0 for kinds 4-15
    LINE lines[kOutlineLinesMax];
    CIRL arcs[kOutlineArcsMax];
    FittingJambs jambs;  // 16 lines for the hinged doors, 8 for the others
};

// The kind and the sill switch packed into `kind_word`.
int FittingKind(const B_ARCOBJ& param);
bool SillOn(const B_ARCOBJ& param);

// The generators of the sixteen kinds. Each clears `out`, fills it, writes
// `param->corners` and, for the folding doors and the single sliding door
// (kinds 4, 5, 7), turns `param->shift` to -|shift|. Every figure's header
// is a copy of `pen`; the sill, face and swing figures are drawn with line
// width 0, the open position of the single sliding door with line kind 1.
// The kind in `param` is not read.
void OutlineDoor1(B_ARCOBJ* param, const H_FIG& pen, FittingOutline* out);    // 0
void OutlineDoor2(B_ARCOBJ* param, const H_FIG& pen, FittingOutline* out);    // 1
void OutlineSwing(B_ARCOBJ* param, const H_FIG& pen, FittingOutline* out);    // 2
void OutlineRotate(B_ARCOBJ* param, const H_FIG& pen, FittingOutline* out);   // 3
void OutlineOrito1(B_ARCOBJ* param, const H_FIG& pen, FittingOutline* out);   // 4
void OutlineOrito2(B_ARCOBJ* param, const H_FIG& pen, FittingOutline* out);   // 5
void OutlineGateway(B_ARCOBJ* param, const H_FIG& pen, FittingOutline* out);  // 6
void OutlineSlide0(B_ARCOBJ* param, const H_FIG& pen, FittingOutline* out);   // 7
void OutlineSlide1(B_ARCOBJ* param, const H_FIG& pen, FittingOutline* out);   // 8
void OutlineSlide2(B_ARCOBJ* param, const H_FIG& pen, FittingOutline* out);   // 9
void OutlineSlide3(B_ARCOBJ* param, const H_FIG& pen, FittingOutline* out);   // 10
void OutlineSlide4(B_ARCOBJ* param, const H_FIG& pen, FittingOutline* out);   // 11
void OutlineWindow0(B_ARCOBJ* param, const H_FIG& pen, FittingOutline* out);  // 12
void OutlineWindow1(B_ARCOBJ* param, const H_FIG& pen, FittingOutline* out);  // 13
void OutlineWindow2(B_ARCOBJ* param, const H_FIG& pen, FittingOutline* out);  // 14
void OutlineWindow3(B_ARCOBJ* param, const H_FIG& pen, FittingOutline* out);  // 15

// The outline of `param`'s kind. False for a kind outside 0-15: `out` is
// left cleared (no figures, no jambs) and `param` unchanged.
bool BuildOutline(B_ARCOBJ* param, const H_FIG& pen, FittingOutline* out);

// The point by which the outline hangs on the cursor, from the corners a
// generator wrote: y the middle of the frame's depth, x the left edge, the
// middle or the right edge as `base_point` says, less `offset`. Any other
// `base_point` leaves `*point` as it was (so that building the outline again
// does not walk it along by the offset) and answers false.
bool ReferencePoint(const B_ARCOBJ& param, DPT* point);

}  // namespace fitting_outlines
