// The geometry of stretching a placed image by one of its corners: which
// corner a click takes, where the corners go for a cursor position, and
// which positions are refused.
//
// Corners are in base coordinates of the image's group, in the record's
// order: 0 top left, 1 top right, 2 bottom right, 3 bottom left. The corner
// opposite the dragged one stays where it is, and the image keeps its
// width-to-height ratio: only the cursor's x counts, y follows.
#pragma once

#include "records/figures.h"

namespace image_stretch {

// The first corner, in record order, lying within `tolerance` of `point` in
// both x and y (the bounds included); -1 when none does.
int CornerAt(const DPT corners[4], DPT point, double tolerance);

// The first corner that is the same point as `drag` (within 0.08); -1 when
// none is.
int DragCornerOf(const DPT corners[4], DPT drag);

enum class Move {
    kMoved,       // `out` holds the new corners
    kPassed,      // the dragged corner would pass the opposite sides
    kNoCorner,    // `drag` is none of the image's corners
    kDegenerate,  // the image has no width or no height: no ratio to keep
};

// The corners after dragging corner `drag` to the cursor. `out` is written
// only for kMoved. The dragged corner may reach the opposite sides but not
// pass them.
Move StretchTo(const DPT corners[4], DPT drag, DPT cursor, DPT out[4]);

// The four sides c1-c2, c2-c3, c3-c4, c4-c1, each header zero but for the
// group.
void OutlineOf(const DPT corners[4], int16_t group, LINE out[4]);

// The rubber outline of one drag: it stays at the last position that was
// valid, and a finish is possible only once there is one.
class StretchTracker {
public:
    // Starts a drag of the corner at `drag`; no position is held yet.
    void Begin(DPT drag);
    // The corners of the image as it is in the record and the cursor. The
    // held position changes only on kMoved.
    Move Track(const DPT corners[4], DPT cursor);
    bool HasPosition() const { return held_; }
    // The last valid corners; meaningful only while HasPosition.
    const DPT* Position() const { return position_; }
    DPT Drag() const { return drag_; }

private:
    DPT drag_{};
    DPT position_[4]{};
    bool held_ = false;
};

}  // namespace image_stretch
