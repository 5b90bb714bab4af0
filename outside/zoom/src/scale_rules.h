// The geometry shared by the record operations of CZoom: where a point goes,
// how a direction, an arc and a text box follow the two factors.
//
// Every rule here is written so that it gives the same answer whether a
// record is in base form (y up) or display form (y down, directions still
// measured as in base form): scaling by (fx, fy) commutes with turning the
// y axis over, so a direction transformed by the factors stays right in both.
#pragma once

#include "records/figures.h"

namespace zoom_rules {

struct Factors {
    double fx;
    double fy;
};

// Exactly one factor negative: the scaling turns the plane over, so arcs run
// the other way round.
bool Mirrors(Factors f);

// Equal positive factors turn no direction; the operations then leave every
// angle field untouched, bit for bit.
bool KeepsDirections(Factors f);

// A zero factor flattens the figure onto a line or a point.
bool Flattens(Factors f);

DPT ScalePoint(const DPT& p, const DPT& centre, Factors f);
void ScalePoints(DPT* points, int count, const DPT& centre, Factors f);

// The direction a scaled vector of direction `angle` points to, in (−π, π].
// A direction the factors squash to nothing keeps its old value.
double ScaleDirection(double angle, Factors f);

// Length factor of a vector of direction `angle`: |(fx cos a, fy sin a)|.
double StretchAlong(double angle, Factors f);

// True for the whole circle or ellipse: angles equal, or 2π apart, within
// 0.001.
bool IsWholeTurn(double start, double end);

// Moves the counter-clockwise arc start..end so that it covers the directions
// of its scaled end points. Angles are measured from a frame axis: before the
// scaling at `frame_before`, after it at `frame_after` (both 0 for circles,
// the ellipse's tilt for ellipses). Under a mirror the scaled start point is
// where the new arc ends. The new start lies in [0, 2π) and the end follows it
// by the new sweep. Whole turns, equal positive factors and flattening factors
// leave the angles as they are.
void FollowArc(double* start, double* end, double frame_before, double frame_after, Factors f);

// The part of a text record the scaling may change: the text header, the four
// corners, the three sizes and the angle. S_WORD, the 140-byte TEXT item and
// MTEXT all begin with it; what follows (slant, text, buffer length) is never
// written.
#pragma pack(push, 1)
struct TextHead {
    H_WRD header;
    DPT c1;
    DPT c2;
    DPT c3;
    DPT c4;
    double height;
    double width;
    double spacing;
    double angle;
};
#pragma pack(pop)
static_assert(sizeof(TextHead) == 112, "a text head ends where the slant begins");

enum class HeightRule {
    kFromCorners,  // one-line text: height is the distance corner 1 to corner 4
    kProportional, // multi-line text: corners enclose all lines; the height follows their ratio
};

// Scales the text head that begins `record` in place. Reads and writes only
// the record's first 112 bytes.
void ScaleTextHead(void* record, const DPT& centre, Factors f, HeightRule rule);

}  // namespace zoom_rules
