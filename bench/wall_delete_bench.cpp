// The window delete of 607 over 1,000 of 10,000 walls among 1,000,000
// lines, every tenth of the thousand holding an opening and a door (a
// fitting): from the window's second corner (DeleteWallsInWindow: the
// selection, the openings and fittings taken out, the neighbours renewed,
// the display-list rebuild and the undo step) to its return. Yardstick in
// the same iterations: 1,000 CWallList::Delete and one GetDataFromList
// alone. Aim: within 3 times; a neighbour refit that searched all walls for
// every removed wall would show as a much larger ratio. Each iteration puts
// the removed elements back untimed. A quick run takes a fiftieth of the
// lines.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <vector>

#include "UndoStack/UndoStack.h"
#include "arcset/arcset.h"
#include "bench_support.h"
#include "drawset/drawdata.h"
#include "openset/openset.h"
#include "shared/command_shared.h"
#include "shared_stores.h"
#include "viewset_bench_support.h"
#include "wall_drawing.h"
#include "wall/wall_command.h"
#include "wall/wall_command_state.h"
#include "wall/wall_commands.h"
#include "wallset/wallset.h"
#include "zeminfo/zeminfo.h"

namespace {

using namespace wall_drawing;

constexpr int kDeleted = 1000;  // the first ten rows
constexpr HWND kWindow = 0x6d71;

struct Removed {
    std::vector<WALL> walls;
    std::vector<OPEN> openings;
    std::vector<ARCOBJ> fittings;
};

bool AddOpening(const OPEN& o) {
    FRAME1 frame{{o.frame[0].straight, o.frame[1].straight}};
    return COpenwallList().MakeOpenwall(&o.param, &frame) == 1;
}
bool AddFitting(const ARCOBJ& f) {
    LINE lines[kArcObjFigures];
    const int n = f.counts.line_count;
    for (int k = 0; k < n; ++k) lines[k] = f.lines[k];
    return CArcObjList().MakeArcObject(&f.param, n, lines, 0, nullptr) == 1;
}

// The walls of the drawing (the first kDeleted in rows 0-9), with an
// opening and a door in every tenth of those.
bool AddElements(Removed* kept) {
    for (int n = 0; n < kWalls; ++n) {
        const double x = n % kRowWalls * 20.0, y = n / kRowWalls * 20.0;
        const WALL w = RowWall(n);
        if (!AddWall(w)) return false;
        if (n < kDeleted) kept->walls.push_back(w);
        if (n < kDeleted && n % 10 == 0) {
            OPEN o{};
            o.param.width = 2;
            o.param.sill = 1;
            o.frame[0].straight = Side({x + 2, y}, {x + 4, y}, 1);
            o.frame[1].straight = Side({x + 2, y}, {x + 4, y}, 1.5);
            if (!AddOpening(o)) return false;
            kept->openings.push_back(o);
            ARCOBJ f{};
            f.param.corners[0] = {x + 6, y + 1};
            f.param.corners[1] = {x + 8, y + 1};
            f.param.corners[2] = {x + 8, y - 1};
            f.param.corners[3] = {x + 6, y - 1};
            f.counts.line_count = 4;
            f.lines[0] = Seg(x + 6, y + 1, x + 8, y + 1);
            f.lines[1] = Seg(x + 8, y + 1, x + 8, y - 1);
            f.lines[2] = Seg(x + 8, y - 1, x + 6, y - 1);
            f.lines[3] = Seg(x + 6, y - 1, x + 6, y + 1);
            if (!AddFitting(f)) return false;
            kept->fittings.push_back(f);
        }
    }
    return true;
}

bool PutBack(const Removed& kept) {
    for (const WALL& w : kept.walls)
        if (!AddWall(w)) return false;
    for (const OPEN& o : kept.openings)
        if (!AddOpening(o)) return false;
    for (const ARCOBJ& f : kept.fittings)
        if (!AddFitting(f)) return false;
    return true;
}

void BM_WallWindowDelete(benchmark::State& state) {
    bench::SharedStores stores;
    bench::UseOneGroupWindow(1000, 1000, kWindow);
    Painter painter;
    CWorkList work;
    if (!LinesInStores(painter, work, "walldel")) return state.SkipWithError("stores missing");
    Removed kept;
    if (!AddElements(&kept)) return state.SkipWithError("elements refused");
    painter.GetDataFromList();
    const ActiveDrawing active(kWindow, "wall_delete_bench.zem");

    // Rows 0-9 from the first wall's start to the last one's end.
    const DPT corner1{-1, -2}, corner2{(kRowWalls - 1) * 20.0 + 11, 9 * 20.0 + 2};
    double whole = 0, yard = 0;
    for (auto _ : state) {
        CWallDeleteCommand cmd;
        wall_command::Shared().rect_drag = 0;
        const int32_t walls = CWallList::No;
        auto t0 = Clock::now();
        cmd.DeleteWallsInWindow(corner1, corner2);
        auto t1 = Clock::now();
        if (CWallList::No != walls - kDeleted || COpenwallList::No != 0 || CArcObjList::No != 0)
            return state.SkipWithError("the window took the wrong elements");
        CUndoStack().FreeMemory();
        if (!PutBack(kept)) return state.SkipWithError("put back refused");

        // The yardstick: as many deletes of walls put back, and one rebuild.
        auto t2 = Clock::now();
        CWallList walls_list;
        const long first = CWallList::No - kDeleted;  // the walls put back, each last one moving in here
        for (int k = 0; k < kDeleted; ++k) walls_list.Delete(first);
        painter.GetDataFromList();
        auto t3 = Clock::now();
        if (!PutBack(Removed{kept.walls, {}, {}})) return state.SkipWithError("put back refused");
        painter.GetDataFromList();

        whole += Ms(t0, t1);
        yard += Ms(t2, t3);
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    CountRatio(state, "delete", whole, yard);
    work.FreeMemory();
}
BENCHMARK(BM_WallWindowDelete)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(bench::Iterations(5));

// One mouse move of 607's hover and of 616's opening band over the same
// drawing, alternating between a point on a wall far down the list and a
// point on no wall, so that every move searches the whole wall list and
// marks or unmarks. Aim: within 16 ms a move.
void BM_WallMouseMove(benchmark::State& state) {
    bench::SharedStores stores;
    bench::UseOneGroupWindow(1000, 1000, kWindow);
    Painter painter;
    CWorkList work;
    if (work.AllocateMemory("WorkList.wallmove") != 1) return state.SkipWithError("stores missing");
    Removed kept;
    if (!AddElements(&kept)) return state.SkipWithError("elements refused");
    const int id = static_cast<int>(state.range(0));
    CWallCommand cmd;
    if (cmd.Start(id) != 1) return state.SkipWithError("no start");
    if (id == CWallCommand::kOpening) {
        wall_command::Shared().open_param.width = 2;
        wall_command::Shared().open_param.base_point = 957;
        wall_command::Shared().wall_step = 2;
    }
    // The last wall's face, and a point between the rows, in window pixels.
    const DPT on = command_shared::ToWindow(DPT{(kRowWalls - 1) * 20.0 + 5, (kWalls / kRowWalls - 1) * 20.0 + 1}, 0);
    const DPT off = command_shared::ToWindow(DPT{5, 10}, 0);
    int k = 0;
    for (auto _ : state) {
        const DPT& at = (k++ % 2 == 0) ? on : off;
        cmd.OnMouse(512, 0, static_cast<int>(at.x), static_cast<int>(at.y));
    }
    if (id == CWallCommand::kDelete && wall_command::Shared().hover_wall != kWalls - 1)
        return state.SkipWithError("the hover missed the wall");
    cmd.Release();
    work.FreeMemory();
}
BENCHMARK(BM_WallMouseMove)->ArgName("command")->Arg(CWallCommand::kDelete)->Arg(CWallCommand::kOpening)
    ->Unit(benchmark::kMillisecond)->Iterations(bench::Iterations(50));

}  // namespace
