// The rules every caller relies on, checked pixel by pixel on the raster
// surface: drawing twice in R2_NOT restores the screen, drawing in BkColor
// erases, and every removing mode takes away what its showing mode drew.
#include <gtest/gtest.h>

#include <QImage>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "draw/draw.h"
#include "platform/raster_surface.h"

namespace raster_rules_test {

namespace {

// Paints figures through CDraw onto an in-memory raster surface and compares the pixels with an
// earlier picture or a plain background. Three tables of callbacks feed three tests, and each run
// of a case gets a new Scene, surface and device context, so no drawing leaks into the next.
// Within a run the scene and context persist while a separate CDraw object does each step, so a
// record changed in one step is still changed in the next. The static CDraw settings outlive a
// test, so the fixture resets them. Each test also requires that something was drawn, since
// painting nothing would satisfy the rules.
constexpr double kPi = 3.14159265358979323846;
// Scene places its figures with literal coordinates for this window size, so a smaller window
// would cut figures off and weaken the checks.
constexpr int kWidth = 160;
constexpr int kHeight = 120;
// Must differ from both backgrounds used by the erase test, white and black, because PixelsNotOf
// finds a figure only by its colour being different.
constexpr COLORREF kInk = RGB(200, 30, 60);

// Value-initialises the header first, so fields without a parameter here, such as the flags, stay
// zero. COLORREF is unsigned while the record stores a signed 32-bit number, hence the cast.
H_FIG Header(COLORREF colour, uint8_t kind = 0, uint8_t width = 0) {
    H_FIG h{};
    h.colour = static_cast<int32_t>(colour);
    h.line_kind = kind;
    h.line_width = width;
    return h;
}

LINE MakeLine(double x1, double y1, double x2, double y2, H_FIG h) {
    LINE l{};
    l.header = h;
    l.x1 = x1;
    l.y1 = y1;
    l.x2 = x2;
    l.y2 = y2;
    return l;
}

// One record of every figure kind, in ink, placed on a 160 x 120 window.
struct Scene {
    // Indexed by shape number minus one: shape 1 is points[0] and shape 7 is points[6].
    PTDT points[7];
    LINE solid = MakeLine(5, 7, 150, 100, Header(kInk));
    LINE dashed = MakeLine(10, 110, 150, 20, Header(kInk, 7, 5));
    CIRL circle{Header(kInk, 0, 4), 80, 60, 40, 0, 0};
    CIRL arc{Header(kInk, 4, 2), 80, 60, 30, 0.3, 4.0};
    CIRL marker{Header(kInk), 40, 40, 5, 0, 0};
    DAEN ellipse{Header(kInk, 0, 3), 80, 60, 0, 0, 120, 60, 0};
    DAEN tilted{Header(kInk, 10, 2), 80, 60, 0.2, 5.0, 110, 50, 0.6};
    S_WORD horizontal{};
    S_WORD vertical{};
    // Shared by the polygon, the polyline and both splines, which hold a pointer to this array
    // rather than their own points. Scene is therefore passed by reference; the records in a
    // copied Scene would still point into the original.
    DPT vertices[5] = {{20, 15}, {120, 25}, {140, 90}, {60, 105}, {15, 70}};
    POLYGON polygon{Header(kInk, 4, 4), 5, vertices};
    POLY polyline{Header(kInk, 13, 3), 5, vertices};
    SPLN bspline{Header(kInk, 1, 2), 0, 0, 5, vertices};
    // Uses a count of 4, so it takes the first four vertices and leaves out {15, 70}, while the
    // b-spline above takes all five.
    SPLN bezier{Header(kInk, 0, 6), 1, 0, 4, vertices};
    RGBQUAD palette[255] = {};
    // Three rows of four one-byte palette indices. A row is exactly 4 bytes, so it meets the DIB
    // rule of 4-byte rows without padding, and the indices 0 to 11 stay inside the palette.
    BYTE pixels8[12] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    // Two rows of three pixels: 3 x 3 = 9 colour bytes, padded to 12 by the DIB row rule, which
    // gives 24 bytes in all.
    BYTE pixels24[24] = {};
    BMPDATA bitmap8{};
    BMPDATA bitmap24{};
    H_FIG squareHeader = Header(kInk, 4, 3);
    DPT corner1{30, 25};
    DPT corner2{130, 95};

    Scene() {
        // Spreads the seven shapes along y = 60 at x = 20, 40, up to 140, inside the 160-pixel
        // window. The shape number goes into the header's line kind.
        for (int shape = 1; shape <= 7; ++shape) {
            PTDT& p = points[shape - 1];
            p = PTDT{};
            p.header = Header(kInk, static_cast<uint8_t>(shape), 3);
            p.x = 20.0 * shape;
            p.y = 60;
            p.size = 14;
            p.angle = 0.3;
        }
        // The corners run clockwise on the screen, where y grows downwards. The first edge, c1 to
        // c2, is horizontal here and runs down the window for the vertical record below.
        MakeWord(horizontal, "AB漢字", {20, 20}, {140, 20}, {140, 50}, {20, 50}, 0x07);
        MakeWord(vertical, "縦A", {100, 10}, {100, 110}, {70, 110}, {70, 10}, 0x10 | 0x01);
        // RGBQUAD is ordered blue, green, red, reserved, so index 3 gives blue 60, green 195, red
        // 21. The casts wrap larger values to a byte, as at i = 13, where 260 becomes 4; braces
        // would reject the narrowing without them.
        for (int i = 0; i < 255; ++i)
            palette[i] = {static_cast<BYTE>(i * 20), static_cast<BYTE>(255 - i * 20),
                          static_cast<BYTE>(i * 7), 0};
        // Steps of 37 wrapped to a byte give neighbouring bytes different values: 0, 37, 74, and
        // at i = 7, 259 becomes 3. The row padding bytes get values too, though they are not part
        // of the picture.
        for (int i = 0; i < 24; ++i) pixels24[i] = static_cast<BYTE>(i * 37);
        MakeBitmap(bitmap8, 4, 3, 8, 255, pixels8, palette);
        MakeBitmap(bitmap24, 3, 2, 24, 0, pixels24, nullptr);
    }

    static void MakeWord(S_WORD& w, const char* text, DPT c1, DPT c2, DPT c3, DPT c4,
                         uint8_t flags) {
        // Sets fields on top of a record that must already be zeroed, as the two S_WORD members
        // are by their {} initialisers.
        w.header.colour = static_cast<int32_t>(kInk);
        w.header.flags = flags;
        w.c1 = c1;
        w.c2 = c2;
        w.c3 = c3;
        w.c4 = c4;
        w.width = 3;
        w.spacing = 1;
        // Copies at most one byte less than the array holds. strncpy adds no terminator when the
        // text fills that space, so the end of the string then rests on the last byte still being
        // zero from the record's initialisation.
        std::strncpy(w.text, text, sizeof(w.text) - 1);
    }

    // Stores the row and palette pointers without copying the data, so both arrays must outlive
    // the record. They are members of the same Scene, which ensures that here.
    void MakeBitmap(BMPDATA& b, int width, int height, int bits, int colours, BYTE* rows,
                    RGBQUAD* colourTable) {
        b.header = Header(kInk);
        b.corners[0] = {20, 20};
        b.corners[1] = {60, 20};
        b.corners[2] = {60, 50};
        b.corners[3] = {20, 50};
        // 40 is the size in bytes of BITMAPINFOHEADER. A positive height means the rows are stored
        // bottom-up, and the image size may be 0 for BI_RGB. The colour count is 255 for the 8-bit
        // bitmap and 0 for the 24-bit one, which has no palette.
        b.info_header = BITMAPINFOHEADER{40, width, height, 1, static_cast<WORD>(bits), BI_RGB, 0,
                                         0, 0, static_cast<DWORD>(colours), 0};
        b.palette = colourTable;
        b.pixels = rows;
    }

    // The four outline lines of a bitmap, as its list hands them out: the
    // bitmap's header on each, corner k to corner k + 1.
    void Outline(const BMPDATA& b, LINE out[4]) const {
        for (int k = 0; k < 4; ++k) {
            const DPT& a = b.corners[k];
            // The remainder closes the outline: at k = 3 the index (3 + 1) % 4 is 0, so the last
            // line runs from {20, 50} back to {20, 20}.
            const DPT& c = b.corners[(k + 1) % 4];
            out[k] = MakeLine(a.x, a.y, c.x, c.y, b.header);
        }
    }
};

using Paint = std::function<void(CDraw&, Scene&)>;

// Adds 1 for each position whose QRgb values differ in any way, so a change of one colour step
// counts as much as a full inversion. The loops use the size of a; b must be at least as large.
int DifferingPixels(const QImage& a, const QImage& b) {
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) n += a.pixel(x, y) != b.pixel(x, y);
    return n;
}

// Reads the surface directly instead of comparing pictures, which suits the erase test: there the
// expected screen is one single colour.
int PixelsNotOf(const CRasterSurface& s, COLORREF colour) {
    int n = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) n += s.GetPixel(x, y) != colour;
    return n;
}

// Stripes and bands of many colours, so that an inverted pixel never looks
// like its neighbour.
void PaintStripes(CRasterSurface& s) {
    // The stripes are filled with a state of their own, so they don't depend on the raster
    // operation a test selects on its device context afterwards.
    GdiState copy;
    const COLORREF colours[] = {RGB(255, 255, 255), RGB(10, 120, 200), RGB(250, 200, 0),
                                RGB(0, 0, 0),       RGB(90, 200, 90),  RGB(128, 128, 128)};
    // The 160 columns make 32 stripes of 5 pixels. The colour index wraps after six stripes, so
    // the stripe at x = 30 is white again, like the one at x = 0.
    for (int x = 0, i = 0; x < kWidth; x += 5, ++i)
        s.FillRect(RECT{x, 0, x + 5, kHeight}, colours[i % 6], copy);
    // Bands 3 rows high start at 0, 17, 34 and so on. The last starts at row 119 and reaches past
    // the bottom edge. The index is shifted by 2, so the first band has the third colour.
    for (int y = 0, i = 0; y < kHeight; y += 17, ++i)
        s.FillRect(RECT{0, y, kWidth, y + 3}, colours[(i + 2) % 6], copy);
}

class RasterRulesTest : public ::testing::Test {
protected:
    // These are static members of CDraw, so a value set by one test would carry over to the next.
    // The erase test does this: its last background is black, while the mark test clears its
    // surface to BkColor and counts on white.
    void SetUp() override {
        CDraw::style = CDrawStyle();
        CDraw::BkColor = RGB(255, 255, 255);
        CDraw::AgColor = 0;
        CDraw::PrtSelected = 0;
    }

    // Builds a CDraw for one paint call and destroys it before returning. Steps that must work
    // together, such as showing and removing a mark, therefore can't rely on anything kept in the
    // CDraw object itself.
    static void Run(CDC& dc, Scene& scene, const Paint& paint) {
        CDraw draw(&dc);
        paint(draw, scene);
    }
};

// ---- XOR rule -----------------------------------------------------------------------------------

struct XorCase {
    std::string name;
    Paint paint;
};

// The cases include the marking and selecting modes as well as plain drawing, since those must
// also restore the screen when the same call is repeated on an inverting context.
std::vector<XorCase> XorCases() {
    std::vector<XorCase> cases = {
        {"line", [](CDraw& d, Scene& s) { d.Line(&s.solid); }},
        {"wide chain line", [](CDraw& d, Scene& s) { d.Line(&s.dashed); }},
        {"circle", [](CDraw& d, Scene& s) { d.Circle(&s.circle); }},
        {"dashed arc", [](CDraw& d, Scene& s) { d.Circle(&s.arc); }},
        {"marker circle", [](CDraw& d, Scene& s) { d.Circle_1(&s.marker); }},
        {"ellipse", [](CDraw& d, Scene& s) { d.Ellipse(&s.ellipse); }},
        {"tilted elliptic arc", [](CDraw& d, Scene& s) { d.Ellipse(&s.tilted); }},
        {"decorated text", [](CDraw& d, Scene& s) { d.Word(&s.horizontal); }},
        {"vertical text", [](CDraw& d, Scene& s) { d.Word(&s.vertical); }},
        {"polygon", [](CDraw& d, Scene& s) { d.Polygon(&s.polygon); }},
        {"polyline", [](CDraw& d, Scene& s) { d.Polyline(&s.polyline); }},
        {"b-spline", [](CDraw& d, Scene& s) { d.Spline(&s.bspline); }},
        {"bezier", [](CDraw& d, Scene& s) { d.Spline(&s.bezier); }},
        {"8-bit bitmap", [](CDraw& d, Scene& s) { d.Bitmap(&s.bitmap8); }},
        {"24-bit bitmap", [](CDraw& d, Scene& s) { d.Bitmap(&s.bitmap24); }},
        {"square", [](CDraw& d, Scene& s) { d.Square(&s.squareHeader, &s.corner1, &s.corner2); }},
        {"rubber rectangle",
         [](CDraw& d, Scene& s) { d.RectFig(static_cast<LONG>(kInk), &s.corner1, &s.corner2); }},
        {"off line", [](CDraw& d, Scene& s) { d.OffLine(&s.dashed); }},
        {"off circle", [](CDraw& d, Scene& s) { d.OffCircle(&s.arc); }},
        {"off ellipse", [](CDraw& d, Scene& s) { d.OffEllipse(&s.tilted); }},
        {"off text", [](CDraw& d, Scene& s) { d.OffWord(&s.horizontal); }},
        {"off polygon", [](CDraw& d, Scene& s) { d.OffPolygon(&s.polygon); }},
        {"off spline", [](CDraw& d, Scene& s) { d.OffSpline(&s.bspline); }},
        {"off 24-bit bitmap", [](CDraw& d, Scene& s) { d.OffBitmap(&s.bitmap24); }},
        {"point mark", [](CDraw& d, Scene& s) { d.Mark(1, &s.corner1); }},
        {"filled point mark", [](CDraw& d, Scene& s) { d.FillPoint(1, &s.corner1); }},
        {"hover mark", [](CDraw& d, Scene& s) { d.MarkLine(1, &s.dashed); }},
        {"frame line", [](CDraw& d, Scene& s) { d.SelectedLine(4, &s.solid); }},
        {"selected text", [](CDraw& d, Scene& s) { d.SelectedWord(1, &s.vertical); }},
        {"selected bitmap", [](CDraw& d, Scene& s) { d.SelectedBitmap(1, &s.bitmap8); }},
    };
    for (int shape = 1; shape <= 7; ++shape) {
        // The lambda captures shape by value because it runs after this loop has ended; a
        // reference would be left dangling.
        cases.push_back({"point shape " + std::to_string(shape),
                         [shape](CDraw& d, Scene& s) { d.Point(&s.points[shape - 1]); }});
        cases.push_back({"off point shape " + std::to_string(shape),
                         [shape](CDraw& d, Scene& s) { d.OffPoint(&s.points[shape - 1]); }});
    }
    return cases;
}

// Under R2_NOT the pen colour is ignored and a touched pixel is inverted, so RGB(10, 120, 200)
// becomes RGB(245, 135, 55) and a second inversion brings it back. This holds only if both passes
// touch a pixel an equal number of times, or numbers that are both odd or both even.
TEST_F(RasterRulesTest, DrawingTwiceInvertedRestoresEveryPixel) {
    for (const XorCase& c : XorCases()) {
        SCOPED_TRACE(c.name);
        Scene scene;
        CRasterSurface surface(kWidth, kHeight);
        PaintStripes(surface);
        // A deep copy, so the later drawing on the surface can't change the picture it is compared
        // with.
        const QImage before = surface.Image().copy();
        CDC dc(&surface);
        dc.SetROP2(R2_NOT);
        Run(dc, scene, c.paint);
        EXPECT_GT(DifferingPixels(surface.Image(), before), 0) << "nothing was drawn";
        Run(dc, scene, c.paint);
        EXPECT_EQ(DifferingPixels(surface.Image(), before), 0);
        // CDraw may switch the raster operation while it draws, but must hand the context back in
        // the mode it received.
        EXPECT_EQ(dc.GetROP2(), R2_NOT);
    }
}

// ---- Erase rule ---------------------------------------------------------------------------------

struct EraseCase {
    std::string name;
    // Draws the case's record in the given colour.
    std::function<void(CDraw&, Scene&, COLORREF)> draw;
    // Erases it in the given colour (BkColor); the normal draw when not set.
    std::function<void(CDraw&, Scene&, COLORREF)> erase;
};

// Builds a callback that writes the colour into the chosen record's header and then calls the
// chosen CDraw method on that record. The method's type is left to deduction, so methods taking
// different record types fit. The record must be a Scene member with a header field.
template <typename Record, typename Member>
std::function<void(CDraw&, Scene&, COLORREF)> Coloured(Record Scene::*record, Member member) {
    return [record, member](CDraw& d, Scene& s, COLORREF colour) {
        (s.*record).header.colour = static_cast<int32_t>(colour);
        (d.*member)(&(s.*record));
    };
}

std::vector<EraseCase> EraseCases() {
    std::vector<EraseCase> cases = {
        {"line", Coloured(&Scene::solid, &CDraw::Line), {}},
        {"wide chain line", Coloured(&Scene::dashed, &CDraw::Line), {}},
        {"circle", Coloured(&Scene::circle, &CDraw::Circle), {}},
        {"dashed arc", Coloured(&Scene::arc, &CDraw::Circle), {}},
        {"marker circle", Coloured(&Scene::marker, &CDraw::Circle_1), {}},
        {"ellipse", Coloured(&Scene::ellipse, &CDraw::Ellipse), {}},
        {"tilted elliptic arc", Coloured(&Scene::tilted, &CDraw::Ellipse), {}},
        {"decorated text",
         [](CDraw& d, Scene& s, COLORREF c) {
             s.horizontal.header.colour = static_cast<int32_t>(c);
             d.Word(&s.horizontal);
         },
         {}},
        {"vertical text",
         [](CDraw& d, Scene& s, COLORREF c) {
             s.vertical.header.colour = static_cast<int32_t>(c);
             d.Word(&s.vertical);
         },
         {}},
        {"polygon", Coloured(&Scene::polygon, &CDraw::Polygon), {}},
        {"polyline", Coloured(&Scene::polyline, &CDraw::Polyline), {}},
        {"b-spline", Coloured(&Scene::bspline, &CDraw::Spline), {}},
        {"bezier", Coloured(&Scene::bezier, &CDraw::Spline), {}},
        {"square",
         [](CDraw& d, Scene& s, COLORREF c) {
             // squareHeader is itself the header, with no header field inside it, so Coloured
             // can't be used and the colour is set here.
             s.squareHeader.colour = static_cast<int32_t>(c);
             d.Square(&s.squareHeader, &s.corner1, &s.corner2);
         },
         {}},
        {"rubber rectangle",
         [](CDraw& d, Scene& s, COLORREF c) {
             d.RectFig(static_cast<LONG>(c), &s.corner1, &s.corner2);
         },
         {}},
        {"off line", Coloured(&Scene::dashed, &CDraw::OffLine),
         Coloured(&Scene::dashed, &CDraw::Line)},
        {"off text",
         [](CDraw& d, Scene& s, COLORREF c) {
             s.horizontal.header.colour = static_cast<int32_t>(c);
             d.OffWord(&s.horizontal);
         },
         [](CDraw& d, Scene& s, COLORREF c) {
             s.horizontal.header.colour = static_cast<int32_t>(c);
             d.Word(&s.horizontal);
         }},
        {"off polygon", Coloured(&Scene::polygon, &CDraw::OffPolygon),
         Coloured(&Scene::polygon, &CDraw::Polygon)},
        {"off spline", Coloured(&Scene::bezier, &CDraw::OffSpline),
         Coloured(&Scene::bezier, &CDraw::Spline)},
        // A bitmap is erased by its list with the polygon of its corners.
        {"bitmap", [](CDraw& d, Scene& s, COLORREF) { d.Bitmap(&s.bitmap24); },
         [](CDraw& d, Scene& s, COLORREF c) {
             // Bitmaps have no single ink to replace, so their draw callbacks ignore the colour
             // and the erasing is done by an area over the same four corners. The record only
             // points to the corners and lives just for this call.
             POLYGON area{Header(c), 4, s.bitmap24.corners};
             d.Polygon(&area);
         }},
        {"off bitmap", [](CDraw& d, Scene& s, COLORREF) { d.OffBitmap(&s.bitmap8); },
         [](CDraw& d, Scene& s, COLORREF c) {
             POLYGON area{Header(c), 4, s.bitmap8.corners};
             d.Polygon(&area);
         }},
    };
    for (int shape = 1; shape <= 7; ++shape) {
        cases.push_back({"point shape " + std::to_string(shape),
                         [shape](CDraw& d, Scene& s, COLORREF c) {
                             s.points[shape - 1].header.colour = static_cast<int32_t>(c);
                             d.Point(&s.points[shape - 1]);
                         },
                         {}});
    }
    return cases;
}

// Draws in ink and then erases in BkColor on the same scene and surface, under the context's
// default raster operation. Running on white and on black shows that erasing follows BkColor and
// not a fixed colour.
TEST_F(RasterRulesTest, DrawingInTheBackgroundColourErases) {
    for (COLORREF background : {RGB(255, 255, 255), RGB(0, 0, 0)}) {
        // Set before the surface is made and before any drawing, so that the cleared screen and
        // the erasing colour agree.
        CDraw::BkColor = background;
        for (const EraseCase& c : EraseCases()) {
            SCOPED_TRACE(::testing::Message() << c.name << " on " << std::hex << background);
            Scene scene;
            CRasterSurface surface(kWidth, kHeight, background);
            CDC dc(&surface);
            Run(dc, scene, [&](CDraw& d, Scene& s) { c.draw(d, s, kInk); });
            EXPECT_GT(PixelsNotOf(surface, background), 0) << "nothing was drawn";
            // An empty std::function converts to false, which selects the normal draw; calling an
            // empty one would throw. Both sides are const objects of one type, so the reference
            // binds to the chosen one without a copy.
            const auto& erase = c.erase ? c.erase : c.draw;
            Run(dc, scene, [&](CDraw& d, Scene& s) { erase(d, s, CDraw::BkColor); });
            EXPECT_EQ(PixelsNotOf(surface, background), 0);
        }
    }
}

// ---- Showing and removing marks -----------------------------------------------------------------

struct MarkCase {
    std::string name;
    Paint figure;  // what is on screen before the mark
    Paint show;
    Paint remove;
    bool stripes;   // false: the removal paints BkColor, so the screen must be plain
    bool inverted;  // also run on an R2_NOT context
};

// Pairs a showing mode with a removing mode on the same record. In this table modes 1, 3 and 4
// show, while 0 and 2 remove; both removing numbers appear for the hover line.
std::vector<MarkCase> MarkCases() {
    const Paint line = [](CDraw& d, Scene& s) { d.Line(&s.solid); };
    // Leaves the plain background as the picture to return to, for a mark whose removal takes the
    // line away as well.
    const Paint nothing = [](CDraw&, Scene&) {};
    std::vector<MarkCase> cases = {
        {"mark 1, then 2", line, [](CDraw& d, Scene& s) { d.Mark(1, &s.corner1); },
         [](CDraw& d, Scene& s) { d.Mark(2, &s.corner1); }, true, true},
        {"mark 3, then 2", line, [](CDraw& d, Scene& s) { d.Mark(3, &s.corner1); },
         [](CDraw& d, Scene& s) { d.Mark(2, &s.corner1); }, true, true},
        {"filled mark", line, [](CDraw& d, Scene& s) { d.FillPoint(1, &s.corner1); },
         [](CDraw& d, Scene& s) { d.FillPoint(2, &s.corner1); }, true, true},
        {"hover line, removed by 0", line, [](CDraw& d, Scene& s) { d.MarkLine(1, &s.solid); },
         [](CDraw& d, Scene& s) { d.MarkLine(0, &s.solid); }, true, true},
        {"hover line", [](CDraw& d, Scene& s) { d.Line(&s.dashed); },
         [](CDraw& d, Scene& s) { d.MarkLine(1, &s.dashed); },
         [](CDraw& d, Scene& s) { d.MarkLine(2, &s.dashed); }, true, true},
        {"hover point", [](CDraw& d, Scene& s) { d.Point(&s.points[0]); },
         [](CDraw& d, Scene& s) { d.MarkPoint(1, &s.points[0]); },
         [](CDraw& d, Scene& s) { d.MarkPoint(2, &s.points[0]); }, true, true},
        {"hover circle", [](CDraw& d, Scene& s) { d.Circle(&s.arc); },
         [](CDraw& d, Scene& s) { d.MarkCircle(1, &s.arc); },
         [](CDraw& d, Scene& s) { d.MarkCircle(2, &s.arc); }, true, true},
        {"hover ellipse", [](CDraw& d, Scene& s) { d.Ellipse(&s.tilted); },
         [](CDraw& d, Scene& s) { d.MarkEllipse(1, &s.tilted); },
         [](CDraw& d, Scene& s) { d.MarkEllipse(0, &s.tilted); }, true, true},
        {"hover text", [](CDraw& d, Scene& s) { d.Word(&s.horizontal); },
         [](CDraw& d, Scene& s) { d.MarkWord(1, &s.horizontal); },
         [](CDraw& d, Scene& s) { d.MarkWord(2, &s.horizontal); }, true, true},
        {"hover spline", [](CDraw& d, Scene& s) { d.Spline(&s.bspline); },
         [](CDraw& d, Scene& s) { d.MarkSpline(1, &s.bspline); },
         [](CDraw& d, Scene& s) { d.MarkSpline(2, &s.bspline); }, true, true},
        {"hover polyline", [](CDraw& d, Scene& s) { d.Polyline(&s.polyline); },
         [](CDraw& d, Scene& s) { d.MarkPolyline(1, &s.polyline); },
         [](CDraw& d, Scene& s) { d.MarkPolyline(2, &s.polyline); }, true, true},
        {"selected point", [](CDraw& d, Scene& s) { d.Point(&s.points[5]); },
         [](CDraw& d, Scene& s) { d.SelectedPoint(1, &s.points[5]); },
         [](CDraw& d, Scene& s) { d.SelectedPoint(2, &s.points[5]); }, true, true},
        {"selected line", [](CDraw& d, Scene& s) { d.Line(&s.dashed); },
         [](CDraw& d, Scene& s) { d.SelectedLine(1, &s.dashed); },
         [](CDraw& d, Scene& s) { d.SelectedLine(2, &s.dashed); }, true, true},
        {"selected circle", [](CDraw& d, Scene& s) { d.Circle(&s.circle); },
         [](CDraw& d, Scene& s) { d.SelectedCircle(1, &s.circle); },
         [](CDraw& d, Scene& s) { d.SelectedCircle(2, &s.circle); }, true, true},
        {"selected ellipse", [](CDraw& d, Scene& s) { d.Ellipse(&s.ellipse); },
         [](CDraw& d, Scene& s) { d.SelectedEllipse(1, &s.ellipse); },
         [](CDraw& d, Scene& s) { d.SelectedEllipse(2, &s.ellipse); }, true, true},
        {"selected text", [](CDraw& d, Scene& s) { d.Word(&s.vertical); },
         [](CDraw& d, Scene& s) { d.SelectedWord(1, &s.vertical); },
         [](CDraw& d, Scene& s) { d.SelectedWord(2, &s.vertical); }, true, true},
        {"selected spline", [](CDraw& d, Scene& s) { d.Spline(&s.bezier); },
         [](CDraw& d, Scene& s) { d.SelectedSpline(1, &s.bezier); },
         [](CDraw& d, Scene& s) { d.SelectedSpline(2, &s.bezier); }, true, true},
        {"selected polyline", [](CDraw& d, Scene& s) { d.Polyline(&s.polyline); },
         [](CDraw& d, Scene& s) { d.SelectedPolyline(1, &s.polyline); },
         [](CDraw& d, Scene& s) { d.SelectedPolyline(2, &s.polyline); }, true, true},
        {"frame line, removed by 2 and the line in BkColor", nothing,
         [](CDraw& d, Scene& s) { d.SelectedLine(4, &s.dashed); },
         [](CDraw& d, Scene& s) {
             d.SelectedLine(2, &s.dashed);
             // Recolours a copy, so the record in the scene keeps its ink colour.
             LINE erase = s.dashed;
             erase.header.colour = static_cast<int32_t>(CDraw::BkColor);
             d.Line(&erase);
         },
         false, false},
        {"bitmap outline marked line by line", [](CDraw& d, Scene& s) { d.Bitmap(&s.bitmap8); },
         [](CDraw& d, Scene& s) {
             // The colour must be set before Outline runs, because Outline copies the bitmap's
             // header into the lines. The change stays in the scene, so the removal step sees the
             // same header colour.
             s.bitmap8.header.colour = static_cast<int32_t>(CDraw::BkColor);
             LINE outline[4];
             s.Outline(s.bitmap8, outline);
             for (LINE& l : outline) d.SelectedLine(1, &l);
         },
         [](CDraw& d, Scene& s) { d.SelectedBitmap(2, &s.bitmap8); }, false, false},
        {"selected bitmap", [](CDraw& d, Scene& s) { d.Bitmap(&s.bitmap24); },
         [](CDraw& d, Scene& s) { d.SelectedBitmap(1, &s.bitmap24); },
         [](CDraw& d, Scene& s) { d.SelectedBitmap(2, &s.bitmap24); }, false, false},
    };
    return cases;
}

// Shows and removes a mark over a finished figure and expects the picture from just before the
// mark. Figure, mark and removal share one context, so in the inverted run all three are drawn
// with R2_NOT.
TEST_F(RasterRulesTest, RemovingAMarkLeavesTheFigureAsItWas) {
    for (const MarkCase& c : MarkCases()) {
        for (int rop : {R2_COPYPEN, R2_NOT}) {
            // R2_NOT ignores the pen colour, so a removal that paints BkColor would invert pixels
            // instead of clearing them. Such cases run in copy mode only.
            if (rop == R2_NOT && !c.inverted) continue;
            SCOPED_TRACE(::testing::Message() << c.name << (rop == R2_NOT ? ", inverted" : ""));
            Scene scene;
            CRasterSurface surface(kWidth, kHeight, CDraw::BkColor);
            if (c.stripes) PaintStripes(surface);
            CDC dc(&surface);
            dc.SetROP2(rop);
            Run(dc, scene, c.figure);
            // Taken after the figure and before the mark, so the final comparison finds both
            // leftovers of the mark and damage to the figure beneath it.
            const QImage figureAlone = surface.Image().copy();
            Run(dc, scene, c.show);
            EXPECT_GT(DifferingPixels(surface.Image(), figureAlone), 0) << "no mark was shown";
            Run(dc, scene, c.remove);
            EXPECT_EQ(DifferingPixels(surface.Image(), figureAlone), 0);
        }
    }
}

}  // namespace

}  // namespace raster_rules_test
