// Repainting the drawing window from the display list.
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <QImage>

#include <gtest/gtest.h>

#include "IsoLineList/IsoLineList.h"
#include "bitmapset/bitmapset.h"
#include "hatchset/hatchset.h"
#include "labelset/labelset.h"
#include "platform/raster_surface.h"
#include "platform/thread_pool.h"
#include "redraw_fixture.h"
#include "splineset/splineset.h"
#include "golden_image.h"

namespace drawset_test {
namespace redraw_test {
namespace {

using listcommon::testing::MakeCircle;
using listcommon::testing::MakeLine;

// Each kind of figure gets its own colour, since the tests find a figure in the recorded log by
// colour alone. A COLORREF holds red in its lowest byte, so 0x0000FF is pure red. Two kinds
// sharing a colour would make an index found in the log ambiguous.
constexpr COLORREF kFill = 0x00AA00;
constexpr COLORREF kPoint = 0x654321;
constexpr COLORREF kLine = 0x0000FF;
constexpr COLORREF kCircle = 0x0000CC;
constexpr COLORREF kEllipse = 0x00CC00;
constexpr COLORREF kArrow = 0xAA0000;
constexpr COLORREF kLabelArrow = 0x0000AA;
constexpr COLORREF kText = 0x00AAAA;
constexpr COLORREF kSpline = 0x123456;
constexpr COLORREF kContour = 0x345612;

// Builds drawings through the element lists and repaints them by way of the display list. The Add
// helpers return void because gtest's ASSERT macros need that; a failed ASSERT ends the helper it
// stands in, not the calling test, which runs on with that figure missing.
class PaintTest : public RedrawTest {
protected:
    // A solid fill through `corners` (base coordinates of group 0, layer 1).
    static void AddSolidHatching(const std::vector<DPT>& corners, COLORREF colour) {
        // The points start zeroed, so the header fields not set below stay 0. The vector is local
        // and HATCH takes a plain pointer to it, so that pointer is good only until this helper
        // returns.
        std::vector<PTDT> points(corners.size());
        for (size_t k = 0; k < corners.size(); ++k) {
            points[k].header.layer = 1;
            points[k].header.colour = static_cast<int32_t>(colour);
            points[k].x = corners[k].x;
            points[k].y = corners[k].y;
        }
        HATCH solid{};
        solid.head.pattern = kHatchSolidFill;
        solid.point_count = static_cast<int32_t>(points.size());
        solid.points = points.data();
        ASSERT_EQ(CHatchingList().MakeHatching(&solid), 1);
    }
    // The control points come by value so that their data() is writable and fits the non-const
    // pointer in SPLN; the pointer ends with the call.
    static void AddSpline(std::vector<DPT> controls, COLORREF colour) {
        SPLN spline{};
        spline.header.layer = 1;
        spline.header.colour = static_cast<int32_t>(colour);
        spline.count = static_cast<int32_t>(controls.size());
        spline.points = controls.data();
        ASSERT_EQ(CSplineList().MakeSpline(&spline), 1);
    }
    // A contour line of one curved piece through three vertices.
    static void AddCurvedContour(double x, double y, COLORREF colour) {
        // Zeroing leaves the kind of the first and last vertex at 0, so the middle one alone marks
        // the curve. With x = 20 and y = -100 the piece runs (20, -100), (40, -80), (60, -100).
        CONTOUR_VERTEX v[3] = {};
        v[0].point = {x, y};
        v[1].kind = kContourSplineMiddle;
        v[1].point = {x + 20, y + 20};
        v[2].point = {x + 40, y};
        CONTOUR c{};
        c.head.header.layer = 1;
        c.head.header.colour = static_cast<int32_t>(colour);
        c.head.vertex_count = 3;
        c.vertices = v;
        ASSERT_EQ(CIsoLineList().MakeContour(&c), 1);
    }
    static void AddLabelWithHeads(double x, double y, COLORREF colour) {
        DPT leader[2] = {{x, y}, {x + 30, y + 10}};
        LABEL label{};
        label.header.layer = 1;
        label.header.colour = static_cast<int32_t>(colour);
        label.leader_count = 2;
        label.leader_points = leader;
        label.arrow = FilledHeads(leader[0], leader[1], static_cast<int32_t>(colour));
        // This must follow the assignment from FilledHeads, which would otherwise overwrite the
        // zero with its own second kind.
        label.arrow.kind2 = 0;
        ASSERT_EQ(CLabelList().MakeLabel(&label), 1);
    }
    static LINE Line(COLORREF colour, double y) {
        LINE l = MakeLine(0, -150, y, 150, y);
        l.header.layer = 1;
        l.header.colour = static_cast<int32_t>(colour);
        return l;
    }
    static CIRL Circle(COLORREF colour, double x, double y, double r) {
        CIRL c = MakeCircle(0, x, y, r);
        c.header.layer = 1;
        c.header.colour = static_cast<int32_t>(colour);
        return c;
    }
    static DAEN Ellipse(COLORREF colour, double x, double y) {
        DAEN e{};
        e.header.layer = 1;
        e.header.colour = static_cast<int32_t>(colour);
        e.x = x;
        e.y = y;
        e.axis_x = 40;
        e.axis_y = 20;
        return e;
    }
    static PTDT Point(COLORREF colour, double x, double y) {
        PTDT p{};
        p.header.layer = 1;
        p.header.line_kind = kPointAsterisk;
        p.header.colour = static_cast<int32_t>(colour);
        p.x = x;
        p.y = y;
        p.size = 6;
        return p;
    }
    // Describes an image of 2 by 2 pixels at 24 bits in a square of side 20 whose first corner is
    // (x, y). A row takes 2 * 3 = 6 bytes, padded to 8, so `pixels` must hold 16 bytes. The result
    // points into the caller's vector, which must outlive it and must not be resized meanwhile.
    static BMPDATA Image(std::vector<uint8_t>& pixels, double x, double y) {
        BMPDATA bitmap{};
        bitmap.header.layer = 1;
        bitmap.corners[0] = {x, y};
        bitmap.corners[1] = {x + 20, y};
        bitmap.corners[2] = {x + 20, y - 20};
        bitmap.corners[3] = {x, y - 20};
        // The bytes "BM" read as a little-endian word, the mark of a bitmap file; the 40 below is
        // the size of the plain BITMAPINFOHEADER.
        bitmap.file_header.bfType = 0x4D42;
        bitmap.info_header.biSize = 40;
        bitmap.info_header.biWidth = 2;
        bitmap.info_header.biHeight = 2;
        bitmap.info_header.biPlanes = 1;
        bitmap.info_header.biBitCount = 24;
        bitmap.pixels = pixels.data();
        return bitmap;
    }

    // Rebuilds the display list from the drawing and repaints on `dc`.
    void Repaint(CDC* dc) {
        // Redraw paints from the display list, so the list has to be built first; without this
        // step, elements added since the last build would not be in it. A failure here returns
        // from Repaint only, and the test's own checks still run.
        ASSERT_EQ(painter.GetDataFromList(), 1);
        EXPECT_EQ(painter.Redraw(dc), 1);
    }
};

// Puts one figure of each kind into the drawing, repaints once and compares the places of their
// first primitives in the log. The figures are added in another order than the one expected: the
// spline and the contour go in early but must be painted last, so the order seen comes from the
// passes and not from the adding.
TEST_F(PaintTest, PassesPaintInTheirFixedOrderEachOverTheEarlierOnes) {
    AddSolidHatching({{-100, -100}, {-50, -100}, {-50, -50}, {-100, -50}}, kFill);
    std::vector<uint8_t> pixels(16, 0x40);
    BMPDATA bitmap = Image(pixels, 100, -50);
    ASSERT_EQ(CBitmapList().MakeBitmap(&bitmap), 1);
    AddSpline({{150, -50}, {160, -30}, {170, -50}}, kSpline);
    AddCurvedContour(-150, 60, kContour);
    ASSERT_EQ(CMeasureList().MakeMeasure(DimensionWithHeads(-110, static_cast<int32_t>(kArrow)).get()), 1);
    AddPoints({Point(kPoint, 200, -50)});
    AddLines({Line(kLine, -130)});
    AddCircles({Circle(kCircle, 50, 50, 20)});
    AddEllipses({Ellipse(kEllipse, 120, 80)});
    S_WORD word = zemfile_test::Word("last", 0, 100);
    word.header.layer = 1;
    word.header.colour = static_cast<int32_t>(kText);
    AddWords({word});
    // Marks() gives a reference to the painter's own table, so writing through it is all that is
    // needed to set the marks.
    VIRFIG& marks = Painter::Marks();
    marks.count = 1;
    marks.pt[0] = {0, 0};

    CClientDC dc(kViewWindow);
    Repaint(&dc);
    const auto& log = screen.Log();
    const long fill = IndexOf(log, FilledWith(kFill));
    const long image = IndexOf(log, [](const Primitive& p) { return p.kind == Kind::Bitmap; });
    const long point = IndexOf(log, DrawnIn(kPoint));
    const long line = IndexOf(log, DrawnIn(kLine));
    const long circle = IndexOf(log, DrawnIn(kCircle));
    const long ellipse = IndexOf(log, DrawnIn(kEllipse));
    const long arrow = IndexOf(log, FilledWith(kArrow));
    const long text = IndexOf(log, [](const Primitive& p) { return p.kind == Kind::Text && p.colour == kText; });
    // A mark is sought by its raster operation, because R2_NOT inverts what is on the screen and
    // the pen's colour plays no part in the result.
    const long mark = IndexOf(log, [](const Primitive& p) { return p.rop2 == R2_NOT; });
    const long spline = IndexOf(log, DrawnIn(kSpline));
    const long contour = IndexOf(log, DrawnIn(kContour));
    // This check anchors the whole chain below. With fill at 0 or more, each strict comparison
    // also proves that the later figure was found, as a negative index for a missing one could not
    // be greater than its predecessor.
    ASSERT_GE(fill, 0);
    EXPECT_LT(fill, image);
    EXPECT_LT(image, point);
    EXPECT_LT(point, line);
    EXPECT_LT(line, circle);
    EXPECT_LT(circle, ellipse);
    EXPECT_LT(ellipse, arrow);
    EXPECT_LT(arrow, text);
    EXPECT_LT(text, mark);
    // The spline and the contour are each compared with the mark but not with one another, so
    // their mutual order is left open.
    EXPECT_LT(mark, spline);
    EXPECT_LT(mark, contour) << "the curved piece of a contour line is painted with the splines";
    EXPECT_EQ(screen.XorLeft().size(), 1u) << "one virtual-figure mark stays on screen";
}

// Lists paint the filled arrowheads themselves; a repaint on a memory or
// printer context must get them there, not on the window.
TEST_F(PaintTest, FilledArrowheadsGoToTheContextOfTheRepaint) {
    ASSERT_EQ(CMeasureList().MakeMeasure(DimensionWithHeads(-110, static_cast<int32_t>(kArrow)).get()), 1);
    AddLabelWithHeads(100, 50, kLabelArrow);
    // A second recording surface, separate from the one behind the window. Whatever lands on the
    // wrong context then shows up in the wrong log, and the two arrow colours tell whether the
    // dimension or the label painted it.
    CRecordingSurface printer(800, 600);
    CDC other(&printer);
    Repaint(&other);
    EXPECT_GE(IndexOf(printer.Log(), FilledWith(kArrow)), 0);
    EXPECT_GE(IndexOf(printer.Log(), FilledWith(kLabelArrow)), 0);
    EXPECT_TRUE(screen.Log().empty());

    // Afterwards the lists paint on the drawing window again.
    EXPECT_EQ(CMeasureList().PrtFilledArrow(0), 1);
    EXPECT_GE(IndexOf(screen.Log(), FilledWith(kArrow)), 0);
}

// The ring has 3500 distinct points, the last one step short of the first. Neighbours lie about 2
// * pi * 100 / 3500 = 0.18 units apart, so the exact count at the end also shows that close
// neighbours are not merged and that the polygon is not split into parts.
TEST_F(PaintTest, AHatchingOfMoreThanThreeThousandPointsIsFilledWhole) {
    std::vector<DPT> ring;
    constexpr int kPoints = 3500;
    for (int k = 0; k < kPoints; ++k) {
        const double a = 2 * M_PI * k / kPoints;
        ring.push_back({100 * std::cos(a), 100 * std::sin(a)});
    }
    AddSolidHatching(ring, kFill);
    CClientDC dc(kViewWindow);
    Repaint(&dc);
    const long fill = IndexOf(screen.Log(), FilledWith(kFill));
    ASSERT_GE(fill, 0);
    EXPECT_EQ(screen.Log()[static_cast<size_t>(fill)].points.size(), static_cast<size_t>(kPoints));
}

// A small drawing of every kind of pass on the raster surface, against its
// golden image (tests/golden/README.md tells how to make it anew).
TEST_F(PaintTest, ASmallDrawingMatchesItsGoldenImage) {
    CRasterSurface raster(420, 300);
    // The surface is exchanged before the CClientDC is made, and WndRect is set to the same 420 by
    // 300 so that the window's size agrees with the image.
    SetWindowSurface(kViewWindow, &raster);
    CZemInfo::WndRect = RECT{0, 0, 420, 300};
    AddSolidHatching({{-150, -100}, {-90, -100}, {-90, -60}, {-150, -60}}, kFill);
    AddSpline({{-60, -100}, {-40, -60}, {-20, -100}, {0, -60}}, kSpline);
    AddCurvedContour(20, -100, kContour);
    // The dimension is kept in a variable because it is changed before it is handed to the list;
    // elsewhere the temporary lives just until the end of the MakeMeasure statement.
    auto dimension = DimensionWithHeads(-20, static_cast<int32_t>(kArrow));
    dimension->text_count = 0;  // glyphs differ from font to font
    ASSERT_EQ(CMeasureList().MakeMeasure(dimension.get()), 1);
    AddPoints({Point(kPoint, -120, 60), Point(kPoint, -100, 60)});
    // The three lines cover three cases: an ordinary colour, white on the white background, and a
    // line on kOffLayer at y = 100.
    LINE off = Line(kLine, 100);
    off.header.layer = kOffLayer;
    AddLines({Line(kLine, 40), Line(0xFFFFFF, 50), off});
    AddCircles({Circle(kCircle, 100, 60, 25)});
    AddEllipses({Ellipse(kEllipse, 150, -80)});

    CClientDC dc(kViewWindow);
    Repaint(&dc);
    // The raster is a local of this test, so the window goes back to the fixture's surface before
    // the raster is destroyed; otherwise the window would be left with a dead surface.
    SetWindowSurface(kViewWindow, &screen);

    // The directory macro must expand to a string literal, since it is joined with the file name
    // at compile time inside QStringLiteral.
    EXPECT_TRUE(korvo_testing::MatchesGoldenImage(raster.Image(), QStringLiteral(KORVO_DRAWSET_GOLDEN_DIR "/small_drawing.png")));
}

// The repaint drawn tile by tile on the pool's threads leaves every pixel
// as the repaint on one thread: every pass, dashed and wide lines, texts,
// filled arrowheads, an image, the grid, the paper border and the inverted
// virtual-figure marks, with the drawing inside the window and four times
// larger than it; through the painter and through the pan's repaint.
TEST_F(PaintTest, ATiledRepaintLeavesThePixelsOfOneThread) {
    _TABLE* table = CZemInfo::_tbl;
    table->head.drawing.grid_shown = 1;
    table->head.drawing.grid_x = table->head.drawing.grid_y = 25;
    table->head.drawing.window = kViewWindow;
    AddSolidHatching({{-150, -100}, {-90, -100}, {-90, -60}, {-150, -60}}, kFill);
    AddSpline({{-60, -100}, {-40, -60}, {-20, -100}, {0, -60}}, kSpline);
    AddCurvedContour(20, -100, kContour);
    ASSERT_EQ(CMeasureList().MakeMeasure(DimensionWithHeads(-20, static_cast<int32_t>(kArrow)).get()), 1);
    AddLabelWithHeads(100, 50, kLabelArrow);
    std::vector<uint8_t> pixels(16, 0x40);
    BMPDATA bitmap = Image(pixels, 100, -50);
    ASSERT_EQ(CBitmapList().MakeBitmap(&bitmap), 1);
    AddPoints({Point(kPoint, -120, 60), Point(kPoint, -100, 60)});
    std::vector<LINE> lines;
    // The remainders scatter the lines and change the pen from one line to the next. For k = 7 the
    // line runs from (-141, 119) to (-5, -31) with kind 1 and width 3. Every fifth line, 12 of the
    // 60, lies on kOffLayer.
    for (int k = 0; k < 60; ++k) {
        LINE l = MakeLine(0, -190 + 7 * k, -140 + (k * 37) % 280, -40 + 5 * k, 130 - (k * 23) % 260);
        l.header.layer = k % 5 == 0 ? kOffLayer : 1;
        l.header.colour = static_cast<int32_t>(RGB(k * 40 % 256, k * 90 % 256, 128));
        l.header.line_kind = static_cast<uint8_t>(k % 6);
        l.header.line_width = static_cast<uint8_t>(k % 4);
        lines.push_back(l);
    }
    // A run of one dashed pen long enough that the shares of the lines cut it.
    for (int k = 0; k < 40; ++k) {
        LINE l = MakeLine(0, -190 + 9 * k, 140 - 6 * k, 190 - 4 * k, -130 + 5 * k);
        l.header.layer = 1;
        l.header.colour = static_cast<int32_t>(RGB(10, 120, 60));
        l.header.line_kind = 2;
        lines.push_back(l);
    }
    AddLines(lines);
    // The second circle spans x from -170 to 110 and y from -130 to 150, so its outline runs
    // through a large part of the picture and not just one corner.
    AddCircles({Circle(kCircle, 100, 60, 25), Circle(kCircle, -30, 10, 140)});
    AddEllipses({Ellipse(kEllipse, 150, -80)});
    std::vector<S_WORD> words;
    for (int k = 0; k < 12; ++k) {
        S_WORD w = zemfile_test::Word(("tiles " + std::to_string(k)).c_str(), -180 + 31 * k, -120 + 23 * k);
        w.header.layer = 1;
        w.header.colour = static_cast<int32_t>(kText);
        words.push_back(w);
    }
    AddWords(words);
    // Inverted marks are the hardest case for tiles: inverting a pixel twice restores it, so a
    // mark painted by two tiles over the same pixels would vanish there and show up as a
    // difference.
    VIRFIG& marks = Painter::Marks();
    marks.count = 3;
    marks.pt[0] = {0, 0};
    marks.pt[1] = {-100, 60};
    marks.pt[2] = {64, -40};

    // Paints the drawing once on a new white-or-drawn raster of its own and returns the picture.
    // The pan route shifts by zero, so it repaints the same view; the other route rebuilds the
    // display list and calls Redraw. The thread count is set first, as it must hold for the whole
    // paint.
    const auto painted = [&](int threads, bool pan) {
        korvo_threads::SetThreadCount(threads);
        CRasterSurface raster(800, 600);
        SetWindowSurface(kViewWindow, &raster);
        if (pan) {
            EXPECT_EQ(painter.RenewList(0.0, 0.0), 1);
        } else {
            CClientDC dc(kViewWindow);
            Repaint(&dc);
        }
        SetWindowSurface(kViewWindow, &screen);
        // copy() makes a deep copy, so the picture stays valid after the local raster is gone.
        return raster.Image().copy();
    };
    for (const double rate : {1.0, 4.0}) {
        // The rate is set before painting because both routes convert the drawing anew, at the
        // rate then in force.
        CZemInfo::xRate[0] = CZemInfo::yRate[0] = rate;
        for (const bool pan : {false, true}) {
            SCOPED_TRACE(std::string(pan ? "pan" : "painter") + " at rate " + std::to_string(rate));
            // One thread and four are compared within the same route and rate; the painter's
            // picture is not compared with the pan's.
            const QImage serial = painted(1, pan);
            const QImage tiled = painted(4, pan);
            // `differing` counts unequal pixels and `drawn` the pixels that are not white. The
            // second guards the first, as two blank pictures would also be equal: more than 5000
            // of the 480000 pixels must carry something.
            int differing = 0, drawn = 0;
            for (int y = 0; y < serial.height(); ++y) {
                for (int x = 0; x < serial.width(); ++x) {
                    differing += serial.pixel(x, y) != tiled.pixel(x, y);
                    drawn += serial.pixel(x, y) != qRgb(255, 255, 255);
                }
            }
            EXPECT_EQ(differing, 0);
            EXPECT_GT(drawn, 5000);
        }
    }
    // Thread count and rates are static state that outlives this test, so they are put back for
    // the tests after it.
    korvo_threads::SetThreadCount(0);
    CZemInfo::xRate[0] = CZemInfo::yRate[0] = 1;
}

// A paint afresh of part of the window leaves its pixels as a paint of the
// whole window does and every pixel outside as it was, on one thread and
// on several: lines that cross the part and run out of it, lines wholly
// outside, wide and dashed lines, circles, points and texts, over many of
// the display list's windows; the part also at the window's edge.
TEST_F(PaintTest, APaintOfPartOfTheWindowPaintsItAsTheWholeAndNothingElse) {
    CZemInfo::_tbl->head.drawing.window = kViewWindow;
    std::vector<LINE> lines;
    // Start and end step through the area by different strides, which gives lines of many lengths
    // and directions. For k = 10 the line runs from (-60, -50) to (100, 30). For k = 0 both ends
    // are (-190, -140), a line of no length, on kOffLayer.
    for (int k = 0; k < 450; ++k) {
        LINE l = MakeLine(0, -190 + (k * 13) % 380, -140 + (k * 37) % 280, -190 + (k * 29) % 380, -140 + (k * 17) % 280);
        l.header.layer = k % 7 == 0 ? kOffLayer : 1;
        l.header.colour = static_cast<int32_t>(RGB(k * 40 % 256, k * 90 % 256, 128));
        l.header.line_kind = static_cast<uint8_t>(k % 6);
        l.header.line_width = static_cast<uint8_t>(k % 4);
        lines.push_back(l);
    }
    AddLines(lines);
    AddCircles({Circle(kCircle, 100, 60, 25), Circle(kCircle, -30, 10, 140), Circle(kCircle, 150, -100, 8)});
    AddPoints({Point(kPoint, -120, 60), Point(kPoint, 10, 5)});
    std::vector<S_WORD> words;
    for (int k = 0; k < 12; ++k) {
        S_WORD w = zemfile_test::Word(("part " + std::to_string(k)).c_str(), -180 + 31 * k, -120 + 23 * k);
        w.header.layer = 1;
        w.header.colour = static_cast<int32_t>(kText);
        words.push_back(w);
    }
    AddWords(words);
    // The display list is built once and every DspRedraw below paints from it, so the pictures can
    // differ only by thread count and area.
    ASSERT_EQ(painter.GetDataFromList(), 1);
    for (const int threads : {1, 4}) {
        korvo_threads::SetThreadCount(threads);
        // The reference picture is painted anew for each thread count, so a part is compared with
        // a whole painted by the same number of threads.
        CRasterSurface whole(800, 600);
        SetWindowSurface(kViewWindow, &whole);
        EXPECT_EQ(painter.DspRedraw(), 1);
        const QImage fresh = whole.Image().copy();
        // Amid the figures, over the paper border's corner, and beyond the
        // window's edge, where nothing is drawn.
        for (const RECT area : {RECT{300, 200, 420, 320}, RECT{150, 120, 260, 230}, RECT{-20, 560, 90, 640}}) {
            SCOPED_TRACE(std::to_string(threads) + " threads, area at " + std::to_string(area.left) + "," +
                         std::to_string(area.top));
            CRasterSurface part(800, 600);
            SetWindowSurface(kViewWindow, &part);
            {
                // The window before: stale pixels everywhere, which the
                // paint must replace inside the area and keep outside it.
                CDC dc(&part);
                // No figure above has this colour and it is not the white background, so a stale
                // pixel left inside the area cannot pass for a freshly painted one.
                CBrush brush(RGB(3, 2, 1));
                const RECT all{0, 0, 800, 600};
                dc.FillRect(&all, &brush);
            }
            // The stale colour is read back from the surface before the paint, so the comparison
            // uses the pixel value as the surface stores it.
            const QRgb stale = part.Image().pixel(0, 0);
            EXPECT_EQ(painter.DspRedraw(area), 1);
            const QImage after = part.Image();
            int wrong_inside = 0, wrong_outside = 0, drawn_inside = 0;
            for (int y = 0; y < 600; ++y) {
                for (int x = 0; x < 800; ++x) {
                    // The area is half open, as a RECT is: right and bottom are the first column
                    // and row outside. The first area holds x from 300 to 419, which is 120
                    // columns. Of the third, only x from 0 to 89 and y from 560 to 599 lie on the
                    // surface.
                    const bool inside = x >= area.left && x < area.right && y >= area.top && y < area.bottom;
                    if (inside) {
                        wrong_inside += after.pixel(x, y) != fresh.pixel(x, y);
                        drawn_inside += fresh.pixel(x, y) != qRgb(255, 255, 255);
                    } else {
                        wrong_outside += after.pixel(x, y) != stale;
                    }
                }
            }
            EXPECT_EQ(wrong_inside, 0);
            EXPECT_EQ(wrong_outside, 0);
            // The area starting at y = 560 is left out because nothing is drawn there; for the
            // other two the count shows that equality was not reached on blank paper.
            if (area.top < 560) {
                EXPECT_GT(drawn_inside, 50) << "the area holds figures";
            }
        }
        SetWindowSurface(kViewWindow, &screen);
    }
    korvo_threads::SetThreadCount(0);
}

// The zoom, the pan and the fit paint what their renewal converted from
// memory, not from the display list: the picture is the one a paint of the
// display list just written gives, on one thread and on several, with
// figures enough for many rounds of the conversion and many pages of the
// display list, some outside the window and some hidden.
TEST_F(PaintTest, AViewChangePaintsWhatItsRenewalWroteToTheDisplayList) {
    constexpr int kHiddenLayer = kLayers - 1;
    // State 0 hides the last layer. It is set before the figures are converted, so those on it
    // must be missing from both pictures.
    CZemInfo::_tbl->layer[kHiddenLayer].state = 0;
    std::vector<LINE> lines;
    std::vector<PTDT> points;
    std::vector<CIRL> circles;
    std::vector<S_WORD> words;
    // Starts spread over x from -550 to 549 and y from -400 to 399, and each line is short. For k
    // = 100 it runs from (-150, 100) to (-153, 96). For k = 218 both offsets are 0, so lines of no
    // length occur too. The hidden layer is tested before kOffLayer, so k = 55 is hidden.
    for (int k = 0; k < 70000; ++k) {
        const double x = (k * 37) % 1100 - 550.0, y = (k * 53) % 800 - 400.0;
        LINE l = MakeLine(0, x, y, x + (k % 23) - 11, y + (k % 19) - 9);
        l.header.layer = k % 11 == 0 ? kHiddenLayer : (k % 5 == 0 ? kOffLayer : 1);
        l.header.colour = static_cast<int32_t>(RGB(k * 40 % 256, k * 90 % 256, 128));
        l.header.line_kind = static_cast<uint8_t>(k % 3);
        lines.push_back(l);
        // Every fiftieth step adds a point and a circle at mirrored places, 1400 of each. As k is
        // a multiple of 50 here, the radii take the values 2, 12, 22 and 32.
        if (k % 50 == 0) {
            PTDT p{};
            p.header.layer = 1;
            p.x = -x;
            p.y = y;
            points.push_back(p);
            circles.push_back(Circle(static_cast<COLORREF>(RGB(200, k % 256, 40)), x, -y, 2 + k % 40));
        }
        if (k % 700 == 0) {
            S_WORD w = zemfile_test::Word("view", y, x);
            w.header.layer = 1;
            w.header.colour = static_cast<int32_t>(kText);
            words.push_back(w);
        }
    }
    AddLines(lines);
    AddPoints(points);
    AddCircles(circles);
    AddWords(words);
    // Checked before any picture is made: elements lost while the lists were filled would be
    // missing from both pictures, and the comparison could not show it.
    ASSERT_EQ(CSingleList::PagingFailed(), 0);

    // Makes the same view by two routes. A view change is one call that renews and paints. The
    // other route first writes the display list with RenewList(), then draws the border and paints
    // the list with PrtNewData, in that order; the border needs its own call here for the pictures
    // to match.
    const auto image = [&](int threads, bool view_change) {
        korvo_threads::SetThreadCount(threads);
        CRasterSurface raster(800, 600);
        SetWindowSurface(kViewWindow, &raster);
        if (view_change) {
            EXPECT_EQ(painter.RenewList(0.0, 0.0), 1);
        } else {
            EXPECT_EQ(painter.RenewList(), 1);
            CClientDC dc(kViewWindow);
            painter.DrawBorder(&dc);
            EXPECT_EQ(painter.PrtNewData(), 1);
        }
        // A failure to write or read the display list is caught here, apart from the pixel
        // comparison.
        EXPECT_EQ(CDisplayList::DisplayFailed(), 0);
        SetWindowSurface(kViewWindow, &screen);
        return raster.Image().copy();
    };
    for (const double rate : {1.0, 3.0}) {
        CZemInfo::xRate[0] = CZemInfo::yRate[0] = rate;
        SCOPED_TRACE("at rate " + std::to_string(rate));
        for (const int threads : {1, 2, 5}) {
            SCOPED_TRACE(std::to_string(threads) + " threads");
            const QImage from_list = image(threads, false);
            // The count is read after the first picture because making it fills the display list.
            // It must pass four times kDisplayCapacity, otherwise the test would not reach the
            // case of many pages.
            EXPECT_GT(CDisplayList::data.count[kDspLines], 4 * kDisplayCapacity);
            const QImage from_memory = image(threads, true);
            int differing = 0, drawn = 0;
            for (int y = 0; y < from_list.height(); ++y) {
                for (int x = 0; x < from_list.width(); ++x) {
                    differing += from_list.pixel(x, y) != from_memory.pixel(x, y);
                    drawn += from_list.pixel(x, y) != qRgb(255, 255, 255);
                }
            }
            EXPECT_EQ(differing, 0);
            EXPECT_GT(drawn, 20000);
        }
    }
    korvo_threads::SetThreadCount(0);
    CZemInfo::xRate[0] = CZemInfo::yRate[0] = 1;
}

// ------------------------------------------------------------------ entries by hand

class EntryTest : public RedrawTest {
protected:
    // Puts entries straight into the display list, with no element behind them. An empty vector
    // matters as well: it leaves no circles from an earlier case.
    void Circles(std::vector<CIRL> circles) {
        painter.Fill(kDspCircles, std::move(circles), &Painter::SaveCircle, &Painter::EofCircle);
    }
    void Ellipses(std::vector<DAEN> ellipses) {
        painter.Fill(kDspEllipses, std::move(ellipses), &Painter::SaveEllipse, &Painter::EofEllipse);
    }
    // The figures (no border: the paper has no name) of a repaint.
    std::vector<Primitive> Painted() {
        // Redraw is called without GetDataFromList, which would build the list from the drawing in
        // place of the entries put in by hand. The log is cleared first and returned by value, so
        // the result holds this repaint alone.
        CZemInfo::_tbl->head.drawing.paper[0] = '\0';
        screen.Clear();
        CClientDC dc(kViewWindow);
        EXPECT_EQ(painter.Redraw(&dc), 1);
        return screen.Log();
    }
};

// The cases sit on both sides of each limit, and the limits differ: a circle of radius 1 is
// dropped, while an ellipse whose smaller axis is 1 is still painted and goes only at 0.9.
TEST_F(EntryTest, SizeLimitsAndTheShownTestDecideHowAFigureIsPainted) {
    constexpr COLORREF kWhite = 0xFFFFFF;
    struct Case {
        const char* what;
        bool circle;
        double size;  // radius, or the smaller axis
        int layer;
        COLORREF colour;
        bool painted;
        COLORREF shownAs;
    } cases[] = {
        {"circle of radius 1", true, 1.0, 1, kCircle, false, 0},
        {"circle of radius 1.5", true, 1.5, 1, kCircle, true, kCircle},
        {"ellipse of smaller axis 1", false, 1.0, 1, kEllipse, true, kEllipse},
        {"ellipse of smaller axis 0.9", false, 0.9, 1, kEllipse, false, 0},
        {"background colour shows in the accent colour", true, 20, 1, kWhite, true, 0x000000},
        {"off form keeps the background colour", true, 20, kOffLayer, kWhite, true, kWhite},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CIRL circle{};
        DAEN ellipse{};
        circle.header.layer = ellipse.header.layer = static_cast<int16_t>(c.layer);
        circle.header.colour = ellipse.header.colour = static_cast<int32_t>(c.colour);
        circle.x = ellipse.x = 300;
        circle.y = ellipse.y = 300;
        circle.radius = c.size;
        ellipse.axis_x = 40;
        ellipse.axis_y = c.size;
        // Both kinds are filled for each case, the unused one with nothing. Without that, the
        // circle of radius 1.5 would still be painted in the ellipse cases after it.
        Circles(c.circle ? std::vector<CIRL>{circle} : std::vector<CIRL>{});
        Ellipses(c.circle ? std::vector<DAEN>{} : std::vector<DAEN>{ellipse});
        const auto painted = Painted();
        // This has to be an ASSERT, because front() on an empty vector is undefined. When nothing
        // is expected, shownAs is not looked at.
        ASSERT_EQ(!painted.empty(), c.painted);
        if (c.painted) {
            EXPECT_EQ(painted.front().colour, c.shownAs);
        }
    }
}

// Entries whose element went away since the display list was built (or
// whose place in it does not exist) are passed over.
TEST_F(EntryTest, EntriesOfElementsNoLongerHeldAreSkipped) {
    CONTOUR_VERTEX v[3] = {};
    v[1].kind = kContourSplineMiddle;
    v[2].point = {50, 50};
    CONTOUR contour{};
    contour.head.header.layer = 1;
    contour.head.vertex_count = 3;
    contour.vertices = v;
    // The contour is real so that its two entries below fail for different reasons: {0, 2} names
    // the held contour, but its curved piece has its middle at vertex 1, while {1, 1} names a
    // second contour that does not exist.
    ASSERT_EQ(CIsoLineList().MakeContour(&contour), 1);
    painter.Fill(kDspPolygons,
                 std::vector<_POLY>{{kEntrySolidHatch, 0, 0}, {kEntryBlockSolidHatch, 0, 0},
                                    {kEntryMeasureArrows, 3, 0}, {kEntryBlockLabelArrow, 0, 0},
                                    {kEntryBarDimArrows, -1, 0}},
                 &Painter::SavePolygon, &Painter::EofPolygon);
    painter.Fill(kDspSplines,
                 std::vector<_SPLN>{{kEntrySpline, 0, 0}, {kEntryBlockSpline, 0, 0},
                                    {kEntryContourSpline, 0, 2}, {kEntryContourSpline, 1, 1}},
                 &Painter::SaveSpline, &Painter::EofSpline);
    EXPECT_TRUE(Painted().empty());
}

TEST_F(EntryTest, DspRedrawClearsOnlyABlackOrWhiteBackground) {
    struct Case {
        COLORREF background;
        bool cleared;
    } cases[] = {{0x000000, true}, {0xFFFFFF, true}, {0x808080, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.background);
        CDraw::BkColor = c.background;
        // The flag and the point get values other than the expected ones before each call, so the
        // checks below show that this DspRedraw set them and not an earlier one.
        CZemInfo::f_dsp.repainted = 0;
        CZemInfo::ms.pt[2] = {5, 5};
        screen.Clear();
        EXPECT_EQ(painter.DspRedraw(), 1);
        const auto& log = screen.Log();
        // Looks at the first primitive alone, since clearing has to come before any figure. The
        // test for an empty log stands first to keep front() from being called on it.
        const bool filled = !log.empty() && log.front().kind == Kind::FillRect;
        EXPECT_EQ(filled, c.cleared);
        if (filled) {
            EXPECT_EQ(log.front().colour, c.background);
        }
        // The unary plus yields a temporary value, so gtest's reference parameter binds to that
        // and not to the member itself.
        EXPECT_EQ(+CZemInfo::f_dsp.repainted, 1);
        EXPECT_EQ(+CZemInfo::ms.pt[2].x, -1.0);
        EXPECT_EQ(+CZemInfo::ms.pt[2].y, -1.0);
    }
}

TEST_F(EntryTest, VirtualFigureMarksComeWithMode1AndGoWithMode2) {
    VIRFIG& marks = Painter::Marks();
    marks.count = 2;
    marks.pt[0] = {0, 0};
    marks.pt[1] = {40, 40};
    CClientDC dc(kViewWindow);
    EXPECT_EQ(painter.RedrawVirtFig(&dc, 1), 1);
    EXPECT_EQ(screen.XorLeft().size(), 2u);
    // Mode 2 inverts the same places again, which cancels the first pass; a mark moved between the
    // two calls would leave both its old and new place inverted.
    EXPECT_EQ(painter.RedrawVirtFig(&dc, 2), 1);
    EXPECT_TRUE(screen.XorLeft().empty());

    // A count past the table's 100 marks paints the table, no further.
    for (int i = 0; i < kVirtualMarks; ++i) marks.pt[i] = {-200.0 + 4 * i, 0};
    // The marks are 4 units apart so that no two share a place and cancel each other. Nothing was
    // left inverted before this call, so a count of exactly kVirtualMarks shows that the painter
    // stops at the end of the table.
    marks.count = 1000;
    EXPECT_EQ(painter.RedrawVirtFig(&dc, 1), 1);
    EXPECT_EQ(screen.XorLeft().size(), static_cast<size_t>(kVirtualMarks));
}

}  // namespace
}  // namespace redraw_test
}  // namespace drawset_test
