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
#include "wall/wall_command.h"
#include "wall/wall_junction_undo.h"
#include "wallset/wallset.h"
#include "zeminfo/zeminfo.h"

namespace {

const int32_t kLines = bench::DrawingSize(1000000);
constexpr int kWalls = 10000;
constexpr int kRowWalls = 100;  // walls 20 apart along x, rows 20 apart along y
constexpr HWND kWindow = 0x6d73;

using Clock = std::chrono::steady_clock;
double Ms(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

class Painter : public CDrawData {
public:
    int SaveSingleLine(int n, LINE* r) { return CSingleList::SaveLine(n, r); }
    int EofSingleLine() { return CSingleList::EofLine(); }
};

struct Work : CWorkList {
    using CWorkList::AllocateObjMemory;
};

LINE Seg(double x1, double y1, double x2, double y2) {
    LINE l{};
    l.x1 = x1, l.y1 = y1, l.x2 = x2, l.y2 = y2;
    return l;
}

// A side of the wall from p to q (along x or y), d either side.
STRAIGHT_SIDE Side(DPT p, DPT q, double d) {
    const double len = std::hypot(q.x - p.x, q.y - p.y);
    const double nx = -(q.y - p.y) / len * d, ny = (q.x - p.x) / len * d;
    STRAIGHT_SIDE s{};
    s.lines[0] = Seg(p.x + nx, p.y + ny, q.x + nx, q.y + ny);
    s.lines[1] = Seg(p.x - nx, p.y - ny, q.x - nx, q.y - ny);
    s.lines[2] = Seg(p.x + nx, p.y + ny, p.x - nx, p.y - ny);
    s.lines[3] = Seg(q.x + nx, q.y + ny, q.x - nx, q.y - ny);
    return s;
}

bool AddWall(DPT p, DPT q) {
    B_WALL param{};
    param.start = p, param.end = q, param.thickness = 2, param.offset = 1;
    FRAME1 frame{{Side(p, q, 1), Side(p, q, 1.5)}};
    return CWallList().MakeWall(&param, &frame) == 1;
}

void BM_WallCommitAtAJunction(benchmark::State& state) {
    bench::SharedStores stores;
    bench::UseOneGroupWindow(1000, 1000, kWindow);
    Painter painter;
    CWorkList work;
    if (work.AllocateMemory("WorkList.walljoin") != 1 ||
        painter.CSingleList::AllocateMemory("SingleList.walljoin", 1000, kLines, 1000, 1000, 1000) != 1 ||
        painter.CDisplayList::AllocateMemory("DisplayList.walljoin", 1000, kLines + 200000, 1000, 1000, 1000, 1000,
                                             1000, 1000) != 1) {
        return state.SkipWithError("stores missing");
    }
    {
        SNG_LST& s = CSingleList::data;
        s.pos.count[kSingleLines] = s.pos.page[kSingleLines] = s.pos.window[kSingleLines] = 0;
        LINE batch[100];
        for (int32_t i = 0; i < kLines; i += 100) {
            for (int k = 0; k < 100; ++k) {
                batch[k] = Seg((i + k) % 1000, -100 - (i + k) / 1000 % 500, (i + k) % 1000 + 10, -95);
                batch[k].header.id = i + k;
            }
            painter.SaveSingleLine(100, batch);
            ++s.pos.page[kSingleLines];
        }
        s.pos.count[kSingleLines] = kLines;
        painter.EofSingleLine();
    }
    for (int n = 0; n < kWalls; ++n) {
        const double x = n % kRowWalls * 20.0, y = n / kRowWalls * 20.0;
        if (!AddWall({x, y}, {x + 10, y})) return state.SkipWithError("walls refused");
    }
    painter.GetDataFromList();
    BMDI_WND saved = CZemInfo::b_mdi.wnd[0];
    BMDI_WND& active = CZemInfo::b_mdi.wnd[0];
    std::memset(active.path, 0, sizeof active.path);
    std::strncpy(active.path, "wall_junction_bench.zem", sizeof active.path - 1);
    active.window = kWindow;

    // The new wall turns up from the end of a wall far down the list.
    const long neighbour = kWalls - kRowWalls / 2;
    const DPT corner = CWallList::data[neighbour].param.end;
    WALL kept;
    std::memcpy(&kept, &CWallList::data[neighbour], sizeof(WALL));
    CWallCommand::wall_cmd = CWallCommand::kCreate;
    CWorkList::data.mode = CWallCommand::kCreate;

    double whole = 0, yard = 0;
    for (auto _ : state) {
        CWallCommand cmd;
        auto t0 = Clock::now();
        if (!AddWall(corner, {corner.x, corner.y + 8})) return state.SkipWithError("wall refused");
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
    const double n = static_cast<double>(state.iterations());
    state.counters["commit_ms"] = whole / n;
    state.counters["yardstick_ms"] = yard / n;
    state.counters["commit_per_yardstick"] = whole / std::max(1e-9, yard);
    CZemInfo::b_mdi.wnd[0] = saved;
    CWallCommand::wall_cmd = 0;
    CWorkList::data.mode = 0;
    work.FreeMemory();
}
BENCHMARK(BM_WallCommitAtAJunction)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(bench::Iterations(5));

}  // namespace
