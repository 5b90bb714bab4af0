// Copies between the forms of a figure (the memory record and its older
// file forms), every position through `move` (the sheet-centre shifts of
// the old layouts); sizes, lengths and angles as they are. Headers are the
// caller's: they convert differently from form to form.
#pragma once

#include "records/figures.h"

namespace forms {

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

template <typename In, typename Out, typename Move>
void CopyPoint(const In& in, Out* out, Move move) {
    MoveCentre(in, out, move);
    out->size = in.size;
}

template <typename In, typename Out, typename Move>
void CopyLine(const In& in, Out* out, Move move) {
    MoveEnds(in, out, move);
    out->length = in.length;
    out->angle = in.angle;
}

template <typename In, typename Out, typename Move>
void CopyCircle(const In& in, Out* out, Move move) {
    MoveCentre(in, out, move);
    out->radius = in.radius;
    out->start = in.start;
    out->end = in.end;
}

template <typename In, typename Out, typename Move>
void CopyEllipse(const In& in, Out* out, Move move) {
    MoveCentre(in, out, move);
    out->start = in.start;
    out->end = in.end;
    out->axis_x = in.axis_x;
    out->axis_y = in.axis_y;
    out->tilt = in.tilt;
}

}  // namespace forms
