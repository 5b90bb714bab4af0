// The line stretch's hover on the large drawing (big_drawing.h), with
// korvo's main frame started in this process on the Qt window layer,
// offscreen, and the whole drawing fitted into the window, so that every
// line is in the display list: each iteration is one mouse move of the
// command over empty paper, where its walk for a line under the cursor
// goes through every displayed line and finds none. This is the worst case
// of the commands that hover over figures. Aim: within 16 ms.
#include <benchmark/benchmark.h>

#include <QWidget>

#include "app/app_bench.h"
#include "big_drawing.h"
#include "edit/line_stretch_command.h"

namespace {

using namespace app_bench;

// A point of the window where the cursor touches no line: the first of a
// few candidates along the window's edges.
bool EmptyPaperForLines(const QWidget* window, POINT* out) {
    return EmptyPaper(
        window,
        [](CDisplayList& view, POINT c) {
            LINE line{};
            CIRL circle{};
            return view.GetNearLine(c, &line) == 1 || view.GetNearCircle(c, &circle) == 1;
        },
        out);
}

void BM_LineStretchHoverOnEmptyPaper(benchmark::State& state) {
    Program& p = TheProgram();
    if (!p.ready) return state.SkipWithError("korvo did not start or the drawing is missing");
    const ClosesDrawing closes;
    QWidget* window = OpenFitted(p);
    if (window == nullptr) return state.SkipWithError("the drawing did not open and paint");
    POINT at{};
    if (!EmptyPaperForLines(window, &at)) return state.SkipWithError("no empty paper in the window");
    ModuleBinding module = BindModule<CLineStretchCommand>();
    if (module.start(CLineStretchCommand::kOneWay) != 1) return state.SkipWithError("the command did not start");
    HoverAround(state, module, at);
    if (CLineStretchCommand::Step() != 1) state.SkipWithError("the hover picked something");
    state.counters["lines_shown"] = CDisplayList::data.count[1];
    module.cancel();
}
BENCHMARK(BM_LineStretchHoverOnEmptyPaper)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
