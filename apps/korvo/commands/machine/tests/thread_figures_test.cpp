// The thread cut: whole pitches towards the end point, the end caught to
// the axes, the lines across pages of the work buffer, the left-hand form
// as the mirror image, and the threads refused.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "machine/tests/placed_part_fixture.h"
#include "machine/thread_figures.h"

namespace thread_figures_test {

namespace {

// Lengths are compared to within this; a pitch of 2 is far above it, so a thread one pitch off
// cannot pass.
constexpr double kEps = 1e-6;

// The values go in as pitch, root diameter, outer diameter, the order in which ValuesPass and
// Build read them; a winding of 1 asks for the mirrored form.
B_PART Thread(double a = 2, double b = 8, double c = 10, int winding = 0) {
    return PartRecord("", {a, b, c}, winding);
}

// The ends are compared in order, so a line drawn the other way round fails. The unary plus hands
// the macro a value instead of a reference to the field.
void ExpectLine(const LINE& l, double x1, double y1, double x2, double y2) {
    EXPECT_NEAR(+l.x1, x1, kEps);
    EXPECT_NEAR(+l.y1, y1, kEps);
    EXPECT_NEAR(+l.x2, x2, kEps);
    EXPECT_NEAR(+l.y2, y2, kEps);
}

// The end (10.5, 3) is caught to y = 0, which leaves a length of 10.5: floor(10.5 / 2) = 5 pitches
// and 6 * 5 + 3 = 33 lines. The last three are the closing crest, the end line and the start line.
TEST(ThreadFigures, AThreadRunsInWholePitchesTowardsItsEnd) {
    std::vector<LINE> lines;
    ASSERT_TRUE(thread_figures::Build(Thread(), DPT{0, 0}, DPT{10.5, 3}, &lines));
    ASSERT_EQ(lines.size(), 33u);
    ExpectLine(lines[0], 0, 0, 1, -5);
    ExpectLine(lines[30], 9, 5, 10, 0);
    ExpectLine(lines[31], 10, -4, 10, 4);
    ExpectLine(lines[32], 0, -4, 0, 4);
    ExpectLine(lines[1], 0, 4, 2, -4);

    // Not caught: turned towards the end, six pitches long.
    ASSERT_TRUE(thread_figures::Build(Thread(), DPT{0, 0}, DPT{10.5, 6}, &lines));
    // hypot(10.5, 6) is about 12.09, so six pitches of 2 fit: 6 * 6 + 3 = 39 lines.
    ASSERT_EQ(lines.size(), 39u);
    const double angle = 0.519146;
    const double mx = (lines[37].x1 + lines[37].x2) / 2, my = (lines[37].y1 + lines[37].y2) / 2;
    EXPECT_NEAR(std::atan2(my, mx), angle, 1e-6) << "turned about the start point";
    EXPECT_NEAR(std::hypot(mx, my), 12, 1e-9) << "six pitches long";

    // Near the start in both directions: nothing; in x only: vertical.
    EXPECT_FALSE(thread_figures::Build(Thread(), DPT{0, 0}, DPT{4, -5}, &lines));
    // x = 3 is caught to 0, so the axis points straight up and the start line's lower end (0, -4)
    // turns to (4, 0).
    ASSERT_TRUE(thread_figures::Build(Thread(), DPT{0, 0}, DPT{3, 20}, &lines));
    EXPECT_NEAR(+lines.back().x1, 4, kEps) << "the start line lies across the vertical axis";
    EXPECT_NEAR(+lines.back().y1, 0, kEps);
}

TEST(ThreadFigures, LongThreadsHoldEveryLine) {
    std::vector<LINE> lines;
    ASSERT_TRUE(thread_figures::Build(Thread(), DPT{0, 0}, DPT{66.5, 0}, &lines));
    EXPECT_EQ(lines.size(), 201u) << "33 pitches: the start line alone on a third page";
    ASSERT_TRUE(thread_figures::Build(Thread(), DPT{0, 0}, DPT{68.5, 0}, &lines));
    EXPECT_EQ(lines.size(), 207u);
    // 2002.5 / 2 gives 1001 whole pitches, one more than kMostPitches.
    EXPECT_FALSE(thread_figures::Build(Thread(), DPT{0, 0}, DPT{2 * 1000 + 2.5, 0}, &lines)) << "past the most";
}

TEST(ThreadFigures, TheLeftHandThreadIsTheMirrorImageAboutItsAxis) {
    std::vector<LINE> right, left;
    // Both offsets are 20, beyond the catch, so the axis keeps its 45 degrees.
    const DPT s{5, 5}, e{25, 25};
    ASSERT_TRUE(thread_figures::Build(Thread(2, 8, 10, 0), s, e, &right));
    ASSERT_TRUE(thread_figures::Build(Thread(2, 8, 10, 1), s, e, &left));
    ASSERT_EQ(left.size(), right.size());
    // About the diagonal through (5, 5): x and y change places.
    for (size_t k = 0; k < right.size(); ++k) {
        SCOPED_TRACE(k);
        ExpectLine(left[k], +right[k].y1, +right[k].x1, +right[k].y2, +right[k].x2);
    }
}

TEST(ThreadFigures, ValuesThatMakeNoThreadAreRefused) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* what;
        B_PART record;
    };
    // The end lies 50 away, so the length is no reason for a refusal here: ValuesPass and Build
    // must both turn down the values themselves.
    const Case cases[] = {
        {"pitch 0", Thread(0)},         {"negative root", Thread(2, -8)}, {"root equal to outer", Thread(2, 10, 10)},
        {"root above outer", Thread(2, 12, 10)}, {"pitch nan", Thread(nan)},   {"outer inf", Thread(2, 8, INFINITY)},
    };
    std::vector<LINE> lines;
    for (const Case& c : cases) {
        EXPECT_FALSE(thread_figures::ValuesPass(c.record)) << c.what;
        EXPECT_FALSE(thread_figures::Build(c.record, DPT{0, 0}, DPT{50, 0}, &lines)) << c.what;
    }
}

}  // namespace

}  // namespace thread_figures_test
