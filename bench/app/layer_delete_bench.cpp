// The layer and group delete (406) on the large drawing (big_drawing.h),
// started through the mode dispatcher in korvo's main frame and pressed as
// its dialog's decide button presses it: layer 1, which holds the first
// 100,000 lines and the first 1,000 walls, deleted, timed from the press
// to what it painted reaching the window; the yardstick, measured alone in
// the same run on the drawing left: one CDisplayList::GetDataFromList and
// one CDrawData::Redraw of the window on a raster surface of its size.
// Aim: within 2 times their sum. Each iteration opens the drawing anew
// (untimed) and moves those figures onto layer 1 (untimed). A quick run
// takes a fiftieth of the lines, as its drawing holds a fiftieth.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QWidget>

#include <cstring>
#include <vector>

#include "app/app_bench.h"
#include "bench_support.h"
#include "drawset/drawdata.h"
#include "layer/layer_delete_command.h"
#include "mode_dispatcher.h"
#include "platform/dc.h"
#include "platform/raster_surface.h"
#include "shared/module_record.h"
#include "wallset/wallset.h"

namespace {

using namespace app_bench;

constexpr int kEsc = 323;
const int32_t kLayerLines = bench::DrawingSize(100000);  // a fiftieth in a quick run
constexpr int32_t kLayerWalls = 1000;
constexpr int16_t kLayer = 1;

// The store's first lines moved onto the layer in one bulk write.
struct Store : CDrawData {
    using CSingleList::PutRecords;
    using CSingleList::ReadRuns;
};

bool MoveOntoTheLayer() {
    Store store;
    const int32_t count = CSingleList::data.pos.count[kSingleLines];
    const int32_t n = count < kLayerLines ? count : kLayerLines;
    std::vector<LINE> lines(static_cast<size_t>(n));
    int32_t at = 0;
    store.ReadRuns(kSingleLines, [&](const char* bytes, int32_t k, bool) {
        for (int32_t j = 0; j < k && at < n; ++j, ++at) std::memcpy(&lines[at], bytes + j * sizeof(LINE), sizeof(LINE));
    });
    if (at != n) return false;
    std::vector<int32_t> places(static_cast<size_t>(n));
    std::vector<const void*> records(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) {
        lines[i].header.layer = kLayer;
        places[i] = i;
        records[i] = &lines[i];
    }
    if (store.PutRecords(kSingleLines, n, places.data(), records.data(), count) != 1) return false;
    if (CWallList::No < kLayerWalls) return false;
    for (int32_t w = 0; w < kLayerWalls; ++w) {
        WALL& wall = CWallList::data[w];
        for (int32_t k = 0; k < wall.line_count && k < kElementFigures; ++k) wall.lines[k].header.layer = kLayer;
        for (int32_t k = 0; k < wall.circle_count && k < kElementFigures; ++k) wall.circles[k].header.layer = kLayer;
    }
    CDisplayList().GetDataFromList();
    return true;
}

double Rebuild() {
    QElapsedTimer t;
    t.start();
    CDisplayList().GetDataFromList();
    return Seconds(t);
}

double Repaint(const QWidget* window) {
    CRasterSurface surface(window->width(), window->height());
    CDC dc(&surface);
    QElapsedTimer t;
    t.start();
    CDrawData().Redraw(&dc);
    return Seconds(t);
}

void BM_LayerDeleteOfALayer(benchmark::State& state) {
    Program& p = TheProgram();
    if (!p.ready) return state.SkipWithError("korvo did not start or the drawing is missing");
    double rebuild = 0, repaint = 0, total = 0;
    int32_t lines_left = 0;
    for (auto _ : state) {
        const ClosesDrawing closes;
        QWidget* window = OpenShowing(p, -20, -3000, 50100, 3000);
        if (window == nullptr) return state.SkipWithError("the drawing did not open and paint");
        if (!MoveOntoTheLayer()) return state.SkipWithError("the layer could not be laid");
        const int32_t lines = CSingleList::data.pos.count[kSingleLines];
        const int walls = CWallList::No;
        CModeDispatcher().StartCommand(CLayerDeleteCommand::kCommand);
        QApplication::processEvents();
        const LAY_DEL request{0, 1, 0, kLayer};
        DDE_BUF record =
            DialogRecord(CLayerDeleteCommand::kCommand, CLayerDeleteCommand::kDecide, &request, sizeof request);
        record.kind = CLayerDeleteCommand::kRequestKind;
        p.paints.painted.clear();
        QElapsedTimer t;
        t.start();
        CLayerDeleteCommand().OnCommand(&record);
        if (!PumpUntilPainted(p, window)) return state.SkipWithError("the window was not painted");
        const double s = Seconds(t);
        state.SetIterationTime(s);
        total += s;
        lines_left = CSingleList::data.pos.count[kSingleLines];
        if (lines - lines_left != kLayerLines || walls - CWallList::No != kLayerWalls) {
            return state.SkipWithError("the layer was not deleted whole");
        }
        rebuild += Rebuild();
        repaint += Repaint(window);
        CModeDispatcher().StartCommand(kEsc);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["lines_left"] = lines_left;
    state.counters["rebuild_ms"] = rebuild / n * 1e3;
    state.counters["repaint_ms"] = repaint / n * 1e3;
    state.counters["ratio"] = total / (rebuild + repaint);
}
BENCHMARK(BM_LayerDeleteOfALayer)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(bench::Iterations(3));

}  // namespace
