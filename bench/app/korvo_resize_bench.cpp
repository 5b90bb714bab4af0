// The stretch move (268) on the large drawing (big_drawing.h), driven
// through the mode dispatcher in korvo's main frame, as the drawing
// window's mouse events and its dialog's decide drive it: one drag move
// with about 5,000 figures (2,504 lines and 2,504 texts) and 200 walls
// selected, scaled 1.5 times in x and y. Aim: within 16 ms.
//
// The scale change (304) on the whole drawing fitted into the window: a
// window over a few lines, a base point, and each iteration one step of
// the dialog's spin, up and down in turn, timed to what it painted reaching
// the window. Every step after the first shows its preview by one paint of
// the window afresh; the yardstick, measured alone in the same run, is one
// CDrawData::Redraw of the window on a raster surface of its size. Aim:
// within a frame at 60 Hz (16 ms), and about one repaint.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QWidget>

#include "app/app_bench.h"
#include "bench_support.h"
#include "big_drawing.h"
#include "drawset/drawdata.h"
#include "edit/scale_command.h"
#include "mode_dispatcher.h"
#include "platform/dc.h"
#include "platform/raster_surface.h"
#include "select/resize_command_register.h"
#include "shared/module_record.h"
#include "zeminfo/zeminfo.h"

namespace {

using namespace app_bench;

constexpr int kStretchMove = 268;
constexpr int kEsc = 323;

void BM_StretchMoveDrag(benchmark::State& state) {
    Program& p = TheProgram();
    if (!p.ready) return state.SkipWithError("korvo did not start or the drawing is missing");
    InstallResizeCommand();
    const ClosesDrawing closes;
    if (OpenShowing(p, -20, -300, 5100, 300) == nullptr) return state.SkipWithError("the drawing did not open and paint");
    CModeDispatcher().StartCommand(kStretchMove);
    Mouse(CModeDispatcher::kLeftClick, WindowPoint(-5, -10));
    Mouse(CModeDispatcher::kMove, WindowPoint(2505, 30));
    Mouse(CModeDispatcher::kLeftClick, WindowPoint(2505, 30));
    const int64_t held = Held();
    Mouse(CModeDispatcher::kLeftClick, WindowPoint(1000, -100));
    // The dialog's decide: the selection half as large again.
    RESIZE_PARAM param = resize_command::Parameters();
    param.width *= 1.5;
    param.height *= 1.5;
    DDE_BUF decide = DialogRecord(kStretchMove, resize_command::kDecide, &param, sizeof param);
    decide.kind = 7;
    CResizeCommand().OnCommand(&decide);
    if (CZemInfo::ms.state != 1) return state.SkipWithError("the decide did not start the drag");
    DragAround(state, WindowPoint(1000, -100));
    state.counters["selected"] = static_cast<double>(held);
    CModeDispatcher().StartCommand(kEsc);
}
BENCHMARK(BM_StretchMoveDrag)->Unit(benchmark::kMillisecond)->UseRealTime();

// Each iteration one spin step of the scale change over a few lines.
void BM_ScaleSpinStep(benchmark::State& state) {
    Program& p = TheProgram();
    if (!p.ready) return state.SkipWithError("korvo did not start or the drawing is missing");
    const ClosesDrawing closes;
    QWidget* window = OpenFitted(p);
    if (window == nullptr) return state.SkipWithError("the drawing did not open and paint");
    const double x = big_drawing::kLines / 2;
    CModeDispatcher().StartCommand(CScaleCommand::kEnlarge);
    // A window a few pixels across about the strip: the lines wholly in it.
    const POINT c = WindowPoint(x, 2.5);
    Mouse(CModeDispatcher::kLeftClick, POINT{c.x - 4, c.y - 4});
    Mouse(CModeDispatcher::kMove, POINT{c.x + 4, c.y + 4});
    Mouse(CModeDispatcher::kLeftClick, POINT{c.x + 4, c.y + 4});
    const int64_t held = Held();
    if (held == 0) return state.SkipWithError("the window took nothing");
    Mouse(CModeDispatcher::kLeftClick, c);
    QApplication::processEvents();
    const double step = 0.1;
    int k = 0;
    double repaint = 0;
    for (auto _ : state) {
        DDE_BUF spin = DialogRecord(CScaleCommand::kEnlarge, k++ % 2 == 0 ? CScaleCommand::kUp : CScaleCommand::kDown,
                                    &step, sizeof step);
        QElapsedTimer t;
        t.start();
        CScaleCommand().OnCommand(&spin);
        QApplication::processEvents();
        state.SetIterationTime(Seconds(t));
        CRasterSurface surface(window->width(), window->height());
        CDC dc(&surface);
        QElapsedTimer r;
        r.start();
        CDrawData().Redraw(&dc);
        repaint += Seconds(r);
    }
    if (CScaleCommand::Factor() == 0) state.SkipWithError("the spin showed no preview");
    state.counters["selected"] = static_cast<double>(held);
    state.counters["repaint_ms"] = repaint / static_cast<double>(state.iterations()) * 1e3;
    CModeDispatcher().StartCommand(kEsc);
}
BENCHMARK(BM_ScaleSpinStep)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);

}  // namespace
