// Geometry of the painters: the system's arc and curve conventions turned
// into window points, and the clipping that keeps far-away coordinates out
// of the surfaces.
//
// Window points have y pointing down; the angles of the records are read
// y-up (counter-clockwise on screen), so a direction at angle a is
// (cos a, -sin a) on screen.
#pragma once

#include <cstddef>
#include <vector>

#include "records/figures.h"

// Angles that are equal, or 2π apart, within 0.001 make a whole circle or
// ellipse.
bool IsWholeTurn(double start, double end);

// Unit vector on screen of a y-up angle.
DPT ScreenDirection(double angle);

// The y-up angle of a screen vector.
double ScreenAngle(double dx, double dy);

// Number of points the curve samples into (0 when it has too few control
// points or an unknown type): type 0 gives P0, 21 samples of every uniform
// quadratic B-spline segment and P(n-1); type 1 gives 21 samples of every
// whole cubic Bézier segment.
size_t SplineSampleCount(int type, long count);

// Fills `out` with those samples. Returns false, leaving `out` empty, when
// the curve has no shape or more than maxPoints samples.
bool SampleSpline(const SPLN& spline, size_t maxPoints, std::vector<DPT>& out);

// An ellipse (or circle) on screen: centre, half axes along its own x and
// y axes and the y-up angle of its own x axis.
struct EllipseShape {
    DPT centre;
    double halfX;
    double halfY;
    double tilt;
};

// Samples the ellipse counter-clockwise from the ray at `start` to the ray
// at `end` (angles from its own x axis), or all of it when `whole`; a whole
// ellipse ends on its first point. Chords stay within about 3 pixels.
void SampleEllipse(const EllipseShape& e, double start, double end, bool whole,
                   std::vector<DPT>& out);

struct GuardBox {
    double left, top, right, bottom;
    bool Contains(const DPT& p) const {
        return p.x >= left && p.x <= right && p.y >= top && p.y <= bottom;
    }
};

// Clips the segment a-b to the box (Liang-Barsky). On success t0 <= t1 give
// the visible part as fractions of the segment.
bool ClipSegment(const DPT& a, const DPT& b, const GuardBox& box, double* t0, double* t1);
