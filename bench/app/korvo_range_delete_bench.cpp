// The range delete on the large drawing (big_drawing.h),
// driven through the mode dispatcher in korvo's main frame as the drawing
// window's mouse events drive them:
// - 423 trimming 10,000 lines against one base line, timed from the second
//   click; beside it the yardstick of one GetDataFromList.
// - Delete (429) on a range of about 100,000 figures (the lines and texts
//   from x = 0 to 50,000) and 1,000 walls (the first ten rows), timed from
//   the second click to what it painted reaching the window; the yardstick,
//   measured alone in the same run on the drawing left: one
//   CDisplayList::GetDataFromList and one CDrawData::Redraw of the window
//   on a raster surface of its size. Aim: within 2 times their sum.
// Each iteration opens the drawing anew (untimed), so that every one
// deletes or trims the same figures.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QWidget>

#include "app/app_bench.h"
#include "bench_support.h"
#include "delete/batch_trim_command.h"
#include "delete/range_delete_command.h"
#include "drawset/drawdata.h"
#include "mode_dispatcher.h"
#include "platform/dc.h"
#include "platform/raster_surface.h"
#include "shared/command_shared.h"
#include "UndoStack/UndoStack.h"
#include "wallset/wallset.h"
#include "zeminfo/zeminfo.h"

namespace {

using namespace app_bench;
using command_shared::ToWindow;

constexpr int kEsc = 323;

POINT WindowPoint(double x, double y) {
    const DPT w = ToWindow(DPT{x, y}, 0);
    return POINT{static_cast<LONG>(w.x + 0.5), static_cast<LONG>(w.y + 0.5)};
}

void Mouse(int message, POINT at) { CModeDispatcher().OnMouse(nullptr, message, 0, at.x, at.y); }

// The display list rebuilt, alone.
double Rebuild() {
    QElapsedTimer t;
    t.start();
    CDisplayList().GetDataFromList();
    return Seconds(t);
}

// One repaint of the drawing on a raster surface the size of the window.
double Repaint(const QWidget* window) {
    CRasterSurface surface(window->width(), window->height());
    CDC dc(&surface);
    QElapsedTimer t;
    t.start();
    CDrawData().Redraw(&dc);
    return Seconds(t);
}

void BM_DeleteKeyOnARange(benchmark::State& state) {
    Program& p = TheProgram();
    if (!p.ready) return state.SkipWithError("korvo did not start or the drawing is missing");
    const DPT low{-5, -2}, high{49990, 185};
    double rebuild = 0, repaint = 0, total = 0;
    int walls_left = 0;
    for (auto _ : state) {
        const ClosesDrawing closes;
        QWidget* window = OpenShowing(p, -20, -3000, 50100, 3000);
        if (window == nullptr) return state.SkipWithError("the drawing did not open and paint");
        const int walls = CWallList::No;
        CModeDispatcher().StartCommand(CRangeDeleteCommand::kDeleteAll);
        Mouse(CModeDispatcher::kLeftClick, WindowPoint(low.x, low.y));
        Mouse(CModeDispatcher::kMove, WindowPoint(high.x, high.y));
        QApplication::processEvents();
        p.paints.painted.clear();
        QElapsedTimer t;
        t.start();
        Mouse(CModeDispatcher::kLeftClick, WindowPoint(high.x, high.y));
        // What the removal painted over reaches the window.
        QApplication::processEvents();
        const double s = Seconds(t);
        state.SetIterationTime(s);
        total += s;
        walls_left = CWallList::No;
        if (walls - walls_left < 100) return state.SkipWithError("the range removed no walls");
        // The yardstick on the drawing left.
        rebuild += Rebuild();
        repaint += Repaint(window);
        CModeDispatcher().StartCommand(kEsc);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["walls_left"] = walls_left;
    state.counters["rebuild_ms"] = rebuild / n * 1e3;
    state.counters["repaint_ms"] = repaint / n * 1e3;
    state.counters["ratio"] = total / (rebuild + repaint);
}
BENCHMARK(BM_DeleteKeyOnARange)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(bench::Iterations(3));

// The drawing's first line becomes a base line along y = 2.5 from x = -100
// to 10,010, which crosses the lines from x = 0 to 10,000 once each; it is
// picked where it is the first of the lines under the cursor. The range
// over y 3 to 10 holds the upper ends of those lines, so each of them is
// cut back to the base line.
void BM_BatchTrimAtALine(benchmark::State& state) {
    Program& p = TheProgram();
    if (!p.ready) return state.SkipWithError("korvo did not start or the drawing is missing");
    double rebuild = 0;
    for (auto _ : state) {
        const ClosesDrawing closes;
        if (OpenShowing(p, -200, -2000, 10100, 2000) == nullptr) {
            return state.SkipWithError("the drawing did not open and paint");
        }
        LINE base = bench::Line(-100, 2.5, 10010, 2.5);
        base.length = 10110;
        struct Store : CDrawData {
            using CSingleList::RenewLine;
        } store;
        if (store.RenewLine(0, &base) != 1) return state.SkipWithError("the base line was refused");
        CDisplayList().GetDataFromList();
        const int steps = CUndoStack::UndoSteps();
        CModeDispatcher().StartCommand(CBatchTrimCommand::kOutsideLine);
        Mouse(CModeDispatcher::kMove, WindowPoint(50, 2.5));
        Mouse(CModeDispatcher::kLeftClick, WindowPoint(50, 2.5));
        if (CBatchTrimCommand::Step() != 2) return state.SkipWithError("the base line was not picked");
        Mouse(CModeDispatcher::kLeftClick, WindowPoint(-5, 3));
        Mouse(CModeDispatcher::kMove, WindowPoint(10002, 10));
        QApplication::processEvents();
        QElapsedTimer t;
        t.start();
        Mouse(CModeDispatcher::kLeftClick, WindowPoint(10002, 10));
        QApplication::processEvents();
        state.SetIterationTime(Seconds(t));
        if (CUndoStack::UndoSteps() != steps + 1) return state.SkipWithError("the trim changed nothing");
        rebuild += Rebuild();
        CModeDispatcher().StartCommand(kEsc);
    }
    state.counters["rebuild_ms"] = rebuild / static_cast<double>(state.iterations()) * 1e3;
}
BENCHMARK(BM_BatchTrimAtALine)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(bench::Iterations(3));

}  // namespace
