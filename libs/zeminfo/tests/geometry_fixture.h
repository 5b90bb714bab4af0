// A drawing state for the conversion, rotation and hit-test cases: a few
// coordinate groups and a view. The state is static and shared by every
// case of the process, so each case starts from a fresh one and releases it.
#pragma once

#include <cmath>
#include <cstring>

#include <gtest/gtest.h>

#include "state_probe.h"
#include "zeminfo/zeminfo.h"

// Rounded to 13 decimals, about 7e-15 above pi, so an arc that ends at kPi goes a hair past the
// half turn.
constexpr double kPi = 3.1415926535898;
constexpr double kTwoPi = 6.2831853071796;

class DrawingState : public ::testing::Test {
protected:
    static constexpr int kGroups = 6;

    // The group count goes in before AllocLocalMemory1, and records and rates are filled only once
    // that has succeeded. A failed ASSERT leaves SetUp at once, and googletest then skips the test
    // body.
    void SetUp() override {
        ASSERT_NE(CZemInfo::_tbl, nullptr);
        CZemInfo::_tbl->head.groups = kGroups;
        ASSERT_EQ(info.AllocLocalMemory1(), 1);
        for (int g = 0; g < kGroups; ++g) SetGroup(g, 0x01, 0, 0, 0, 1, 1);
        for (int g = 0; g < kGroups; ++g) SetRates(g, 1, 1);
        SetView(0, 0, 0, 0, 0, 0);
        CZemInfo::_tbl->head.drawing.paper_width = 420;
        CZemInfo::_tbl->head.drawing.paper_height = 297;
    }

    // This is a reference into the live table, so g has to stay below kGroups and writes take
    // effect at once.
    static GROUP_REC& Group(int g) { return CZemInfo::_tbl->group[g]; }

    static void SetGroup(int g, uint8_t flags, double origin_x, double origin_y, double angle,
                         double scale_x, double scale_y) {
        GROUP_REC& group = Group(g);
        group.flags = flags;
        group.origin_x = origin_x;
        group.origin_y = origin_y;
        group.angle = angle;
        group.scale_x = scale_x;
        group.scale_y = scale_y;
    }

    static void SetRates(int g, double rx, double ry) {
        CZemInfo::xRate[g] = rx;
        CZemInfo::yRate[g] = ry;
    }

    static void SetView(int width, int height, double move_x, double move_y, double centring_x,
                        double centring_y) {
        CZemInfo::WndRect = RECT{0, 0, width, height};
        CZemInfo::Move = MV_DSP{move_x, move_y};
        CZemInfo::f_dsp.x = centring_x;
        CZemInfo::f_dsp.y = centring_y;
    }

    // Group 1: swapped, with origin, unequal scales and a rotation; a window
    // with scroll and centring offsets. `rx`, `ry` are its display rates.
    static void UseAwkwardGroup(double rx, double ry) {
        SetGroup(1, 0x11, 1500, -700, 0.7, 100, 50);
        SetRates(1, rx, ry);
        SetView(800, 600, 12, -7, 40, 25);
    }

    // Members are built in order of declaration and destroyed in reverse, so Restart runs before
    // info is built and again after it is gone. Moving fresh_ below info would restart the state
    // under a living object.
    struct FreshState {
        FreshState() { ZemInfoStateProbe::Restart(); }
        ~FreshState() { ZemInfoStateProbe::Restart(); }
    } fresh_;
    CZemInfo info;
};

inline DPT Pt(double x, double y) { return DPT{x, y}; }

inline double Dist(const DPT& a, const DPT& b) { return std::hypot(b.x - a.x, b.y - a.y); }

inline PTDT MakePoint(int group, double x, double y, double size = 0) {
    PTDT p{};
    p.header.group = static_cast<int16_t>(group);
    p.x = x;
    p.y = y;
    p.size = size;
    return p;
}

// Length and angle are derived from the ends so that the record agrees with itself: (0, 0) to (3,
// 4) gives 5 and 0.927. A line without length gets 0 for both.
inline LINE MakeLine(int group, double x1, double y1, double x2, double y2) {
    LINE l{};
    l.header.group = static_cast<int16_t>(group);
    l.x1 = x1;
    l.y1 = y1;
    l.x2 = x2;
    l.y2 = y2;
    l.length = std::hypot(x2 - x1, y2 - y1);
    l.angle = std::atan2(y2 - y1, x2 - x1);
    return l;
}

inline CIRL MakeCircle(int group, double x, double y, double r, double start, double end) {
    CIRL c{};
    c.header.group = static_cast<int16_t>(group);
    c.x = x;
    c.y = y;
    c.radius = r;
    c.start = start;
    c.end = end;
    return c;
}

inline DAEN MakeEllipse(int group, double x, double y, double axis_x, double axis_y, double tilt,
                        double start, double end) {
    DAEN e{};
    e.header.group = static_cast<int16_t>(group);
    e.x = x;
    e.y = y;
    e.axis_x = axis_x;
    e.axis_y = axis_y;
    e.tilt = tilt;
    e.start = start;
    e.end = end;
    return e;
}

// A horizontal text of `length` × `height` with its corner 4 (lower left)
// at `at`, written along `angle`.
template <typename Text>
Text MakeText(int group, DPT at, double length, double height, double angle, const char* chars) {
    Text t{};
    t.header.group = static_cast<int16_t>(group);
    const DPT along{std::cos(angle), std::sin(angle)};
    const DPT up{-std::sin(angle), std::cos(angle)};
    // With at = (0, 0), length 10, height 2 and angle 0 the corners 1 to 4 are (0, 2), (10, 2),
    // (10, 0) and (0, 0).
    t.c4 = at;
    t.c1 = DPT{at.x + height * up.x, at.y + height * up.y};
    t.c2 = DPT{t.c1.x + length * along.x, t.c1.y + length * along.y};
    t.c3 = DPT{at.x + length * along.x, at.y + length * along.y};
    t.height = height;
    t.spacing = 0.5;
    t.angle = angle;
    t.slant = 15;
    // The last byte stays zero from the initialiser, so a text that is too long is cut but still
    // terminated.
    std::strncpy(t.text, chars, sizeof t.text - 1);
    const int n = static_cast<int>(std::strlen(t.text));
    // Solves length = n * width + (n - 1) * spacing for the width: 10 long with 4 characters gives
    // (10 - 1.5) / 4 = 2.125. The test for n keeps an empty text from dividing by zero.
    t.width = n > 0 ? (length - (n - 1) * t.spacing) / n : 0;
    return t;
}

// The same direction within `tolerance`, whatever multiple of a turn apart.
inline ::testing::AssertionResult SameDirection(double expected, double actual, double tolerance) {
    // The remainder lies between -pi and pi, so 3.1 and -3.1 come out 0.083 apart instead of 6.2.
    const double apart = std::remainder(actual - expected, 2 * 3.14159265358979323846);
    if (std::fabs(apart) <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual << " is not the direction " << expected;
}

// Both points are evaluated once and copied, while tolerance is expanded twice. A point written
// with bare braces needs parentheses around it, as the preprocessor splits the arguments at its
// comma.
#define EXPECT_PT_NEAR(expected, actual, tolerance)      \
    do {                                                 \
        const DPT e_ = (expected);                       \
        const DPT a_ = (actual);                         \
        EXPECT_NEAR(e_.x, a_.x, tolerance) << "x";       \
        EXPECT_NEAR(e_.y, a_.y, tolerance) << "y";       \
    } while (0)
