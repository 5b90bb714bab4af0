// The measuring command's hover on the large drawing (big_drawing.h) with
// 2,000 hatchings added, korvo's main frame started in this process on the
// Qt window layer, offscreen, the whole drawing fitted into the window so
// that every line is in the display list. Each iteration is one mouse move
// over empty paper with a tool chosen: the line tools look for a line under
// the cursor through every displayed line, the loop tools preview the next
// figure, the object information asks for the element under the cursor
// through every element list, the point tools seek the navigation point.
// Yardstick in the same run: one search for a displayed line at the same
// point, the walk every hover relies on. Aim: within 16 ms each.
#include <benchmark/benchmark.h>

#include <QWidget>

#include <vector>

#include "app/app_bench.h"
#include "app/hatched_drawing.h"
#include "big_drawing.h"
#include "bench_support.h"
#include "dimension/ruler_command.h"
#include "hatchset/hatchset.h"

namespace {

using namespace app_bench;

constexpr int kHatchings = 2000;
constexpr int kPatternLines = 10;

// 2,000 squares of 100 mm along the drawing's strip, above its lines, each
// hatched with ten horizontal lines.
const HatchedSquares kSquares{kHatchings, 500.0, 1000, 100, 101, "single", [](double x, double y) {
                                  std::vector<LINE> pattern;
                                  for (int k = 0; k < kPatternLines; ++k) {
                                      const double py = y + (k + 0.5) * 10;
                                      pattern.push_back(bench::Line(x, py, x + 100, py));
                                  }
                                  return pattern;
                              }};

void BM_RulerHover(benchmark::State& state) {
    const ClosesDrawing closes;
    POINT at{};
    if (OpenFittedWithHatchings(state, kSquares, &at) == nullptr) return;
    ModuleBinding module = BindModule<CRulerCommand>();
    const int menu_id = static_cast<int>(state.range(0));
    if (module.start(menu_id) != 1) return state.SkipWithError("the command did not start");
    HoverAround(state, module, at);
    state.counters["lines_shown"] = CDisplayList::data.count[1];
    state.counters["hatchings"] = CHatchingList::No;
    module.release();
}
// 317 line to line, 320 area, 322 object information, 314 point to point.
BENCHMARK(BM_RulerHover)->Arg(317)->Arg(320)->Arg(322)->Arg(314)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RulerHoverYardstickNearLine(benchmark::State& state) {
    const ClosesDrawing closes;
    POINT at{};
    if (OpenFittedWithHatchings(state, kSquares, &at) == nullptr) return;
    NearLineAround(state, at);
}
BENCHMARK(BM_RulerHoverYardstickNearLine)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
