// What the group writer and the composite figure writer share about the
// shape of a native figure: whether a circle or an ellipse goes out whole
// or as an arc, and the figures a text's decorations draw.
#pragma once

#include <cmath>

#include "geomkit/geometry.h"
#include "records/figures.h"

namespace sxfshapes {

// True when the arc's ends meet: it goes out as a whole circle.
inline bool IsWhole(const CIRL& c) {
    DPT start{}, end{};
    GetCircleSpt(&c, &start);
    GetCircleEpt(&c, &end);
    return SamePoint(&start, &end) != 0;
}

// True when the elliptic arc's ends meet: it goes out as a whole ellipse.
inline bool IsWhole(const DAEN& e) {
    DPT start{}, end{};
    GetEllipseSpt(&e, &start);
    GetEllipseEpt(&e, &end);
    return SamePoint(&start, &end) != 0;
}

// The text's box, underline and circle, as line(LINE) and circle(CIRL)
// calls in this order, in the text's colour and nothing else of its
// header. The circle is whole.
template <class PutLine, class PutCircle>
void DrawTextDecorations(const S_WORD& w, PutLine line, PutCircle circle) {
    const uint8_t flags = w.header.flags;
    H_FIG h{};
    h.colour = w.header.colour;
    const DPT c1 = w.c1, c2 = w.c2, c3 = w.c3, c4 = w.c4;
    const auto side = [&](const DPT& a, const DPT& b) {
        LINE l{};
        l.header = h;
        l.x1 = a.x;
        l.y1 = a.y;
        l.x2 = b.x;
        l.y2 = b.y;
        line(l);
    };
    if (flags & kTextFrame) {
        side(c1, c2);
        side(c2, c3);
        side(c3, c4);
        side(c4, c1);
    }
    if (flags & kTextUnderline) side(c4, c3);
    if (flags & kTextCircle) {
        CIRL c{};
        c.header = h;
        c.x = (c1.x + c3.x) / 2.0;
        c.y = (c1.y + c3.y) / 2.0;
        c.radius = std::hypot(c3.x - c1.x, c3.y - c1.y) / 2.0;
        circle(c);
    }
}

}  // namespace sxfshapes
