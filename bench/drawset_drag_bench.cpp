// One mouse move of an XOR drag on the raster surface: the previous image of
// block 2 inverted away, block 2 rebuilt from block 1 (moved, or moved,
// scaled and turned about the cursor), and the new image inverted in, with
// 5,000 single figures (2,000 lines, 1,000 circles, 500 ellipses, 1,000
// points, 500 texts) and 200 walls in the buffer. Nine figures in ten are
// solid, the tenth dashed. The budget of a step is one frame, 16 ms. The
// same step on a window without pixels (CDraw then draws nothing) shows
// what the rebuild, the walks over both images and the conversions cost
// apart from the figure painter and the rasterising. The run works in a
// private home folder and under a private section tag.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "bench_support.h"
#include "shared_stores.h"
#include "drawset/drawdata.h"
#include "platform/dc.h"
#include "platform/raster_surface.h"
#include "viewset_bench_support.h"
#include "zeminfo/zeminfo.h"

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr HWND kWindow = 0x6d02;
constexpr int kWalls = 200;

class Dragger : public CDrawData {
public:
    using CWorkList::AllocateObjMemory;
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

// Base coordinates (y up, origin at the window's centre) of window point (x, y).
DPT Base(double x, double y) { return DPT{x - kWidth / 2.0, kHeight / 2.0 - y}; }
// Solid, every tenth figure dashed.
uint8_t Kind(long n) { return n % 10 == 9 ? 4 : 0; }

DPT Spot(long n) { return Base(20.0 + (n * 37) % 900, 20.0 + (n * 17) % 700); }

// `count` records of one kind into both blocks of the buffer, page by page
// as a command builds them; record n made by make(n, &r) from a zeroed one.
template <typename Record, typename Save, typename Eof, typename Make>
void Build(int kind, Record* page, long count, Save save, Eof eof, Make make) {
    WRK_LST& d = CWorkList::data;
    d.pos.count[kind] = d.pos.page[kind] = d.pos.window[kind] = 0;
    int i = 0;
    for (long n = 0; n < count; ++n) {
        if (i == kWorkHalfPage) {
            if (save() != 0) std::abort();
            d.pos.count[kind] += kWorkHalfPage;
            d.pos.page[kind] += 1;
            i = 0;
        }
        std::memset(static_cast<void*>(&page[i]), 0, sizeof(Record));
        make(n, &page[i]);
        page[i + kWorkHalfPage] = page[i];
        ++i;
    }
    if (i > 0) {
        if (save() != 0) std::abort();
        d.pos.count[kind] += i;
    }
    if (eof() == CWorkList::kPagingFailed) std::abort();
}

LINE SegmentAt(double x, double y, double dx, double dy) {
    LINE l{};
    l.header.colour = static_cast<int32_t>(RGB(0, 0, 255));
    l.x1 = x;
    l.y1 = y;
    l.x2 = x + dx;
    l.y2 = y + dy;
    return l;
}

void BuildWalls(Dragger* d) {
    OBJ_NO sizes{};
    sizes.no[kObjWall] = kWalls;
    if (d->AllocateObjMemory(&sizes) != 1) std::abort();
    WALL* one = static_cast<WALL*>(CWorkList::obj.blk1[kObjWall]);
    WALL* two = static_cast<WALL*>(CWorkList::obj.blk2[kObjWall]);
    for (int n = 0; n < kWalls; ++n) {
        const DPT at = Spot(n * 11 + 3);
        WALL& w = one[n];
        w.line_count = 4;
        for (int k = 0; k < 4; ++k) w.lines[k] = SegmentAt(at.x, at.y - 3 * k, 60, 0);
        for (int side = 0; side < 2; ++side) {
            LINE* s = w.frame[side].straight.lines;
            const double e = side;
            s[0] = SegmentAt(at.x - e, at.y + e, 60 + 2 * e, 0);
            s[1] = SegmentAt(at.x + 60 + e, at.y + e, 0, -9 - 2 * e);
            s[2] = SegmentAt(at.x + 60 + e, at.y - 9 - e, -60 - 2 * e, 0);
            s[3] = SegmentAt(at.x - e, at.y - 9 - e, 0, 9 + 2 * e);
        }
        std::memcpy(static_cast<void*>(&two[n]), &w, sizeof w);
    }
    CWorkList::obj.num[kObjWall] = kWalls;
}

// Both blocks of the buffer filled, the drag's reference point at the
// origin.
void LoadBuffer(Dragger* d) {
    if (d->AllocateMemory("WorkList.dragbench", 2000, 2000, 2000, 2000, 2000) != 1) std::abort();
    WRK_LST& w = CWorkList::data;
    Build(kSingleLines, w.line, 2000, [d] { return d->SaveLine(); }, [d] { return d->EofLine(); },
          [](long n, LINE* l) {
              const DPT at = Spot(n);
              *l = SegmentAt(at.x, at.y, 40 + n % 30, -(n % 25));
              l->header.line_kind = Kind(n);
          });
    Build(kSingleCircles, w.cirl, 1000, [d] { return d->SaveCircle(); }, [d] { return d->EofCircle(); },
          [](long n, CIRL* c) {
              const DPT at = Spot(n + 5000);
              c->header.colour = static_cast<int32_t>(RGB(200, 0, 0));
              c->header.line_kind = Kind(n);
              c->x = at.x;
              c->y = at.y;
              c->radius = 5 + n % 20;
          });
    Build(kSingleEllipses, w.daen, 500, [d] { return d->SaveEllipse(); }, [d] { return d->EofEllipse(); },
          [](long n, DAEN* e) {
              const DPT at = Spot(n + 9000);
              e->header.line_kind = Kind(n);
              e->x = at.x;
              e->y = at.y;
              e->axis_x = 30;
              e->axis_y = 12;
              e->tilt = 0.3;
          });
    Build(kSinglePoints, w.ptdt, 1000, [d] { return d->SavePoint(); }, [d] { return d->EofPoint(); },
          [](long n, PTDT* p) {
              const DPT at = Spot(n + 13000);
              p->header.line_kind = n % 2 == 0 ? kPointDot : kPointCross;
              p->x = at.x;
              p->y = at.y;
              p->size = 4;
          });
    Build(kSingleTexts, w.word, 500, [d] { return d->SaveWord(); }, [d] { return d->EofWord(); },
          [](long n, S_WORD* t) {
              const DPT at = Spot(n + 17000);
              std::snprintf(t->text, sizeof t->text, "T%03ld", n);
              t->c1 = DPT{at.x, at.y + 10};
              t->c2 = DPT{at.x + 40, at.y + 10};
              t->c3 = DPT{at.x + 40, at.y};
              t->c4 = at;
              t->height = 10;
              t->width = 10;
          });
    BuildWalls(d);
    CZemInfo::ms.pt[0] = DPT{0, 0};
}

template <typename Step>
void RunSteps(benchmark::State& state, Step step, bool pixels = true) {
    bench::SharedStores stores;
    bench::UseOneGroupWindow(kWidth, kHeight, kWindow);  // before the painter, which takes its window
    Dragger dragger;
    LoadBuffer(&dragger);
    CRasterSurface surface(kWidth, kHeight);
    SetWindowSurface(kWindow, pixels ? &surface : nullptr);
    CZemInfo::f_dsp.repainted = 1;
    long n = 0;
    for (auto _ : state) {
        DPT cursor{kWidth / 2.0 + (n % 7) * 3, kHeight / 2.0 - (n % 5) * 2};
        step(dragger, &cursor, n);
        ++n;
    }
    SetWindowSurface(kWindow, nullptr);
    state.counters["figures"] = 5000;
    state.counters["walls"] = kWalls;
}

void BM_DragStepMove(benchmark::State& state) {
    RunSteps(state, [](Dragger& d, DPT* cursor, long) { d.DragWrkList(cursor); });
}
BENCHMARK(BM_DragStepMove)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DragStepScaledAndTurned(benchmark::State& state) {
    RunSteps(state, [](Dragger& d, DPT* cursor, long n) {
        d.DragWrkList(cursor, -1, -1, 1.25, 1.25, 0.01 * static_cast<double>(n % 60));
    });
}
BENCHMARK(BM_DragStepScaledAndTurned)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DragStepScaledAndTurnedWithoutPixels(benchmark::State& state) {
    RunSteps(
        state,
        [](Dragger& d, DPT* cursor, long n) {
            d.DragWrkList(cursor, -1, -1, 1.25, 1.25, 0.01 * static_cast<double>(n % 60));
        },
        false);
}
BENCHMARK(BM_DragStepScaledAndTurnedWithoutPixels)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
