// The eleven bearings: records of each kind, the raceways cut at the ball,
// the turned roller bearings, the self-aligning bearings' centring, the
// thrust bearing's washers, and the values refused.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "machine/bearing_figures.h"
#include "machine/tests/figure_checks.h"
#include "machine/tests/placed_part_fixture.h"

namespace bearing_figures_test {

using figure_checks::Built;
using figure_checks::ExpectLines;

// The turned lines' angles are compared with this exactly, so it has to keep these digits; a
// fuller pi would be another double.
constexpr double k180 = 3.1415926535898;

// L1, L2, L3, R1, W1, W2, W3, W4, R2, L4.
B_PART Bearing(int kind, std::initializer_list<double> values) {
    // Kinds count from 1 here and the names from 0, so kind must be 1 to 11.
    return PartRecord(bearing_figures::kKindNames[kind - 1], values);
}

// Kind 8 stands in the table twice because its line count hangs on the sizes: 13 with W1 1, W2 1
// and L4 12, but 12 with W1 3, W2 4 and L4 8.
TEST(BearingFigures, EachKindHasItsRecordsAndReadsItsValues) {
    struct Case {
        int kind;
        B_PART record;
        int lines, circles;
        const char* reads;  // L1 L2 L3 R1 W1 W2 W3 W4 R2 L4
    } cases[] = {
        {1, Bearing(1, {20, 10, 0, 1, 2, 0, 0, 0, 3, 0}), 8, 5, "1101100010"},
        {2, Bearing(2, {20, 10, 0, 1, 2, 0, 0, 0, 3, 0}), 8, 5, "1101100010"},
        {3, Bearing(3, {20, 10, 0, 1, 2, 2, 0, 0, 3, 0}), 8, 5, "1101110010"},
        {4, Bearing(4, {20, 20, 8, 1, 6, 4, 3, 0, 0, 8}), 12, 4, "1111110001"},
        {5, Bearing(5, {20, 20, 8, 1, 6, 4, 3, 0, 0, 8}), 12, 4, "1111111001"},
        {6, Bearing(6, {20, 20, 8, 1, 6, 4, 3, 0, 0, 8}), 12, 4, "1111111001"},
        {7, Bearing(7, {20, 20, 8, 1, 6, 4, 3, 0, 0, 8}), 12, 4, "1111110001"},
        {8, Bearing(8, {20, 20, 4, 1, 1, 1, 8, 0, 20, 12}), 13, 5, "1111111011"},
        {8, Bearing(8, {20, 20, 4, 1, 3, 4, 8, 0, 20, 8}), 12, 5, "1111111011"},
        {9, Bearing(9, {20, 10, 0, 1, 3, 5, 0, 0, 4, 0}), 7, 7, "1101110010"},
        {10, Bearing(10, {20, 4, 6, 1, 0, 0, 0, 0, 4, 5}), 10, 5, "1111000011"},
        {11, Bearing(11, {20, 10, 8, 1, 3, 0, 0, 0, 0, 4}), 10, 4, "1111100001"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(bearing_figures::kKindNames[c.kind - 1]);
        bool ok = false;
        const auto f = Built(bearing_figures::Build, c.record, &ok);
        ASSERT_TRUE(ok);
        EXPECT_EQ(f->line_count, c.lines);
        EXPECT_EQ(f->circle_count, c.circles);
        figure_checks::ExpectAllOfWidth(*f, 2);
        std::string reads;
        // One digit for each record value, in the record's order: kind 1 gives 1101100010, so it
        // reads L1, L2, R1, W1 and R2 and no other.
        for (int k = 0; k < 10; ++k) reads += bearing_figures::Uses(c.record, k) ? '1' : '0';
        EXPECT_EQ(reads, c.reads);
        EXPECT_EQ(bearing_figures::StemOf(bearing_figures::kKindNames[c.kind - 1]), "zikuuke" + std::to_string(c.kind));
    }
}

TEST(BearingFigures, TheDeepGrooveRacewaysAreCutAtTheBallOrDrawnWhole) {
    // Half the chord a ball of radius 3 cuts from a raceway at y = W1 / 2 = 1: sqrt(9 - 1).
    const double x = std::sqrt(8.0);
    const auto cut = Built(bearing_figures::Build, Bearing(1, {20, 10, 0, 1, 2, 0, 0, 0, 3, 0}));
    // The corner centres lie R1 inside the 20 by 10 outline, at (±9, ±4). The ball comes last, its
    // equal start and end angles standing for a whole circle.
    figure_checks::ExpectArcs(*cut, {{-9, 4, 1, 1.5707963267949, k180},
                                     {9, 4, 1, 0, 1.5707963267949},
                                     {-9, -4, 1, k180, -1.5707963267949},
                                     {9, -4, 1, -1.5707963267949, 0},
                                     {0, 0, 3, 0, 0}});
    // Four sides come first, then the upper raceway's left and right parts, then the lower one's;
    // the checks by index below rely on that order.
    ExpectLines(*cut, {{-9, 5, 9, 5},
                       {10, 4, 10, -4},
                       {-9, -5, 9, -5},
                       {-10, 4, -10, -4},
                       {-10, 1, -x, 1},
                       {x, 1, 10, 1},
                       {-10, -1, -x, -1},
                       {x, -1, 10, -1}},
                1e-6);
    // Raceways touching the ball end both their parts at its top and bottom.
    const auto touching = Built(bearing_figures::Build, Bearing(1, {20, 10, 0, 1, 6, 0, 0, 0, 3, 0}));
    ASSERT_EQ(touching->line_count, 8);
    // Here the half chord is sqrt(9 - 9), where the root turns a tiny rounding error into a larger
    // one, so x gets a looser tolerance than y.
    EXPECT_NEAR(+touching->lines[4].x2, 0, 1e-6);
    EXPECT_NEAR(+touching->lines[5].x1, 0, 1e-6);
    EXPECT_NEAR(+touching->lines[6].y2, -3, 1e-12);
    // Raceways the ball does not reach are drawn whole, once each.
    const auto whole = Built(bearing_figures::Build, Bearing(1, {20, 10, 0, 1, 8, 0, 0, 0, 3, 0}));
    // W1 8 puts the raceways at y ±4, past the ball's radius 3, so each is one line: four sides
    // and two raceways.
    ASSERT_EQ(whole->line_count, 6);
    EXPECT_EQ(+whole->lines[4].x1, -10);
    EXPECT_EQ(+whole->lines[4].x2, 10);
}

TEST(BearingFigures, TheNJAndNUBearingsAreTheNFAndNTurnedHalfARound) {
    const struct {
        int turned, from;
        double angle;
    } pairs[] = {{6, 5, -k180}, {7, 4, k180}};
    for (const auto& p : pairs) {
        SCOPED_TRACE(p.turned);
        const auto base = Built(bearing_figures::Build, Bearing(p.from, {20, 20, 8, 1, 6, 4, 3, 0, 0, 8}));
        const auto turned = Built(bearing_figures::Build, Bearing(p.turned, {20, 20, 8, 1, 6, 4, 3, 0, 0, 8}));
        ASSERT_EQ(turned->line_count, base->line_count);
        for (int k = 0; k < base->line_count; ++k) {
            // A half turn about the origin takes (x, y) to (-x, -y) whichever way it goes; its
            // direction shows only in the angle the line keeps.
            EXPECT_NEAR(+turned->lines[k].x1, -base->lines[k].x1, 1e-9);
            EXPECT_NEAR(+turned->lines[k].y2, -base->lines[k].y2, 1e-9);
            EXPECT_EQ(+turned->lines[k].angle, p.angle);
        }
        // The top left corner arc goes to the bottom right, and keeps its run.
        EXPECT_NEAR(+turned->circles[0].x, 9, 1e-9);
        EXPECT_NEAR(+turned->circles[0].y, -9, 1e-9);
        // The base arc runs from pi/2 to pi. Turned by -pi it gives -pi/2 to 0 at once; turned by
        // +pi it gives 3pi/2 to 2pi, which must come back by a whole turn.
        EXPECT_NEAR(+turned->circles[0].start, -1.5707963267949, 1e-9);
        EXPECT_NEAR(+turned->circles[0].end, 0, 1e-9);
    }
}

TEST(BearingFigures, TheSelfAligningBallsTouchTheRacewayAndTheInnerLineIsCutBetweenThem) {
    const auto f = Built(bearing_figures::Build, Bearing(9, {20, 10, 0, 1, 3, 5, 0, 0, 4, 0}));
    ASSERT_EQ(f->circle_count, 7);
    EXPECT_NEAR(+f->circles[4].x, 0, 1e-9);
    // The balls touch the arc from inside, so their centres lie 12.5 - 4 = 8.5 from its centre;
    // with the balls at x ±6 and y 0 that puts it at y = -sqrt(8.5² - 6²) = -6.0208.
    EXPECT_NEAR(+f->circles[4].y, -6.0208, 1e-4) << "the raceway arc, centred";
    // An arc that rises W2 = 5 over a chord of L1 = 20 has the radius (10² + 5²) / (2 * 5) = 12.5.
    EXPECT_NEAR(+f->circles[4].radius, 12.5, 1e-9);
    EXPECT_NEAR(+f->circles[5].x, -6, 1e-9);
    EXPECT_NEAR(+f->circles[5].y, 0, 1e-12);
    EXPECT_NEAR(+f->circles[6].x, 6, 1e-9);
    EXPECT_NEAR(+f->circles[6].y, 0, 1e-12);
    // The inner line at y -1.5208 meets each ball sqrt(16 - 1.5208²) = 3.6996 to either side of
    // its centre, hence the gaps from -9.6996 to -2.3004 and from 2.3004 to 9.6996.
    ExpectLines(*f,
                {{-9, 5, 9, 5},
                 {10, 4, 10, -4},
                 {-9, -5, 9, -5},
                 {-10, 4, -10, -4},
                 {-10, -1.5208, -9.6996, -1.5208},
                 {-2.3004, -1.5208, 2.3004, -1.5208},
                 {9.6996, -1.5208, 10, -1.5208}},
                1e-4);
}

TEST(BearingFigures, TheSelfAligningRollersStandOnTheArcsMiddle) {
    // No angle between the rows: both inner sides on the vertical through
    // the arc's middle, L4 long; the outer sides L3 to either side.
    const auto f = Built(bearing_figures::Build, Bearing(8, {20, 20, 4, 1, 3, 4, 8, 0, 0, 8}));
    const LINE first = f->lines[4], second = f->lines[7];
    EXPECT_NEAR(+first.x1, 0, 1e-9);
    EXPECT_NEAR(+first.x2, 0, 1e-9);
    EXPECT_NEAR(first.y2 - first.y1, 8, 1e-9);
    EXPECT_NEAR(+second.x1, 0, 1e-9);
    EXPECT_NEAR(+f->lines[5].x1, -4, 1e-9) << "the first roller's outer side";
    EXPECT_NEAR(+f->lines[8].x1, 4, 1e-9) << "the second roller's";
    // An angle of zero must not leave an infinity or a NaN in an end point.
    for (int k = 0; k < f->line_count; ++k) {
        EXPECT_TRUE(std::isfinite(+f->lines[k].x2) && std::isfinite(+f->lines[k].y2)) << k;
    }
}

TEST(BearingFigures, TheThrustWashersStandL4RightOfTheBall) {
    const auto centred = Built(bearing_figures::Build, Bearing(10, {20, 4, 6, 1, 0, 0, 0, 0, 2, 0}));
    EXPECT_EQ(+centred->lines[0].x1, -9);
    EXPECT_EQ(+centred->lines[0].x2, 9);
    // The faces at y = ±3 miss a ball of radius 2: drawn whole.
    EXPECT_EQ(centred->line_count, 8);
    // L4 5 shifts the washers, so they run from -10 + 5 to 10 + 5 and the first line, shorter by
    // R1, starts at -4.
    const auto moved = Built(bearing_figures::Build, Bearing(10, {20, 4, 6, 1, 0, 0, 0, 0, 4, 5}));
    EXPECT_EQ(+moved->lines[0].x1, -4);
    EXPECT_EQ(+moved->circles[4].x, 0) << "the ball stays at the origin";
    // The faces at y ±3 now meet a ball of radius 4 and split in two, which makes ten lines of
    // eight.
    ASSERT_EQ(moved->line_count, 10);
    const double x = std::sqrt(16.0 - 9.0);
    EXPECT_NEAR(+moved->lines[6].x1, -5, 1e-12);
    EXPECT_NEAR(+moved->lines[6].x2, -x, 1e-6);
    EXPECT_NEAR(+moved->lines[7].x1, x, 1e-6);
    EXPECT_NEAR(+moved->lines[7].x2, 15, 1e-12);
}

TEST(BearingFigures, RacewayArcsWithoutACentreAndValuesNotANumberBuildNothing) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const B_PART refused[] = {
        Bearing(8, {20, 20, 4, 1, 3, 4, 0, 0, 20, 8}),  // W3 = 0
        Bearing(9, {20, 10, 0, 1, 3, 0, 0, 0, 4, 0}),   // W2 = 0
        Bearing(9, {0, 10, 0, 1, 3, 5, 0, 0, 4, 0}),    // L1 = 0
        Bearing(1, {20, 10, 0, 1, 2, 0, 0, 0, nan, 0}),
        PartRecord("軸受け", {20, 10, 0, 1, 2, 0, 0, 0, 3, 0}),
    };
    for (const B_PART& r : refused) {
        // Starts true, so only a build that reports failure passes.
        bool ok = true;
        Built(bearing_figures::Build, r, &ok);
        EXPECT_FALSE(ok) << r.kind;
    }
    // A corner without a radius is a plain corner.
    const auto square = Built(bearing_figures::Build, Bearing(1, {20, 10, 0, 0, 2, 0, 0, 0, 3, 0}));
    // The four corner arcs go and the ball's circle remains.
    EXPECT_EQ(square->circle_count, 1);
}

}  // namespace bearing_figures_test
