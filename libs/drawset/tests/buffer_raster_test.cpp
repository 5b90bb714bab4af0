// The buffer painters on the raster surface: what an XOR drag leaves in
// real pixels, and a selected block against its golden image
// (tests/golden/README.md tells how to make it anew).
#include <QImage>
#include <QString>

#include <cstdlib>

#include "buffer_fixture.h"
#include "platform/raster_surface.h"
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
