// The stretch move (268) on the large drawing (big_drawing.h), driven
// through the mode dispatcher in korvo's main frame, as the drawing
// window's mouse events and its dialog's decide drive it: one drag move
// with about 5,000 figures (2,504 lines and 2,504 texts) and 200 walls
// selected, scaled 1.5 times in x and y. Aim: within 16 ms.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "app/app_bench.h"
#include "bench_support.h"
#include "mode_dispatcher.h"
#include "select/resize_command_register.h"
#include "shared/command_shared.h"
#include "shared/module_record.h"
#include "zeminfo/zeminfo.h"

namespace {

using namespace app_bench;
using command_shared::ToWindow;

constexpr int kStretchMove = 268;
constexpr int kEsc = 323;

POINT WindowPoint(double x, double y) {
    const DPT w = ToWindow(DPT{x, y}, 0);
    return POINT{static_cast<LONG>(w.x + 0.5), static_cast<LONG>(w.y + 0.5)};
}

void Mouse(int message, POINT at) { CModeDispatcher().OnMouse(nullptr, message, 0, at.x, at.y); }

int64_t Held() {
    int64_t n = 0;
    for (int k = 0; k < kWorkKinds; ++k) n += CWorkList::data.pos.count[k];
    for (int k = 0; k < kObjKinds; ++k) n += CWorkList::obj.num[k];
    return n;
}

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
    const POINT base = WindowPoint(1000, -100);
    int k = 0;
    for (auto _ : state) {
        ++k;
        Mouse(CModeDispatcher::kMove, POINT{base.x + 20 + (k * 37) % 200, base.y - 60 + (k * 23) % 120});
        QApplication::processEvents();
    }
    state.counters["selected"] = static_cast<double>(held);
    CModeDispatcher().StartCommand(kEsc);
}
BENCHMARK(BM_StretchMoveDrag)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
