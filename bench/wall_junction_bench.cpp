// The commit of one wall that ends on another wall's end, among 10,000
// walls and 1,000,000 lines: the wall appended and packed, its junctions
// resolved (the search, the fit, both walls renewed), the display list
// rebuilt, and the undo step of the new wall with the neighbour it refitted.
// Yardstick in the same iterations: CDisplayList::GetDataFromList of the
// same drawing alone. Aim: within 1.5 times; a search over all walls for
// every junction, or a rebuild per pair, would show as a larger ratio. Each
// iteration takes the new wall out and gives the neighbour its end back,
// untimed. A quick run takes a fiftieth of the lines.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>

#include "BundleObj/BundleObj.h"
#include "UndoStack/UndoStack.h"
#include "bench_support.h"
#include "drawset/drawdata.h"
#include "shared_stores.h"
#include "viewset_bench_support.h"
#include "wall_drawing.h"
#include "wall/wall_command.h"
#include "wall/wall_command_state.h"
#include "wall/wall_commands.h"
#include "wall/wall_junction_undo.h"
#include "wallset/wallset.h"
#include "zeminfo/zeminfo.h"

namespace {

using namespace wall_drawing;

constexpr HWND kWindow = 0x6d73;

struct Work : CWorkList {
    using CWorkList::AllocateObjMemory;
};

void BM_WallCommitAtAJunction(benchmark::State& state) {
    bench::SharedStores stores;
    bench::UseOneGroupWindow(1000, 1000, kWindow);
    Painter painter;
    CWorkList work;
    if (!LinesInStores(painter, work, "walljoin")) return state.SkipWithError("stores missing");
    for (int n = 0; n < kWalls; ++n) {
        if (!AddWall(RowWall(n))) return state.SkipWithError("walls refused");
    }
    painter.GetDataFromList();
    const ActiveDrawing active(kWindow, "wall_junction_bench.zem");

    // The new wall turns up from the end of a wall far down the list.
    const long neighbour = kWalls - kRowWalls / 2;
    const DPT corner = CWallList::data[neighbour].param.end;
    WALL kept;
    std::memcpy(&kept, &CWallList::data[neighbour], sizeof(WALL));
    wall_command::Shared().wall_cmd = CWallCommand::kCreate;
    CWorkList::data.mode = CWallCommand::kCreate;

    double whole = 0, yard = 0;
    for (auto _ : state) {
        CWallCommand cmd;
        auto t0 = Clock::now();
        if (!AddWall(Wall(corner, {corner.x, corner.y + 8}))) return state.SkipWithError("wall refused");
        const long made = CWallList::No - 1;
        CBundleObject().PackByWall(made);
        cmd.ResolveJunctions(made);
        painter.GetDataFromList();
        {
            Work record;
            OBJ_NO counts{};
            counts.no[kObjWall] = 1;
            if (record.AllocateObjMemory(&counts) != 1) return state.SkipWithError("no undo store");
            std::memset(&CWorkList::data.pos, 0, sizeof CWorkList::data.pos);
            std::memcpy(CWorkList::obj.blk1[kObjWall], &CWallList::data[made], sizeof(WALL));
            CWorkList::obj.num[kObjWall] = 1;
            CUndoStack().RecordData1(1);
            AddJunctionNeighboursToUndo();
            record.FreeObjMemory();
        }
        auto t1 = Clock::now();
        const STRAIGHT_SIDE body = CWallList::data[neighbour].frame[0].straight;
        if (!(std::fabs(body.lines[0].x2 - (corner.x - 1)) < 1e-9))
            return state.SkipWithError("the neighbour was not mitred");

        // Untimed: the new wall out, the neighbour's end back.
        CUndoStack().FreeMemory();
        CWallList().Delete(made);
        std::memcpy(&CWallList::data[neighbour], &kept, sizeof(WALL));

        auto t2 = Clock::now();
        painter.GetDataFromList();
        auto t3 = Clock::now();

        whole += Ms(t0, t1);
        yard += Ms(t2, t3);
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    CountRatio(state, "commit", whole, yard);
    wall_command::Shared().wall_cmd = 0;
    CWorkList::data.mode = 0;
    work.FreeMemory();
}
BENCHMARK(BM_WallCommitAtAJunction)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(bench::Iterations(5));

}  // namespace
