// Whether two frame figures meet, and how the joins trim them: by hand on
// figures whose crossings are easy to see.
#include "frame_fixture.h"

using namespace frame_test;

namespace {

TEST_F(FrameTest, LinesMeetWithinAReachOfOneTenth) {
    LINE a = Line(0, 0, 10, 0);
    LINE touching = Line(10.1, 0, 20, 0);
    LINE apart = Line(10.1001, 0, 20, 0);
    LINE crossing = Line(5, -5, 5, 5);
    EXPECT_NE(frame.PtCrsLineLine(&a, &touching), 0);
    EXPECT_EQ(frame.PtCrsLineLine(&a, &apart), 0);
    DPT out[6]{};
    ASSERT_EQ(frame.PtCrsLineLine(&a, &crossing, out), 1);
    EXPECT_TRUE(Near(out[0], 5, 0));

    // A circle whose arc ends just short of the line's end still meets it.
    CIRL arc = Circle(0, 0, 10, 0, kHalfTurn / 2);  // ends at (0, 10)
    LINE after = Line(0.05, 10.05, 0.05, 30);
    EXPECT_EQ(frame.PtCrsLineCircle(&after, &arc, out), 1);
}

TEST_F(FrameTest, TwoLinesAreTrimmedToTheirCrossing) {
    struct Case {
        const char* what;
        LINE a, b;
        DPT pick_a, pick_b;
        LINE want_a, want_b;
    };
    const Case cases[] = {
        {"sharing an end: unchanged", Line(0, 0, 10, 0), Line(10, 0, 10, 10), {5, 0}, {10, 5},
         Line(0, 0, 10, 0), Line(10, 0, 10, 10)},
        {"extensions crossing beyond both: the nearer ends stretched", Line(0, 0, 10, 0),
         Line(20, 5, 20, 20), {5, 0}, {20, 12}, Line(0, 0, 20, 0), Line(20, 0, 20, 20)},
        {"crossed inside: the picked parts kept", Line(0, 0, 100, 0), Line(50, -50, 50, 50), {20, 0},
         {50, 30}, Line(0, 0, 50, 0), Line(50, 0, 50, 50)},
        {"picked beside the crossing end: that line left whole", Line(0, 0, 100, 0),
         Line(50, -50, 50, 50), {52, 0}, {50, -30}, Line(0, 0, 100, 0), Line(50, -50, 50, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LINE a = c.a, b = c.b;
        EXPECT_EQ(FrameLineProbe::Unite(frame, c.pick_a, c.pick_b, &a, &b), 1);
        EXPECT_TRUE(LineIs(a, c.want_a.x1, c.want_a.y1, c.want_a.x2, c.want_a.y2, 1e-9));
        EXPECT_TRUE(LineIs(b, c.want_b.x1, c.want_b.y1, c.want_b.x2, c.want_b.y2, 1e-9));
    }
}

TEST_F(FrameTest, LineAndCircleAreCutAtTheCrossingNearerThePick) {
    // Twice crossed whole circle: the line is cut, the circle kept whole.
    LINE line = Line(-50, 0, 50, 0);
    CIRL whole = Circle(0, 0, 20);
    FrameLineProbe::Unite(frame, DPT{-40, 0}, DPT{0, 20}, &line, &whole);
    EXPECT_TRUE(LineIs(line, -50, 0, -20, 0, 1e-9));
    EXPECT_EQ(+whole.start, 0);
    EXPECT_EQ(+whole.end, kTurn);

    // An upper half circle crossed by y = 10: the arc keeps the part from
    // its start to the crossing on the left, where it was picked.
    const double x = std::sqrt(300.0);
    LINE chord = Line(-50, 10, 50, 10);
    CIRL upper = Circle(0, 0, 20, 0, kHalfTurn);
    FrameLineProbe::Unite(frame, DPT{-40, 10}, DPT{0, 20}, &chord, &upper);
    EXPECT_TRUE(LineIs(chord, -50, 10, -x, 10, 1e-9));
    EXPECT_NEAR(upper.start, 0, 1e-12);
    EXPECT_NEAR(upper.end, std::atan2(10, -x), 1e-9);
}

TEST_F(FrameTest, TwoCirclesAreCutWhereTheyCrossNearerTheFirstPick) {
    CIRL right_half = Circle(0, 0, 20, -kHalfTurn / 2, kHalfTurn / 2);
    CIRL whole = Circle(30, 0, 20);
    const double y = std::sqrt(400.0 - 225.0);
    FrameLineProbe::Unite(frame, DPT{std::sqrt(300.0), 10}, DPT{40, 20}, &right_half, &whole);
    EXPECT_NEAR(right_half.start, -kHalfTurn / 2, 1e-12);
    EXPECT_NEAR(right_half.end, std::atan2(y, 15), 1e-9);
    EXPECT_EQ(+whole.start, 0) << "a whole circle is cut only between two neighbours";
    EXPECT_EQ(+whole.end, kTurn);
}

}  // namespace
