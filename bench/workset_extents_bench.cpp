// The extent of block 1 with 10,000 and 100,000 single figures of the five
// kinds and 1,000 elements, the pages kept in memory or going through the
// spill files: every figure read page by page, each arc's and ellipse's
// extremes found, each element measured by its own list. The yardstick in
// the same run is a box over the same records in plain vectors: points,
// line ends, five points along each arc and ellipse, text corners and the
// elements' lines and text corners.
#include <benchmark/benchmark.h>

#include <cmath>

#include "workset_mixed.h"

namespace {

using workset_bench::LoadMixedBuffer;
using workset_bench::MixedWork;
using workset_bench::Plain;

void BM_ExtentOfBlockOne(benchmark::State& state) {
    const long figures = state.range(0);
    bench::SharedStores stores;
    MixedWork work;
    LoadMixedBuffer(work, figures, state.range(1) != 0);
    DPT lo, hi;
    for (auto _ : state) {
        if (work.GetOutsideRect1(&lo, &hi) != 1) state.SkipWithError("empty buffer");
        benchmark::DoNotOptimize(lo);
        benchmark::DoNotOptimize(hi);
    }
    state.SetItemsProcessed(state.iterations() * workset_bench::Records(figures));
}
BENCHMARK(BM_ExtentOfBlockOne)->Apply(workset_bench::Sizes);

struct Box {
    double lx = INFINITY, ly = INFINITY, hx = -INFINITY, hy = -INFINITY;
    void Take(double x, double y) {
        lx = std::fmin(lx, x), ly = std::fmin(ly, y), hx = std::fmax(hx, x), hy = std::fmax(hy, y);
    }
    void Take(const LINE& l) { Take(l.x1, l.y1), Take(l.x2, l.y2); }
    template <typename T>
    void Corners(const T& t) {
        for (const DPT& p : {t.c1, t.c2, t.c3, t.c4}) Take(p.x, p.y);
    }
};

void BM_ExtentOfPlainVectors(benchmark::State& state) {
    const long figures = state.range(0);
    const Plain p = workset_bench::MakePlain(figures);
    for (auto _ : state) {
        Box box;
        for (const PTDT& q : p.points) box.Take(q.x, q.y);
        for (const LINE& l : p.lines) box.Take(l);
        for (const CIRL& c : p.arcs) {
            const double step = (c.end - c.start) / 4;
            for (int k = 0; k < 5; ++k) {
                const double t = c.start + k * step;
                box.Take(c.x + c.radius * std::cos(t), c.y + c.radius * std::sin(t));
            }
        }
        for (const DAEN& d : p.ellipses) {
            const double step = (d.end - d.start) / 4;
            for (int k = 0; k < 5; ++k) {
                const double t = d.start + k * step;
                box.Take(d.x + d.axis_x / 2 * std::cos(t), d.y + d.axis_y / 2 * std::sin(t));
            }
        }
        for (const S_WORD& t : p.texts) box.Corners(t);
        for (const WALL& w : p.walls) {
            for (int k = 0; k < w.line_count; ++k) box.Take(w.lines[k]);
        }
        for (const STEEL& s : p.steels) {
            for (int k = 0; k < s.counts.line_count; ++k) box.Take(s.lines[k]);
        }
        for (const MEASURE& m : p.measures) {
            for (int k = 0; k < m.line_count; ++k) box.Take(m.lines[k]);
            for (int k = 0; k < m.text_count; ++k) box.Corners(m.texts[k]);
        }
        for (const SIGN& g : p.signs) {
            for (int k = 0; k < g.counts.line_count; ++k) box.Take(g.lines[k]);
            for (int k = 0; k < g.counts.text_count; ++k) box.Corners(g.texts[k]);
        }
        benchmark::DoNotOptimize(box);
    }
    state.SetItemsProcessed(state.iterations() * workset_bench::Records(figures));
}
BENCHMARK(BM_ExtentOfPlainVectors)->Apply(workset_bench::PlainSizes);

}  // namespace
