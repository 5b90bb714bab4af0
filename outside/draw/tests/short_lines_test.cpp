// Lines no longer than a pixel leave the same pixels as any other line: on
// a context that maps without scaling the painter decides them itself
// (nothing, or the two rounded ends), on a mapped context they go the whole
// way. The same table of tiny lines drawn both ways must give the same
// image.
#include <gtest/gtest.h>

#include <QImage>

#include <string>
#include <vector>

#include "draw/draw.h"
#include "platform/raster_surface.h"

namespace {

constexpr int kWidth = 12;
constexpr int kHeight = 9;
constexpr COLORREF kInk = RGB(200, 30, 60);
constexpr uint8_t kDashedKind = 7;

struct ShortLine {
    const char* name;
    double x1, y1, x2, y2;
};

// Ends on both sides of the rounding points, on them (halves round away
// from zero), at the surface's four edges, just off them, and far away.
const ShortLine kLines[] = {
    {"within one pixel", 3.1, 4.2, 3.3, 4.4},
    {"across a column boundary", 3.4, 4.0, 3.6, 4.1},
    {"across a row boundary, upwards", 5.0, 4.6, 5.1, 4.4},
    {"across a corner", 6.45, 2.45, 6.55, 2.55},
    {"backwards across a corner", 6.55, 2.55, 6.45, 2.45},
    {"on the half", 2.5, 2.0, 2.6, 2.0},
    {"up to the half", 2.4, 2.0, 2.5, 2.0},
    {"a whole pixel long", 7.0, 7.0, 8.0, 7.0},
    {"a diagonal pixel", 7.0, 7.0, 8.0, 6.0},
    {"just over a pixel", 7.0, 7.0, 8.6, 7.0},
    {"negative, across the half", -0.45, 3.0, -0.55, 3.0},
    {"from off the left edge in", -0.6, 3.0, -0.4, 3.0},
    {"from the left edge out", 0.2, 5.0, -0.6, 5.0},
    {"at the top edge", 4.0, -0.4, 4.0, 0.6},
    {"at the right edge", kWidth - 0.6, 1.0, kWidth - 0.4, 1.0},
    {"off the right edge", kWidth - 0.4, 1.0, kWidth - 0.6, 1.0},
    {"at the bottom edge", 9.0, kHeight - 0.7, 9.2, kHeight - 0.2},
    {"off the bottom edge", 9.2, kHeight - 0.2, 9.0, kHeight - 0.7},
    {"far off", 4e9, 4e9, 4e9 + 0.7, 4e9},
    {"far off, on the kept coordinate", 3e7, 2.0, 3e7 + 1.0, 2.0},
};

struct Pen {
    const char* name;
    uint8_t kind;
    int rop2;
};

const Pen kPens[] = {
    {"solid", 0, R2_COPYPEN},
    {"dashed", kDashedKind, R2_COPYPEN},
    {"solid, inverting", 0, R2_NOT},
};

LINE Line(const ShortLine& s, const Pen& pen) {
    LINE l{};
    l.header.colour = static_cast<int32_t>(kInk);
    l.header.line_kind = pen.kind;
    l.x1 = s.x1;
    l.y1 = s.y1;
    l.x2 = s.x2;
    l.y2 = s.y2;
    return l;
}

// The line drawn on a white surface shifted by `origin`; with `mapped` the
// context maps one to one in the anisotropic mode, where every line goes
// the whole way.
QImage Drawn(const LINE& line, int rop2, bool mapped, POINT origin) {
    CRasterSurface surface(kWidth, kHeight, RGB(255, 255, 255));
    CDC dc(&surface);
    if (mapped) {
        dc.SetMapMode(MM_ANISOTROPIC);
        dc.SetWindowExt(1, 1);
        dc.SetViewportExt(1, 1);
    }
    dc.SetWindowOrg(origin.x, origin.y);
    dc.SetROP2(rop2);
    {
        CDraw draw(&dc);
        draw.Line(&line);
    }
    return surface.Image().copy();
}

int Changed(const QImage& image) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) n += image.pixel(x, y) != qRgb(255, 255, 255);
    }
    return n;
}

TEST(ShortLinesTest, LeaveThePixelsOfTheWholeWay) {
    int blank = 0;
    int dotted = 0;
    for (const POINT origin : {POINT{0, 0}, POINT{-3, 2}}) {
        for (const Pen& pen : kPens) {
            for (const ShortLine& s : kLines) {
                SCOPED_TRACE(std::string(s.name) + ", " + pen.name + ", origin " +
                             std::to_string(origin.x) + "," + std::to_string(origin.y));
                const LINE line = Line(s, pen);
                const QImage direct = Drawn(line, pen.rop2, false, origin);
                EXPECT_EQ(direct, Drawn(line, pen.rop2, true, origin));
                (Changed(direct) == 0 ? blank : dotted) += 1;
            }
        }
    }
    // The table reaches both answers.
    EXPECT_GT(blank, 0);
    EXPECT_GT(dotted, 0);
}

// A memory context takes pixels but draws no lines: a line across two
// pixels leaves its bitmap as it was.
TEST(ShortLinesTest, DrawNothingOnAMemoryContext) {
    CDC memory;
    ASSERT_TRUE(memory.CreateCompatibleDC(nullptr));
    const COLORREF before = memory.GetPixel(0, 0);
    ASSERT_NE(before, kInk);
    const LINE line = Line(ShortLine{"across a column boundary", 0.2, 0.0, 0.6, 0.0}, kPens[0]);
    {
        CDraw draw(&memory);
        draw.Line(&line);
    }
    EXPECT_EQ(memory.GetPixel(0, 0), before);
}

}  // namespace
