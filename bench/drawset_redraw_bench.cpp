// A full repaint of the drawing window from the display list on the raster
// surface: 100,000 lines, 20,000 texts and 500 filled hatchings, through the
// painter's passes (display-list walk, CDraw, CDC, raster surface), beside
// Qt painting the same figures on the same image in one QPainter session.
// The run works in a private home folder and under a private section tag.
#include <benchmark/benchmark.h>

#include <QColor>
#include <QFont>
#include <QImage>
#include <QLine>
#include <QPainter>
#include <QPen>
#include <QPolygon>
#include <QString>

#include <cstdio>
#include <cstring>
#include <vector>

#include "bench_support.h"
#include "platform/thread_pool.h"
#include "shared_stores.h"
#include "drawset/drawdata.h"
#include "hatchset/hatchset.h"
#include "platform/dc.h"
#include "platform/raster_surface.h"
#include "viewset_bench_support.h"
#include "zeminfo/zeminfo.h"

namespace {

constexpr int32_t kLines = 100000;
constexpr int32_t kTexts = 20000;
constexpr int kHatchings = 500;
constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr HWND kWindow = 0x6d01;
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kGreen = RGB(0, 160, 0);
constexpr COLORREF kRed = RGB(200, 0, 0);
constexpr double kTextHeight = 12;

class Painter : public CDrawData {
public:
    int SaveSingleLine(int n, LINE* r) { return CSingleList::SaveLine(n, r); }
    int EofSingleLine() { return CSingleList::EofLine(); }
    int SaveSingleWord(int n, S_WORD* r) { return CSingleList::SaveWord(n, r); }
    int EofSingleWord() { return CSingleList::EofWord(); }
};

// Base coordinates (y up, origin at the window's centre) of window point (x, y).
DPT Base(double x, double y) { return DPT{x - kWidth / 2.0, kHeight / 2.0 - y}; }

// The window corners of text n and hatching n.
DPT TextAt(int32_t n) { return DPT{10.0 + (n * 37) % 940, 20.0 + (n * 17) % 730}; }
DPT HatchAt(int n) { return DPT{10.0 + (n * 53) % 960, 10.0 + (n * 29) % 720}; }

// `count` records (a multiple of 100) of one kind into the single-figure
// store page by page, as a file read would; record n made by make(n, &r)
// from a zeroed record with id n.
template <typename Record, typename Save, typename Eof, typename Make>
void Load(int kind, int32_t count, Save save, Eof eof, Make make) {
    SNG_LST& s = CSingleList::data;
    s.pos.count[kind] = s.pos.page[kind] = s.pos.window[kind] = 0;
    Record batch[100];
    for (int32_t i = 0; i < count; i += 100) {
        for (int k = 0; k < 100; ++k) {
            std::memset(&batch[k], 0, sizeof batch[k]);
            batch[k].header.id = i + k;
            make(i + k, &batch[k]);
        }
        save(100, batch);
        ++s.pos.page[kind];
    }
    s.pos.count[kind] = count;
    eof();
}

void MakeText(int32_t n, S_WORD* w) {
    w->header.colour = static_cast<int32_t>(kGreen);
    const DPT at = TextAt(n);
    std::snprintf(w->text, sizeof w->text, "T%05d", n);
    const double length = kTextHeight * 0.5 * static_cast<double>(std::strlen(w->text));
    w->c1 = Base(at.x, at.y - kTextHeight);
    w->c2 = Base(at.x + length, at.y - kTextHeight);
    w->c3 = Base(at.x + length, at.y);
    w->c4 = Base(at.x, at.y);
    w->height = kTextHeight;
    w->width = kTextHeight / 2;
}

void MakeLine(int32_t n, LINE* line) {
    line->header.colour = static_cast<int32_t>(kBlue);
    const DPT a = Base(10 + (n * 7) % 900, 10 + (n * 13) % 700);
    line->x1 = a.x;
    line->y1 = a.y;
    line->x2 = a.x + 80;
    line->y2 = a.y - 30;
}

void LoadHatchings() {
    for (int n = 0; n < kHatchings; ++n) {
        const DPT at = HatchAt(n);
        PTDT corners[4] = {};
        const DPT window[4] = {{at.x, at.y}, {at.x + 40, at.y}, {at.x + 40, at.y + 25}, {at.x, at.y + 25}};
        for (int k = 0; k < 4; ++k) {
            corners[k].header.colour = static_cast<int32_t>(kRed);
            const DPT b = Base(window[k].x, window[k].y);
            corners[k].x = b.x;
            corners[k].y = b.y;
        }
        HATCH solid{};
        solid.head.pattern = kHatchSolidFill;
        solid.point_count = 4;
        solid.points = corners;
        CHatchingList().MakeHatching(&solid);
    }
}

// The figures in the stores and the lists, and the display list rebuilt
// from them; false when a store could not be had.
bool LoadDrawing(Painter& p) {
    if (p.CSingleList::AllocateMemory("SingleList.redraw", 1000, kLines, 1000, 1000, kTexts) != 1 ||
        p.CDisplayList::AllocateMemory("DisplayList.redraw", 1000, kLines, 1000, 1000, 1000, kTexts, 1000,
                                       1000) != 1) {
        return false;
    }
    Load<LINE>(kSingleLines, kLines, [&p](int n, LINE* r) { p.SaveSingleLine(n, r); },
               [&p] { p.EofSingleLine(); }, MakeLine);
    Load<S_WORD>(kSingleTexts, kTexts, [&p](int n, S_WORD* r) { p.SaveSingleWord(n, r); },
                 [&p] { p.EofSingleWord(); }, MakeText);
    LoadHatchings();
    p.GetDataFromList();
    const DSP_LST& shown = CDisplayList::data;
    return shown.count[kDspLines] == kLines && shown.count[kDspTexts] == kTexts &&
           shown.count[kDspPolygons] == kHatchings;
}

void BM_RedrawLinesTextsHatchings(benchmark::State& state) {
    bench::SharedStores stores;
    bench::UseOneGroupWindow(kWidth, kHeight, kWindow);  // before the painter, which takes its window
    Painter painter;
    if (!LoadDrawing(painter)) return state.SkipWithError("figures missing");
    CRasterSurface surface(kWidth, kHeight);
    CDC dc(&surface);
    korvo_threads::SetThreadCount(static_cast<int>(state.range(0)));
    for (auto _ : state) painter.Redraw(&dc);
    korvo_threads::SetThreadCount(0);
    state.counters["lines"] = CDisplayList::data.count[kDspLines];
    state.counters["texts"] = CDisplayList::data.count[kDspTexts];
    state.counters["hatchings"] = CDisplayList::data.count[kDspPolygons];
}
// On 1, 2, 4 and 8 threads of the pool (1: the serial form).
BENCHMARK(BM_RedrawLinesTextsHatchings)->ArgName("threads")->Arg(1)->Arg(2)->Arg(4)->Arg(8)
    ->Unit(benchmark::kMillisecond)->UseRealTime();

// The same figures as the display list holds them, in one QPainter session
// on an image like the raster surface's: the fills, one drawLines call, then
// the texts.
void BM_QPainterSameFigures(benchmark::State& state) {
    std::vector<QLine> lines;
    lines.reserve(kLines);
    for (int32_t n = 0; n < kLines; ++n) {
        const int x = 10 + (n * 7) % 900;
        const int y = 10 + (n * 13) % 700;
        lines.emplace_back(x, y, x + 80, y + 30);
    }
    std::vector<QPolygon> fills;
    for (int n = 0; n < kHatchings; ++n) {
        const DPT at = HatchAt(n);
        const int x = static_cast<int>(at.x);
        const int y = static_cast<int>(at.y);
        fills.push_back(QPolygon({QPoint(x, y), QPoint(x + 40, y), QPoint(x + 40, y + 25), QPoint(x, y + 25)}));
    }
    std::vector<std::pair<QPoint, QString>> texts;
    for (int32_t n = 0; n < kTexts; ++n) {
        const DPT at = TextAt(n);
        texts.emplace_back(QPoint(static_cast<int>(at.x), static_cast<int>(at.y)),
                           QString::asprintf("T%05d", n));
    }
    CRasterSurface surface(kWidth, kHeight);
    QImage image = surface.Image().copy();
    QFont font;
    font.setPixelSize(static_cast<int>(kTextHeight));
    font.setStyleStrategy(QFont::NoAntialias);
    for (auto _ : state) {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(QPen(QColor(200, 0, 0)));
        painter.setBrush(QColor(200, 0, 0));
        for (const QPolygon& p : fills) painter.drawPolygon(p);
        painter.setPen(QPen(QColor(0, 0, 255)));
        painter.drawLines(lines.data(), static_cast<int>(lines.size()));
        painter.setPen(QPen(QColor(0, 160, 0)));
        painter.setFont(font);
        for (const auto& t : texts) painter.drawText(t.first, t.second);
    }
    benchmark::DoNotOptimize(image.bits());
}
BENCHMARK(BM_QPainterSameFigures)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
