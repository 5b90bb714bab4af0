// The stretch move (268) on the large drawing (big_drawing.h), driven
// through the mode dispatcher in korvo's main frame, as the drawing
// window's mouse events and its dialog's decide drive it: one drag move
// with about 5,000 figures (2,504 lines and 2,504 texts) and 200 walls
// selected, scaled 1.5 times in x and y. Aim: within 16 ms.
#include <benchmark/benchmark.h>

#include "app/app_bench.h"
#include "bench_support.h"
#include "mode_dispatcher.h"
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

}  // namespace
