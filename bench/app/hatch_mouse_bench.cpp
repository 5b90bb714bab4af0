// The hatching commands' mouse moves on the large drawing (big_drawing.h)
// with 2,000 hatchings added, korvo's main frame started in this process on
// the Qt window layer, offscreen, the whole drawing fitted into the window.
// Each iteration is one mouse move over empty paper:
// - 120's hover: every hatching's pattern figures tested against the cursor
//   (nothing is found there, so the walk goes through all of them);
// - 119's point method with a first point taken: the rubber band drawn
//   again to the cursor and the navigation point sought.
// Yardstick in the same run: one search for a displayed line at the same
// point, the walk every hover relies on. Aim: within 16 ms each.
#include <benchmark/benchmark.h>

#include <QWidget>

#include <vector>

#include "app/app_bench.h"
#include "app/hatched_drawing.h"
#include "bench_support.h"
#include "big_drawing.h"
#include "hatch/hatch_command.h"
#include "hatchset/hatchset.h"
#include "shared/module_record.h"

namespace {

using namespace app_bench;

constexpr int kHatchings = 2000;
constexpr int kPatternLines = 10;

// 2,000 squares of 100 mm along the drawing's strip, above its lines, each
// hatched with ten lines at 45 degrees' worth of slope.
const HatchedSquares kSquares{kHatchings, 500.0, 1000, 100, 100, "", [](double x, double y) {
                                  std::vector<LINE> pattern;
                                  for (int k = 0; k < kPatternLines; ++k) {
                                      const double d = (k + 0.5) * 10;
                                      pattern.push_back(bench::Line(x, y + d, x + d, y));
                                  }
                                  return pattern;
                              }};

void BM_HatchChangeHover(benchmark::State& state) {
    const ClosesDrawing closes;
    POINT at{};
    if (OpenFittedWithHatchings(state, kSquares, &at) == nullptr) return;
    ModuleBinding module = BindModule<CHatchCommand>();
    if (module.start(CHatchCommand::kChange) != 1) return state.SkipWithError("the command did not start");
    HoverAround(state, module, at);
    state.counters["hatchings"] = CHatchingList::No;
    module.release();
    CHatchingList().FreeMemory();
}
BENCHMARK(BM_HatchChangeHover)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_HatchPointBand(benchmark::State& state) {
    const ClosesDrawing closes;
    POINT at{};
    if (OpenFittedWithHatchings(state, kSquares, &at) == nullptr) return;
    ModuleBinding module = BindModule<CHatchCommand>();
    if (module.start(CHatchCommand::kMake) != 1) return state.SkipWithError("the command did not start");
    B_HATCH single{};
    single.kind = 100;
    single.size_mode = 1;
    single.len3 = 5;
    single.angle1 = 45;
    DDE_BUF record = DialogRecord(CHatchCommand::kMake, CHatchCommand::kDecide, &single, sizeof single);
    if (module.on_command(&record) != 1) return state.SkipWithError("the pattern was refused");
    module.on_popup(CHatchCommand::kItemByPoints);
    module.on_mouse(512, 0, at.x, at.y);
    module.on_mouse(513, 0, at.x, at.y);
    if (CZemInfo::ms.state != 1) return state.SkipWithError("no first point was taken");
    HoverAround(state, module, POINT{at.x + 40, at.y + 20});
    module.release();
    CHatchingList().FreeMemory();
}
BENCHMARK(BM_HatchPointBand)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_HatchMouseYardstickNearLine(benchmark::State& state) {
    const ClosesDrawing closes;
    POINT at{};
    if (OpenFittedWithHatchings(state, kSquares, &at) == nullptr) return;
    NearLineAround(state, at);
    CHatchingList().FreeMemory();
}
BENCHMARK(BM_HatchMouseYardstickNearLine)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
