// Fitting one side of two straight walls: corners worked out by hand.
#include "BundleObj/pair_fit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace pair_fit_test {

namespace {

// Length and angle are derived from the end points, so both agree with the coordinates from the
// start. The angle is in radians from atan2: a segment straight up the y axis gets π/2. Two equal
// points give length 0.
LINE Seg(DPT a, DPT b) {
    LINE l{};
    l.x1 = a.x, l.y1 = a.y, l.x2 = b.x, l.y2 = b.y;
    l.length = std::hypot(b.x - a.x, b.y - a.y);
    l.angle = std::atan2(b.y - a.y, b.x - a.x);
    return l;
}

// A straight wall along p→q, `t` thick, face_a on the left of its run and
// its reference line on the axis.
StraightPairWall Wall(DPT p, DPT q, double t, DPT hint) {
    // The half-thickness offset is the run direction turned a quarter to the left. For (90, 100)
    // to (100, 100) with t = 2, len is 10 and the offset is (0, 1), which puts face_a at y = 101
    // and face_b at y = 99.
    const double len = std::hypot(q.x - p.x, q.y - p.y);
    // The test on len avoids a division by zero: an axis of length 0 gets no offset and all four
    // lines shrink to one point. A NaN length also fails the test, so the NaN then stays only in
    // the coordinate that brought it in.
    const double nx = len > 0 ? -(q.y - p.y) / len * t / 2 : 0, ny = len > 0 ? (q.x - p.x) / len * t / 2 : 0;
    StraightPairWall w{};
    LINE* l = w.side.lines;
    l[0] = Seg({p.x + nx, p.y + ny}, {q.x + nx, q.y + ny});
    l[1] = Seg({p.x - nx, p.y - ny}, {q.x - nx, q.y - ny});
    // Both caps run from face_a to face_b, the first at the start of the run and the second at its
    // end. FacesAre expects this order and direction.
    l[2] = Seg({l[0].x1, l[0].y1}, {l[1].x1, l[1].y1});
    l[3] = Seg({l[0].x2, l[0].y2}, {l[1].x2, l[1].y2});
    w.guide_start = p, w.guide_end = q;
    // The hint is stored as given and need not lie on the axis: (95, 101) for a wall along y = 100
    // is a point on face_a.
    w.hint = hint;
    return w;
}

// The ends follow the run of the wall, p1 at its start and p2 at its end. Swapped ends count as a
// mismatch even though the segment is the same.
struct Face {
    DPT p1, p2;
};

::testing::AssertionResult FacesAre(const StraightPairWall& w, Face a, Face b) {
    const LINE* l = w.side.lines;
    // The wanted caps are derived from the wanted faces, so a fit that moves a face end without
    // moving the cap fails. For the fitted L, cap_e of A must be (99, 101)-(101, 99).
    const Face want[4] = {a, b, {a.p1, b.p1}, {a.p2, b.p2}};
    const char* names[4] = {"face_a", "face_b", "cap_s", "cap_e"};
    for (int i = 0; i < 4; ++i) {
        const double d = std::fmax(std::fmax(std::fabs(l[i].x1 - want[i].p1.x), std::fabs(l[i].y1 - want[i].p1.y)),
                                   std::fmax(std::fabs(l[i].x2 - want[i].p2.x), std::fabs(l[i].y2 - want[i].p2.y)));
        const double len = std::hypot(l[i].x2 - l[i].x1, l[i].y2 - l[i].y1);
        // The stored length is compared with the distance between the line's actual ends, which
        // catches a fit that moves an end but keeps the old length. Extending a face from 10 to 11
        // must change both.
        if (d > 1e-6 || std::fabs(l[i].length - len) > 1e-6) {
            const double x1 = l[i].x1, y1 = l[i].y1, x2 = l[i].x2, y2 = l[i].y2, got_len = l[i].length;
            return ::testing::AssertionFailure()
                   << names[i] << " is (" << x1 << ", " << y1 << ")-(" << x2 << ", " << y2 << ") length " << got_len
                   << ", want (" << want[i].p1.x << ", " << want[i].p1.y << ")-(" << want[i].p2.x << ", "
                   << want[i].p2.y << ")";
        }
    }
    return ::testing::AssertionSuccess();
}

// Holds the two walls as they go in and the faces expected after the fit. Caps are not listed
// because FacesAre works them out from the faces.
struct FittedCase {
    const char* name;
    PairFitMode mode;
    StraightPairWall a, b;
    Face a_face_a, a_face_b, b_face_a, b_face_b;
};

// A runs towards +x with face_a at y + 1; B runs towards +y with face_a at
// x − 1. Every fitted L here ends in the diagonal (99, 101)-(101, 99).
const FittedCase kFitted[] = {
    {"L under creation: axes kept, one face pair cut, the other extended", PairFitMode::KeepAxes,
     Wall({90, 100}, {100, 100}, 2, {95, 101}), Wall({100, 100}, {100, 110}, 2, {99, 105}),
     {{90, 101}, {99, 101}}, {{90, 99}, {101, 99}}, {{99, 101}, {99, 110}}, {{101, 99}, {101, 110}}},
    {"L at the origin", PairFitMode::KeepAxes, Wall({-10, 0}, {0, 0}, 2, {-5, 1}), Wall({0, 0}, {0, 10}, 2, {-1, 5}),
     {{-10, 1}, {-1, 1}}, {{-10, -1}, {1, -1}}, {{-1, 1}, {-1, 10}}, {{1, -1}, {1, 10}}},
    {"join of an L gap: both axes extended to their crossing", PairFitMode::Join,
     Wall({90, 100}, {97, 100}, 2, {95, 101}), Wall({100, 103}, {100, 110}, 2, {99, 105}),
     {{90, 101}, {99, 101}}, {{90, 99}, {101, 99}}, {{99, 101}, {99, 110}}, {{101, 99}, {101, 110}}},
    {"join of a wall pointing at another's middle: extended to its axis, ends square", PairFitMode::Join,
     Wall({90, 100}, {97, 100}, 2, {95, 101}), Wall({100, 95}, {100, 105}, 2, {99, 97}),
     {{90, 101}, {100, 101}}, {{90, 99}, {100, 99}}, {{99, 95}, {99, 105}}, {{101, 95}, {101, 105}}},
    {"merge of crossing walls: each keeps its picked part, the L is mitred", PairFitMode::Merge,
     Wall({90, 100}, {110, 100}, 2, {95, 100.5}), Wall({100, 90}, {100, 110}, 2, {100.5, 105}),
     {{90, 101}, {99, 101}}, {{90, 99}, {101, 99}}, {{99, 101}, {99, 110}}, {{101, 99}, {101, 110}}},
    {"join on one line with a gap: both meet at the middle of the span", PairFitMode::Join,
     Wall({90, 100}, {96, 100}, 2, {93, 100}), Wall({102, 100}, {110, 100}, 2, {105, 100}),
     {{90, 101}, {100, 101}}, {{90, 99}, {100, 99}}, {{100, 101}, {110, 101}}, {{100, 99}, {110, 99}}},
    {"merge on one line: a wall reaching past the middle is shortened to it", PairFitMode::Merge,
     Wall({90, 100}, {104, 100}, 2, {93, 100}), Wall({106, 100}, {110, 100}, 2, {108, 100}),
     {{90, 101}, {100, 101}}, {{90, 99}, {100, 99}}, {{100, 101}, {110, 101}}, {{100, 99}, {110, 99}}},
};

TEST(StraightPairFit, FittedPairsMeetAtHandComputedCorners) {
    for (const FittedCase& c : kFitted) {
        SCOPED_TRACE(c.name);
        // The fit writes through its pointers, so each case works on copies and the constant table
        // stays as it was.
        StraightPairWall a = c.a, b = c.b;
        // A wrong result ends the whole test here, since faces of an unfitted pair would only add
        // misleading failures. The two face checks below are independent, so both walls get
        // reported.
        ASSERT_EQ(FitStraightPair(c.mode, &a, &b), PairFitResult::Fitted);
        EXPECT_TRUE(FacesAre(a, c.a_face_a, c.a_face_b));
        EXPECT_TRUE(FacesAre(b, c.b_face_a, c.b_face_b));
    }
}

TEST(StraightPairFit, OutlineIsTheRebuiltRectangleBeforeTheCornerCuts) {
    // The join extends A from x = 97 and B from y = 103 to the crossing of their axes at (100,
    // 100). The outlines are expected to end square there.
    StraightPairWall a = Wall({90, 100}, {97, 100}, 2, {95, 101});
    StraightPairWall b = Wall({100, 103}, {100, 110}, 2, {99, 105});
    ASSERT_EQ(FitStraightPair(PairFitMode::Join, &a, &b), PairFitResult::Fitted);
    StraightPairWall ra{}, rb{};
    // FacesAre reads only the side of a wall, so each outline is put into the side of an otherwise
    // empty wall to be checked with its caps and lengths.
    ra.side = a.outline, rb.side = b.outline;
    EXPECT_TRUE(FacesAre(ra, {{90, 101}, {100, 101}}, {{90, 99}, {100, 99}}));
    // B's outline starts at y = 100 on both faces. After the corner cut the same faces start at
    // 101 and 99, so this check tells the two stages apart.
    EXPECT_TRUE(FacesAre(rb, {{99, 100}, {99, 110}}, {{101, 100}, {101, 110}}));
}

TEST(StraightPairFit, MergeCutKeepsThePickedPartAndProjectsTheHint) {
    // Picked on the other halves, the merge keeps the right and lower arms.
    StraightPairWall a = Wall({90, 100}, {110, 100}, 2, {105, 100.5});
    StraightPairWall b = Wall({100, 90}, {100, 110}, 2, {100.5, 95});
    ASSERT_EQ(FitStraightPair(PairFitMode::Merge, &a, &b), PairFitResult::Fitted);
    // Each hint drops at right angles onto its own axis: (105, 100.5) becomes (105, 100), and
    // (100.5, 95) becomes (100, 95).
    EXPECT_NEAR(a.hint.x, 105, 1e-9);
    EXPECT_NEAR(a.hint.y, 100, 1e-9);
    EXPECT_NEAR(b.hint.x, 100, 1e-9);
    EXPECT_NEAR(b.hint.y, 95, 1e-9);
    // With the right and lower arms kept, the outside of the corner is at the upper left. Both
    // face_a lines therefore reach out to (99, 101) and both face_b lines are cut back to (101,
    // 99), the reverse of the merge case in the table.
    EXPECT_TRUE(FacesAre(a, {{99, 101}, {110, 101}}, {{101, 99}, {110, 99}}));
    EXPECT_TRUE(FacesAre(b, {{99, 90}, {99, 101}}, {{101, 90}, {101, 99}}));
}

// The expected result is part of the case because there are two ways to fail: Refused, and
// NoCornerFaces when the rebuilt faces give no corner.
struct RefusedCase {
    const char* name;
    PairFitMode mode;
    StraightPairWall a, b;
    PairFitResult result;
};

// The first case has the same axes as the first fitted L, which KeepAxes accepts and Join must
// refuse. An axis 0.05 long already counts as length 0. In the last case A stops at x = 10 and B
// stands at x = 50, so no faces meet.
const RefusedCase kRefused[] = {
    {"join of axes that already touch", PairFitMode::Join, Wall({90, 100}, {100, 100}, 2, {95, 100}),
     Wall({100, 100}, {100, 110}, 2, {100, 105}), PairFitResult::Refused},
    {"join of crossing axes", PairFitMode::Join, Wall({90, 100}, {110, 100}, 2, {95, 100}),
     Wall({100, 90}, {100, 110}, 2, {100, 105}), PairFitResult::Refused},
    {"parallel axes on different lines", PairFitMode::Merge, Wall({90, 100}, {100, 100}, 2, {95, 100}),
     Wall({90, 110}, {100, 110}, 2, {95, 110}), PairFitResult::Refused},
    {"parallel axes under join", PairFitMode::Join, Wall({90, 100}, {100, 100}, 2, {95, 100}),
     Wall({100, 104}, {90, 104}, 2, {95, 104}), PairFitResult::Refused},
    {"first axis of length 0", PairFitMode::Join, Wall({100, 90}, {100, 90.05}, 2, {100, 90}),
     Wall({90, 100}, {95, 100}, 2, {92, 100}), PairFitResult::Refused},
    {"second axis of length 0", PairFitMode::KeepAxes, Wall({90, 100}, {100, 100}, 2, {95, 100}),
     Wall({100, 100}, {100, 100}, 2, {100, 100}), PairFitResult::Refused},
    {"a coordinate that is not a number", PairFitMode::Merge, Wall({90, 100}, {100, NAN}, 2, {95, 100}),
     Wall({100, 100}, {100, 110}, 2, {100, 105}), PairFitResult::Refused},
    {"rebuilt faces that never cross", PairFitMode::KeepAxes, Wall({0, 0}, {10, 0}, 2, {5, 0}),
     Wall({50, -20}, {50, -10}, 2, {50, -15}), PairFitResult::NoCornerFaces},
};

TEST(StraightPairFit, RefusedPairsLeaveBothSidesAsTheyWere) {
    for (const RefusedCase& c : kRefused) {
        SCOPED_TRACE(c.name);
        StraightPairWall a = c.a, b = c.b;
        EXPECT_EQ(FitStraightPair(c.mode, &a, &b), c.result);
        // Comparing bytes demands an exact match, with no tolerance. It also works for the NaN
        // case, where comparing the coordinates with == would fail even on an untouched side.
        EXPECT_EQ(std::memcmp(&a.side, &c.a.side, sizeof a.side), 0);
        EXPECT_EQ(std::memcmp(&b.side, &c.b.side, sizeof b.side), 0);
    }
}

// An arc wall about `centre` with its axis at radius r, `t` thick: face 0
// outside, face 1 inside, caps from the arcs' ends.
ArcPairWall ArcWall(DPT centre, double r, double t, double start, double end, DPT hint) {
    ArcPairWall w{};
    // The axis radius lies midway between the faces: r = 100 and t = 2 give 101 outside and 99
    // inside. A NaN radius spreads to both faces and to the caps, while centre and angles stay
    // finite.
    const double radii[2] = {r + t / 2, r - t / 2};
    for (int i = 0; i < 2; ++i) {
        CIRL& c = w.side.faces[i];
        c.x = centre.x, c.y = centre.y, c.radius = radii[i], c.start = start, c.end = end;
    }
    auto at = [&](int i, double a) { return DPT{centre.x + radii[i] * std::cos(a), centre.y + radii[i] * std::sin(a)}; };
    // Both faces start at the same angle, so the caps are radial before a fit. With start 0 about
    // the origin this one runs from (101, 0) to (99, 0).
    w.side.caps[0] = Seg(at(0, start), at(1, start));
    w.side.caps[1] = Seg(at(0, end), at(1, end));
    w.hint = hint;
    return w;
}

DPT ArcPoint(const CIRL& c, double a) { return DPT{c.x + c.radius * std::cos(a), c.y + c.radius * std::sin(a)}; }

::testing::AssertionResult Near(DPT got, DPT want) {
    // A NaN distance fails this comparison, so a point that is not a number is reported as a
    // mismatch.
    if (std::hypot(got.x - want.x, got.y - want.y) < 1e-6) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << got.x << ", " << got.y << "), want (" << want.x << ", " << want.y
                                         << ")";
}

// The caps of an arc side are rebuilt from its arcs' ends.
void ExpectClosed(const ArcPairWall& w) {
    // Each cap must begin on face 0 and end on face 1, at the angles the arcs have now. A fit that
    // changes an angle and leaves the old cap in place fails here, even if the angle itself is
    // right.
    const CIRL a = w.side.faces[0], b = w.side.faces[1];
    const LINE s = w.side.caps[0], e = w.side.caps[1];
    EXPECT_TRUE(Near({s.x1, s.y1}, ArcPoint(a, a.start)));
    EXPECT_TRUE(Near({s.x2, s.y2}, ArcPoint(b, b.start)));
    EXPECT_TRUE(Near({e.x1, e.y1}, ArcPoint(a, a.end)));
    EXPECT_TRUE(Near({e.x2, e.y2}, ArcPoint(b, b.end)));
}

const double kQuarter = M_PI / 2;

TEST(MixedPairFit, StraightWallEndingOnAnArcWallsEndGetsOneDiagonal) {
    // The straight wall comes in along y = 0 to the arc's start (100, 0);
    // its face y = 1 crosses the outer arc, the face y = -1 reaches the
    // inner circle extended.
    StraightPairWall s = Wall({120, 0}, {100, 0}, 2, {110, 0});
    ArcPairWall r = ArcWall({0, 0}, 100, 2, 0, kQuarter, {70, 70});
    ASSERT_EQ(FitMixedPair(PairFitMode::KeepAxes, &s, &r), PairFitResult::Fitted);
    // A face one unit off the x axis meets a circle of radius R at x = √(R² − 1), which is about
    // 100.995 on the outer circle and 98.995 on the inner one.
    const double out = std::sqrt(101.0 * 101 - 1), in = std::sqrt(99.0 * 99 - 1);
    // This wall runs towards −x, so its left side, and with it face_a, is at y = −1. That is the
    // face which reaches the inner circle.
    EXPECT_TRUE(FacesAre(s, {{120, -1}, {in, -1}}, {{120, 1}, {out, 1}}));
    EXPECT_NEAR(r.side.faces[0].start, std::asin(1 / 101.0), 1e-9);
    // The inner corner lies below the x axis, so the start angle becomes slightly negative, about
    // −0.0101. It is expected in that form and not wrapped round to just under 2π.
    EXPECT_NEAR(r.side.faces[1].start, -std::asin(1 / 99.0), 1e-9);
    EXPECT_NEAR(r.side.faces[0].end, kQuarter, 1e-12);
    EXPECT_NEAR(r.side.faces[1].end, kQuarter, 1e-12);
    ExpectClosed(r);
    // In this pair the outline is expected to equal the finished side, diagonal included. For two
    // straight walls it holds the rectangle before the cuts.
    EXPECT_EQ(std::memcmp(&s.outline, &s.side, sizeof s.side), 0);
}

TEST(MixedPairFit, JoinToAnArcWallsMiddleExtendsTheStraightWallOnly) {
    const ArcPairWall arc = ArcWall({0, 0}, 100, 2, M_PI / 4, 3 * M_PI / 4, {0, 100});
    ArcPairWall r = arc;
    StraightPairWall s = Wall({0, 150}, {0, 120}, 2, {0.5, 135});
    ASSERT_EQ(FitMixedPair(PairFitMode::Join, &s, &r), PairFitResult::Fitted);
    // The wall is extended to the arc's axis at radius 100 and ends square, so both faces stop at
    // y = 100 and not where x = ±1 meets a circle. Running downwards, it has face_a at x = 1.
    EXPECT_TRUE(FacesAre(s, {{1, 150}, {1, 100}}, {{-1, 150}, {-1, 100}}));
    EXPECT_EQ(std::memcmp(&r.side, &arc.side, sizeof r.side), 0);
}

TEST(MixedPairFit, MergeSplitsTheArcAtTheCrossingAndKeepsThePickedPart) {
    StraightPairWall s = Wall({0, 150}, {0, 50}, 2, {0.5, 140});
    // The axes cross at angle 0.5π and the arc ends at 0.75π, so a pick at 0.6π selects the part
    // after the crossing. The factor 1.005 puts the pick half a unit outside the axis, which gives
    // the hint something to be projected from.
    const DPT picked{100 * std::cos(0.6 * M_PI) * 1.005, 100 * std::sin(0.6 * M_PI) * 1.005};
    ArcPairWall r = ArcWall({0, 0}, 100, 2, M_PI / 4, 3 * M_PI / 4, picked);
    ASSERT_EQ(FitMixedPair(PairFitMode::Merge, &s, &r), PairFitResult::Fitted);
    const double out = std::sqrt(101.0 * 101 - 1), in = std::sqrt(99.0 * 99 - 1);
    // The upper part of the wall and the left part of the arc remain. Face_a at x = 1 is on the
    // outside of that corner and runs down to the inner circle, while face_b at x = −1 stops at
    // the outer one.
    EXPECT_TRUE(FacesAre(s, {{1, 150}, {1, in}}, {{-1, 150}, {-1, out}}));
    // The arc's start moves to the corners: a little past π/2 on the outer face, where x = −1, and
    // a little before it on the inner face, where x = 1. Its end keeps its angle.
    EXPECT_NEAR(r.side.faces[0].start, std::atan2(out, -1), 1e-9);
    EXPECT_NEAR(r.side.faces[1].start, std::atan2(in, 1), 1e-9);
    EXPECT_NEAR(r.side.faces[0].end, 3 * M_PI / 4, 1e-12);
    ExpectClosed(r);
    // The arc's hint is projected along its radius, from 100.5 back to 100 at the same angle.
    EXPECT_TRUE(Near(r.hint, {100 * std::cos(0.6 * M_PI), 100 * std::sin(0.6 * M_PI)}));
    EXPECT_TRUE(Near(s.hint, {0, 140}));
}

TEST(ArcPairFit, TwoArcWallsMeetingEndToEndShareBothCorners) {
    // A ends at (0, 100) on its way round the origin; B starts there round
    // (-100, 100). Their outer circles cross once near the junction, so do
    // the inner ones.
    ArcPairWall a = ArcWall({0, 0}, 100, 2, 0, kQuarter, {70, 70});
    ArcPairWall b = ArcWall({-100, 100}, 100, 2, 0, kQuarter, {-30, 170});
    ASSERT_EQ(FitArcPair(PairFitMode::KeepAxes, &a, &b), PairFitResult::Fitted);
    const DPT outer = ArcPoint(a.side.faces[0], a.side.faces[0].end);
    const DPT inner = ArcPoint(a.side.faces[1], a.side.faces[1].end);
    EXPECT_TRUE(Near(ArcPoint(b.side.faces[0], b.side.faces[0].start), outer));
    EXPECT_TRUE(Near(ArcPoint(b.side.faces[1], b.side.faces[1].start), inner));
    // The corner was taken from A's arc, so it lies on A's circle by construction. These distances
    // from B's centre show that it lies on B's matching circle as well.
    EXPECT_NEAR(std::hypot(outer.x + 100, outer.y - 100), 101, 1e-9);
    EXPECT_NEAR(std::hypot(inner.x + 100, inner.y - 100), 99, 1e-9);
    // The outer circles cross twice, near (0.995, 100.995) and again near (−100.995, −0.995). The
    // signs of x and y tell the two apart.
    EXPECT_GT(outer.x, 0);  // the corner near the junction, not the far crossing
    EXPECT_GT(outer.y, 100);
    const double a_start = a.side.faces[0].start, b_end = b.side.faces[1].end;
    // The comparison is exact because the free ends take no part in the corner and must come
    // through without rounding.
    EXPECT_EQ(a_start, 0);
    EXPECT_EQ(b_end, kQuarter);
    ExpectClosed(a);
    ExpectClosed(b);
}

// The mixed flag selects the call: s is fitted with a when it is set, a with b otherwise. The wall
// that is not needed stays zeroed.
struct RefusedArcCase {
    const char* name;
    PairFitMode mode;
    bool mixed;
    StraightPairWall s;
    ArcPairWall a, b;
};

// Two cases repeat geometry that KeepAxes fits in the tests above, now under Join, which must
// refuse walls that already touch. Others have no crossing at all: circles of radius 100 with
// centres 500 apart, or the line x = 200 beside a circle of radius 100.
const RefusedArcCase kRefusedArcs[] = {
    {"concentric arc walls of different radii", PairFitMode::Merge, false, {},
     ArcWall({0, 0}, 100, 2, 0, kQuarter, {70, 70}), ArcWall({0, 0}, 150, 2, 0, kQuarter, {100, 100})},
    {"arc walls whose circles lie apart", PairFitMode::Join, false, {},
     ArcWall({0, 0}, 100, 2, 0, kQuarter, {70, 70}), ArcWall({500, 0}, 100, 2, 0, kQuarter, {570, 70})},
    {"join of arc walls already touching", PairFitMode::Join, false, {},
     ArcWall({0, 0}, 100, 2, 0, kQuarter, {70, 70}), ArcWall({-100, 100}, 100, 2, 0, kQuarter, {-30, 170})},
    {"arc wall of radius 0", PairFitMode::KeepAxes, false, {}, ArcWall({0, 0}, 0, 0, 0, kQuarter, {0, 0}),
     ArcWall({-100, 100}, 100, 2, 0, kQuarter, {-30, 170})},
    {"straight axis whose line misses the arc's circle", PairFitMode::Merge, true,
     Wall({200, 0}, {200, 50}, 2, {200, 20}), ArcWall({0, 0}, 100, 2, 0, kQuarter, {70, 70}), {}},
    {"join of a straight wall already touching the arc", PairFitMode::Join, true,
     Wall({120, 0}, {100, 0}, 2, {110, 0}), ArcWall({0, 0}, 100, 2, 0, kQuarter, {70, 70}), {}},
    {"straight axis of length 0", PairFitMode::Merge, true, Wall({120, 0}, {120, 0}, 2, {120, 0}),
     ArcWall({0, 0}, 100, 2, 0, kQuarter, {70, 70}), {}},
    {"a radius that is not a number", PairFitMode::Merge, true, Wall({120, 0}, {110, 0}, 2, {115, 0}),
     ArcWall({0, 0}, NAN, 2, 0, kQuarter, {70, 70}), {}},
};

TEST(ArcPairFit, RefusedPairsLeaveBothSidesAsTheyWere) {
    for (const RefusedArcCase& c : kRefusedArcs) {
        SCOPED_TRACE(c.name);
        StraightPairWall s = c.s;
        ArcPairWall a = c.a, b = c.b;
        if (c.mixed) {
            EXPECT_EQ(FitMixedPair(c.mode, &s, &a), PairFitResult::Refused);
            EXPECT_EQ(std::memcmp(&s.side, &c.s.side, sizeof s.side), 0);
        } else {
            EXPECT_EQ(FitArcPair(c.mode, &a, &b), PairFitResult::Refused);
            EXPECT_EQ(std::memcmp(&b.side, &c.b.side, sizeof b.side), 0);
        }
        // Wall a takes part in both kinds of pair, so its check stands outside the branch, while s
        // and b are compared only where they were passed to the fit.
        EXPECT_EQ(std::memcmp(&a.side, &c.a.side, sizeof a.side), 0);
    }
}

}  // namespace

}  // namespace pair_fit_test
