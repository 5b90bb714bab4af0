// The geometry of a structural body's outline: which entered vertices an
// outline takes, when it may close, and the body record built from a
// closed outline. The entered polygon is the finish outline; the body
// outline proper is every edge moved inward by the finish width, its
// corners where neighbouring inset edges cross.
//
// Nothing here draws or touches a list: the body command asks these
// functions and beeps on a refusal.
#pragma once

#include <cstdint>

#include "records/figures.h"
#include "records/structural.h"

namespace body_outline {

// A body record holds 100 lines and every edge gives two (its finish line
// and its body line).
constexpr int32_t kMaxEdges = kElementFigures / 2;

enum class Vertex {
    kTaken,         // fixes the segment in progress and begins the next one
    kCloses,        // lands on the first vertex: the outline may close (see CheckClose)
    kOnPrevious,    // on the start of the segment in progress: no edge direction
    kTooManyEdges,  // the outline could no longer be closed within kMaxEdges
};

// What a click at `vertex` does to an open outline whose segment in
// progress is number `in_progress` (segments before it fixed), running from
// `start`; `first` is the outline's first vertex. Points count as the same
// within the closing tolerance.
Vertex CheckVertex(int32_t in_progress, const DPT& first, const DPT& start, const DPT& vertex);

enum class Fault {
    kNone,
    kTooFewEdges,   // fewer than 3 edges enclose nothing
    kTooManyEdges,  // more than kMaxEdges do not fit the record
    kZeroEdge,      // an edge whose ends are the same point
    kTurnsBack,     // an edge going straight back along the one before
    kNoCorner,      // inset lines that do not meet, or figures that are not finite
};

// The corners of the body outline of the closed outline `edges[0..m-1]`
// (edge i's end is edge i+1's start, the last edge ends on the first
// vertex) moved in by `finish`: corner j, the start of body line j, lies
// where the inset lines of edges j-1 and j cross. Each edge is moved to its
// left unless that puts its midpoint outside the outline, so the sign of
// the width and the turning sense of the outline do not matter. On a fault
// `corners` is left with no meaning. `corners` has room for m points.
Fault BodyCorners(const LINE* edges, int32_t m, double finish, DPT* corners);

// Fault of an outline before a body is made of it; kNone when it can close.
Fault CheckClose(const LINE* edges, int32_t m, double finish);

// A body record with its two outline arrays; the record's frames point
// into this object, which therefore stays where it was made.
struct BodyRecord {
    KUTAI record;
    LINE body_lines[kMaxEdges];
    LINE finish_lines[kMaxEdges];

    BodyRecord() = default;
    BodyRecord(const BodyRecord&) = delete;
    BodyRecord& operator=(const BodyRecord&) = delete;
};

// Fills `out` with the body of the closed outline `edges[0..m-1]`: the head,
// frame 0 the body outline (the module pen's header with line width 1,
// corner i to corner i+1), frame 1 and the record's lines m..2m-1 the
// edges as entered, the record's lines 0..m-1 the body outline, no circles.
// The body lines' lengths and angles are left 0; the list fills them and
// gives every line its id and flag. On a fault `out` is zeroed and nothing
// else is written.
Fault MakeBodyRecord(const KUTAI_HEAD& head, const H_FIG& body_pen, const LINE* edges, int32_t m,
                     BodyRecord* out);

}  // namespace body_outline
