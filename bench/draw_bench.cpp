// Painting throughput of the figure painter: every repaint of a drawing runs
// these paths once per visible figure.
#include <benchmark/benchmark.h>

#include <cstring>

#include "draw/draw.h"
#include "platform/dc.h"
#include "platform/raster_surface.h"
#include "records/figures.h"

namespace {

// Both ends stay inside the 1024 x 768 surfaces used below: x1 is at most 909 and y1 at most 709,
// so x2 reaches 989 and y2 739.
LINE MakeLine(int i) {
    LINE line;
    std::memset(&line, 0, sizeof line);
    line.header.colour = static_cast<int32_t>(RGB(0, 0, 255));
    line.header.line_kind = static_cast<uint8_t>(i % 16);
    line.x1 = 10 + (i * 7) % 900;
    line.y1 = 10 + (i * 13) % 700;
    line.x2 = line.x1 + 80;
    line.y2 = line.y1 + 30;
    return line;
}

void PaintLines(benchmark::State& state, CSurface& surface, int rop) {
    CDC dc(&surface);
    dc.SetROP2(rop);
    int i = 0;
    for (auto _ : state) {
        // Filling the record and constructing the CDraw happen inside the timed loop, so the time
        // per item includes both.
        LINE line = MakeLine(i++);
        CDraw draw(&dc);
        draw.Line(&line);
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_LineOnRaster(benchmark::State& state) {
    CRasterSurface surface(1024, 768);
    PaintLines(state, surface, R2_COPYPEN);
}
BENCHMARK(BM_LineOnRaster);

void BM_LineOnRasterXor(benchmark::State& state) {
    CRasterSurface surface(1024, 768);
    // R2_NOT inverts the pixels already there whatever the pen's colour, so a line crossing an
    // earlier one turns the shared pixels back.
    PaintLines(state, surface, R2_NOT);
}
BENCHMARK(BM_LineOnRasterXor);

}  // namespace
