// A shift of figures by an offset, as a visitor of their positions: a bare
// point, a point figure's position, both ends of a line, the centre of a
// circle or an ellipse, the four corners of a text. Sizes, lengths and
// angles stay.
#pragma once

#include "records/figures.h"
#include "records/text_item.h"

struct FigureShift {
    double dx;
    double dy;

    void operator()(DPT& p) const {
        p.x += dx;
        p.y += dy;
    }
    void operator()(PTDT& p) const {
        p.x += dx;
        p.y += dy;
    }
    void operator()(LINE& l) const {
        l.x1 += dx;
        l.y1 += dy;
        l.x2 += dx;
        l.y2 += dy;
    }
    void operator()(CIRL& c) const {
        c.x += dx;
        c.y += dy;
    }
    void operator()(DAEN& e) const {
        e.x += dx;
        e.y += dy;
    }
    template <typename Text>
    void Corners(Text& t) const {
        for (DPT* c : {&t.c1, &t.c2, &t.c3, &t.c4}) (*this)(*c);
    }
    void operator()(S_WORD& t) const { Corners(t); }
    void operator()(TEXT& t) const { Corners(t); }
};
