// The layer edit's renumbering after an insert at the top of its table on
// the large drawing (big_drawing.h) opened in korvo's main frame: every
// layer number of every list rises by one, the single figures renumbered
// where they lie in the store's pages. The yardstick, measured alone in the
// same run on the same drawing: the same walk over every list with a
// visitor that only reads each layer number, and the store's pages read
// through, each figure's layer read. Aim: within 3 times. Each iteration's insert is
// undone afterwards (untimed) by the renumbering of a delete at the top.
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QWidget>

#include <cstdint>

#include "app/app_bench.h"
#include "bench_support.h"
#include "layer/layer_list_edit_walk.h"
#include "layer/layer_renumber.h"
#include "singleset/singleset.h"

namespace {

using namespace app_bench;
using namespace layer_walk;

struct Renumber : CLayerRenumber {};

// Reads every layer number the renumbering reaches.
struct Reader {
    int64_t sum = 0;
    void Figure(H_FIG& h, unsigned runs, Form) {
        if ((runs & kRenumbered) != 0) sum += h.layer;
    }
    void Text(H_WRD& h, unsigned runs) {
        if ((runs & kRenumbered) != 0) sum += h.layer;
    }
    int16_t Own(int16_t layer, unsigned runs) {
        if ((runs & kRenumbered) != 0) sum += layer;
        return layer;
    }
    int32_t Setting(int32_t layer, unsigned runs) {
        if ((runs & kRenumbered) != 0) sum += layer;
        return layer;
    }
};

// The store's pages read through, every figure's layer read.
class StorePages : public CSingleList {
public:
    int64_t Read() {
        int64_t sum = 0;
        TopSingleList();
        sum += Kind(kSinglePoints, data.points, [this] { return NextPoint(); });
        sum += Kind(kSingleLines, data.lines, [this] { return NextLine(); });
        sum += Kind(kSingleCircles, data.circles, [this] { return NextCircle(); });
        sum += Kind(kSingleEllipses, data.ellipses, [this] { return NextEllipse(); });
        sum += Kind(kSingleTexts, data.words, [this] { return NextWord(); });
        return sum;
    }

private:
    template <typename R, typename Next>
    int64_t Kind(int kind, const R* page, Next next) {
        int64_t sum = 0;
        int k = 0;
        for (int32_t j = 0; j < data.pos.count[kind]; ++j) {
            if (k == kPageRecords) k = next();
            sum += page[k++].header.layer;
        }
        return sum;
    }
};

double Yardstick(int64_t* sum) {
    QElapsedTimer t;
    t.start();
    Reader reader;
    WalkElementLists(reader);
    *sum = reader.sum + StorePages().Read();
    return Seconds(t);
}

void BM_LayerRenumberInsertAtTheTop(benchmark::State& state) {
    Program& p = TheProgram();
    if (!p.ready) return state.SkipWithError("korvo did not start or the drawing is missing");
    const ClosesDrawing closes;
    if (OpenFitted(p) == nullptr) return state.SkipWithError("the drawing did not open and paint");
    int64_t before = 0;
    Yardstick(&before);
    const int64_t figures = CSingleList::data.pos.count[kSingleLines] + CSingleList::data.pos.count[kSingleTexts];
    double total = 0, yardstick = 0;
    for (auto _ : state) {
        Renumber renumber;
        renumber.a = 0;
        QElapsedTimer t;
        t.start();
        renumber.RenumberLayers(1);
        const double s = Seconds(t);
        state.SetIterationTime(s);
        total += s;
        int64_t after = 0;
        yardstick += Yardstick(&after);
        // Every single figure moved up by one (the element lists add theirs).
        if (after - before < figures) return state.SkipWithError("the numbers did not rise");
        renumber.RenumberLayers(0);
        if (CSingleList::PagingFailed()) return state.SkipWithError("the store failed");
    }
    int64_t restored = 0;
    Yardstick(&restored);
    if (restored != before) state.SkipWithError("the delete did not bring the numbers back");
    const double n = static_cast<double>(state.iterations());
    state.counters["figures"] = static_cast<double>(figures);
    state.counters["yardstick_ms"] = yardstick / n * 1e3;
    state.counters["ratio"] = total / yardstick;
}
BENCHMARK(BM_LayerRenumberInsertAtTheTop)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(bench::Iterations(5));

}  // namespace
