// The geometry of a stair as the stairs command builds it: the base
// rectangle taken from three points, the parameter defaults, and the figures
// of a straight or a turn-back stair generated from the parameter record.
// Pure computation; the command owns the screen, the lists and the undo.
#pragma once

#include <cstdint>
#include <vector>

#include "records/figures.h"
#include "records/structural.h"

// A step count as the record keeps it: the low 16 bits of what was typed.
int16_t StairStepsAsStored(int typed);
// A flight needs one tread at least, also after the cut to 16 bits.
bool StairStepsAccepted(int typed);

// The second base point must give the near edge a direction.
bool StairSecondPointAccepted(const DPT& first, const DPT& second);

// The second point, in client pixels, moved onto the first point's row or
// column when it lies within 5 pixels of it.
DPT AlignToFirstPoint(const DPT& first, DPT point);

// The far edge through `third`, parallel to the near edge pt1–pt2:
// pt4 over pt1 and pt3 over pt2.
void StairFarEdge(const DPT& pt1, const DPT& pt2, const DPT& third, DPT* pt3, DPT* pt4);

// The values a new stair starts with, from its base rectangle: area and
// arrow shown, the flight 0.45 of the width, the landing 0.1 of the depth,
// the distances a tenth of the landing, 10 and 10 steps of 250.
void SetStairDefaults(STAIR_HEAD* param);

// A generated stair: its head (the parameter record) and its figures in the
// order they are filed: the area outline, the space between the flights,
// the first flight's treads, the second's, the arrow with its head last;
// the arrow's dot as the one circle.
struct StairFigures {
    STAIR_HEAD head{};
    std::vector<LINE> lines;
    std::vector<CIRL> circles;
};

// The straight stair of `param` (kind "直線"), its flight as wide as the
// rectangle (written into `param` first). `scale` is the x scale of the
// first coordinate group, which sizes the arrow head and the dot; `pen` the
// header of every figure. False, nothing written, for a record that makes
// no stair: fewer than one step, a near edge without direction, a value
// that is not finite, or figures that would not be.
bool BuildStraightStair(STAIR_HEAD* param, double scale, const H_FIG& pen, StairFigures* out);

// The turn-back stair of `param` (kind "折り返し"): two flights of the
// record's width side by side over a landing along the near edge. False, as
// above, also when the second flight has fewer than one step.
bool BuildTurnBackStair(const STAIR_HEAD& param, double scale, const H_FIG& pen, StairFigures* out);
