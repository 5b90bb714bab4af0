// The program's own benchmarks on the large drawing (big_drawing.h), with
// korvo's main frame started in this process on the Qt window layer,
// offscreen:
// - open to first paint: CMainFrame::OpenDrawing of the drawing until its
//   window's first full paint has ended; beside it in the same iteration the
//   yardstick, each measured alone on the open drawing: CZemFile::ReadFile,
//   GetDataFromList and one CDrawData::Redraw on a raster surface of the
//   window's size; on the large drawing, and on 1,000,000 random lines that
//   the open's first view shows whole (korvo_bench_drawing's drawing);
// - one mouse move of the line command over the drawing (snap search, the
//   guide and the rubber band), through the mode dispatcher;
// - (the wheel notch, the pan step and the fit: zoom_step_bench.cpp);
// - the pick of the nearest line under the cursor.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QWidget>

#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/app_bench.h"
#include "bench_support.h"
#include "big_drawing.h"
#include "drawset/drawdata.h"
#include "main_frame.h"
#include "mode_dispatcher.h"
#include "platform/dc.h"
#include "platform/raster_surface.h"

namespace {

using namespace app_bench;

// The drawing the case opens: 0 the large drawing, 1 the outside figures'
// random lines, written by korvo_bench_drawing (beside this program) into
// the drawings' folder on the first call; its name, empty when it could
// not be had.
std::string DrawingOf(Program& p, int64_t which) {
    if (which == 0) return "big";
    static const bool written = [&p] {
        char self[4096] = {};
        const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
        if (n <= 0) return false;
        std::string tool(self, static_cast<size_t>(n));
        tool = tool.substr(0, tool.rfind('/') + 1) + "korvo_bench_drawing";
        const std::string command = "'" + tool + "' " + std::to_string(bench::DrawingSize(1000000)) + " '" +
                                    p.folder + "random.zem' >/dev/null";
        return std::system(command.c_str()) == 0;
    }();
    return written ? "random" : "";
}

// Opens `name` from the drawings' folder and pumps until its window has
// been painted once; false when it did not open or paint within a minute.
bool OpenNamedAndPaint(Program& p, const std::string& name) {
    p.paints.painted.clear();
    if (CMainFrame::OpenDrawing(p.folder.c_str(), name.c_str()) != 1) return false;
    QWidget* window = LiveDrawingWidget();
    return window != nullptr && PumpUntilPainted(p, window);
}

// The figures are medians over the iterations, the open's and each part's,
// as the other opens' cases take them: the first open of a process is the
// first to fault in the memory the lists' blocks take, which the parts
// measured after it in the same iteration, and every later iteration, find
// in place; a mean of five would charge that once-only cost to the open
// alone. The first open is kept as a counter of its own.
void BM_OpenToFirstPaint(benchmark::State& state) {
    Program& p = TheProgram();
    if (!p.ready) return state.SkipWithError("korvo did not start or the drawing is missing");
    const std::string name = DrawingOf(p, state.range(0));
    if (name.empty()) return state.SkipWithError("korvo_bench_drawing did not write its drawing");
    std::vector<double> open, read, display, redraw;
    long builds = 0, paints = 0;
    for (auto _ : state) {
        const CDisplayList::Tally before = CDisplayList::tally;
        QElapsedTimer t;
        t.start();
        if (!OpenNamedAndPaint(p, name)) return state.SkipWithError("the drawing did not open and paint");
        open.push_back(Seconds(t));
        state.SetIterationTime(open.back());
        builds += CDisplayList::tally.builds - before.builds;
        paints += CDisplayList::tally.paints - before.paints;

        // The yardstick, part by part, on the drawing just opened.
        const std::string path = p.folder + name + ".zem";
        CZemFile reader;
        t.restart();
        if (reader.ReadFile(path.c_str(), CZemInfo::_tbl) != 1) return state.SkipWithError("read refused");
        read.push_back(Seconds(t));
        t.restart();
        CDisplayList().GetDataFromList();
        display.push_back(Seconds(t));
        const QWidget* window = LiveDrawingWidget();
        CRasterSurface surface(window->width(), window->height());
        CDC dc(&surface);
        t.restart();
        CDrawData().Redraw(&dc);
        redraw.push_back(Seconds(t));
        CloseDrawing();
    }
    const double n = static_cast<double>(state.iterations());
    const double yardstick = Median(read) + Median(display) + Median(redraw);
    state.counters["open_ms"] = Median(open) * 1e3;
    state.counters["first_open_ms"] = open.empty() ? 0 : open.front() * 1e3;
    state.counters["read_ms"] = Median(read) * 1e3;
    state.counters["display_list_ms"] = Median(display) * 1e3;
    state.counters["redraw_ms"] = Median(redraw) * 1e3;
    state.counters["yardstick_ms"] = yardstick * 1e3;
    state.counters["builds_per_open"] = static_cast<double>(builds) / n;
    state.counters["paints_per_open"] = static_cast<double>(paints) / n;
    state.counters["ratio"] = yardstick > 0 ? Median(open) / yardstick : 0;
}
BENCHMARK(BM_OpenToFirstPaint)
    ->ArgName("random_lines")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(bench::Iterations(5));

// The line command started, its first point clicked in the middle of the
// window, then the cursor moved over the drawing: each iteration is one
// move, to points around the middle where the figures lie densest.
void BM_LineCommandMouseMove(benchmark::State& state) {
    Program& p = TheProgram();
    if (!p.ready) return state.SkipWithError("korvo did not start or the drawing is missing");
    if (!OpenAndPaint(p)) return state.SkipWithError("the drawing did not open and paint");
    const QWidget* window = LiveDrawingWidget();
    const int cx = window->width() / 2, cy = window->height() / 2;
    CModeDispatcher().StartCommand(108);
    CModeDispatcher().OnMouse(nullptr, CModeDispatcher::kLeftClick, 0, cx, cy);
    int k = 0;
    for (auto _ : state) {
        ++k;
        CModeDispatcher().OnMouse(nullptr, CModeDispatcher::kMove, 0, cx + 40 + (k * 37) % 200,
                                  cy - 60 + (k * 23) % 120);
    }
    CModeDispatcher().StartCommand(323);  // Esc
    CloseDrawing();
}
BENCHMARK(BM_LineCommandMouseMove)->Unit(benchmark::kMillisecond)->UseRealTime();

// The nearest line under the cursor, picked from the fitted view's display
// list at points around the middle of the window.
void BM_PickNearestLine(benchmark::State& state) {
    Program& p = TheProgram();
    if (!p.ready) return state.SkipWithError("korvo did not start or the drawing is missing");
    const ClosesDrawing closes;
    QWidget* window = OpenFitted(p);
    if (window == nullptr) return state.SkipWithError("the drawing did not open and paint");
    const int cx = window->width() / 2, cy = window->height() / 2;
    int k = 0;
    LINE found;
    for (auto _ : state) {
        ++k;
        benchmark::DoNotOptimize(CDisplayList().GetNearLine(POINT{cx - 100 + (k * 37) % 200, cy - 20 + (k * 7) % 40}, &found));
    }
}
BENCHMARK(BM_PickNearestLine)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

