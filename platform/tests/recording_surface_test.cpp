/*
 * Draws through a device context onto a surface that records primitives, then checks the three
 * views the surface gives of them. The log keeps every primitive in the order drawn. XorLeft keeps
 * the R2_NOT primitives that no equal one has cancelled, and Visible puts the copy-mode primitives
 * before those. The attributes come from the pen, brush, font and text colour selected in the
 * context when the call is made.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "platform/dc.h"

namespace {

using Kind = CRecordingSurface::Kind;

// The surface is declared first because the context is built on its address and has to go before
// it.
class RecordingTest : public ::testing::Test {
protected:
    CRecordingSurface surface{200, 100};
    CDC dc{&surface};

    // The move leaves no entry of its own, so one call adds one primitive with two points.
    void Line(int x0, int y0, int x1, int y1) {
        dc.MoveTo(x0, y0);
        dc.LineTo(x1, y1);
    }
};

TEST_F(RecordingTest, XorImageDrawnTwiceLeavesTheScreen) {
    dc.SetROP2(R2_NOT);
    Line(0, 0, 10, 10);
    Line(5, 5, 20, 5);
    EXPECT_EQ(surface.XorLeft().size(), 2u);
    Line(0, 0, 10, 10);
    ASSERT_EQ(surface.XorLeft().size(), 1u);
    // The first line's pair has cancelled, so what is left is the line that ends at x = 20.
    EXPECT_EQ(surface.XorLeft()[0].points[1].x, 20);
    Line(5, 5, 20, 5);
    EXPECT_TRUE(surface.XorLeft().empty());
    EXPECT_TRUE(surface.Visible().empty());
    // Cancelling affects only the views; the log still holds all four lines.
    EXPECT_EQ(surface.Log().size(), 4u);
}

TEST_F(RecordingTest, XorPrimitivesCancelOnlyWhenEqualInEveryAttribute) {
    dc.SetROP2(R2_NOT);
    Line(0, 0, 10, 10);
    Line(10, 10, 0, 0);  // the other way round is another primitive
    CPen red(PS_SOLID, 1, RGB(255, 0, 0));
    CPen* old = dc.SelectObject(&red);
    Line(0, 0, 10, 10);  // another colour
    dc.SelectObject(old);
    CPen wide(PS_SOLID, 3, RGB(0, 0, 0));
    dc.SelectObject(&wide);
    Line(0, 0, 10, 10);  // another width
    // Four lines were drawn and no two are equal, so none cancels.
    EXPECT_EQ(surface.XorLeft().size(), 4u);
}

TEST_F(RecordingTest, CopyPrimitivesStayBeforeTheXorOnes) {
    dc.Rectangle(0, 0, 10, 10);
    dc.SetROP2(R2_NOT);
    dc.Ellipse(0, 0, 10, 10);
    dc.SetROP2(R2_COPYPEN);
    dc.Rectangle(0, 0, 10, 10);  // drawn twice in copy mode: both stay
    // Drawn as rectangle, ellipse, rectangle, but the XOR ellipse is moved to the end. A rectangle
    // is recorded as a polygon.
    const auto visible = surface.Visible();
    ASSERT_EQ(visible.size(), 3u);
    EXPECT_EQ(visible[0].kind, Kind::Polygon);
    EXPECT_EQ(visible[1].kind, Kind::Polygon);
    EXPECT_EQ(visible[2].kind, Kind::Ellipse);
    EXPECT_EQ(visible[2].rop2, R2_NOT);
    surface.Clear();
    EXPECT_TRUE(surface.Log().empty());
    EXPECT_TRUE(surface.Visible().empty());
}

TEST_F(RecordingTest, LogHoldsEachKindWithItsAttributes) {
    CPen pen;
    pen.CreateUserPen(2, RGB(1, 2, 3), {5, 1});
    CBrush brush(RGB(4, 5, 6));
    dc.SelectObject(&pen);
    dc.SelectObject(&brush);
    dc.SetTextColor(RGB(7, 8, 9));
    LOGFONTA lf{};
    lf.lfHeight = -20;
    std::strcpy(lf.lfFaceName, "Mincho");
    CFont font;
    font.CreateFontIndirect(&lf);
    dc.SelectObject(&font);

    const POINT pts[3] = {{1, 1}, {8, 1}, {8, 6}};
    dc.Polyline(pts, 3);
    dc.Polygon(pts, 3);
    dc.Ellipse(1, 2, 11, 12);
    dc.Arc(1, 2, 11, 12, 11, 7, 6, 2);
    const RECT r{2, 3, 4, 5};
    dc.FillRect(&r, &brush);
    dc.SetPixel(3, 4, RGB(10, 11, 12));
    dc.TextOut(5, 6, "text");
    // BITMAPINFO declares a single colour, while one bit per pixel needs two, so the header and
    // both colours are laid out here. Rows are padded to four bytes, which makes two rows the
    // eight bytes below.
    struct {
        BITMAPINFOHEADER header;
        RGBQUAD colours[2];
    } info{{sizeof(BITMAPINFOHEADER), 2, 2, 1, 1, BI_RGB, 0, 0, 0, 0, 0}, {}};
    const BYTE bits[8] = {};
    dc.StretchDIBits(20, 30, 4, 4, 0, 0, 2, 2, bits, reinterpret_cast<const BITMAPINFO*>(&info),
                     DIB_RGB_COLORS, SRCCOPY);

    const auto& log = surface.Log();
    ASSERT_EQ(log.size(), 8u);
    const Kind kinds[] = {Kind::Polyline, Kind::Polygon, Kind::Ellipse, Kind::Arc,
                          Kind::FillRect, Kind::Pixel,   Kind::Text,    Kind::Bitmap};
    for (size_t i = 0; i < log.size(); ++i) EXPECT_EQ(log[i].kind, kinds[i]) << i;

    EXPECT_EQ(log[0].points.size(), 3u);
    EXPECT_EQ(log[0].penStyle, PS_USERSTYLE);
    EXPECT_EQ(log[0].penWidth, 2);
    EXPECT_EQ(log[0].dashes, (std::vector<DWORD>{5, 1}));
    EXPECT_EQ(log[0].colour, RGB(1, 2, 3));
    EXPECT_FALSE(log[0].filled);
    EXPECT_TRUE(log[1].filled);
    EXPECT_EQ(log[1].fill, RGB(4, 5, 6));
    EXPECT_EQ(log[2].box.right, 11);
    // An arc's points are its start (11, 7) and its end (6, 2), not its box.
    EXPECT_EQ(log[3].points[0].x, 11);
    EXPECT_EQ(log[3].points[1].y, 2);
    // The brush's colour is recorded as the primitive's own colour here, where the polygon above
    // has it as its fill.
    EXPECT_EQ(log[4].colour, RGB(4, 5, 6));
    EXPECT_EQ(log[5].colour, RGB(10, 11, 12));
    EXPECT_EQ(log[6].text, "text");
    EXPECT_EQ(log[6].colour, RGB(7, 8, 9));
    EXPECT_STREQ(log[6].font.lfFaceName, "Mincho");
    EXPECT_EQ(log[7].box.left, 20);
    // The box ends at top plus height, 30 + 4.
    EXPECT_EQ(log[7].box.bottom, 34);
}

TEST_F(RecordingTest, TextExtentAndPixels) {
    LOGFONTA lf{};
    lf.lfHeight = -20;
    CFont font;
    font.CreateFontIndirect(&lf);
    dc.SelectObject(&font);
    // The literal is split because "a" and "b" are hex digits and would be read as part of the
    // escape. With no width given each byte takes half the height of 20, and the two-byte
    // character counts twice.
    EXPECT_EQ(dc.GetTextExtent("\x82\xA0" "ab").cx, 40);  // four bytes of 10
    EXPECT_EQ(dc.GetTextExtent("ab").cy, 20);
    lf.lfWidth = 3;
    font.CreateFontIndirect(&lf);
    dc.SelectObject(&font);
    // Now the given width counts: two bytes of 3.
    EXPECT_EQ(dc.GetTextExtent("ab").cx, 6);
    EXPECT_EQ(surface.GetPixel(5, 5), RGB(255, 255, 255));
    // The surface is 200 wide, so the last column is 199.
    EXPECT_EQ(surface.GetPixel(200, 5), CLR_INVALID);
}

}  // namespace
