// print_run_bench: a print run as 印刷 starts it, over 100,000 figures
// (70,000 lines, 20,000 texts, 5,000 arcs, 5,000 dashed lines) on A3 at
// 1:1: the handed-over drawing loaded, placed on the paper, printed onto a
// PDF file and freed, to the closed PDF. Yardstick: one QPainter on a PDF
// QPrinter drawing the same figures already in page coordinates.
#include <unistd.h>

#include <QPageSize>
#include <QPainter>
#include <QPen>
#include <QPrinter>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "../bench_support.h"
#include "../gui_bench_main.h"
#include "print_bench.h"
#include "ZemFile/ZemFile.h"
#include "plot_job.h"
#include "qt_printer_target.h"
#include "zeminfo/native_header.h"
#include "zeminfo/zeminfo.h"
#include "math/pi.h"

namespace {

using print_bench::Clock;
using print_bench::CountRatio;
using print_bench::FileSize;
using print_bench::Ms;


// The store's appends, for writing the handed-over drawing.
class Writer : public CZemFile {
public:
    using CSingleList::EofCircle;
    using CSingleList::EofLine;
    using CSingleList::EofWord;
    using CSingleList::SaveCircle;
    using CSingleList::SaveLine;
    using CSingleList::SaveWord;
};

// The first kSolid lines are solid and the following kDashed are dashed, all in one list, so the
// store needs room for the sum.
const int32_t kSolid = bench::DrawingSize(70000);
const int32_t kTexts = bench::DrawingSize(20000);
const int32_t kArcs = bench::DrawingSize(5000);
const int32_t kDashed = bench::DrawingSize(5000);

template <class R, class Save>
void Append(int kind, std::vector<R>& records, Save save) {
    // The positions are static and outlast any one store object, so they are cleared before the
    // first page of a kind.
    CSingleList::data.pos.count[kind] = 0;
    CSingleList::data.pos.page[kind] = 0;
    CSingleList::data.pos.window[kind] = 0;
    const auto m = static_cast<int32_t>(records.size());
    for (int32_t from = 0; from < m; from += kPageRecords) {
        save(std::min(kPageRecords, m - from), records.data() + from);
        // The page moves on after each save: 75,000 records take 750 calls, and a remainder below
        // a full page takes one more.
        ++CSingleList::data.pos.page[kind];
    }
    CSingleList::data.pos.count[kind] = m;
}

struct Drawing {
    std::vector<LINE> lines;
    std::vector<CIRL> arcs;
    std::vector<S_WORD> texts;
};

// Millimetres about the sheet's centre, group 0 at 1:1.
Drawing MakeDrawing() {
    Drawing d;
    for (int32_t i = 0; i < kSolid + kDashed; ++i) {
        // The remainder is taken in integers, and dividing by 1.0 only makes it a double. Line
        // ends reach x 199 and y 129 at most, inside the sheet's half sizes of 210 and 148.5.
        const double x = -200 + (i * 37) % 380 / 1.0, y = -140 + (i * 53) % 260 / 1.0;
        LINE l = bench::Line(x, y, x + 20, y + 10);
        l.header.line_kind = i < kSolid ? 0 : 2;
        l.header.line_width = static_cast<uint8_t>(1 + i % 5);
        d.lines.push_back(l);
    }
    for (int32_t i = 0; i < kArcs; ++i) {
        CIRL c{};
        c.header.line_width = 1;
        // With a radius of 10 the arcs reach at most 190 from the centre across and 130 up or
        // down, so they stay on the paper.
        c.x = -180 + (i * 41) % 360;
        c.y = -120 + (i * 29) % 240;
        c.radius = 10;
        c.start = 0.5;
        c.end = 2.5;
        d.arcs.push_back(c);
    }
    for (int32_t i = 0; i < kTexts; ++i) {
        S_WORD w{};
        w.height = w.width = 3;
        std::snprintf(w.text, sizeof w.text, "K%05d", static_cast<int>(i % 100000));
        const double x = -200 + (i * 61) % 360, y = -140 + (i * 17) % 260;
        // Six characters 3 mm wide give the box length of 18; c4 is the lower left corner, where
        // the yardstick starts the text.
        w.c1 = {x, y + 3};
        w.c2 = {x + 18, y + 3};
        w.c3 = {x + 18, y};
        w.c4 = {x, y};
        d.texts.push_back(w);
    }
    return d;
}

void BM_PrintRunToPdf(benchmark::State& state) {
    bench::UsePrivateHome("print_run_bench");
    const std::string folder = bench::TemporaryFolder("print-run");
    CZemInfo zem;
    _TABLE* table = CZemInfo::_tbl;
    table->head.groups = 1;
    table->head.layers = 1;
    // The group and layer counts are set before the tables are allocated, and the records below
    // are written only once both allocations have succeeded.
    if (zem.AllocLocalMemory1() != 1 || zem.AllocLocalMemory2() != 1) return state.SkipWithError("no table");
    table->group[0] = GROUP_REC{};
    table->group[0].flags = 1;
    table->group[0].scale_x = table->group[0].scale_y = 1;
    table->layer[0].state = 1;
    DRAW_HEADER& paper = table->head.drawing;
    // Clearing the whole field first leaves no old bytes behind the short name A3.
    std::memset(paper.paper, 0, sizeof paper.paper);
    std::strcpy(paper.paper, "A3");
    paper.orientation = kLandscape;
    // Line kind 2, carried by the dashed lines, gets the lengths 3 and 1 that the yardstick's pen
    // repeats in millimetres.
    table->lkind[2].count = 2;
    table->lkind[2].pattern[0] = 3;
    table->lkind[2].pattern[1] = 1;
    std::string layers, job;
    // The second path is where the run looks for the handed-over drawing, so each iteration puts
    // its copy there.
    if (!HomePath(kLayerSetFile, &layers) || !HomePath("TEMP\\PrtMgrData.zem", &job)) {
        return state.SkipWithError("no home");
    }
    LAYSET_HEAD none{};
    // A zeroed header is written as the layer set file before any run. The CFile is a temporary,
    // destroyed at the end of this statement.
    CFile(layers.c_str(), CFile::modeCreate | CFile::modeWrite).Write(&none, sizeof none);

    // The drawing korvo hands over, kept aside: each run deletes its copy.
    Drawing drawing = MakeDrawing();
    const std::string kept = folder + "/handed-over.zem";
    {
        // The writer only serves to make the file. Its store is released before the loop, since
        // each run loads the drawing for itself.
        Writer writer;
        // The process id separates the names of simultaneous runs, and the capacities are rounded
        // up to whole hundreds.
        if (writer.AllocateMemory(("PrintRunBench" + std::to_string(getpid())).c_str(), 100,
                                  (kSolid + kDashed + 99) / 100 * 100, (kArcs + 99) / 100 * 100, 100,
                                  (kTexts + 99) / 100 * 100) != 1) {
            return state.SkipWithError("no store");
        }
        Append(kSingleLines, drawing.lines, [&](int32_t n, LINE* r) { writer.SaveLine(n, r); });
        writer.EofLine();
        Append(kSingleCircles, drawing.arcs, [&](int32_t n, CIRL* r) { writer.SaveCircle(n, r); });
        writer.EofCircle();
        Append(kSingleTexts, drawing.texts, [&](int32_t n, S_WORD* r) { writer.SaveWord(n, r); });
        writer.EofWord();
        // The file must be written before FreeMemory gives up the records. The result is kept
        // aside so that the store is also freed when writing failed.
        const int written = writer.WriteFile(kept.c_str(), CZemInfo::_tbl);
        writer.FreeMemory();
        if (written != 1) return state.SkipWithError("the drawing was not written");
    }

    PrintSettings settings;
    settings.driver = kDriverWindows;
    std::strcpy(settings.windows.color_scheme, kSchemeColour);
    std::strcpy(settings.windows.precision, "0.1 mm");
    const std::string pdf = folder + "/run.pdf", yard_pdf = folder + "/yardstick.pdf";
    constexpr int kDpi = 600;
    const double px = kDpi / 25.4;  // device pixels a millimetre
    double whole = 0, yard = 0;
    for (auto _ : state) {
        // The copy is made before the clock starts, so its cost stays out of the result. A
        // leftover file is replaced; a failed copy throws.
        std::filesystem::copy_file(kept, job, std::filesystem::copy_options::overwrite_existing);
        const auto t0 = Clock::now();
        {
            // The run is destroyed at the end of this block, before t1, so freeing the drawing and
            // closing the PDF are timed too.
            CPlotJob run(nullptr, settings,
                         [&](int, int) { return std::unique_ptr<CPrinterTarget>(CQtPrinterTarget::Pdf(pdf, 420, 297, kDpi)); });
            run.Print(901);
            // The status text belongs to the run, so a refusal is reported while the run still
            // exists.
            if (run.Refused()) return state.SkipWithError(run.Status().c_str());
        }
        const auto t1 = Clock::now();
        {
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(QString::fromStdString(yard_pdf));
            printer.setResolution(kDpi);
            printer.setPageSize(QPageSize(QPageSize::A3));
            printer.setPageOrientation(QPageLayout::Landscape);
            // Without the full page setting the origin would sit at the margin, and the figures
            // would be shifted against the paper.
            printer.setFullPage(true);
            QPainter painter;
            if (!painter.begin(&printer)) return state.SkipWithError("the PDF printer did not open");
            // From millimetres about the centre with y upwards to pixels from the upper left
            // corner with y downwards: (-210, 148.5) becomes (0, 0).
            auto at = [&](double x, double y) { return QPointF((x + 210) * px, (148.5 - y) * px); };
            QPen solid(Qt::black, 2), dashed(Qt::black, 2);
            // Dash lengths are in widths of the 2 pixel pen: 3 mm is 70.9 pixels, so about 35.4
            // widths.
            dashed.setDashPattern({3 * px / 2, 1 * px / 2});
            for (const LINE& l : drawing.lines) {
                painter.setPen(l.header.line_kind == 0 ? solid : dashed);
                painter.drawLine(at(l.x1, l.y1), at(l.x2, l.y2));
            }
            painter.setPen(solid);
            for (const CIRL& c : drawing.arcs) {
                const QPointF centre = at(c.x, c.y);
                const double r = c.radius * px;
                // Radians become sixteenths of a degree, and the last argument is the span, so the
                // 2 radians between start and end give 1833.
                painter.drawArc(QRectF(centre.x() - r, centre.y() - r, 2 * r, 2 * r),
                                static_cast<int>(c.start * 180 / korvo_math::kPiExact * 16),
                                static_cast<int>((c.end - c.start) * 180 / korvo_math::kPiExact * 16));
            }
            QFont font("Noto Sans CJK JP");
            // A height of 3 mm is 70.9 pixels at 600 dots an inch, cut to 70 because the pixel
            // size is an integer.
            font.setPixelSize(static_cast<int>(3 * px));
            painter.setFont(font);
            for (const S_WORD& w : drawing.texts) painter.drawText(at(w.c4.x, w.c4.y), QString::fromLatin1(w.text));
            painter.end();
        }
        const auto t2 = Clock::now();
        whole += Ms(t0, t1);
        yard += Ms(t1, t2);
    }
    CountRatio(state, "run", whole, yard);
    // The paths are reused in each iteration, so the sizes are those of the last files written.
    state.counters["pdf_bytes"] = static_cast<double>(FileSize(pdf));
    state.counters["yardstick_pdf_bytes"] = static_cast<double>(FileSize(yard_pdf));
}
BENCHMARK(BM_PrintRunToPdf)->Unit(benchmark::kMillisecond)->Iterations(bench::Iterations(3));

}  // namespace

// The yardstick draws text through QPainter, which requires a running Qt GUI application.
int main(int argc, char** argv) { return bench::RunBenchmarksInAGuiApplication(argc, argv, "print_run_bench"); }
