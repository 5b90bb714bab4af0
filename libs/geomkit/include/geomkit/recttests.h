// Rectangle tests of single figures.
//
// A rect test tells whether a figure touches a rectangle; an inside test
// whether it lies wholly inside. Window selections, area deletes, extent
// searches and hit tests are built on them, with rectangles in display
// pixels on display-form figures or in millimetres on base-form figures, so
// the tests are unit-free.
//
// A rectangle is given by two corners in either order; its edges belong to
// it. Where a test walks the rectangle's edges it takes them in this order,
// with a and b the corners as passed: (a.x, a.y)-(b.x, a.y),
// (b.x, a.y)-(b.x, b.y), (b.x, b.y)-(a.x, b.y), (a.x, b.y)-(a.x, a.y).
//
// Results are 1 or 0 (IsLine also 4). Nothing is changed and nothing is
// allocated.
#pragma once

#include "records/figures.h"

extern "C" {

// Pick test of a line at a screen point with an aperture of 5: 4 when an end
// point lies within the aperture box, else 1 when the line touches the box,
// else 0.
int32_t IsLine(int32_t x, int32_t y, const LINE* line);

// --- Rect tests ------------------------------------------------------------

// The point's position lies in the rectangle (its symbol size is not looked
// at).
int32_t IsRectPoint(const DPT* a, const DPT* b, const PTDT* point);
int32_t IsRectLine(const DPT* a, const DPT* b, const LINE* line);
int32_t IsRectCircle(const DPT* a, const DPT* b, const CIRL* circle);
int32_t IsRectEllipse(const DPT* a, const DPT* b, const DAEN* ellipse);
// The exact test of an untilted ellipse (the tilt is not looked at); start
// and end points are left to IsRectEllipse.
int32_t IsRectEllipse1(const DPT* a, const DPT* b, const DAEN* ellipse);
// The chord test of any ellipse: chords every 0.2 degrees of its parameter.
int32_t IsRectEllipse2(const DPT* a, const DPT* b, const DAEN* ellipse);
// Type 0 (quadratic B-spline) sampled 6 times per span, type 1 (cubic Bézier
// pieces) 21 times per piece; any other type, and a spline without a span or
// piece, touches nothing.
int32_t IsRectSpline(const DPT* a, const DPT* b, const SPLN* spline);
// 1 when the text's box (the quadrilateral of its four corners) and the
// rectangle have a point in common, whatever the text's angle.
int32_t IsRectWord(const DPT* a, const DPT* b, const S_WORD* word);
// 1 when a side of the triangle of the first three vertices touches the
// rectangle; a rectangle lying wholly within the triangle gives 0, and so
// does a polygon of fewer than three vertices.
int32_t IsRectPolygon(const DPT* a, const DPT* b, const POLYGON* polygon);

// --- Inside tests ----------------------------------------------------------

// The symbol box (the point ± size / 2) lies in the rectangle.
int32_t IsInsidePoint(const DPT* a, const DPT* b, const PTDT* point);
int32_t IsInsideLine(const DPT* a, const DPT* b, const LINE* line);
// Every point of the circle or arc lies in the rectangle.
int32_t IsInsideCircle(const DPT* a, const DPT* b, const CIRL* circle);
// Every point of the ellipse or elliptic arc lies in the rectangle.
int32_t IsInsideEllipse(const DPT* a, const DPT* b, const DAEN* ellipse);
// Every sample point of the spline (as IsRectSpline samples it, and for type 0
// its first and last control points) lies in the rectangle. A spline without
// a span or piece is inside when its control points are.
int32_t IsInsideSpline(const DPT* a, const DPT* b, const SPLN* spline);
// All four corners of the text lie in the rectangle.
int32_t IsInsideWord(const DPT* a, const DPT* b, const S_WORD* word);
// The first three vertices lie in the rectangle; 0 for fewer than three.
int32_t IsInsidePolygon(const DPT* a, const DPT* b, const POLYGON* polygon);

}  // extern "C"
