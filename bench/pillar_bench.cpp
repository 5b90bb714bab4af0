// The pillar commands over the wall drawing (10,000 walls among 1,000,000
// lines):
// - one mouse move of 622's following outline, alternating between a point
//   in the last wall (the outline turned onto its centre line) and a point
//   in none, so that every move looks through every wall. Yardstick in the
//   same iterations: the inside test of every wall's frame at the same
//   points alone. Aim: within 16 ms a move.
// - one mouse move of 623's hover with 1,000 pillars beside the walls,
//   alternating between a face of the last pillar and a point on none.
//   Yardstick: the pick test of every pillar figure at the same points.
//   Aim: within 16 ms a move.
// - the batch placement at every crossing of the largest square grid a
//   grid record holds, beside the walls: the window's closing click, which
//   finds the crossings and stores one pillar at each, joined to the walls
//   it meets, in one undo step. Yardstick: the same number of
//   CPillarList::MakePillar calls and one GetDataFromList alone. Aim:
//   within 2 times.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <vector>

#include "BundleObj/BundleObj.h"
#include "UndoStack/UndoStack.h"
#include "bench_support.h"
#include "gridset/gridset.h"
#include "pillarset/pillarset.h"
#include "shared/module_record.h"
#include "shared/pillar_command.h"
#include "structure/pillar_outlines.h"
#include "structure_hover.h"

namespace {

using namespace structure_hover;

constexpr HWND kWindow = 0x6d75;
constexpr int kPillars = 1000;
constexpr int kRowPillars = 50;

struct Payload {
    int32_t batch, shape, automatic;
    B_PILLAR record;
};

B_PILLAR Src(double size) {
    B_PILLAR r{};
    std::strcpy(r.material, "SRC");
    r.size_x = r.size_y = size;
    r.finish = 1;
    return r;
}

int Decide(CPillarCommand& cmd, double size, int batch) {
    Payload p{batch, 1, 1, Src(size)};
    DDE_BUF record = DialogRecord(CPillarCommand::kCreate, CPillarCommand::kDecide, &p, sizeof p);
    return cmd.OnCommand(&record);
}

// The outline of an SRC pillar of `size` centred on `p`.
void Outline(const DPT& p, double size, LINE* lines) {
    CIRL circles[2]{};
    PTDT points[1]{};
    PillarSize s;
    s.w = s.h = size;
    s.offset_x = s.offset_y = size / 2;
    s.finish = 1;
    BuildCentredPillarOutline(PillarKind::kConcrete, PillarShape::kSquare, s, p, 0, lines, circles, points);
}

DPT PillarPoint(int n) { return DPT{2100.0 + n % kRowPillars * 40.0, n / kRowPillars * 40.0}; }

bool AddPillars() {
    for (int n = 0; n < kPillars; ++n) {
        B_PILLAR param = Src(20);
        param.position = PillarPoint(n);
        LINE lines[8]{};
        Outline(param.position, 20, lines);
        if (CPillarList().MakePillar(&param, lines) != 1) return false;
    }
    return true;
}

// The wall drawing; the pillars, grids and the window's history freed with
// it.
struct Drawing : WallScene {
    explicit Drawing(const char* tag) : WallScene(kWindow, tag) {}
    ~Drawing() {
        CPillarList().FreeMemory();
        CStreetList().FreeMemory();
        CUndoStack::FreeMemory(kWindow);
    }
};

void BM_PillarFollowingOutline(benchmark::State& state) {
    Drawing drawing("pillarfollow");
    if (!drawing.ok) return state.SkipWithError("stores or walls missing");
    drawing.painter.GetDataFromList();
    const ActiveDrawing active(kWindow, "pillar_follow_bench.zem");
    CPillarCommand cmd;
    if (cmd.Start(CPillarCommand::kCreate) != 1 || Decide(cmd, 2, 0) != 1) return state.SkipWithError("no start");
    const WALL last = RowWall(kWalls - 1);
    const DPT in{(last.param.start.x + last.param.end.x) / 2, last.param.start.y + 0.5};
    const DPT none{2050, 1000};
    const std::array<POINT, 2> points = {Shown(in), Shown(none)};
    const DPT bases[2] = {command_shared::ToBase(points[0].x, points[0].y, 0),
                          command_shared::ToBase(points[1].x, points[1].y, 0)};
    CBundleObject bundle;
    // Every wall's frame tested at the base point.
    auto inside_tests = [&bases, &bundle](int i) {
        int inside = 0;
        for (int32_t w = 0; w < CWallList::No; ++w) {
            FRAME1 frame{{CWallList::data[w].frame[0].straight, CWallList::data[w].frame[1].straight}};
            inside += bundle.PtInsideFrame(&bases[i], &frame);
        }
        return inside;
    };
    const Rounds rounds = TimeMoves(state, cmd, points, [] { return true; }, nullptr, inside_tests);
    if (rounds.found == 0) return state.SkipWithError("the yardstick found no wall");
    // The outline at the first point lies on the last wall's centre line.
    cmd.OnMouse(512, 0, points[0].x, points[0].y);
    const LINE side = CWorkList::data.line[0];
    const double y1 = side.y1;
    if (std::fabs(y1 - (last.param.start.y - 1)) > 1e-6) return state.SkipWithError("the outline missed the wall");
    CountRatio(state, "move", rounds.whole, rounds.yard);
    cmd.Release();
}
BENCHMARK(BM_PillarFollowingOutline)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(bench::Iterations(50));

void BM_PillarDeleteHover(benchmark::State& state) {
    Drawing drawing("pillarhover");
    if (!drawing.ok) return state.SkipWithError("stores or walls missing");
    if (!AddPillars()) return state.SkipWithError("pillars refused");
    drawing.painter.GetDataFromList();
    const ActiveDrawing active(kWindow, "pillar_hover_bench.zem");
    CPillarCommand cmd;
    if (cmd.Start(CPillarCommand::kDelete) != 1) return state.SkipWithError("no start");
    const DPT last = PillarPoint(kPillars - 1);
    const std::array<POINT, 2> points = {Shown(DPT{last.x + 10, last.y}), Shown(DPT{2050, 1000})};
    CZemInfo zem;
    // Every pillar's lines tested at the point.
    auto line_tests = [&points, &zem](int i) {
        int hits = 0;
        for (int32_t n = 0; n < CPillarList::No; ++n) {
            const PILLAR& p = CPillarList::data[n];
            hits += PickHits(zem, points[i], p.lines, p.line_count);
        }
        return hits;
    };
    const Rounds rounds = TimeMoves(
        state, cmd, points, [] { return CPillarCommand::pil_hover == -1; }, "the point off the pillars marked one",
        line_tests);
    if (rounds.fault != nullptr) return;
    if (rounds.found == 0) return state.SkipWithError("the yardstick hit no figure");
    cmd.OnMouse(512, 0, points[0].x, points[0].y);
    if (CPillarCommand::pil_hover != kPillars - 1) return state.SkipWithError("the hover missed the last pillar");
    CountRatio(state, "move", rounds.whole, rounds.yard);
    cmd.Release();
}
BENCHMARK(BM_PillarDeleteHover)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(bench::Iterations(50));

// The largest square grid of pitch 20 whose figures fit a grid record.
int LargestGrid(B_STREET* s) {
    for (int n = kStreetMaxPitches; n >= 1; --n) {
        *s = B_STREET{};
        s->mark_radius = 2;
        s->pitch_line_offset = 3;
        s->overall_line_offset = 3;
        s->x_pitch_count = s->y_pitch_count = n;
        s->x_side = s->y_side = 956;
        for (int i = 0; i < n; ++i) s->x_pitches[i] = s->y_pitches[i] = 20;
        if (CStreetList::FitsRecord(s) == 1) return n;
    }
    return 0;
}

void BM_PillarBatchAtEveryCrossing(benchmark::State& state) {
    Drawing drawing("pillarbatch");
    if (!drawing.ok) return state.SkipWithError("stores or walls missing");
    B_STREET grid{};
    const int n = LargestGrid(&grid);
    const DPT origin{2100, 0};
    if (n == 0 || CStreetList().MakeStreet(&origin, &grid) != 1) return state.SkipWithError("no grid");
    drawing.painter.GetDataFromList();
    const ActiveDrawing active(kWindow, "pillar_batch_bench.zem");
    const int crossings = (n + 1) * (n + 1);
    const POINT c1 = Shown(DPT{origin.x - 10, origin.y - 10});
    const POINT c2 = Shown(DPT{origin.x + 20.0 * n + 10, origin.y + 20.0 * n + 10});
    std::vector<DPT> points;
    for (int j = 0; j <= n; ++j) {
        for (int k = 0; k <= n; ++k) points.push_back(DPT{origin.x + 20.0 * j, origin.y + 20.0 * k});
    }
    double whole = 0, yard = 0;
    for (auto _ : state) {
        CPillarCommand cmd;
        if (cmd.Start(CPillarCommand::kCreate) != 1 || Decide(cmd, 6, 1) != 1) return state.SkipWithError("no start");
        cmd.OnMouse(513, 0, c1.x, c1.y);
        cmd.OnMouse(512, 0, c2.x, c2.y);
        auto t0 = Clock::now();
        cmd.OnMouse(513, 0, c2.x, c2.y);
        auto t1 = Clock::now();
        if (CPillarList::No != crossings) return state.SkipWithError("not a pillar at every crossing");
        cmd.Release();
        CPillarList().FreeMemory();
        CUndoStack::FreeMemory(kWindow);
        drawing.painter.GetDataFromList();
        auto t2 = Clock::now();
        CPillarList pillars;
        for (const DPT& p : points) {
            B_PILLAR param = Src(6);
            param.position = p;
            LINE lines[8]{};
            Outline(p, 6, lines);
            pillars.MakePillar(&param, lines);
        }
        drawing.painter.GetDataFromList();
        auto t3 = Clock::now();
        CPillarList().FreeMemory();
        drawing.painter.GetDataFromList();
        whole += Ms(t0, t1);
        yard += Ms(t2, t3);
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    state.counters["crossings"] = crossings;
    CountRatio(state, "batch", whole, yard);
}
BENCHMARK(BM_PillarBatchAtEveryCrossing)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(bench::Iterations(5));

}  // namespace
