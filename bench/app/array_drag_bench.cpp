// One mouse move of the array copy's range (257) while its band is dragged
// over the large drawing (big_drawing.h) fitted to korvo's drawing window,
// through the mode dispatcher as the window's mouse events drive it, and
// what the window system does with what it drew. Yardstick, alone in the
// same iterations: one CDraw::RectFig of the same band, inverting, on a
// raster surface of the window's size. Aim: within 1.5 times, and under
// 16 ms. The move takes the last band off and draws the new one (two
// RectFig on the window's surface), shows the cursor's place in the status
// bar and lets Qt flush the window: handler_ms is the dispatcher's part.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QWidget>

#include "app/app_bench.h"
#include "array/array_command_register.h"
#include "bench_support.h"
#include "draw/draw.h"
#include "mode_dispatcher.h"
#include "platform/dc.h"
#include "platform/raster_surface.h"
#include "zeminfo/zeminfo.h"

namespace {

using namespace app_bench;

constexpr int kEsc = 323;

void BM_ArrayRangeDrag(benchmark::State& state) {
    Program& p = TheProgram();
    if (!p.ready) return state.SkipWithError("korvo did not start or the drawing is missing");
    InstallArrayCommand();
    const ClosesDrawing closes;
    QWidget* window = OpenFitted(p);
    if (window == nullptr) return state.SkipWithError("the drawing did not open and paint");
    CModeDispatcher().StartCommand(array_command::kCopy);
    const POINT base{40, 40};
    Mouse(CModeDispatcher::kMove, base);
    Mouse(CModeDispatcher::kLeftClick, base);
    if (CArrayCommand::Step() != 2) return state.SkipWithError("the first corner was not taken");
    CRasterSurface surface(window->width(), window->height());
    CDC dc(&surface);
    dc.SetROP2(R2_NOT);  // as the band is drawn
    CDraw draw(&dc);
    double move = 0, handler = 0, yard = 0;
    int k = 0;
    for (auto _ : state) {
        ++k;
        const POINT at{base.x + 400 + (k * 37) % 400, base.y + 300 + (k * 23) % 300};
        QElapsedTimer t;
        t.start();
        Mouse(CModeDispatcher::kMove, at);
        handler += Seconds(t);
        QApplication::processEvents();
        const double s = Seconds(t);
        state.SetIterationTime(s);
        move += s;
        const DPT corner = CZemInfo::ms.pt[0], now = CZemInfo::ms.pt[1];
        if (now.x != at.x || now.y != at.y) return state.SkipWithError("the band did not follow the cursor");
        t.restart();
        draw.RectFig(static_cast<LONG>(CDraw::AgColor), &corner, &now);
        yard += Seconds(t);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["move_ms"] = move / n * 1e3;
    state.counters["handler_ms"] = handler / n * 1e3;
    state.counters["yardstick_ms"] = yard / n * 1e3;
    state.counters["move_per_yardstick"] = move / std::max(1e-12, yard);
    CModeDispatcher().StartCommand(kEsc);
}
BENCHMARK(BM_ArrayRangeDrag)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace
