// The DXF export of the imported anchor (dxf_anchor.h: 100,000 lines on 16
// layers, 10,000 texts and 10,000 circles), korvo's main frame started in
// this process on the Qt window layer, offscreen. The anchor is opened
// through 365 once, untimed; each iteration is 366 through the menus'
// route, its save dialog answered with a file of the run's own folder,
// timed from the command to its return (the live drawing saved into TEMP,
// the DXF written from that saved file, the TEMP copy deleted). The DXF
// written must hold every line, circle and text. Beside it, how long the
// program's DXF writer of the saved file took inside the command (its hook
// timed as it runs); the rest is mostly the save into TEMP. Yardstick in the same
// iterations: ezdxf's saveas of the anchor's document, a child process
// under /usr/bin/python3 that reads the anchor untimed and prints the
// seconds of the saveas alone (skipped, with a note in the label, without
// ezdxf). Three iterations, figures their medians. Aim: at least 5 times
// faster than the yardstick.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "app/app_bench.h"
#include "app/dxf_app.h"
#include "bench_support.h"
#include "dxf_anchor.h"
#include "dxf_yardsticks.h"
#include "import_export.h"
#include "main_frame.h"
#include "platform/commdlg.h"
#include "platform/home.h"

namespace {

using namespace app_bench;
using Clock = std::chrono::steady_clock;
using dxf_yardsticks::Median;

struct EntityCounts {
    int lines = 0, circles = 0, texts = 0;
};

// The LINE, CIRCLE and TEXT entities of a DXF file's ENTITIES section,
// taken from its code 0 pairs.
EntityCounts CountEntities(const std::string& path) {
    EntityCounts n;
    std::ifstream in(path, std::ios::binary);
    std::string code, value;
    bool entities = false;
    while (std::getline(in, code) && std::getline(in, value)) {
        if (!value.empty() && value.back() == '\r') value.pop_back();
        if (std::atoi(code.c_str()) == 2 && value == "ENTITIES") entities = true;
        if (!entities || std::atoi(code.c_str()) != 0) continue;
        if (value == "ENDSEC") break;
        n.lines += value == "LINE";
        n.circles += value == "CIRCLE";
        n.texts += value == "TEXT";
    }
    return n;
}

void BM_DxfExportAnchor(benchmark::State& state) {
    Program& p = TheProgram();
    if (!p.ready) return state.SkipWithError("korvo did not start");
    const std::string& dxf = dxf_anchor::Path();
    if (dxf.empty()) return state.SkipWithError("the anchor could not be written");
    const ClosesDrawing closes;
    if (!dxf_app::ImportAndPaint(p)) return state.SkipWithError("365 did not open and paint the anchor");
    const std::string folder = bench::TemporaryFolder("korvo-dxf-export");
    const std::string target = folder + "/exported.dxf";
    const std::string printed = folder + "/child.txt";
    const std::string saved = folder + "/ezdxf.dxf";
    const bool ezdxf = dxf_yardsticks::EzdxfThere(printed);
    std::vector<double> ours, writer, theirs;
    // The program's writer, timed where it runs; given back when the case ends.
    DrawingConverters::Reader& hook = Converters().dxf_from_native;
    const DrawingConverters::Reader programs = hook;
    struct GivesBack {
        DrawingConverters::Reader& hook;
        DrawingConverters::Reader kept;
        ~GivesBack() { hook = kept; }
    } givesBack{hook, programs};
    double writing = 0;
    if (programs) {
        hook = [&programs, &writing](const char* source, const char* target) {
            const auto w0 = Clock::now();
            const int result = programs(source, target);
            writing = std::chrono::duration<double>(Clock::now() - w0).count();
            return result;
        };
    }
    double written_mb = 0;
    EntityCounts written;
    for (auto _ : state) {
        std::remove(target.c_str());
        writing = 0;
        FileDialogAnswer answer;
        answer.paths = {target};
        AnswerNextFileDialog(answer);
        const auto t0 = Clock::now();
        CMainFrame().RouteCommand(dxf_app::kExportDxf);
        const auto t1 = Clock::now();
        ClearCommonDialogAnswers();
        written_mb = dxf_yardsticks::FileMb(target);
        if (written_mb == 0) return state.SkipWithError("366 wrote no DXF file");
        const double seconds = std::chrono::duration<double>(t1 - t0).count();
        state.SetIterationTime(seconds);
        ours.push_back(seconds);
        writer.push_back(writing);
        if (ezdxf) {
            const dxf_yardsticks::Child c =
                dxf_yardsticks::Run({dxf_yardsticks::kPython, "-c", dxf_yardsticks::kEzdxfSaveAs, dxf, saved}, printed);
            std::remove(saved.c_str());
            const double saveas = std::atof(c.printed.c_str());
            if (!c.ok || saveas <= 0) return state.SkipWithError("ezdxf did not save the anchor");
            theirs.push_back(saveas);
        }
    }
    written = CountEntities(target);
    if (written.lines != dxf_anchor::kLines || written.circles != dxf_anchor::kCircles ||
        written.texts != dxf_anchor::kTexts)
        state.SkipWithError("the DXF written lacks some of the anchor's figures");
    std::remove(target.c_str());
    const double m = Median(ours);
    state.counters["export_ms"] = m * 1e3;
    state.counters["export_writer_ms"] = Median(writer) * 1e3;
    state.counters["dxf_mb"] = written_mb;
    if (ezdxf) {
        state.counters["ezdxf_saveas_ms"] = Median(theirs) * 1e3;
        state.counters["ezdxf_per_export"] = Median(theirs) / m;
    } else {
        state.SetLabel("ezdxf not importable by /usr/bin/python3: its yardstick skipped");
    }
}
BENCHMARK(BM_DxfExportAnchor)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(bench::Iterations(3));

}  // namespace
