// A full repaint of a display list of 1,000,000 lines on the raster surface
// on 1, 2, 4 and 8 threads of the pool (1: the serial form), beside one
// QPainter::drawLines call of the same lines on the same image:
// the painter path (display list walk, CDraw, CDC, raster surface) against
// what Qt itself needs. The run works in a private home folder and under a
// private section tag.
#include <benchmark/benchmark.h>

#include <QColor>
#include <QImage>
#include <QLine>
#include <QPainter>
#include <QPen>

#include <vector>

#include "bench_support.h"
#include "platform/thread_pool.h"
#include "shared_stores.h"
#include "viewset_bench_support.h"
#include "platform/dc.h"
#include "platform/raster_surface.h"
#include "viewset/viewset.h"
#include "zeminfo/zeminfo.h"

namespace {

const int32_t kLines = bench::DrawingSize(1000000);
constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr HWND kWindow = 0x6b01;
constexpr COLORREF kBlue = RGB(0, 0, 255);

class PaintDisplay : public bench::LineLoadingDisplay {
public:
    using CDisplayList::PrtNewData;
};

// Lines of about 85 pixels scattered over the window, one group and layer
// at rate 1; every line is in view. Both stores hold them without spilling.
// False when a store could not be had.
bool LoadDrawing(PaintDisplay& d) {
    bench::UseOneGroupWindow(kWidth, kHeight, kWindow);
    if (d.CSingleList::AllocateMemory("SingleList.paint", 1000, kLines, 1000, 1000, 1000) != 1 ||
        d.AllocateMemory("DisplayList.paint", 1000, kLines, 1000, 1000, 1000, 1000, 1000, 1000) != 1) {
        return false;
    }
    bench::LoadSingleLines(&d, kLines, [](int32_t n, LINE* line) {
        line->header.colour = static_cast<int32_t>(kBlue);
        // Base coordinates, y up, the origin at the window's centre.
        line->x1 = 10 + (n * 7) % 900 - kWidth / 2.0;
        line->y1 = kHeight / 2.0 - (10 + (n * 13) % 700);
        line->x2 = line->x1 + 80;
        line->y2 = line->y1 - 30;
    });
    d.GetDataFromList();
    return CDisplayList::data.count[kDspLines] == kLines;
}

void BM_RepaintMillionLines(benchmark::State& state) {
    bench::SharedStores stores;
    PaintDisplay display;
    if (!LoadDrawing(display)) return state.SkipWithError("lines missing");
    CRasterSurface surface(kWidth, kHeight);
    SetWindowSurface(kWindow, &surface);
    korvo_threads::SetThreadCount(static_cast<int>(state.range(0)));
    for (auto _ : state) display.PrtNewData();
    korvo_threads::SetThreadCount(0);
    SetWindowSurface(kWindow, nullptr);
    state.counters["lines"] = CDisplayList::data.count[kDspLines];
    state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_RepaintMillionLines)->ArgName("threads")->Arg(1)->Arg(2)->Arg(4)->Arg(8)
    ->Unit(benchmark::kMillisecond)->UseRealTime();

// The same lines, as the display list holds them, in one drawLines call on
// an image like the raster surface's.
void BM_QPainterDrawLines(benchmark::State& state) {
    bench::SharedStores stores;
    PaintDisplay display;
    if (!LoadDrawing(display)) return state.SkipWithError("lines missing");
    std::vector<QLine> lines;
    lines.reserve(kLines);
    CDisplayList::data.window[kDspLines] = 0;
    CDisplayList::data.page[kDspLines] = 0;
    for (int32_t i = 0; i < kLines; ++i) {
        LINE l{};
        display.GetLine(i, &l);
        lines.emplace_back(static_cast<int>(l.x1), static_cast<int>(l.y1), static_cast<int>(l.x2),
                           static_cast<int>(l.y2));
    }
    CRasterSurface surface(kWidth, kHeight);
    QImage image = surface.Image().copy();
    QPen pen(QColor(0, 0, 255));
    pen.setWidth(1);
    for (auto _ : state) {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(pen);
        painter.drawLines(lines.data(), static_cast<int>(lines.size()));
    }
    benchmark::DoNotOptimize(image.bits());
    state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_QPainterDrawLines)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
