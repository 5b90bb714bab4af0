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
#include "structure/body_command.h"
#include "structure/body_outline.h"
#include "structure_hover.h"

namespace {

using namespace structure_hover;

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
        hits += PickHits(zem, at, b.lines, b.line_count);
    }
    return hits;
}

void BM_BodyDeleteHover(benchmark::State& state) {
    WallScene scene(kWindow, "bodyhover");
    if (!scene.ok) return state.SkipWithError("stores or walls missing");
    if (!AddBodies()) return state.SkipWithError("bodies refused");
    scene.painter.GetDataFromList();
    const ActiveDrawing active(kWindow, "body_hover_bench.zem");

    CBodyCommand cmd;
    if (cmd.Start(CBodyCommand::kDelete) != 1) return state.SkipWithError("no start");
    // The last body's far finish edge, and a point between the walls and
    // the bodies, in window pixels.
    const DPT last = BodyCorner(kBodies - 1);
    const std::array<POINT, 2> points = {Shown(DPT{last.x + 15, last.y + 30}), Shown(DPT{2050, 1000})};
    const Rounds rounds = TimeMoves(
        state, cmd, points, [] { return CBodyCommand::picked == -1; }, "the point off the bodies marked one",
        [&points](int i) { return LineTests(points[i]); });
    if (rounds.fault != nullptr) return;
    if (rounds.found == 0) return state.SkipWithError("the yardstick hit no line");
    cmd.OnMouse(512, 0, points[0].x, points[0].y);
    if (CBodyCommand::picked != kBodies - 1) return state.SkipWithError("the hover missed the last body");
    CountRatio(state, "move", rounds.whole, rounds.yard);
    cmd.Release();
    CKutaiList().FreeMemory();
}
BENCHMARK(BM_BodyDeleteHover)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(bench::Iterations(50));

}  // namespace
