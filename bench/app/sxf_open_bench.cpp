// Open to first paint of an SXF drawing in P21 form, korvo's main frame
// started in this process on the Qt window layer, offscreen: the DXF anchor
// (dxf_anchor.h: 100,000 lines on 16 layers, 10,000 texts and 10,000
// circles) imported once and saved as P21 through the program's own
// commands, then 372 through the menus' route, its dialog answered with
// that file, timed from the command to the end of the new window's first
// paint (the copy and conversion into CHGFILE, the open of the native
// drawing, its window painted). Yardstick in the same iterations, each part
// measured alone on the drawing just opened: CP21Port::ReadFile of the P21
// file into a file of its own, CZemFile::ReadFile of the converted
// drawing, GetDataFromList and one CDrawData::Redraw on a raster surface of
// the window's size. Each iteration closes the window again. Three
// iterations, figures their medians, and how many collections and paints
// of the display list each open made.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QWidget>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "SxfPort/P21Port.h"
#include "SxfPort/SxfPortBase.h"
#include "app/app_bench.h"
#include "app/converter_open_parts.h"
#include "app/dxf_app.h"
#include "dxf_yardsticks.h"
#include "import_export.h"
#include "main_frame.h"
#include "platform/commdlg.h"
#include "platform/file.h"
#include "platform/home.h"
#include "viewset/viewset.h"
#include "zeminfo/zeminfo.h"

namespace {

using namespace app_bench;
using Clock = std::chrono::steady_clock;
using dxf_yardsticks::Median;

constexpr int kImportP21 = 372;
constexpr int kExportP21 = 373;

double Seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

// The P21 file of the anchor, written once per run by the program's export
// from the anchor imported; empty when that failed.
const std::string& AnchorP21(Program& p) {
    static const std::string path = [&p]() -> std::string {
        if (!dxf_app::ImportAndPaint(p)) return {};
        const std::string stem = HomeDir() + "TEMP/anchor-p21";
        FileDialogAnswer answer;
        answer.paths = {stem};
        AnswerNextFileDialog(answer);
        CMainFrame().RouteCommand(kExportP21);
        ClearCommonDialogAnswers();
        const std::string file = stem + ".p21";
        QElapsedTimer wait;
        wait.start();
        while (!FileExists(file.c_str()) || CSxfPortBase::Converting()) {
            if (wait.elapsed() > 120000) break;
            QApplication::processEvents();
        }
        std::remove(dxf_app::ConvertedAnchor().c_str());
        CloseDrawing();
        return FileExists(file.c_str()) ? file : std::string();
    }();
    return path;
}

// 372 with `p21` chosen in its dialog, pumped until the window it opened
// has painted; false when none opened or it did not paint within a minute.
bool ImportAndPaint(Program& p, const std::string& p21) {
    const int windows = CZemInfo::b_mdi.count;
    p.paints.painted.clear();
    FileDialogAnswer answer;
    answer.paths = {p21};
    AnswerNextFileDialog(answer);
    CMainFrame().RouteCommand(kImportP21);
    ClearCommonDialogAnswers();
    QWidget* window = LiveDrawingWidget();
    if (CZemInfo::b_mdi.count != windows + 1 || window == nullptr) return false;
    return PumpUntilPainted(p, window);
}

void BM_P21OpenToFirstPaint(benchmark::State& state) {
    Program& p = TheProgram();
    if (!p.ready) return state.SkipWithError("korvo did not start");
    const ClosesDrawing closes;
    const std::string& p21 = AnchorP21(p);
    if (p21.empty()) return state.SkipWithError("the anchor could not be saved as P21");
    const std::string converted = ConvertedDrawingOf(p21).Path();
    const std::string own = HomeDir() + "TEMP/p21_yardstick.zem";
    std::vector<double> open, ratio;
    converter_open_parts::Parts parts;
    long builds = 0, paints = 0;
    for (auto _ : state) {
        const CDisplayList::Tally before = CDisplayList::tally;
        const auto t0 = Clock::now();
        if (!ImportAndPaint(p, p21)) return state.SkipWithError("372 did not open and paint the anchor");
        const auto t1 = Clock::now();
        builds += CDisplayList::tally.builds - before.builds;
        paints += CDisplayList::tally.paints - before.paints;
        state.SetIterationTime(Seconds(t0, t1));
        open.push_back(Seconds(t0, t1));

        // The yardstick, part by part.
        const char* failed = parts.TimeOnce(
            [&](const std::string& into) {
                CP21Port port;
                return port.ReadFile(p21.c_str(), into.c_str());
            },
            own, converted);
        if (failed != nullptr) return state.SkipWithError(failed);
        ratio.push_back(open.back() / parts.LastSum());
        CloseDrawing();
    }
    std::remove(converted.c_str());
    state.counters["open_ms"] = Median(open) * 1e3;
    parts.Report(state, "p21_read_ms");
    state.counters["open_per_yardstick"] = Median(ratio);
    state.counters["builds_per_open"] = static_cast<double>(builds) / static_cast<double>(state.iterations());
    state.counters["paints_per_open"] = static_cast<double>(paints) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_P21OpenToFirstPaint)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(bench::Iterations(3));

}  // namespace
