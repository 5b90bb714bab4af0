// A drawing for the boundary-frame tests: three plain groups and layers at
// display rate 1, the 420 x 297 paper filling a window of that size on a
// recording surface, a small display list to pick from, and the frame
// emptied before and after each case. Figures are given in base coordinates; the window point of a base
// point comes from the drawing state's own conversion.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "draw/draw.h"
#include "framelines/framelines.h"
#include "listcommon/test_drawing.h"
#include "listcommon/window_surface.h"
#include "zeminfo/zeminfo.h"

// The private pick state and joins, for the tests.
class FrameLineProbe {
public:
    static int& Type0() { return CFrameLine::type0; }
    static int& Type2() { return CFrameLine::type2; }
    static B_FRM& Preview() { return CFrameLine::b_frm1; }
    static int Unite(CFrameLine& f, DPT p1, DPT p2, LINE* a, LINE* b) { return f.Unite(&p1, &p2, a, b); }
    static int Unite(CFrameLine& f, DPT p1, DPT p2, LINE* a, CIRL* c) { return f.Unite(&p1, &p2, a, c); }
    static int Unite(CFrameLine& f, DPT p1, DPT p2, CIRL* a, CIRL* b) { return f.Unite(&p1, &p2, a, b); }
};

namespace frame_test {

constexpr double kTurn = 6.2831853071796;
constexpr double kHalfTurn = 3.1415926535898;

inline LINE Line(double x1, double y1, double x2, double y2, int32_t id = 0) {
    LINE l = listcommon::testing::MakeLine(0, x1, y1, x2, y2);
    l.header.id = id;
    l.header.colour = 0xFF;
    l.length = std::hypot(x2 - x1, y2 - y1);  // picking skips lines no longer than 1
    l.angle = std::atan2(y2 - y1, x2 - x1);
    return l;
}

inline CIRL Circle(double x, double y, double r, double start = 0, double end = kTurn) {
    CIRL c = listcommon::testing::MakeCircle(0, x, y, r, start, end);
    c.header.colour = 0xFF00;
    return c;
}

// The frame as a test reaches it: the protected display-list fill.
class TestFrame : public CFrameLine {
public:
    // The display list filled from empty with the display copies of the
    // given base figures (fewer than 100 of each kind).
    void Show(const std::vector<LINE>& lines, const std::vector<CIRL>& circles) {
        CZemInfo zem;
        std::vector<LINE> shown_lines;
        for (const LINE& l : lines) {
            LINE s = l;
            zem.BasToDspLine(&l, &s);
            shown_lines.push_back(s);
        }
        std::vector<CIRL> shown_circles;
        for (const CIRL& c : circles) {
            CIRL s = c;
            zem.BasToDspCircle(&c, &s);
            shown_circles.push_back(s);
        }
        for (int kind : {kDspLines, kDspCircles}) {
            data.count[kind] = 0;
            data.window[kind] = 0;
            data.page[kind] = 0;
        }
        if (!shown_lines.empty()) SaveLine(static_cast<int>(shown_lines.size()), shown_lines.data());
        data.count[kDspLines] = static_cast<int32_t>(shown_lines.size());
        EofLine();
        if (!shown_circles.empty())
            SaveCircle(static_cast<int>(shown_circles.size()), shown_circles.data());
        data.count[kDspCircles] = static_cast<int32_t>(shown_circles.size());
        EofCircle();
    }
};

class FrameTest : public ::testing::Test {
protected:
    static constexpr HWND kWindow = 0x7f17;

    void SetUp() override {
        listcommon::testing::UsePlainDrawing(3);
        _TABLE* t = CZemInfo::_tbl;
        t->head.layers = 3;
        ASSERT_EQ(zem.AllocLocalMemory2(), 1);
        for (int l = 0; l < 3; ++l) t->layer[l].state = kStateEditable;
        CZemInfo::WndRect = RECT{0, 0, 420, 297};
        CZemInfo::Move = MV_DSP{0, 0};
        CZemInfo::f_dsp.x = CZemInfo::f_dsp.y = 0;
        saved_cross_ = CDisplayList::R_CROSS;
        CDisplayList::R_CROSS = 5;
        const std::string name = "DisplayList.frame." + std::to_string(getpid()) + "." +
                                 std::to_string(++maps_);
        ASSERT_EQ(frame.AllocateMemory(name.c_str(), 200, 200, 200, 200, 200, 200, 200, 200), 1);
        listcommon::testing::BindDrawingWindow(kWindow, &surface);
        frame.Clear();
    }
    void TearDown() override {
        frame.Clear();
        listcommon::testing::BindDrawingWindow(kWindow, nullptr);
        frame.FreeMemory();
        CDisplayList::ClearDisplayFailed();
        CDisplayList::R_CROSS = saved_cross_;
    }

    // The window pixel that shows a base point of group 0.
    POINT At(double x, double y) {
        PTDT base{};
        base.x = x;
        base.y = y;
        PTDT shown = base;
        zem.BasToDspPoint(&base, &shown);
        return POINT{static_cast<LONG>(std::lround(shown.x)), static_cast<LONG>(std::lround(shown.y))};
    }

    int Pick(double x, double y) { return frame.SelectFigure(At(x, y)); }

    CZemInfo zem;
    TestFrame frame;
    CRecordingSurface surface{420, 297};
    int16_t saved_cross_ = 0;

private:
    static inline int maps_ = 0;
};

// Two points within a small distance.
inline ::testing::AssertionResult Near(const DPT& got, double x, double y, double tol = 1e-6) {
    if (std::fabs(got.x - x) <= tol && std::fabs(got.y - y) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << got.x << ", " << got.y << ") is not (" << x << ", "
                                         << y << ")";
}

inline ::testing::AssertionResult LineIs(const LINE& l, double x1, double y1, double x2, double y2,
                                         double tol = 1e-6) {
    const bool same = std::fabs(l.x1 - x1) <= tol && std::fabs(l.y1 - y1) <= tol &&
                      std::fabs(l.x2 - x2) <= tol && std::fabs(l.y2 - y2) <= tol;
    const bool reversed = std::fabs(l.x1 - x2) <= tol && std::fabs(l.y1 - y2) <= tol &&
                          std::fabs(l.x2 - x1) <= tol && std::fabs(l.y2 - y1) <= tol;
    if (same || reversed) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "line (" << l.x1 << ", " << l.y1 << ")-(" << l.x2 << ", "
                                         << l.y2 << ") is not (" << x1 << ", " << y1 << ")-(" << x2
                                         << ", " << y2 << ")";
}

}  // namespace frame_test
