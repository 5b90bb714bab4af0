// The partial delete's hover (407) on the large drawing (big_drawing.h),
// with korvo's main frame started in this process on the Qt window layer,
// offscreen, and the whole drawing fitted into the window, so that every
// figure is in the display list: each iteration is one mouse move of the
// command over empty paper, where its walk for a line, then a circle, then
// an ellipse under the cursor goes through every displayed one of them and
// finds none. Aim: within 16 ms.
#include <benchmark/benchmark.h>

#include <QWidget>

#include "app/app_bench.h"
#include "big_drawing.h"
#include "delete/part_delete_command.h"

namespace {

using namespace app_bench;

// A point of the window where the cursor touches no line, circle or
// ellipse: the first of a few candidates along the window's edges.
bool EmptyPaperForPartDelete(const QWidget* window, POINT* out) {
    return EmptyPaper(
        window,
        [](CDisplayList& view, POINT c) {
            LINE line{};
            CIRL circle{};
            DAEN ellipse{};
            return view.GetNearLine(c, &line) == 1 || view.GetNearCircle(c, &circle) == 1 ||
                   view.GetNearEllipse(c, &ellipse) == 1;
        },
        out);
}

void BM_PartDeleteHoverOnEmptyPaper(benchmark::State& state) {
    Program& p = TheProgram();
    if (!p.ready) return state.SkipWithError("korvo did not start or the drawing is missing");
    const ClosesDrawing closes;
    QWidget* window = OpenFitted(p);
    if (window == nullptr) return state.SkipWithError("the drawing did not open and paint");
    POINT at{};
    if (!EmptyPaperForPartDelete(window, &at)) return state.SkipWithError("no empty paper in the window");
    ModuleBinding module = BindModule<CPartDeleteCommand>();
    if (module.start(CPartDeleteCommand::kCommand) != 1) return state.SkipWithError("the command did not start");
    HoverAround(state, module, at);
    if (CPartDeleteCommand::Step() != 1) state.SkipWithError("the hover picked something");
    state.counters["lines_shown"] = CDisplayList::data.count[1];
    state.counters["circles_shown"] = CDisplayList::data.count[2];
    module.release();
}
BENCHMARK(BM_PartDeleteHoverOnEmptyPaper)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
