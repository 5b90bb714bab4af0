// plotdrv_bench: the print manager against what it is built on. Its start,
// from the main program's WakeUpTask to its dialog shown, against an empty
// Qt main-window program's start to its first idle; the printer side draws
// a million lines through CWinDriver onto a PDF printer, against
// QPainter::drawLines of the same lines on one; the plotter side builds a
// million lines' and 100,000 labels' commands per dialect, against snprintf
// writing the same numbers and texts.
#include <QLineF>
#include <QPageSize>
#include <QPainter>
#include <QPen>
#include <QPrinter>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "../bench_support.h"
#include "../companion_start.h"
#include "../gui_bench_main.h"
#include "homefiles/plotter_pen_file.h"
#include "PeerLink/PeerLink.h"
#include "platform/wnd.h"
#include "platform/wnd_backend.h"
#include "plotter_driver.h"
#include "qt_printer_target.h"
#include "win_driver.h"

namespace {

// ---------------------------------------------------------------- start

// While a started program runs the loop is served 5 ms at a time.
constexpr int kStepMs = 5;

// From WakeUpTask(352) to the dialog shown (the clock plotdrv writes at its
// first idle with KORVO_QUIT_AT_IDLE), the main program's window in this
// process.
void BM_PlotdrvStart(benchmark::State& state) {
    bench::CompanionStarter starter("plotdrv", PLOTDRV_EXECUTABLE);
    if (!starter.failed().empty()) return state.SkipWithError(starter.failed().c_str());
    for (auto _ : state) {
        std::string failed;
        const double ns = starter.Start(kTaskPlotDrv, kStepMs, &failed);
        if (ns < 0) {
            state.SkipWithError(("plotdrv " + failed).c_str());
            break;
        }
        state.SetIterationTime(ns / 1e9);
    }
}
BENCHMARK(BM_PlotdrvStart)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(bench::Iterations(20));

// The yardstick: an empty Qt main-window program from its start to its
// first idle.
void BM_QtEmptyWindowStart(benchmark::State& state) {
    const std::string idle = bench::TemporaryFolder("qt-start") + "/idle";
    for (auto _ : state) {
        const double ns = bench::QtEmptyWindowStart(QT_EMPTY_WINDOW, idle, kStepMs);
        if (ns < 0) {
            state.SkipWithError("qt_empty_window did not show its window");
            break;
        }
        state.SetIterationTime(ns / 1e9);
    }
}
BENCHMARK(BM_QtEmptyWindowStart)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(bench::Iterations(20));

// ---------------------------------------------------------------- printing

const int32_t kLines = bench::DrawingSize(1000000);
const int32_t kLabels = bench::DrawingSize(100000);
constexpr int kDpi = 600;

// A million lines 1 mm long (10 units of 0.1 mm) spread over an A3 sheet
// centred on its middle, as the drawing's lines arrive at the printer.
std::vector<LINE> SheetLines() {
    std::vector<LINE> lines;
    lines.reserve(static_cast<size_t>(kLines));
    for (int32_t i = 0; i < kLines; ++i) {
        const double x = i % 4000 - 2000, y = (i / 4000) % 2800 - 1400;
        lines.push_back(bench::Line(x, y, x + 10, y + 5));
    }
    return lines;
}

std::string PdfPath(const char* name) {
    const char* tmp = std::getenv("TMPDIR");
    return std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/" + name + std::to_string(getpid()) + ".pdf";
}

B_WINDRV DriverSettings() {
    B_WINDRV settings{};
    std::strcpy(settings.color_scheme, kSchemeColour);
    std::strcpy(settings.precision, "0.1 mm");
    return settings;
}

void BM_WinDriverLinesOnPdf(benchmark::State& state) {
    const std::vector<LINE> lines = SheetLines();
    const std::string pdf = PdfPath("windriver");
    for (auto _ : state) {
        CWinDriver driver(DriverSettings(),
                          [&](int, int) { return std::unique_ptr<CPrinterTarget>(CQtPrinterTarget::Pdf(pdf, 420, 297, kDpi)); }, 420,
                          297);
        if (!driver.Ready()) {
            state.SkipWithError("the PDF printer did not open");
            break;
        }
        for (const LINE& line : lines) driver.DrawLine(line);
    }
    std::remove(pdf.c_str());
    state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_WinDriverLinesOnPdf)->Unit(benchmark::kMillisecond);

// The yardstick: the same lines in the printer's pixels, one drawLines.
void BM_QPainterLinesOnPdf(benchmark::State& state) {
    const std::vector<LINE> lines = SheetLines();
    const double scale = kDpi / 254.0;
    std::vector<QLineF> device;
    device.reserve(lines.size());
    for (const LINE& l : lines) {
        device.emplace_back((l.x1 + 2100) * scale, (1485 - l.y1) * scale, (l.x2 + 2100) * scale, (1485 - l.y2) * scale);
    }
    const std::string pdf = PdfPath("qpainter");
    for (auto _ : state) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(pdf));
        printer.setResolution(kDpi);
        printer.setPageSize(QPageSize(QPageSize::A3));
        printer.setPageOrientation(QPageLayout::Landscape);
        printer.setFullPage(true);
        QPainter painter;
        if (!painter.begin(&printer)) {
            state.SkipWithError("the PDF printer did not open");
            break;
        }
        painter.setPen(QPen(Qt::black, 2));
        painter.drawLines(device.data(), static_cast<int>(device.size()));
        painter.end();
    }
    std::remove(pdf.c_str());
    state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_QPainterLinesOnPdf)->Unit(benchmark::kMillisecond);

// `dialect`: the settings' order, RP-GL III, EP-GL, MH-GL, HP-GL, MH-GL/2,
// HP-GL/2 (a), HP-GL/2 (b).
PlotterSetup SetupOf(int dialect) {
    PlotterSetup setup;
    setup.settings = plotter_settings::DefaultRecord();
    std::strcpy(setup.settings.hpgl_type, plotter_settings::kHpglTypes[dialect]);
    std::strcpy(setup.settings.origin, plotter_settings::kOriginLowerLeft);
    setup.settings.plotter_unit = 0.025;
    setup.paper_width = 420;
    setup.paper_height = 297;
    return setup;
}

// Lines in plotter steps over an A3 sheet (16,800 × 11,880 steps).
std::vector<LINE> PlotterLines() {
    std::vector<LINE> lines;
    lines.reserve(static_cast<size_t>(kLines));
    for (int32_t i = 0; i < kLines; ++i) {
        const double x = 100 + i % 16000, y = 100 + (i / 16000) % 11000;
        lines.push_back(bench::Line(x, y, x + 40, y + 20));
    }
    return lines;
}

void BM_PlotterLines(benchmark::State& state) {
    const CPlotterDriver driver(SetupOf(static_cast<int>(state.range(0))));
    std::vector<LINE> lines = PlotterLines();
    for (LINE& line : lines) line.header.line_kind = 0;
    std::string out;
    for (auto _ : state) {
        out.clear();
        for (LINE line : lines) driver.PlotLine(out, line);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["bytes_a_line"] = static_cast<double>(out.size()) / kLines;
    state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_PlotterLines)->DenseRange(0, 6)->ArgName("dialect")->Unit(benchmark::kMillisecond);

// The yardstick: each line's pen-up and pen-down moves by snprintf.
void BM_SnprintfLines(benchmark::State& state) {
    const std::vector<LINE> lines = PlotterLines();
    std::string out;
    for (auto _ : state) {
        out.clear();
        char buffer[128];
        for (const LINE& l : lines) {
            const int n = std::snprintf(buffer, sizeof buffer, "PU%.6f,%.6f;PD%.6f,%.6f;", l.x1, l.y1, l.x2, l.y2);
            out.append(buffer, static_cast<size_t>(n));
        }
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["bytes_a_line"] = static_cast<double>(out.size()) / kLines;
    state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_SnprintfLines)->Unit(benchmark::kMillisecond);

// Texts of 8 characters, half-width, along x, in plotter steps.
std::vector<S_WORD> PlotterLabels() {
    std::vector<S_WORD> words;
    words.reserve(static_cast<size_t>(kLabels));
    for (int32_t i = 0; i < kLabels; ++i) {
        S_WORD w{};
        std::snprintf(w.text, sizeof w.text, "A%07d", i % 10000000);
        const double x = 100 + (i % 100) * 160, y = 100 + (i / 100) % 110 * 100;
        w.width = 100;
        w.height = 100;
        w.spacing = 0;
        w.c1 = {x, y};
        w.c2 = {x + 400, y};
        w.c3 = {x + 400, y + 100};
        w.c4 = {x, y + 100};
        words.push_back(w);
    }
    return words;
}

void BM_PlotterLabels(benchmark::State& state) {
    const CPlotterDriver driver(SetupOf(static_cast<int>(state.range(0))));
    const std::vector<S_WORD> words = PlotterLabels();
    std::string out;
    for (auto _ : state) {
        out.clear();
        for (const S_WORD& word : words) driver.PlotText(out, word, 0);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["bytes_a_label"] = static_cast<double>(out.size()) / kLabels;
    state.SetItemsProcessed(state.iterations() * kLabels);
}
BENCHMARK(BM_PlotterLabels)->DenseRange(0, 6)->ArgName("dialect")->Unit(benchmark::kMillisecond);

// The yardstick: each label's position, direction, size and text by snprintf.
void BM_SnprintfLabels(benchmark::State& state) {
    const std::vector<S_WORD> words = PlotterLabels();
    std::string out;
    for (auto _ : state) {
        out.clear();
        char buffer[256];
        for (const S_WORD& w : words) {
            const int n = std::snprintf(buffer, sizeof buffer, "PU%.6f,%.6f;DI%.6f,%.6f;SI%.6f,%.6f;LB%s\x03;", w.c1.x,
                                        w.c1.y, 1.0, 0.0, w.width * 0.0025, w.height * 0.0025, w.text);
            out.append(buffer, static_cast<size_t>(n));
        }
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["bytes_a_label"] = static_cast<double>(out.size()) / kLabels;
    state.SetItemsProcessed(state.iterations() * kLabels);
}
BENCHMARK(BM_SnprintfLabels)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench::RunBenchmarksInAGuiApplication(argc, argv, "plotdrv_bench"); }
