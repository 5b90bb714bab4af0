// Walls fitted to each other on the wall list itself: the search for the
// walls whose ends meet an end of a wall, and the fit of a pair over both
// its sides (body, then finish) with the side fitters of pair_fit.h.
//
// A fit writes the fitted sides into the walls' frames, moves each wall's
// guide line (start and end of its param) with its body's ends, and renews
// both walls through CBundleObject::RenewWall, which rebuilds their figures
// from the frames (and erases and draws them on the drawing window, as
// every renewal does). Under merge the walls and pillars whose contact with
// the pair's outline was lost are renewed too. No undo is recorded and the
// display list is left alone: what changed is handed back so that the
// caller can record it and redraw. Records are never added, removed or
// moved, so indexes hold across the calls.
#pragma once

#include <vector>

#include "BundleObj/pair_fit.h"
#include "records/structural.h"

// An end of the searched wall met by an end of another wall.
struct WallJunction {
    DPT point;  // the searched wall's end (the middle of its body cap)
    long wall;  // the other wall
};

// The ends of wall w met by an end of another wall (ends the same point
// within 0.08), walking the other walls once in index order: per other wall
// at most one junction at w's start and one at w's end, start first. Empty
// for an index outside the list. An end on the middle of another wall (a T)
// is not a junction.
std::vector<WallJunction> FindWallJunctions(long w);

// The point on wall w that tells a fit which part of the wall to keep for a
// junction at `end`: on the first body face (an arc wall: the first body
// arc), halfway between the face's middle and the junction end. The face's
// middle for a wall of an index outside the list: the end itself.
DPT WallJunctionHint(long w, const DPT& end);

// What one or more pair fits changed.
struct WallFitChanges {
    // Walls renewed, each once, in the order first renewed, with each one's
    // record as it stood before the call first changed it.
    std::vector<long> walls;
    std::vector<WALL> walls_before;
    // Pillars renewed (merge only), each once.
    std::vector<long> pillars;
    int fitted_sides = 0;   // sides rewritten, counted per pair
    int refused_sides = 0;  // sides a fitter refused as unfit axes (the user is told with a beep)
};

// Fits walls a and b over both sides with hint points on each (they may be
// replaced by their projections). Dispatches by kind: two straight walls,
// a straight and an arc wall in either order, two arc walls. A side a
// fitter refuses keeps its frames; after a refused body side two straight
// walls leave their finish side as it is, pairs with an arc wall still fit
// it. Guides, renewal and (merge) the neighbours follow in every case.
// Answers 0 with nothing done for an index outside the list or a == b,
// else 1. `changes` may be null.
int FitWallPair(PairFitMode mode, long a, long b, DPT* hint_a, DPT* hint_b, WallFitChanges* changes);

// The same for a pair of known kinds; a pair of other kinds is refused with
// 0 and nothing done.
int FitStraightWalls(PairFitMode mode, long a, long b, DPT* hint_a, DPT* hint_b, WallFitChanges* changes);
int FitMixedWalls(PairFitMode mode, long a, long b, DPT* hint_a, DPT* hint_b, WallFitChanges* changes);
int FitArcWalls(PairFitMode mode, long a, long b, DPT* hint_a, DPT* hint_b, WallFitChanges* changes);

// Every junction of wall w (FindWallJunctions, one search) fitted in turn
// with the axes kept and the corners resolved, each pair with fresh hint
// points. Answers 0 for an index outside the list, else 1 (also when no
// end meets another).
int UniteWallJunctions(long w, WallFitChanges* changes);

// UniteWallJunctions for each of `walls` in the order given (indexes
// outside the list are passed over), or for every wall in index order, as
// when pasted walls or a whole drawing are joined again: one index of the
// walls' ends serves the run in place of a search of the whole list per
// wall. An end that a fit moves by more than 1 during the run is looked for
// where it stood. Answers 1.
int UniteWalls(const std::vector<long>& walls, WallFitChanges* changes);
int UniteEveryWall(WallFitChanges* changes);
