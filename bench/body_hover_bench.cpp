// One mouse move of 650's hover over the wall drawing (10,000 walls among
// 1,000,000 lines) with 1,000 square bodies beside it, alternating between
// an edge of the last body and a point on none, so that every move looks
// through every body and marks or unmarks one. Yardstick in the same
// iterations: the pick test of every body line at the same two points
// alone (each line shown in window pixels and tested at the cursor), which
// the search cannot do without. Aim: within 16 ms a move.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>

#include "bench_support.h"
#include "bodyset/bodyset.h"
#include "shared/command_shared.h"
#include "shared_stores.h"
#include "structure/body_command.h"
#include "structure/body_outline.h"
#include "viewset_bench_support.h"
#include "wall_drawing.h"
#include "wallset/wallset.h"
#include "zeminfo/zeminfo.h"

namespace {

using namespace wall_drawing;

constexpr HWND kWindow = 0x6d75;
constexpr int kBodies = 1000;
constexpr int kRowBodies = 50;

// Body n: a square of side 30 with finish 3, in rows beside the walls.
DPT BodyCorner(int n) { return DPT{2100.0 + n % kRowBodies * 40.0, n / kRowBodies * 40.0}; }

bool AddBodies() {
    static body_outline::BodyRecord made;
    for (int n = 0; n < kBodies; ++n) {
        const DPT p = BodyCorner(n);
        const DPT c[4] = {p, {p.x + 30, p.y}, {p.x + 30, p.y + 30}, {p.x, p.y + 30}};
        LINE edges[4] = {};
        for (int k = 0; k < 4; ++k) {
            edges[k].x1 = c[k].x;
            edges[k].y1 = c[k].y;
            edges[k].x2 = c[(k + 1) % 4].x;
            edges[k].y2 = c[(k + 1) % 4].y;
        }
        KUTAI_HEAD head{};
        std::strcpy(head.kind, "SRC");
        head.finish = 3;
        if (body_outline::MakeBodyRecord(head, H_FIG{}, edges, 4, &made) != body_outline::Fault::kNone) return false;
        if (CKutaiList().MakeKutai(&made.record) != 1) return false;
    }
    return true;
}

// Every line of every body tested at `at`, as shown; the lines hit.
int LineTests(POINT at) {
    CZemInfo zem;
    int hits = 0;
    for (int32_t i = 0; i < CKutaiList::No; ++i) {
        const KUTAI& b = CKutaiList::data[i];
        for (int32_t k = 0; k < b.line_count; ++k) {
            const LINE shown = command_shared::ToWindow(b.lines[k]);
            DPT end{};
            hits += zem.IsLine(at, &shown, &end) != 0 ? 1 : 0;
        }
    }
    return hits;
}

void BM_BodyDeleteHover(benchmark::State& state) {
    bench::SharedStores stores;
    bench::UseOneGroupWindow(1000, 1000, kWindow);
    Painter painter;
    CWorkList work;
    if (!LinesInStores(painter, work, "bodyhover")) return state.SkipWithError("stores missing");
    for (int n = 0; n < kWalls; ++n) {
        if (!AddWall(RowWall(n))) return state.SkipWithError("walls refused");
    }
    if (!AddBodies()) return state.SkipWithError("bodies refused");
    painter.GetDataFromList();
    const ActiveDrawing active(kWindow, "body_hover_bench.zem");

    CBodyCommand cmd;
    if (cmd.Start(CBodyCommand::kDelete) != 1) return state.SkipWithError("no start");
    // The last body's far finish edge, and a point between the walls and
    // the bodies, in window pixels.
    const DPT last = BodyCorner(kBodies - 1);
    const DPT on = command_shared::ToWindow(DPT{last.x + 15, last.y + 30}, 0);
    const DPT off = command_shared::ToWindow(DPT{2050, 1000}, 0);
    const POINT points[2] = {{static_cast<LONG>(on.x), static_cast<LONG>(on.y)},
                             {static_cast<LONG>(off.x), static_cast<LONG>(off.y)}};
    double whole = 0, yard = 0;
    int hits = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        for (const POINT& at : points) cmd.OnMouse(512, 0, at.x, at.y);
        auto t1 = Clock::now();
        if (CBodyCommand::picked != -1) return state.SkipWithError("the point off the bodies marked one");
        auto t2 = Clock::now();
        for (const POINT& at : points) hits += LineTests(at);
        auto t3 = Clock::now();
        whole += Ms(t0, t1) / 2;
        yard += Ms(t2, t3) / 2;
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count() / 2);
    }
    if (hits == 0) return state.SkipWithError("the yardstick hit no line");
    cmd.OnMouse(512, 0, points[0].x, points[0].y);
    if (CBodyCommand::picked != kBodies - 1) return state.SkipWithError("the hover missed the last body");
    CountRatio(state, "move", whole, yard);
    cmd.Release();
    CKutaiList().FreeMemory();
    CWallList().FreeMemory();
    work.FreeMemory();
}
BENCHMARK(BM_BodyDeleteHover)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(bench::Iterations(50));

}  // namespace
