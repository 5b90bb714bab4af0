/*
 * Checks how a base rectangle and a stair record become the lines and circles of a straight or a
 * turning-back stair. Most tests take a record from Stair(), which completes the rectangle and
 * fills in the defaults, change a field or two and hand it to one of the two builders. The figures
 * come in a fixed order, and the tests index into it: area, the space between the flights, treads,
 * arrow shaft, arrow head. Switching the area off therefore moves every later index down by 4. A
 * builder that refuses its input returns false and adds no figures.
 */
#include "structure/stair_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace {

constexpr double kScale = 0.01;  // the arrow head 300 long, the dots 40 and 50
// The angle is a twelfth of pi, 15 degrees: how far each side of the arrow head leans away from
// the shaft.
const double kSin = std::sin(0.26179938779915);
const double kCos = std::cos(0.26179938779915);

// Layer and colour are not zero, so a figure that was made without taking over the pen shows up in
// the checks.
H_FIG Pen() {
    H_FIG pen{};
    pen.group = 1;
    pen.layer = 4;
    pen.colour = 0x00FF0000;
    pen.line_kind = 1;
    pen.line_width = 2;
    return pen;
}

// A stair on the rectangle pt1, pt2, then the far edge through `third`,
// with the defaults a new stair starts with.
STAIR_HEAD Stair(const char* kind, DPT pt1, DPT pt2, DPT third) {
    STAIR_HEAD head{};
    std::strcpy(head.kind, kind);
    DPT corners[4] = {pt1, pt2, {}, {}};
    // The corners must be in the record before the defaults are set, because the default width is
    // taken from them.
    StairFarEdge(pt1, pt2, third, &corners[2], &corners[3]);
    std::memcpy(head.corners, corners, sizeof(corners));
    SetStairDefaults(&head);
    return head;
}

// The end points are compared in order, so a line drawn the other way round fails. The coordinates
// are copied to locals first, so the macros do not bind references to the record's fields.
void ExpectLine(const LINE& line, double x1, double y1, double x2, double y2, const char* what) {
    const double lx1 = line.x1, ly1 = line.y1, lx2 = line.x2, ly2 = line.y2;
    EXPECT_NEAR(lx1, x1, 1e-6) << what;
    EXPECT_NEAR(ly1, y1, 1e-6) << what;
    EXPECT_NEAR(lx2, x2, 1e-6) << what;
    EXPECT_NEAR(ly2, y2, 1e-6) << what;
}

TEST(StairGeometry, DefaultsFollowTheBaseRectangle) {
    // The third point lies at x 1000, between the corners. Only its distance from the near edge
    // counts, so the far corners still come out at x 3000 and 0.
    const STAIR_HEAD head = Stair("直線", {0, 0}, {3000, 0}, {1000, 5000});
    DPT corners[4];
    std::memcpy(corners, head.corners, sizeof(corners));
    EXPECT_DOUBLE_EQ(corners[2].x, 3000.0);
    EXPECT_DOUBLE_EQ(corners[2].y, 5000.0);
    EXPECT_DOUBLE_EQ(corners[3].x, 0.0);
    EXPECT_DOUBLE_EQ(corners[3].y, 5000.0);
    const double width = head.width, landing = head.landing, d1 = head.distance1, d2 = head.distance2,
                 tread = head.tread;
    // 0.45 x 3000, which leaves 300 between two flights of this width.
    EXPECT_DOUBLE_EQ(width, 1350.0);
    EXPECT_DOUBLE_EQ(landing, 500.0);
    EXPECT_DOUBLE_EQ(d1, 50.0);
    EXPECT_DOUBLE_EQ(d2, 50.0);
    EXPECT_DOUBLE_EQ(tread, 250.0);
    const int s1 = head.steps1, s2 = head.steps2;
    EXPECT_EQ(s1, 10);
    EXPECT_EQ(s2, 10);
    EXPECT_EQ(head.area, 1);
    EXPECT_EQ(head.arrow, 1);
}

TEST(StairGeometry, FarEdgeRunsThroughTheThirdPointParallelToTheNearEdge) {
    DPT pt3, pt4;
    // The near edge runs along (1, 1). The far edge through (0, 2000) lies (-1000, 1000) away at a
    // right angle, and both near corners move by that amount.
    StairFarEdge({0, 0}, {1000, 1000}, {0, 2000}, &pt3, &pt4);
    EXPECT_NEAR(pt4.x, -1000.0, 1e-9);
    EXPECT_NEAR(pt4.y, 1000.0, 1e-9);
    EXPECT_NEAR(pt3.x, 0.0, 1e-9);
    EXPECT_NEAR(pt3.y, 2000.0, 1e-9);
}

TEST(StairGeometry, SecondPointWithinFivePixelsLiesOnTheFirstPointsRowOrColumn) {
    // Five off still snaps and six does not, in each direction by itself. In the last row both
    // snap, which lands on the first point; such a second point is refused by
    // StairSecondPointAccepted.
    struct Case {
        DPT p;
        DPT expected;
    } const cases[] = {
        {{200, 104}, {200, 100}}, {{200, 105}, {200, 100}}, {{200, 106}, {200, 106}},
        {{96, 300}, {100, 300}},  {{94, 300}, {94, 300}},   {{103, 97}, {100, 100}},
    };
    for (const Case& c : cases) {
        const DPT got = AlignToFirstPoint({100, 100}, c.p);
        EXPECT_DOUBLE_EQ(got.x, c.expected.x) << c.p.x << "," << c.p.y;
        EXPECT_DOUBLE_EQ(got.y, c.expected.y) << c.p.x << "," << c.p.y;
    }
}

TEST(StairGeometry, FigureCountsFollowTheKindAndBothSwitches) {
    // Straight: 10 treads, 4 lines for the area, 3 for the arrow. Turning back: 20 treads and 4
    // lines for the space, 4 for the area, 5 for the arrow, whose shaft has three parts. The
    // circle comes and goes with the arrow.
    struct Case {
        const char* kind;
        uint8_t area, arrow;
        int lines, circles;
    } const cases[] = {
        {"直線", 0, 0, 10, 0},     {"直線", 1, 1, 17, 1},     {"直線", 1, 0, 14, 0},
        {"直線", 0, 1, 13, 1},     {"折り返し", 1, 1, 33, 1}, {"折り返し", 0, 0, 24, 0},
        {"折り返し", 1, 0, 28, 0}, {"折り返し", 0, 1, 29, 1},
    };
    for (const Case& c : cases) {
        STAIR_HEAD head = Stair(c.kind, {0, 0}, {3000, 0}, {0, 5000});
        head.area = c.area;
        head.arrow = c.arrow;
        StairFigures stair;
        const bool straight = std::strcmp(c.kind, "直線") == 0;
        // The straight builder takes a pointer because it writes to the record, the other one only
        // reads it.
        ASSERT_TRUE(straight ? BuildStraightStair(&head, kScale, Pen(), &stair)
                             : BuildTurnBackStair(head, kScale, Pen(), &stair));
        EXPECT_EQ(static_cast<int>(stair.lines.size()), c.lines) << int(c.area) << int(c.arrow);
        EXPECT_EQ(static_cast<int>(stair.circles.size()), c.circles) << int(c.area) << int(c.arrow);
    }
}

TEST(StairGeometry, StraightStairTreadsAndArrowPointTowardsTheNearEdge) {
    STAIR_HEAD head = Stair("直線", {0, 0}, {3000, 0}, {0, 5000});
    StairFigures stair;
    ASSERT_TRUE(BuildStraightStair(&head, kScale, Pen(), &stair));
    const double width = head.width;
    // The record came in with 1350; the builder replaced it in the caller's own record.
    EXPECT_DOUBLE_EQ(width, 3000.0);  // the flight takes the whole width
    ASSERT_EQ(stair.lines.size(), 17u);
    ExpectLine(stair.lines[0], 0, 0, 3000, 0, "area near edge");
    ExpectLine(stair.lines[2], 3000, 5000, 0, 5000, "area far edge");
    ExpectLine(stair.lines[4], 0, 4950, 3000, 4950, "first tread, 50 inside the far edge");
    // Nine treads of 250 on from the first: 4950 - 9 x 250 = 2700. Its index is the 4 area lines
    // plus 9.
    ExpectLine(stair.lines[13], 0, 2700, 3000, 2700, "tenth tread, 2300 inside");
    ExpectLine(stair.lines[14], 1500, 4950, 1500, 2700, "arrow");
    // The tip is at y 2700 and the head's sides run back from it to larger y, so the arrow points
    // down at the near edge.
    ExpectLine(stair.lines[15], 1500, 2700, 1500 + 300 * kSin, 2700 + 300 * kCos, "head");
    ExpectLine(stair.lines[16], 1500, 2700, 1500 - 300 * kSin, 2700 + 300 * kCos, "head");
    const CIRL& dot = stair.circles[0];
    const double x = dot.x, y = dot.y, r = dot.radius, start = dot.start, end = dot.end;
    EXPECT_NEAR(x, 1500.0, 1e-9);
    EXPECT_NEAR(y, 4950.0, 1e-9);
    EXPECT_DOUBLE_EQ(r, 40.0);
    EXPECT_DOUBLE_EQ(start, 0.0);
    // Two pi, so the dot is a full circle.
    EXPECT_DOUBLE_EQ(end, 6.2831853071796);
    // Every figure carries the pen and its derived fields.
    const LINE& tread = stair.lines[4];
    const double length = tread.length, angle = tread.angle, head_length = stair.lines[15].length;
    EXPECT_DOUBLE_EQ(length, 3000.0);
    EXPECT_DOUBLE_EQ(angle, 0.0);
    EXPECT_NEAR(head_length, 300.0, 1e-9);
    for (const LINE& line : stair.lines) {
        const int32_t colour = line.header.colour;
        const int16_t layer = line.header.layer;
        EXPECT_EQ(colour, 0x00FF0000);
        EXPECT_EQ(layer, 4);
    }
}

TEST(StairGeometry, FarEdgeBelowTurnsTheStairOver) {
    STAIR_HEAD head = Stair("直線", {0, 0}, {3000, 0}, {0, -5000});
    head.area = 0;
    StairFigures stair;
    ASSERT_TRUE(BuildStraightStair(&head, kScale, Pen(), &stair));
    // With the area off the treads start at index 0. They are the mirror image of the upright
    // stair, 50 inside the far edge at -5000.
    ExpectLine(stair.lines[0], 0, -4950, 3000, -4950, "first tread");
    ExpectLine(stair.lines[9], 0, -2700, 3000, -2700, "tenth tread");
    // The sides now run from the tip to smaller y, because the arrow still points at the near
    // edge, which here lies above.
    ExpectLine(stair.lines[11], 1500, -2700, 1500 + 300 * kSin, -2700 - 300 * kCos, "head behind the tip");
}

TEST(StairGeometry, ArrowHeadAndDotKeepTheirSizeWhateverTheStair) {
    // The shallow stair has less depth than its ten treads need (9 x 250 = 2250) and is built all
    // the same.
    for (double depth : {1000.0, 50000.0}) {
        STAIR_HEAD head = Stair("折り返し", {0, 0}, {3000, 0}, {0, depth});
        StairFigures stair;
        ASSERT_TRUE(BuildTurnBackStair(head, kScale, Pen(), &stair));
        // The last line is a side of the head, as the arrow is added after everything else. The
        // dot's radius is 50 here, against 40 for the straight stair.
        const double head_length = stair.lines.back().length, r = stair.circles[0].radius;
        EXPECT_NEAR(head_length, 300.0, 1e-9);
        EXPECT_DOUBLE_EQ(r, 50.0);
    }
}

TEST(StairGeometry, TurnBackStairFlightsSpaceAndArrow) {
    const STAIR_HEAD head = Stair("折り返し", {0, 0}, {3000, 0}, {0, 5000});
    StairFigures stair;
    ASSERT_TRUE(BuildTurnBackStair(head, kScale, Pen(), &stair));
    ASSERT_EQ(stair.lines.size(), 33u);
    const double width = stair.head.width;
    EXPECT_DOUBLE_EQ(width, 1350.0);  // the flight keeps the record's width
    // The space lies between the flights, from 1350 to 3000 - 1350 = 1650. In depth it starts at
    // the landing's 500 and ends at 500 + 50 + 9 x 250 + 50 = 2850, one distance beyond the last
    // tread.
    ExpectLine(stair.lines[4], 1350, 2850, 1650, 2850, "space, far side");
    ExpectLine(stair.lines[5], 1650, 2850, 1650, 500, "space");
    ExpectLine(stair.lines[6], 1650, 500, 1350, 500, "space, landing side");
    ExpectLine(stair.lines[7], 1350, 500, 1350, 2850, "space");
    // The treads follow the way one walks: the first flight from 2800 down to 550 at the landing,
    // the second from 550 back up.
    ExpectLine(stair.lines[8], 0, 2800, 1350, 2800, "first flight's farthest tread");
    ExpectLine(stair.lines[17], 0, 550, 1350, 550, "first flight's nearest tread");
    ExpectLine(stair.lines[18], 1650, 550, 3000, 550, "second flight's first tread");
    ExpectLine(stair.lines[27], 1650, 2800, 3000, 2800, "second flight's farthest tread");
    // The shaft keeps to the middle of each part: 1350 / 2 = 675 in the first flight, 1650 + 675 =
    // 2325 in the second, 500 / 2 = 250 on the landing.
    ExpectLine(stair.lines[28], 675, 2800, 675, 250, "arrow down the first flight");
    ExpectLine(stair.lines[29], 675, 250, 2325, 250, "across the landing");
    ExpectLine(stair.lines[30], 2325, 250, 2325, 2800, "up the second flight");
    ExpectLine(stair.lines[31], 2325, 2800, 2325 + 300 * kSin, 2800 - 300 * kCos, "head");
    ExpectLine(stair.lines[32], 2325, 2800, 2325 - 300 * kSin, 2800 - 300 * kCos, "head");
    const double x = stair.circles[0].x, y = stair.circles[0].y;
    EXPECT_NEAR(x, 675.0, 1e-9);
    EXPECT_NEAR(y, 2800.0, 1e-9);
}

TEST(StairGeometry, SecondPointLeftOfTheFirstPutsTheFirstFlightOnTheRight) {
    STAIR_HEAD head = Stair("折り返し", {0, 0}, {-3000, 0}, {0, 5000});
    head.area = 0;
    head.arrow = 0;
    StairFigures stair;
    ASSERT_TRUE(BuildTurnBackStair(head, kScale, Pen(), &stair));
    // The first flight still runs along pt1–pt4, now the right side.
    ExpectLine(stair.lines[4], -1350, 2800, 0, 2800, "first flight");
    // Index 14 is the 4 lines of the space plus the 10 treads of the first flight. Both treads
    // still run from the smaller x to the larger, although pt2 now lies on the left.
    ExpectLine(stair.lines[14], -3000, 550, -1650, 550, "second flight");
}

TEST(StairGeometry, VerticalNearEdgeTurnsByAQuarterEitherWay) {
    struct Case {
        DPT pt2;
        DPT third;
        double x1, y1, x2, y2;  // the first tread
    } const cases[] = {
        // pt2 above pt1, far edge on the left.
        {{0, 3000}, {-5000, 0}, -4950, 0, -4950, 3000},
        // pt2 below pt1, far edge on the right.
        {{0, -3000}, {5000, 0}, 4950, 0, 4950, -3000},
    };
    for (const Case& c : cases) {
        STAIR_HEAD head = Stair("直線", {0, 0}, c.pt2, c.third);
        head.area = 0;
        head.arrow = 0;
        StairFigures stair;
        ASSERT_TRUE(BuildStraightStair(&head, kScale, Pen(), &stair));
        // The tread starts on pt1's side in both cases and lies 50 inside the far edge, at 5000 -
        // 50 = 4950 to the left or the right.
        ExpectLine(stair.lines[0], c.x1, c.y1, c.x2, c.y2, "first tread");
        // The record keeps the corners it was given.
        DPT corners[4];
        // Whatever turning the builder does to work out the figures must not reach the corners in
        // the record it passes on.
        std::memcpy(corners, stair.head.corners, sizeof(corners));
        EXPECT_DOUBLE_EQ(corners[1].x, c.pt2.x);
        EXPECT_DOUBLE_EQ(corners[1].y, c.pt2.y);
    }
}

TEST(StairGeometry, StepCountsBelowOneAreRefusedAlsoAfterTheCutTo16Bits) {
    // The limit applies after the cut to 16 bits: 32768 turns into -32768 and is refused, while
    // 65537 and -65535 both turn into 1 and pass.
    struct Case {
        int typed;
        bool accepted;
    } const cases[] = {{1, true}, {10, true}, {0, false}, {-3, false}, {32767, true},
                       {32768, false}, {65536, false}, {65537, true}, {-65535, true}};
    for (const Case& c : cases) {
        EXPECT_EQ(StairStepsAccepted(c.typed), c.accepted) << c.typed;
    }
    StairFigures stair;
    // Three lines put in beforehand show whether a refused build touches the output, which an
    // empty list could not.
    stair.lines.resize(3);
    STAIR_HEAD straight = Stair("直線", {0, 0}, {3000, 0}, {0, 5000});
    straight.steps1 = StairStepsAsStored(65536);
    EXPECT_FALSE(BuildStraightStair(&straight, kScale, Pen(), &stair));
    EXPECT_EQ(stair.lines.size(), 3u);  // nothing written
    // A successful build would have set 3000 here, so the refusal comes before the width is
    // written.
    const double untouched = straight.width;
    EXPECT_DOUBLE_EQ(untouched, 1350.0);
    straight.steps1 = 1;
    straight.steps2 = 0;  // a straight stair has no second flight
    EXPECT_TRUE(BuildStraightStair(&straight, kScale, Pen(), &stair));

    STAIR_HEAD turn = Stair("折り返し", {0, 0}, {3000, 0}, {0, 5000});
    turn.steps2 = -1;
    StairFigures refused;
    EXPECT_FALSE(BuildTurnBackStair(turn, kScale, Pen(), &refused));
    EXPECT_TRUE(refused.lines.empty());
    // One count is made valid while the other is spoiled, so each is shown to be refused on its
    // own account.
    turn.steps2 = 1;
    turn.steps1 = 0;
    EXPECT_FALSE(BuildTurnBackStair(turn, kScale, Pen(), &refused));
}

TEST(StairGeometry, NoDirectionOrNonFiniteValuesMakeNoStair) {
    EXPECT_FALSE(StairSecondPointAccepted({10, 20}, {10, 20}));
    EXPECT_TRUE(StairSecondPointAccepted({10, 20}, {10, 21}));
    // All corners coincide at the origin, while steps and tread are usable, so the missing
    // direction alone must cause the refusal.
    STAIR_HEAD same{};
    std::strcpy(same.kind, "直線");
    same.steps1 = same.steps2 = 10;
    same.tread = 250.0;
    StairFigures stair;
    EXPECT_FALSE(BuildStraightStair(&same, kScale, Pen(), &stair));
    EXPECT_FALSE(BuildTurnBackStair(same, kScale, Pen(), &stair));

    // Each entry spoils one value of a good stair, and both kinds must refuse it, even the
    // straight one with a NaN width that it would replace anyway. The tread of 1e308 is itself
    // finite but overflows once multiplied by the steps.
    struct Case {
        const char* what;
        void (*spoil)(STAIR_HEAD*, double*);
    } const cases[] = {
        {"NaN tread", [](STAIR_HEAD* h, double*) { h->tread = std::numeric_limits<double>::quiet_NaN(); }},
        {"infinite landing", [](STAIR_HEAD* h, double*) { h->landing = std::numeric_limits<double>::infinity(); }},
        {"NaN width", [](STAIR_HEAD* h, double*) { h->width = std::numeric_limits<double>::quiet_NaN(); }},
        {"overflowing tread", [](STAIR_HEAD* h, double*) { h->tread = 1e308; }},
        {"zero scale", [](STAIR_HEAD*, double* s) { *s = 0.0; }},
        {"NaN corner", [](STAIR_HEAD* h, double*) {
             DPT c[4];
             std::memcpy(c, h->corners, sizeof(c));
             c[2].x = std::numeric_limits<double>::quiet_NaN();
             std::memcpy(h->corners, c, sizeof(c));
         }},
    };
    for (const Case& c : cases) {
        for (const char* kind : {"直線", "折り返し"}) {
            // Built anew for every case and kind, as the spoiled value would otherwise carry over
            // into the next round.
            STAIR_HEAD head = Stair(kind, {0, 0}, {3000, 0}, {0, 5000});
            double scale = kScale;
            c.spoil(&head, &scale);
            StairFigures out;
            const bool made = std::strcmp(kind, "直線") == 0 ? BuildStraightStair(&head, scale, Pen(), &out)
                                                             : BuildTurnBackStair(head, scale, Pen(), &out);
            EXPECT_FALSE(made) << c.what << " " << kind;
            EXPECT_TRUE(out.lines.empty()) << c.what;
        }
    }
}

}  // namespace
