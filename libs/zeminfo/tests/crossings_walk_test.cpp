// Crossing points of figure pairs.
#include <cmath>

#include "geometry_fixture.h"
#include "geomkit/geometry.h"

namespace {

using Crossings = DrawingState;

const double kR = std::sqrt(20.0);  // wide 20 x 10 and tall 10 x 20 ellipses cross at (±kR, ±kR)

bool OnCircle(const DPT& p, const CIRL& c, double tolerance) {
    return std::fabs(Dist(p, Pt(c.x, c.y)) - c.radius) <= tolerance;
}

// The walk meets the crossings from the start of the first ellipse on, and
// stops at four.
TEST_F(Crossings, EllipsePairInTheOrderOfTheWalk) {
    struct Case {
        const char* name;
        double start;
        DPT first, second, third, fourth;
    };
    const Case cases[] = {
        {"from the right", 0, Pt(kR, kR), Pt(-kR, kR), Pt(-kR, -kR), Pt(kR, -kR)},
        {"from the top", kPi / 2, Pt(-kR, kR), Pt(-kR, -kR), Pt(kR, -kR), Pt(kR, kR)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DAEN wide = MakeEllipse(0, 0, 0, 20, 10, 0, c.start, c.start);
        const DAEN tall = MakeEllipse(0, 0, 0, 10, 20, 0, 0, 0);
        DPT out[4];
        ASSERT_EQ(info.GetCrosspt(&wide, &tall, out), 4);
        EXPECT_PT_NEAR(c.first, out[0], 1e-3);
        EXPECT_PT_NEAR(c.second, out[1], 1e-3);
        EXPECT_PT_NEAR(c.third, out[2], 1e-3);
        EXPECT_PT_NEAR(c.fourth, out[3], 1e-3);
    }

    // An elliptic arc over the upper half meets only the upper two.
    const DAEN upper = MakeEllipse(0, 0, 0, 20, 10, 0, 0, kPi);
    const DAEN tall = MakeEllipse(0, 0, 0, 10, 20, 0, 0, 0);
    DPT out[4];
    ASSERT_EQ(info.GetCrosspt(&upper, &tall, out), 2);
    EXPECT_PT_NEAR(Pt(kR, kR), out[0], 1e-3);

    const DAEN apart = MakeEllipse(0, 100, 0, 20, 10, 0, 0, 0);
    EXPECT_EQ(info.GetCrosspt(&upper, &apart, out), 0);
}

// A small circle on the top of the ellipse crosses it twice, 0.06 apart, on
// two neighbouring segments: the two count as one.
TEST_F(Crossings, CrossingsWithinSamePointDistanceCountOnce) {
    const DAEN wide = MakeEllipse(0, 0, 0, 20, 10, 0, 0, 0);
    const CIRL circle = MakeCircle(0, 0, 5, 0.03, 0, 0);
    DPT out[4];
    ASSERT_EQ(info.GetCrosspt(&circle, &wide, out), 1);
    EXPECT_PT_NEAR(Pt(0.03, 5), out[0], 1e-3);  // the walk meets the right one first

    // Farther apart, both count.
    const CIRL wider = MakeCircle(0, 0, 5, 0.5, 0, 0);
    ASSERT_EQ(info.GetCrosspt(&wider, &wide, out), 2);
    EXPECT_PT_NEAR(Pt(0.5, 5), out[0], 1e-2);
    EXPECT_PT_NEAR(Pt(-0.5, 5), out[1], 1e-2);
}

// A walked segment that ends just off the circle (within the 0.05 that
// PtCrsLineCircle allows a segment end) does not cross it: every crossing
// found lies on the circle.
TEST_F(Crossings, NearMissesOfWalkedSegmentsAreNoCrossings) {
    const DAEN tilted = MakeEllipse(0, 0, 0, 20, 10, 0.3, 0, 0);
    const CIRL circle = MakeCircle(0, 2, 1, 6, 0, 0);
    DPT out[4];
    ASSERT_EQ(info.GetCrosspt(&circle, &tilted, out), 4);
    for (const DPT& p : out) EXPECT_TRUE(OnCircle(p, circle, 1e-6));
}

// Only the first point a segment yields is kept: a circle that cuts one
// long segment twice, one unit apart, gives one crossing.
TEST_F(Crossings, SecondCrossingOfTheSameSegmentIsDropped) {
    const DAEN large = MakeEllipse(0, 0, 0, 2000, 1000, 0, 0, 0);
    const double step = 0.2 / 180 * kPi;
    const DPT middle = Pt((1000 + 1000 * std::cos(step)) / 2, 500 * std::sin(step) / 2);
    const CIRL circle = MakeCircle(0, middle.x, middle.y, 0.5, 0, 0);
    DPT out[4];
    ASSERT_EQ(info.GetCrosspt(&large, &circle, out), 1);
    EXPECT_TRUE(OnCircle(out[0], circle, 1e-4));
}

TEST_F(Crossings, SwappedPairsGiveTheSameResult) {
    const DAEN ellipse = MakeEllipse(0, 0, 0, 20, 10, 0.3, 0, 0);
    const CIRL circle = MakeCircle(0, 2, 1, 6, 0, 0);
    DPT a[4], b[4];
    const int n = info.GetCrosspt(&circle, &ellipse, a);
    ASSERT_EQ(n, 4);
    ASSERT_EQ(info.GetCrosspt(&ellipse, &circle, b), n);
    for (int i = 0; i < n; ++i) {
        EXPECT_PT_NEAR(a[i], b[i], 0);
        EXPECT_TRUE(OnCircle(a[i], circle, 1e-3));
    }

    const LINE line = MakeLine(0, -20, 1, 20, 2);
    DPT c[6], d[6];
    const int m = info.GetCrosspt(&line, &circle, c);
    ASSERT_EQ(m, 2);
    ASSERT_EQ(info.GetCrosspt(&circle, &line, d), m);
    for (int i = 0; i < m; ++i) EXPECT_PT_NEAR(c[i], d[i], 0);

    const int k = info.GetCrosspt(&line, &ellipse, c);
    ASSERT_EQ(k, 2);
    ASSERT_EQ(info.GetCrosspt(&ellipse, &line, d), k);
    for (int i = 0; i < k; ++i) EXPECT_PT_NEAR(c[i], d[i], 0);

    const LINE other = MakeLine(0, 0, -5, 0, 5);
    ASSERT_EQ(info.GetCrosspt(&line, &other, c), PtCrsLineLine(&line, &other, d));
    EXPECT_PT_NEAR(d[0], c[0], 0);
    const CIRL second = MakeCircle(0, 8, 1, 6, 0, 0);
    ASSERT_EQ(info.GetCrosspt(&circle, &second, c), 2);
}

}  // namespace
