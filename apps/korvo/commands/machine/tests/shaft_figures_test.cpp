// The seven shafts and keys: records, closing rules and drag points of
// each kind, the exact outline of the one-step shaft, the eccentric first
// section, and the kinds refused.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "machine/shaft_figures.h"
#include "machine/tests/figure_checks.h"
#include "machine/tests/placed_part_fixture.h"

namespace shaft_figures_test {

using figure_checks::Built;

// L1, L2, L3, L4, W1, W2, W3, W4, C.
B_PART Shaft(int kind, std::initializer_list<double> values) {
    // Kinds count from 1 and the name table from 0, so kind has to lie between 1 and 7; 0 would
    // read before the table.
    return PartRecord(shaft_figures::kKindNames[kind - 1], values);
}

TEST(ShaftFigures, EachKindHasItsRecordsAndDragsByItsOwnPoint) {
    // The drag point follows from the sizes: with L1 30 and W1 20, kind 2 expects (30, -10), the
    // step at half the width below the top edge, while kind 7 with W1 10 expects (5, 0), half its
    // own width in from the end.
    struct Case {
        int kind;
        int lines, arcs;
        double ref_x, ref_y;
        const char* fields;  // the values the kind reads, L1 ... C
    } cases[] = {
        {1, 10, 0, 0, -10, "100010001"},   {2, 10, 0, 30, -10, "110011001"}, {3, 16, 0, 30, -10, "111011101"},
        {4, 19, 0, 30, 0, "111111111"},   {5, 16, 0, 30, 0, "111111101"},   {6, 2, 1, 0, 0, "100010000"},
        {7, 2, 2, 5, 0, "100010000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(shaft_figures::kKindNames[c.kind - 1]);
        bool ok = false;
        const B_PART record = Shaft(c.kind, {30, 20, 20, 20, 20, 10, 8, 6, 1, 99});
        // The two keys are built from a record of their own with L1 40 and W1 10; for them, record
        // only serves the Uses checks further down.
        const auto f = Built(shaft_figures::Build, c.kind >= 6 ? Shaft(c.kind, {40, 0, 0, 0, 10}) : record, &ok);
        ASSERT_TRUE(ok);
        // The square end of the one-round key is closed.
        EXPECT_EQ(f->line_count, c.lines + (c.kind == 6 ? 1 : 0));
        EXPECT_EQ(f->circle_count, c.arcs);
        EXPECT_NEAR(+f->reference.x, c.ref_x, 1e-9);
        EXPECT_NEAR(+f->reference.y, c.ref_y, 1e-9);
        figure_checks::ExpectAllOfWidth(*f, 2);
        std::string reads;
        // Position k of the string stands for value k, so a mismatch prints which value is wrongly
        // read or left out. Kind 2 gives 1100110010: L1, L2, W1, W2 and C.
        for (int k = 0; k < 10; ++k) reads += shaft_figures::Uses(record, k) ? '1' : '0';
        EXPECT_EQ(reads, std::string(c.fields) + "0") << "value 9 is never read";
        EXPECT_EQ(shaft_figures::StemOf(shaft_figures::kKindNames[c.kind - 1]), "ziku" + std::to_string(c.kind));
    }
}

TEST(ShaftFigures, TheOneStepShaftWithoutChamferKeepsItsTenLines) {
    // The first section spans x 0 to 30 and y 0 to -20. The second is 10 wide about the same
    // middle at y -10, so it lies between -5 and -15 and ends at 30 + 20 = 50. With C 0, two of
    // the four lines at x 50 have no length and one repeats the end edge, yet all are stored and
    // the count stays ten.
    const auto f = Built(shaft_figures::Build, Shaft(2, {30, 20, 0, 0, 20, 10, 0, 0, 0}));
    figure_checks::ExpectLines(*f, {{0, 0, 30, 0},
                                    {30, 0, 30, -20},
                                    {30, -20, 0, -20},
                                    {0, -20, 0, 0},
                                    {30, -5, 50, -5},
                                    {30, -15, 50, -15},
                                    {50, -5, 50, -15},
                                    {50, -5, 50, -5},
                                    {50, -5, 50, -15},
                                    {50, -15, 50, -15}});
    const auto plain = Built(shaft_figures::Build, Shaft(1, {50, 0, 0, 0, 10, 0, 0, 0, 0}));
    EXPECT_EQ(plain->line_count, 10);
    EXPECT_NEAR(+plain->lines[2].y2, -10, 1e-12) << "the right end spans the whole width";
}

TEST(ShaftFigures, TheChamfersCutTheirCornersAtFortyFiveDegrees) {
    const auto f = Built(shaft_figures::Build, Shaft(1, {50, 0, 0, 0, 10, 0, 0, 0, 2}));
    // C is the length of the slanted edge, not of its legs: with C 2 each leg is 2 / sqrt(2) =
    // 1.414, so the cut starts at x 48.586.
    const double a = 2 / std::sqrt(2.0);
    const LINE& corner = f->lines[1];
    EXPECT_NEAR(+corner.x1, 50 - a, 1e-12);
    EXPECT_NEAR(std::hypot(corner.x2 - corner.x1, corner.y2 - corner.y1), 2, 1e-12);
}

TEST(ShaftFigures, TheEccentricShaftsFirstSectionLiesL4OffTheAxis) {
    for (double off : {0.0, 3.0}) {
        SCOPED_TRACE(off);
        // W1 10 puts the first section's edges 5 either side of its own middle, at 8 and -2 for an
        // offset of 3. The second section's edge stays at W2 / 2 = 12 for both offsets.
        const auto f = Built(shaft_figures::Build, Shaft(5, {20, 30, 20, off, 10, 24, 14, 0, 0}));
        EXPECT_NEAR(+f->lines[0].y1, off + 5, 1e-12) << "section 1 top";
        EXPECT_NEAR(+f->lines[1].y1, off - 5, 1e-12) << "section 1 bottom";
        EXPECT_NEAR(+f->lines[6].y1, 12, 1e-12) << "section 2 stays on the axis";
    }
}

TEST(ShaftFigures, AKeyAsLongAsItIsWideIsAWholeCircle) {
    const auto f = Built(shaft_figures::Build, Shaft(7, {10, 0, 0, 0, 10}));
    // The straight sides have length L1 - W1 = 0 but are still stored, so the arcs keep their
    // places. Both half circles then share the centre (5, 0) and swap end angles, which closes the
    // circle.
    EXPECT_EQ(+f->lines[0].x1, +f->lines[0].x2);
    figure_checks::ExpectArcs(*f, {{5, 0, 5, 3.14159265358979323846 / 2, -3.14159265358979323846 / 2},
                                   {5, 0, 5, -3.14159265358979323846 / 2, 3.14159265358979323846 / 2}});
}

TEST(ShaftFigures, AKindNotKnownAKeyWithoutWidthAndNotANumberBuildNothing) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const B_PART refused[] = {PartRecord("軸", {50, 0, 0, 0, 10}), Shaft(6, {40, 0, 0, 0, 0}),
                              Shaft(3, {20, 30, nan, 0, 10, 20, 12, 0, 1})};
    for (const B_PART& r : refused) {
        SCOPED_TRACE(r.kind);
        // Starting from true makes the check prove that a refusal is reported, not just that
        // nothing was written.
        bool ok = true;
        Built(shaft_figures::Build, r, &ok);
        EXPECT_FALSE(ok);
    }
    // Uses goes by the kind's name, so the unknown name of the first record reads none of the ten
    // values.
    for (int k = 0; k < 10; ++k) EXPECT_FALSE(shaft_figures::Uses(refused[0], k));
}

}  // namespace shaft_figures_test
