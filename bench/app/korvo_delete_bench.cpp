// The hovers of the single delete (404) and of the object delete (633) on
// the large drawing (big_drawing.h), with korvo's main frame started in
// this process on the Qt window layer, offscreen, and the whole drawing
// fitted into the window, so that every figure is in the display list:
// each iteration is one mouse move over empty paper. The single delete's
// search goes through every displayed point and text and through the
// lines, circles and ellipses of the display list's windows near the
// cursor, and finds none; the object delete's pick tests every element of
// every list and finds none. Aim: within 16 ms each.
//
// The single delete's click on one line of the same fitted view, timed from
// the click to what it painted reaching the window: the line goes by one
// paint of the window afresh. Its yardstick, measured alone in the same
// run: one CDrawData::Redraw of the window on a raster surface of its size.
// Aim: within a frame at 60 Hz (16 ms), and about one repaint.
#include <benchmark/benchmark.h>

#include <cmath>

#include <QApplication>
#include <QElapsedTimer>
#include <QWidget>

#include "UndoStack/UndoStack.h"
#include "app/app_bench.h"
#include "bench_support.h"
#include "big_drawing.h"
#include "delete/cross_delete_command.h"
#include "delete/delete_command.h"
#include "delete/range_delete_command.h"
#include "delete/object_delete_command.h"
#include "drawset/drawdata.h"
#include "mode_dispatcher.h"
#include "platform/dc.h"
#include "platform/raster_surface.h"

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

// One repaint of the drawing on a raster surface the size of the window;
// of `area` alone when one is given.
double Repaint(const QWidget* window, const RECT* area = nullptr) {
    CRasterSurface surface(window->width(), window->height());
    CDC dc(&surface);
    if (area != nullptr) dc.IntersectClipRect(*area);
    QElapsedTimer t;
    t.start();
    CDrawData().Redraw(&dc);
    return Seconds(t);
}

// The drawing's first line made one a user can pick at the fitted view:
// some twenty pixels long, above the strip, among the walls' rows, half way
// along the drawing. Null, with the state skipped, when that fails.
QWidget* FittedWithAPickableLine(benchmark::State& state, POINT* mid) {
    Program& p = TheProgram();
    if (!p.ready) {
        state.SkipWithError("korvo did not start or the drawing is missing");
        return nullptr;
    }
    QWidget* window = OpenFitted(p);
    if (window == nullptr) {
        state.SkipWithError("the drawing did not open and paint");
        return nullptr;
    }
    const double x = big_drawing::kLines / 2;
    LINE line = bench::Line(x, 1000, x + 16000, 1400);
    line.length = std::hypot(16000.0, 400.0);
    struct Store : CDrawData {
        using CSingleList::RenewLine;
    } store;
    if (store.RenewLine(0, &line) != 1) {
        state.SkipWithError("the line was refused");
        return nullptr;
    }
    CDisplayList().GetDataFromList();
    *mid = WindowPoint(x + 8000, 1200);
    return window;
}

// Each iteration deletes the line under the cursor and, untimed, takes the
// delete back.
void BM_SingleDeleteClickOnALine(benchmark::State& state) {
    const ClosesDrawing closes;
    POINT at{};
    QWidget* window = FittedWithAPickableLine(state, &at);
    if (window == nullptr) return;
    CModeDispatcher().StartCommand(CDeleteCommand::kSingleDelete);
    double repaint = 0, repaint_box = 0;
    for (auto _ : state) {
        Mouse(CModeDispatcher::kMove, at);
        QApplication::processEvents();
        const int steps = CUndoStack::UndoSteps();
        QElapsedTimer t;
        t.start();
        Mouse(CModeDispatcher::kLeftClick, at);
        QApplication::processEvents();
        state.SetIterationTime(Seconds(t));
        if (CUndoStack::UndoSteps() != steps + 1) {
            return state.SkipWithError("the click deleted nothing");
        }
        repaint += Repaint(window);
        const RECT box{at.x - 15, at.y - 5, at.x + 15, at.y + 5};
        repaint_box += Repaint(window, &box);
        CUndoStack().Undo();
        QApplication::processEvents();
    }
    state.counters["repaint_ms"] = repaint / static_cast<double>(state.iterations()) * 1e3;
    state.counters["box_repaint_ms"] = repaint_box / static_cast<double>(state.iterations()) * 1e3;
    CModeDispatcher().StartCommand(323);
}
BENCHMARK(BM_SingleDeleteClickOnALine)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);

// `command`'s second click from `from` to `to`, timed from the click to what
// it painted reaching the window and, untimed, taken back.
void TimeTheSecondClick(benchmark::State& state, int command, POINT from, POINT to, const char* deleted_nothing) {
    CModeDispatcher().StartCommand(command);
    for (auto _ : state) {
        Mouse(CModeDispatcher::kMove, from);
        Mouse(CModeDispatcher::kLeftClick, from);
        Mouse(CModeDispatcher::kMove, to);
        QApplication::processEvents();
        const int steps = CUndoStack::UndoSteps();
        QElapsedTimer t;
        t.start();
        Mouse(CModeDispatcher::kLeftClick, to);
        QApplication::processEvents();
        state.SetIterationTime(Seconds(t));
        if (CUndoStack::UndoSteps() != steps + 1) return state.SkipWithError(deleted_nothing);
        CUndoStack().Undo();
        QApplication::processEvents();
    }
    CModeDispatcher().StartCommand(323);
}

// The cross delete's second click through that line (a short cut across it
// half way along), and the range delete's (422) second corner of a small
// window on it. The yardstick is the single delete's.
void BM_CrossDeleteClickThroughALine(benchmark::State& state) {
    const ClosesDrawing closes;
    POINT mid{};
    if (FittedWithAPickableLine(state, &mid) == nullptr) return;
    TimeTheSecondClick(state, CCrossDeleteCommand::kCommand, POINT{mid.x, mid.y - 4}, POINT{mid.x, mid.y + 4},
                       "the cut deleted nothing");
}
BENCHMARK(BM_CrossDeleteClickThroughALine)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);

void BM_RangeFigureDeleteClickOnALine(benchmark::State& state) {
    const ClosesDrawing closes;
    POINT mid{};
    if (FittedWithAPickableLine(state, &mid) == nullptr) return;
    TimeTheSecondClick(state, CRangeDeleteCommand::kDeleteFigures, POINT{mid.x - 3, mid.y - 3},
                       POINT{mid.x + 3, mid.y + 3}, "the range deleted nothing");
}
BENCHMARK(BM_RangeFigureDeleteClickOnALine)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);

}  // namespace
