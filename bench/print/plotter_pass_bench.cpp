// plotter_pass_bench: the print manager's output passes over 100,000 placed
// figures (70,000 lines, 20,000 texts, 5,000 arcs, 5,000 dashed lines). The
// plotter pass into a spool-only channel and its spool file, against the
// same text built in memory by the same command builders and written with
// one write; the printer pass onto an A3 PDF, against one QPainter on a PDF
// QPrinter drawing the same figures already in page coordinates.
#include <fcntl.h>
#include <unistd.h>

#include <QPageSize>
#include <QPainter>
#include <QPen>
#include <QPrinter>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "../bench_support.h"
#include "../gui_bench_main.h"
#include "print_bench.h"
#include "homefiles/plotter_pen_file.h"
#include "platform/registry.h"
#include "plot_job.h"
#include "plotter_pass.h"
#include "printer_pass.h"
#include "qt_printer_target.h"
#include "zeminfo/zeminfo.h"
#include "math/pi.h"

namespace {

using print_bench::Clock;
using print_bench::CountRatio;
using print_bench::FileSize;
using print_bench::Ms;


// The using declarations make the store's append and end calls public, so the benchmark can fill
// the lists directly, without a drawing file.
class Store : public CSingleList {
public:
    using CSingleList::EofCircle;
    using CSingleList::EofLine;
    using CSingleList::EofWord;
    using CSingleList::SaveCircle;
    using CSingleList::SaveLine;
    using CSingleList::SaveWord;
};

// Solid and dashed lines share one list: the indices below kSolid get line kind 0 and the kDashed
// after them kind 2. The line store is therefore sized for the sum of both.
const int32_t kSolid = bench::DrawingSize(70000);
const int32_t kTexts = bench::DrawingSize(20000);
const int32_t kArcs = bench::DrawingSize(5000);
const int32_t kDashed = bench::DrawingSize(5000);

// Appends through the page buffers, 100 records a call.
template <class R, class Save>
void Append(int kind, std::vector<R>& records, Save save) {
    // The positions are static members of CSingleList, shared by whatever uses the list, so a kind
    // starts from zero before its first page is saved.
    CSingleList::data.pos.count[kind] = 0;
    CSingleList::data.pos.page[kind] = 0;
    CSingleList::data.pos.window[kind] = 0;
    const auto m = static_cast<int32_t>(records.size());
    for (int32_t from = 0; from < m; from += kPageRecords) {
        // The last call may be short: 250 records go as 100, 100 and 50, and page ends at 3. An
        // empty vector makes no call and leaves count at 0.
        save(std::min(kPageRecords, m - from), records.data() + from);
        ++CSingleList::data.pos.page[kind];
    }
    // The total is set once all pages are saved, and the callers make the kind's Eof call only
    // after that.
    CSingleList::data.pos.count[kind] = m;
}

struct Drawing {
    std::vector<LINE> lines;
    std::vector<CIRL> arcs;
    std::vector<S_WORD> texts;
};

// An A1 sheet at 0.025 mm a step (33,640 × 23,760 steps).
Drawing MakeDrawing() {
    Drawing d;
    for (int32_t i = 0; i < kSolid + kDashed; ++i) {
        // The remainders scatter the lines yet keep them on the sheet: x + 800 reaches at most
        // 32,899 of 33,640 steps and y + 400 at most 22,499 of 23,760. A line runs 20 mm across
        // and 10 mm up.
        const double x = 100 + (i * 37) % 32000, y = 100 + (i * 53) % 22000;
        LINE l = bench::Line(x, y, x + 800, y + 400);
        l.header.line_kind = i < kSolid ? 0 : 2;
        // The width cycles through 1 to 5, so neighbouring lines in the list differ in width.
        l.header.line_width = static_cast<uint8_t>(1 + i % 5);
        l.header.group = l.header.layer = 1;
        d.lines.push_back(l);
    }
    for (int32_t i = 0; i < kArcs; ++i) {
        CIRL c{};
        c.header.group = c.header.layer = 1;
        c.header.line_width = 1;
        // Centres keep at least 2,000 steps from the left and lower edges, so the radius of 400
        // steps (10 mm) stays on the paper. The angles are in radians.
        c.x = 2000 + (i * 41) % 28000;
        c.y = 2000 + (i * 29) % 18000;
        c.radius = 400;
        c.start = 0.5;
        c.end = 2.5;
        d.arcs.push_back(c);
    }
    for (int32_t i = 0; i < kTexts; ++i) {
        S_WORD w{};
        w.header.group = w.header.layer = 1;
        // Height, width and spacing are in millimetres, while the corners below are in steps.
        w.height = w.width = 3;
        w.spacing = 0.5;
        // The remainder keeps the number to five digits, so a text has six characters, K00000 for
        // the first; the box length relies on that.
        std::snprintf(w.text, sizeof w.text, "K%05d", static_cast<int>(i % 100000));
        const double x = 100 + (i * 61) % 30000, y = 100 + (i * 17) % 22000;
        // Six characters of 3 mm make 18 mm, which is 720 steps of 0.025 mm. The 120 steps of
        // height below are the same 3 mm.
        const double length = 6 * 3 / 0.025;
        // The corners run from upper left through upper right and lower right to lower left, so c4
        // is the text's lower left corner.
        w.c1 = {x, y + 120};
        w.c2 = {x + length, y + 120};
        w.c3 = {x + length, y};
        w.c4 = {x, y};
        d.texts.push_back(w);
    }
    return d;
}

void BM_PlotterPassToSpool(benchmark::State& state) {
    bench::UsePrivateHome("plotter_pass_bench");
    const std::string folder = bench::TemporaryFolder("plotter-pass");
    // The configuration folder is redirected before the key is created; the last argument replaces
    // a value inherited from the environment.
    setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
    HKEY key = 0;
    if (RegCreateKeyEx(HKEY_LOCAL_MACHINE, plot_channel::kRegistryKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                       nullptr) != ERROR_SUCCESS) {
        return state.SkipWithError("no registry");
    }
    // The length counts the terminating zero, which belongs to a REG_SZ value. USB001 is given the
    // spool-only text because the settings below choose the USB connection.
    RegSetValueEx(key, "USB001", 0, REG_SZ, reinterpret_cast<const BYTE*>(plot_channel::kSpoolOnly),
                  static_cast<DWORD>(std::strlen(plot_channel::kSpoolOnly) + 1));
    RegCloseKey(key);

    CZemInfo zem;
    _TABLE* table = CZemInfo::_tbl;
    // Two groups and two layers are needed because the figures carry index 1 in both; index 0 is
    // set up alike.
    table->head.groups = 2;
    table->head.layers = 2;
    table->head.drawing.paper_width = 841;
    table->head.drawing.paper_height = 594;
    for (int g = 0; g < 2; ++g) {
        table->group[g].flags = 1;
        table->group[g].scale_x = table->group[g].scale_y = 1;
        CZemInfo::xRate[g] = CZemInfo::yRate[g] = 1;
        table->layer[g].state = 1;
    }
    // Line kind 2 is the one the dashed lines carry; its pattern is two lengths, 3 and 1.
    table->lkind[2].count = 2;
    table->lkind[2].pattern[0] = 3;
    table->lkind[2].pattern[1] = 1;

    PrintSettings settings;
    settings.plotter = plotter_settings::DefaultRecord();
    std::strcpy(settings.plotter.hpgl_type, "ＨＰ－ＧＬ／２（ａ）");
    std::strcpy(settings.plotter.origin, plotter_settings::kOriginLowerLeft);
    // This must equal the step MakeDrawing assumes: 33,640 steps of 0.025 mm are the 841 mm of
    // paper width set above.
    settings.plotter.plotter_unit = 0.025;
    settings.plotter.connection = plotter_settings::kUsb;

    Store store;
    // The process id keeps the store names of two simultaneous runs apart. Capacities are rounded
    // up to whole hundreds, so 75,001 lines would get room for 75,100.
    if (store.AllocateMemory(("PlotterPassBench" + std::to_string(getpid())).c_str(), 100,
                             (kSolid + kDashed + 99) / 100 * 100, (kArcs + 99) / 100 * 100, 100,
                             (kTexts + 99) / 100 * 100) != 1) {
        return state.SkipWithError("no store");
    }
    Drawing drawing = MakeDrawing();
    Append(kSingleLines, drawing.lines, [&](int32_t n, LINE* r) { store.SaveLine(n, r); });
    store.EofLine();
    Append(kSingleCircles, drawing.arcs, [&](int32_t n, CIRL* r) { store.SaveCircle(n, r); });
    store.EofCircle();
    Append(kSingleTexts, drawing.texts, [&](int32_t n, S_WORD* r) { store.SaveWord(n, r); });
    store.EofWord();

    const std::string spool = folder + "/spool_file.hgl", yard_file = folder + "/yardstick.hgl";
    double whole = 0, yard = 0;
    // Both sizes are overwritten in each iteration, so the check after the loop compares those of
    // the last one.
    size_t spooled = 0, built = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        {
            // The job lives in its own block so that its destruction falls before t1 and counts
            // towards the measured time.
            CPlotJob job(nullptr, settings, PrinterSetupDialog());
            job.SetPrintChoice(901);
            std::string failure;
            // A spool that is already open is closed first, so that it can be opened again at the
            // benchmark's own path.
            if (job.Spool().IsOpen()) job.Spool().Close();
            if (!job.Port().Open(settings.plotter, &failure) ||
                !job.Spool().Open(spool.c_str(), CFile::modeCreate | CFile::modeWrite)) {
                return state.SkipWithError("no channel or spool file");
            }
            CPlotterPass pass(job);
            if (pass.Run() != 1) return state.SkipWithError("the pass did not end");
            // The length is asked for while the file is still open, before Close.
            spooled = static_cast<size_t>(job.Spool().GetLength());
            job.Spool().Close();
        }
        const auto t1 = Clock::now();
        {
            // The same text in memory, then one write.
            const PlotterSetup setup = PlotterSetupOfDrawing(settings.plotter);
            // The driver gets the setup derived from the same plotter record as the job, so both
            // sides build commands from equal settings.
            const CPlotterDriver driver(setup);
            const CPlotterDriver::GroupScale scale;
            std::string text = PenSetupCommands(settings.plotter);
            // Each line is handed over as a copy, so drawing.lines is the same for the next
            // iteration whatever PlotLine does to its argument.
            for (LINE line : drawing.lines) driver.PlotLine(text, line);
            for (const CIRL& arc : drawing.arcs) driver.PlotCircle(text, arc, scale);
            for (const S_WORD& word : drawing.texts) driver.PlotText(text, word, 1);
            // The order follows the whole output: pen setup, lines, arcs, texts, closing commands.
            text += ClosingCommands(settings.plotter);
            const int fd = open(yard_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
            // A write that takes fewer bytes than the text counts as a failure, so built is set
            // only for a complete file.
            if (fd < 0 || write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
                return state.SkipWithError("the yardstick could not write");
            }
            close(fd);
            built = text.size();
        }
        const auto t2 = Clock::now();
        whole += Ms(t0, t1);
        yard += Ms(t1, t2);
    }
    // Equal sizes show that both sides produced the same amount of output, without which the ratio
    // would mean little. The contents are not compared.
    if (spooled != built) return state.SkipWithError("the spool file and the yardstick's text differ in size");
    store.FreeMemory();
    state.counters["spool_bytes"] = static_cast<double>(spooled);
    CountRatio(state, "plot", whole, yard);
}
BENCHMARK(BM_PlotterPassToSpool)->Unit(benchmark::kMillisecond)->Iterations(bench::Iterations(10));

// ---- The printer pass

// The same mix on an A3 sheet in 0.1 mm units about its centre.
Drawing MakePrinterDrawing() {
    Drawing d;
    for (int32_t i = 0; i < kSolid + kDashed; ++i) {
        // The sheet spans ±2,100 by ±1,485 units. Lines end at x 1,999 and y 1,299 at most, so
        // nothing falls outside it.
        const double x = -2000 + (i * 37) % 3800, y = -1400 + (i * 53) % 2600;
        LINE l = bench::Line(x, y, x + 200, y + 100);
        l.header.line_kind = i < kSolid ? 0 : 2;
        l.header.line_width = static_cast<uint8_t>(1 + i % 5);
        l.header.group = l.header.layer = 1;
        d.lines.push_back(l);
    }
    for (int32_t i = 0; i < kArcs; ++i) {
        CIRL c{};
        c.header.group = c.header.layer = 1;
        c.header.line_width = 1;
        c.x = -1800 + (i * 41) % 3600;
        c.y = -1200 + (i * 29) % 2400;
        c.radius = 100;
        c.start = 0.5;
        c.end = 2.5;
        d.arcs.push_back(c);
    }
    for (int32_t i = 0; i < kTexts; ++i) {
        S_WORD w{};
        w.header.group = w.header.layer = 1;
        // Here the text height is in drawing units, not millimetres: 30 is 3 mm, and six
        // characters give the box length of 180.
        w.height = w.width = 30;
        std::snprintf(w.text, sizeof w.text, "K%05d", static_cast<int>(i % 100000));
        const double x = -2000 + (i * 61) % 3600, y = -1400 + (i * 17) % 2600;
        w.c1 = {x, y + 30};
        w.c2 = {x + 180, y + 30};
        w.c3 = {x + 180, y};
        w.c4 = {x, y};
        d.texts.push_back(w);
    }
    return d;
}

void BM_PrinterPassToPdf(benchmark::State& state) {
    bench::UsePrivateHome("plotter_pass_bench");
    const std::string folder = bench::TemporaryFolder("printer-pass");
    CZemInfo zem;
    _TABLE* table = CZemInfo::_tbl;
    table->head.groups = 2;
    table->head.layers = 2;
    table->head.drawing.paper_width = 420;
    table->head.drawing.paper_height = 297;
    for (int g = 0; g < 2; ++g) {
        table->group[g].flags = 1;
        CZemInfo::xRate[g] = CZemInfo::yRate[g] = 1;
        table->layer[g].state = 1;
    }
    table->lkind[2].count = 2;
    table->lkind[2].pattern[0] = 3;
    table->lkind[2].pattern[1] = 1;
    PrintSettings settings;
    settings.driver = kDriverWindows;
    std::strcpy(settings.windows.color_scheme, kSchemeColour);
    std::strcpy(settings.windows.precision, "0.1 mm");
    // The unit matches the 0.1 mm in which MakePrinterDrawing places its figures and the precision
    // chosen above.
    settings.plotter.plotter_unit = 0.1;

    Store store;
    if (store.AllocateMemory(("PrinterPassBench" + std::to_string(getpid())).c_str(), 100,
                             (kSolid + kDashed + 99) / 100 * 100, (kArcs + 99) / 100 * 100, 100,
                             (kTexts + 99) / 100 * 100) != 1) {
        return state.SkipWithError("no store");
    }
    Drawing drawing = MakePrinterDrawing();
    Append(kSingleLines, drawing.lines, [&](int32_t n, LINE* r) { store.SaveLine(n, r); });
    store.EofLine();
    Append(kSingleCircles, drawing.arcs, [&](int32_t n, CIRL* r) { store.SaveCircle(n, r); });
    store.EofCircle();
    Append(kSingleTexts, drawing.texts, [&](int32_t n, S_WORD* r) { store.SaveWord(n, r); });
    store.EofWord();

    const std::string pdf = folder + "/pass.pdf", yard_pdf = folder + "/yardstick.pdf";
    constexpr int kDpi = 600;
    // An inch is 254 units of 0.1 mm, so a unit is 600 / 254, about 2.36 pixels.
    const double px = kDpi / 254.0;  // device pixels a 0.1 mm unit
    double whole = 0, yard = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        {
            // The factory ignores its two arguments and opens an A3 landscape PDF at the
            // yardstick's resolution. It captures the path by reference, which holds because pdf
            // outlives the job.
            CPlotJob job(nullptr, settings,
                         [&](int, int) { return std::unique_ptr<CPrinterTarget>(CQtPrinterTarget::Pdf(pdf, 420, 297, kDpi)); });
            job.SetPrintChoice(901);
            CPrinterPass pass(job);
            if (pass.Run() != 1) return state.SkipWithError("the printer pass did not end");
        }
        const auto t1 = Clock::now();
        {
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(QString::fromStdString(yard_pdf));
            printer.setResolution(kDpi);
            printer.setPageSize(QPageSize(QPageSize::A3));
            printer.setPageOrientation(QPageLayout::Landscape);
            // Full page puts the painter's origin at the paper's corner instead of the margin's,
            // which the mapping in at relies on.
            printer.setFullPage(true);
            QPainter painter;
            if (!painter.begin(&printer)) return state.SkipWithError("the PDF printer did not open");
            // Moves the origin from the sheet's centre to its upper left corner and turns y
            // downwards: (-2100, 1485) becomes (0, 0), and the centre about (4961, 3508).
            auto at = [&](double x, double y) { return QPointF((x + 2100) * px, (1485 - y) * px); };
            QPen solid(Qt::black, 2), dashed(Qt::black, 2);
            // Qt counts dash lengths in pen widths, hence the division by the width of 2. The dash
            // of 30 units is about 35.4 widths or 70.9 pixels, which is 3 mm; the gap is 1 mm.
            dashed.setDashPattern({30 * px / 2, 10 * px / 2});
            for (const LINE& l : drawing.lines) {
                painter.setPen(l.header.line_kind == 0 ? solid : dashed);
                painter.drawLine(at(l.x1, l.y1), at(l.x2, l.y2));
            }
            painter.setPen(solid);
            for (const CIRL& c : drawing.arcs) {
                const QPointF centre = at(c.x, c.y);
                const double r = c.radius * px;
                // drawArc takes a start and a span in sixteenths of a degree, not an end angle.
                // From 0.5 to 2.5 radians gives a start of 458 and a span of 1833 after
                // truncation.
                painter.drawArc(QRectF(centre.x() - r, centre.y() - r, 2 * r, 2 * r),
                                static_cast<int>(c.start * 180 / korvo_math::kPiExact * 16),
                                static_cast<int>((c.end - c.start) * 180 / korvo_math::kPiExact * 16));
            }
            QFont font("Noto Sans CJK JP");
            font.setPixelSize(static_cast<int>(30 * px));
            painter.setFont(font);
            // drawText places the left end of the baseline, so the text starts at its lower left
            // corner c4.
            for (const S_WORD& w : drawing.texts) painter.drawText(at(w.c4.x, w.c4.y), QString::fromLatin1(w.text));
            // Ending the painter finishes the PDF, so that work is inside the yardstick's time, as
            // the target's closing is inside the pass's.
            painter.end();
        }
        const auto t2 = Clock::now();
        whole += Ms(t0, t1);
        yard += Ms(t1, t2);
    }
    store.FreeMemory();
    // Each iteration writes to the same two paths, so these are the sizes after the last one, or
    // -1 where a file cannot be read.
    state.counters["pdf_bytes"] = static_cast<double>(FileSize(pdf));
    state.counters["yardstick_pdf_bytes"] = static_cast<double>(FileSize(yard_pdf));
    CountRatio(state, "print", whole, yard);
}
BENCHMARK(BM_PrinterPassToPdf)->Unit(benchmark::kMillisecond)->Iterations(bench::Iterations(3));

}  // namespace

// Qt needs a GUI application object before fonts and text can be used, so the benchmarks run
// inside one.
int main(int argc, char** argv) { return bench::RunBenchmarksInAGuiApplication(argc, argv, "plotter_pass_bench"); }
