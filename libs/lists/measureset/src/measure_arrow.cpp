// The arrowheads of dimensions, labels, balloons and the commands that draw
// heads at the ends of lines and arcs, and the filling of a dimension's
// heads on the drawing window.
//
// Shapes (s is the end's scale): 1 blanked, 6 filled and 11 open triangle,
// 9 two wings (each 7.5 s long, leaving the line at asin(1.25 / 7.5)); 2
// blanked and 5 filled square of side 2.5 s; 3 blanked dot and 4 origin
// mark, a circle of radius 1.25 s; 7 filled dot, a point of size 2.5 s; 8 an
// S of two quarter arcs; 10 a slash of 5 s at 45 degrees. Heads are built
// as if the line ran along +x through the tip and then turned by the line's
// direction about the tip.
//
// Filling: blanked shapes (1, 2, 3) are painted in the background colour so
// that what lies beneath disappears, filled shapes (5, 6, 7) in the colour
// of the dimension (its text 0). Triangles and squares are painted as the
// polygons of their lines; dots as discs: a filled dot (7) a disc of its
// point's size, a blanked dot (3) the inside of its circle. Only figures
// within the dimension's counts are painted; a triangle whose lines give no
// third vertex apart from the first two is left out.
#include <cmath>
#include <vector>

#include "geomkit/geometry.h"
#include "listcommon/store.h"
#include "measure_internal.h"
#include "measureset/measureset.h"
#include "math/pi.h"

namespace {

using korvo_math::kPi;
constexpr double kHalfPi = korvo_math::kPi / 2;
constexpr double kQuarterPi = kPi / 4;
constexpr int kDiscVertices = 24;  // vertices of a painted dot

// The mirror image of q in the line through p at `angle`.
DPT MirrorPoint(const DPT& p, double angle, const DPT& q) {
    if (std::fabs(std::cos(angle)) == 1.0) return {q.x, 2 * p.y - q.y};
    if (std::fabs(std::sin(angle)) == 1.0) return {2 * p.x - q.x, q.y};
    const double t = std::tan(angle);
    // The line y = t x + b through p and its perpendicular through q meet at f.
    const double b = p.y - t * p.x;
    const double bq = q.y + q.x / t;
    const double fx = (bq - b) / (t + 1 / t);
    const DPT f{fx, t * fx + b};
    return {2 * f.x - q.x, 2 * f.y - q.y};
}

bool IsVShaped(int kind) { return kind == 1 || kind == 6 || kind == 9 || kind == 11; }
bool IsSquare(int kind) { return kind == 2 || kind == 5; }

// The figures a request holds so far, appended one at a time.
class Heads {
public:
    Heads(ARROW* a, CZemInfo& zem, double theta) : a_(a), zem_(zem), theta_(theta) {}

    // A line built along +x, turned about `tip`.
    LINE TurnedLine(const DPT& tip, const DPT& from, const DPT& to) {
        LINE l{};
        l.x1 = from.x;
        l.y1 = from.y;
        l.x2 = to.x;
        l.y2 = to.y;
        zem_.Rotate(theta_, &tip, &l);
        return l;
    }
    void AddLine(const LINE& l) {
        if (a_->line_count < kArrowFigures) a_->lines[a_->line_count++] = l;
    }
    void AddCircle(const CIRL& c) {
        if (a_->circle_count < kArrowFigures) a_->circles[a_->circle_count++] = c;
    }
    void AddPoint(const PTDT& p) {
        if (a_->point_count < kArrowFigures) a_->points[a_->point_count++] = p;
    }
    CZemInfo& Zem() { return zem_; }
    double Theta() const { return theta_; }

private:
    ARROW* a_;
    CZemInfo& zem_;
    double theta_;
};

struct End {
    int kind;
    int dir;
    double scale;
    DPT tip;
    double sign;  // +1 at end 1 (the line runs on in +x), -1 at end 2
};

void AddWings(Heads& heads, const End& e) {
    const double w = std::sqrt(7.5 * 7.5 - 1.25 * 1.25) * e.scale;
    const double h = 1.25 * e.scale;
    DPT endA{e.tip.x + e.sign * w, e.tip.y + h};
    DPT endB{e.tip.x + e.sign * w, e.tip.y - h};
    if (e.dir == 2) {
        endA = MirrorPoint(e.tip, kHalfPi, endA);
        endB = MirrorPoint(e.tip, kHalfPi, endB);
    }
    const LINE wingA = heads.TurnedLine(e.tip, e.tip, endA);
    const LINE wingB = heads.TurnedLine(e.tip, e.tip, endB);
    heads.AddLine(wingA);
    heads.AddLine(wingB);
    if (e.kind == 9) return;
    LINE base{};
    base.x1 = wingA.x2;
    base.y1 = wingA.y2;
    base.x2 = wingB.x2;
    base.y2 = wingB.y2;
    base.angle = wingA.angle;
    heads.AddLine(base);
}

void AddSquare(Heads& heads, const End& e) {
    const double h = 1.25 * e.scale;
    const DPT c[4] = {{e.tip.x - h, e.tip.y + h},
                      {e.tip.x + h, e.tip.y + h},
                      {e.tip.x + h, e.tip.y - h},
                      {e.tip.x - h, e.tip.y - h}};
    for (int k = 0; k < 4; ++k) heads.AddLine(heads.TurnedLine(e.tip, c[k], c[(k + 1) % 4]));
}

void AddRing(Heads& heads, const End& e) {
    CIRL c{};
    c.x = e.tip.x;
    c.y = e.tip.y;
    c.radius = 1.25 * e.scale;
    heads.AddCircle(c);
}

void AddDot(Heads& heads, const End& e) {
    PTDT p{};
    p.header.line_kind = kPointDot;
    p.x = e.tip.x;
    p.y = e.tip.y;
    p.size = 2.5 * e.scale;
    heads.AddPoint(p);
}

void AddIntegral(Heads& heads, const End& e) {
    const double r = 2.5 * e.scale / std::sqrt(2.0);
    CIRL upper{};
    upper.x = e.tip.x + r;
    upper.y = e.tip.y;
    upper.radius = r;
    upper.start = kHalfPi;
    upper.end = kPi;
    CIRL lower{};
    lower.x = e.tip.x - r;
    lower.y = e.tip.y;
    lower.radius = r;
    lower.start = -kHalfPi;
    lower.end = 0;
    heads.Zem().Rotate(heads.Theta(), &e.tip, &upper);
    heads.Zem().Rotate(heads.Theta(), &e.tip, &lower);
    heads.AddCircle(upper);
    heads.AddCircle(lower);
}

void AddSlash(Heads& heads, const End& e) {
    const double d = 2.5 * e.scale;
    const DPT from{e.tip.x - d * std::cos(kQuarterPi), e.tip.y - d * std::sin(kQuarterPi)};
    const DPT to{e.tip.x + d * std::cos(kQuarterPi), e.tip.y + d * std::sin(kQuarterPi)};
    heads.AddLine(heads.TurnedLine(e.tip, from, to));
}

// The point of `arc` at angle t.
DPT OnArc(const CIRL& arc, double t) { return {arc.x + arc.radius * std::cos(t), arc.y + arc.radius * std::sin(t)}; }

// Appends the first half of each kind of `from`'s figures (those of its
// first end) to `to`.
void AppendFirstHalf(const ARROW& from, ARROW* to) {
    for (int k = 0; k < from.point_count / 2 && to->point_count < kArrowFigures; ++k) {
        to->points[to->point_count++] = from.points[k];
    }
    for (int k = 0; k < from.line_count / 2 && to->line_count < kArrowFigures; ++k) {
        to->lines[to->line_count++] = from.lines[k];
    }
    for (int k = 0; k < from.circle_count / 2 && to->circle_count < kArrowFigures; ++k) {
        to->circles[to->circle_count++] = from.circles[k];
    }
}

// ---------------------------------------------------------------- fill

bool HasFill(int kind) { return kind == 1 || kind == 2 || kind == 3 || kind == 5 || kind == 6 || kind == 7; }

// The first arrowhead circle: the linear kinds have no circles of their
// own, the others keep their arc in slot 0.
int FirstArrowCircle(const MEASURE& m) { return m.kind >= 500 && m.kind <= 502 ? 0 : 1; }

class Filler {
public:
    Filler(measureset::Painter& paint, COLORREF colour) : paint_(paint), colour_(colour) {}

    void Polygon(const DPT* vertices, int count) {
        std::vector<DPT> held(vertices, vertices + count);
        POLYGON polygon{};
        polygon.header.colour = static_cast<int32_t>(colour_);
        polygon.count = count;
        polygon.points = held.data();
        paint_.Draw()->Polygon(&polygon);
    }

    // A disc around a circle given in base coordinates.
    void Disc(const CIRL& circle) {
        CIRL shown{};
        paint_.Zem().BasToDspCircle(&circle, &shown);
        if (!(shown.radius > 0)) return;
        DPT v[kDiscVertices];
        for (int k = 0; k < kDiscVertices; ++k) {
            const double t = 2 * kPi * k / kDiscVertices;
            v[k] = {shown.x + shown.radius * std::cos(t), shown.y + shown.radius * std::sin(t)};
        }
        Polygon(v, kDiscVertices);
    }

    LINE Shown(const LINE& l) {
        LINE shown{};
        paint_.Zem().BasToDspLine(&l, &shown);
        return shown;
    }

    // The triangle of an end's three lines from `first`.
    void Triangle(const LINE* lines) {
        const LINE l1 = Shown(lines[0]);
        const LINE l2 = Shown(lines[1]);
        const LINE l3 = Shown(lines[2]);
        DPT v[3] = {{l1.x1, l1.y1}, {l1.x2, l1.y2}, {0, 0}};
        bool found = false;
        for (const DPT& c : {DPT{l2.x1, l2.y1}, DPT{l2.x2, l2.y2}, DPT{l3.x1, l3.y1}, DPT{l3.x2, l3.y2}}) {
            if (!SamePoint(&c, &v[0]) && !SamePoint(&c, &v[1])) {
                v[2] = c;
                found = true;
            }
        }
        if (found) Polygon(v, 3);
    }

    void Square(const LINE* lines) {
        const LINE l1 = Shown(lines[0]);
        const LINE l3 = Shown(lines[2]);
        const DPT v[4] = {{l1.x1, l1.y1}, {l1.x2, l1.y2}, {l3.x1, l3.y1}, {l3.x2, l3.y2}};
        Polygon(v, 4);
    }

private:
    measureset::Painter& paint_;
    COLORREF colour_;
};

}  // namespace

DPT CMeasureList::PtSym(const DPT* p, double angle, const DPT* q) { return MirrorPoint(*p, angle, *q); }

double CMeasureList::GetArrowSize(int kind, double scale) {
    if (scale == 0) scale = 1;
    switch (kind) {
    case 1:
    case 6:
    case 9:
    case 11:
        return 7.5 * scale;
    case 2:
    case 3:
    case 4:
    case 5:
    case 7:
    case 10:
        return 2.5 * scale;
    case 8:
        return 2.5 / std::sqrt(2.0) * scale;
    default:
        return 0;
    }
}

int CMeasureList::MakeArrow(ARROW* a) {
    if (a == nullptr) return 0;
    if (!(a->scale1 > 0)) a->scale1 = a->size / 2.5;
    if (!(a->scale2 > 0)) a->scale2 = a->size / 2.5;
    a->point_count = a->line_count = a->circle_count = 0;
    CZemInfo zem;
    const double theta = std::atan2(a->tip2.y - a->tip1.y, a->tip2.x - a->tip1.x);
    Heads heads(a, zem, theta);
    const End ends[2] = {{a->kind1, a->dir1, a->scale1, a->tip1, 1}, {a->kind2, a->dir2, a->scale2, a->tip2, -1}};
    // Grouped by shape family, end 1 before end 2 within each.
    for (const End& e : ends) {
        if (IsVShaped(e.kind)) AddWings(heads, e);
    }
    for (const End& e : ends) {
        if (IsSquare(e.kind)) AddSquare(heads, e);
    }
    for (const End& e : ends) {
        if (e.kind == 3) AddRing(heads, e);
    }
    for (const End& e : ends) {
        if (e.kind == 7) AddDot(heads, e);
    }
    for (const End& e : ends) {
        if (e.kind == 4) AddRing(heads, e);
    }
    for (const End& e : ends) {
        if (e.kind == 8) AddIntegral(heads, e);
    }
    for (const End& e : ends) {
        if (e.kind == 10) AddSlash(heads, e);
    }
    return 1;
}

int CMeasureList::MakeArrow2(ARROW* a) {
    if (a == nullptr) return 0;
    const double chord = a->size > 0 ? 3 * a->size : GetArrowSize(a->kind1, a->scale1);
    const CIRL arc = a->circles[0];
    // A chord longer than the diameter spans no arc.
    if (!(arc.radius > 0) || !(chord >= 0) || !(chord <= 2 * arc.radius)) return 0;
    const double phi = 2 * std::asin(chord / (2 * arc.radius));

    if (!(a->scale1 > 0)) a->scale1 = a->size / 2.5;
    if (!(a->scale2 > 0)) a->scale2 = a->size / 2.5;
    a->point_count = a->line_count = a->circle_count = 0;

    // Both heads take end 1's kind, direction and scale; the figures made
    // at the request's second tip are dropped.
    ARROW head = *a;
    head.kind2 = a->kind1;
    head.scale2 = a->scale1;
    const bool inward = a->dir1 != 2;
    head.dir1 = head.dir2 = 1;

    head.tip1 = a->tip1;
    head.tip2 = OnArc(arc, inward ? arc.start + phi : arc.start - phi);
    MakeArrow(&head);
    AppendFirstHalf(head, a);

    head.tip1 = a->tip2;
    head.tip2 = OnArc(arc, inward ? arc.end - phi : arc.end + phi);
    MakeArrow(&head);
    AppendFirstHalf(head, a);
    return 1;
}

// ---------------------------------------------------------------- fill

int CMeasureList::PrtFilledArrow(int i) {
    if (!listcommon::IsIndexIn(i, No)) return 0;
    PrtFilledArrow(&data[i]);
    return 1;
}

int CMeasureList::PrtFilledArrow(const MEASURE* m) {
    if (m == nullptr || !HasFill(m->arrow_kind1)) return 0;
    PrtFilledArrow(measureset::ShownColour(m->texts[0].header.colour), m);
    // The outlines over the fill.
    measureset::Painter paint;
    const int lines = m->line_count < kMeasureLines ? m->line_count : kMeasureLines;
    const int circles = m->circle_count < kMeasureCircles ? m->circle_count : kMeasureCircles;
    for (int k = measureset::FirstArrowLine(*m); k < lines; ++k) {
        paint.Line(m->lines[k], measureset::ShownColour(m->lines[k].header.colour));
    }
    for (int k = FirstArrowCircle(*m); k < circles; ++k) {
        paint.Circle(m->circles[k], measureset::ShownColour(m->circles[k].header.colour));
    }
    return 1;
}

int CMeasureList::PrtFilledArrow(unsigned long colour, const MEASURE* m) {
    if (m == nullptr) return 0;
    measureset::Painter paint;
    if (!paint.On()) return 1;
    const int kind = m->arrow_kind1;
    if (kind == 1 || kind == 2 || kind == 3) colour = CDraw::BkColor;
    Filler fill(paint, static_cast<COLORREF>(colour));
    const int k = measureset::FirstArrowLine(*m);
    const int lines = m->line_count < kMeasureLines ? m->line_count : kMeasureLines;
    if (kind == 1 || kind == 6) {
        for (int first : {k, k + 3}) {
            if (first + 3 <= lines) fill.Triangle(&m->lines[first]);
        }
    } else if (kind == 2 || kind == 5) {
        // The first and third sides give the corners (a linear dimension
        // has no slot for the second head's last side).
        for (int first : {k, k + 4}) {
            if (first + 3 <= lines) fill.Square(&m->lines[first]);
        }
    } else if (kind == 7) {
        const int points = m->point_count < kMeasurePoints ? m->point_count : kMeasurePoints;
        for (int p = 0; p < points; ++p) {
            CIRL dot{};
            dot.header.group = m->texts[0].header.group;
            dot.x = m->points[p].x;
            dot.y = m->points[p].y;
            dot.radius = m->points[p].size / 2;
            fill.Disc(dot);
        }
    } else if (kind == 3) {
        const int circles = m->circle_count < kMeasureCircles ? m->circle_count : kMeasureCircles;
        for (int c = FirstArrowCircle(*m); c < circles; ++c) fill.Disc(m->circles[c]);
    }
    return 1;
}
