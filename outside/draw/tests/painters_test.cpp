// What each painter hands to the surface: primitives, geometry, colours and
// pens, asserted on the recording surface.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "draw/draw.h"

namespace painters_test {

namespace {

using Kind = CRecordingSurface::Kind;
using Primitive = CRecordingSurface::Primitive;

constexpr double kPi = 3.14159265358979323846;
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// The value PrtSelected has before any test runs.
const int kPrtSelectedAtLoad = CDraw::PrtSelected;

// Starts from a zeroed header, so every field not passed here stays zero. The defaults, kind 0 and
// width code 0, give a solid pen one pixel wide at the default resolution.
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

CIRL MakeCircle(double x, double y, double r, double start, double end, H_FIG h) {
    CIRL c{};
    c.header = h;
    c.x = x;
    c.y = y;
    c.radius = r;
    c.start = start;
    c.end = end;
    return c;
}

DAEN MakeEllipse(double x, double y, double ax, double ay, double tilt, double start, double end,
                 H_FIG h) {
    DAEN e{};
    e.header = h;
    e.x = x;
    e.y = y;
    e.axis_x = ax;
    e.axis_y = ay;
    e.tilt = tilt;
    e.start = start;
    e.end = end;
    return e;
}

// The symbol shape travels in the header's line_kind field, the same field that selects the dash
// pattern of a line. The angle is in radians and matters for the turned plus sign, for instance.
PTDT MakePoint(uint8_t shape, double x, double y, double size, COLORREF colour,
               double angle = 0.0) {
    PTDT p{};
    p.header = Header(colour, shape);
    p.x = x;
    p.y = y;
    p.size = size;
    p.angle = angle;
    return p;
}

S_WORD MakeWord(const char* text, DPT c1, DPT c2, DPT c3, DPT c4, double width, double spacing,
                uint8_t flags = 0, COLORREF colour = kBlue, int16_t font = 0) {
    // The record is zeroed first and strncpy copies at most one byte less than the field holds, so
    // the text ends in a zero byte even when it is too long. A test that needs a field without
    // that zero has to fill it by hand.
    S_WORD w{};
    w.header.flags = flags;
    w.header.colour = static_cast<int32_t>(colour);
    w.header.font = font;
    w.c1 = c1;
    w.c2 = c2;
    w.c3 = c3;
    w.c4 = c4;
    w.width = width;
    w.spacing = spacing;
    std::strncpy(w.text, text, sizeof(w.text) - 1);
    return w;
}

::testing::AssertionResult SamePoints(const std::vector<POINT>& got,
                                      const std::vector<POINT>& want) {
    // The sizes are compared before any element, so the loop below can index both lists with one
    // counter. The first point that differs ends the comparison and is the one reported.
    if (got.size() != want.size())
        return ::testing::AssertionFailure() << got.size() << " points, want " << want.size();
    for (size_t i = 0; i < got.size(); ++i)
        if (got[i].x != want[i].x || got[i].y != want[i].y)
            return ::testing::AssertionFailure()
                   << "point " << i << " is (" << got[i].x << ", " << got[i].y << "), want ("
                   << want[i].x << ", " << want[i].y << ")";
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult SameBox(const RECT& got, const RECT& want) {
    if (got.left == want.left && got.top == want.top && got.right == want.right &&
        got.bottom == want.bottom)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "box (" << got.left << ", " << got.top << ", "
                                         << got.right << ", " << got.bottom << "), want ("
                                         << want.left << ", " << want.top << ", " << want.right
                                         << ", " << want.bottom << ")";
}

// Y-up angle of the ray from the centre of a box through a point.
double RayAngle(const RECT& box, POINT p) {
    // Boxes here have exclusive right and bottom edges, hence the minus one. The box (150, 100,
    // 251, 201) of a circle gives (150 + 251 - 1) / 2 = 200 and (100 + 201 - 1) / 2 = 150, its
    // true centre.
    const double cx = (box.left + box.right - 1) / 2.0;
    const double cy = (box.top + box.bottom - 1) / 2.0;
    // Device y grows downwards, so the difference is negated to get an angle that grows
    // counter-clockwise on screen. The result lies between -π and π, which is why callers compare
    // it through AngleGap and not directly.
    return std::atan2(-(p.y - cy), p.x - cx);
}

// Distance between two directions, whichever way round is shorter. The difference is first reduced
// to less than one turn: -π/4 against 7π/4 differs by 2π and gives a gap near 0, while 0.1 against
// 6.2 gives 2π - 6.1, about 0.18.
double AngleGap(double a, double b) {
    double d = std::fmod(std::fabs(a - b), 2.0 * kPi);
    return std::min(d, 2.0 * kPi - d);
}

class PainterTest : public ::testing::Test {
protected:
    // The fixture object is new for each test, but these are static members of CDraw and would
    // carry over from one test to the next. Resetting them keeps the tests independent of their
    // order. A test that changes the style in a loop has to reset it again itself.
    void SetUp() override {
        CDraw::style = CDrawStyle();
        CDraw::BkColor = RGB(255, 255, 255);
        CDraw::AgColor = 0;
        CDraw::PrtSelected = 0;
    }

    // Runs one painter on a fresh CDraw and returns what it drew.
    std::vector<Primitive> Draw(const std::function<void(CDraw&)>& paint) {
        // Clearing first means the log holds the work of this call alone. The vector is returned
        // by value, so a caller can keep one drawing and compare it with a second one made on the
        // same surface.
        surface.Clear();
        {
            // The inner scope destroys the CDraw before the log is read, so whatever its
            // destructor does to the device context has already happened. Tests rely on this when
            // they look at the context's text colour or raster operation right after Draw.
            CDraw draw(&dc);
            paint(draw);
        }
        return surface.Log();
    }

    // The context is built on a pointer to the surface, so the surface has to be declared first:
    // members are constructed in this order and destroyed in reverse. Both live for the whole
    // test, and state left selected in the context is still there at the next Draw.
    CRecordingSurface surface{400, 300};
    CDC dc{&surface};
};

// ---- Figures ------------------------------------------------------------------------------------

struct FigureCase {
    // One row of the table: a painter call and the single primitive it should leave in the log.
    // The points or the box describe the geometry, depending on the kind of primitive, and the
    // remaining fields describe the pen and the fill.
    const char* name;
    std::function<void(CDraw&)> paint;
    Kind kind;
    std::vector<POINT> points;  // empty: not checked
    RECT box;                   // all zero: not checked
    COLORREF colour;
    int penWidth;
    // Dash and gap lengths in device pixels. An empty list means a solid pen, and the expected pen
    // style is derived from that, so the two cannot disagree within a row.
    std::vector<DWORD> dashes;
    bool filled;
};

TEST_F(PainterTest, EachFigureDrawsOnePrimitiveInItsColourAndPen) {
    // These arrays are static so that the lambdas below can use them without a capture, and so
    // that the records holding pointers to them stay valid for the whole test.
    static DPT square[] = {{10, 10}, {60, 10}, {60, 40}};
    static DPT chain[] = {{5, 5}, {50, 5}, {50, 60}, {80, 90}};
    // Rows of a device-independent bitmap are padded to four bytes, so a picture two pixels wide
    // at one bit per pixel still takes 4 bytes a row, and its two rows take 8. This matches the
    // image size of 8 in the headers below.
    static std::vector<BYTE> pixels(4 * 2, 0);
    static RGBQUAD palette[2] = {{0, 0, 0, 0}, {255, 255, 255, 0}};
    // At 96 dpi a millimetre is about 3.78 pixels, so 3.0 mm gives 11.34 and 1.0 mm gives 3.78,
    // rounded to 11 and 4.
    const std::vector<DWORD> dashed = {11, 4};  // 3.0 / 1.0 mm at 96 dpi
    const FigureCase cases[] = {
        {"solid thin line",
         [](CDraw& d) {
             LINE l = MakeLine(10, 20, 110, 20, Header(kRed));
             d.Line(&l);
         },
         Kind::Polyline, {{10, 20}, {110, 20}}, {}, kRed, 1, {}, false},
        {"dashed 0.5 mm line",
         [](CDraw& d) {
             // Width code 4 stands for 0.5 mm, which is 1.89 pixels at 96 dpi and rounds to a pen
             // of 2. Line kind 4 selects the dashed pattern.
             LINE l = MakeLine(10, 20, 10, 120, Header(kBlue, 4, 4));
             d.Line(&l);
         },
         Kind::Polyline, {{10, 20}, {10, 120}}, {}, kBlue, 2, dashed, false},
        {"whole circle",
         [](CDraw& d) {
             CIRL c = MakeCircle(100, 100, 10, 0, 2 * kPi, Header(kRed, 0, 5));
             d.Circle(&c);
         },
         Kind::Ellipse, {}, {90, 90, 111, 111}, kRed, 3, {}, false},
        {"marker circle ignores kind, width and angles",
         [](CDraw& d) {
             // With Circle these angles would give an arc, and kind 4 with width code 8 a thick
             // dashed pen. Circle_1 takes only the centre, radius and colour, so a whole solid
             // circle one pixel wide is expected. The box runs from 50 - 5 to 50 + 5 + 1.
             CIRL c = MakeCircle(50, 60, 5, 0, 1, Header(kRed, 4, 8));
             d.Circle_1(&c);
         },
         Kind::Ellipse, {}, {45, 55, 56, 66}, kRed, 1, {}, false},
        {"polygon filled and outlined",
         [](CDraw& d) {
             POLYGON p{Header(kRed), 3, square};
             d.Polygon(&p);
         },
         Kind::Polygon, {{10, 10}, {60, 10}, {60, 40}}, {}, kRed, 1, {}, true},
        {"polyline through its vertices",
         [](CDraw& d) {
             POLY p{Header(kBlue, 4), 4, chain};
             d.Polyline(&p);
         },
         Kind::Polyline, {{5, 5}, {50, 5}, {50, 60}, {80, 90}}, {}, kBlue, 1, dashed, false},
        {"square with the header's pen",
         [](CDraw& d) {
             // The two points are opposite corners in no particular order; here the first is at
             // the lower right. The path starts at the first, moves along x, then along y, and
             // repeats its starting point as a fifth vertex to close the outline.
             H_FIG h = Header(kRed, 4, 4);
             DPT a{70, 50}, b{20, 10};
             d.Square(&h, &a, &b);
         },
         Kind::Polyline, {{70, 50}, {20, 50}, {20, 10}, {70, 10}, {70, 50}}, {}, kRed, 2, dashed,
         false},
        {"rubber rectangle",
         [](CDraw& d) {
             // Unlike Square, this painter receives a bare colour and no header, so there is no
             // kind or width to follow and the pen is solid and one pixel wide.
             DPT a{1, 2}, b{30, 40};
             d.RectFig(static_cast<LONG>(kBlue), &a, &b);
         },
         Kind::Polyline, {{1, 2}, {30, 2}, {30, 40}, {1, 40}, {1, 2}}, {}, kBlue, 1, {}, false},
        {"bitmap from corner 1 by the corner distances",
         [](CDraw& d) {
             // The size comes from distances: corners 1 and 2 are 40 apart, corners 1 and 4 are 30
             // apart. Placed at corner 1, that gives (10, 20, 50, 50). There is no extra pixel at
             // the right and bottom, in contrast to the boxes of ellipses.
             BMPDATA b{};
             b.corners[0] = {10, 20};
             b.corners[1] = {50, 20};
             b.corners[2] = {50, 50};
             b.corners[3] = {10, 50};
             b.info_header = {40, 2, 2, 1, 1, BI_RGB, 8, 0, 0, 2, 0};
             b.palette = palette;
             b.pixels = pixels.data();
             d.Bitmap(&b);
         },
         Kind::Bitmap, {}, {10, 20, 50, 50}, 0, 1, {}, false},
        {"bitmap whose corners 3 and 4 lie above 1 and 2",
         [](CDraw& d) {
             // Corner 4 lies 30 above corner 1, but a distance has no sign, so the picture still
             // extends downwards from corner 1. The box is therefore 50 to 80 in y and not 20 to
             // 50.
             BMPDATA b{};
             b.corners[0] = {10, 50};
             b.corners[1] = {50, 50};
             b.corners[2] = {50, 20};
             b.corners[3] = {10, 20};
             b.info_header = {40, 2, 2, 1, 1, BI_RGB, 8, 0, 0, 2, 0};
             b.palette = palette;
             b.pixels = pixels.data();
             d.Bitmap(&b);
         },
         Kind::Bitmap, {}, {10, 50, 50, 80}, 0, 1, {}, false},
    };
    for (const FigureCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<Primitive> log = Draw(c.paint);
        // ASSERT leaves the test at once, which protects the access to log[0] below. Exactly one
        // primitive also means that a filled polygon is a single call and not a fill followed by
        // an outline.
        ASSERT_EQ(log.size(), 1u);
        const Primitive& p = log[0];
        EXPECT_EQ(p.kind, c.kind);
        if (!c.points.empty()) {
            EXPECT_TRUE(SamePoints(p.points, c.points));
        }
        // The right edge alone decides whether a box was given, so a row that wants its box
        // checked needs a right edge other than zero.
        if (c.box.right != 0) {
            EXPECT_TRUE(SameBox(p.box, c.box));
        }
        // A bitmap carries its own colours and uses no pen, so the colour, pen and fill columns of
        // the bitmap rows are not compared.
        if (c.kind == Kind::Bitmap) continue;
        EXPECT_EQ(p.colour, c.colour);
        EXPECT_EQ(p.penWidth, c.penWidth);
        EXPECT_EQ(p.dashes, c.dashes);
        EXPECT_EQ(p.penStyle, c.dashes.empty() ? PS_SOLID : PS_USERSTYLE);
        EXPECT_EQ(p.filled, c.filled);
        if (c.filled) {
            EXPECT_EQ(p.fill, c.colour);
        }
    }
}

// Zeroed records have null point and pixel pointers, zero counts, zero sizes and coinciding
// corners. Each painter has to treat them as nothing to draw, without following the pointers and
// without leaving a dot at the origin.
TEST_F(PainterTest, ARecordClearedToZerosDrawsNothing) {
    const std::vector<Primitive> log = Draw([](CDraw& d) {
        PTDT p{};
        LINE l{};
        CIRL c{};
        DAEN e{};
        S_WORD w{};
        POLYGON pg{};
        POLY pl{};
        SPLN s{};
        BMPDATA b{};
        H_FIG h{};
        DPT z{};
        d.Point(&p);
        d.Line(&l);
        d.Circle(&c);
        d.Circle_1(&c);
        d.Ellipse(&e);
        // The return value does not tell whether anything was drawn: a valid record without
        // characters still gives 1. The value 0 is returned for a null record.
        EXPECT_EQ(d.Word(&w), 1);
        d.Polygon(&pg);
        d.Polyline(&pl);
        d.Spline(&s);
        d.Bitmap(&b);
        d.Square(&h, &z, &z);
        d.OffPoint(&p);
        d.OffLine(&l);
        d.OffCircle(&c);
        d.OffEllipse(&e);
        d.OffWord(&w);
        d.OffPolygon(&pg);
        d.OffBitmap(&b);
        d.OffSpline(&s);
        // The modes used here are ones that draw a proper figure, so an empty log is due to the
        // empty record. Mode 0 of SelectedLine, for example, would draw nothing whatever the
        // record held.
        d.MarkLine(1, &l);
        d.SelectedWord(1, &w);
        d.SelectedBitmap(2, &b);
    });
    // The message after the expectation is evaluated only when the expectation fails, and then the
    // log has at least one entry, so log[0] is not read from an empty vector.
    EXPECT_TRUE(log.empty()) << log.size() << " primitives, the first of kind "
                             << static_cast<int>(log[0].kind);
}

// A symbol made of strokes is one polyline that goes back to the centre between arms, not one
// primitive per arm. Six asterisk arms give 6 tips and 5 returns, so 11 points. Shape 9, which is
// not one of the named shapes, comes out as a filled dot.
TEST_F(PainterTest, PointSymbolsByShape) {
    struct Case {
        uint8_t shape;
        double angle;
        Kind kind;
        bool filled;
        // Tips are rounded to whole pixels: an asterisk arm at 30 degrees reaches 6 × 0.866 = 5.2
        // sideways and 3 up or down, hence 95 and 97. The plus turned by π/4 reaches 4.24 both
        // ways and gives the same points as the cross. An empty list is not compared.
        std::vector<POINT> points;
    };
    // Size 12 at (100, 100): half size 6.
    const Case cases[] = {
        {kPointAsterisk, 0, Kind::Polyline, false,
         {{100, 94}, {100, 100}, {95, 97}, {100, 100}, {95, 103}, {100, 100},
          {100, 106}, {100, 100}, {105, 103}, {100, 100}, {105, 97}}},
        {kPointCircle, 0, Kind::Ellipse, false, {}},
        {kPointDot, 0, Kind::Ellipse, true, {}},
        {kPointPlus, 0, Kind::Polyline, false,
         {{106, 100}, {100, 100}, {100, 94}, {100, 100}, {94, 100}, {100, 100}, {100, 106}}},
        {kPointPlus, kPi / 4, Kind::Polyline, false,
         {{104, 96}, {100, 100}, {96, 96}, {100, 100}, {96, 104}, {100, 100}, {104, 104}}},
        {kPointSquare, 0, Kind::Polyline, false,
         {{106, 94}, {94, 94}, {94, 106}, {106, 106}, {106, 94}}},
        {kPointTriangle, 0, Kind::Polyline, false,
         {{100, 94}, {95, 103}, {105, 103}, {100, 94}}},
        {kPointCross, 0, Kind::Polyline, false,
         {{104, 96}, {100, 100}, {96, 96}, {100, 100}, {96, 104}, {100, 100}, {104, 104}}},
        {9, 0, Kind::Ellipse, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "shape " << int(c.shape) << " angle " << c.angle);
        PTDT p = MakePoint(c.shape, 100, 100, 12, kRed, c.angle);
        const std::vector<Primitive> log = Draw([&](CDraw& d) { d.Point(&p); });
        ASSERT_EQ(log.size(), 1u);
        EXPECT_EQ(log[0].kind, c.kind);
        EXPECT_EQ(log[0].colour, kRed);
        EXPECT_EQ(log[0].filled, c.filled);
        if (c.kind == Kind::Ellipse) {
            // Half size 6 around 100 gives 94 to 106, and the exclusive edge adds one, so 107.
            // Outlined circle and filled dot share this box and differ in the filled flag.
            EXPECT_TRUE(SameBox(log[0].box, {94, 94, 107, 107}));
        }
        if (!c.points.empty()) {
            EXPECT_TRUE(SamePoints(log[0].points, c.points));
        }
    }
}

// ---- Arcs and ellipses --------------------------------------------------------------------------

TEST_F(PainterTest, ArcsRunCounterClockwiseWithAnglesReadUpwards) {
    // Angles are in radians, and the arc runs counter-clockwise from start to end. Swapping the
    // two therefore selects the rest of the circle and not the same arc drawn backwards.
    struct Case {
        double start, end;
    };
    // The rows cover a quarter, the other three quarters, an arc that passes through angle 0
    // because its start is larger than its end, and a negative start angle.
    const Case cases[] = {{0, kPi / 2}, {kPi / 2, 0}, {3 * kPi / 2, kPi / 4}, {-kPi / 4, kPi / 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.start << " to " << c.end);
        CIRL arc = MakeCircle(200, 150, 50, c.start, c.end, Header(kRed));
        const std::vector<Primitive> log = Draw([&](CDraw& d) { d.Circle(&arc); });
        ASSERT_EQ(log.size(), 1u);
        ASSERT_EQ(log[0].kind, Kind::Arc);
        // An arc is described by the box of its whole circle, so the box is the same for all rows:
        // 200 ± 50 and 150 ± 50, plus one at the right and bottom. Its extent is held in the two
        // points, the start ray first and the end ray second.
        EXPECT_TRUE(SameBox(log[0].box, {150, 100, 251, 201}));
        // The angles are compared with a tolerance because the points have whole-pixel
        // coordinates. It is still tight: a point on this circle displaced sideways by one pixel
        // would be about 0.02 radians off, ten times the limit.
        EXPECT_LT(AngleGap(RayAngle(log[0].box, log[0].points[0]), c.start), 0.002);
        EXPECT_LT(AngleGap(RayAngle(log[0].box, log[0].points[1]), c.end), 0.002);
    }
    // On screen: from 0 to π/2 the arc starts right of the centre and ends above it.
    CIRL quarter = MakeCircle(200, 150, 50, 0, kPi / 2, Header(kRed));
    const std::vector<Primitive> log = Draw([&](CDraw& d) { d.Circle(&quarter); });
    // These checks read the coordinates directly, without RayAngle, so a wrong sign in that helper
    // could not hide the same wrong sign in the painter.
    EXPECT_GT(log[0].points[0].x, 200);
    EXPECT_EQ(log[0].points[0].y, 150);
    EXPECT_EQ(log[0].points[1].x, 200);
    EXPECT_LT(log[0].points[1].y, 150);
}

TEST_F(PainterTest, WholeCircleWhenAnglesMeetWithinAThousandth) {
    struct Case {
        double start, end;
        bool whole;
    };
    // The angles meet when their difference is within a thousandth of zero or of a full turn. From
    // 0.5 to 0.5 + 2π - 0.0009 is whole, and so is the tiny span 0 to 0.0009. With 0.002 on either
    // side, the figure stays an arc.
    const Case cases[] = {
        {0, 0, true},           {1, 1, true},           {0, 2 * kPi, true},
        {0.5, 0.5 + 2 * kPi - 0.0009, true},            {0, 0.0009, true},
        {0, 0.002, false},      {0, 2 * kPi - 0.002, false}, {0, kPi, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.start << " to " << c.end);
        CIRL circle = MakeCircle(100, 100, 30, c.start, c.end, Header(kRed));
        DAEN ellipse = MakeEllipse(100, 100, 60, 40, 0, c.start, c.end, Header(kRed));
        // Both painters have to apply the same limit, so each row runs through both. The lambdas
        // hold references to the two records, which live until the end of this pass of the loop.
        const std::function<void(CDraw&)> painters[] = {
            [&](CDraw& d) { d.Circle(&circle); },
            [&](CDraw& d) { d.Ellipse(&ellipse); },
        };
        for (const auto& paint : painters) {
            const std::vector<Primitive> log = Draw(paint);
            ASSERT_EQ(log.size(), 1u);
            EXPECT_EQ(log[0].kind, c.whole ? Kind::Ellipse : Kind::Arc);
            EXPECT_FALSE(log[0].filled);
        }
    }
}

TEST_F(PainterTest, EllipseAxesAreDiametersTurnedByTheTilt) {
    struct Case {
        const char* name;
        double tilt, start, end;
        Kind kind;
        RECT box;
    };
    // The half axes are 100 and 50 around (200, 150), which gives 100 to 301 and 100 to 201. A
    // right-angle turn exchanges them, giving 150 to 251 and 50 to 251; half a turn changes
    // nothing. At these tilts the figure fits an upright box, so a native ellipse or arc is
    // expected and not a traced curve.
    const Case cases[] = {
        {"untilted", 0, 0, 0, Kind::Ellipse, {100, 100, 301, 201}},
        {"turned a right angle", kPi / 2, 0, 0, Kind::Ellipse, {150, 50, 251, 251}},
        {"turned half a turn", kPi, 0, 0, Kind::Ellipse, {100, 100, 301, 201}},
        {"untilted arc", 0, 0, kPi / 2, Kind::Arc, {100, 100, 301, 201}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DAEN e = MakeEllipse(200, 150, 200, 100, c.tilt, c.start, c.end, Header(kRed));
        const std::vector<Primitive> log = Draw([&](CDraw& d) { d.Ellipse(&e); });
        ASSERT_EQ(log.size(), 1u);
        EXPECT_EQ(log[0].kind, c.kind);
        EXPECT_TRUE(SameBox(log[0].box, c.box));
        if (c.kind == Kind::Arc) {
            // The angles of the record count from the ellipse's own x axis, so the tilt is added
            // to get the direction on screen. The start and end used here lie on the axes, where
            // the direction of the ray and the angle on the ellipse are the same.
            EXPECT_LT(AngleGap(RayAngle(log[0].box, log[0].points[0]), c.start + c.tilt), 0.002);
            EXPECT_LT(AngleGap(RayAngle(log[0].box, log[0].points[1]), c.end + c.tilt), 0.002);
        }
    }
}

TEST_F(PainterTest, TiltedEllipseIsTracedOnItsOwnAxes) {
    // Axes 200 and 100 turned by 30 degrees, centre (200, 150).
    const double tilt = kPi / 6;
    // Takes a pixel back to the ellipse's own axes: relative to the centre, y turned upwards, then
    // rotated back by the tilt. Divided by the half axes 100 and 50, a point on the curve has
    // length 1. Rounding moves a point at most 0.71 pixel, or 0.014 of the short half axis, which
    // the limit of 0.02 allows.
    auto onEllipse = [&](POINT p) {
        const double dx = p.x - 200.0;
        const double dy = -(p.y - 150.0);
        const double u = dx * std::cos(tilt) + dy * std::sin(tilt);
        const double v = -dx * std::sin(tilt) + dy * std::cos(tilt);
        return std::fabs(std::hypot(u / 100.0, v / 50.0) - 1.0) < 0.02;
    };
    // Line kind 4 is set so that the test also sees the dash pattern survive when the ellipse is
    // traced as a polyline. Start and end are both 0, which means the whole ellipse, and so the
    // first and last points must coincide.
    DAEN whole = MakeEllipse(200, 150, 200, 100, tilt, 0, 0, Header(kRed, 4));
    std::vector<Primitive> log = Draw([&](CDraw& d) { d.Ellipse(&whole); });
    ASSERT_EQ(log.size(), 1u);
    ASSERT_EQ(log[0].kind, Kind::Polyline);
    EXPECT_GT(log[0].points.size(), 50u);
    EXPECT_TRUE(SamePoints({log[0].points.front()}, {log[0].points.back()}));
    EXPECT_FALSE(log[0].dashes.empty());
    for (const POINT& p : log[0].points) EXPECT_TRUE(onEllipse(p)) << p.x << ", " << p.y;

    // A quarter from the own x axis to the own y axis: from the end of the
    // long half axis (at 30 degrees) to the end of the short one (at 120).
    DAEN quarter = MakeEllipse(200, 150, 200, 100, tilt, 0, kPi / 2, Header(kRed));
    log = Draw([&](CDraw& d) { d.Ellipse(&quarter); });
    ASSERT_EQ(log.size(), 1u);
    // The end of the long half axis is at 200 + 100 cos 30° = 286.6 and 150 - 100 sin 30° = 100.
    // The end of the short one is at 200 + 50 cos 120° = 175 and 150 - 50 sin 120° = 106.7.
    // Rounding gives the points expected here.
    EXPECT_TRUE(SamePoints({log[0].points.front()}, {{287, 100}}));
    EXPECT_TRUE(SamePoints({log[0].points.back()}, {{175, 107}}));
}

// ---- Splines ------------------------------------------------------------------------------------

TEST_F(PainterTest, SplinesAreSampledAsTheCurveListSamplesThem) {
    // All rows share this list and use only its first count points, so the last expected sample
    // depends on how many points the spline type can use.
    static DPT control[] = {{0, 0},   {100, 0},   {100, 100}, {0, 100},
                            {0, 200}, {100, 200}, {100, 300}};
    struct Case {
        uint8_t type;
        int count;
        size_t samples;   // 0: nothing drawn
        POINT second;     // second sample
        POINT last;
    };
    // Type 0 begins at P0 and then samples from the middle of the first side, (50, 0); each
    // segment adds 21 samples, so four points give 1 + 2 × 21 + 1 = 44. Type 1 uses 3n + 1 points.
    // Its second sample, at t = 0.05, is (14.25, 0.725), so (14, 1). Two segments give 42 samples,
    // the joint counted twice. Too few points or another type draw nothing.
    const Case cases[] = {
        {0, 3, 23, {50, 0}, {100, 100}},   // P0, 21 samples of one segment, P2
        {0, 4, 44, {50, 0}, {0, 100}},
        {1, 4, 21, {14, 1}, {0, 100}},     // one Bézier segment
        {1, 6, 21, {14, 1}, {0, 100}},     // points past the last whole segment are left out
        {1, 7, 42, {14, 1}, {100, 300}},
        {0, 2, 0, {}, {}},
        {1, 3, 0, {}, {}},
        {2, 7, 0, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "type " << int(c.type) << ", " << c.count
                                          << " points");
        SPLN s{};
        s.header = Header(kRed);
        s.type = c.type;
        s.count = c.count;
        s.points = control;
        const std::vector<Primitive> log = Draw([&](CDraw& d) { d.Spline(&s); });
        if (c.samples == 0) {
            EXPECT_TRUE(log.empty());
            continue;
        }
        // The samples of all segments form one polyline, so a dash pattern can run on across the
        // joints. The exact count is asserted before the individual samples are read.
        ASSERT_EQ(log.size(), 1u);
        ASSERT_EQ(log[0].points.size(), c.samples);
        EXPECT_TRUE(SamePoints({log[0].points[0]}, {{0, 0}}));
        EXPECT_TRUE(SamePoints({log[0].points[1]}, {c.second}));
        EXPECT_TRUE(SamePoints({log[0].points.back()}, {c.last}));
    }
}

// ---- Texts --------------------------------------------------------------------------------------

TEST_F(PainterTest, HorizontalTextFillsItsBoxCellByCell) {
    // Width 20 and spacing 10 for two characters need 50; the box is 100
    // long, so cells of 40 with gaps of 20. Height 20.
    S_WORD w = MakeWord("AB", {10, 10}, {110, 10}, {110, 30}, {10, 30}, 20, 10);
    // The check inside the lambda runs while the text is being painted. Each character becomes a
    // text primitive of its own, which is how the painter controls the position of every cell.
    const std::vector<Primitive> log = Draw([&](CDraw& d) { EXPECT_EQ(d.Word(&w), 1); });
    ASSERT_EQ(log.size(), 2u);
    // The recording surface's glyphs are lfWidth per byte wide, centred in their cells.
    EXPECT_EQ(log[0].text, "A");
    EXPECT_EQ(log[1].text, "B");
    // The first cell spans 10 to 50 and its glyph is 20 wide, so it starts at 10 + (40 - 20) / 2 =
    // 20. The second cell starts at 10 + 40 + 20 = 70, and its glyph at 80.
    EXPECT_TRUE(SamePoints(log[0].points, {{20, 10}}));
    EXPECT_TRUE(SamePoints(log[1].points, {{80, 10}}));
    EXPECT_EQ(log[0].colour, kBlue);
    // A negative height asks GDI for the height of the characters themselves, without internal
    // leading. The width is half the 40-pixel cell, because it is given per byte and a double-byte
    // character fills the cell with two.
    EXPECT_EQ(log[0].font.lfHeight, -20);
    EXPECT_EQ(log[0].font.lfWidth, 20);
    EXPECT_EQ(log[0].font.lfEscapement, 0);
    // The context is back at its default background mode and text colour once the CDraw is gone,
    // although the text was written in blue.
    EXPECT_EQ(dc.GetBkMode(), OPAQUE);
    EXPECT_EQ(dc.GetTextColor(), 0u);
}

TEST_F(PainterTest, MixedTextGivesSingleByteCharactersHalfACell) {
    // One double-byte and one single-byte character need 20 + 10, exactly the 30 of the box, so
    // nothing is stretched and the second starts at 20. In a text of single-byte characters alone,
    // as in the test above, each one gets a full cell.
    S_WORD w = MakeWord("あA", {0, 0}, {30, 0}, {30, 20}, {0, 20}, 20, 0);
    const std::vector<Primitive> log = Draw([&](CDraw& d) { d.Word(&w); });
    ASSERT_EQ(log.size(), 2u);
    EXPECT_TRUE(SamePoints(log[0].points, {{0, 0}}));
    EXPECT_TRUE(SamePoints(log[1].points, {{20, 0}}));
    EXPECT_EQ(log[0].font.lfWidth, 10);
}

TEST_F(PainterTest, VerticalTextStacksCharactersDownTheColumn) {
    // Corner 4 top-left, corner 1 top-right: a column 20 wide, 100 long.
    S_WORD w = MakeWord("AB", {30, 10}, {30, 110}, {10, 110}, {10, 10}, 20, 10, kTextVertical);
    const std::vector<Primitive> log = Draw([&](CDraw& d) { d.Word(&w); });
    ASSERT_EQ(log.size(), 2u);
    // The cells divide the length just as in lying text: 40 long with gaps of 20, so the tops are
    // at 10 and 70. Across the column, a glyph 10 wide is centred in the 20 between x = 10 and x =
    // 30, which puts it at 15.
    EXPECT_TRUE(SamePoints(log[0].points, {{15, 10}}));
    EXPECT_TRUE(SamePoints(log[1].points, {{15, 70}}));
    EXPECT_EQ(log[0].font.lfHeight, -40);  // the glyphs' em runs down the column
    EXPECT_EQ(log[0].font.lfWidth, 10);
    EXPECT_EQ(log[0].font.lfEscapement, 0);
}

TEST_F(PainterTest, TurnedTextTakesItsAngleFromTheCorners) {
    // Turned 90 degrees counter-clockwise: the line of writing runs up. One
    // character of width 20 in a box 100 long: a cell of 100, its glyph 50
    // wide in the middle.
    S_WORD w = MakeWord("A", {10, 110}, {10, 10}, {30, 10}, {30, 110}, 20, 0);
    const std::vector<Primitive> log = Draw([&](CDraw& d) { d.Word(&w); });
    ASSERT_EQ(log.size(), 1u);
    // The escapement is in tenths of a degree, so 900 is a quarter turn counter-clockwise.
    EXPECT_EQ(log[0].font.lfEscapement, 900);
    // The writing starts at (10, 110) and runs upwards. The glyph is 50 long in a cell of 100, so
    // it begins 25 along the line, at y = 110 - 25 = 85.
    EXPECT_TRUE(SamePoints(log[0].points, {{10, 85}}));
}

TEST_F(PainterTest, TextDecorations) {
    struct Case {
        uint8_t flags;
        Kind kind;
        std::vector<POINT> points;
        RECT box;
    };
    // The circle is an ellipse through the corners of the box: the half sides 50 and 10 times √2
    // give 70.7 and 14.1, rounded to 71 and 14 around (60, 20). The underline runs from corner 4
    // to corner 3, and the vertical flag does not move it.
    const Case cases[] = {
        {kTextFrame, Kind::Polyline, {{10, 10}, {110, 10}, {110, 30}, {10, 30}, {10, 10}}, {}},
        {kTextCircle, Kind::Ellipse, {}, {60 - 71, 20 - 14, 60 + 71 + 1, 20 + 14 + 1}},
        {kTextUnderline, Kind::Polyline, {{10, 30}, {110, 30}}, {}},
        {kTextUnderline | kTextVertical, Kind::Polyline, {{10, 30}, {110, 30}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "flags " << int(c.flags));
        // The text is empty so that the decoration is the only primitive in the log. It also shows
        // that decorations do not depend on there being characters.
        S_WORD w = MakeWord("", {10, 10}, {110, 10}, {110, 30}, {10, 30}, 20, 0, c.flags, kRed);
        const std::vector<Primitive> log = Draw([&](CDraw& d) { d.Word(&w); });
        ASSERT_EQ(log.size(), 1u);
        EXPECT_EQ(log[0].kind, c.kind);
        EXPECT_EQ(log[0].colour, kRed);
        EXPECT_FALSE(log[0].filled);
        if (!c.points.empty()) {
            EXPECT_TRUE(SamePoints(log[0].points, c.points));
        }
        if (c.box.right != 0) {
            EXPECT_TRUE(SameBox(log[0].box, c.box));
        }
    }
}

// A text told to leave no mark draws nothing, in either form; every other
// text of the table draws something.
TEST_F(PainterTest, ATextThatLeavesNoMarkDrawsNothing) {
    struct Case {
        const char* name;
        S_WORD word;
        bool marks;
    };
    const double nan = std::nan("");
    // A lying text with every byte of its field a character, no zero.
    S_WORD full = MakeWord("", {10, 10}, {110, 10}, {110, 30}, {10, 30}, 20, 0);
    // This overwrites the whole field, including the zero byte MakeWord left at its end. A painter
    // that looked for the end of the text without a limit would run past the record.
    std::memset(full.text, 'A', sizeof full.text);
    // The limit is half a pixel: a height of 0.5 is drawn, 0.499999 is not. Twenty characters in a
    // column 5 long get 0.25 each and vanish too. For standing text the length is what counts, so
    // a column only 0.2 wide is still drawn. An underline or frame survives on a speck, but not on
    // a corner that is not a number.
    const Case cases[] = {
        {"readable", MakeWord("AB", {10, 10}, {110, 10}, {110, 30}, {10, 30}, 20, 10), true},
        {"readable, standing", MakeWord("AB", {30, 10}, {30, 110}, {10, 110}, {10, 10}, 20, 10, kTextVertical), true},
        {"under half a pixel high", MakeWord("AB", {10, 10}, {110, 10}, {110, 10.4}, {10, 10.4}, 20, 10), false},
        {"cells under half a pixel, standing",
         MakeWord("ABCDEFGHIJKLMNOPQRST", {30, 10}, {30, 15}, {10, 15}, {10, 10}, 20, 0, kTextVertical), false},
        {"a speck", MakeWord("A", {10, 10}, {10.2, 10}, {10.2, 10.2}, {10, 10.2}, 20, 0), false},
        {"a speck underlined", MakeWord("A", {10, 10}, {10.2, 10}, {10.2, 10.2}, {10, 10.2}, 20, 0, kTextUnderline), true},
        {"a speck framed", MakeWord("A", {10, 10}, {10.2, 10}, {10.2, 10.2}, {10, 10.2}, 20, 0, kTextFrame), true},
        {"no characters", MakeWord("", {10, 10}, {110, 10}, {110, 30}, {10, 30}, 20, 0), false},
        {"no box", MakeWord("AB", {10, 10}, {10, 10}, {10, 10}, {10, 10}, 20, 0), false},
        {"a corner not a number", MakeWord("AB", {10, 10}, {110, 10}, {110, nan}, {10, 30}, 20, 0, kTextFrame), false},
        {"half a pixel high", MakeWord("AB", {10, 10}, {110, 10}, {110, 10.5}, {10, 10.5}, 20, 10), true},
        {"just under half a pixel high",
         MakeWord("AB", {10, 10}, {110, 10}, {110, 10.499999}, {10, 10.499999}, 20, 10), false},
        {"high, no length", MakeWord("AB", {10, 10}, {10, 10}, {10, 30}, {10, 30}, 20, 10), false},
        {"high, no length, standing", MakeWord("AB", {30, 10}, {30, 10}, {10, 10}, {10, 10}, 20, 10, kTextVertical),
         false},
        {"long, a speck high, standing",
         MakeWord("AB", {30, 10}, {30, 110}, {29.8, 110}, {29.8, 10}, 20, 10, kTextVertical), true},
        {"turned", MakeWord("AB", {10, 10}, {80, 80}, {66, 94}, {-4, 24}, 20, 10), true},
        {"turned, a speck high", MakeWord("AB", {10, 10}, {80, 80}, {9.8, 10.2}, {9.8, 10.2}, 20, 10), false},
        {"no zero in the field", full, true},
        {"no characters, standing", MakeWord("", {30, 10}, {30, 110}, {10, 110}, {10, 10}, 20, 10, kTextVertical),
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The predicate lets a caller skip a text without painting it, so it has to agree with the
        // painters in both directions. The same row is therefore checked against the real output
        // of Word and of OffWord.
        EXPECT_EQ(CDraw::WordLeavesNoMark(c.word), !c.marks);
        EXPECT_EQ(Draw([&](CDraw& d) { d.Word(&c.word); }).empty(), !c.marks);
        EXPECT_EQ(Draw([&](CDraw& d) { d.OffWord(&c.word); }).empty(), !c.marks);
    }
}

TEST_F(PainterTest, TextFontComesFromTheStyleByNumber) {
    LOGFONTA fonts[2] = {};
    std::strcpy(fonts[0].lfFaceName, "ＭＳ 明朝");
    std::strcpy(fonts[1].lfFaceName, "ＭＳ ゴシック");
    // The bold weight gives the two fonts a second difference, so the test notices a painter that
    // takes the face name from the table but not the other attributes.
    fonts[1].lfWeight = FW_BOLD;
    CDraw::style.SetFonts(fonts, 2);
    for (int16_t number : {1, 7, -1}) {
        SCOPED_TRACE(number);
        S_WORD w = MakeWord("A", {0, 0}, {20, 0}, {20, 20}, {0, 20}, 20, 0, 0, kBlue, number);
        const std::vector<Primitive> log = Draw([&](CDraw& d) { d.Word(&w); });
        ASSERT_EQ(log.size(), 1u);
        // Number 1 selects the second entry. Numbers 7 and -1 lie outside a table of two and fall
        // back to entry 0, so a damaged record still gets a font.
        const LOGFONTA& want = fonts[number == 1 ? 1 : 0];
        EXPECT_STREQ(log[0].font.lfFaceName, want.lfFaceName);
        EXPECT_EQ(log[0].font.lfWeight, want.lfWeight);
    }
}

// ---- Style --------------------------------------------------------------------------------------

TEST_F(PainterTest, LineKindsAndWidthsComeFromTheStyle) {
    // Each row prepares the style and then names the codes of the line header together with the
    // pen they should produce. Kinds without a pattern and codes outside the tables are expected
    // to give a solid or one-pixel pen, not to suppress the line.
    struct Case {
        const char* name;
        std::function<void()> setUp;
        uint8_t kind, width;
        int penWidth;
        std::vector<DWORD> dashes;
    };
    // At 600 dpi a millimetre is about 23.6 dots, so the 3.0 and 1.0 mm dashes of kind 4 become 71
    // and 24, and the thinnest pen grows from 1 to 3 dots.
    const double printer = 600.0 / 25.4;
    const Case cases[] = {
        {"solid kind", [] {}, 0, 0, 1, {}},
        {"kind without a pattern", [] {}, 20, 0, 1, {}},
        {"kind out of range", [] {}, 99, 0, 1, {}},
        {"selection kind", [] {}, 32, 0, 1, {19, 19}},
        {"third dotted pitch", [] {}, 3, 0, 1, {2, 8}},
        {"one-dot chain", [] {}, 7, 8, 8, {23, 4, 1, 4}},
        {"width code out of range", [] {}, 0, 17, 1, {}},
        {"width recognition off", [] { CDraw::style.SetWidthRecognition(false); }, 4, 8, 1,
         {11, 4}},
        {"printer resolution", [=] { CDraw::style.SetDotsPerMm(printer); }, 4, 0, 3, {71, 24}},
        {"pattern of the table",
         [] {
             // An odd number of lengths would swap dashes and gaps at every repeat of the pattern.
             // The list is written twice instead: 2.0, 0.5 and 1.0 mm become 8, 2, 4, 8, 2, 4, so
             // the pen gets complete pairs of dash and gap.
             const double mm[] = {2.0, 0.5, 1.0};
             CDraw::style.SetLineKind(4, mm, 3);
         },
         4, 0, 1, {8, 2, 4, 8, 2, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp runs once for the whole test and not for each row, so a resolution or pattern set
        // by one row would otherwise affect those after it.
        CDraw::style = CDrawStyle();
        c.setUp();
        LINE l = MakeLine(0, 0, 100, 0, Header(kRed, c.kind, c.width));
        const std::vector<Primitive> log = Draw([&](CDraw& d) { d.Line(&l); });
        ASSERT_EQ(log.size(), 1u);
        EXPECT_EQ(log[0].penWidth, c.penWidth);
        EXPECT_EQ(log[0].dashes, c.dashes);
    }
}

TEST_F(PainterTest, StyleRefusesDamagedTables) {
    const double good[] = {1.0, 1.0};
    const double negative[] = {1.0, -1.0};
    const double notANumber[] = {NAN, 1.0};
    const double eleven[11] = {};
    // Kind 32 holds the selection pattern, so 33 is the first number past the table. The calls
    // below try negative, not-a-number and too many lengths, a width code and width outside their
    // ranges, and resolutions that could not be used for scaling.
    EXPECT_FALSE(CDraw::style.SetLineKind(33, good, 2));
    EXPECT_FALSE(CDraw::style.SetLineKind(-1, good, 2));
    EXPECT_FALSE(CDraw::style.SetLineKind(4, negative, 2));
    EXPECT_FALSE(CDraw::style.SetLineKind(4, notANumber, 2));
    EXPECT_FALSE(CDraw::style.SetLineKind(4, eleven, 11));
    EXPECT_FALSE(CDraw::style.SetLineWidth(17, 1.0));
    EXPECT_FALSE(CDraw::style.SetLineWidth(3, -0.1));
    EXPECT_FALSE(CDraw::style.SetDotsPerMm(0.0));
    EXPECT_FALSE(CDraw::style.SetDotsPerMm(INFINITY));
    // A refused call must change nothing. Kind 4 still has its original dashes after three bad
    // attempts, and width code 3 still gives one pixel.
    EXPECT_EQ(CDraw::style.Dashes(4), (std::vector<DWORD>{11, 4}));
    EXPECT_EQ(CDraw::style.PenWidth(3), 1);

    // A face name without its zero byte is cut before a split character.
    LOGFONTA font{};
    std::memset(font.lfFaceName, 'A', sizeof(font.lfFaceName));
    // The field has 32 bytes and the last one must become zero. Simply overwriting byte 31 would
    // leave the lead byte at 30 without its second half, so the name has to end before it, at 30
    // characters.
    font.lfFaceName[30] = '\x82';  // lead byte whose trail byte would be the last
    font.lfFaceName[31] = '\xA0';
    CDraw::style.SetFonts(&font, 1);
    EXPECT_EQ(std::strlen(CDraw::style.Font(0).lfFaceName), 30u);
}

// ---- Off forms, marks and selections ------------------------------------------------------------

// Each figure kind once, for the forms that share a record type.
struct Figures {
    // The figures use different line kinds and width codes, so a form that fell back to a default
    // pen, or took the pen of another figure, would show up in the comparison.
    PTDT point = MakePoint(kPointSquare, 50, 50, 10, kRed);
    LINE line = MakeLine(10, 20, 110, 70, Header(kRed, 7, 5));
    CIRL circle = MakeCircle(100, 100, 30, 0.5, 2.0, Header(kRed, 4, 3));
    DAEN ellipse = MakeEllipse(150, 100, 80, 40, 0.3, 0, 0, Header(kRed, 1, 2));
    S_WORD word = MakeWord("AB", {10, 10}, {110, 10}, {110, 30}, {10, 30}, 20, 10, 7, kRed);
    // The polygon, polyline and spline below store pointers to this array, which belongs to the
    // same object. A copied Figures would still point into the original, so the tests build one in
    // place and pass it by reference.
    DPT vertices[4] = {{10, 10}, {90, 20}, {60, 80}, {20, 70}};
    POLYGON polygon{Header(kRed, 4, 5), 4, vertices};
    POLY polyline{Header(kRed, 10, 6), 4, vertices};
    SPLN spline{Header(kRed, 13, 4), 1, 0, 4, vertices};
};

// A pair of painter calls on the same record. The normal form supplies the expected shapes, so
// these tests need no coordinates of their own and compare the other form against it.
struct FormCase {
    const char* name;
    std::function<void(CDraw&, Figures&)> normal;
    std::function<void(CDraw&, Figures&)> other;
};

// The forms that must draw exactly what the normal form draws, in another colour.
const FormCase kColourForms[] = {
    {"point", [](CDraw& d, Figures& f) { d.Point(&f.point); },
     [](CDraw& d, Figures& f) { d.OffPoint(&f.point); }},
    {"line", [](CDraw& d, Figures& f) { d.Line(&f.line); },
     [](CDraw& d, Figures& f) { d.OffLine(&f.line); }},
    {"circle", [](CDraw& d, Figures& f) { d.Circle(&f.circle); },
     [](CDraw& d, Figures& f) { d.OffCircle(&f.circle); }},
    {"ellipse", [](CDraw& d, Figures& f) { d.Ellipse(&f.ellipse); },
     [](CDraw& d, Figures& f) { d.OffEllipse(&f.ellipse); }},
    {"word", [](CDraw& d, Figures& f) { d.Word(&f.word); },
     [](CDraw& d, Figures& f) { d.OffWord(&f.word); }},
    {"polygon", [](CDraw& d, Figures& f) { d.Polygon(&f.polygon); },
     [](CDraw& d, Figures& f) { d.OffPolygon(&f.polygon); }},
    {"spline", [](CDraw& d, Figures& f) { d.Spline(&f.spline); },
     [](CDraw& d, Figures& f) { d.OffSpline(&f.spline); }},
};

// Mode 1 is the one that shows the mark, for both the Mark and the Selected family. A new figure
// kind with a mark needs a row here for each family it supports.
const FormCase kMarkForms[] = {
    {"point", [](CDraw& d, Figures& f) { d.Point(&f.point); },
     [](CDraw& d, Figures& f) { d.MarkPoint(1, &f.point); }},
    {"line", [](CDraw& d, Figures& f) { d.Line(&f.line); },
     [](CDraw& d, Figures& f) { d.MarkLine(1, &f.line); }},
    {"circle", [](CDraw& d, Figures& f) { d.Circle(&f.circle); },
     [](CDraw& d, Figures& f) { d.MarkCircle(1, &f.circle); }},
    {"ellipse", [](CDraw& d, Figures& f) { d.Ellipse(&f.ellipse); },
     [](CDraw& d, Figures& f) { d.MarkEllipse(1, &f.ellipse); }},
    {"word", [](CDraw& d, Figures& f) { d.Word(&f.word); },
     [](CDraw& d, Figures& f) { d.MarkWord(1, &f.word); }},
    {"spline", [](CDraw& d, Figures& f) { d.Spline(&f.spline); },
     [](CDraw& d, Figures& f) { d.MarkSpline(1, &f.spline); }},
    {"polyline", [](CDraw& d, Figures& f) { d.Polyline(&f.polyline); },
     [](CDraw& d, Figures& f) { d.MarkPolyline(1, &f.polyline); }},
    {"selected point", [](CDraw& d, Figures& f) { d.Point(&f.point); },
     [](CDraw& d, Figures& f) { d.SelectedPoint(1, &f.point); }},
    {"selected line", [](CDraw& d, Figures& f) { d.Line(&f.line); },
     [](CDraw& d, Figures& f) { d.SelectedLine(1, &f.line); }},
    {"selected circle", [](CDraw& d, Figures& f) { d.Circle(&f.circle); },
     [](CDraw& d, Figures& f) { d.SelectedCircle(1, &f.circle); }},
    {"selected ellipse", [](CDraw& d, Figures& f) { d.Ellipse(&f.ellipse); },
     [](CDraw& d, Figures& f) { d.SelectedEllipse(1, &f.ellipse); }},
    {"selected word", [](CDraw& d, Figures& f) { d.Word(&f.word); },
     [](CDraw& d, Figures& f) { d.SelectedWord(1, &f.word); }},
    {"selected spline", [](CDraw& d, Figures& f) { d.Spline(&f.spline); },
     [](CDraw& d, Figures& f) { d.SelectedSpline(1, &f.spline); }},
    {"selected polyline", [](CDraw& d, Figures& f) { d.Polyline(&f.polyline); },
     [](CDraw& d, Figures& f) { d.SelectedPolyline(1, &f.polyline); }},
};

// The primitive with another colour in every colour attribute it has.
Primitive Recoloured(Primitive p, COLORREF colour) {
    // A bitmap has no drawing colour to replace, and the fill colour is changed only where the
    // primitive is filled. All other attributes stay as they are, so the equality test that
    // follows still compares geometry, pen and font.
    if (p.kind != Kind::Bitmap) p.colour = colour;
    if (p.filled) p.fill = colour;
    return p;
}

void ExpectSameShapesIn(const std::vector<Primitive>& normal, const std::vector<Primitive>& other,
                        COLORREF colour) {
    // Two empty logs would match without proving anything, so the normal form must have drawn
    // something. A failed ASSERT returns from this function only; the caller's loop goes on with
    // its next row.
    ASSERT_FALSE(normal.empty());
    ASSERT_EQ(normal.size(), other.size());
    for (size_t i = 0; i < normal.size(); ++i)
        EXPECT_TRUE(Recoloured(normal[i], colour) == other[i]) << "primitive " << i;
}

TEST_F(PainterTest, OffFormsMixTheColourHalfWayToTheBackground) {
    for (COLORREF background : {RGB(255, 255, 255), RGB(0, 0, 0)}) {
        CDraw::BkColor = background;
        // Each channel is averaged on its own and rounded down. Red (255, 0, 0) on white gives
        // (255, 127, 127), since (0 + 255) / 2 is 127; on black it gives (127, 0, 0). All figures
        // in the table are red, so one expected value serves them all.
        const COLORREF off = background == 0 ? RGB(127, 0, 0) : RGB(255, 127, 127);
        for (const FormCase& c : kColourForms) {
            SCOPED_TRACE(::testing::Message() << c.name << " on " << std::hex << background);
            Figures f;
            const std::vector<Primitive> normal = Draw([&](CDraw& d) { c.normal(d, f); });
            const std::vector<Primitive> other = Draw([&](CDraw& d) { c.other(d, f); });
            ExpectSameShapesIn(normal, other, off);
        }
    }
}

TEST_F(PainterTest, MarksDrawTheFigureInTheSelectionColourWithItsOwnPen) {
    // A colour other than the default shows that the marks read it from the style at the time of
    // drawing.
    CDraw::style.SetSelectionColour(RGB(0, 200, 0));
    for (const FormCase& c : kMarkForms) {
        SCOPED_TRACE(c.name);
        Figures f;
        const std::vector<Primitive> normal = Draw([&](CDraw& d) { c.normal(d, f); });
        const std::vector<Primitive> marked = Draw([&](CDraw& d) { c.other(d, f); });
        ExpectSameShapesIn(normal, marked, RGB(0, 200, 0));
    }
}

TEST_F(PainterTest, RemovingModesDrawTheFigureInItsOwnColour) {
    Figures f;
    const std::vector<Primitive> normal = Draw([&](CDraw& d) { d.Line(&f.line); });
    // Modes 0 and 2 of MarkLine repaint the line as Line would, own colour and pen included, which
    // covers the mark that was there. The comparison is of whole primitives.
    for (int mode : {0, 2}) {
        SCOPED_TRACE(mode);
        EXPECT_TRUE(Draw([&](CDraw& d) { d.MarkLine(mode, &f.line); }) == normal);
    }
    EXPECT_TRUE(Draw([&](CDraw& d) { d.SelectedLine(2, &f.line); }) == normal);
    // The two families differ here: mode 0 repaints with MarkLine but draws nothing with
    // SelectedLine. Mode 3 draws nothing with MarkLine.
    EXPECT_TRUE(Draw([&](CDraw& d) { d.SelectedLine(0, &f.line); }).empty());
    EXPECT_TRUE(Draw([&](CDraw& d) { d.MarkLine(3, &f.line); }).empty());
}

TEST_F(PainterTest, FrameLinesAreDashedWithTheSelectionPattern) {
    // Both lines are black, so the selection colour found in the log must come from the style. In
    // mode 4 a solid line borrows the selection pattern, while a line that already has dashes
    // keeps its own.
    LINE solid = MakeLine(10, 10, 200, 10, Header(0, 0, 0));
    LINE dashed = MakeLine(10, 10, 200, 10, Header(0, 4, 0));
    std::vector<Primitive> log = Draw([&](CDraw& d) { d.SelectedLine(4, &solid); });
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].colour, CDrawStyle::kDefaultSelectionColour);
    EXPECT_EQ(log[0].dashes, CDraw::style.Dashes(CDrawStyle::kSelectionLineKind));
    log = Draw([&](CDraw& d) { d.SelectedLine(4, &dashed); });
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].dashes, CDraw::style.Dashes(4));
}

TEST_F(PainterTest, PrtSelectedFollowsTheSelectionMarks) {
    EXPECT_EQ(kPrtSelectedAtLoad, 0);
    Figures f;
    static std::vector<BYTE> pixels(4, 0);
    BMPDATA bitmap{};
    // Corners and header stay zero, because this test looks at the state the call leaves behind
    // and not at a picture.
    bitmap.pixels = pixels.data();
    struct Step {
        std::function<void(CDraw&)> call;
        int after;
    };
    // The rows run in order on one shared static, so each expected value also depends on the rows
    // before it. Mode 4 brings the 2 back to 1 just as mode 1 does. MarkLine with mode 2 leaves
    // the 1 alone, which shows that the Mark family does not touch the state, and neither does a
    // plain Line.
    const Step steps[] = {
        {[&](CDraw& d) { d.SelectedLine(1, &f.line); }, 1},
        {[&](CDraw& d) { d.SelectedWord(2, &f.word); }, 2},
        {[&](CDraw& d) { d.SelectedLine(4, &f.line); }, 1},
        {[&](CDraw& d) { d.SelectedCircle(3, &f.circle); }, 1},
        {[&](CDraw& d) { d.MarkLine(2, &f.line); }, 1},
        {[&](CDraw& d) { d.SelectedBitmap(2, &bitmap); }, 2},
        {[&](CDraw& d) { d.SelectedPolyline(1, &f.polyline); }, 1},
        {[&](CDraw& d) { d.Line(&f.line); }, 1},
    };
    int i = 0;
    for (const Step& s : steps) {
        Draw(s.call);
        EXPECT_EQ(CDraw::PrtSelected, s.after) << "step " << i++;
    }
}

TEST_F(PainterTest, PointMarksAlwaysInvertAndKindTwoTakesThemAway) {
    const DPT at{100, 80};
    std::vector<Primitive> log = Draw([&](CDraw& d) { d.Mark(1, &at); });
    ASSERT_EQ(log.size(), 1u);
    // R2_NOT inverts the pixels under the pen and ignores its colour, so drawing the same mark
    // again restores the picture. The square reaches 4 pixels each way from (100, 80).
    EXPECT_EQ(log[0].rop2, R2_NOT);
    EXPECT_TRUE(SamePoints(log[0].points, {{96, 76}, {104, 76}, {104, 84}, {96, 84}, {96, 76}}));
    // The raster operation is back to plain copying by the time the CDraw is gone. If it stayed at
    // inversion, later lines on this context would lose their colours.
    EXPECT_EQ(dc.GetROP2(), R2_COPYPEN);

    for (int shown : {1, 3}) {
        SCOPED_TRACE(shown);
        surface.Clear();
        // Built directly instead of through Draw, because Draw clears the surface and the two
        // marks have to meet on the same one.
        CDraw d(&dc);
        d.Mark(shown, &at);
        d.Mark(2, &at);
        // XorLeft reports the inversions that have not been cancelled by a second one. It is empty
        // when kind 2 covers exactly the shape that kind 1 or 3 drew.
        EXPECT_TRUE(surface.XorLeft().empty());
    }
    surface.Clear();
    {
        CDraw d(&dc);
        EXPECT_EQ(d.FillPoint(1, &at), 1);
        ASSERT_EQ(surface.Log().size(), 1u);
        EXPECT_EQ(surface.Log()[0].kind, Kind::Polygon);
        EXPECT_TRUE(surface.Log()[0].filled);
        // The second fill inverts the same area back. Kind 2 thus has the same meaning for filled
        // points as for outlined ones, but kind 3 is refused here with 0.
        EXPECT_EQ(d.FillPoint(2, &at), 1);
        EXPECT_TRUE(surface.XorLeft().empty());
        EXPECT_EQ(d.FillPoint(3, &at), 0);
        d.Mark(0, &at);
        d.Mark(4, &at);
    }
    // The two fills are the only entries, so the refused fill and the marks of kinds 0 and 4 drew
    // nothing.
    EXPECT_EQ(surface.Log().size(), 2u);
}

// ---- The device context -------------------------------------------------------------------------

TEST_F(PainterTest, DeviceContextIsLeftAsItWasFound) {
    // The caller's pen, brush, font and text colour all differ from the defaults. A painter that
    // put back stock objects, and not what it had found, would fail the comparison.
    CPen pen(PS_DASH, 3, kBlue);
    CBrush brush(RGB(1, 2, 3));
    CFont font;
    LOGFONTA lf{};
    lf.lfHeight = -12;
    std::strcpy(lf.lfFaceName, "Caller");
    font.CreateFontIndirect(&lf);
    dc.SelectObject(&pen);
    dc.SelectObject(&brush);
    dc.SelectObject(&font);
    dc.SetTextColor(RGB(9, 9, 9));
    dc.SetBkMode(OPAQUE);
    // This has to be a copy, since the context goes on changing while the figures are painted. The
    // state afterwards can be read through a reference, because nothing is drawn between that line
    // and the comparisons.
    const GdiState before = dc.State();
    {
        // The mixture makes the painters change each part of the state that is compared: pens,
        // brushes, a font, the text colour and the raster operation.
        Figures f;
        CDraw d(&dc);
        d.Word(&f.word);
        d.Polygon(&f.polygon);
        d.Circle(&f.circle);
        d.Line(&f.line);
        d.Mark(1, &f.vertices[0]);
        d.FillPoint(1, &f.vertices[1]);
        d.Point(&f.point);
    }
    const GdiState& after = dc.State();
    EXPECT_EQ(after.pen.style, before.pen.style);
    EXPECT_EQ(after.pen.width, before.pen.width);
    EXPECT_EQ(after.pen.colour, before.pen.colour);
    EXPECT_EQ(after.brush.style, before.brush.style);
    EXPECT_EQ(after.brush.colour, before.brush.colour);
    EXPECT_EQ(std::memcmp(&after.font.lf, &before.font.lf, sizeof(LOGFONTA)), 0);
    EXPECT_EQ(after.rop2, before.rop2);
    EXPECT_EQ(after.bkMode, before.bkMode);
    EXPECT_EQ(after.textColour, before.textColour);

    // What the caller selects through the statics stays selected.
    {
        // The caller selects one of CDraw's own pens while the object is alive. Its destructor
        // must undo only its own selections, so the pen is still selected after the scope ends.
        CDraw d(&dc);
        dc.SelectObject(&CDraw::grd_pen);
    }
    EXPECT_EQ(dc.State().pen.colour, CDraw::grd_pen.colour);
}

// No CDraw is created in this test: these objects are static members and must be usable by callers
// as they are. The same two indices pick white and black in both the brush and the pen table.
TEST_F(PainterTest, StockBrushesAndPens) {
    EXPECT_TRUE(CDraw::brush1[0].IsCreated());
    EXPECT_EQ(CDraw::brush1[CDraw::kWhiteStock].colour, RGB(255, 255, 255));
    EXPECT_EQ(CDraw::brush1[CDraw::kBlackStock].colour, 0u);
    EXPECT_EQ(CDraw::del_brush.colour, RGB(255, 255, 255));
    EXPECT_EQ(CDraw::pen2[CDraw::kWhiteStock].colour, RGB(255, 255, 255));
    EXPECT_EQ(CDraw::pen2[CDraw::kBlackStock].colour, 0u);
    EXPECT_TRUE(CDraw::grd_pen.IsCreated());
}

// ---- Far and broken coordinates -----------------------------------------------------------------

TEST_F(PainterTest, LongLinesAreClippedWithoutMovingTheirDashes) {
    LINE far = MakeLine(-1e9, 100, 1e9, 100, Header(kRed, 4, 0));
    // The length in pixels after which the dashes of kind 4 repeat. It is read from the style so
    // that the check below follows the pattern in use.
    const long period = CDraw::style.PatternPeriod(4);
    std::vector<Primitive> log = Draw([&](CDraw& d) { d.Line(&far); });
    ASSERT_EQ(log.size(), 1u);
    ASSERT_EQ(log[0].points.size(), 2u);
    const POINT a = log[0].points[0];
    const POINT b = log[0].points[1];
    EXPECT_EQ(a.y, 100);
    EXPECT_EQ(b.y, 100);
    // The line has to reach past both edges of the 400-pixel window, otherwise its cut ends would
    // be visible. The limits of 5000 make sure that coordinates near a billion do not reach the
    // surface.
    EXPECT_LT(a.x, 0);
    EXPECT_GT(b.x, 400);
    EXPECT_GT(a.x, -5000);
    EXPECT_LT(b.x, 5000);
    // The cut may shorten the start only by whole pattern periods, so the visible dashes fall
    // where they would on the full line. With dashes of 11 and 4 the period is 15, and a start at
    // x = -10 qualifies, being 999999990 pixels from the original start.
    EXPECT_EQ((static_cast<long long>(a.x) + 1000000000LL) % period, 0);

    // A chain that leaves the window and comes back is drawn in two runs.
    static DPT chain[] = {{10, 10}, {1e8, 10}, {1e8, 50}, {10, 50}};
    POLY out{Header(kRed), 4, chain};
    log = Draw([&](CDraw& d) { d.Polyline(&out); });
    // The side at x = 100000000 is out of sight and dropped, which splits the chain. Each run
    // keeps its visible end exactly: the first begins at (10, 10) and the second finishes at (10,
    // 50).
    ASSERT_EQ(log.size(), 2u);
    EXPECT_TRUE(SamePoints({log[0].points[0]}, {{10, 10}}));
    EXPECT_TRUE(SamePoints({log[1].points.back()}, {{10, 50}}));

    // A coordinate that is not a number, or is infinite, drops the whole figure. It cannot be
    // clipped to a sensible place, and converting it to an integer would be undefined.
    LINE broken = MakeLine(NAN, 0, 100, 100, Header(kRed));
    CIRL nowhere = MakeCircle(INFINITY, 0, 10, 0, 0, Header(kRed));
    EXPECT_TRUE(Draw([&](CDraw& d) {
                    d.Line(&broken);
                    d.Circle(&nowhere);
                }).empty());
}

TEST_F(PainterTest, NothingHappensWithoutADeviceContext) {
    Figures f;
    // With a null context the constructor, the painters and the destructor all have to do without
    // it; getting to the end of the test is most of the check. Word still returns 1 for a valid
    // record, so 0 remains the sign of a null record.
    CDraw d(nullptr);
    d.Line(&f.line);
    d.Mark(1, &f.vertices[0]);
    EXPECT_EQ(d.Word(&f.word), 1);
    EXPECT_EQ(d.Word(nullptr), 0);
}

}  // namespace

}  // namespace painters_test
