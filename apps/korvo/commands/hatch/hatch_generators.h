// The hatch pattern generators: each turns the pattern parameters and the
// boundary held by a CFrameLine into the figures of one hatching, in base
// coordinates, with their headers filled as they are to be stored. They
// draw nothing and write nothing: the hatching command makes the display
// copies, draws them, counts them and hands them to its work-file writers
// in the order they stand in the lists, which is the order of generation.
//
// The area kinds (100, 110, 120, 130, 140, 160, 170, 200, 210, 240, 271) sweep the boundary's
// extent, which the caller computes first (CFrameLine::GetFrameExtent), and
// keep what lies inside the closed loops, holes left empty. The strip kinds
// (180, 220, 230, 250, 260, 270) draw a band between edge A
// (CFrameLine::b_line[0]) and edge B (b_line[1]); 260 also clips against the
// closed loops.
//
// A step, pitch, radius or count of 0 or less makes nothing, and a pattern
// whose figure count, estimated from the extent and its steps, passes
// kMaxEstimatedFigures is refused before anything is made, so that no walk
// runs without end and no run fills the disk.
#pragma once

#include <cstdint>
#include <vector>

#include "records/figures.h"
#include "math/pi.h"

class CFrameLine;

namespace hatch {

using korvo_math::kPi;
constexpr double kHalfPi = korvo_math::kPi / 2;
constexpr double kQuarterPi = korvo_math::kPi / 4;
constexpr double kMaxEstimatedFigures = 1000000;

// The pattern parameters the generators read; lengths in base millimetres
// and angles in radians, already converted by the command.
struct PatternParams {
    int32_t count = 0;  // 120: lines per group; 230, 250, 270: pieces along the strip
    int32_t style = 0;  // low byte: 240 the line kind of every second line, 210 the point shape
    double len1 = 0;    // 200: radius; 210: point size and margin
    double len2 = 0;
    double len3 = 0;  // 100, 240: pitch; 110: first pitch; 120: gap before a group;
                      // 200: gap along a row; 210: pitch along a row; 260: cross-line pitch
    double len4 = 0;  // 110: second pitch; 120: pitch in a group; 200: gap between rows;
                      // 210: pitch between rows; 260: end-stroke offset
    double angle1 = 0;
    double angle2 = 0;  // 110: second angle; 260: end-stroke angle against the cross line
};

// One set of the four-line pattern (271). base_x and base_y are outputs:
// the start point the set's sweep used, kept in the hatching.
struct LineSet {
    float pitch = 0;
    float angle = 0;
    float base_x = 0;
    float base_y = 0;
    int32_t colour = 0;
    uint8_t lkind = 0;
    uint8_t lwidth = 0;
};

struct FourLineParams {
    uint8_t n_set = 0;  // sets used, at most 4
    LineSet sets[4];
};

// The figures of one run, each list in the order of generation.
struct Figures {
    std::vector<PTDT> points;
    std::vector<LINE> lines;
    std::vector<CIRL> circles;
    std::vector<DAEN> ellipses;

    bool empty() const { return points.empty() && lines.empty() && circles.empty() && ellipses.empty(); }
};

enum class Outcome {
    kMade,          // figures made (possibly none: a step of 0, a boundary missed)
    kNoStrip,       // 220, 230: a strip width of 0 or less; nothing made
    kUnsupported,   // 260 with sin(angle1) < 0: nothing made; the command beeps
    kTooMany,       // the estimated figure count passes kMaxEstimatedFigures; nothing made
    kUnknownKind,   // not a kind these generators make
    kNoStone,       // 272, 273: no usable stone outline; nothing made
    kBadScale,      // a group scale of 0 or not finite; nothing made
};

// The kind's generator. `fig` is the header template of the hatching pen;
// `four` is read (and its start points written) only by kind 271. The
// figures are appended to `out`, which is left empty unless kMade.
Outcome Generate(int kind, CFrameLine& frame, const PatternParams& p, const H_FIG& fig,
                 FourLineParams* four, Figures* out);

// The pieces of the line a-b inside the closed loops, each with the
// header: its inside ends and its crossings taken in pairs from a. Pieces
// of no length and pieces that only run along a boundary line are left out.
void ClipLineInside(CFrameLine& frame, const DPT& a, const DPT& b, const H_FIG& header, std::vector<LINE>* out);

// The figure count the kind's walk would reach over the frame's extent (its
// sweeps and walks, not what survives the clipping); 0 when a step of 0 or
// less makes it walk nothing.
double EstimateFigures(int kind, const CFrameLine& frame, const PatternParams& p,
                       const FourLineParams* four);

}  // namespace hatch
