/*
 * Computes how an upright rectangle's corners move when one is dragged, without drawing or
 * changing a record. StretchTracker takes the corner in Begin; each Track then runs StretchTo and
 * keeps only valid results. Track must be given the corners the drag began with, not the last
 * result, because the dragged corner is found again by its position.
 */
#include "objects/image_stretch.h"

#include <cmath>

#include "geomkit/geometry.h"

namespace image_stretch {

int CornerAt(const DPT corners[4], DPT point, double tolerance) {
    for (int k = 0; k < 4; ++k) {
        const DPT c = corners[k];
        if (point.x - tolerance <= c.x && c.x <= point.x + tolerance && point.y - tolerance <= c.y &&
            c.y <= point.y + tolerance)
            return k;
    }
    return -1;
}

int DragCornerOf(const DPT corners[4], DPT drag) {
    for (int k = 0; k < 4; ++k) {
        const DPT c = corners[k];
        if (SamePoint(&c, &drag)) return k;
    }
    return -1;
}

Move StretchTo(const DPT corners[4], DPT drag, DPT cursor, DPT out[4]) {
    const int k = DragCornerOf(corners, drag);
    if (k < 0) return Move::kNoCorner;
    const DPT c1 = corners[0], c2 = corners[1], c3 = corners[2], c4 = corners[3];
    const double w = c2.x - c1.x;
    const double h = c1.y - c4.y;
    // An image squeezed to a line has no ratio to keep; dividing by its
    // width would give no position at all.
    if (w == 0.0 || h == 0.0 || !std::isfinite(w) || !std::isfinite(h)) return Move::kDegenerate;
    const double r = (cursor.x - drag.x) / w;
    DPT n;
    n.x = cursor.x;
    // Corners 1 and 3 lie on the rising diagonal, so y grows with x; for 0 and 2 it falls. In an
    // image 100 wide and 50 high, corner 2 at (100, -50) dragged to x 120 gives r = 0.2 and y =
    // -50 - 10 = -60.
    n.y = (k == 1 || k == 3) ? drag.y + r * h : drag.y - r * h;
    if (!std::isfinite(n.x) || !std::isfinite(n.y)) return Move::kPassed;
    bool valid = false;
    // Equality passes, so a drag may squeeze the image to nothing; y counts upwards.
    switch (k) {
        case 0: valid = n.x <= c2.x && n.y >= c3.y; break;
        case 1: valid = n.x >= c1.x && n.y >= c3.y; break;
        case 2: valid = n.x >= c1.x && n.y <= c1.y; break;
        default: valid = n.x <= c2.x && n.y <= c1.y; break;
    }
    if (!valid) return Move::kPassed;
    // The opposite corner is copied, and each neighbour takes one coordinate from the new corner,
    // which keeps the sides upright.
    switch (k) {
        case 0:
            out[0] = n;
            out[1] = DPT{c2.x, n.y};
            out[2] = c3;
            out[3] = DPT{n.x, c4.y};
            break;
        case 1:
            out[0] = DPT{c1.x, n.y};
            out[1] = n;
            out[2] = DPT{n.x, c3.y};
            out[3] = c4;
            break;
        case 2:
            out[0] = c1;
            out[1] = DPT{n.x, c2.y};
            out[2] = n;
            out[3] = DPT{c4.x, n.y};
            break;
        default:
            out[0] = DPT{n.x, c1.y};
            out[1] = c2;
            out[2] = DPT{c3.x, n.y};
            out[3] = n;
            break;
    }
    return Move::kMoved;
}

void OutlineOf(const DPT corners[4], int16_t group, LINE out[4]) {
    for (int k = 0; k < 4; ++k) {
        const DPT a = corners[k];
        const DPT b = corners[(k + 1) % 4];
        LINE line{};
        line.header.group = group;
        line.x1 = a.x;
        line.y1 = a.y;
        line.x2 = b.x;
        line.y2 = b.y;
        out[k] = line;
    }
}

void StretchTracker::Begin(DPT drag) {
    drag_ = drag;
    // Without this, the position of an earlier drag could be applied to the new one.
    held_ = false;
}

Move StretchTracker::Track(const DPT corners[4], DPT cursor) {
    DPT next[4];
    const Move move = StretchTo(corners, drag_, cursor, next);
    // A refused cursor leaves the last valid corners held, so a finish there applies those.
    if (move == Move::kMoved) {
        for (int k = 0; k < 4; ++k) position_[k] = next[k];
        held_ = true;
    }
    return move;
}

}  // namespace image_stretch
