// The selection move (258) and the window stretch (209) on the large
// drawing (big_drawing.h), driven through the mode dispatcher in korvo's
// main frame, as the drawing window's mouse events drive them:
// - one drag move of 258 with about 5,000 figures (2,504 lines and 2,504
//   texts) and 200 walls selected;
// - one preview move of 209 whose window holds both ends of 2,505 lines
//   (5,010 line ends) and 2,505 texts;
// - the commit of 258 moving about 10,000 figures (5,005 lines and 5,005
//   texts) and 100 walls, from the placing click to the end of the
//   window's repaint; the yardstick in the same run: GetDataFromList and
//   one CDrawData::Redraw of the same drawing on a raster surface of the
//   window's size, each measured alone. A repeated rebuild or repaint
//   shows as a ratio well above 1.
// The drawing shows x from -20 to 5,100 across its 1,280 x 900 window;
// the lines lie along y 0 to 5, the texts y 0 to 3, the walls in rows
// 20 apart from y = 0.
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
#include "UndoStack/UndoStack.h"
#include "viewset/viewset.h"
#include "zeminfo/zeminfo.h"

namespace {

using namespace app_bench;

constexpr int kMove = 258;
constexpr int kStretch = 209;
constexpr int kEsc = 323;
constexpr int kUndo = 326;

QWidget* OpenForEdits(Program& p) { return OpenShowing(p, -20, -300, 5100, 300); }

// Starts `command`, drags its window from base (x1, y1) to (x2, y2) and
// clicks the base point at base (bx, by).
void SelectAndTakeBase(int command, double x1, double y1, double x2, double y2, double bx, double by) {
    // The base point is a line's end: the end-point snap on, as a user
    // who stretches has it.
    CZemInfo::b_snap.end = 1;
    CModeDispatcher().StartCommand(command);
    Mouse(CModeDispatcher::kLeftClick, WindowPoint(x1, y1));
    Mouse(CModeDispatcher::kMove, WindowPoint(x2, y2));
    Mouse(CModeDispatcher::kLeftClick, WindowPoint(x2, y2));
    Mouse(CModeDispatcher::kLeftClick, WindowPoint(bx, by));
}

// Each iteration one mouse move of the drag, and what the window system
// does with what it drew, to points around the selection.
void DragMoves(benchmark::State& state) { DragAround(state, WindowPoint(1000, 0)); }

void BM_SelectMoveDrag(benchmark::State& state) {
    Program& p = TheProgram();
    if (!p.ready) return state.SkipWithError("korvo did not start or the drawing is missing");
    const ClosesDrawing closes;
    if (OpenForEdits(p) == nullptr) return state.SkipWithError("the drawing did not open and paint");
    SelectAndTakeBase(kMove, -5, -10, 2505, 30, 1000, 0);
    DragMoves(state);
    CModeDispatcher().StartCommand(kEsc);
}
BENCHMARK(BM_SelectMoveDrag)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_StretchPreview(benchmark::State& state) {
    Program& p = TheProgram();
    if (!p.ready) return state.SkipWithError("korvo did not start or the drawing is missing");
    const ClosesDrawing closes;
    if (OpenForEdits(p) == nullptr) return state.SkipWithError("the drawing did not open and paint");
    SelectAndTakeBase(kStretch, -5, -10, 2505, 15, 1000, 0);
    DragMoves(state);
    CModeDispatcher().StartCommand(kEsc);
}
BENCHMARK(BM_StretchPreview)->Unit(benchmark::kMillisecond)->UseRealTime();

// Each iteration selects, takes the base point, drags once and then times
// the placing click until the window has painted; the move is undone
// again outside the timing.
void BM_SelectMoveCommit(benchmark::State& state) {
    Program& p = TheProgram();
    if (!p.ready) return state.SkipWithError("korvo did not start or the drawing is missing");
    const ClosesDrawing closes;
    QWidget* window = OpenForEdits(p);
    if (window == nullptr) return state.SkipWithError("the drawing did not open and paint");
    double commit = 0, display = 0, redraw = 0;
    for (auto _ : state) {
        const int steps = CUndoStack::UndoSteps();
        SelectAndTakeBase(kMove, -5, -10, 5005, 15, 1000, 0);
        const POINT target = WindowPoint(1000, 200);
        Mouse(CModeDispatcher::kMove, target);
        QApplication::processEvents();
        p.paints.painted.clear();
        QElapsedTimer t;
        t.start();
        Mouse(CModeDispatcher::kLeftClick, target);
        if (!PumpUntilPainted(p, window)) return state.SkipWithError("no paint after the placing click");
        const double c = Seconds(t);
        state.SetIterationTime(c);
        commit += c;
        if (CUndoStack::UndoSteps() != steps + 1) return state.SkipWithError("the move made no undo step");

        // The yardstick on the drawing as it now stands.
        t.restart();
        CDisplayList().GetDataFromList();
        display += Seconds(t);
        CRasterSurface surface(window->width(), window->height());
        CDC dc(&surface);
        t.restart();
        CDrawData().Redraw(&dc);
        redraw += Seconds(t);

        CModeDispatcher().StartCommand(kEsc);
        CModeDispatcher().StartCommand(kUndo);
        p.paints.painted.clear();
        if (!PumpUntilPainted(p, window)) return state.SkipWithError("no paint after the undo");
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["display_list_ms"] = display / n * 1e3;
    state.counters["redraw_ms"] = redraw / n * 1e3;
    state.counters["ratio"] = commit / (display + redraw);
}
BENCHMARK(BM_SelectMoveCommit)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(bench::Iterations(5));

}  // namespace
