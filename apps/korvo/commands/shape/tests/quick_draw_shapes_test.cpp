// The quick figures' geometry against hand-computed values: the line's ends
// for its three base positions with exact verticals and horizontals and the
// relative angles of a chain, the angle text of the line dialog, the
// rectangle's corners and the circle's and ellipse's centres for the nine
// base positions, and the candidate heads of an arrow.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "shape/quick_draw_command.h"

namespace {

using namespace quick_draw;

constexpr double kNear = 1e-9;

void ExpectPoint(const DPT& got, double x, double y, const std::string& what, double tolerance = kNear) {
    EXPECT_NEAR(got.x, x, tolerance) << what;
    EXPECT_NEAR(got.y, y, tolerance) << what;
}

QLINE_PARAM Line(double bx, double by, double length, double angle, double rotation = 0) {
    QLINE_PARAM p{};
    p.clicked = p.base = DPT{bx, by};
    p.length = length;
    p.angle = angle;
    p.rotation = rotation;
    return p;
}

TEST(QuickDrawShapes, LineEndsForEachBasePositionStandExactlyOnTheBaseAtRightAngles) {
    struct Case {
        double angle;
        double rotation;
        int position;
        double ax, ay, ex, ey;
        bool exact;  // verticals and horizontals share the base point's x or y exactly
    } cases[] = {
        {0, 0, 956, 10, 20, 110, 20, true},
        {180, 0, 956, 10, 20, -90, 20, true},
        {90, 0, 956, 10, 20, 10, 120, true},
        {270, 0, 956, 10, 20, 10, -80, true},
        {0, 90, 956, 10, 20, 10, 120, true},  // a rotation that makes it vertical
        {0, 0, 957, -40, 20, 60, 20, true},
        {0, 0, 958, -90, 20, 10, 20, true},
        {45, 0, 956, 10, 20, 10 + 100 / std::sqrt(2.0), 20 + 100 / std::sqrt(2.0), false},
    };
    for (const Case& c : cases) {
        QLINE_PARAM p = Line(10, 20, 100, c.angle, c.rotation);
        double previous = 0;
        LineEnds(&p, c.position, false, false, &previous);
        const std::string what = "angle " + std::to_string(c.angle) + " position " + std::to_string(c.position);
        ExpectPoint(p.start, c.ax, c.ay, what, 1e-6);
        ExpectPoint(p.end, c.ex, c.ey, what, 1e-6);
        if (c.exact && std::fabs(c.ax - c.ex) < 1e-6) {
            EXPECT_EQ(+p.start.x, 10) << what;
            EXPECT_EQ(+p.end.x, 10) << what;
        }
        if (c.exact && std::fabs(c.ay - c.ey) < 1e-6) {
            EXPECT_EQ(+p.start.y, 20) << what;
            EXPECT_EQ(+p.end.y, 20) << what;
        }
        EXPECT_EQ(previous, 0) << what << ": only a continued line keeps its direction";
    }
}

TEST(QuickDrawShapes, ContinuedLinesInRelativeModeTurnAtEachJoint) {
    double previous = 0;
    // The first line of the chain uses the absolute angle.
    QLINE_PARAM first = Line(0, 0, 10, 90);
    LineEnds(&first, 956, true, true, &previous);
    ExpectPoint(first.end, 0, 10, "first");
    EXPECT_NEAR(previous, kHalfPi, kNear);
    // Each further one turns from the previous direction + pi + its angle.
    QLINE_PARAM second = Line(0, 10, 10, 90);
    LineEnds(&second, 956, true, true, &previous);
    EXPECT_NEAR(previous, kHalfPi + kPi + kHalfPi, kNear);
    ExpectPoint(second.end, 10, 10, "second", 1e-6);
    // In absolute mode the angle stays absolute.
    double absolute = 0;
    QLINE_PARAM third = Line(0, 0, 10, 90);
    LineEnds(&third, 956, true, false, &absolute);
    EXPECT_EQ(absolute, 0);
}

TEST(QuickDrawShapes, AngleTextInDegreesOrDegreesMinutesSeconds) {
    struct Case {
        const char* text;
        bool read;
        double degrees;
    } cases[] = {
        {"12/30/0", true, 12.5}, {"12/30", true, 12.5}, {"12.5", true, 12.5}, {"12//36", true, 12.01},
        {"-30", true, -30},      {"1/2/3/4", false, 0}, {"", false, 0},        {"abc", false, 0},
        {"inf", false, 0},       {"nan", false, 0},     {"1e39", false, 0},    {"99999999999/0", false, 0},
        {"12/x", false, 0},
    };
    for (const Case& c : cases) {
        double degrees = 7;
        EXPECT_EQ(ParseAngleText(c.text, &degrees), c.read) << c.text;
        EXPECT_NEAR(degrees, c.read ? c.degrees : 7, 1e-6) << c.text;
    }
}

TEST(QuickDrawShapes, RectangleCornersForTheNineBasePositions) {
    // W 20, H 10 at B = (0, 0): the top-left corner P0 for each position.
    const struct {
        int position;
        double x0, y0;
    } cases[] = {
        {956, 0, 0},   {957, -10, 0},  {958, -20, 0},  {959, 0, 5},   {960, -10, 5},
        {961, -20, 5}, {962, 0, 10},   {963, -10, 10}, {964, -20, 10},
    };
    for (const auto& c : cases) {
        QRECT_PARAM p{};
        p.width_x = 20;
        p.width_y = 10;
        RectangleCorners(&p, c.position);
        const std::string what = "position " + std::to_string(c.position);
        ExpectPoint(p.corner[0], c.x0, c.y0, what, 1e-9);
        ExpectPoint(p.corner[1], c.x0 + 20, c.y0, what, 1e-9);
        ExpectPoint(p.corner[2], c.x0 + 20, c.y0 - 10, what, 1e-9);
        ExpectPoint(p.corner[3], c.x0, c.y0 - 10, what, 1e-9);
        EXPECT_EQ(+p.corner[4].x, +p.corner[0].x) << what;
        EXPECT_EQ(+p.corner[4].y, +p.corner[0].y) << what;
    }
    // Turned axes carry the corners with them.
    QRECT_PARAM turned{};
    turned.width_x = 20;
    turned.width_y = 10;
    turned.rotation = 90;
    RectangleCorners(&turned, 956);
    ExpectPoint(turned.corner[1], 0, 20, "turned", 1e-9);
    ExpectPoint(turned.corner[2], 10, 20, "turned", 1e-9);
}

TEST(QuickDrawShapes, CircleAndEllipseCentresForTheNineBasePositions) {
    const struct {
        int position;
        double cx, cy;  // the centre for a box of half widths 3 (x) and 2 (y) at B = (1, 1)
    } cases[] = {
        {956, 4, -1}, {957, 1, -1}, {958, -2, -1}, {959, 4, 1}, {960, 1, 1},
        {961, -2, 1}, {962, 4, 3},  {963, 1, 3},   {964, -2, 3},
    };
    for (const auto& c : cases) {
        QELLIPSE_PARAM e{};
        e.base = DPT{1, 1};
        e.width_x = 6;
        e.width_y = 4;
        EllipseCentre(&e, c.position);
        ExpectPoint(e.centre, c.cx, c.cy, "ellipse " + std::to_string(c.position), 1e-9);
    }
    // The circle's box is its radius each way: "左上" puts the centre R along
    // u and R against v.
    QCIRCLE_PARAM circle{};
    circle.base = DPT{0, 0};
    circle.radius = 5;
    CircleCentre(&circle, 956);
    ExpectPoint(circle.centre, 5, -5, "circle top left", 1e-9);
    CircleCentre(&circle, 960);
    ExpectPoint(circle.centre, 0, 0, "circle centre", 0);
}

TEST(QuickDrawShapes, OffsetMovesTheBaseAlongTheTurnedAxes) {
    ExpectPoint(OffsetBase(DPT{1, 2}, 0, 3, 4), 4, 6, "unturned");
    ExpectPoint(OffsetBase(DPT{1, 2}, 90, 3, 4), -3, 5, "turned a quarter", 1e-9);
}

TEST(QuickDrawShapes, ArrowHeadsLeaveEachEndTowardsTheOtherAtThePlusAndMinusAngle) {
    const double a = 30 * kPi / 180;
    const double f = 2;
    struct Case {
        const char* what;
        DPT p, q;
    } cases[] = {
        {"horizontal", {10, 0}, {0, 0}},
        {"within 0.001 of horizontal", {0, 0}, {10, 0.0005}},
        {"vertical", {0, 0}, {0, 10}},
        {"within 0.001 of vertical", {0.0005, 10}, {0, 0}},
        {"rising", {0, 0}, {10, 10}},
        {"falling", {0, 10}, {10, 0}},
    };
    for (const Case& c : cases) {
        LINE out[4];
        ArrowHeadLines(c.p, c.q, f, a, out);
        for (int end = 0; end < 2; ++end) {
            const DPT from{out[2 * end].x1, out[2 * end].y1};
            const DPT other = (from.x == c.p.x && from.y == c.p.y) ? c.q : c.p;
            const double towards = std::atan2(other.y - from.y, other.x - from.x);
            double turns[2];
            for (int k = 0; k < 2; ++k) {
                const LINE& l = out[2 * end + k];
                EXPECT_NEAR(std::hypot(l.x2 - l.x1, l.y2 - l.y1), f, 1e-9) << c.what;
                EXPECT_NEAR(l.length, f, 1e-9) << c.what;
                double d = std::atan2(l.y2 - l.y1, l.x2 - l.x1) - towards;
                while (d > kPi) d -= 2 * kPi;
                while (d < -kPi) d += 2 * kPi;
                turns[k] = d;
            }
            // One at +a, the other at -a, within the 0.001 the shaft is squared by.
            EXPECT_NEAR(std::fabs(turns[0]), a, 2e-4) << c.what << " end " << end;
            EXPECT_NEAR(std::fabs(turns[1]), a, 2e-4) << c.what << " end " << end;
            EXPECT_LT(turns[0] * turns[1], 0) << c.what << " end " << end;
        }
    }
    // A vertical shaft gets heads symmetric about the vertical.
    LINE v[4];
    ArrowHeadLines(DPT{0, 0}, DPT{0, 10}, f, a, v);
    EXPECT_NEAR(v[0].x2, -v[1].x2, 1e-12);
    EXPECT_NEAR(v[0].y2, v[1].y2, 1e-12);
}

}  // namespace
