// The guide's signs on the raster surface: a mouse move's erase and draw
// leave every pixel as it was, also at the window's edge, and a cleared
// sign record draws nothing.
#include <gtest/gtest.h>

#include <QImage>

#include "draw/draw.h"
#include "navigate/navigate.h"
#include "platform/raster_surface.h"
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
        EXPECT_EQ(CNavigate::PrtSign(&dc), 1);
        const POINT held{CDisplayList::sgn_navi.sign_a, CDisplayList::sgn_navi.sign_b};
        EXPECT_EQ(CNavigate::PrtSign(&dc, held), 1);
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
    CNavigate::buf_navi = MSG_NAVI{};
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

}  // namespace
