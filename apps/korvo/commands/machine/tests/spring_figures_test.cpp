// The coil springs: the compression spring's wire edges cut where they
// pass behind each other, the tension spring's coils and hooks, the
// torsion spring's legs over and under the coil, the left-hand forms as
// mirror images of the right-hand ones, and the springs refused.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "machine/spring_figures.h"
#include "machine/tests/placed_part_fixture.h"

namespace spring_figures_test {

namespace {

using part_figures::Figures;

constexpr double kPi = 3.14159265358979323846;
// The expected numbers are written to six decimals and so may be off by half a millionth; a
// tighter bound would reject correct figures.
constexpr double kEps = 1e-6;

// The values a to d and n fill the record's first five places in that order; for the coiled kinds
// a is the length, b the outer diameter, d the wire and n the turns. A winding of 0 is right-hand
// and 1 left-hand. The figures are returned even when the spring is refused, so callers that need
// them should look at ok first.
std::unique_ptr<Figures> Spring(const char* kind, double a, double b, double c, double d, double n, int winding,
                                bool* ok = nullptr) {
    auto out = std::make_unique<Figures>();
    const bool built = spring_figures::Build(PartRecord(kind, {a, b, c, d, n}, winding), out.get());
    if (ok != nullptr) *ok = built;
    return out;
}

// The ends are compared in order, so the same line drawn from its other end fails.
void ExpectLine(const LINE& l, double x1, double y1, double x2, double y2) {
    EXPECT_NEAR(+l.x1, x1, kEps);
    EXPECT_NEAR(+l.y1, y1, kEps);
    EXPECT_NEAR(+l.x2, x2, kEps);
    EXPECT_NEAR(+l.y2, y2, kEps);
}

TEST(SpringFigures, TheCompressionSpringHidesTheEdgeBehindEachCrossing) {
    bool ok = false;
    const auto right = Spring("圧縮コイルばね", 50, 10, 30, 1, 12, 0, &ok);
    ASSERT_TRUE(ok);
    // Both counts grow with the turns: 4 x 12 + 4 = 52 lines and 2 x 12 + 3 = 27 circles.
    EXPECT_EQ(right->line_count, 52);
    EXPECT_EQ(right->circle_count, 27);
    ExpectLine(right->lines[0], 0, -4.5, 0, 4.5);
    // The upright edge at x 1 stops where the next coil's edge crosses it. The pitch is (50 - 1) /
    // 12 = 4.083333, so that edge falls from (0, 4.5) to (2.041667, -4.5), half a pitch along, and
    // at x 1 it is at 4.5 - 9 / 2.041667 = 0.091837.
    ExpectLine(right->lines[1], 1, -4.5, 1, 0.091837);
    // It spans its free length and outer diameter.
    double lo = 1e9, hi = -1e9, bottom = 1e9, top = -1e9;
    // The length is taken from the lines and the diameter from the circles, because the checked
    // lines end on the wire's centre at 4.5 and only the wire's rounding, of radius 0.5, reaches
    // 5.
    for (int k = 0; k < right->line_count; ++k) {
        const LINE& l = right->lines[k];
        lo = std::min({lo, l.x1, l.x2});
        hi = std::max({hi, l.x1, l.x2});
    }
    for (int k = 0; k < right->circle_count; ++k) {
        const CIRL& c = right->circles[k];
        EXPECT_NEAR(+c.radius, 0.5, kEps);
        bottom = std::min(bottom, c.y - c.radius);
        top = std::max(top, c.y + c.radius);
    }
    EXPECT_NEAR(lo, 0, kEps);
    EXPECT_NEAR(hi, 50, kEps);
    EXPECT_NEAR(bottom, -5, kEps);
    EXPECT_NEAR(top, 5, kEps);

    const auto left = Spring("圧縮コイルばね", 50, 10, 30, 1, 12, 1);
    EXPECT_EQ(left->line_count, 52);
    // In the left-hand form the other edge is in front: the upright one runs its full height and
    // the slanted one is cut, at the same point as before.
    ExpectLine(left->lines[1], 1, -4.5, 1, 4.5);
    ExpectLine(left->lines[2], 2.041667, -4.5, 1, 0.091837);
}

// 12.5 turns: the whole turns (12) and the hooks are those of 12.7 turns,
// which do not fit 50 mm.
TEST(SpringFigures, TheTensionSpringIsCloseWoundBetweenItsHooks) {
    bool ok = false;
    const auto f = Spring("引張りコイルばね", 50, 10, 30, 1, 12.5, 0, &ok);
    ASSERT_TRUE(ok);
    ASSERT_EQ(f->line_count, 17);
    ASSERT_EQ(f->circle_count, 28);
    // The coil starts at x 9.25, the hook's inner diameter, and its edge moves on by one wire, to
    // 10.25, from top to bottom.
    ExpectLine(f->lines[0], 9.25, 4.5, 10.25, -4.5);
    // This line starts where the hook's inner arc ends, at 4.625 + 4.625 = 9.25 on the axis; the
    // next one closes the hook's open end between the two arcs, from 4.625 to 5.125.
    ExpectLine(f->lines[13], 9.25, 0, 9.25, 4.5);
    ExpectLine(f->lines[14], 4.625, 4.625, 4.625, 5.125);
    // The twelve whole turns take circles 0 to 23, two each, so the hooks' arcs start at index 24.
    const CIRL& inner = f->circles[24];
    const CIRL& outer = f->circles[25];
    EXPECT_NEAR(+inner.x, 4.625, kEps);
    EXPECT_NEAR(+inner.radius, 4.625, kEps);
    EXPECT_NEAR(+outer.radius, 5.125, kEps);
    EXPECT_NEAR(+inner.start, kPi / 2, kEps);
    EXPECT_NEAR(+inner.end, 0, kEps);
    // The coil is 13 wires long, from 9.25 to 22.25, and the second hook's centre lies 4.625
    // beyond it. Its angles are those of the first hook turned by half a circle: from pi / 2 and 0
    // to -pi / 2 and pi.
    EXPECT_NEAR(+f->circles[26].x, 26.875, kEps);
    EXPECT_NEAR(+f->circles[26].start, -kPi / 2, kEps);
    EXPECT_NEAR(+f->circles[26].end, kPi, kEps);
}

// The mirror of a point on an arc about the x axis lies on the mirrored
// arc, at the other end.
TEST(SpringFigures, TheLeftHandTensionSpringIsTheMirrorImage) {
    const auto right = Spring("引張りコイルばね", 50, 10, 30, 1, 12.5, 0);
    const auto left = Spring("引張りコイルばね", 50, 10, 30, 1, 12.5, 1);
    ASSERT_EQ(left->line_count, right->line_count);
    ASSERT_EQ(left->circle_count, right->circle_count);
    for (int k = 0; k < right->line_count; ++k) {
        const LINE& r = right->lines[k];
        ExpectLine(left->lines[k], r.x1, -r.y1, r.x2, -r.y2);
    }
    for (int k = 0; k < right->circle_count; ++k) {
        SCOPED_TRACE(k);
        const CIRL& r = right->circles[k];
        const CIRL& l = left->circles[k];
        EXPECT_NEAR(+l.x, r.x, kEps);
        EXPECT_NEAR(+l.y, -r.y, kEps);
        EXPECT_NEAR(+l.radius, r.radius, kEps);
        // Mirroring turns an angle into its negative and reverses the sweep, so the left arc's
        // start answers to the right arc's end. Sines and cosines are compared because the same
        // direction may be stored a full turn apart, such as pi and -pi.
        EXPECT_NEAR(std::cos(l.start), std::cos(-r.end), kEps);
        EXPECT_NEAR(std::sin(l.start), std::sin(-r.end), kEps);
        EXPECT_NEAR(std::cos(l.end), std::cos(-r.start), kEps);
        EXPECT_NEAR(std::sin(l.end), std::sin(-r.start), kEps);
    }
}

TEST(SpringFigures, TheTorsionSpringsLegsPassOverAndUnderTheCoil) {
    const auto right = Spring("ねじりコイルばね", 50, 10, 30, 1, 12, 0);
    ASSERT_EQ(right->line_count, 6);
    ASSERT_EQ(right->circle_count, 2);
    // Equal start and end angles stand for a full circle. The unary plus hands the macro a copy of
    // each value instead of a reference to the member.
    EXPECT_EQ(+right->circles[0].start, +right->circles[0].end) << "the coil's inner circle";
    // The coil's radii are 30 and 31. The line y 30 meets the outer circle at x -sqrt(31² - 30²) =
    // -7.810250, which is the angle pi / 2 + 0.254688; the outer circle is left open from there to
    // pi / 2, where this leg passes over it.
    EXPECT_NEAR(+right->circles[1].start, 1.825484, kEps);
    EXPECT_NEAR(+right->circles[1].end, kPi / 2, kEps);
    // The other leg lies under the coil, so its edge at x 30 only starts at the outer circle, at y
    // -7.810250, while the leg on top runs from x 0.
    ExpectLine(right->lines[3], 30, -7.810250, 30, -10);
    ExpectLine(right->lines[0], 0, 30, -50, 30);

    const auto left = Spring("ねじりコイルばね", 50, 10, 30, 1, 12, 1);
    // The legs change roles in the left-hand form: this one now starts at the outer circle, the
    // other reaches in to y 0, and the gap in the outer circle moves to the angles from -0.254688
    // to 0.
    ExpectLine(left->lines[0], -7.810250, 30, -50, 30);
    EXPECT_NEAR(+left->circles[1].start, 0, kEps);
    EXPECT_NEAR(+left->circles[1].end, -0.254688, kEps);
    ExpectLine(left->lines[3], 30, 0, 30, -10);
}

TEST(SpringFigures, SpringsThatDoNotFitOrMakeNoFigureAreRefused) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* what;
        const char* kind;
        double a, b, c, d, n;
        bool builds;
    };
    const Case cases[] = {
        {"13 turns over 50 with wire 1", "圧縮コイルばね", 50, 10, 30, 1, 13, false},
        {"tension, 13 turns over 50", "引張りコイルばね", 50, 10, 30, 1, 13, false},
        {"tension, 12.5 turns just fit", "引張りコイルばね", 50, 10, 30, 1, 12.5, true},
        {"tension, 12.7 turns do not", "引張りコイルばね", 50, 10, 30, 1, 12.7, false},
        {"fewer than one turn", "圧縮コイルばね", 50, 10, 30, 1, 0.5, false},
        {"a fractional compression spring", "圧縮コイルばね", 50, 10, 30, 1, 12.5, false},
        {"24 turns fill block 1", "圧縮コイルばね", 500, 10, 30, 1, 24, true},
        {"25 turns do not", "圧縮コイルばね", 500, 10, 30, 1, 25, false},
        {"tension, 48 turns fill it", "引張りコイルばね", 500, 10, 30, 1, 48, true},
        {"tension, 49 turns do not", "引張りコイルばね", 500, 10, 30, 1, 49, false},
        {"length 0", "圧縮コイルばね", 0, 10, 30, 1, 12, false},
        {"negative diameter", "引張りコイルばね", 50, -10, 30, 1, 12, false},
        {"wire nan", "圧縮コイルばね", 50, 10, 30, nan, 12, false},
        {"turns inf", "圧縮コイルばね", 50, 10, 30, 1, inf, false},
        {"turns nan", "引張りコイルばね", 50, 10, 30, 1, nan, false},
        {"torsion takes any turns", "ねじりコイルばね", 50, 10, 30, 1, 0, true},
        {"torsion without coil", "ねじりコイルばね", 50, 10, 0, 1, 12, false},
        {"unknown kind", "ばね", 50, 10, 30, 1, 12, false},
    };
    for (const Case& c : cases) {
        // Starting from the opposite of the expected result makes a row fail if Build's answer
        // does not arrive.
        bool ok = !c.builds;
        Spring(c.kind, c.a, c.b, c.c, c.d, c.n, 0, &ok);
        EXPECT_EQ(ok, c.builds) << c.what;
    }
    bool ok = false;
    const auto full = Spring("圧縮コイルばね", 500, 10, 30, 1, 24, 0, &ok);
    // The largest compression spring accepted: 4 x 24 + 4 = 100 lines. By the same count 25 turns
    // would need 104; the tension spring's 48 turns come to 2 x 48 + 4 = 100 circles.
    EXPECT_EQ(full->line_count, 100);
    EXPECT_EQ(full->circle_count, 51);
}

}  // namespace

}  // namespace spring_figures_test
