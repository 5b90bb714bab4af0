// The painters of the line elements: contour lines and clothoids.
#include <cmath>

#include "draw/draw.h"
#include "geometry.h"
#include "painting.h"
#include "math/pi.h"

namespace {

constexpr double kPi = korvo_math::kPiExact;
constexpr double kTwoPi = 2.0 * kPi;

// Long runs are handed to the surface in pieces of this many points, each
// starting where the last one ended.
constexpr size_t kRunChunk = 65536;

// The circle through three points. False when they lie on one line (two of
// them equal included), and when the circle is so large that no screen
// tells its arc from the two straight pieces.
bool CircleThrough(const DPT& a, const DPT& b, const DPT& c, DPT* centre, double* radius) {
    const double bx = b.x - a.x;
    const double by = b.y - a.y;
    const double cx = c.x - a.x;
    const double cy = c.y - a.y;
    const double d = 2.0 * (bx * cy - by * cx);
    if (d == 0.0 || !std::isfinite(d)) return false;
    const double b2 = bx * bx + by * by;
    const double c2 = cx * cx + cy * cy;
    const double ux = (cy * b2 - by * c2) / d;
    const double uy = (bx * c2 - cx * b2) / d;
    *centre = {a.x + ux, a.y + uy};
    *radius = std::hypot(ux, uy);
    return std::isfinite(centre->x) && std::isfinite(centre->y) && *radius > 0.0 &&
           *radius <= kFarCoordinate;
}

// Counter-clockwise turn (y-up) from angle `from` to angle `to`, in [0, 2π).
double TurnBetween(double from, double to) {
    double turn = std::fmod(to - from, kTwoPi);
    if (turn < 0.0) turn += kTwoPi;
    return turn;
}

// The arc from `from` through `middle` to `to` with the given header; false
// when the three points have no arc between them.
bool ArcThrough(const H_FIG& header, const DPT& from, const DPT& middle, const DPT& to,
                CIRL* arc) {
    if (!IsFinite(from) || !IsFinite(middle) || !IsFinite(to)) return false;
    DPT centre{};
    double radius = 0.0;
    if (!CircleThrough(from, middle, to, &centre, &radius)) return false;
    const double a0 = ScreenAngle(from.x - centre.x, from.y - centre.y);
    const double a1 = ScreenAngle(middle.x - centre.x, middle.y - centre.y);
    const double a2 = ScreenAngle(to.x - centre.x, to.y - centre.y);
    // Arcs run counter-clockwise: from `from` when that way passes `middle`
    // before `to`, else from `to`.
    const bool forward = TurnBetween(a0, a1) < TurnBetween(a0, a2);
    const double start = forward ? a0 : a2;
    const double end = forward ? a2 : a0;
    // Ends this close together read as a whole circle; that is right only
    // for an arc that goes nearly all the way round.
    if (IsWholeTurn(start, end) && TurnBetween(start, end) < kPi) return false;
    *arc = CIRL{};
    arc->header = header;
    arc->x = centre.x;
    arc->y = centre.y;
    arc->radius = radius;
    arc->start = start;
    arc->end = end;
    return true;
}

}  // namespace

void CDraw::Contour(const CONTOUR* contour) {
    if (contour != nullptr) PaintElement(*contour, Look::Own);
}

void CDraw::PaintElement(const CONTOUR& contour, Look look) {
    PaintContourPieces(contour, LookColour(contour.head.header.colour, look));
}

// Straight and spline pieces that follow each other make one run, so that
// the line's pattern flows on across them; an arc is drawn as an arc, like
// a circle figure.
void CDraw::PaintContourPieces(const CONTOUR& contour, COLORREF colour) {
    const int32_t n = contour.head.vertex_count;
    if (!CanDraw() || contour.vertices == nullptr || n < 2 ||
        static_cast<size_t>(n) > kMaxVertices)
        return;
    const H_FIG header = contour.head.header;
    const long period = style.PatternPeriod(header.line_kind);
    const CONTOUR_VERTEX* v = contour.vertices;
    UsePen(colour, header.line_kind, header.line_width);
    run_.assign(1, v[0].point);
    for (int32_t i = 0; i + 1 < n; ++i) {
        const uint8_t kind = v[i + 1].kind;
        const bool curved = kind == kContourArcMiddle || kind == kContourSplineMiddle;
        if (kind == kContourStraight || (curved && i + 2 >= n)) {
            run_.push_back(v[i + 1].point);
        } else if (kind == kContourArcMiddle) {
            CIRL arc{};
            if (ArcThrough(header, v[i].point, v[i + 1].point, v[i + 2].point, &arc)) {
                StrokeRun(run_, period);
                PaintCircle(arc, colour);  // with the same pen
                run_.assign(1, v[i + 2].point);
            } else {
                run_.push_back(v[i + 1].point);
                run_.push_back(v[i + 2].point);
            }
            ++i;
        } else if (kind == kContourSplineMiddle) {
            DPT controls[3] = {v[i].point, v[i + 1].point, v[i + 2].point};
            SPLN piece{};
            piece.header = header;
            piece.type = 0;
            piece.count = 3;
            piece.points = controls;
            // The samples begin with the piece's first control point, which
            // ends the run already.
            if (SampleSpline(piece, kMaxVertices, samples_))
                run_.insert(run_.end(), samples_.begin() + 1, samples_.end());
            ++i;
        } else {
            StrokeRun(run_, period);
            run_.assign(1, v[i + 1].point);
        }
        if (run_.size() >= kRunChunk) {
            const DPT last = run_.back();
            StrokeRun(run_, period);
            run_.assign(1, last);
        }
    }
    StrokeRun(run_, period);
}

// Strokes the run with the selected pen and empties it.
void CDraw::StrokeRun(std::vector<DPT>& run, long period) {
    StrokeChain(run.data(), run.size(), period);
    run.clear();
}

void CDraw::Closoid(const CLOSOID* clothoid) {
    if (clothoid != nullptr) PaintElement(*clothoid, Look::Own);
}

// The display list holds a clothoid as its sampled segments, each a line
// with the clothoid's header, and a repaint strokes them one by one, the
// dash pattern starting afresh on each. The clothoid is painted here the
// same way, so that what a command shows of it equals a repaint; as one
// chain its dashes would run on across the short segments instead.
void CDraw::PaintElement(const CLOSOID& clothoid, Look look) {
    if (clothoid.points == nullptr) return;
    const H_FIG& header = clothoid.head.header;
    const COLORREF colour = LookColour(header.colour, look);
    LINE segment{};
    segment.header = header;
    for (int32_t i = 0; i + 1 < clothoid.head.point_count; ++i) {
        segment.x1 = clothoid.points[i].x;
        segment.y1 = clothoid.points[i].y;
        segment.x2 = clothoid.points[i + 1].x;
        segment.y2 = clothoid.points[i + 1].y;
        PaintLine(segment, colour, header.line_kind);
    }
}
