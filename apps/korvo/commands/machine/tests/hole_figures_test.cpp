// The hole symbols: the drilled hole and slot in plan, the counterbored,
// through and blind holes in section, each untapped and tapped; the turn
// in steps of the angular pitch; and the holes refused.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "machine/hole_figures.h"
#include "machine/tests/placed_part_fixture.h"

namespace hole_figures_test {

namespace {

using part_figures::Figures;

// Builds hole symbols from a kind name, seven values and a tapped flag, and compares the resulting
// lines and circles with worked tables. Hole makes the record and runs the builder, and
// ExpectLines checks each line with its width. The turn case calls the builder's angle function
// directly, and the last case looks only at whether a hole is accepted. Lengths are halved about
// the axis and depths run downwards from y = 0.
constexpr double kEps = 1e-9;
constexpr double kPi = 3.14159265358979323846;

// A, B, C, D, distance, pitch, size.
std::unique_ptr<Figures> Hole(const char* kind, bool tapped, std::initializer_list<double> values,
                              bool* ok = nullptr) {
    auto out = std::make_unique<Figures>();
    // The tapped flag travels in the record as the last argument, 1 or 0, beside the seven values.
    const bool built = hole_figures::Build(PartRecord(kind, values, tapped ? 1 : 0), out.get());
    if (ok != nullptr) *ok = built;
    return out;
}

struct Seg {
    double x1, y1, x2, y2;
    int width;
};

// Lines must come in the builder's order and direction. The count check stops before the loop when
// the tables differ in length.
void ExpectLines(const Figures& f, const std::vector<Seg>& expected) {
    ASSERT_EQ(f.line_count, static_cast<int>(expected.size()));
    for (int k = 0; k < f.line_count; ++k) {
        SCOPED_TRACE(k);
        EXPECT_NEAR(+f.lines[k].x1, expected[k].x1, kEps);
        EXPECT_NEAR(+f.lines[k].y1, expected[k].y1, kEps);
        EXPECT_NEAR(+f.lines[k].x2, expected[k].x2, kEps);
        EXPECT_NEAR(+f.lines[k].y2, expected[k].y2, kEps);
        EXPECT_EQ(+f.lines[k].header.line_width, expected[k].width);
    }
}

TEST(HoleFigures, TheDrilledHoleIsOneCircleOrTheThreadsTwo) {
    const auto plain = Hole("キリ", false, {10, 2, 10, 10, 0, 5, 1});
    ASSERT_EQ(plain->circle_count, 1);
    EXPECT_NEAR(+plain->circles[0].radius, 5, kEps);
    EXPECT_EQ(+plain->circles[0].header.line_width, 2);
    const auto tapped = Hole("キリ", true, {10, 2, 10, 10, 0, 5, 1});
    ASSERT_EQ(tapped->circle_count, 2);
    // The diameter 10 gives the outer radius 5, and the thread size 1 takes the inner one to 5 - 1
    // = 4. The inner circle is the thick one.
    EXPECT_NEAR(+tapped->circles[0].radius, 4, kEps);
    EXPECT_EQ(+tapped->circles[0].header.line_width, 2);
    EXPECT_NEAR(+tapped->circles[1].radius, 5, kEps);
    EXPECT_EQ(+tapped->circles[1].header.line_width, 0);
    // With a distance of 50 the unturned hole stands on the x axis, 50 from the centre.
    const auto away = Hole("キリ", false, {10, 2, 10, 10, 50, 30, 1});
    EXPECT_NEAR(+away->circles[0].x, 50, kEps) << "on its pitch circle";
}

TEST(HoleFigures, TheSlotIsTwoSidesAndTwoHalfCircles) {
    // Built as tapped on purpose: the slot ignores the flag. For length 20 and width 6 the ends
    // have radius 3, and the straight sides reach to 20 / 2 - 3 = 7.
    const auto f = Hole("長円", true, {20, 6, 10, 10, 0, 5, 1});
    ExpectLines(*f, {{-7, 3, 7, 3, 2}, {-7, -3, 7, -3, 2}});
    ASSERT_EQ(f->circle_count, 2);
    EXPECT_NEAR(+f->circles[0].x, -7, kEps);
    EXPECT_NEAR(+f->circles[0].radius, 3, kEps);
    // Compared exactly, and the value is pi / 2 rounded to 13 decimals. Writing kPi / 2 here would
    // fail.
    EXPECT_EQ(+f->circles[0].start, 1.5707963267949);
    EXPECT_EQ(+f->circles[0].end, -1.5707963267949);
    EXPECT_NEAR(+f->circles[1].x, 7, kEps);
    EXPECT_EQ(+f->circles[1].start, -1.5707963267949);
}

TEST(HoleFigures, TheSectionsDrawTheirWallsAndThreads) {
    struct Case {
        const char* what;
        const char* kind;
        bool tapped;
        std::initializer_list<double> values;
        std::vector<Seg> lines;
    };
    // The depth 10 is measured to the drill's tip. Its cone is 5 * tan 30° = 2.887 high, so the
    // full width ends at e = -10 + 2.887 = -7.113. The thread stops one more cone height above
    // that, at -7.113 + 2.887 = -4.226.
    const double e = -7.113248654051864, tip = -10, thread = -4.226497308103728;
    // For the counterbore the values 18, 5, 10, 20 are its width and depth, then the hole's width
    // and the whole depth. Tapping with size 1 moves the thick walls from 5 to 4 and leaves thin
    // lines at 5.
    const Case cases[] = {
        {"counterbore",
         "ザグリ",
         false,
         {18, 5, 10, 20, 0, 5, 1},
         {{-9, 0, -9, -5, 2}, {9, 0, 9, -5, 2}, {-9, -5, 9, -5, 2}, {-5, -5, -5, -20, 2}, {5, -5, 5, -20, 2},
          {-5, -20, 5, -20, 2}}},
        {"tapped counterbore",
         "ザグリ",
         true,
         {18, 5, 10, 20, 0, 5, 1},
         {{-9, 0, -9, -5, 2}, {9, 0, 9, -5, 2}, {-9, -5, 9, -5, 2}, {-4, -5, -4, -20, 2}, {4, -5, 4, -20, 2},
          {-4, -20, 4, -20, 2}, {-5, -5, -5, -20, 1}, {5, -5, 5, -20, 1}, {-5, -20, 5, -20, 1}}},
        {"through", "貫通し", false, {10, 20, 10, 10, 0, 5, 1}, {{-5, 0, -5, -20, 2}, {5, 0, 5, -20, 2}}},
        {"tapped through",
         "貫通し",
         true,
         {10, 20, 10, 10, 0, 5, 1},
         {{-5, 0, -5, -20, 1}, {5, 0, 5, -20, 1}, {-4, 0, -4, -20, 2}, {4, 0, 4, -20, 2}}},
        {"blind",
         "貫通しでない",
         false,
         {10, 10, 10, 10, 0, 5, 1},
         {{-5, 0, -5, e, 2}, {5, 0, 5, e, 2}, {-5, e, 5, e, 2}, {-5, e, 0, tip, 2}, {5, e, 0, tip, 2}}},
        {"tapped blind",
         "貫通しでない",
         true,
         {10, 10, 10, 10, 0, 5, 1},
         {{-5, 0, -5, thread, 1}, {5, 0, 5, thread, 1}, {-5, thread, 5, thread, 2}, {-4, 0, -4, e, 2},
          {4, 0, 4, e, 2}, {-4, e, 4, e, 2}, {-4, e, 0, tip, 2}, {4, e, 0, tip, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts as false, so a result that was never written can't pass the check below.
        bool ok = false;
        const auto f = Hole(c.kind, c.tapped, c.values, &ok);
        ASSERT_TRUE(ok);
        ExpectLines(*f, c.lines);
        EXPECT_EQ(f->circle_count, 0);
    }
}

TEST(HoleFigures, TheTurnGoesInStepsOfThePitch) {
    struct Case {
        double pitch;  // degrees
        double dx, dy;
        double degrees;
    };
    // The turn goes down to a step, not to the nearest one. With a pitch of 30, 40 degrees is 1.33
    // steps and gives 30, while -10 degrees is -0.33 steps and gives -30.
    const Case cases[] = {
        {30, std::cos(40 * kPi / 180), std::sin(40 * kPi / 180), 30},
        {30, std::cos(-10 * kPi / 180), std::sin(-10 * kPi / 180), -30},
        {5, 50, -3, -5},
        {-5, 50, -3, -5},  // the pitch's sign does not count
        {0, 50, -3, 0},    // no pitch: caught to the axis
    };
    for (const Case& c : cases) {
        const B_PART r = PartRecord("キリ", {10, 2, 10, 10, 50, c.pitch, 1});
        // The centre lies away from the origin, so the angle comes out right only if it is taken
        // from the centre to the point.
        DPT q{100 + c.dx, 100 + c.dy};
        const double angle = hole_figures::PitchAngle(r, DPT{100, 100}, &q);
        EXPECT_NEAR(angle, c.degrees * 3.1415926535898 / 180, 1e-9) << c.pitch << " " << c.dx << " " << c.dy;
    }
}

TEST(HoleFigures, HolesThatMakeNoSymbolAreRefused) {
    // Comparisons with nan are false, so a plain test for values of 0 or less would let it
    // through.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* what;
        const char* kind;
        bool tapped;
        std::initializer_list<double> values;
        bool builds;
    };
    // A thread may not use up the whole radius: 10 / 2 - 5 = 0 and 8 / 2 - 4 = 0 are both refused.
    // The slot with a thread size of 50 still builds, because the size isn't used there.
    const Case cases[] = {
        {"diameter 0", "キリ", false, {0, 2, 10, 10, 0, 5, 1}, false},
        {"negative diameter", "貫通し", false, {-10, 2, 10, 10, 0, 5, 1}, false},
        {"section without depth", "貫通しでない", false, {10, 0, 10, 10, 0, 5, 1}, false},
        {"plan view ignores B", "キリ", false, {10, 0, 10, 10, 0, 5, 1}, true},
        {"thread to the axis", "キリ", true, {10, 2, 10, 10, 0, 5, 5}, false},
        {"thread deeper than the counterbore's hole", "ザグリ", true, {18, 5, 8, 20, 0, 5, 4}, false},
        {"the slot is never tapped", "長円", true, {20, 6, 10, 10, 0, 5, 50}, true},
        {"pitch nan", "キリ", false, {10, 2, 10, 10, 0, nan, 1}, false},
        {"diameter nan", "キリ", false, {nan, 2, 10, 10, 0, 5, 1}, false},
        {"slot of no width", "長円", false, {20, 0, 10, 10, 0, 5, 1}, false},
    };
    for (const Case& c : cases) {
        // Starts as the opposite of what is expected, so a case passes only if the builder's
        // result was really stored.
        bool ok = !c.builds;
        Hole(c.kind, c.tapped, c.values, &ok);
        EXPECT_EQ(ok, c.builds) << c.what;
    }
}

}  // namespace

}  // namespace hole_figures_test
