/*
 * Applies the shared geometry of zoom_rules to the plain figure records. Each operation comes as a
 * pair: the short overload passes the object's stored factors to the long one, which does the
 * work. The long one tests its pointers first, then bundles the factors and lets zoom_rules move
 * points, turn directions and arcs, or rescale a text head in place. Since null and missing-array
 * tests come before the first write, an answer of 0 means the record is unchanged. Calls keep no
 * state between them, so scaling a record twice multiplies the factors.
 */
#include "zoom/zoom.h"

#include <cmath>
#include <cstddef>

#include "scale_rules.h"

using zoom_rules::Factors;

// The text operations write the head of the record and nothing after it.
static_assert(offsetof(S_WORD, slant) == sizeof(zoom_rules::TextHead) &&
                  offsetof(TEXT, slant) == sizeof(zoom_rules::TextHead),
              "texts keep slant and text behind the scaled head");
// ScaleTextHead copies a fixed 112 bytes through an untyped pointer, so the compiler cannot notice
// a changed record layout there; this check stops the build instead.
static_assert(offsetof(MTEXT_HEAD, text_bytes) == sizeof(zoom_rules::TextHead),
              "a multi-line text keeps its buffer length behind the scaled head");

namespace {

// A vertex array the record says it has but does not point to is refused;
// an empty one is fine.
bool HasVertices(int count, const void* points) { return count <= 0 || points != nullptr; }

}  // namespace

// With factors of 1 the short overloads keep positions up to rounding, though derived fields such
// as a line's length are still recomputed.
CZoom::CZoom() : fx_(1.0), fy_(1.0) {}

// The factors are taken as given: a zero flattens figures and a negative one reflects them, and
// neither is refused.
CZoom::CZoom(double fx, double fy) : fx_(fx), fy_(fy) {}

CZoom::~CZoom() = default;

int CZoom::_zmptdt(const DPT* centre, PTDT* point) const {
    return _zmptdt(fx_, fy_, centre, point);
}

// With centre (1, 1) and factors (2, -1), the point (3, 4) goes to (1 + 2·2, 1 + 3·(-1)) = (5,
// -2), and a size of 5 becomes 10. The size has no direction, so fy plays no part in it.
int CZoom::_zmptdt(double fx, double fy, const DPT* centre, PTDT* point) const {
    if (centre == nullptr || point == nullptr) return 0;
    const Factors f{fx, fy};
    const DPT p = zoom_rules::ScalePoint(DPT{point->x, point->y}, *centre, f);
    point->x = p.x;
    point->y = p.y;
    point->size *= std::fabs(fx);
    return 1;
}

int CZoom::_zmline(const DPT* centre, LINE* line) const { return _zmline(fx_, fy_, centre, line); }

// The length is measured anew from the scaled ends, so whatever value it held before does not
// matter. The angle is derived from its own old value, so a wrong angle stays wrong. Factors (2,
// 1) turn an angle of π/4 into atan2(0.707, 1.414), about 0.464.
int CZoom::_zmline(double fx, double fy, const DPT* centre, LINE* line) const {
    if (centre == nullptr || line == nullptr) return 0;
    const Factors f{fx, fy};
    const DPT start = zoom_rules::ScalePoint(DPT{line->x1, line->y1}, *centre, f);
    const DPT end = zoom_rules::ScalePoint(DPT{line->x2, line->y2}, *centre, f);
    line->x1 = start.x;
    line->y1 = start.y;
    line->x2 = end.x;
    line->y2 = end.y;
    line->length = std::hypot(end.x - start.x, end.y - start.y);
    // The direction is transformed rather than taken from the ends: a line in
    // display form (y down) carries the direction of its base form.
    line->angle = zoom_rules::ScaleDirection(line->angle, f);
    return 1;
}

int CZoom::_zmcirl(const DPT* centre, CIRL* circle) const {
    return _zmcirl(fx_, fy_, centre, circle);
}

// Under a mirror with factors (-1, 1) the arc 0..π/2 has end directions π and π/2; FollowArc swaps
// them, so the arc is stored as π/2..π and still runs counter-clockwise.
int CZoom::_zmcirl(double fx, double fy, const DPT* centre, CIRL* circle) const {
    if (centre == nullptr || circle == nullptr) return 0;
    const Factors f{fx, fy};
    const DPT c = zoom_rules::ScalePoint(DPT{circle->x, circle->y}, *centre, f);
    circle->x = c.x;
    circle->y = c.y;
    circle->radius *= std::fabs(fx);
    // FollowArc works on local copies, so no double pointer into the record is needed; record
    // fields may sit at odd offsets, as a point's x does at +15.
    double start = circle->start;
    double end = circle->end;
    zoom_rules::FollowArc(&start, &end, 0.0, 0.0, f);
    circle->start = start;
    circle->end = end;
    return 1;
}

int CZoom::_zmdaen(const DPT* centre, DAEN* ellipse) const {
    return _zmdaen(fx_, fy_, centre, ellipse);
}

int CZoom::_zmdaen(double fx, double fy, const DPT* centre, DAEN* ellipse) const {
    if (centre == nullptr || ellipse == nullptr) return 0;
    const Factors f{fx, fy};
    const DPT c = zoom_rules::ScalePoint(DPT{ellipse->x, ellipse->y}, *centre, f);
    ellipse->x = c.x;
    ellipse->y = c.y;
    ellipse->axis_x *= std::fabs(fx);
    ellipse->axis_y *= std::fabs(fy);
    // The centre and axes are already scaled here. With a zero factor only the angles and tilt are
    // left, and they stay, which also keeps the tilt from being negated.
    if (zoom_rules::Flattens(f)) return 1;
    // The arc angles are measured from the tilt, so FollowArc needs both the old and the new one.
    // For factors (1, -1), tilt 0.3 and arc 0..1, the directions 0.3 and 1.3 become -0.3 and -1.3.
    // Measured from the new tilt -0.3 and swapped they give -1..0, stored as about 5.283..6.283.
    const double tilt_before = ellipse->tilt;
    const double tilt_after = zoom_rules::Mirrors(f) ? -tilt_before : tilt_before;
    double start = ellipse->start;
    double end = ellipse->end;
    zoom_rules::FollowArc(&start, &end, tilt_before, tilt_after, f);
    ellipse->start = start;
    ellipse->end = end;
    ellipse->tilt = tilt_after;
    return 1;
}

int CZoom::_zmword(const DPT* centre, S_WORD* text) const { return _zmword(fx_, fy_, centre, text); }

int CZoom::_zmword(double fx, double fy, const DPT* centre, S_WORD* text) const {
    if (centre == nullptr || text == nullptr) return 0;
    zoom_rules::ScaleTextHead(text, *centre, Factors{fx, fy},
                              zoom_rules::HeightRule::kFromCorners);
    return 1;
}

int CZoom::_zmword(const DPT* centre, TEXT* item) const { return _zmword(fx_, fy_, centre, item); }

// The same work as for S_WORD: both records begin with the same 112-byte head, which the
// assertions above hold them to.
int CZoom::_zmword(double fx, double fy, const DPT* centre, TEXT* item) const {
    if (centre == nullptr || item == nullptr) return 0;
    zoom_rules::ScaleTextHead(item, *centre, Factors{fx, fy},
                              zoom_rules::HeightRule::kFromCorners);
    return 1;
}

int CZoom::_zmsldt(const DPT* centre, SPLN* spline) const {
    return _zmsldt(fx_, fy_, centre, spline);
}

// The control points are changed where the pointer leads. Two records that share one array must
// not both be passed, or the points are scaled twice.
int CZoom::_zmsldt(double fx, double fy, const DPT* centre, SPLN* spline) const {
    if (centre == nullptr || spline == nullptr) return 0;
    if (!HasVertices(spline->count, spline->points)) return 0;
    zoom_rules::ScalePoints(spline->points, spline->count, *centre, Factors{fx, fy});
    return 1;
}

int CZoom::_zmpoly(const DPT* centre, POLY* poly) const { return _zmpoly(fx_, fy_, centre, poly); }

int CZoom::_zmpoly(double fx, double fy, const DPT* centre, POLY* poly) const {
    if (centre == nullptr || poly == nullptr) return 0;
    if (!HasVertices(poly->count, poly->points)) return 0;
    zoom_rules::ScalePoints(poly->points, poly->count, *centre, Factors{fx, fy});
    return 1;
}

int CZoom::_zmpoly(const DPT* centre, POLYGON* polygon) const {
    return _zmpoly(fx_, fy_, centre, polygon);
}

int CZoom::_zmpoly(double fx, double fy, const DPT* centre, POLYGON* polygon) const {
    if (centre == nullptr || polygon == nullptr) return 0;
    if (!HasVertices(polygon->count, polygon->points)) return 0;
    zoom_rules::ScalePoints(polygon->points, polygon->count, *centre, Factors{fx, fy});
    return 1;
}

int CZoom::_zmbmp(const DPT* centre, BMPDATA* bitmap) const {
    return _zmbmp(fx_, fy_, centre, bitmap);
}

// The corners keep their slots, so after a mirror the order 1 to 4 runs round the box the other
// way.
int CZoom::_zmbmp(double fx, double fy, const DPT* centre, BMPDATA* bitmap) const {
    if (centre == nullptr || bitmap == nullptr) return 0;
    zoom_rules::ScalePoints(bitmap->corners, 4, *centre, Factors{fx, fy});
    return 1;
}

int CZoom::_zmmtxt(const DPT* centre, MTEXT* mtext) const { return _zmmtxt(fx_, fy_, centre, mtext); }

// kProportional keeps the character height apart from the box height. A horizontal text of height
// 8 in a box 30 high, scaled with fy = 2, gets a box of 60 and a height of 8 · 60 / 30 = 16; taken
// from the corners it would be 60.
int CZoom::_zmmtxt(double fx, double fy, const DPT* centre, MTEXT* mtext) const {
    if (centre == nullptr || mtext == nullptr) return 0;
    zoom_rules::ScaleTextHead(&mtext->head, *centre, Factors{fx, fy},
                              zoom_rules::HeightRule::kProportional);
    return 1;
}

int CZoom::_zmclsd(const DPT* centre, CLOSOID* clothoid) const {
    return _zmclsd(fx_, fy_, centre, clothoid);
}

int CZoom::_zmclsd(double fx, double fy, const DPT* centre, CLOSOID* clothoid) const {
    if (centre == nullptr || clothoid == nullptr) return 0;
    CLOSOID_HEAD& head = clothoid->head;
    // This test must stay ahead of the reference point and direction, or a refused clothoid would
    // be left half scaled.
    if (!HasVertices(head.point_count, clothoid->points)) return 0;
    const Factors f{fx, fy};
    head.reference = zoom_rules::ScalePoint(head.reference, *centre, f);
    head.direction = zoom_rules::ScaleDirection(head.direction, f);
    zoom_rules::ScalePoints(clothoid->points, head.point_count, *centre, f);
    return 1;
}

int CZoom::_zmcontour(const DPT* centre, CONTOUR* contour) const {
    return _zmcontour(fx_, fy_, centre, contour);
}

int CZoom::_zmcontour(double fx, double fy, const DPT* centre, CONTOUR* contour) const {
    if (centre == nullptr || contour == nullptr) return 0;
    const int count = contour->head.vertex_count;
    if (!HasVertices(count, contour->vertices)) return 0;
    const Factors f{fx, fy};
    // ScalePoints expects points lying directly one after another; here a kind is stored with each
    // point, so the loop steps by whole vertices. A count of 0 or less runs no pass.
    for (int i = 0; i < count; ++i) {
        CONTOUR_VERTEX& vertex = contour->vertices[i];
        vertex.point = zoom_rules::ScalePoint(vertex.point, *centre, f);
    }
    return 1;
}
