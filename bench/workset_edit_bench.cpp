// The cost of one mouse move of a turning drag: block 1 copied afresh onto
// block 2 and block 2 turned about a centre, with 10,000 and 100,000 single
// figures of the five kinds and 1,000 elements, the pages kept in memory
// or going through the spill files. The yardstick in the same run is the
// same records in plain vectors, copied whole and every position of the
// copy turned with the same arithmetic.
#include <benchmark/benchmark.h>

#include <cmath>

#include "geomkit/geometry.h"
#include "workset_mixed.h"
#include "math/pi.h"

namespace {

using workset_bench::LoadMixedBuffer;
using workset_bench::MixedWork;
using workset_bench::Plain;

void BM_CopyAndRotateBlockTwo(benchmark::State& state) {
    const long figures = state.range(0);
    bench::SharedStores stores;
    MixedWork work;
    LoadMixedBuffer(work, figures, state.range(1) != 0);
    DPT centre{500.0, 50.0};
    double angle = 0.0;
    for (auto _ : state) {
        if (work.Copy1blkTo2blk() != 1) state.SkipWithError("a page could not move");
        angle += 0.01;
        if (work.RotateList2(&centre, angle) != 1) state.SkipWithError("a page could not move");
    }
    state.SetItemsProcessed(state.iterations() * workset_bench::Records(figures));
}
BENCHMARK(BM_CopyAndRotateBlockTwo)->Apply(workset_bench::Sizes);

struct Turn {
    double a;
    DPT c;

    void operator()(DPT& p) const { p = PtRotate(a, &c, &p); }
    void operator()(LINE& l) const {
        DPT p1{l.x1, l.y1}, p2{l.x2, l.y2};
        (*this)(p1);
        (*this)(p2);
        l.x1 = p1.x, l.y1 = p1.y, l.x2 = p2.x, l.y2 = p2.y;
        l.angle = p1.x == p2.x ? korvo_math::kPi / 2 : std::atan((p1.y - p2.y) / (p1.x - p2.x));
    }
    void operator()(CIRL& r) const {
        DPT s{r.x + r.radius * std::cos(r.start), r.y + r.radius * std::sin(r.start)};
        DPT e{r.x + r.radius * std::cos(r.end), r.y + r.radius * std::sin(r.end)};
        DPT m{r.x, r.y};
        (*this)(s);
        (*this)(e);
        (*this)(m);
        r.x = m.x, r.y = m.y;
        r.start = std::atan2(s.y - m.y, s.x - m.x);
        r.end = std::atan2(e.y - m.y, e.x - m.x);
    }
    template <typename T>
    void Corners(T& t) const {
        for (DPT* p : {&t.c1, &t.c2, &t.c3, &t.c4}) (*this)(*p);
        t.angle += a;
    }
};

void BM_CopyAndRotatePlainVectors(benchmark::State& state) {
    const long figures = state.range(0);
    const Plain one = workset_bench::MakePlain(figures);
    Plain two = one;
    const Turn turn{0.01, DPT{500.0, 50.0}};
    for (auto _ : state) {
        two = one;  // the same bytes, into the same storage
        for (PTDT& p : two.points) {
            DPT q{p.x, p.y};
            turn(q);
            p.x = q.x, p.y = q.y;
        }
        for (LINE& l : two.lines) turn(l);
        for (CIRL& c : two.arcs) turn(c);
        for (DAEN& d : two.ellipses) {
            DPT q{d.x, d.y};
            turn(q);
            d.x = q.x, d.y = q.y;
            d.tilt += turn.a;
        }
        for (S_WORD& t : two.texts) turn.Corners(t);
        for (WALL& w : two.walls) {
            turn(w.param.start);
            turn(w.param.end);
            for (GUIDE_SIDE& side : w.frame)
                for (LINE& l : side.straight.lines) turn(l);
            for (int k = 0; k < w.line_count; ++k) turn(w.lines[k]);
        }
        for (STEEL& s : two.steels) {
            turn(s.param.position);
            for (int k = 0; k < s.counts.line_count; ++k) turn(s.lines[k]);
        }
        for (MEASURE& m : two.measures) {
            for (DPT& p : m.def_points) turn(p);
            for (int k = 0; k < m.line_count; ++k) turn(m.lines[k]);
            for (int k = 0; k < m.text_count; ++k) turn.Corners(m.texts[k]);
        }
        for (SIGN& g : two.signs) {
            for (int k = 0; k < g.counts.line_count; ++k) turn(g.lines[k]);
            for (int k = 0; k < g.counts.text_count; ++k) turn.Corners(g.texts[k]);
        }
        benchmark::DoNotOptimize(two.points.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * workset_bench::Records(figures));
}
BENCHMARK(BM_CopyAndRotatePlainVectors)->Apply(workset_bench::PlainSizes);

}  // namespace
