// One mouse move of 636's hover over the wall drawing (10,000 walls among
// 1,000,000 lines) with 1,000 H-section steel pillars beside it,
// alternating between a flange of the last pillar and a point on none, so
// that every move looks through every pillar and marks or unmarks one.
// Yardstick in the same iterations: the pick test of every pillar line and
// arc at the same two points alone (each figure shown in window pixels and
// tested at the cursor), which the search cannot do without. Aim: within
// 16 ms a move.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>

#include "bench_support.h"
#include "steelset/steelset.h"
#include "structure/steel_pillar_command.h"
#include "structure/steel_sections.h"
#include "structure_hover.h"

namespace {

using namespace structure_hover;

constexpr HWND kWindow = 0x6d74;
constexpr int kPillars = 1000;
constexpr int kRowPillars = 50;

// Pillar n: an H-section 30 high and 20 wide about its point, in rows
// beside the walls.
DPT PillarPoint(int n) { return DPT{2100.0 + n % kRowPillars * 40.0, n / kRowPillars * 40.0}; }

bool AddPillars() {
    for (int n = 0; n < kPillars; ++n) {
        B_STEEL param{};
        param.kind = steel_sections::kH;
        const double sizes[5] = {30, 20, 2, 3, 1};
        for (int k = 0; k < 5; ++k) param.sizes[k] = sizes[k];
        param.position = PillarPoint(n);
        steel_sections::SteelOutline out{};
        steel_sections::MakeHOutline(param, H_FIG{}, &out);
        // The outline's own frame moved so that its box is centred on the
        // pillar's point.
        const DPT at = param.position;
        for (int k = 0; k < out.line_count; ++k) {
            out.lines[k].x1 += at.x - 10;
            out.lines[k].x2 += at.x - 10;
            out.lines[k].y1 += at.y + 15;
            out.lines[k].y2 += at.y + 15;
        }
        for (int k = 0; k < out.circle_count; ++k) {
            out.arcs[k].x += at.x - 10;
            out.arcs[k].y += at.y + 15;
        }
        if (CSteelList().MakePillar(&param, out.lines, out.arcs) != 1) return false;
    }
    return true;
}

// Every line and arc of every pillar tested at `at`, as shown; the hits.
int FigureTests(POINT at) {
    CZemInfo zem;
    int hits = 0;
    for (int32_t i = 0; i < CSteelList::No; ++i) {
        const STEEL& s = CSteelList::data[i];
        hits += PickHits(zem, at, s.lines, s.counts.line_count, s.circles, s.counts.circle_count);
    }
    return hits;
}

void BM_SteelDeleteHover(benchmark::State& state) {
    WallScene scene(kWindow, "steelhover");
    if (!scene.ok) return state.SkipWithError("stores or walls missing");
    if (!AddPillars()) return state.SkipWithError("pillars refused");
    scene.painter.GetDataFromList();
    const ActiveDrawing active(kWindow, "steel_hover_bench.zem");

    CSteelPillarCommand cmd;
    if (cmd.Start(CSteelPillarCommand::kDelete) != 1) return state.SkipWithError("no start");
    // The last pillar's upper flange, and a point between the walls and the
    // pillars, in window pixels.
    const DPT last = PillarPoint(kPillars - 1);
    const std::array<POINT, 2> points = {Shown(DPT{last.x, last.y + 15}), Shown(DPT{2050, 1000})};
    const Rounds rounds = TimeMoves(
        state, cmd, points, [] { return CWorkList::data.pos.count[kSingleLines] == 0; },
        "the point off the pillars marked one", [&points](int i) { return FigureTests(points[i]); });
    if (rounds.fault != nullptr) return;
    if (rounds.found == 0) return state.SkipWithError("the yardstick hit no figure");
    cmd.OnMouse(512, 0, points[0].x, points[0].y);
    if (CSteelPillarCommand::stl_hover != kPillars - 1) return state.SkipWithError("the hover missed the last pillar");
    CountRatio(state, "move", rounds.whole, rounds.yard);
    cmd.Release();
    CSteelList().FreeMemory();
}
BENCHMARK(BM_SteelDeleteHover)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(bench::Iterations(50));

}  // namespace
