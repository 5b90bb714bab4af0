// The linear dimension (500) on the large drawing (big_drawing.h) with
// 2,000 hatchings added, korvo's main frame started in this process on the
// Qt window layer, offscreen, the whole drawing fitted into the window so
// that every line is in the display list, driven through the mode
// dispatcher as the drawing window's mouse drives it. Each iteration is one
// mouse move at the second point: Arg 0 with the first point picked, the
// move the guide follows until the second click; Arg 1 with both points
// picked and 直列 chosen, the rubber band of the dimension and extension
// lines. Yardstick in the same run: one search for a displayed line at the
// same point. Aim: within 16 ms each.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QWidget>

#include <cstring>
#include <vector>

#include "app/app_bench.h"
#include "app/hatched_drawing.h"
#include "bench_support.h"
#include "big_drawing.h"
#include "dimension/dimension_build.h"
#include "dimension/dimension_command.h"
#include "hatchset/hatchset.h"
#include "mode_dispatcher.h"
#include "shared/module_record.h"
#include "viewset/viewset.h"
#include "zeminfo/zeminfo.h"

namespace {

using namespace app_bench;

constexpr int kAligned = 500;
constexpr int kEsc = 323;
constexpr int kHatchings = 2000;

// 2,000 hatched squares of 80 mm below the drawing's strip of lines, each
// with eight horizontal pattern lines.
const HatchedSquares kSquares{kHatchings, 400.0, -1000, 80, 101, "single", [](double x, double y) {
                                  std::vector<LINE> pattern;
                                  for (int k = 0; k < 8; ++k) {
                                      pattern.push_back(bench::Line(x, y + 5 + k * 10, x + 80, y + 5 + k * 10));
                                  }
                                  return pattern;
                              }};

// The drawing open and fitted, the hatchings added, 500 started and its
// parameters decided; null with the reason set when any of it failed.
QWidget* Prepare(benchmark::State& state) {
    QWidget* window = OpenFittedWithHatchings(state, kSquares);
    if (window == nullptr) return nullptr;
    CModeDispatcher().StartCommand(kAligned);
    B_MEASURE b{};
    b.arrow1 = b.arrow2 = 6;
    b.dir1 = b.dir2 = 1;
    b.ext1_on = b.ext2_on = 1;
    b.valid = 1;
    b.dist1 = 2;
    b.dist2 = 2;
    b.arrow_size = 3;
    b.text_height = 3;
    b.text_width = 2.5;
    uint8_t payload[sizeof(B_MEASURE) + sizeof(TOLERANCE) + 256] = {};
    std::memcpy(payload, &b, sizeof b);
    DDE_BUF decide = DialogRecord(kAligned, 902, payload, sizeof payload);
    CModeDispatcher().DispatchEvent(kAligned, &decide);
    if (!CDimensionCommand::Decided()) {
        state.SkipWithError("the parameters were not decided");
        return nullptr;
    }
    return window;
}

void Pick(POINT at) {
    Mouse(CModeDispatcher::kMove, at);
    Mouse(CModeDispatcher::kLeftClick, at);
    QApplication::processEvents();
}

void BM_DimensionMouseMove(benchmark::State& state) {
    const ClosesDrawing closes;
    if (Prepare(state) == nullptr) return;
    // Two points on the strip of lines, where a line end is always near.
    const POINT first = WindowPoint(big_drawing::kLines * 0.25, 2.5);
    const POINT second = WindowPoint(big_drawing::kLines * 0.6, 2.5);
    Pick(first);
    if (CDimensionCommand::Step() != 2) return state.SkipWithError("the first point was not taken");
    if (state.range(0) == 1) {
        Pick(second);
        if (CDimensionCommand::Segments() != 1) return state.SkipWithError("the second point was not taken");
        CModeDispatcher().OnPopup(564);
        if (CZemInfo::ms.state != 1) return state.SkipWithError("the dimension line is not being placed");
    }
    DragAround(state, second);
    state.counters["lines_shown"] = CDisplayList::data.count[1];
    state.counters["hatchings"] = CHatchingList::No;
    CModeDispatcher().StartCommand(kEsc);
}
BENCHMARK(BM_DimensionMouseMove)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DimensionMouseMoveYardstickNearLine(benchmark::State& state) {
    const ClosesDrawing closes;
    if (Prepare(state) == nullptr) return;
    CModeDispatcher().StartCommand(kEsc);
    const POINT second = WindowPoint(big_drawing::kLines * 0.6, 2.5);
    CDisplayList view;
    int k = 0;
    for (auto _ : state) {
        ++k;
        LINE line{};
        benchmark::DoNotOptimize(
            view.GetNearLine(POINT{second.x + 20 + (k * 37) % 200, second.y - 60 + (k * 23) % 120}, &line));
    }
}
BENCHMARK(BM_DimensionMouseMoveYardstickNearLine)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
