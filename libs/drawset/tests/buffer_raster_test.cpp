// The buffer painters on the raster surface: what an XOR drag leaves in
// real pixels, and a selected block against its golden image
// (tests/golden/README.md tells how to make it anew).
#include <QImage>
#include <QString>

#include <cstdlib>
#include <vector>

#include "buffer_fixture.h"
#include "platform/raster_surface.h"
#include "platform/thread_pool.h"
#include "golden_image.h"

namespace drawset_buffer_test {
namespace buffer_raster_test {
namespace {

class RasterTest : public BufferTest {
protected:
    void SetUp() override {
        BufferTest::SetUp();
        SetWindowSurface(kBufferWindow, &raster);
        CZemInfo::ms.pt[0] = DPT{0, 0};
        CZemInfo::f_dsp.repainted = 1;
    }
    void TearDown() override {
        SetWindowSurface(kBufferWindow, &surface);
        BufferTest::TearDown();
    }

    // Lines, a circle, an arc, an ellipse and points of two shapes; no text,
    // so that fonts do not matter.
    void PutSelection() {
        Put<LINE>({MakeLine(-120, -80, -20, -30), MakeLine(-100, 40, 60, 40, kBlue),
                   MakeLine(20, -90, 20, 90, kWhite)});
        CIRL arc = MakeCircle(80, -20, 30, kBlue);
        arc.start = 0.3;
        arc.end = 2.5;
        Put<CIRL>({MakeCircle(-60, 30, 20), arc});
        Put<DAEN>({MakeEllipse(100, 60, 60, 24)});
        Put<PTDT>({MakePoint(-150, 80, kPointDot), MakePoint(-130, 80, kPointCross)});
    }

    QImage Pixels() const { return raster.Image().convertToFormat(QImage::Format_RGB32); }

    CRasterSurface raster{420, 300};
};

TEST_F(RasterTest, AnXorDragRestoresEveryPixelWhenErased) {
    CZemInfo::WndRect = RECT{0, 0, 420, 300};
    PutSelection();
    EXPECT_EQ(buffer.PrtWrkList1(static_cast<unsigned long>(-1)), 1);
    EXPECT_EQ(buffer.PrtRectWrkList1(4), 1);
    const QImage before = Pixels();
    const DPT cursors[] = {{210, 150}, {230, 140}, {230, 140}, {250, 170}, {180, 120}};
    double angle = 0;
    for (const DPT& at : cursors) {
        DPT cursor = at;
        angle += 0.35;
        EXPECT_EQ(buffer.DragWrkList(&cursor, -1, -1, 1.3, 0.8, angle), 1);
        EXPECT_NE(Pixels(), before);
    }
    CClientDC dc(kBufferWindow);
    dc.SetROP2(R2_NOT);
    EXPECT_EQ(buffer.DragWrkList(&dc), 1);
    EXPECT_EQ(Pixels(), before);
}

// A selection of some thousand lines, circles and walls: enough for a step
// to paint its image in pieces on the pool's threads, where it has more
// than one, and to take the last image away by the primitives it kept.
// Whichever way an image goes (the next step, a command's own erase, a
// step after the window was repainted in another view and the image drawn
// again there), the pixels come back as they were under it.
TEST_F(RasterTest, ALargeDragImageGoesExactlyWhicheverWayItIsTakenAway) {
    CZemInfo::WndRect = RECT{0, 0, 420, 300};
    std::vector<LINE> lines;
    const COLORREF colours[] = {kRed, kBlue, kWhite};
    for (int i = 0; i < 1300; ++i) {
        const double x = -140 + (i % 47) * 6.1, y = -95 + (i / 47) * 7.3;
        lines.push_back(MakeLine(x, y, x + 3 + i % 5, y + 2 - i % 3, colours[i % 3]));
    }
    std::vector<CIRL> circles;
    for (int i = 0; i < 150; ++i) circles.push_back(MakeCircle(-120 + (i % 15) * 17, -80 + (i / 15) * 17, 2 + i % 6));
    Put<LINE>(lines);
    Put<CIRL>(circles);
    SizeObjects({{kObjWall, 60}});
    std::vector<WALL> walls(60);
    for (size_t w = 0; w < walls.size(); ++w) {
        const double y = -90 + static_cast<double>(w) * 3;
        for (int side = 0; side < 2; ++side) {
            for (int k = 0; k < 4; ++k) walls[w].frame[side].straight.lines[k] = MakeLine(-60, y + k, 60, y + k + side);
        }
    }
    PutObjects<WALL>(kObjWall, walls);
    const auto step = [&](double x, double y) {
        DPT cursor{x, y};
        EXPECT_EQ(buffer.DragWrkList(&cursor), 1);
    };
    const auto invert = [&] {
        CClientDC dc(kBufferWindow);
        dc.SetROP2(R2_NOT);
        EXPECT_EQ(buffer.DragWrkList(&dc), 1);
    };
    for (const int threads : {1, 4}) {
        SCOPED_TRACE(threads);
        korvo_threads::SetThreadCount(threads);
        CZemInfo::Move = MV_DSP{0, 0};
        raster.FillRect(RECT{0, 0, 420, 300}, kWhite, GdiState{});
        EXPECT_EQ(buffer.PrtWrkList1(static_cast<unsigned long>(-1)), 1);
        const QImage before = Pixels();
        CZemInfo::f_dsp.repainted = 1;
        step(210, 150);
        const QImage first = Pixels();
        EXPECT_NE(first, before);
        step(223, 141);
        step(223, 141);
        step(198, 166);
        EXPECT_NE(Pixels(), first);
        step(210, 150);
        EXPECT_EQ(Pixels(), first) << "each step leaves only its own image";
        // A command takes the image off itself.
        invert();
        CZemInfo::f_dsp.repainted = 1;
        EXPECT_EQ(Pixels(), before);
        // The view moves under the drag: the window is painted afresh and
        // the image drawn again there, and the next step takes that away.
        step(205, 160);
        CZemInfo::Move = MV_DSP{37, -21};
        raster.FillRect(RECT{0, 0, 420, 300}, kWhite, GdiState{});
        EXPECT_EQ(buffer.PrtWrkList1(static_cast<unsigned long>(-1)), 1);
        const QImage panned = Pixels();
        invert();
        CZemInfo::f_dsp.repainted = 0;
        step(230, 120);
        step(190, 140);
        invert();
        EXPECT_EQ(Pixels(), panned);
    }
    korvo_threads::SetThreadCount(0);
    CZemInfo::Move = MV_DSP{0, 0};
}

// A block painted into the drawing's pixels leaves out the circles and
// ellipses the window's repaint leaves out, its own and those of its
// composite objects: a radius of a pixel or less, an axis under a pixel.
TEST_F(RasterTest, ABlockPaintsNoCurveThatARepaintLeavesOut) {
    CZemInfo::WndRect = RECT{0, 0, 420, 300};
    const double pixel = 400.0 / (Shown(400, 0).x - Shown(0, 0).x);  // base units
    CIRL arc = MakeCircle(-40, 0, 1.0 * pixel);
    arc.start = 0;
    arc.end = 3;
    DAEN flat = MakeEllipse(40, 0, 6 * pixel, 0.8 * pixel);
    SIGN sign{};
    sign.counts.circle_count = 1;
    sign.circles[0] = MakeCircle(0, 40, 0.5 * pixel);
    SizeObjects({{kObjSign, 1}});
    PutObjects<SIGN>(kObjSign, {sign});
    const auto inked = [&] {
        raster.FillRect(RECT{0, 0, 420, 300}, kWhite, GdiState{});
        EXPECT_EQ(buffer.PrtWrkList1(static_cast<unsigned long>(-1)), 1);
        EXPECT_EQ(buffer.PrtWrkList2(static_cast<unsigned long>(-1)), 1);
        const QImage shown = Pixels();
        int n = 0;
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) n += (shown.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF ? 1 : 0;
        }
        return n;
    };
    Put<CIRL>({MakeCircle(0, 0, 0.6 * pixel), arc});
    Put<DAEN>({flat});
    EXPECT_EQ(inked(), 0);
    // A circle of a pixel and a half is painted.
    Put<CIRL>({MakeCircle(0, 0, 0.6 * pixel), arc, MakeCircle(0, -40, 1.5 * pixel)});
    EXPECT_GT(inked(), 0);
}

TEST_F(RasterTest, ASelectedBlockMatchesItsGoldenImage) {
    CZemInfo::WndRect = RECT{0, 0, 420, 300};
    PutSelection();
    EXPECT_EQ(buffer.PrtWrkList1(static_cast<unsigned long>(-1)), 1);
    EXPECT_EQ(buffer.PrtSelectedData1(1), 1);
    EXPECT_EQ(buffer.PrtRectWrkList1(4), 1);

    EXPECT_TRUE(korvo_testing::MatchesGoldenImage(raster.Image(), QStringLiteral(KORVO_DRAWSET_GOLDEN_DIR "/selected_block.png")));

    // Taken away as the commands do: rectangle, marks, block 1 again.
    EXPECT_EQ(buffer.PrtRectWrkList1(2), 1);
    EXPECT_EQ(buffer.PrtSelectedData1(2), 1);
    EXPECT_EQ(buffer.PrtWrkList1(static_cast<unsigned long>(-1)), 1);
    const QImage plain = Pixels();
    int magenta = 0;
    for (int y = 0; y < plain.height(); ++y) {
        for (int x = 0; x < plain.width(); ++x) {
            magenta += (plain.pixel(x, y) & 0xFFFFFF) == 0xFF00FF ? 1 : 0;
        }
    }
    EXPECT_EQ(magenta, 0);
}

}  // namespace
}  // namespace buffer_raster_test
}  // namespace drawset_buffer_test
