// The paint of a layer edit page of six panels on the large drawing
// (big_drawing.h), with korvo's main frame started in this process on the
// Qt window layer, offscreen, and the whole drawing fitted into its window:
// each iteration clears the six panels of a dialog-sized raster surface and
// draws layers 0 to 5 into them, every panel walking every list and
// converting every figure of its layer (what lies off the A3 sheet is
// converted and left out). The
// yardstick, measured alone in the same run: one CDrawData::Redraw of the
// drawing window on a raster surface of its size. Aim: within 3 times.
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QWidget>

#include "app/app_bench.h"
#include "bench_support.h"
#include "drawset/drawdata.h"
#include "layer/layer_preview.h"
#include "platform/dc.h"
#include "platform/raster_surface.h"
#include "zeminfo/zeminfo.h"

namespace {

using namespace app_bench;

// The six panels of the layer edit dialog, in its client pixels.
void PagePanels(RECT (&panels)[6]) {
    for (int k = 0; k < 6; ++k) {
        const int x = 12 + (k % 3) * 204;
        const int y = 40 + (k / 3) * 150;
        panels[k] = RECT{x, y, x + 196, y + 142};
    }
}

double PaintPage(const RECT (&panels)[6]) {
    CRasterSurface surface(640, 360);
    CDC dc(&surface);
    CLayerPreview preview;
    QElapsedTimer t;
    t.start();
    preview.DrawLayerPage(&dc, panels, 0);
    return Seconds(t);
}

double Redraw(const QWidget* window) {
    CRasterSurface surface(window->width(), window->height());
    CDC dc(&surface);
    QElapsedTimer t;
    t.start();
    CDrawData().Redraw(&dc);
    return Seconds(t);
}

void BM_LayerEditPageOfSix(benchmark::State& state) {
    Program& p = TheProgram();
    if (!p.ready) return state.SkipWithError("korvo did not start or the drawing is missing");
    const ClosesDrawing closes;
    QWidget* window = OpenFitted(p);
    if (window == nullptr) return state.SkipWithError("the drawing did not open and paint");
    // The drawing was made without a paper size and with one layer: an A3
    // sheet and six layers, so that each panel fits the paper and walks
    // every list (all but the first finding nothing of their layer).
    _TABLE* table = CZemInfo::_tbl;
    const DRAW_HEADER saved = table->head.drawing;
    const int16_t layers = table->head.layers;
    table->head.drawing.paper_width = 420;
    table->head.drawing.paper_height = 297;
    if (layers < 6) {
        table->head.layers = 6;
        if (CZemInfo().AllocLocalMemory2() != 1) {
            table->head.drawing = saved;
            table->head.layers = layers;
            return state.SkipWithError("no room for six layers");
        }
    }
    RECT panels[6];
    PagePanels(panels);
    double page = 0, redraw = 0;
    for (auto _ : state) {
        const double s = PaintPage(panels);
        state.SetIterationTime(s);
        page += s;
        redraw += Redraw(window);
    }
    table->head.drawing = saved;
    table->head.layers = layers;
    const double n = static_cast<double>(state.iterations());
    state.counters["page_ms"] = page / n * 1e3;
    state.counters["redraw_ms"] = redraw / n * 1e3;
    state.counters["ratio"] = page / redraw;
}
BENCHMARK(BM_LayerEditPageOfSix)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(bench::Iterations(3));

}  // namespace
