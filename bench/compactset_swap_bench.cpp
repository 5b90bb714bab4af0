// Swapping a drawing of 50,000 figures out and back in: the compact copy of
// every figure and the swap file written, then the drawing read back from
// it with its layer page and pens (20,000 lines, 10,000 points, 10,000
// circles, 5,000 ellipses and 5,000 texts in the store, so every kind
// spills past its compact region). The yardstick in the same run is a save
// and a read of the same drawing through CZemFile, the most a swap can
// hope for, since it writes and reads that very file.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "ZemFile/ZemFile.h"
#include "bench_support.h"
#include "shared_stores.h"
#include "compactset/compactlist.h"
#include "platform/file.h"
#include "platform/home.h"
#include "zeminfo/native_header.h"
#include "zeminfo/zeminfo.h"

namespace {

constexpr int32_t kLines = 20000;
constexpr int32_t kPoints = 10000;
constexpr int32_t kCircles = 10000;
constexpr int32_t kEllipses = 5000;
constexpr int32_t kTexts = 5000;
constexpr HWND kWindow = 0x101;

class Drawing : public CZemFile {
public:
    using CSingleList::EofCircle;
    using CSingleList::EofEllipse;
    using CSingleList::EofLine;
    using CSingleList::EofPoint;
    using CSingleList::EofWord;
    using CSingleList::SaveCircle;
    using CSingleList::SaveEllipse;
    using CSingleList::SaveLine;
    using CSingleList::SavePoint;
    using CSingleList::SaveWord;
};

// Appends `count` figures of one kind, a page of 100 at a time, each made
// by `make(i, &record)` in the page buffer.
template <typename Record, typename Make, typename Save, typename Eof>
void Append(int kind, int32_t count, Record* page, Make make, Save save, Eof eof) {
    POS& pos = CSingleList::data.pos;
    for (int32_t i = 0; i < count; i += kPageRecords) {
        for (int k = 0; k < kPageRecords; ++k) {
            page[k] = Record{};
            make(i + k, &page[k]);
        }
        save(kPageRecords, page);
        ++pos.page[kind];
    }
    pos.count[kind] = count;
    eof();
}

void AddFigures(Drawing& d) {
    SNG_LST& s = CSingleList::data;
    Append(
        kSingleLines, kLines, s.lines, [](int i, LINE* l) { *l = bench::Line(i, 0, i + 10, 5); },
        [&](int n, LINE* r) { d.SaveLine(n, r); }, [&] { d.EofLine(); });
    Append(
        kSinglePoints, kPoints, s.points,
        [](int i, PTDT* p) {
            p->header.line_kind = 1;
            p->x = i;
            p->y = -5;
            p->size = 1;
        },
        [&](int n, PTDT* r) { d.SavePoint(n, r); }, [&] { d.EofPoint(); });
    Append(
        kSingleCircles, kCircles, s.circles,
        [](int i, CIRL* c) {
            c->header.line_kind = 1;
            c->x = i;
            c->y = 20;
            c->radius = 2;
        },
        [&](int n, CIRL* r) { d.SaveCircle(n, r); }, [&] { d.EofCircle(); });
    Append(
        kSingleEllipses, kEllipses, s.ellipses,
        [](int i, DAEN* e) {
            e->header.line_kind = 1;
            e->x = i;
            e->y = 40;
            e->axis_x = 4;
            e->axis_y = 2;
        },
        [&](int n, DAEN* r) { d.SaveEllipse(n, r); }, [&] { d.EofEllipse(); });
    Append(
        kSingleTexts, kTexts, s.words,
        [](int i, S_WORD* w) {
            w->c1 = {i + 0.0, 63};
            w->c2 = {i + 30.0, 63};
            w->c3 = {i + 30.0, 60};
            w->c4 = {i + 0.0, 60};
            w->height = w->width = 3;
            std::snprintf(w->text, sizeof w->text, "text %d", i);
        },
        [&](int n, S_WORD* r) { d.SaveWord(n, r); }, [&] { d.EofWord(); });
}

// The drawing, live in the one open window with a compact buffer, for as
// long as the object lives; the caller holds bench::SharedStores.
class OpenWindow {
public:
    explicit OpenWindow(Drawing& drawing) {
        CZemInfo zem;
        if (!bench::WriteEmptyLayerSets() || drawing.AllocateMemory("SwapBench.1") != 1) return;
        AddFigures(drawing);
        if (CSingleList::PagingFailed()) return;
        CZemInfo::b_mode.backup = 0;
        BMDI& mdi = CZemInfo::b_mdi;
        mdi.count = 1;
        for (BMDI_WND* record : {&mdi.wnd[0], &mdi.wnd[1]}) {
            std::strcpy(record->path, "/bench/drawings/house");
            record->window = kWindow;
        }
        ready_ = CCompactList().AllocateMemory() == 1;
    }
    // The buffer and the window's work files released, no window open.
    ~OpenWindow() {
        CCompactList().FreeMemory();
        BMDI& mdi = CZemInfo::b_mdi;
        for (BMDI_WND* record : {&mdi.wnd[0], &mdi.wnd[1]}) {
            record->path[0] = '\0';
            record->window = 0;
        }
        mdi.count = 0;
    }
    OpenWindow(const OpenWindow&) = delete;
    OpenWindow& operator=(const OpenWindow&) = delete;

    bool ready() const { return ready_; }

private:
    bool ready_ = false;
};

bool LiveDrawingWhole() {
    const POS& pos = CSingleList::data.pos;
    return pos.count[kSingleLines] == kLines && pos.count[kSinglePoints] == kPoints &&
           pos.count[kSingleCircles] == kCircles && pos.count[kSingleEllipses] == kEllipses &&
           pos.count[kSingleTexts] == kTexts;
}

void BM_SwapOutAndIn(benchmark::State& state) {
    bench::SharedStores stores;
    Drawing drawing;
    const OpenWindow window(drawing);
    if (!window.ready()) return state.SkipWithError("no drawing");
    for (auto _ : state) {
        CCompactList swap;
        if (swap.SwapData() != 1) return state.SkipWithError("swap-out refused");
        if (swap.LoadSwappedData(kWindow) != 1) return state.SkipWithError("swap-in refused");
    }
    if (!LiveDrawingWhole()) state.SkipWithError("the drawing read back differs");
    const CMP_LST& counts = CCompactList::data;
    if (counts.n_ln != kLines || counts.n_wd != kTexts) state.SkipWithError("the compact copy differs");
}

// The yardstick: the same drawing saved and read back through CZemFile.
void BM_ZemFileSaveAndRead(benchmark::State& state) {
    bench::SharedStores stores;
    Drawing drawing;
    const OpenWindow window(drawing);
    if (!window.ready()) return state.SkipWithError("no drawing");
    const std::string path = CCompactList::WorkFilePath(CZemInfo::b_mdi.wnd[1], ".zem");
    for (auto _ : state) {
        if (drawing.WriteFile(path.c_str(), CZemInfo::_tbl) != 1) return state.SkipWithError("save refused");
        if (drawing.ReadFile(path.c_str(), CZemInfo::_tbl) != 1) return state.SkipWithError("read refused");
    }
    if (!LiveDrawingWhole()) state.SkipWithError("the drawing read back differs");
}

BENCHMARK(BM_SwapOutAndIn)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ZemFileSaveAndRead)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
