// The tapped hole's fourteen lines and the V-pulley's frame and grooves,
// with the counts a pulley is refused for.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "machine/pulley_figures.h"
#include "machine/tapped_hole_figures.h"
#include "machine/tests/figure_checks.h"
#include "machine/tests/placed_part_fixture.h"

namespace tapped_hole_pulley_test {

using figure_checks::Built;
using figure_checks::ExpectLines;
using part_figures::Figures;

TEST(TappedHoleFigures, TheHoleRunsAlongXFromItsMouthWithThinThreadAndThickHoleLines) {
    bool ok = false;
    const auto f =
        Built(tapped_hole_figures::Build, PartRecord("タップ孔", {20, 3, 5, 4, 10, 1}), &ok);
    ASSERT_TRUE(ok);
    // The lengths add up along x: 20, then 20 + 3 = 23, 23 + 5 = 28 and 28 + 4 = 32 at the tip.
    // Across, the diameter of 10 gives 5 either side of the axis, and the thread depth of 1 leaves
    // 4.
    ExpectLines(*f, {{0, 5, 20, 5},  {0, -5, 20, -5}, {0, 5, 1, 4},   {0, -5, 1, -4}, {1, 4, 1, -4},
                     {20, 5, 23, 4}, {20, -5, 23, -4}, {23, 4, 23, -4}, {20, 5, 20, -5}, {1, 4, 28, 4},
                     {1, -4, 28, -4}, {28, 4, 28, -4}, {28, 4, 32, 0},  {28, -4, 32, 0}});
    // The order of the lines matters here, since the width goes by position: the first seven are
    // thin, the rest thick. The message counts from 1.
    for (int k = 0; k < 14; ++k) EXPECT_EQ(+f->lines[k].header.line_width, k < 7 ? 1 : 2) << k + 1;
    EXPECT_EQ(f->circle_count, 0);
    EXPECT_EQ(+f->reference.x, 0);
    EXPECT_EQ(+f->reference.y, 0);
}

TEST(TappedHoleFigures, AThreadAsDeepAsHalfItsDiameterLeavesNoInnerDiameter) {
    const auto f = Built(tapped_hole_figures::Build, PartRecord("タップ孔", {20, 3, 5, 4, 10, 5}));
    // The numbers count from 1, hence k - 1. These are the lines across the hole at the inner
    // diameter, 10 - 2 x 5 = 0, so they shrink to points but keep their places in the list.
    for (int k : {5, 8, 12}) {
        const LINE& l = f->lines[k - 1];
        EXPECT_EQ(std::hypot(l.x2 - l.x1, l.y2 - l.y1), 0) << "line " << k << " has no length";
    }
    for (int k : {10, 11}) {
        EXPECT_EQ(+f->lines[k - 1].y1, 0) << "line " << k << " on the axis";
        EXPECT_EQ(+f->lines[k - 1].y2, 0);
    }
}

TEST(TappedHoleFigures, AValueThatIsNotANumberBuildsNothing) {
    // True beforehand, so that only a reported refusal passes.
    bool ok = true;
    Built(tapped_hole_figures::Build,
          PartRecord("タップ孔", {20, 3, 5, std::numeric_limits<double>::quiet_NaN(), 10, 1}), &ok);
    EXPECT_FALSE(ok);
}

// The defaults give a margin of (20 - 12) / 2 = 4 and a pitch of 20 - 4 = 16 between grooves. w2
// is the groove's width at the mouth, w3 at the bottom; h1 is the diameter at the bottoms and h2
// the outer one.
B_PART Pulley(double belts, double w1 = 20, double w2 = 12, double w3 = 4, double h1 = 80, double h2 = 100) {
    return PartRecord("V-puri", {belts, w1, w2, w3, h1, h2});
}

TEST(PulleyFigures, TwoGroovesGiveTheFrameAndEightLinesAGroove) {
    bool ok = false;
    const auto f = Built(pulley_figures::Build, Pulley(2), &ok);
    ASSERT_TRUE(ok);
    // The right face stands at 4 + 2 x 16 = 36. The first groove opens from 4 to 16 at y 50 and
    // narrows to 8 to 12 at y 40; the second repeats it 16 further on, and the lower half mirrors
    // both.
    ExpectLines(*f, {{0, -50, 0, 50},    {36, 50, 36, -50},   {0, 50, 4, 50},      {4, -50, 0, -50},
                     {4, 50, 8, 40},     {8, 40, 12, 40},     {12, 40, 16, 50},    {16, 50, 20, 50},
                     {20, -50, 16, -50}, {16, -50, 12, -40},  {12, -40, 8, -40},   {8, -40, 4, -50},
                     {20, 50, 24, 40},   {24, 40, 28, 40},    {28, 40, 32, 50},    {32, 50, 36, 50},
                     {36, -50, 32, -50}, {32, -50, 28, -40},  {28, -40, 24, -40},  {24, -40, 20, -50}});
    figure_checks::ExpectAllOfWidth(*f, 2);
}

TEST(PulleyFigures, TheBeltCountIsTakenWholeAndAtMostTwelve) {
    struct Case {
        double belts;
        bool builds;
        int lines;
    } cases[] = {
        {0, true, 4},  {2.9, true, 20}, {-1.5, true, 4},  {12, true, 100}, {12.9, true, 100},
        {13, false, 0}, {1e12, false, 0}, {std::numeric_limits<double>::quiet_NaN(), false, 0},
        {std::numeric_limits<double>::infinity(), false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.belts);
        bool ok = !c.builds;
        const auto f = Built(pulley_figures::Build, Pulley(c.belts), &ok);
        EXPECT_EQ(ok, c.builds);
        // The line count is compared only for pulleys that build; the 0 in the refused rows is not
        // looked at.
        if (c.builds) {
            EXPECT_EQ(f->line_count, c.lines);
        }
    }
    // A count below zero draws no groove; the right face stands e + n p
    // from the left one, here left of it.
    const auto back = Built(pulley_figures::Build, Pulley(-1.5));
    // The count is cut toward zero, -1.5 to -1, which places the face at -12; rounding down to -2
    // would give -28.
    EXPECT_EQ(+back->lines[1].x1, 4 - 16);
}

TEST(PulleyFigures, TheGroovesFollowTheirWidthsAndDiameters) {
    // Parallel flanks where the bottom is as wide as the mouth.
    const auto parallel = Built(pulley_figures::Build, Pulley(1, 20, 12, 12));
    EXPECT_EQ(+parallel->lines[4].x1, +parallel->lines[4].x2) << "left flank upright";
    // No bottom: the groove ends in a point.
    const auto pointed = Built(pulley_figures::Build, Pulley(1, 20, 12, 0));
    EXPECT_EQ(+pointed->lines[5].x1, +pointed->lines[5].x2);
    // The point lies in the middle of the mouth, 4 + 12 / 2 = 10.
    EXPECT_EQ(+pointed->lines[5].x1, 10);
    // Bottoms beyond the outer diameter stand out as ribs.
    const auto ribs = Built(pulley_figures::Build, Pulley(1, 20, 12, 4, 120, 100));
    // The bottom is at 120 / 2 = 60, above the outer edge at 50, and the pulley is still built.
    EXPECT_GT(+ribs->lines[5].y1, +ribs->lines[0].y2);
}

}  // namespace tapped_hole_pulley_test
