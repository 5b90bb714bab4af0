// The nuts on their washers: each nut kind on each washer kind, the
// figures worth checking point by point, the cap left out where its points
// lie on one line, the block's name, and the values refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "machine/nut_figures.h"
#include "machine/tests/placed_part_fixture.h"

namespace nut_figures_test {

namespace {

using part_figures::Figures;

constexpr double kEps = 1e-6;
constexpr double kDegree = 3.14159265358979323846 / 180;

// The six values are nut width, nut height, H2, washer width, washer thickness and W2, as the
// cases of the refusal test name them. Only H2 varies here, because it alone decides whether the
// cap of １型 has any length.
B_PART Nut(const char* nut, const char* washer, double h2 = 4) {
    return PartRecord(nut, {12, 10, h2, 20, 2, 16}, 801, washer);
}

// The figures come back even when Build refuses, so a caller that reads them has to look at `ok`
// first. A caller that passes no pointer relies on its own figure checks to notice a refusal.
std::unique_ptr<Figures> Built(const B_PART& record, bool* ok = nullptr) {
    auto out = std::make_unique<Figures>();
    const bool built = nut_figures::Build(record, out.get());
    if (ok != nullptr) *ok = built;
    return out;
}

void ExpectLine(const LINE& l, double x1, double y1, double x2, double y2) {
    EXPECT_NEAR(+l.x1, x1, kEps);
    EXPECT_NEAR(+l.y1, y1, kEps);
    EXPECT_NEAR(+l.x2, x2, kEps);
    EXPECT_NEAR(+l.y2, y2, kEps);
}

// The angles are held in radians but written here in degrees with two decimals. That rounding can
// be off by 0.005 degrees, about 0.000087 radians, so the angles get the wider tolerance of 1e-4
// while centre and radius keep kEps.
void ExpectArc(const CIRL& c, double x, double y, double r, double start_degrees, double end_degrees) {
    EXPECT_NEAR(+c.x, x, kEps);
    EXPECT_NEAR(+c.y, y, kEps);
    EXPECT_NEAR(+c.radius, r, kEps);
    EXPECT_NEAR(+c.start, start_degrees * kDegree, 1e-4);
    EXPECT_NEAR(+c.end, end_degrees * kDegree, 1e-4);
}

TEST(NutFigures, EveryNutStandsOnEveryWasher) {
    struct Count {
        const char* nut;
        int lines, arcs;
    };
    const Count nuts[] = {{"一種３型", 6, 3}, {"二種３型", 6, 6}, {"三種３型", 6, 6}, {"一種２型", 5, 2},
                          {"二種２型", 5, 4}, {"三種２型", 5, 4}, {"１型", 8, 4}};
    // `nut_from` is the thickness of the washers under the nut: 2 for one washer and 2 + 2 = 4 for
    // the pair. The pair's nine lines are the flat washer's four and the spring washer's five.
    const struct {
        const char* washer;
        int lines;
        double nut_from;
    } washers[] = {{"座金無し", 0, 0}, {"平座金", 4, 2}, {"ばね座金", 5, 2}, {"平＋ばね座金", 9, 4}};
    for (const Count& n : nuts) {
        for (const auto& w : washers) {
            SCOPED_TRACE(std::string(n.nut) + w.washer);
            bool ok = false;
            const auto f = Built(Nut(n.nut, w.washer), &ok);
            ASSERT_TRUE(ok);
            EXPECT_EQ(f->line_count, n.lines + w.lines);
            EXPECT_EQ(f->circle_count, n.arcs);
            double from = 1e9;
            // Only the first `n.lines` lines are searched, which relies on Build putting the nut's
            // lines before the washers'. Including the washers would always give 0, the face they
            // start from.
            for (int k = 0; k < n.lines; ++k) from = std::min({from, +f->lines[k].x1, +f->lines[k].x2});
            EXPECT_NEAR(from, w.nut_from, kEps) << "the nut stands on its washers";
            for (int k = 0; k < f->line_count; ++k) EXPECT_EQ(+f->lines[k].header.line_kind, 0);
            EXPECT_EQ(nut_figures::BlockName(Nut(n.nut, w.washer)), std::string(n.nut) + w.washer);
        }
    }
}

TEST(NutFigures, TheKindsDrawTheirFacesAndChamfers) {
    const auto one = Built(Nut("一種３型", "座金無し"));
    ExpectLine(one->lines[0], 0, 6, 0, -6);
    ExpectLine(one->lines[3], 0, 3, 8, 3);
    ExpectLine(one->lines[5], 10, 4.5, 10, -4.5);
    // The arc passes through (8, 6), (10, 4.5) and (8, 3): half chord 1.5 and rise 2 give the
    // radius (2.25 + 4) / 4 = 1.5625. The middle arc has half chord 3, so (9 + 4) / 4 = 3.25.
    ExpectArc(one->circles[0], 8.4375, 4.5, 1.5625, -106.26, 106.26);
    ExpectArc(one->circles[1], 6.75, 0, 3.25, -67.38, 67.38);
    ExpectArc(one->circles[2], 8.4375, -4.5, 1.5625, -106.26, 106.26);

    const auto two = Built(Nut("二種２型", "平座金"));
    ExpectLine(two->lines[0], 2, 6, 2, -6);
    ExpectLine(two->lines[4], 4, 0, 10, 0);
    // This arc bulges to the left and touches the washer at x = 5.25 - 3.25 = 2. It runs from
    // 112.62 to -112.62 through 180 degrees, so swapping the two angles would draw the other side
    // of the circle.
    ExpectArc(two->circles[0], 5.25, 3, 3.25, 112.62, -112.62);
    ExpectArc(two->circles[1], 5.25, -3, 3.25, 112.62, -112.62);
    ExpectArc(two->circles[2], 8.75, 3, 3.25, -67.38, 67.38);
    // The nut has five lines, so index 5 is the flat washer's first. Its corners lie at x 0 and 2
    // and y 10 and -10, from thickness 2 and width 20.
    ExpectLine(two->lines[5], 0, 10, 0, -10);
    ExpectLine(two->lines[8], 2, -10, 0, -10);

    const auto cap = Built(Nut("１型", "平＋ばね座金"));
    ExpectLine(cap->lines[0], 4, 6, 4, -6);
    ExpectLine(cap->lines[6], 14, 4.5, 16, 4.5);
    // The nut ends at 4 + 10 = 14. Half of H2 is the straight part up to 16 and the other half the
    // rise of the arc to 18, so the radius is (4.5 * 4.5 + 2 * 2) / 4 = 6.0625.
    ExpectArc(cap->circles[0], 11.9375, 0, 6.0625, -47.92, 47.92);
    // Eight nut lines and four flat washer lines come first, so the spring washer takes 12 to 16.
    // It is 16 wide, from W2, and starts at 2 on top of the flat washer.
    ExpectLine(cap->lines[12], 2, 8, 2, -8);
    ExpectLine(cap->lines[16], 2, -0.6, 4, 0.6);
    EXPECT_EQ(+cap->lines[16].header.line_width, 0) << "the split line";
    EXPECT_EQ(+cap->lines[15].header.line_width, 2);

    const auto three = Built(Nut("三種３型", "座金無し"));
    const auto second = Built(Nut("二種３型", "座金無し"));
    // The byte compare below takes its length from one count, so both counts must agree before it
    // runs.
    ASSERT_EQ(three->line_count, second->line_count);
    EXPECT_EQ(std::memcmp(three->lines, second->lines, sizeof(LINE) * three->line_count), 0);
}

TEST(NutFigures, ACapWithoutLengthIsLeftOut) {
    bool ok = false;
    // With H2 0 the cap's end points and its middle all lie at x = 10. The rise is then 0, and a
    // radius worked out from it would not be finite.
    const auto f = Built(Nut("１型", "座金無し", 0), &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(f->circle_count, 3) << "no cap arc through three points on one line";
    for (int k = 0; k < f->circle_count; ++k) EXPECT_TRUE(std::isfinite(+f->circles[k].radius));
}

TEST(NutFigures, ValuesThatMakeNoNutAreRefused) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* what;
        B_PART record;
        bool passes;
    };
    // A size is checked only when the chosen kinds draw with it: washer width 0 passes without a
    // washer and fails with a flat one. The nan case stands apart because a comparison such as `w
    // <= 0` is false for it.
    const Case cases[] = {
        {"nut W 0", PartRecord("一種３型", {0, 10, 4, 20, 2, 16}, 801, "平座金"), false},
        {"nut H below 0", PartRecord("一種３型", {12, -1, 4, 20, 2, 16}, 801, "平座金"), false},
        {"no washer, washer W 0", PartRecord("一種３型", {12, 10, 4, 0, 2, 16}, 801, "座金無し"), true},
        {"flat washer W 0", PartRecord("一種３型", {12, 10, 4, 0, 2, 16}, 801, "平座金"), false},
        {"flat and spring, W2 0", PartRecord("一種３型", {12, 10, 4, 20, 2, 0}, 801, "平＋ばね座金"), false},
        {"１型 with H2 0", PartRecord("１型", {12, 10, 0, 20, 2, 16}, 801, "平座金"), true},
        {"nut W nan", PartRecord("一種３型", {nan, 10, 4, 20, 2, 16}, 801, "平座金"), false},
        {"unknown washer", PartRecord("一種３型", {12, 10, 4, 20, 2, 16}, 801, "座金"), false},
    };
    for (const Case& c : cases) {
        // The flag starts as the wrong answer, so a case passes only through what Build returned.
        bool ok = !c.passes;
        Built(c.record, &ok);
        EXPECT_EQ(ok, c.passes) << c.what;
    }
    EXPECT_EQ(nut_figures::StemOf("座金無し"), "") << "no preset, no picture";
    // The same lookup takes nut names and washer names.
    EXPECT_EQ(nut_figures::StemOf("１型"), "nato7");
    EXPECT_EQ(nut_figures::StemOf("平＋ばね座金"), "zagane3");
}

}  // namespace

}  // namespace nut_figures_test
