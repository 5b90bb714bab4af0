// The spur gear's plan and side views: the three circles with their line
// kinds and widths, the body, pitch and root lines and the boss of the
// side view, the root circle left out for a tip too large, and the values
// that make no gear.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "machine/gear_figures.h"
#include "machine/tests/placed_part_fixture.h"

namespace gear_figures_test {

namespace {

using part_figures::Figures;

constexpr double kEps = 1e-9;

// m, z, B, Db, Bb, Dp, Da in the record's order.
std::unique_ptr<Figures> Gear(int view, double m, double z, double b, double db, double bb, double dp, double da,
                              bool* ok = nullptr) {
    auto out = std::make_unique<Figures>();
    const bool built = gear_figures::Build(PartRecord("", {m, z, b, db, bb, dp, da}, view), out.get());
    if (ok != nullptr) *ok = built;
    return out;
}

TEST(GearFigures, ThePlanViewIsThreeCircles) {
    bool ok = false;
    const auto f = Gear(gear_figures::kPlanView, 2, 10, 10, 0, 0, 20, 24, &ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(f->line_count, 0);
    ASSERT_EQ(f->circle_count, 3);
    const struct {
        double radius;
        int kind, width;
    } expected[3] = {{10, 7, 1}, {12, 0, 2}, {8, 0, 1}};
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(+f->circles[k].radius, expected[k].radius, kEps) << k;
        EXPECT_EQ(+f->circles[k].header.line_kind, expected[k].kind) << k;
        EXPECT_EQ(+f->circles[k].header.line_width, expected[k].width) << k;
    }
    // A tip of twice the pitch diameter leaves no root circle.
    const auto deep = Gear(gear_figures::kPlanView, 2, 10, 10, 0, 0, 20, 40, &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(deep->circle_count, 2);
}

TEST(GearFigures, TheSideViewIsTheBodyWithItsPitchAndRootLinesAndTheBoss) {
    bool ok = false;
    const auto f = Gear(gear_figures::kSideView, 10, 10, 10, 40, 15, 100, 120, &ok);
    ASSERT_TRUE(ok);
    ASSERT_EQ(f->line_count, 11);
    const struct {
        double x1, y1, x2, y2;
        int kind;
    } expected[11] = {
        {-5, 60, 5, 60, 0},     {5, -60, 5, 60, 0},      {5, -60, -5, -60, 0},     {-5, -60, -5, 60, 0},
        {-5, 40, 5, 40, 0},     {-10, 50, 10, 50, 7},    {-5, -40, 5, -40, 0},     {-10, -50, 10, -50, 7},
        {-20, 20, -5, 20, 0},   {-20, -20, -5, -20, 0},  {-20, -20, -20, 20, 0},
    };
    for (int k = 0; k < 11; ++k) {
        SCOPED_TRACE(k);
        const LINE& l = f->lines[k];
        EXPECT_NEAR(+l.x1, expected[k].x1, kEps);
        EXPECT_NEAR(+l.y1, expected[k].y1, kEps);
        EXPECT_NEAR(+l.x2, expected[k].x2, kEps);
        EXPECT_NEAR(+l.y2, expected[k].y2, kEps);
        EXPECT_EQ(+l.header.line_kind, expected[k].kind);
    }
    // Without a boss its three lines shrink onto the left face's middle.
    const auto plain = Gear(gear_figures::kSideView, 10, 10, 10, 0, 0, 100, 120, &ok);
    ASSERT_TRUE(ok);
    ASSERT_EQ(plain->line_count, 11);
    for (int k = 8; k < 11; ++k) {
        EXPECT_NEAR(+plain->lines[k].x1, -5, kEps);
        EXPECT_NEAR(+plain->lines[k].y2, 0, kEps);
    }
}

TEST(GearFigures, AModuleOrToothCountThatMakesNoGearIsRefused) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* what;
        int view;
        double m, z, b, dp, da;
        bool builds;
    };
    const Case cases[] = {
        {"module 0", gear_figures::kPlanView, 0, 10, 10, 0, 20, false},
        {"negative teeth", gear_figures::kPlanView, 2, -10, 10, -20, 24, false},
        {"teeth nan", gear_figures::kSideView, 2, nan, 10, 20, 24, false},
        {"side view without face width", gear_figures::kSideView, 2, 10, 0, 20, 24, false},
        {"plan view ignores the face width", gear_figures::kPlanView, 2, 10, 0, 20, 24, true},
        {"tip 0", gear_figures::kPlanView, 2, 10, 10, 20, 0, false},
    };
    for (const Case& c : cases) {
        bool ok = !c.builds;
        Gear(c.view, c.m, c.z, c.b, 0, 0, c.dp, c.da, &ok);
        EXPECT_EQ(ok, c.builds) << c.what;
    }
    EXPECT_DOUBLE_EQ(gear_figures::TipDiameter(100, 10), 120);
}

}  // namespace

}  // namespace gear_figures_test
