// The guide's signs on the raster surface: a mouse move's erase and draw
// leave every pixel as it was, also at the window's edge, and a cleared
// sign record draws nothing. Which signs are shown is the guide's own:
// callers clearing its buffer do not make it forget one, a paint of the
// window does, so that no sign is left behind or inverted twice.
#include <gtest/gtest.h>

#include <QImage>
#include <vector>

#include "draw/draw.h"
#include "navigate/navigate.h"
#include "platform/raster_surface.h"
#include "platform/window.h"
#include "viewset/viewset.h"

namespace {

constexpr int kWidth = 80, kHeight = 60;

int DifferingPixels(const QImage& a, const QImage& b) {
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) n += a.pixel(x, y) != b.pixel(x, y);
    return n;
}

// Bands of several colours, so that an inverted pixel never looks like its
// neighbour.
void PaintBands(CRasterSurface& s) {
    GdiState copy;
    const COLORREF colours[] = {RGB(255, 255, 255), RGB(10, 120, 200), RGB(250, 200, 0), RGB(0, 0, 0)};
    for (int x = 0, i = 0; x < kWidth; x += 3, ++i) s.FillRect(RECT{x, 0, x + 3, kHeight}, colours[i % 4], copy);
}

class SignTest : public ::testing::Test {
protected:
    void SetUp() override {
        CNavigate::buf_navi = MSG_NAVI{};
        CDisplayList::sgn_navi = SGN_NAVI{};
        CNavigate::WindowPainted(kNoWindow);
    }
    void TearDown() override { SetUp(); }
    // What Seek keeps for a found point.
    static void Found(double x, double y) {
        MSG_NAVI& keep = CNavigate::buf_navi;
        keep.found = 1;
        keep.fresh = 1;
        keep.point = DPT{x, y};
    }
};

TEST_F(SignTest, EveryMoveRestoresThePixelsOfThePreviousOne) {
    struct Move {
        DPT found;
        POINT cursor;
    };
    // In the middle, across the edges and at the corner.
    const Move moves[] = {{{40, 30}, {42, 33}}, {{1, 2}, {79, 59}}, {{0, 59}, {1, 1}}, {{78, 0}, {77, 58}}};
    CRasterSurface surface(kWidth, kHeight);
    PaintBands(surface);
    const QImage before = surface.Image();
    CDC dc(&surface);
    dc.SetROP2(R2_NOT);
    for (const Move& m : moves) {
        SCOPED_TRACE(m.cursor.x);
        Found(m.found.x, m.found.y);
        EXPECT_EQ(CNavigate::PrtSign(&dc), 1);
        EXPECT_EQ(CNavigate::PrtSign(&dc, m.cursor), 1);
        EXPECT_EQ(CDisplayList::sgn_navi.sign_a, m.cursor.x);
        EXPECT_EQ(CDisplayList::sgn_navi.sign_b, m.cursor.y);
        EXPECT_GT(DifferingPixels(surface.Image(), before), 0) << "no sign was drawn";
        // The next move takes both signs off first.
        EXPECT_EQ(CNavigate::TakeSignsOff(&dc), 1);
        EXPECT_FALSE(CNavigate::SquareShown() || CNavigate::CrossShown());
        EXPECT_EQ(DifferingPixels(surface.Image(), before), 0);
    }
    EXPECT_EQ(dc.GetROP2(), R2_NOT);
}

TEST_F(SignTest, AMoveWithoutEraseStillLeavesOneSquare) {
    CRasterSurface surface(kWidth, kHeight);
    PaintBands(surface);
    CDC dc(&surface);
    dc.SetROP2(R2_NOT);
    Found(20, 20);
    CNavigate::PrtSign(&dc);
    const QImage first = surface.Image();
    // A second find drawn without the erase: the first square goes.
    Found(50, 40);
    CNavigate::PrtSign(&dc);
    CRasterSurface only(kWidth, kHeight);
    PaintBands(only);
    CDC other(&only);
    other.SetROP2(R2_NOT);
    CNavigate::WindowPainted(kNoWindow);
    Found(50, 40);
    CNavigate::PrtSign(&other);
    EXPECT_EQ(DifferingPixels(surface.Image(), only.Image()), 0);
    EXPECT_GT(DifferingPixels(first, only.Image()), 0);
}

TEST_F(SignTest, NothingKeptOrClearedDrawsNothing) {
    CRasterSurface surface(kWidth, kHeight);
    PaintBands(surface);
    const QImage before = surface.Image();
    CDC dc(&surface);
    dc.SetROP2(R2_NOT);
    // No point found; then the sign point of a cleared record.
    EXPECT_EQ(CNavigate::PrtSign(&dc), 0);
    EXPECT_EQ(CNavigate::PrtSign(&dc, POINT{0, 0}), 0);
    EXPECT_EQ(CNavigate::PrtSign(nullptr), 0);
    EXPECT_EQ(DifferingPixels(surface.Image(), before), 0);
    // Without a window of Create there is nothing to take off.
    EXPECT_EQ(CNavigate::UnPrtSign(), 0);
    EXPECT_EQ(CNavigate::UnPrtSign(POINT{5, 5}), 0);
}

// A window of its own on the raster surface, as the drawing window is.
class ShownSignTest : public SignTest {
protected:
    static constexpr HWND kWindow = 0x4e61;
    void SetUp() override {
        SignTest::SetUp();
        PaintBands(surface);
        SetWindowSurface(kWindow, &surface);
        before = surface.Image();
        SetWindowRequestHook([this](const WindowRequest& r) {
            if (r.kind == WindowRequest::Kind::kInvalidate && r.window == kWindow) asked.push_back(r.rect);
        });
    }
    void TearDown() override {
        SetWindowRequestHook(nullptr);
        SetWindowSurface(kWindow, nullptr);
        SignTest::TearDown();
    }
    // Both signs drawn as a move draws them: the square on a found point,
    // the cross at the cursor.
    void Show(DPT found, POINT cursor) {
        CClientDC dc(kWindow);
        dc.SetROP2(R2_NOT);
        Found(found.x, found.y);
        CNavigate::PrtSign(&dc);
        CNavigate::PrtSign(&dc, cursor);
    }
    // The window painted afresh over `area` (null: whole).
    void Paint(const RECT* area) {
        PaintBands(surface);
        CNavigate::WindowPainted(kWindow, area);
    }
    int TakeOff() {
        CClientDC dc(kWindow);
        dc.SetROP2(R2_NOT);
        return CNavigate::TakeSignsOff(&dc);
    }
    CRasterSurface surface{kWidth, kHeight};
    QImage before;
    std::vector<RECT> asked;
};

TEST_F(ShownSignTest, ClearingTheGuidesBufferForgetsNoSign) {
    // As a module's click clears the buffer (and the sign point) while the
    // move's signs are still shown.
    Show({20, 20}, POINT{50, 40});
    CNavigate::buf_navi = MSG_NAVI{};
    CDisplayList::sgn_navi = SGN_NAVI{};
    EXPECT_EQ(TakeOff(), 1);
    EXPECT_EQ(DifferingPixels(surface.Image(), before), 0);
    // Through the window's own context, as the dispatcher takes them off.
    Show({30, 30}, POINT{10, 10});
    CNavigate::buf_navi = MSG_NAVI{};
    EXPECT_EQ(CNavigate::UnPrtSign(), 1);
    EXPECT_EQ(CNavigate::UnPrtSign(POINT{0, 0}), 1) << "the cross wherever it is";
    EXPECT_EQ(DifferingPixels(surface.Image(), before), 0);
}

TEST_F(ShownSignTest, APaintForgetsTheSignsSoNothingIsInvertedBackOntoIt) {
    Show({20, 20}, POINT{50, 40});
    Paint(nullptr);
    EXPECT_FALSE(CNavigate::SquareShown() || CNavigate::CrossShown());
    EXPECT_EQ(TakeOff(), 0);
    EXPECT_EQ(CNavigate::UnPrtSign(), 0);
    EXPECT_EQ(CNavigate::UnPrtSign(POINT{50, 40}), 0);
    EXPECT_EQ(DifferingPixels(surface.Image(), before), 0);
    // The next move draws its signs once and takes them off again.
    Show({20, 20}, POINT{50, 40});
    EXPECT_GT(DifferingPixels(surface.Image(), before), 0);
    EXPECT_EQ(TakeOff(), 1);
    EXPECT_EQ(DifferingPixels(surface.Image(), before), 0);
    // A paint of another window leaves them shown.
    Show({20, 20}, POINT{50, 40});
    CNavigate::WindowPainted(0x4e62);
    EXPECT_TRUE(CNavigate::SquareShown() && CNavigate::CrossShown());
}

TEST_F(ShownSignTest, ASignIsTakenOffTheWindowItWasDrawnOn) {
    constexpr HWND kOther = 0x4e63;
    CRasterSurface other(kWidth, kHeight);
    PaintBands(other);
    const QImage other_before = other.Image();
    SetWindowSurface(kOther, &other);
    Show({20, 20}, POINT{50, 40});
    {
        // As a move on the window activated since.
        CClientDC dc(kOther);
        dc.SetROP2(R2_NOT);
        EXPECT_EQ(CNavigate::TakeSignsOff(&dc), 1);
    }
    SetWindowSurface(kOther, nullptr);
    EXPECT_EQ(DifferingPixels(surface.Image(), before), 0);
    EXPECT_EQ(DifferingPixels(other.Image(), other_before), 0);
}

TEST_F(ShownSignTest, TheCrossIsShownOnceWhereverItIsAskedFor) {
    CClientDC dc(kWindow);
    dc.SetROP2(R2_NOT);
    EXPECT_EQ(CNavigate::PrtSign(&dc, POINT{30, 30}), 1);
    const QImage once = surface.Image();
    // Asked again at the same point, as a move that did not take it off.
    EXPECT_EQ(CNavigate::PrtSign(&dc, POINT{30, 30}), 0);
    EXPECT_EQ(DifferingPixels(surface.Image(), once), 0);
    // Elsewhere, it moves: one cross on the window.
    EXPECT_EQ(CNavigate::PrtSign(&dc, POINT{60, 20}), 1);
    CRasterSurface only(kWidth, kHeight);
    PaintBands(only);
    CNavigate::WindowPainted(kNoWindow);
    CDC other(&only);
    other.SetROP2(R2_NOT);
    CNavigate::PrtSign(&other, POINT{60, 20});
    EXPECT_EQ(DifferingPixels(surface.Image(), only.Image()), 0);
}

TEST_F(ShownSignTest, APartialPaintForgetsTheSignsItReachedAndAsksForTheRestOfOne) {
    struct Case {
        const char* what;
        RECT area;
        bool square_kept, cross_kept;
        size_t asked;
    };
    // The square at (20, 20), the cross at (60, 40).
    const Case cases[] = {
        {"over the square only", {0, 0, 40, 35}, false, true, 0},
        {"over neither", {0, 50, 30, 60}, true, true, 0},
        {"over both", {0, 0, 80, 60}, false, false, 0},
        {"across the cross", {55, 0, 80, 60}, true, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        asked.clear();
        Show({20, 20}, POINT{60, 40});
        // The area filled afresh, the rest of the window as it was.
        GdiState copy;
        surface.FillRect(c.area, RGB(255, 255, 255), copy);
        CNavigate::WindowPainted(kWindow, &c.area);
        EXPECT_EQ(CNavigate::SquareShown(), c.square_kept);
        EXPECT_EQ(CNavigate::CrossShown(), c.cross_kept);
        ASSERT_EQ(asked.size(), c.asked);
        if (!asked.empty()) {
            // The cross's whole box, which the area did not hold.
            const RECT& r = asked[0];
            EXPECT_TRUE(r.left <= 55 && r.right > 65 && r.top <= 35 && r.bottom > 45);
        }
        TakeOff();
        Paint(nullptr);
    }
}

}  // namespace
