// One mouse move of 653's hover over the wall drawing (10,000 walls among
// 1,000,000 lines) with 1,000 straight stairs beside it, alternating
// between a tread of the last stair and a point on none, so that every
// move looks through every stair and marks or unmarks one. Yardstick in the
// same iterations: the pick test of every stair line at the same two points
// alone (each line shown in window pixels and tested at the cursor), which
// the search cannot do without. Aim: within 16 ms a move.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>

#include "bench_support.h"
#include "stairset/stairset.h"
#include "structure/stair_command.h"
#include "structure/stair_geometry.h"
#include "structure_hover.h"

namespace {

using namespace structure_hover;

constexpr HWND kWindow = 0x6d73;
constexpr int kStairs = 1000;
constexpr int kRowStairs = 50;

// Stair n: 30 wide, 30 deep, five treads 5 apart, in rows beside the walls.
DPT StairCorner(int n) { return DPT{2100.0 + n % kRowStairs * 40.0, n / kRowStairs * 40.0}; }

bool AddStairs() {
    for (int n = 0; n < kStairs; ++n) {
        const DPT p = StairCorner(n);
        STAIR_HEAD head{};
        std::strcpy(head.kind, "直線");
        DPT corners[4] = {p, {p.x + 30, p.y}, {}, {}};
        StairFarEdge(corners[0], corners[1], {p.x, p.y + 30}, &corners[2], &corners[3]);
        std::memcpy(head.corners, corners, sizeof corners);
        SetStairDefaults(&head);
        head.tread = 5;
        head.steps1 = 5;
        head.distance1 = 2;
        StairFigures built;
        if (!BuildStraightStair(&head, 1.0, H_FIG{}, &built)) return false;
        STAIR s{};
        s.head = built.head;
        s.line_count = static_cast<int32_t>(built.lines.size());
        s.circle_count = static_cast<int32_t>(built.circles.size());
        s.lines = built.lines.data();
        s.circles = built.circles.data();
        if (CStairList().MakeStair(&s) != 1) return false;
    }
    return true;
}

// Every line of every stair tested at `at`, as shown; the lines hit.
int LineTests(POINT at) {
    CZemInfo zem;
    int hits = 0;
    for (int32_t i = 0; i < CStairList::No; ++i) {
        const STAIR& s = CStairList::data[i];
        hits += PickHits(zem, at, s.lines, s.line_count);
    }
    return hits;
}

void BM_StairDeleteHover(benchmark::State& state) {
    WallScene scene(kWindow, "stairhover");
    if (!scene.ok) return state.SkipWithError("stores or walls missing");
    if (!AddStairs()) return state.SkipWithError("stairs refused");
    scene.painter.GetDataFromList();
    const ActiveDrawing active(kWindow, "stair_hover_bench.zem");

    CStairCommand cmd;
    if (cmd.Start(CStairCommand::kDelete) != 1) return state.SkipWithError("no start");
    // The last stair's first tread (2 inside its far edge), and a point
    // between the walls and the stairs, in window pixels.
    const DPT last = StairCorner(kStairs - 1);
    const std::array<POINT, 2> points = {Shown(DPT{last.x + 15, last.y + 28}), Shown(DPT{2050, 1000})};
    const Rounds rounds = TimeMoves(
        state, cmd, points, [] { return CStairCommand::st_index == -1; }, "the point off the stairs marked one",
        [&points](int i) { return LineTests(points[i]); });
    if (rounds.fault != nullptr) return;
    if (rounds.found == 0) return state.SkipWithError("the yardstick hit no line");
    cmd.OnMouse(512, 0, points[0].x, points[0].y);
    if (CStairCommand::st_index != kStairs - 1) return state.SkipWithError("the hover missed the last stair");
    CountRatio(state, "move", rounds.whole, rounds.yard);
    cmd.Release();
    CStairList().FreeMemory();
}
BENCHMARK(BM_StairDeleteHover)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(bench::Iterations(50));

}  // namespace
