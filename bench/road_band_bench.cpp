// One mouse move of 1050's rubber line and hover mark over the wall drawing
// (10,000 walls among 1,000,000 lines) with 1,000 polylines beside it and
// 100 clothoids, the chain begun at the first polyline's start,
// alternating between that polyline's first piece (marked) and a point on
// no figure. Yardstick in the same iterations: the pick tests the move
// cannot do without at the same two points, the display list's nearest
// line and nearest circle (CDisplayList::GetNearLine, GetNearCircle) and
// the polyline that touches the chain's end tested at the cursor. Aim:
// within 1.5 times the yardstick, and under 16 ms a move.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench_support.h"
#include "civil/road_mark_command.h"
#include "clothoidset/clothoidset.h"
#include "polyset/polyset.h"
#include "structure_hover.h"

namespace {

using namespace structure_hover;

constexpr HWND kWindow = 0x6d75;
constexpr int kPolylines = 1000;
constexpr int kClothoids = 100;
constexpr int kRow = 20;

// Polyline n: three pieces of 5 in a zigzag, in rows left of the walls,
// where the window shows them.
DPT PolylineStart(int n) { return DPT{-480.0 + n % kRow * 22.0, -480.0 + n / kRow * 19.0}; }

bool AddPolylines() {
    for (int n = 0; n < kPolylines; ++n) {
        const DPT p = PolylineStart(n);
        DPT v[4] = {p, {p.x + 5, p.y + 5}, {p.x + 10, p.y}, {p.x + 15, p.y + 5}};
        POLY poly{};
        poly.count = 4;
        poly.points = v;
        if (CPolyList().MakePolyline(&poly) != 1) return false;
    }
    static DPT points[CClosoidList::kMaxPoints];
    for (int n = 0; n < kClothoids; ++n) {
        CLOSOID c{};
        // R 10 mm, A 20 mm, L 40 mm (the curve's values are metres).
        c.head.curve = CLOSOID_CURVE{0.01, 0.02, 0.04, 50};
        c.head.reference = DPT{4200.0 + n % 10 * 60.0, n / 10 * 60.0};
        c.points = points;
        LINE direction{};
        if (CClosoidList().MakeClosoid(&direction, &c) != 1 || CClosoidList().MakeClosoid(&c) != 1) return false;
    }
    return true;
}

// The pick tests at `at`: the nearest line and circle of the display list,
// and the first polyline shown in window pixels and tested there.
class Picks : public CDrawData {
public:
    int At(POINT at) {
        LINE line{};
        CIRL circle{};
        const POLY& p = CPolyList::data[0];
        std::vector<DPT> shown(static_cast<size_t>(p.count));
        POLY d = p;
        d.points = shown.data();
        CZemInfo zem;
        const int polyline = zem.BasToDspPolyline(&p, &d) == 1 && zem.IsPolyline(at, &d) != 0 ? 1 : 0;
        return GetNearLine(at, &line) + GetNearCircle(at, &circle) + polyline;
    }
};

void BM_RoadBandMove(benchmark::State& state) {
    WallScene scene(kWindow, "roadband");
    if (!scene.ok) return state.SkipWithError("stores or walls missing");
    if (!AddPolylines()) return state.SkipWithError("polylines or clothoids refused");
    scene.painter.GetDataFromList();
    const ActiveDrawing active(kWindow, "road_band_bench.zem");
    // The user's end-point snap within 5 pixels.
    const B_SNAP snap = CZemInfo::b_snap;
    const int16_t reach = CDisplayList::R_CROSS;
    CZemInfo::b_snap = B_SNAP{};
    CZemInfo::b_snap.end = 1;
    CDisplayList::R_CROSS = 5;

    CRoadScaleCommand cmd;
    if (cmd.Start(CRoadScaleCommand::kCommand) != 1) return state.SkipWithError("no start");
    const RoadMarkParameters p{10, 2, 2.5, 2.5, 0};
    if (cmd.ApplyParameters(p) != 1) return state.SkipWithError("parameters refused");
    const POINT start = Shown(PolylineStart(0));
    cmd.OnMouse(513, 0, start.x, start.y);
    if (CRoadScaleCommand::Step() != CRoadScaleCommand::kStepChain) {
        CZemInfo::b_snap = snap;
        CDisplayList::R_CROSS = reach;
        return state.SkipWithError("no start point");
    }
    const DPT s = PolylineStart(0);
    const std::array<POINT, 2> points = {Shown(DPT{s.x + 2, s.y + 2}), Shown(DPT{-10, 300})};
    Picks picks;
    const Rounds rounds = TimeMoves(
        state, cmd, points, [] { return CRoadScaleCommand::Feedback().Count(CFeedback::kKept) == 0; },
        "the point off the figures marked one", [&](int i) { return picks.At(points[i]); });
    CZemInfo::b_snap = snap;
    CDisplayList::R_CROSS = reach;
    if (rounds.fault != nullptr) return;
    if (rounds.found == 0) return state.SkipWithError("the yardstick hit no line");
    cmd.OnMouse(512, 0, points[0].x, points[0].y);
    if (CRoadScaleCommand::Feedback().Count(CFeedback::kKept) != 1) {
        return state.SkipWithError("the hover missed the first polyline");
    }
    CountRatio(state, "move", rounds.whole, rounds.yard);
    cmd.Release();
    CPolyList().FreeMemory();
    CClosoidList().FreeMemory();
}
BENCHMARK(BM_RoadBandMove)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(bench::Iterations(50));

}  // namespace
