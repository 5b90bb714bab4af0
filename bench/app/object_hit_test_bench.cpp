// The hit test of one 271 click (release by click) on the large drawing
// (big_drawing.h: 1,000,000 lines, 100,000 texts, 10,000 walls and 2,000
// placed blocks), korvo's main frame started in this process on the Qt
// window layer, offscreen, the walls and the blocks filling the window.
// Each iteration is one HitTestElements at a point on the face of the last
// wall, so that the walk goes through every wall before it and through
// every other kind's whole list (the blocks among them, which it misses).
// Yardstick in the same run: one nearest-line pick of the display list at
// that point alone, the walk every click of the program relies on. Aim:
// under 50 ms.
#include <benchmark/benchmark.h>

#include <QWidget>

#include <algorithm>
#include <chrono>

#include "app/app_bench.h"
#include "big_drawing.h"
#include "objects/element_hit_test.h"
#include "viewset/viewset.h"
#include "wallset/wallset.h"
#include "zeminfo/zeminfo.h"

namespace {

using namespace app_bench;
using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

constexpr int kWall = static_cast<int>(element_figures::ElementKind::kWall);
constexpr int kBlock = static_cast<int>(element_figures::ElementKind::kBlock);

void BM_ObjectReleaseClickHitTest(benchmark::State& state) {
    Program& p = TheProgram();
    if (!p.ready) return state.SkipWithError("korvo did not start or the drawing is missing");
    const ClosesDrawing closes;
    // The walls (0-1990 by 0-1980) and the blocks (0-4970 by -1000 to -1950).
    if (OpenShowing(p, 0, -2000, 5000, 2000) == nullptr) return state.SkipWithError("the drawing did not open");
    const int last = CWallList::No - 1;
    if (last < 0) return state.SkipWithError("the drawing has no walls");
    // The middle of the last wall's face, 1 off its guide.
    const B_WALL param = CWallList::data[last].param;
    const POINT at = WindowPoint((param.start.x + param.end.x) / 2, param.start.y + 1);

    CZemInfo zem;
    CDisplayList view;
    element_hit_test::Touched touched{};
    double whole = 0, yard = 0;
    int hit_lines = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        const int any = element_hit_test::HitTestElements(zem, at, &touched);
        const auto t1 = Clock::now();
        benchmark::DoNotOptimize(any);
        LINE line{};
        const auto t2 = Clock::now();
        hit_lines += view.GetNearLine(at, &line);
        const auto t3 = Clock::now();
        whole += Ms(t0, t1);
        yard += Ms(t2, t3);
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    if (touched.index[kWall] < 0) return state.SkipWithError("the click touched no wall");
    if (touched.index[kBlock] >= 0) return state.SkipWithError("the click touched a block");
    const double n = static_cast<double>(state.iterations());
    state.counters["hit_test_ms"] = whole / n;
    state.counters["yardstick_ms"] = yard / n;
    state.counters["hit_test_per_yardstick"] = whole / std::max(1e-9, yard);
    state.counters["wall_touched"] = touched.index[kWall];
    state.counters["lines_shown"] = CDisplayList::data.count[1];
    state.counters["yardstick_lines_found"] = hit_lines / n;
}
BENCHMARK(BM_ObjectReleaseClickHitTest)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(bench::Iterations(20));

}  // namespace
