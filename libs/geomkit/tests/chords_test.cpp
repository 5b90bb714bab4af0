#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "geomkit/geometry.h"
#include "make_figures.h"

namespace {

// Room for the longest chain the step allows.
size_t Room(double step) { return step > 0 ? static_cast<size_t>(std::ceil(360 / step)) + 2 : 2; }

std::vector<LINE> CircleChords(double step, const CIRL& circle) {
    std::vector<LINE> out(Room(step));
    const int32_t n = ExchangeCircleToLine(step, &circle, out.data());
    out.resize(n);
    return out;
}

std::vector<LINE> EllipseChords(double step, const DAEN& ellipse) {
    std::vector<LINE> out(Room(step));
    const int32_t n = ExchangeEllipseToLine(step, &ellipse, out.data());
    out.resize(n);
    return out;
}

void ExpectChain(const std::vector<LINE>& chords, const std::vector<DPT>& points) {
    ASSERT_EQ(chords.size(), points.size());
    DPT previous = points[0];
    for (size_t i = 0; i < chords.size(); ++i) {
        EXPECT_NEAR(chords[i].x1, previous.x, 1e-9) << i;
        EXPECT_NEAR(chords[i].y1, previous.y, 1e-9) << i;
        EXPECT_NEAR(chords[i].x2, points[i].x, 1e-9) << i;
        EXPECT_NEAR(chords[i].y2, points[i].y, 1e-9) << i;
        previous = points[i];
    }
}

TEST(ExchangeCircleToLine, WholeCircleAtNinetyDegrees) {
    CIRL circle = WholeCircle(0, 0, 1);
    circle.header.colour = 0xFF;
    circle.header.line_kind = 5;
    const std::vector<LINE> chords = CircleChords(90, circle);
    ExpectChain(chords, {{1, 0}, {0, 1}, {-1, 0}, {0, -1}, {1, 0}});
    ASSERT_EQ(chords.size(), 5u);
    EXPECT_EQ(+chords[0].length, 0);
    EXPECT_EQ(+chords[0].angle, 0);  // a chord of length 0 has no slope
    EXPECT_NEAR(chords[1].length, std::sqrt(2.0), 1e-9);
    EXPECT_NEAR(chords[1].angle, -kTestPi / 4, 1e-9);  // atan of the slope
    for (const LINE& l : chords) {
        EXPECT_EQ(+l.header.colour, 0xFFu);
        EXPECT_EQ(+l.header.line_kind, 0);
    }
}

TEST(ExchangeCircleToLine, ArcsRunCounterClockwiseFromStartToEnd) {
    // From 90° to 0°: three quarters through 180° and 270°.
    ExpectChain(CircleChords(90, MakeArc(2, 0, 1, kTestPi / 2, 0)),
                {{2, 1}, {1, 0}, {2, -1}, {3, 0}});
    // A step that does not divide the arc: the last chord ends at the end.
    ExpectChain(CircleChords(60, MakeArc(0, 0, 1, 0, kTestPi / 2)),
                {{1, 0}, {0.5, std::sqrt(3.0) / 2}, {0, 1}});
    // A whole circle whose stored start is not 0 is walked from 0.
    const std::vector<LINE> shifted = CircleChords(90, MakeArc(0, 0, 1, 1.0, 1.0));
    ASSERT_EQ(shifted.size(), 5u);
    EXPECT_EQ(+shifted[0].length, 0);
}

TEST(ExchangeCircleToLine, RefusesBadInput) {
    const struct {
        double step;
        CIRL circle;
    } cases[] = {
        {0, WholeCircle(0, 0, 1)},
        {-10, WholeCircle(0, 0, 1)},  // used to walk backwards without end
        {360, WholeCircle(0, 0, 1)},
        {NAN, WholeCircle(0, 0, 1)},
        {10, WholeCircle(0, 0, 0)},
        {10, WholeCircle(0, 0, -1)},
        {10, MakeArc(0, 0, 1, NAN, 1)},
        {10, MakeArc(0, 0, 1, 0, INFINITY)},
    };
    for (const auto& c : cases) {
        LINE out[2];
        EXPECT_EQ(ExchangeCircleToLine(c.step, &c.circle, out), 0) << c.step << " " << c.circle.radius;
    }
}

TEST(ExchangeCircleToLine, OnlyAShortFlatArcBecomesOneChord) {
    // Radius 100: an arc of 0.005 rad has end points 0.5 apart and its chord
    // middle 0.0003 from the circle, within 0.1 % of the radius.
    const double sweep = 0.005;
    const CIRL short_arc = MakeArc(0, 0, 100, 1.0, 1.0 + sweep);
    const std::vector<LINE> one = CircleChords(10, short_arc);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_NEAR(one[0].x1, 100 * std::cos(1.0), 1e-9);
    EXPECT_NEAR(one[0].x2, 100 * std::cos(1.0 + sweep), 1e-9);

    // The same end points taken the long way round are almost a whole turn
    // and must keep their chords.
    const CIRL long_arc = MakeArc(0, 0, 100, 1.0 + sweep, 1.0);
    const std::vector<LINE> many = CircleChords(10, long_arc);
    EXPECT_EQ(many.size(), 37u);  // 0 + 36 steps of 10° (the last one shorter)
    double total = 0;
    for (const LINE& l : many) total += l.length;
    EXPECT_GT(total, 600);
}

TEST(ExchangeEllipseToLine, ChordsOfTheParameterThenTilted) {
    // Half axes 2 and 1, tilted by 90°: the parameter points (2,0), (0,1),
    // (-2,0), (0,-1) turn into (0,2), (-1,0), (0,-2), (1,0).
    DAEN ellipse = MakeEllipse(0, 0, 4, 2, kTestPi / 2);
    ellipse.header.layer = 3;
    const std::vector<LINE> chords = EllipseChords(90, ellipse);
    ASSERT_GE(chords.size(), 5u);
    ExpectChain({chords.begin(), chords.begin() + 5}, {{0, 2}, {-1, 0}, {0, -2}, {1, 0}, {0, 2}});
    // Length and direction are those before the turn: (2,0) to (0,1).
    EXPECT_NEAR(chords[1].length, std::sqrt(5.0), 1e-9);
    EXPECT_NEAR(chords[1].angle, std::atan(-0.5), 1e-9);
    EXPECT_EQ(+chords[1].header.layer, 3);
}

TEST(ExchangeEllipseToLine, CountOfAWholeEllipse) {
    for (double step : {90.0, 45.0, 7.0, 0.2}) {
        const std::vector<LINE> chords = EllipseChords(step, MakeEllipse(0, 0, 20, 10));
        const int expected = static_cast<int>(std::ceil(360 / step)) + 1;
        EXPECT_GE(static_cast<int>(chords.size()), expected) << step;
        EXPECT_LE(static_cast<int>(chords.size()), expected + 1) << step;
        EXPECT_NEAR(chords.back().x2, 10, 1e-9);
        EXPECT_NEAR(chords.back().y2, 0, 1e-9);
    }
}

TEST(ExchangeEllipseToLine, RefusesBadInput) {
    LINE out[2];
    const DAEN good = MakeEllipse(0, 0, 20, 10);
    const DAEN flat = MakeEllipse(0, 0, 20, 0);
    EXPECT_EQ(ExchangeEllipseToLine(0, &good, out), 0);
    EXPECT_EQ(ExchangeEllipseToLine(-5, &good, out), 0);
    EXPECT_EQ(ExchangeEllipseToLine(NAN, &good, out), 0);
    EXPECT_EQ(ExchangeEllipseToLine(10, &flat, out), 0);
    const DAEN no_angle = MakeEllipse(0, 0, 20, 10, 0, NAN, 1);
    EXPECT_EQ(ExchangeEllipseToLine(10, &no_angle, out), 0);
}

TEST(ExchangeCircleToEllipse, CopiesTheCircleFields) {
    CIRL circle = MakeArc(1, 2, 3, 0.5, 1.5);
    circle.header.id = 9;
    DAEN out{};
    out.tilt = 0.25;
    EXPECT_EQ(ExchangeCircleToEllipse(&circle, &out), 1);
    EXPECT_EQ(+out.header.id, 9);
    EXPECT_EQ(+out.x, 1);
    EXPECT_EQ(+out.y, 2);
    EXPECT_EQ(+out.start, 0.5);
    EXPECT_EQ(+out.end, 1.5);
    EXPECT_EQ(+out.axis_x, 3);
    EXPECT_EQ(+out.axis_y, 3);
    EXPECT_EQ(+out.tilt, 0.25);
}

}  // namespace
