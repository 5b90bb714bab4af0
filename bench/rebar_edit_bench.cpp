// The reinforcing-bar module's heavy steps.
// - BM_RebarFrameLayout: a mesh at a pitch of 10 laid in a frame 10,000 by
//   10,000 entered by points (1,998 bars), from "実行" to the end of the
//   commit (the bar lines through the work file, one bar record, its undo
//   step, the bars drawn). Yardstick in the same iterations: the frame's
//   CFrameLine::GetCrsPoint for the same lines and CRebarList::MakeRcbone
//   of the same record, alone. Aim: within 1.5 times.
// - BM_RebarStretchHover: one mouse move of the stretch's first step over
//   10,000 bars beside the wall drawing (10,000 walls among 1,000,000
//   lines), alternating between the last bar and a point on none, so that
//   every move looks through every bar. Yardstick in the same iterations:
//   the pick test of every bar line at the same two points alone. Aim:
//   within 1.5 times, and under 16 ms a move.
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cmath>
#include <cstring>
#include <vector>

#include "RebarList/RebarList.h"
#include "UndoStack/UndoStack.h"
#include "bench_support.h"
#include "framelines/framelines.h"
#include "part_scene.h"
#include "rebar/rebar_command.h"
#include "shared/module_record.h"

namespace {

using namespace structure_hover;
using part_scene::Scene;

constexpr HWND kWindow = 0x7262;

int DecideMesh(double pitch) {
    B_RCBDECIDE v{};
    v.bar.layout = 0;
    v.bar.show = 1;  // a mesh
    v.bar.angle = 0;
    v.bar.pitch = pitch;
    return SendToModule<CRebarCommand>(CRebarCommand::kInFrame, CRebarCommand::kDecide, &v, sizeof v);
}

// The frame's corners clicked, the loop closed on the first.
void EnterFrame(CRebarCommand& module, const std::array<DPT, 4>& corners) {
    for (size_t k = 0; k <= corners.size(); ++k) {
        const POINT at = Shown(corners[k % corners.size()]);
        module.OnMouse(WM_MOUSEMOVE, 0, at.x, at.y);
        module.OnMouse(WM_LBUTTONDOWN, 0, at.x, at.y);
    }
}

// The stored record's arrays held by vectors, to be stored again.
struct RecordCopy {
    RCBONE record{};
    std::vector<LINE> lines;
    std::vector<CIRL> circles;
    std::vector<RCB_ITEM> items;
    explicit RecordCopy(const RCBONE& r)
        : record(r), lines(r.lines, r.lines + r.line_count), circles(r.circles, r.circles + r.circle_count),
          items(r.items, r.items + r.item_count) {
        record.lines = lines.empty() ? nullptr : lines.data();
        record.circles = circles.empty() ? nullptr : circles.data();
        record.items = items.data();
    }
};

void BM_RebarFrameLayout(benchmark::State& state) {
    bench::SharedStores stores;
    CWorkList work;
    if (!bench::MapEditingStores(work, "rebarlayout", 100000)) return state.SkipWithError("stores missing");
    bench::UseOneGroupWindow(1000, 1000, kWindow);
    CRasterSurface surface{1000, 1000};
    SetWindowSurface(kWindow, &surface);
    const ActiveDrawing active(kWindow, "rebar_layout_bench.zem");
    CRebarList().FreeMemory();
    CFrameLine().Clear();
    ResetRebarHooks();
    const std::array<DPT, 4> corners = {DPT{0, 0}, DPT{10000, 0}, DPT{10000, 10000}, DPT{0, 10000}};
    CRebarCommand module;
    double whole = 0, yard = 0;
    int bars = 0;
    for (auto _ : state) {
        if (module.Start(CRebarCommand::kInFrame) != 1) return state.SkipWithError("no start");
        module.OnPopup(CRebarCommand::kByPointsItem);
        if (DecideMesh(10) != 1) return state.SkipWithError("the decide was refused");
        EnterFrame(module, corners);
        const auto t0 = Clock::now();
        const int laid = module.OnPopup(CRebarCommand::kExecuteItem);
        const auto t1 = Clock::now();
        if (laid != 1 || CRebarList::No != 1) return state.SkipWithError("nothing laid");
        // The same lines through the same frame, entered again (the layout
        // lets it go), and the same record stored again.
        RecordCopy copy(CRebarList::data[0]);
        if (DecideMesh(10) != 1) return state.SkipWithError("the decide was refused");
        EnterFrame(module, corners);
        CFrameLine frame;
        frame.GetFrameExtent();
        const auto t2 = Clock::now();
        int crossings = 0;
        for (const RCB_ITEM& item : copy.items) {
            LINE across = item.lines[0];
            const double dx = across.x2 - across.x1, dy = across.y2 - across.y1;
            across.x1 -= dx, across.y1 -= dy, across.x2 += dx, across.y2 += dy;
            DPT found[100];
            crossings += frame.GetCrsPoint(&across, found, 100);
        }
        CRebarList().MakeRcbone(&copy.record);
        const auto t3 = Clock::now();
        benchmark::DoNotOptimize(crossings);
        bars = copy.record.item_count;
        whole += Ms(t0, t1);
        yard += Ms(t2, t3);
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
        if (crossings != 2 * copy.record.item_count) return state.SkipWithError("the yardstick missed the frame");
        module.Cancel();
        CRebarList().FreeMemory();
        CFrameLine().Clear();
        CUndoStack::FreeMemory(kWindow);
    }
    state.counters["bars"] = bars;
    CountRatio(state, "layout", whole, yard);
    module.Release();
    SetWindowSurface(kWindow, nullptr);
    CRebarList().FreeMemory();
    CUndoStack::FreeMemory(kWindow);
    work.FreeMemory();
}
BENCHMARK(BM_RebarFrameLayout)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(bench::Iterations(20));

constexpr int kBars = 10000;
constexpr int kRowBars = 100;

// Bar n: one straight bar 30 long in rows beside the walls.
LINE BarLine(int n) {
    const double x = 2100.0 + n % kRowBars * 40.0, y = n / kRowBars * 20.0;
    return bench::Line(x, y, x + 30, y);
}

bool AddBars() {
    for (int n = 0; n < kBars; ++n) {
        RCB_ITEM item{};
        item.line_count = 1;
        item.lines[0] = BarLine(n);
        RCBONE bar{};
        bar.head.layout = 1;
        bar.item_count = 1;
        bar.items = &item;
        if (CRebarList().MakeRcbone(&bar) != 1) return false;
    }
    return true;
}

int BarTests(POINT at) {
    CZemInfo zem;
    int hits = 0;
    for (int32_t b = 0; b < CRebarList::No; ++b) {
        const RCBONE& bar = CRebarList::data[b];
        for (int32_t i = 0; i < bar.item_count; ++i) hits += PickHits(zem, at, bar.items[i].lines, 1);
    }
    return hits;
}

void BM_RebarStretchHover(benchmark::State& state) {
    Scene scene(kWindow, "rebarhover", "rebar_hover_bench.zem");
    if (!scene.walls.ok) return state.SkipWithError("stores or walls missing");
    if (!AddBars()) return state.SkipWithError("bars refused");
    scene.walls.painter.GetDataFromList();
    ResetRebarHooks();
    CRebarCommand cmd;
    if (cmd.Start(CRebarCommand::kStretch) != 1) return state.SkipWithError("no start");
    const LINE last = BarLine(kBars - 1);
    const std::array<POINT, 2> points = {Shown(DPT{last.x1 + 15, last.y1}), Shown(DPT{2050, 1000})};
    const Rounds rounds = TimeMoves(
        state, cmd, points, [] { return true; }, "", [&points](int i) { return BarTests(points[i]); });
    if (rounds.fault != nullptr) return;
    if (rounds.found == 0) return state.SkipWithError("the yardstick hit no bar");
    CountRatio(state, "move", rounds.whole, rounds.yard);
    cmd.Release();
}
BENCHMARK(BM_RebarStretchHover)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(bench::Iterations(50));

}  // namespace
