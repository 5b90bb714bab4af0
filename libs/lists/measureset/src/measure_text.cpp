// Laying out a dimension's texts beside its line, rebuilding a linear
// dimension after its measured points moved, and trimming a line at the
// outlines of blanked arrowheads.
//
// Choices where the behaviour is otherwise open:
// - An aligned dimension is rebuilt on the side of its measured points on
//   which its old dimension line lay (the left one when the old line ran
//   through them).
// - When the old texts stood neither at the middle of the old line nor
//   beyond one of its ends, they keep their place along the line in
//   proportion: a text a third of the way from the first end stays a third
//   of the way along the new line.
// - A horizontal or vertical dimension whose first extension line is
//   hidden takes its extension direction from the second measured point to
//   its end of the dimension line.
// - The new value text is cut on a character boundary when it is longer
//   than the 19 bytes a text item holds.
// - Trimming takes at most two crossings, in the order of the heads; with
//   fewer than two, the ends that got none stay.
#include <cmath>
#include <cstring>

#include "geomkit/geometry.h"
#include "geomkit/texts.h"
#include "listcommon/staging.h"
#include "listcommon/store.h"
#include "measure_internal.h"
#include "measureset/measureset.h"
#include "math/pi.h"

namespace {

using korvo_math::kPi;
constexpr double kHalfPi = korvo_math::kPi / 2;

DPT Plus(const DPT& a, const DPT& b) { return {a.x + b.x, a.y + b.y}; }
DPT Minus(const DPT& a, const DPT& b) { return {a.x - b.x, a.y - b.y}; }
DPT Times(double s, const DPT& a) { return {s * a.x, s * a.y}; }
double Length(const DPT& a) { return std::hypot(a.x, a.y); }
double Dot(const DPT& a, const DPT& b) { return a.x * b.x + a.y * b.y; }
double Cross(const DPT& a, const DPT& b) { return a.x * b.y - a.y * b.x; }
DPT Direction(double angle) { return {std::cos(angle), std::sin(angle)}; }
DPT Start(const LINE& l) { return {l.x1, l.y1}; }
DPT End(const LINE& l) { return {l.x2, l.y2}; }
DPT Mid(const LINE& l) { return {(l.x1 + l.x2) / 2, (l.y1 + l.y2) / 2}; }
double LengthOf(const LINE& l) { return Length(Minus(End(l), Start(l))); }

// The unit direction from a to b; none when they coincide.
DPT Unit(const DPT& a, const DPT& b) {
    const DPT d = Minus(b, a);
    const double n = Length(d);
    return n > 0 ? Times(1 / n, d) : DPT{0, 0};
}

void SetEnds(LINE* l, const DPT& from, const DPT& to) {
    l->x1 = from.x;
    l->y1 = from.y;
    l->x2 = to.x;
    l->y2 = to.y;
    listcommon::MeasureLine(l);
}

bool Same(const DPT& a, const DPT& b) { return SamePoint(&a, &b) != 0; }

// ---- text placement

// The turn of texts beside a line from (x1, y1) to (x2, y2) in window
// pixels, read with their tops toward the mouse.
double TurnTowards(const LINE& l, const POINT& pt) {
    if (l.x1 == l.x2) return pt.x <= l.x1 ? kHalfPi : 3 * kHalfPi;
    if (l.y1 == l.y2) return pt.y <= l.y1 ? 0 : kPi;
    const DPT left = l.x1 > l.x2 ? End(l) : Start(l);
    const double theta = std::atan2(-(pt.y - left.y), pt.x - left.x);
    const double r = std::atan((l.y2 - l.y1) / (l.x1 - l.x2));
    auto in = [theta](double lo, double hi) { return theta >= lo && theta <= hi; };
    if (r > 0) return in(0, r) || in(r - kPi, 0) ? r + kPi : r;
    return in(-kPi, r) || in(r + kPi, kPi) ? r + kPi : r + 2 * kPi;
}

void SetBox(S_WORD* w, const DPT& first, double width, double height) {
    w->c1 = first;
    w->c2 = {first.x + width, first.y};
    w->c3 = {w->c2.x, first.y + height};
    w->c4 = {first.x, w->c3.y};
}

// ---- re-forming

struct OldForm {
    LINE line0;
    LINE line3;
    DPT d2;
    DPT d3;
};

// Where the texts go: their foot on the old line moved to the matching
// place on the new one.
DPT TextShift(const OldForm& old, const DPT& foot, const DPT& d2, const DPT& d3, bool hasTarget,
              const DPT& target) {
    const DPT newMid{(d2.x + d3.x) / 2, (d2.y + d3.y) / 2};
    if (Same(foot, Mid(old.line0))) return Minus(newMid, Mid(old.line0));
    if (hasTarget) return Minus(target, foot);
    const DPT span = Minus(old.d3, old.d2);
    const double span2 = Dot(span, span);
    if (!(span2 > 0)) return Minus(newMid, Mid(old.line0));
    const double t = Dot(Minus(foot, old.d2), span) / span2;
    return Minus(Plus(d2, Times(t, Minus(d3, d2))), foot);
}

// The centre of the box around the corners of the counted texts.
DPT TextsCentre(const MEASURE& m, const DPT& none) {
    const int texts = m.text_count < kMeasureTexts ? m.text_count : kMeasureTexts;
    if (texts == 0) return none;
    DPT lo = m.texts[0].c1, hi = lo;
    for (int k = 0; k < texts; ++k) {
        const TEXT& t = m.texts[k];
        for (const DPT& c : {t.c1, t.c2, t.c3, t.c4}) {
            lo = {std::fmin(lo.x, c.x), std::fmin(lo.y, c.y)};
            hi = {std::fmax(hi.x, c.x), std::fmax(hi.y, c.y)};
        }
    }
    return {(lo.x + hi.x) / 2, (lo.y + hi.y) / 2};
}

// Heads for the new line, copied into their slots.
void RebuildHeads(MEASURE* w, const DPT& d2, const DPT& d3) {
    ARROW a{};
    a.kind1 = w->arrow_kind1;
    a.dir1 = w->arrow_dir1;
    a.kind2 = w->arrow_kind2;
    a.dir2 = w->arrow_dir2;
    if (!(w->arrow_size > 0)) w->arrow_size = 2.5 * w->end_scale1;
    a.size = w->arrow_size;
    a.tip1 = d2;
    a.tip2 = d3;
    CMeasureList().MakeArrow(&a);
    w->end_scale1 = a.scale1;
    w->end_scale2 = a.scale2;
    const int points = a.point_count < kMeasurePoints ? a.point_count : kMeasurePoints;
    const int lines = a.line_count < kMeasureLines - 4 ? a.line_count : kMeasureLines - 4;
    const int circles = a.circle_count < kMeasureCircles ? a.circle_count : kMeasureCircles;
    w->point_count = static_cast<uint8_t>(points);
    w->line_count = static_cast<uint8_t>(lines + 4);
    w->circle_count = static_cast<uint8_t>(circles);
    for (int k = 0; k < points; ++k) w->points[k] = a.points[k];
    for (int k = 0; k < lines; ++k) w->lines[4 + k] = a.lines[k];
    for (int k = 0; k < circles; ++k) w->circles[k] = a.circles[k];
}

template <typename Header>
void Recolour(Header* h, const H_WRD& from) {
    h->group = from.group;
    h->layer = from.layer;
    h->colour = from.colour;
}

bool IsBlank(const LINE& l) {
    static const LINE kZero{};
    return std::memcmp(&l, &kZero, sizeof l) == 0;
}

// ---- trimming

// The first crossing of arrow line `k` with `l`, when there is one.
bool LineCrossing(const ARROW& a, int k, const LINE& l, bool awayFromEnds, DPT* at) {
    if (k >= a.line_count || k >= kArrowFigures) return false;
    DPT out[4];
    if (PtCrsLineLine(&a.lines[k], &l, out) <= 0) return false;
    if (awayFromEnds && (Same(out[0], Start(a.lines[k])) || Same(out[0], End(a.lines[k])))) return false;
    *at = out[0];
    return true;
}

bool CircleCrossing(const ARROW& a, int k, const LINE& l, DPT* at) {
    if (k >= a.circle_count || k >= kArrowFigures) return false;
    DPT out[6];
    if (PtCrsLineCircle(&l, &a.circles[k], out) <= 0) return false;
    *at = out[0];
    return true;
}

}  // namespace

int CMeasureList::GetTxtPosition(POINT pt, int n, S_WORD* words, const LINE* line) {
    if (words == nullptr || line == nullptr || n < 1 || n > kMeasureTexts) return 0;
    const int g = line->header.group;
    if (g < 0 || g >= CZemInfo::TableCapacity(0)) return 0;
    const double xr = CZemInfo::xRate[g];
    const double yr = CZemInfo::yRate[g];
    const double gap0 = CZemInfo::b_mode.dim_text_offset;

    CZemInfo zem;
    LINE l{};
    zem.BasToDspLine(line, &l);
    const DPT mid = Mid(l);
    double w[kMeasureTexts] = {0, 0, 0};
    double h[kMeasureTexts] = {0, 0, 0};
    for (int t = 0; t < n; ++t) {
        w[t] = str_length(reinterpret_cast<const unsigned char*>(words[t].text)) * words[t].width;
        h[t] = words[t].height;
    }
    // Unturned: the value and the upper tolerance side by side, centred on
    // the middle, the lower tolerance under the upper one.
    S_WORD box[kMeasureTexts];
    SetBox(&box[0], {mid.x - (w[0] + w[1]) * xr / 2, mid.y - h[0] * yr / 2}, w[0] * xr, h[0] * yr);
    SetBox(&box[1], box[0].c2, w[1] * xr, h[1] * yr);
    SetBox(&box[2], box[1].c4, w[2] * xr, h[2] * yr);

    const double p = TurnTowards(l, pt);
    const double offsets[kMeasureTexts] = {h[0] * xr / 2 + gap0, h[0] * xr / 2 + gap0, (h[1] + h[2]) * xr / 2 + gap0};
    for (int t = 0; t < n; ++t) {
        DPT* corners[4] = {&words[t].c1, &words[t].c2, &words[t].c3, &words[t].c4};
        const DPT from[4] = {box[t].c1, box[t].c2, box[t].c3, box[t].c4};
        for (int c = 0; c < 4; ++c) {
            const DPT r = PtRotate(-p, &mid, &from[c]);
            *corners[c] = {r.x - offsets[t] * std::cos(p - kHalfPi), r.y + offsets[t] * std::sin(p - kHalfPi)};
        }
        words[t].angle = std::atan2(words[t].c1.y - words[t].c2.y, words[t].c2.x - words[t].c1.x);
    }
    return 1;
}

int CMeasureList::ReMakeForm(const DPT* moves, MEASURE* m) {
    if (moves == nullptr || m == nullptr || m->kind < 500 || m->kind > 502 || !measureset::CountsFit(*m)) return 0;
    MEASURE w = *m;
    DPT p0 = w.def_points[0];
    DPT p1 = w.def_points[1];
    bool moved = false;
    if (Same(moves[0], p0)) p0 = moves[2], moved = true;
    if (Same(moves[0], p1)) p1 = moves[2], moved = true;
    if (Same(moves[1], p0)) p0 = moves[3], moved = true;
    if (Same(moves[1], p1)) p1 = moves[3], moved = true;
    if (!moved) return 0;

    const H_WRD look = w.texts[0].header;
    // The extension direction: that of the first extension line, or, when
    // it is hidden (blank), from the second measured point to its end of
    // the dimension line.
    const DPT ext = IsBlank(w.lines[1]) ? Minus(m->def_points[3], m->def_points[1])
                                        : Minus(End(w.lines[1]), Start(w.lines[1]));
    const double a0 = std::atan2(ext.y, ext.x);
    const OldForm old{m->lines[0], m->lines[3], m->def_points[2], m->def_points[3]};
    DPT centre = TextsCentre(w, w.def_points[4]);
    LINE perpendicular{};
    GetVerticalLine(&centre, &old.line0, &perpendicular);
    const DPT foot = End(perpendicular);
    const double s = w.ext_len_flag == 1 ? w.gap + w.ext_len1 : Length(Minus(m->def_points[3], m->def_points[1]));

    // The new dimension line.
    DPT d2, d3;
    double a = a0;
    if (w.kind == 502) {
        d2 = {p1.x + s * std::cos(a0), p0.y};
        d3 = {p1.x + s * std::cos(a0), p1.y};
    } else if (w.kind == 501) {
        d2 = {p0.x, p1.y + s * std::sin(a0)};
        d3 = {p1.x, p1.y + s * std::sin(a0)};
    } else {
        const double b = std::atan2(p1.y - p0.y, p1.x - p0.x);
        const DPT oldSpan = Minus(m->def_points[1], m->def_points[0]);
        const bool right = Cross(oldSpan, Minus(old.d2, m->def_points[0])) < 0;
        a = right ? b - kHalfPi : b + kHalfPi;
        d2 = Plus(p0, Times(s, Direction(a)));
        d3 = Plus(p1, Times(s, Direction(a)));
    }
    SetEnds(&w.lines[0], d2, d3);

    // The line prolonged to a text beyond an end.
    const double extra = std::fabs(LengthOf(old.line3) - LengthOf(old.line0));
    bool hasTarget = false;
    DPT target{0, 0};
    if (extra <= 0.001) {
        w.lines[3] = w.lines[0];
    } else {
        const DPT u23 = Unit(d2, d3);
        const DPT u32 = Unit(d3, d2);
        const DPT beyond3 = Plus(d3, Times(Length(Minus(foot, old.d3)), u23));
        const DPT beyond2 = Plus(d2, Times(Length(Minus(foot, old.d2)), u32));
        if (Same(Start(old.line3), old.d2)) {
            SetEnds(&w.lines[3], d2, Plus(d3, Times(extra, u23)));
            target = beyond3, hasTarget = true;
        }
        if (Same(Start(old.line3), old.d3)) {
            SetEnds(&w.lines[3], d3, Plus(d2, Times(extra, u32)));
            target = beyond2, hasTarget = true;
        }
        if (Same(End(old.line3), old.d2)) {
            SetEnds(&w.lines[3], Plus(d3, Times(extra, u23)), d2);
            target = beyond3, hasTarget = true;
        }
        if (Same(End(old.line3), old.d3)) {
            SetEnds(&w.lines[3], Plus(d2, Times(extra, u32)), d3);
            target = beyond2, hasTarget = true;
        }
        if (!hasTarget) w.lines[3] = w.lines[0];
    }

    // Extension lines, blank while hidden.
    const DPT along = Direction(a);
    SetEnds(&w.lines[1], Plus(p0, Times(w.gap, along)), Plus(d2, Times(w.overshoot, along)));
    SetEnds(&w.lines[2], Plus(p1, Times(w.gap, along)), Plus(d3, Times(w.overshoot, along)));
    if (w.show_ext1 == 0) std::memset(&w.lines[1], 0, sizeof(LINE));
    if (w.show_ext2 == 0) std::memset(&w.lines[2], 0, sizeof(LINE));

    RebuildHeads(&w, d2, d3);

    // The texts follow the line.
    const DPT shift = TextShift(old, foot, d2, d3, hasTarget, target);
    centre = Plus(centre, shift);
    const double turn = std::atan2(d3.y - d2.y, d3.x - d2.x) - std::atan2(old.d3.y - old.d2.y, old.d3.x - old.d2.x);
    CZemInfo zem;
    const int texts = w.text_count;
    for (int k = 0; k < texts; ++k) {
        TEXT& t = w.texts[k];
        for (DPT* c : {&t.c1, &t.c2, &t.c3, &t.c4}) *c = Plus(*c, shift);
        if (w.kind == 500) zem.Rotate(turn, &centre, &t);
    }
    char value[64] = {};
    const double length = Length(Minus(d3, d2));
    if (w.comma_flag == 1) {
        set_sform2(CZemInfo::msr_pos, value, length);
    } else {
        set_sform(CZemInfo::msr_pos, value, length);
    }
    listcommon::CopyFieldText(w.texts[0].text, sizeof w.texts[0].text, value, sizeof value);

    w.def_points[0] = p0;
    w.def_points[1] = p1;
    w.def_points[2] = d2;
    w.def_points[3] = d3;
    w.def_points[4] = centre;

    // One look for the whole dimension; hidden extension lines stay blank.
    for (int k = 0; k < w.point_count; ++k) Recolour(&w.points[k].header, look);
    for (int k = 0; k < w.line_count; ++k) {
        if ((k == 1 && w.show_ext1 == 0) || (k == 2 && w.show_ext2 == 0)) continue;
        Recolour(&w.lines[k].header, look);
    }
    for (int k = 0; k < w.circle_count; ++k) Recolour(&w.circles[k].header, look);
    for (int k = 0; k < texts; ++k) Recolour(&w.texts[k].header, look);
    *m = w;
    return 1;
}

int CMeasureList::ModifyMsrLine(const ARROW* a, LINE* l) {
    if (a == nullptr || l == nullptr) return 0;
    DPT result[2] = {Start(*l), End(*l)};
    int found = 0;
    auto take = [&](bool crossed, const DPT& at) {
        if (crossed && found < 2) result[found++] = at;
    };
    DPT at{0, 0};
    if (a->kind1 == 1) {
        for (int k = 0; k < 3; ++k) take(LineCrossing(*a, k, *l, true, &at), at);
    }
    if (a->kind2 == 1) {
        for (int k = 3; k < 6; ++k) take(LineCrossing(*a, k, *l, true, &at), at);
    }
    if (a->kind1 == 2) {
        for (int k = 0; k < 4; ++k) take(LineCrossing(*a, k, *l, false, &at), at);
    }
    if (a->kind2 == 2) {
        for (int k = 4; k < 8; ++k) take(LineCrossing(*a, k, *l, false, &at), at);
    }
    if (a->kind1 == 3) take(CircleCrossing(*a, 0, *l, &at), at);
    if (a->kind2 == 3) take(CircleCrossing(*a, 1, *l, &at), at);
    l->x1 = result[0].x;
    l->y1 = result[0].y;
    l->x2 = result[1].x;
    l->y2 = result[1].y;
    return 1;
}

int CMeasureList::ModifyMsrLine(const ARROW*, CIRL*) { return 1; }
