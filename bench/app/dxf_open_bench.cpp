// Open to first paint of the DXF anchor (dxf_anchor.h: 100,000 lines on 16
// layers, 10,000 texts and 10,000 circles, R12, about 15 MB), korvo's main
// frame started in this process on the Qt window layer, offscreen: 365
// through the menus' route, its dialog answered with the anchor, timed from
// the command to the end of the new window's first paint (the conversion
// into CHGFILE, the open of the native drawing, its window painted).
// Yardstick in the same iterations, each part measured alone on the drawing
// just opened: CDxfPort::ReadFile of the anchor into a file of its own,
// CZemFile::ReadFile of the converted drawing, GetDataFromList and one
// CDrawData::Redraw on a raster surface of the window's size. Beside them,
// how long the program's own conversion took inside the command (its DXF
// reader hook timed as it runs) and when the command returned, so that the
// rest of the open shows apart.
// Each iteration closes the window again. Three iterations, figures their
// medians, and how many collections and paints of the display list each
// open made. Aim: within 1.3 times the yardstick.
#include <benchmark/benchmark.h>

#include <QWidget>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "DxfPort/DxfPort.h"
#include "app/app_bench.h"
#include "app/converter_open_parts.h"
#include "app/dxf_app.h"
#include "dxf_anchor.h"
#include "dxf_yardsticks.h"
#include "import_export.h"
#include "platform/home.h"
#include "viewset/viewset.h"
#include "zeminfo/zeminfo.h"

namespace {

using namespace app_bench;
using Clock = std::chrono::steady_clock;
using dxf_yardsticks::Median;

double Seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

void BM_DxfOpenToFirstPaint(benchmark::State& state) {
    Program& p = TheProgram();
    if (!p.ready) return state.SkipWithError("korvo did not start");
    const std::string& dxf = dxf_anchor::Path();
    if (dxf.empty()) return state.SkipWithError("the anchor could not be written");
    const ClosesDrawing closes;
    const std::string converted = dxf_app::ConvertedAnchor();
    const std::string own = HomeDir() + "TEMP/anchor_yardstick.zem";
    std::vector<double> open, command, inCommand, ratio;
    converter_open_parts::Parts parts;
    // The program's reader, timed where it runs; given back when the case ends.
    DrawingConverters::Reader& hook = Converters().read_dxf;
    const DrawingConverters::Reader programs = hook;
    struct GivesBack {
        DrawingConverters::Reader& hook;
        DrawingConverters::Reader kept;
        ~GivesBack() { hook = kept; }
    } givesBack{hook, programs};
    double converting = 0;
    if (programs) {
        hook = [&programs, &converting](const char* source, const char* target) {
            const auto c0 = Clock::now();
            const int result = programs(source, target);
            converting = Seconds(c0, Clock::now());
            return result;
        };
    }
    long builds = 0, paints = 0;
    for (auto _ : state) {
        converting = 0;
        Clock::time_point returned;
        const CDisplayList::Tally before = CDisplayList::tally;
        const auto t0 = Clock::now();
        if (!dxf_app::ImportAndPaint(p, &returned)) return state.SkipWithError("365 did not open and paint the anchor");
        const auto t1 = Clock::now();
        builds += CDisplayList::tally.builds - before.builds;
        paints += CDisplayList::tally.paints - before.paints;
        inCommand.push_back(converting);
        command.push_back(Seconds(t0, returned));
        state.SetIterationTime(Seconds(t0, t1));
        open.push_back(Seconds(t0, t1));

        // The yardstick, part by part.
        const char* failed = parts.TimeOnce(
            [&](const std::string& into) {
                CDxfPort port;
                return port.ReadFile(dxf.c_str(), into.c_str());
            },
            own, converted);
        if (failed != nullptr) return state.SkipWithError(failed);
        ratio.push_back(open.back() / parts.LastSum());
        CloseDrawing();
    }
    std::remove(converted.c_str());
    state.counters["open_ms"] = Median(open) * 1e3;
    state.counters["open_conversion_ms"] = Median(inCommand) * 1e3;
    state.counters["open_command_ms"] = Median(command) * 1e3;
    parts.Report(state, "dxf_read_ms");
    state.counters["open_per_yardstick"] = Median(ratio);
    state.counters["builds_per_open"] = static_cast<double>(builds) / static_cast<double>(state.iterations());
    state.counters["paints_per_open"] = static_cast<double>(paints) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_DxfOpenToFirstPaint)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(bench::Iterations(3));

}  // namespace
