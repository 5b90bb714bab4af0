// What the grid list's tests share: a plain drawing (groups of scale 1,
// display rate 1, no window), the dimension settings of the worked grid,
// parameters of a grid, and a list object that opens the protected
// members.
#pragma once

#include <cmath>
#include <cstring>
#include <initializer_list>

#include <gtest/gtest.h>

#include "../src/current_pen.h"
#include "gridset/gridset.h"
#include "listcommon/test_drawing.h"
#include "platform/clock.h"
#include "platform/ui.h"
#include "zeminfo/zeminfo.h"

constexpr double kPi = 3.14159265358979323846;

class GridList : public CStreetList {
public:
    using CStreetList::GetGroup;
    using CStreetList::GetLayer;
    using CStreetList::GetOutsideRect;
    using CStreetList::ReadZemformat;
    using CStreetList::WriteZemformat;
};

// Parameters of a grid with the given X and Y pitches and side codes; the
// chain distances of the worked case (10 and 10 paper mm) and marks of
// radius 5.
inline B_STREET GridParams(std::initializer_list<double> xPitches,
                           std::initializer_list<double> yPitches, int32_t xSide = 956,
                           int32_t ySide = 956) {
    B_STREET p{};
    p.group = 1;
    p.layer = 7;
    p.colour = 0x00112233;
    p.mark_radius = 5;
    p.pitch_line_offset = 10;
    p.overall_line_offset = 10;
    p.x_side = xSide;
    p.y_side = ySide;
    for (double v : xPitches) p.x_pitches[p.x_pitch_count++] = v;
    for (double v : yPitches) p.y_pitches[p.y_pitch_count++] = v;
    return p;
}

// A fresh, empty grid list in a plain drawing: the pen in group 0, the
// dimension gap and overshoot 2 mm, whole-number dimension texts, and the
// tick count fixed.
class GridTest : public ::testing::Test {
protected:
    static constexpr DWORD kTicks = 50000;

    void SetUp() override {
        listcommon::testing::UsePlainDrawing(4);
        B_MODE& mode = CZemInfo::b_mode;
        mode.dim_char_width = 2;
        mode.dim_char_height = 3;
        mode.dim_size[2] = 1.5;
        mode.dim_d1 = 2;
        mode.dim_d2 = 2;
        mode.dim_text_offset = 1;
        CZemInfo::msr_pos = 0;
        CZemInfo::WndRect = RECT{0, 0, 0, 0};
        CZemInfo::Move = MV_DSP{0, 0};
        CZemInfo::f_dsp.x = 0;
        CZemInfo::f_dsp.y = 0;
        pen_ = H_FIG{};
        CurrentPenHeader() = pen_;
        list.FreeMemory();
        ClearUiRecord();
    }

    void TearDown() override { list.FreeMemory(); }

    // Makes a grid at `at` and expects it to be stored.
    void Make(const B_STREET& param, DPT at = DPT{0, 0}) {
        ASSERT_EQ(list.MakeStreet(&at, &param), 1);
    }

    static STREET& Grid(int g) { return CStreetList::data[g]; }

    ScopedTickCount ticks_{kTicks};
    H_FIG pen_{};
    GridList list;
};

// A field of a packed record by value: the test macros bind their
// arguments by reference, which a packed field cannot give.
template <typename T>
T Value(T field) {
    return field;
}

inline ::testing::AssertionResult SameDirection(double expected, double actual) {
    const double apart = std::remainder(actual - expected, 2 * kPi);
    if (std::fabs(apart) <= 1e-9) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual << " is not the direction " << expected;
}

// Two points within `tolerance` in x and in y.
inline ::testing::AssertionResult PointNear(DPT expected, DPT actual, double tolerance) {
    if (std::fabs(expected.x - actual.x) <= tolerance &&
        std::fabs(expected.y - actual.y) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ") is not ("
                                         << expected.x << ", " << expected.y << ")";
}

#define EXPECT_PT_NEAR(ex, ey, actual, tolerance) \
    EXPECT_TRUE(                                  \
        PointNear(DPT{static_cast<double>(ex), static_cast<double>(ey)}, (actual), (tolerance)))
