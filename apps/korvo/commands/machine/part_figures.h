// The figures of one placed part as its builder makes them: lines, arcs and
// texts about the part's base point, at most as many of each kind as block
// 1 of the work buffer holds. The program copies them into block 1; the
// generator of the dialogs' pictures writes them into a plain drawing. The
// unit needs only the records and <cmath>, so that both build it in.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "records/figures.h"

// The parameter record of a placed part: the payload of the decide record
// and the module's copy of its dialog's values. Each module lays out its
// numbers in `value` (from offset 204, in steps of 8) and uses the second
// text and the option where it has them.
#pragma pack(push, 1)
struct B_PART {
    char kind[100];     // the part's kind name, zero-ended Shift-JIS
    char text[100];     // a second name (the washer of a nut), zero-ended
    int32_t option;     // a list's choice (the winding of a spring)
    double value[85];
};
#pragma pack(pop)
static_assert(sizeof(B_PART) == 884, "B_PART is 884 bytes");
static_assert(offsetof(B_PART, text) == 100 && offsetof(B_PART, option) == 200 && offsetof(B_PART, value) == 204,
              "B_PART field offsets");

namespace part_figures {

// Records of one kind block 1 of the work buffer holds.
constexpr int kRoom = 100;

// The bounded sink every builder writes into. A record past the room of
// its kind, or one holding a number that is not finite, is not taken and
// marks the build as failed: a part that does not fit is refused whole.
struct Figures {
    int line_count = 0;
    int circle_count = 0;
    int text_count = 0;
    bool failed = false;
    // The point of the figures that the drag brings to the cursor and that
    // becomes the base point: the origin unless the builder sets another.
    DPT reference{};
    LINE lines[kRoom];
    CIRL circles[kRoom];
    S_WORD texts[kRoom];

    bool Add(const LINE& l) {
        if (line_count >= kRoom || !Finite(l)) return Fail();
        lines[line_count++] = l;
        return true;
    }
    bool Add(const CIRL& c) {
        if (circle_count >= kRoom || !Finite(c)) return Fail();
        circles[circle_count++] = c;
        return true;
    }
    bool Add(const S_WORD& w) {
        if (text_count >= kRoom || !Finite(w)) return Fail();
        texts[text_count++] = w;
        return true;
    }
    bool Empty() const { return line_count + circle_count + text_count == 0; }
    // Whether the build holds anything and nothing was refused.
    bool Usable() const { return !failed && !Empty(); }
    // The last line taken (for the builders that cut an edge they drew).
    LINE* LastLine() { return line_count > 0 ? &lines[line_count - 1] : nullptr; }

    static bool Finite(const LINE& l) {
        return std::isfinite(l.x1) && std::isfinite(l.y1) && std::isfinite(l.x2) && std::isfinite(l.y2) &&
               std::isfinite(l.length) && std::isfinite(l.angle);
    }
    static bool Finite(const CIRL& c) {
        return std::isfinite(c.x) && std::isfinite(c.y) && std::isfinite(c.radius) && c.radius > 0 &&
               std::isfinite(c.start) && std::isfinite(c.end);
    }
    static bool Finite(const S_WORD& w) {
        const double v[] = {w.c1.x, w.c1.y, w.c2.x, w.c2.y, w.c3.x, w.c3.y, w.c4.x, w.c4.y, w.height, w.width};
        for (double x : v) {
            if (!std::isfinite(x)) return false;
        }
        return true;
    }

private:
    bool Fail() {
        failed = true;
        return false;
    }
};

// The record's first ten values, copied out of the packed record (whose
// doubles are not aligned).
struct Values {
    double v[10];
    explicit Values(const B_PART& record) {
        for (int k = 0; k < 10; ++k) v[k] = record.value[k];
    }
};

// The index of the record's kind among the `count` kind names `names`;
// -1 for a kind that is none of them or does not end inside its field.
inline int KindIndex(const B_PART& record, const char* const* names, int count) {
    if (std::memchr(record.kind, 0, sizeof record.kind) == nullptr) return -1;
    for (int k = 0; k < count; ++k) {
        if (std::strcmp(record.kind, names[k]) == 0) return k;
    }
    return -1;
}

// The stem `prefix` followed by the number (from 1) of kind `name` among
// `names`; empty for a name that is none of them, so that no other text
// ever forms a file name.
inline std::string NumberedStem(const char* name, const char* const* names, int count, const char* prefix) {
    for (int k = 0; k < count; ++k) {
        if (std::strcmp(name, names[k]) == 0) return prefix + std::to_string(k + 1);
    }
    return std::string();
}

// A line from (x1, y1) to (x2, y2) of line width `width`; the other header
// fields 0.
inline LINE MakeLine(double x1, double y1, double x2, double y2, int width = 0) {
    LINE l{};
    l.header.line_width = static_cast<uint8_t>(width);
    l.x1 = x1;
    l.y1 = y1;
    l.x2 = x2;
    l.y2 = y2;
    return l;
}

// An arc about (x, y) of radius r, counter-clockwise from `start` to `end`
// (equal angles: the whole circle).
inline CIRL MakeArc(double x, double y, double r, double start = 0, double end = 0, int width = 0) {
    CIRL c{};
    c.header.line_width = static_cast<uint8_t>(width);
    c.x = x;
    c.y = y;
    c.radius = r;
    c.start = start;
    c.end = end;
    return c;
}

// A point turned counter-clockwise about (cx, cy) by `angle`. The records
// are packed: their fields are read and written by value.
inline DPT Turned(double angle, double cx, double cy, double x, double y) {
    const double c = std::cos(angle), s = std::sin(angle);
    const double dx = x - cx, dy = y - cy;
    return DPT{cx + dx * c - dy * s, cy + dx * s + dy * c};
}

// A line turned about (cx, cy): both ends, and the angle added to its
// direction field. A turn whose cosine is 1 changes nothing.
inline void Turn(double angle, double cx, double cy, LINE* l) {
    if (std::cos(angle) == 1.0) return;
    const DPT a = Turned(angle, cx, cy, l->x1, l->y1), b = Turned(angle, cx, cy, l->x2, l->y2);
    l->x1 = a.x;
    l->y1 = a.y;
    l->x2 = b.x;
    l->y2 = b.y;
    l->angle = l->angle + angle;
}

// An arc turned about (cx, cy): its centre, and both its angles by the
// turn, so that a whole circle stays whole.
inline void Turn(double angle, double cx, double cy, CIRL* c) {
    if (std::cos(angle) == 1.0) return;
    const DPT at = Turned(angle, cx, cy, c->x, c->y);
    c->x = at.x;
    c->y = at.y;
    if (c->start != c->end) {
        c->start = c->start + angle;
        c->end = c->end + angle;
    }
}

// A text's corners turned about (cx, cy); the corners carry its direction.
inline void Turn(double angle, double cx, double cy, S_WORD* w) {
    if (std::cos(angle) == 1.0) return;
    DPT corners[4] = {w->c1, w->c2, w->c3, w->c4};
    for (DPT& p : corners) p = Turned(angle, cx, cy, p.x, p.y);
    w->c1 = corners[0];
    w->c2 = corners[1];
    w->c3 = corners[2];
    w->c4 = corners[3];
}

}  // namespace part_figures

namespace part_figures {

// The crossing of segments a and b, each taken with a reach of 0.001 past
// its ends; false when they are parallel or do not meet.
inline bool SegmentCrossing(const LINE& a, const LINE& b, double* x, double* y) {
    const double ax = a.x2 - a.x1, ay = a.y2 - a.y1, bx = b.x2 - b.x1, by = b.y2 - b.y1;
    const double den = ax * by - ay * bx;
    if (den == 0 || !std::isfinite(den)) return false;
    const double s = ((b.x1 - a.x1) * by - (b.y1 - a.y1) * bx) / den;
    const double t = ((b.x1 - a.x1) * ay - (b.y1 - a.y1) * ax) / den;
    const double la = std::hypot(ax, ay), lb = std::hypot(bx, by);
    const double ea = la > 0 ? 0.001 / la : 0, eb = lb > 0 ? 0.001 / lb : 0;
    if (s < -ea || s > 1 + ea || t < -eb || t > 1 + eb) return false;
    *x = a.x1 + s * ax;
    *y = a.y1 + s * ay;
    return true;
}

// `q` caught to the vertical and the horizontal through `p` when within
// `reach` of them (both ends of the range count): the end of a rotation's
// guide line.
inline DPT CaughtEnd(const DPT& p, DPT q, double reach = 5.0) {
    if (std::fabs(p.x - q.x) <= reach) q.x = p.x;
    if (std::fabs(p.y - q.y) <= reach) q.y = p.y;
    return q;
}

// Whether (x, y) lies within 0.1 of segment l.
inline bool NearSegment(const LINE& l, double x, double y) {
    const double dx = l.x2 - l.x1, dy = l.y2 - l.y1;
    const double len2 = dx * dx + dy * dy;
    double t = len2 > 0 ? ((x - l.x1) * dx + (y - l.y1) * dy) / len2 : 0;
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    return std::hypot(x - (l.x1 + t * dx), y - (l.y1 + t * dy)) <= 0.1;
}

// The figures mirrored about the x axis of their frame: both ends of every
// line, and every arc's centre with its ends, so that the mirrored arc
// runs counter-clockwise from the mirror of its old end to the mirror of
// its old start.
inline void MirrorAboutXAxis(Figures* f) {
    for (int k = 0; k < f->line_count; ++k) {
        f->lines[k].y1 = -f->lines[k].y1;
        f->lines[k].y2 = -f->lines[k].y2;
    }
    for (int k = 0; k < f->circle_count; ++k) {
        CIRL& c = f->circles[k];
        if (c.start == c.end) {
            c.y = -c.y;
            continue;
        }
        const double sx = c.x + c.radius * std::cos(c.start), sy = -(c.y + c.radius * std::sin(c.start));
        const double ex = c.x + c.radius * std::cos(c.end), ey = -(c.y + c.radius * std::sin(c.end));
        c.y = -c.y;
        c.end = std::atan2(sy - c.y, sx - c.x);
        c.start = std::atan2(ey - c.y, ex - c.x);
    }
}

}  // namespace part_figures
