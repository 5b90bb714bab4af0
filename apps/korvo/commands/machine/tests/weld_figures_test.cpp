// The twenty weld signs: their records and the side of the base line each
// lies on, the exact records of the kinds whose drawing is given in full,
// and the sizes refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "machine/tests/figure_checks.h"
#include "machine/tests/placed_part_fixture.h"
#include "machine/weld_figures.h"

namespace weld_figures_test {

using figure_checks::Built;

constexpr double k90 = 1.5707963267949;
constexpr double k180 = 3.1415926535898;

// The lowest and highest y the sign reaches (arcs sampled along their run).
void Extent(const part_figures::Figures& f, double* low, double* high) {
    *low = 1e300, *high = -1e300;
    auto take = [&](double y) { *low = std::min(*low, y), *high = std::max(*high, y); };
    for (int k = 0; k < f.line_count; ++k) take(f.lines[k].y1), take(f.lines[k].y2);
    for (int k = 0; k < f.circle_count; ++k) {
        const CIRL& c = f.circles[k];
        double run = c.end - c.start;
        if (run <= 0) run += 2 * k180;
        for (int i = 0; i <= 100; ++i) take(c.y + c.radius * std::sin(c.start + run * i / 100));
    }
}

TEST(WeldFigures, EachKindDrawsItsLinesAndArcsOnItsSideOfTheBaseLine) {
    // kind, lines, arcs; kinds 1-12 stand on the base line, 13-20 on both
    // sides of it.
    const int counts[weld_figures::kKinds][2] = {{0, 2}, {1, 1}, {2, 0}, {2, 0}, {2, 0}, {1, 1}, {1, 1},
                                                 {0, 2}, {1, 1}, {3, 0}, {3, 0}, {1, 1}, {2, 0}, {3, 0},
                                                 {1, 2}, {1, 2}, {0, 2}, {1, 1}, {3, 0}, {6, 0}};
    for (int k = 0; k < weld_figures::kKinds; ++k) {
        SCOPED_TRACE(weld_figures::kKindNames[k]);
        bool ok = false;
        const auto f = Built(weld_figures::Build, PartRecord(weld_figures::kKindNames[k], {8}), &ok);
        ASSERT_TRUE(ok);
        EXPECT_EQ(f->line_count, counts[k][0]);
        EXPECT_EQ(f->circle_count, counts[k][1]);
        figure_checks::ExpectAllOfWidth(*f, 2);
        double low = 0, high = 0;
        Extent(*f, &low, &high);
        if (k < 12) {
            EXPECT_GE(low, -1e-9) << "on and above the base line";
        } else {
            EXPECT_LT(low, -1) << "below the base line";
            EXPECT_GT(high, 1) << "above it";
        }
        EXPECT_EQ(weld_figures::StemOf(weld_figures::kKindNames[k]), "weld" + std::to_string(k + 1));
    }
    EXPECT_EQ(weld_figures::StemOf("溶接"), "");
}

TEST(WeldFigures, TheKindsGivenInFullHaveTheirRecords) {
    // Both flanges at size 8: two quarter arcs of radius 8, 0.2 s apart.
    const auto flanges = Built(weld_figures::Build, PartRecord("両フランジ", {8}));
    figure_checks::ExpectArcs(*flanges, {{-8.8, 8, 8, -k90, 0}, {8.8, 8, 8, -k180, -k90}});
    // The bead at size 2: the chord from (√3, 0) to (-√3, 0), the arc
    // about (0, -1) of radius 2 from 30° to 150°.
    const auto bead = Built(weld_figures::Build, PartRecord("ビート、肉盛", {2}));
    figure_checks::ExpectLines(*bead, {{std::sqrt(3.0), 0, -std::sqrt(3.0), 0}});
    figure_checks::ExpectArcs(*bead, {{0, -1, 2, k180 / 6, 5 * k180 / 6}}, 1e-12);
    // The staggered double fillet: six lines, two triangles.
    const auto staggered = Built(weld_figures::Build, PartRecord("両面すみ肉千鳥", {8}));
    figure_checks::ExpectLines(*staggered,
                               {{0, 0, -4, 0}, {-4, 0, -4, -4}, {-4, -4, 0, 0}, {0, 0, 4, 0}, {4, 0, 4, 4}, {4, 4, 0, 0}});
    // The V from the length √2 s at 45° and 135°.
    const auto v = Built(weld_figures::Build, PartRecord("Ｖ", {8}));
    figure_checks::ExpectLines(*v, {{0, 0, 8, 8}, {0, 0, -8, 8}}, 1e-9);
}

TEST(WeldFigures, ASizeNotAboveZeroOrNotANumberAndAKindNotKnownBuildNothing) {
    for (double size : {0.0, -5.0, -0.0, std::numeric_limits<double>::quiet_NaN(),
                        std::numeric_limits<double>::infinity()}) {
        SCOPED_TRACE(size);
        bool ok = true;
        Built(weld_figures::Build, PartRecord("すみ肉", {size}), &ok);
        EXPECT_FALSE(ok);
    }
    bool small = false;
    Built(weld_figures::Build, PartRecord("すみ肉", {0.001}), &small);
    EXPECT_TRUE(small);
    bool unknown = true;
    Built(weld_figures::Build, PartRecord("溶接", {8}), &unknown);
    EXPECT_FALSE(unknown);
}

}  // namespace weld_figures_test
