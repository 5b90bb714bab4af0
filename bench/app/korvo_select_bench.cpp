// The selection mode and the rotate move on the large drawing
// (big_drawing.h), driven through the mode dispatcher in korvo's main
// frame, as the drawing window's mouse events drive them:
// - the selection mode's window taking about 100,000 figures of group 0
//   (the lines and texts from x = 0 to 50,000, and the walls of the first
//   row), timed from the second click to the selection's marks shown; the
//   yardstick in the same run: the same CWorkList::GetZemData and one
//   CDrawData::Redraw of the window on a raster surface of its size, each
//   measured alone. Aim: within 1.5 times their sum.
// - one drag move of the rotate move (254) with about 5,000 figures (2,504
//   lines and 2,504 texts) and 200 walls selected. Aim: within 16 ms.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QWidget>

#include "app/app_bench.h"
#include "bench_support.h"
#include "drawset/drawdata.h"
#include "mode_dispatcher.h"
#include "platform/dc.h"
#include "platform/raster_surface.h"
#include "select/rotate_command_register.h"
#include "select/selection_mode_register.h"
#include "shared/command_shared.h"
#include "viewset/viewset.h"
#include "zeminfo/zeminfo.h"

namespace {

using namespace app_bench;

constexpr int kRotateMove = 254;
constexpr int kEsc = 323;
constexpr unsigned kClear = CSelectionMode::kClear;

// The take the window makes, alone (the buffer emptied again).
struct Take : CDrawData {
    double Time(DPT a, DPT b) {
        QElapsedTimer t;
        t.start();
        GetZemData(0, &a, &b);
        const double s = Seconds(t);
        ClearBuffer();
        return s;
    }
};

void BM_SelectionModeWindow(benchmark::State& state) {
    Program& p = TheProgram();
    if (!p.ready) return state.SkipWithError("korvo did not start or the drawing is missing");
    InstallSelectionMode();
    const ClosesDrawing closes;
    QWidget* window = OpenShowing(p, -20, -3000, 50100, 3000);
    if (window == nullptr) return state.SkipWithError("the drawing did not open and paint");
    const DPT low{-5, -1}, high{49990, 6};
    double take = 0, redraw = 0, window_time = 0;
    int64_t held = 0;
    for (auto _ : state) {
        Mouse(CModeDispatcher::kLeftClick, WindowPoint(low.x, low.y));
        Mouse(CModeDispatcher::kMove, WindowPoint(high.x, high.y));
        QApplication::processEvents();
        QElapsedTimer t;
        t.start();
        Mouse(CModeDispatcher::kLeftClick, WindowPoint(high.x, high.y));
        QApplication::processEvents();
        const double s = Seconds(t);
        state.SetIterationTime(s);
        window_time += s;
        held = Held();
        if (CSelectionMode::CurrentState() != CSelectionMode::kSelected) {
            return state.SkipWithError("the window selected nothing");
        }
        CModeDispatcher().StartCommand(static_cast<int>(kClear));

        // The yardstick.
        take += Take().Time(command_shared::ToBase(WindowPoint(low.x, low.y).x, WindowPoint(low.x, low.y).y, 0, true),
                            command_shared::ToBase(WindowPoint(high.x, high.y).x, WindowPoint(high.x, high.y).y, 0,
                                                   true));
        CRasterSurface surface(window->width(), window->height());
        CDC dc(&surface);
        t.restart();
        CDrawData().Redraw(&dc);
        redraw += Seconds(t);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["selected"] = static_cast<double>(held);
    state.counters["take_ms"] = take / n * 1e3;
    state.counters["redraw_ms"] = redraw / n * 1e3;
    state.counters["ratio"] = window_time / (take + redraw);
}
BENCHMARK(BM_SelectionModeWindow)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(bench::Iterations(5));

// Each iteration one mouse move of the free turn, and what the window
// system does with what it drew, to points around the base point.
void BM_RotateDrag(benchmark::State& state) {
    Program& p = TheProgram();
    if (!p.ready) return state.SkipWithError("korvo did not start or the drawing is missing");
    InstallRotateCommand();
    const ClosesDrawing closes;
    if (OpenShowing(p, -20, -300, 5100, 300) == nullptr) return state.SkipWithError("the drawing did not open and paint");
    CModeDispatcher().StartCommand(kRotateMove);
    Mouse(CModeDispatcher::kLeftClick, WindowPoint(-5, -10));
    Mouse(CModeDispatcher::kMove, WindowPoint(2505, 30));
    Mouse(CModeDispatcher::kLeftClick, WindowPoint(2505, 30));
    const int64_t held = Held();
    Mouse(CModeDispatcher::kLeftClick, WindowPoint(1000, -100));
    DragAround(state, WindowPoint(1000, -100));
    state.counters["selected"] = static_cast<double>(held);
    CModeDispatcher().StartCommand(kEsc);
}
BENCHMARK(BM_RotateDrag)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
