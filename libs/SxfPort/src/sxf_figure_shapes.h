// What the group, sheet and composite figure writers share about native
// figures: whether a circle or an ellipse goes out whole or as an arc, the
// figures a text's decorations draw, and the walk of the single store.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>

#include "geomkit/geometry.h"
#include "records/figures.h"
#include "singleset/singleset.h"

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
// The line from a to b with `header`, its other fields 0.
inline LINE LineBetween(const H_FIG& header, const DPT& a, const DPT& b) {
    LINE l{};
    l.header = header;
    l.x1 = a.x;
    l.y1 = a.y;
    l.x2 = b.x;
    l.y2 = b.y;
    return l;
}

template <class PutLine, class PutCircle>
void DrawTextDecorations(const S_WORD& w, PutLine line, PutCircle circle) {
    const uint8_t flags = w.header.flags;
    H_FIG h{};
    h.colour = w.header.colour;
    const DPT c1 = w.c1, c2 = w.c2, c3 = w.c3, c4 = w.c4;
    const auto side = [&](const DPT& a, const DPT& b) { line(LineBetween(h, a, b)); };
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

// Every record of the single store, kind by kind (points, lines, circles,
// ellipses, texts), copied out and handed to visit(record); readRuns(kind,
// run) is the store's walk of one kind. False when the store could not page
// a kind in: the kinds after it are not walked.
template <class ReadRuns, class Visit>
bool EachSingleFigure(ReadRuns readRuns, Visit visit) {
    const auto each = [&](const char* records, int32_t n, auto tag) {
        using Record = decltype(tag);
        for (int32_t i = 0; i < n; ++i) {
            Record r;
            std::memcpy(&r, records + sizeof r * static_cast<size_t>(i), sizeof r);
            visit(r);
        }
    };
    for (int kind = kSinglePoints; kind <= kSingleTexts; ++kind) {
        const int read = readRuns(kind, [&](const char* records, int32_t n, bool) {
            switch (kind) {
                case kSinglePoints: each(records, n, PTDT{}); break;
                case kSingleLines: each(records, n, LINE{}); break;
                case kSingleCircles: each(records, n, CIRL{}); break;
                case kSingleEllipses: each(records, n, DAEN{}); break;
                default: each(records, n, S_WORD{}); break;
            }
        });
        if (read == 0) return false;
    }
    return true;
}

}  // namespace sxfshapes
