// The pieces into which two points picked on a line, circle or ellipse
// divide it, for the change of one piece's attributes. Points are in the
// figure's base coordinates and lie on it; every piece carries the
// figure's whole header.
//
// A line gives the piece between the points, and from each end that is
// neither point a piece to the nearer point (the second on equal
// distances), running from that end. A full circle or ellipse gives the
// two arcs between the points; an arc gives the one between them that
// does not hold both its ends, and from each end that is neither point
// the shorter of the two arcs to a point (the one to the second on equal
// lengths).
#pragma once

#include <vector>

#include "records/figures.h"

namespace attr_pieces {

std::vector<LINE> LinePieces(const LINE& target, const DPT& p1, const DPT& p2);
std::vector<CIRL> CirclePieces(const CIRL& target, const DPT& p1, const DPT& p2);
std::vector<DAEN> EllipsePieces(const DAEN& target, const DPT& p1, const DPT& p2);

// The point of the figure in the direction of `at` from its centre (for a
// line: the foot of the perpendicular from `at`), and whether it lies on
// the figure within its span.
bool OnLine(const LINE& target, const DPT& at, DPT* out);
bool OnCircle(const CIRL& target, const DPT& at, DPT* out);
bool OnEllipse(const DAEN& target, const DPT& at, DPT* out);

}  // namespace attr_pieces
