// The hovers of the single delete (404) and of the object delete (633) on
// the large drawing (big_drawing.h), with korvo's main frame started in
// this process on the Qt window layer, offscreen, and the whole drawing
// fitted into the window, so that every figure is in the display list:
// each iteration is one mouse move over empty paper. The single delete's
// search goes through every displayed point and text and through the
// lines, circles and ellipses of the display list's windows near the
// cursor, and finds none; the object delete's pick tests every element of
// every list and finds none. Aim: within 16 ms each.
#include <benchmark/benchmark.h>

#include <QWidget>

#include "app/app_bench.h"
#include "big_drawing.h"
#include "delete/delete_command.h"
#include "delete/object_delete_command.h"

namespace {

using namespace app_bench;

// A point of the window where the cursor touches no figure and no element:
// the first of a few candidates along the window's edges.
bool EmptyPaperForDeletes(const QWidget* window, POINT* out) {
    return EmptyPaper(
        window,
        [](CDisplayList& view, POINT c) {
            PTDT point{};
            LINE line{};
            CIRL circle{};
            DAEN ellipse{};
            S_WORD text{};
            if (view.GetNearPoint(c, &point) == 1 || view.GetNearLine(c, &line) == 1 ||
                view.GetNearCircle(c, &circle) == 1 || view.GetNearEllipse(c, &ellipse) == 1 ||
                view.GetNearWord(c, &text) == 1)
                return true;
            CObjectDeleteCommand probe;
            return probe.HighlightObjectAt(c.x, c.y) == 1;
        },
        out);
}

// One hover move of `T` started with `id`, in small steps about `at`.
template <typename T>
void HoverOnEmptyPaper(benchmark::State& state, int id) {
    Program& p = TheProgram();
    if (!p.ready) return state.SkipWithError("korvo did not start or the drawing is missing");
    const ClosesDrawing closes;
    QWidget* window = OpenFitted(p);
    if (window == nullptr) return state.SkipWithError("the drawing did not open and paint");
    POINT at{};
    if (!EmptyPaperForDeletes(window, &at)) return state.SkipWithError("no empty paper in the window");
    ModuleBinding module = BindModule<T>();
    if (module.start(id) != 1) return state.SkipWithError("the command did not start");
    HoverAround(state, module, at);
    state.counters["lines_shown"] = CDisplayList::data.count[1];
    module.release();
}

void BM_SingleDeleteHoverOnEmptyPaper(benchmark::State& state) {
    HoverOnEmptyPaper<CDeleteCommand>(state, CDeleteCommand::kSingleDelete);
    if (CWorkList::data.pos.count[1] != 0) state.SkipWithError("the hover marked something");
}
BENCHMARK(BM_SingleDeleteHoverOnEmptyPaper)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ObjectDeleteHoverOnEmptyPaper(benchmark::State& state) {
    HoverOnEmptyPaper<CObjectDeleteCommand>(state, CObjectDeleteCommand::kCommand);
    for (int slot = 0; slot < object_removal::kSlots; ++slot) {
        if (CObjectDeleteCommand::Picks()[slot] != -1) state.SkipWithError("the hover picked an element");
    }
}
BENCHMARK(BM_ObjectDeleteHoverOnEmptyPaper)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
