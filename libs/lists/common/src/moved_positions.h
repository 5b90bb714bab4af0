// The positions of a figure in one form written into another, each through
// `move` (sheet-centre shifts of the old file forms).
#pragma once

#include "records/figures.h"

namespace listcommon {

template <typename In, typename Out, typename Move>
void MoveEnds(const In& in, Out* out, Move move) {
    const DPT a = move(DPT{in.x1, in.y1});
    const DPT b = move(DPT{in.x2, in.y2});
    out->x1 = a.x;
    out->y1 = a.y;
    out->x2 = b.x;
    out->y2 = b.y;
}

template <typename In, typename Out, typename Move>
void MoveCentre(const In& in, Out* out, Move move) {
    const DPT c = move(DPT{in.x, in.y});
    out->x = c.x;
    out->y = c.y;
}

}  // namespace listcommon
