// Fitting one side (body or finish) of two walls to each other where they
// meet: the geometry behind the join, the merge and the junctions a new
// wall makes with its neighbours. The functions work on copies of the
// sides and the users' hint points and touch no list, screen or undo
// record; the wall command writes what they hand back.
#pragma once

#include "records/figures.h"
#include "records/structural.h"

// How far a fit may change the walls' axes.
enum class PairFitMode {
    KeepAxes,  // a committed wall meeting its neighbours: only the corners move
    Join,      // two walls not yet meeting are extended to each other
    Merge,     // crossing walls are cut and keep the parts the user picked
};

enum class PairFitResult {
    Fitted,
    Refused,         // the axes cannot be fitted; the command beeps
    NoCornerFaces,   // the rebuilt faces never cross; refused without a beep
};

// One straight wall of a pair, on the side being fitted.
struct StraightPairWall {
    STRAIGHT_SIDE side;     // in: as stored; out when fitted: the side for the frame
    STRAIGHT_SIDE outline;  // out when fitted: the rebuilt rectangle before its corner cuts
    DPT guide_start;        // the wall's reference line (start and end of its param)
    DPT guide_end;
    DPT hint;               // a point the user picked on the wall; may become its projection
};

// Fits one side of two straight walls. Nothing but the hints is changed
// unless the result is Fitted. Axes of length 0 and parallel axes not on one
// line are refused.
PairFitResult FitStraightPair(PairFitMode mode, StraightPairWall* a, StraightPairWall* b);

// One arc wall of a pair, on the side being fitted. Its axis is the arc of
// face 0 at the mean radius of the two faces.
struct ArcPairWall {
    ARC_SIDE side;  // in: as stored; out when fitted: the side for the frame
    DPT hint;       // a point the user picked on the wall; may become its projection
};

// Fits one side of a straight wall and an arc wall; `straight->outline`
// receives the fitted side as well. Arcs are trimmed or extended by their
// angles about their common centre. A straight axis of length 0, an arc
// axis of radius 0 and a straight axis whose line misses the arc's axis
// circle are refused. Never NoCornerFaces.
PairFitResult FitMixedPair(PairFitMode mode, StraightPairWall* straight, ArcPairWall* arc);

// Fits one side of two arc walls. Concentric axes and axes whose circles do
// not meet are refused. Never NoCornerFaces.
PairFitResult FitArcPair(PairFitMode mode, ArcPairWall* a, ArcPairWall* b);
