// The yardstick of the open from the command line (bench/user-feel.sh): the
// drawing of N random lines that korvo_bench_drawing writes, the one the
// outside starts open, opened in korvo's main frame in this process
// (CMainFrame::OpenDrawing, until its window's first paint has ended), then
// its parts each measured alone on the drawing just opened: CZemFile::ReadFile,
// GetDataFromList and one CDrawData::Redraw on a raster surface of the
// window's size. Every open starts from the header and main window the
// start left, as the outside start's open does (a drawing read before
// leaves its own header, maximised or not, for the next window, and other
// cases resize the main window). Three iterations, the figures their
// medians; the argument is the number of lines.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QWidget>

#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>
#include <vector>

#include "ZemFile/ZemFile.h"
#include "app/app_bench.h"
#include "bench_support.h"
#include "drawset/drawdata.h"
#include "main_frame.h"
#include "platform/dc.h"
#include "platform/raster_surface.h"
#include "viewset/viewset.h"
#include "zeminfo/zeminfo.h"

extern char** environ;

namespace {

using namespace app_bench;

// korvo_bench_drawing's drawing of `lines` lines written as `path`.
bool WriteDrawing(long lines, const std::string& path) {
    const std::string count = std::to_string(lines);
    char* argv[] = {const_cast<char*>(KORVO_BENCH_DRAWING), const_cast<char*>(count.c_str()),
                    const_cast<char*>(path.c_str()), nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, KORVO_BENCH_DRAWING, nullptr, nullptr, argv, environ) != 0) return false;
    int status = 0;
    return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void BM_CommandLineOpen(benchmark::State& state) {
    Program& p = TheProgram();
    if (!p.ready) return state.SkipWithError("korvo did not start");
    const long lines = bench::DrawingSize(static_cast<int32_t>(state.range(0)));
    const std::string name = "lines" + std::to_string(lines);
    const std::string path = p.folder + name + ".zem";
    if (!WriteDrawing(lines, path)) return state.SkipWithError("korvo_bench_drawing did not write the drawing");
    std::vector<double> open, read, display, redraw;
    for (auto _ : state) {
        // Each open as the outside start's: its window made as a fresh
        // start makes it, so the parts below are measured at its size.
        PutBackTheStartsWindows(p);
        p.paints.painted.clear();
        QElapsedTimer t;
        t.start();
        if (CMainFrame::OpenDrawing(p.folder.c_str(), name.c_str()) != 1 || LiveDrawingWidget() == nullptr ||
            !PumpUntilPainted(p, LiveDrawingWidget())) {
            CloseDrawing();
            std::remove(path.c_str());
            return state.SkipWithError("the drawing did not open and paint");
        }
        open.push_back(Seconds(t));
        state.SetIterationTime(open.back());

        CZemFile reader;
        t.restart();
        const bool readBack = reader.ReadFile(path.c_str(), CZemInfo::_tbl) == 1;
        read.push_back(Seconds(t));
        if (!readBack) {
            CloseDrawing();
            std::remove(path.c_str());
            return state.SkipWithError("read refused");
        }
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
    std::remove(path.c_str());
    state.counters["open_ms"] = Median(open) * 1e3;
    state.counters["read_ms"] = Median(read) * 1e3;
    state.counters["display_list_ms"] = Median(display) * 1e3;
    state.counters["redraw_ms"] = Median(redraw) * 1e3;
    state.counters["yardstick_ms"] = (Median(read) + Median(display) + Median(redraw)) * 1e3;
}
BENCHMARK(BM_CommandLineOpen)
    ->ArgName("lines")
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(bench::Iterations(3));

}  // namespace
