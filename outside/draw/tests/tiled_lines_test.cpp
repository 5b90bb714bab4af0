// Lines painted into a paint by tiles on several threads leave the pixels of
// the same painter drawing them on one thread: the plain ones (solid, one
// pixel, copy mode), which the painter keeps straight, within a pixel, just
// inside and just outside the guard box, far away and with an end that is
// no number, among dashed and inverting ones, on a context shifted by its
// origin. The plain way of a pass's shares (CPlainLines) keeps what the
// painter keeps, and leaves to it what it must draw itself.
#include <gtest/gtest.h>

#include <QImage>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "draw/draw.h"
#include "draw/plain_lines.h"
#include "platform/raster_surface.h"
#include "platform/thread_pool.h"
#include "platform/tile_paint.h"

namespace {

constexpr int kWidth = 160;
constexpr int kHeight = 100;
constexpr uint8_t kDashedKind = 7;

struct Segment {
    const char* name;
    double x1, y1, x2, y2;
};

// The guard box reaches 1,024 pixels past the surface (and a dash pattern
// more): its left edge lies at -1024 on a context at the origin, at -1027
// on one shifted by the origin below.
const double kInfinity = std::numeric_limits<double>::infinity();
const Segment kSegments[] = {
    {"shallow", 3.2, 10.7, 150.4, 30.1},
    {"steep, backwards", 40.6, 95.2, 35.1, 2.4},
    {"on the halves", 10.5, 10.5, 60.5, 40.5},
    {"within one pixel", 30.1, 40.2, 30.3, 40.4},
    {"across a corner", 66.45, 12.45, 66.55, 12.55},
    {"a diagonal pixel", 77.0, 17.0, 78.0, 16.0},
    {"just over a pixel", 77.0, 27.0, 78.6, 27.0},
    {"just inside the guard box", -1023.6, 20.2, 50.3, 60.7},
    {"just outside the guard box", -1024.4, 22.2, 52.3, 62.7},
    {"inside the shifted guard box", -1026.6, 30.2, 90.3, 66.7},
    {"outside the shifted guard box", -1027.4, 32.2, 92.3, 68.7},
    {"past the right edge of the guard box", 20.0, 50.0, kWidth + 1024.6, 90.0},
    {"across the whole window from far away", -3e7, 50.5, 3e7, 52.5},
    {"far off", 4e9, 4e9, 4e9 + 30.0, 4e9},
    {"an end that is no number", 5.0, 5.0, kInfinity, 20.0},
    {"off the window", 170.0, 110.0, 190.0, 130.0},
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

QImage Painted(int threads, POINT origin) {
    korvo_threads::SetThreadCount(threads);
    CRasterSurface surface(kWidth, kHeight, RGB(255, 255, 255));
    CDC dc(&surface);
    dc.SetWindowOrg(origin.x, origin.y);
    {
        CTiledPaint tiles(&dc);
        CDraw draw(&dc);
        // Enough lines that the tiles draw them, each table shifted a little
        // further, every line in a colour of its own.
        int i = 0;
        for (int k = 0; k < 12; ++k) {
            for (const Pen& pen : kPens) {
                dc.SetROP2(pen.rop2);
                for (const Segment& s : kSegments) {
                    LINE l{};
                    l.header.colour = static_cast<int32_t>(RGB(i * 37 % 256, i * 91 % 256, i * 13 % 256));
                    l.header.line_kind = pen.kind;
                    const double dx = std::fabs(s.x1) < 1e6 ? k * 7.3 : 0.0;
                    const double dy = std::fabs(s.y1) < 1e6 ? k * 3.1 : 0.0;
                    l.x1 = s.x1 + dx;
                    l.y1 = s.y1 + dy;
                    l.x2 = s.x2 + dx;
                    l.y2 = s.y2 + dy;
                    draw.Line(&l);
                    ++i;
                }
            }
        }
    }
    return surface.Image().copy();
}

TEST(TiledLinesTest, LeaveThePixelsOfOneThread) {
    for (const POINT origin : {POINT{0, 0}, POINT{-3, 2}}) {
        SCOPED_TRACE("origin " + std::to_string(origin.x) + "," + std::to_string(origin.y));
        const QImage serial = Painted(1, origin);
        int drawn = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) drawn += serial.pixel(x, y) != qRgb(255, 255, 255);
        EXPECT_GT(drawn, kWidth * kHeight / 4);
        for (int threads : {2, 4}) {
            const QImage tiled = Painted(threads, origin);
            int differing = 0;
            for (int y = 0; y < kHeight; ++y)
                for (int x = 0; x < kWidth; ++x) differing += serial.pixel(x, y) != tiled.pixel(x, y);
            EXPECT_EQ(differing, 0) << threads << " threads";
        }
    }
    korvo_threads::SetThreadCount(0);
}

// The contexts a share may paint on: the plain way takes lines only where
// the painter would keep them straight.
struct Context {
    const char* name;
    POINT origin;
    int rop2;
    bool clipped;
    bool takes;  // whether the plain way takes any line
};

const Context kContexts[] = {
    {"at the origin", {0, 0}, R2_COPYPEN, false, true},
    {"shifted", {-3, 2}, R2_COPYPEN, false, true},
    {"shifted to where the move to device pixels is clamped", {2147480000, 0}, R2_COPYPEN, false, false},
    {"inverting", {0, 0}, R2_NOT, false, false},
    {"clipped", {0, 0}, R2_COPYPEN, true, false},
};

// Every segment of the table in solid and dashed kinds, thin and wide
// width codes, own and off forms, each in a colour of its own: through the
// plain way first when `plainWay`, else through the painter alone. Answers
// how many lines the plain way took.
int PaintShare(CSurface* surface, const Context& c, bool plainWay) {
    CDC dc(surface);
    dc.SetWindowOrg(c.origin.x, c.origin.y);
    dc.SetROP2(c.rop2);
    if (c.clipped) dc.IntersectClipRect(RECT{10, 10, 120, 80});
    CTiledPaint tiles(&dc);
    CDraw draw(&dc);
    CPlainLines plain(&dc);
    int taken = 0;
    int i = 0;
    for (int k = 0; k < 8; ++k) {
        for (const uint8_t kind : {uint8_t{0}, kDashedKind}) {
            for (const uint8_t width : {uint8_t{0}, uint8_t{8}}) {
                for (const Segment& s : kSegments) {
                    LINE l{};
                    l.header.colour = static_cast<int32_t>(RGB(i * 37 % 256, i * 91 % 256, i * 13 % 256));
                    l.header.line_kind = kind;
                    l.header.line_width = width;
                    const double dx = std::fabs(s.x1) < 1e6 ? k * 7.3 : 0.0;
                    const double dy = std::fabs(s.y1) < 1e6 ? k * 3.1 : 0.0;
                    l.x1 = s.x1 + dx;
                    l.y1 = s.y1 + dy;
                    l.x2 = s.x2 + dx;
                    l.y2 = s.y2 + dy;
                    const bool off = i % 3 == 0;
                    if (plainWay && (off ? plain.OffLine(l) : plain.Line(l))) {
                        ++taken;
                    } else if (off) {
                        draw.OffLine(&l);
                    } else {
                        draw.Line(&l);
                    }
                    ++i;
                }
            }
        }
    }
    return taken;
}

TEST(TiledLinesTest, ThePlainWayKeepsWhatThePainterKeeps) {
    CDraw::BkColor = RGB(250, 240, 230);
    for (const Context& c : kContexts) {
        SCOPED_TRACE(c.name);
        for (int threads : {1, 2, 4}) {
            SCOPED_TRACE(std::to_string(threads) + " threads");
            korvo_threads::SetThreadCount(threads);
            CRasterSurface painted(kWidth, kHeight, RGB(255, 255, 255));
            PaintShare(&painted, c, false);
            CRasterSurface plain(kWidth, kHeight, RGB(255, 255, 255));
            const int taken = PaintShare(&plain, c, true);
            EXPECT_EQ(taken > 0, c.takes && threads > 1) << taken;
            int differing = 0;
            for (int y = 0; y < kHeight; ++y)
                for (int x = 0; x < kWidth; ++x) differing += painted.Image().pixel(x, y) != plain.Image().pixel(x, y);
            EXPECT_EQ(differing, 0);
            // What is kept, in its order, with its pens: a surface that
            // cannot draw tiles at once gets the kept primitives one by one.
            CRecordingSurface logged(kWidth, kHeight);
            PaintShare(&logged, c, false);
            CRecordingSurface loggedPlain(kWidth, kHeight);
            PaintShare(&loggedPlain, c, true);
            EXPECT_TRUE(logged.Log() == loggedPlain.Log());
        }
    }
    CDraw::BkColor = RGB(255, 255, 255);
    korvo_threads::SetThreadCount(0);
}

}  // namespace
