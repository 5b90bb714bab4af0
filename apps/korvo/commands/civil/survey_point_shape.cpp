/*
 * Turns a symbol kind into points, lines and circles and draws them. Of is the one place where a
 * kind becomes geometry; Draw passes its result to a CDraw, and Preview uses Draw to paint a
 * dialog's frame. SetKindSpin and KindOfSpin are a pair: both hold the shift between kinds, which
 * start at 1, and spin positions, which start at 0, so they must change together.
 */
#include "civil/survey_point_shape.h"

#include "platform/controls.h"

#include <cmath>

#include "math/pi.h"
#include "platform/dc.h"
#include "platform/wnd.h"

namespace survey_shape {

namespace {

constexpr double kPreviewRadius = 10;

LINE Segment(double x1, double y1, double x2, double y2) {
    LINE l{};
    l.x1 = x1;
    l.y1 = y1;
    l.x2 = x2;
    l.y2 = y2;
    return l;
}

PTDT Dot(const DPT& c, double size) {
    PTDT p{};
    p.header.line_kind = 3;
    p.x = c.x;
    p.y = c.y;
    p.size = size;
    return p;
}

CIRL Ring(const DPT& c, double r) {
    CIRL k{};
    k.x = c.x;
    k.y = c.y;
    k.radius = r;
    return k;
}

// The arms end on the circle of radius r, not on the corners of its square: for r = 10, d is about
// 7.07. Kind 12 relies on this to make the cross just touch its ring.
void Cross(Figures* f, const DPT& c, double r) {
    const double d = r * std::cos(korvo_math::kPiExact / 4);
    f->lines.push_back(Segment(c.x - d, c.y - d, c.x + d, c.y + d));
    f->lines.push_back(Segment(c.x - d, c.y + d, c.x + d, c.y - d));
}
void Plus(Figures* f, const DPT& c, double r) {
    f->lines.push_back(Segment(c.x - r, c.y, c.x + r, c.y));
    f->lines.push_back(Segment(c.x, c.y - r, c.x, c.y + r));
}
void Square(Figures* f, const DPT& c, double r) {
    f->lines.push_back(Segment(c.x - r, c.y - r, c.x + r, c.y - r));
    f->lines.push_back(Segment(c.x + r, c.y - r, c.x + r, c.y + r));
    f->lines.push_back(Segment(c.x + r, c.y + r, c.x - r, c.y + r));
    f->lines.push_back(Segment(c.x - r, c.y + r, c.x - r, c.y - r));
}
void Triangle(Figures* f, const DPT& a, const DPT& b, const DPT& e) {
    f->lines.push_back(Segment(a.x, a.y, b.x, b.y));
    f->lines.push_back(Segment(b.x, b.y, e.x, e.y));
    f->lines.push_back(Segment(e.x, e.y, a.x, a.y));
}
// The triangle is equilateral: for r = 10, h is about 8.66, so the base is 20 wide, the height
// 17.32 and each slanted side 20. The apex takes c.y - h because smaller y is higher in the
// window. c lies at half the height, not at the centroid.
void Up(Figures* f, const DPT& c, double r) {
    const double h = r * std::sin(korvo_math::kPiExact / 3);
    Triangle(f, DPT{c.x, c.y - h}, DPT{c.x + r, c.y + h}, DPT{c.x - r, c.y + h});
}
void Down(Figures* f, const DPT& c, double r) {
    const double h = r * std::sin(korvo_math::kPiExact / 3);
    Triangle(f, DPT{c.x - r, c.y - h}, DPT{c.x + r, c.y - h}, DPT{c.x, c.y + h});
}

}  // namespace

// Kinds from 8 on combine the basic shapes, mostly with an inner mark scaled from r, so the whole
// symbol grows with r. An unknown kind gives empty figures, and Draw then paints nothing.
Figures Of(int kind, const DPT& c, double r) {
    Figures f;
    switch (kind) {
        case 1: f.points.push_back(Dot(c, r)); break;
        case 2: Cross(&f, c, r); break;
        case 3: Plus(&f, c, r); break;
        case 4: f.circles.push_back(Ring(c, r)); break;
        case 5: Square(&f, c, r); break;
        case 6: Up(&f, c, r); break;
        case 7: Down(&f, c, r); break;
        case 8:
            f.circles.push_back(Ring(c, r));
            f.points.push_back(Dot(c, r / 2));
            break;
        case 9:
            Square(&f, c, r);
            f.circles.push_back(Ring(c, r / 2));
            break;
        case 10:
            Up(&f, c, r);
            f.points.push_back(Dot(c, r / 2));
            break;
        case 11:
            Down(&f, c, r);
            f.points.push_back(Dot(c, r / 2));
            break;
        case 12:
            Cross(&f, c, r);
            f.circles.push_back(Ring(c, r));
            break;
        case 13:
            Plus(&f, c, r);
            f.circles.push_back(Ring(c, r));
            break;
        case 14:
            f.lines.push_back(Segment(c.x - r, c.y, c.x + r, c.y));
            f.circles.push_back(Ring(c, r));
            break;
        case 15:
            f.lines.push_back(Segment(c.x, c.y - r, c.x, c.y + r));
            f.circles.push_back(Ring(c, r));
            break;
        case 16:
            Square(&f, c, r);
            // The diagonals run from corner to corner. Cross would not do here, as its arms stop
            // at about 0.71 r.
            f.lines.push_back(Segment(c.x - r, c.y - r, c.x + r, c.y + r));
            f.lines.push_back(Segment(c.x - r, c.y + r, c.x + r, c.y - r));
            break;
        case 17:
            Square(&f, c, r);
            Plus(&f, c, r);
            break;
        case 18:
            f.circles.push_back(Ring(c, r));
            f.circles.push_back(Ring(c, r / 3));
            break;
        default: break;
    }
    return f;
}

void Draw(CDraw& draw, int kind, const DPT& c, double r) {
    Figures f = Of(kind, c, r);
    for (PTDT& p : f.points) draw.Point(&p);
    for (LINE& l : f.lines) draw.Line(&l);
    for (CIRL& k : f.circles) draw.Circle(&k);
}

void Preview(CWnd* frame, int kind) {
    // A dialog may have no such frame, or its window may not exist yet; then there is nothing to
    // paint on.
    if (frame == nullptr || !::IsWindow(frame->GetSafeHwnd())) return;
    RECT rect{};
    frame->GetClientRect(&rect);
    CClientDC dc(frame->GetSafeHwnd());
    // Filling first removes the kind shown before, which would otherwise stay under the new one.
    dc.FillSolidRect(&rect, RGB(255, 255, 255));
    CDraw draw(&dc);
    // Dividing by 2.0 keeps the half pixel: a frame 25 wide has its centre at 12.5.
    Draw(draw, kind, DPT{(rect.left + rect.right) / 2.0, (rect.top + rect.bottom) / 2.0}, kPreviewRadius);
}

void SetKindSpin(CWnd* spin, int kind) {
    auto* control = dynamic_cast<CSpinButtonCtrl*>(spin);
    if (control == nullptr) return;
    // The lower limit is 17 and the upper 0, which is what makes the up arrow count down. The
    // range comes before the position, since a spin keeps its position within its range. Kind 18
    // sits at position 17.
    control->SetRange(kLastKind - 1, 0);
    control->SetPos(kind - 1);
}

int KindOfSpin(CWnd* spin) {
    auto* control = dynamic_cast<CSpinButtonCtrl*>(spin);
    return control != nullptr ? control->GetPos() + 1 : kFirstKind;
}

}  // namespace survey_shape
