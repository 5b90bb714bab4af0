// A work buffer for the edit and extent benchmarks: block 1 holding a mix
// of the five single-figure kinds in equal shares (arcs of varied sweeps,
// every fourth ellipse tilted) and 1,000 elements (250 each of walls,
// steel members, dimensions and signs), laid out either with every kind's
// area large enough to keep all of it in memory or with areas of 1,000
// records, so that every kind goes through its spill file. The same
// records are kept in plain vectors for the yardsticks.
#pragma once

#include <cmath>
#include <cstdlib>
#include <vector>

#include "bench_support.h"
#include "shared_stores.h"
#include "workset/workset.h"

namespace workset_bench {

constexpr long kElementsEach = 250;  // of each of the four element kinds

class MixedWork : public CWorkList {
public:
    using CWorkList::AllocateObjMemory;
    using CWorkList::ClearBuffer;
    using CWorkList::Copy1blkTo2blk;

    int SaveOf(int kind) {
        switch (kind) {
            case 0: return SavePoint();
            case 1: return SaveLine();
            case 2: return SaveCircle();
            case 3: return SaveEllipse();
            default: return SaveWord();
        }
    }
    int EofOf(int kind) {
        switch (kind) {
            case 0: return EofPoint();
            case 1: return EofLine();
            case 2: return EofCircle();
            case 3: return EofEllipse();
            default: return EofWord();
        }
    }
};

inline PTDT PointNo(long n) {
    PTDT p{};
    p.x = static_cast<double>(n % 1000);
    p.y = static_cast<double>(n / 1000);
    return p;
}
inline LINE LineNo(long n) {
    const double x = static_cast<double>(n % 1000), y = static_cast<double>(n / 1000);
    return bench::Line(x, y, x + 3, y + 2);
}
inline CIRL ArcNo(long n) {
    CIRL c{};
    c.x = static_cast<double>(n % 1000);
    c.y = static_cast<double>(n / 1000);
    c.radius = 2;
    c.start = 0.1 * static_cast<double>(n % 60);
    c.end = c.start + 0.5 + 0.05 * static_cast<double>(n % 100);
    return c;
}
inline DAEN EllipseNo(long n) {
    DAEN d{};
    d.x = static_cast<double>(n % 1000);
    d.y = static_cast<double>(n / 1000);
    d.axis_x = 4;
    d.axis_y = 2;
    d.start = 0.1 * static_cast<double>(n % 60);
    d.end = d.start + 3;
    d.tilt = n % 4 == 0 ? 0.5 : 0.0;
    return d;
}
inline S_WORD TextNo(long n) {
    S_WORD t{};
    const double x = static_cast<double>(n % 1000), y = static_cast<double>(n / 1000);
    t.c1 = DPT{x, y + 1};
    t.c2 = DPT{x + 4, y + 1};
    t.c3 = DPT{x + 4, y};
    t.c4 = DPT{x, y};
    t.height = 1;
    t.width = 1;
    t.text[0] = 'A';
    return t;
}

// The same records as plain vectors.
struct Plain {
    std::vector<PTDT> points;
    std::vector<LINE> lines;
    std::vector<CIRL> arcs;
    std::vector<DAEN> ellipses;
    std::vector<S_WORD> texts;
    std::vector<WALL> walls;
    std::vector<STEEL> steels;
    std::vector<MEASURE> measures;
    std::vector<SIGN> signs;
};

inline void MakeElements(Plain* p) {
    p->walls.resize(kElementsEach);
    p->steels.resize(kElementsEach);
    p->measures.resize(kElementsEach);
    p->signs.resize(kElementsEach);
    for (long i = 0; i < kElementsEach; ++i) {
        const double x = static_cast<double>(i * 4), y = -10;
        WALL& w = p->walls[i];
        w.param.start = DPT{x, y};
        w.param.end = DPT{x + 3, y};
        w.line_count = 4;
        for (int k = 0; k < 4; ++k) w.lines[k] = bench::Line(x, y - k, x + 3, y - k);
        for (GUIDE_SIDE& side : w.frame) {
            for (int k = 0; k < 4; ++k) side.straight.lines[k] = bench::Line(x, y, x + 3, y - 3);
        }
        STEEL& s = p->steels[i];
        s.param.position = DPT{x, y - 20};
        s.counts.line_count = 6;
        for (int k = 0; k < 6; ++k) s.lines[k] = bench::Line(x, y - 20 - k, x + 2, y - 20 - k);
        MEASURE& m = p->measures[i];
        for (int k = 0; k < 5; ++k) m.def_points[k] = DPT{x + k * 0.5, y - 30};
        m.line_count = 3;
        for (int k = 0; k < 3; ++k) m.lines[k] = bench::Line(x, y - 30 - k, x + 3, y - 30 - k);
        m.text_count = 1;
        m.texts[0].c1 = DPT{x, y - 33};
        m.texts[0].c2 = DPT{x + 2, y - 33};
        m.texts[0].c3 = DPT{x + 2, y - 34};
        m.texts[0].c4 = DPT{x, y - 34};
        SIGN& g = p->signs[i];
        g.counts.line_count = 4;
        for (int k = 0; k < 4; ++k) g.lines[k] = bench::Line(x, y - 40 - k, x + 1, y - 41 - k);
        g.counts.text_count = 1;
        g.texts[0].c1 = DPT{x, y - 45};
        g.texts[0].c2 = DPT{x + 1, y - 45};
        g.texts[0].c3 = DPT{x + 1, y - 46};
        g.texts[0].c4 = DPT{x, y - 46};
    }
}

template <typename R>
R* PageOf(int kind) {
    void* pages[kWorkKinds] = {CWorkList::data.ptdt, CWorkList::data.line, CWorkList::data.cirl,
                               CWorkList::data.daen, CWorkList::data.word};
    return static_cast<R*>(pages[kind]);
}

// Block 1 of one kind filled from empty with the records, block 2 zero.
template <typename R>
void Fill(MixedWork& w, int kind, const std::vector<R>& records) {
    WRK_LST& d = CWorkList::data;
    d.pos.count[kind] = d.pos.page[kind] = d.pos.window[kind] = 0;
    R* page = PageOf<R>(kind);
    int i = 0;
    for (const R& r : records) {
        if (i == kWorkHalfPage) {
            if (w.SaveOf(kind) != 0) std::abort();
            d.pos.count[kind] += kWorkHalfPage;
            d.pos.page[kind] += 1;
            i = 0;
        }
        page[i] = r;
        page[i + kWorkHalfPage] = R{};
        ++i;
    }
    if (w.SaveOf(kind) != 0) std::abort();
    d.pos.count[kind] += i;
    if (w.EofOf(kind) == CWorkList::kPagingFailed) std::abort();
}

template <typename R>
void PutElements(int kind, const std::vector<R>& records) {
    R* block = static_cast<R*>(CWorkList::obj.blk1[kind]);
    for (size_t i = 0; i < records.size(); ++i) block[i] = records[i];
    CWorkList::obj.num[kind] = static_cast<int32_t>(records.size());
}

// `figures` single figures, a fifth of each kind, and the 1,000 elements.
inline Plain MakePlain(long figures) {
    Plain p;
    for (long n = 0; n < figures / kWorkKinds; ++n) {
        p.points.push_back(PointNo(n));
        p.lines.push_back(LineNo(n));
        p.arcs.push_back(ArcNo(n));
        p.ellipses.push_back(EllipseNo(n));
        p.texts.push_back(TextNo(n));
    }
    MakeElements(&p);
    return p;
}

// `work` made to hold MakePlain(figures), spilled or kept in memory; the
// caller holds bench::SharedStores.
inline void LoadMixedBuffer(MixedWork& work, long figures, bool spilled) {
    const long each = figures / kWorkKinds;
    const Plain p = MakePlain(figures);
    // Room for every record of both blocks, or areas of 1,000 records
    // (500 a block) that every kind outgrows.
    const int room = spilled ? 1000 : static_cast<int>((each + 199) / 200 * 400);
    if (work.AllocateMemory("WorkList.mixed.bench", room, room, room, room, room) != 1) std::abort();
    work.ClearBuffer();
    Fill(work, 0, p.points);
    Fill(work, 1, p.lines);
    Fill(work, 2, p.arcs);
    Fill(work, 3, p.ellipses);
    Fill(work, 4, p.texts);
    OBJ_NO no{};
    no.no[kObjWall] = no.no[kObjSteel] = no.no[kObjMeasure] = no.no[kObjSign] = kElementsEach;
    if (work.AllocateObjMemory(&no) != 1) std::abort();
    PutElements(kObjWall, p.walls);
    PutElements(kObjSteel, p.steels);
    PutElements(kObjMeasure, p.measures);
    PutElements(kObjSign, p.signs);
}

// The arguments: 10,000 and 100,000 figures, kept in memory (0) and
// spilled (1).
inline void Sizes(benchmark::internal::Benchmark* b) {
    b->ArgNames({"figures", "spilled"});
    for (long figures : {10000L, 100000L}) {
        for (long spilled : {0L, 1L}) b->Args({figures, spilled});
    }
    b->Unit(benchmark::kMillisecond);
}
// The yardsticks' arguments: the same figure counts.
inline void PlainSizes(benchmark::internal::Benchmark* b) {
    b->ArgNames({"figures"});
    b->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
}

// Counted per iteration: the single figures and the elements.
inline int64_t Records(long figures) { return figures + 4 * kElementsEach; }

}  // namespace workset_bench
