// The pieces two picked points make of a line, circle or ellipse, against
// hand-computed cases.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "select/attr_change_pieces.h"

namespace {

// Splits a target at two picked points and compares the pieces, in order, with values worked out
// by hand. Lines and arcs run through tables of cases; the ellipse is one traced case that also
// tries OnEllipse. The tests share no state, and the piece between the points is expected first.
constexpr double kPi = 3.1415926535898;

// Length and angle stay 0 here, so the values checked on the pieces must have been worked out by
// LinePieces.
LINE L(double x1, double y1, double x2, double y2) {
    LINE l{};
    l.header.id = 7;
    l.header.colour = 0x123456;
    l.x1 = x1;
    l.y1 = y1;
    l.x2 = x2;
    l.y2 = y2;
    return l;
}

// A piece is x1, y1, x2, y2; its place in the list and its direction both count.
struct LineCase {
    const char* what;
    DPT p1, p2;
    std::vector<std::array<double, 4>> pieces;
};

// The middle piece runs from the first point to the second; the outer ones run from the target's
// ends inward, as in 10 to 7. A point on an end leaves no piece there, so 0 and 7 give two pieces.
TEST(AttrChangePieces, LinesSplitBetweenAndBeyondThePoints) {
    const LINE target = L(0, 0, 10, 0);
    const LineCase cases[] = {
        {"two inner points", {3, 0}, {7, 0}, {{3, 0, 7, 0}, {0, 0, 3, 0}, {10, 0, 7, 0}}},
        {"points in reverse", {7, 0}, {3, 0}, {{7, 0, 3, 0}, {0, 0, 3, 0}, {10, 0, 7, 0}}},
        {"the first point at the start", {0, 0}, {7, 0}, {{0, 0, 7, 0}, {10, 0, 7, 0}}},
        {"both ends", {0, 0}, {10, 0}, {{0, 0, 10, 0}}},
    };
    for (const LineCase& c : cases) {
        const std::vector<LINE> got = attr_pieces::LinePieces(target, c.p1, c.p2);
        // ASSERT, because the loop indexes the expected pieces by the result's size.
        ASSERT_EQ(got.size(), c.pieces.size()) << c.what;
        for (size_t i = 0; i < got.size(); ++i) {
            const auto& w = c.pieces[i];
            EXPECT_NEAR(got[i].x1, w[0], 1e-9) << c.what << " " << i;
            EXPECT_NEAR(got[i].y1, w[1], 1e-9) << c.what << " " << i;
            EXPECT_NEAR(got[i].x2, w[2], 1e-9) << c.what << " " << i;
            EXPECT_NEAR(got[i].y2, w[3], 1e-9) << c.what << " " << i;
            EXPECT_NEAR(got[i].length, std::hypot(w[2] - w[0], w[3] - w[1]), 1e-9) << c.what;
            EXPECT_NEAR(got[i].angle, std::atan2(w[3] - w[1], w[2] - w[0]), 1e-9) << c.what;
            EXPECT_EQ(+got[i].header.id, 7) << "every piece carries the target's header";
            EXPECT_EQ(+got[i].header.colour, 0x123456);
        }
    }
}

// Equal start and end, as in the first case, mean a full circle.
struct ArcCase {
    const char* what;
    double start, end;  // the target
    double a1, a2;      // the picked points' directions
    std::vector<std::array<double, 2>> pieces;
};

// Unlike a line's, an arc's middle piece does not follow the picking order: both orders give the
// same three arcs.
TEST(AttrChangePieces, CirclesAndArcsSplitIntoTheArcsBetweenThePoints) {
    const ArcCase cases[] = {
        {"full circle", 0, 0, 0, kPi / 2, {{0, kPi / 2}, {kPi / 2, 0}}},
        {"arc, inner points", 0, kPi, kPi / 4, 3 * kPi / 4, {{kPi / 4, 3 * kPi / 4}, {0, kPi / 4}, {3 * kPi / 4, kPi}}},
        {"arc, points in reverse", 0, kPi, 3 * kPi / 4, kPi / 4,
         {{kPi / 4, 3 * kPi / 4}, {0, kPi / 4}, {3 * kPi / 4, kPi}}},
        {"arc from its start", 0, kPi, 0, kPi / 2, {{0, kPi / 2}, {kPi / 2, kPi}}},
    };
    for (const ArcCase& c : cases) {
        CIRL target{};
        target.radius = 10;
        target.start = c.start;
        target.end = c.end;
        const DPT p1{10 * std::cos(c.a1), 10 * std::sin(c.a1)};
        const DPT p2{10 * std::cos(c.a2), 10 * std::sin(c.a2)};
        const std::vector<CIRL> got = attr_pieces::CirclePieces(target, p1, p2);
        ASSERT_EQ(got.size(), c.pieces.size()) << c.what;
        for (size_t i = 0; i < got.size(); ++i) {
            // Angles a full turn apart are the same direction, so an end of 2 pi passes where 0 is
            // expected.
            EXPECT_NEAR(std::remainder(got[i].start - c.pieces[i][0], 2 * kPi), 0, 1e-9) << c.what << " " << i;
            EXPECT_NEAR(std::remainder(got[i].end - c.pieces[i][1], 2 * kPi), 0, 1e-9) << c.what << " " << i;
            EXPECT_EQ(+got[i].radius, 10);
        }
    }
}

// A tilted ellipse's pieces are measured from its own axis.
TEST(AttrChangePieces, TiltedEllipsesSplitInTheirOwnAngles) {
    // The axes are full lengths: half of 20 along the own axis, turned by 90 degrees, ends at (0,
    // 10), angle 0; half of 10 ends at (-5, 0), angle pi / 2.
    DAEN target{};
    target.axis_x = 20;
    target.axis_y = 10;
    target.tilt = kPi / 2;
    const DPT p1{0, 10};   // its own axis's end
    const DPT p2{-5, 0};   // the end of its other axis
    const std::vector<DAEN> got = attr_pieces::EllipsePieces(target, p1, p2);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_NEAR(got[0].start, 0, 1e-9);
    EXPECT_NEAR(got[0].end, kPi / 2, 1e-9);
    EXPECT_NEAR(got[1].start, kPi / 2, 1e-9);
    EXPECT_NEAR(got[1].end, 0, 1e-9);
    DPT on{};
    // The point need not lie on the ellipse: (0, 30) is brought in to (0, 10).
    EXPECT_TRUE(attr_pieces::OnEllipse(target, DPT{0, 30}, &on));
    EXPECT_NEAR(on.x, 0, 1e-9);
    EXPECT_NEAR(on.y, 10, 1e-9);
    DPT off{};
    // Only own angles 0 to pi / 2 remain; (0, -30) lies at own angle pi.
    DAEN half = target;
    half.start = 0;
    half.end = kPi / 2;
    EXPECT_FALSE(attr_pieces::OnEllipse(half, DPT{0, -30}, &off)) << "outside the arc's span";
}

}  // namespace
