// The cost of one mouse move of a turning drag: block 1 copied afresh onto
// block 2 and block 2 turned about a centre, with 10,000 and 100,000 single
// figures of the five kinds (at 100,000 each kind is past the 2,000 records
// the default buffer keeps in memory, so the pages go through the spill
// files) and 1,000 walls of four lines each. The run works in a private
// home folder and under a private section tag.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "bench_support.h"
#include "workset/workset.h"

namespace {

constexpr long kWalls = 1000;

class EditWork : public CWorkList {
public:
    using CWorkList::AllocateObjMemory;
    using CWorkList::ClearBuffer;
    using CWorkList::Copy1blkTo2blk;
    using CWorkList::EofCircle;
    using CWorkList::EofEllipse;
    using CWorkList::EofLine;
    using CWorkList::EofPoint;
    using CWorkList::EofWord;
    using CWorkList::SaveCircle;
    using CWorkList::SaveEllipse;
    using CWorkList::SaveLine;
    using CWorkList::SavePoint;
    using CWorkList::SaveWord;
};

template <typename R>
R* PageOf(int kind) {
    void* pages[kWorkKinds] = {CWorkList::data.ptdt, CWorkList::data.line, CWorkList::data.cirl,
                               CWorkList::data.daen, CWorkList::data.word};
    return static_cast<R*>(pages[kind]);
}

int Save(EditWork& w, int kind) {
    switch (kind) {
        case 0: return w.SavePoint();
        case 1: return w.SaveLine();
        case 2: return w.SaveCircle();
        case 3: return w.SaveEllipse();
        default: return w.SaveWord();
    }
}
int Eof(EditWork& w, int kind) {
    switch (kind) {
        case 0: return w.EofPoint();
        case 1: return w.EofLine();
        case 2: return w.EofCircle();
        case 3: return w.EofEllipse();
        default: return w.EofWord();
    }
}

// Block 1 of one kind filled from empty with `count` records placed by n.
template <typename R>
void Fill(EditWork& w, int kind, long count) {
    WRK_LST& d = CWorkList::data;
    d.pos.count[kind] = d.pos.page[kind] = d.pos.window[kind] = 0;
    R* page = PageOf<R>(kind);
    int i = 0;
    for (long n = 0; n < count; ++n) {
        if (i == kWorkHalfPage) {
            if (Save(w, kind) != 0) std::abort();
            d.pos.count[kind] += kWorkHalfPage;
            d.pos.page[kind] += 1;
            i = 0;
        }
        R r{};
        r.header.id = static_cast<int32_t>(n);
        page[i] = r;
        page[i + kWorkHalfPage] = R{};
        ++i;
    }
    if (Save(w, kind) != 0) std::abort();
    d.pos.count[kind] += i;
    if (Eof(w, kind) == CWorkList::kPagingFailed) std::abort();
}

EditWork& Buffer(long figures) {
    static EditWork* work = [] {
        bench::UsePrivateHome("korvo-workset-edit-bench");
        auto* w = new EditWork;
        if (w->AllocateMemory("WorkList.edit.bench") != 1) std::abort();
        return w;
    }();
    static long held = -1;
    if (held != figures) {
        work->ClearBuffer();
        const long each = figures / kWorkKinds;
        Fill<PTDT>(*work, 0, each);
        Fill<LINE>(*work, 1, each);
        Fill<CIRL>(*work, 2, each);
        Fill<DAEN>(*work, 3, each);
        Fill<S_WORD>(*work, 4, each);
        OBJ_NO no{};
        no.no[kObjWall] = kWalls;
        if (work->AllocateObjMemory(&no) != 1) std::abort();
        WALL* walls = static_cast<WALL*>(CWorkList::obj.blk1[kObjWall]);
        for (long i = 0; i < kWalls; ++i) {
            walls[i].line_count = 4;
            for (int k = 0; k < 4; ++k) walls[i].lines[k] = bench::Line(i, k, i + 1, k + 1);
        }
        CWorkList::obj.num[kObjWall] = kWalls;
        held = figures;
    }
    return *work;
}

void BM_CopyAndRotateBlockTwo(benchmark::State& state) {
    const long figures = state.range(0);
    EditWork& work = Buffer(figures);
    DPT centre{500.0, 50.0};
    double angle = 0.0;
    for (auto _ : state) {
        if (work.Copy1blkTo2blk() != 1) state.SkipWithError("a page could not move");
        angle += 0.01;
        if (work.RotateList2(&centre, angle) != 1) state.SkipWithError("a page could not move");
    }
    state.SetItemsProcessed(state.iterations() * (figures + kWalls));
}
BENCHMARK(BM_CopyAndRotateBlockTwo)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
