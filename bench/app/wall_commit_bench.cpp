// The commit of one wall that ends on another wall's end, on the large
// drawing (big_drawing.h: 10,000 walls among 1,000,000 lines), korvo's
// main frame started in this process on the Qt window layer, offscreen,
// driven through the mode dispatcher. Each iteration starts 606 with a wall
// centred on its guide, clicks the guide's start on the end of a wall far
// down the list and times the click on its end, which commits: the wall
// appended and packed, the corner with the other wall resolved (both walls
// renewed), the display list rebuilt and the undo step recorded. Yardstick
// in the same iterations: CDisplayList::GetDataFromList of the same drawing
// alone. Aim: within 1.5 times; a search over all walls for every
// junction, or a rebuild per pair, shows as a larger ratio. The window
// shows a few centimetres about the corner, so that a click lands within
// the junctions' reach of the other wall's end; the rebuild still walks
// every list. The commit is undone through the program, untimed.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QWidget>

#include <cmath>
#include <cstring>

#include "UndoStack/UndoStack.h"
#include "app/app_bench.h"
#include "bench_support.h"
#include "big_drawing.h"
#include "mode_dispatcher.h"
#include "shared/module_record.h"
#include "viewset/viewset.h"
#include "wall/wall_command.h"
#include "wall/wall_command_state.h"
#include "wall/wall_commands.h"
#include "wallset/wallset.h"

namespace {

using namespace app_bench;

constexpr int kEsc = 323;
constexpr int kUndo = 326;
// The drawing's walls lie 20 apart in rows of 100, each from (x, y) to
// (x + 10, y); the one met is in the last row.
constexpr long kMet = big_drawing::kWalls - 50;

// Within the reach in which the junctions take two ends for one.
bool Near(const DPT& a, const DPT& b) { return std::hypot(a.x - b.x, a.y - b.y) <= 0.08; }

// The same sides (the figures' ids aside: a wall the undo puts back is
// appended again with new ones).
bool SameSides(const WALL& a, const WALL& b) {
    for (int s = 0; s < 2; ++s) {
        for (int k = 0; k < 4; ++k) {
            const LINE p = a.frame[s].straight.lines[k], q = b.frame[s].straight.lines[k];
            if (p.x1 != q.x1 || p.y1 != q.y1 || p.x2 != q.x2 || p.y2 != q.y2) return false;
        }
    }
    return true;
}

// The wall whose sides are those of `wall`, -1 for none.
long FindWall(const WALL& wall) {
    for (long i = 0; i < CWallList::No; ++i)
        if (SameSides(CWallList::data[i], wall)) return i;
    return -1;
}

void BM_WallCommitAtAnEnd(benchmark::State& state) {
    Program& p = TheProgram();
    if (!p.ready) return state.SkipWithError("korvo did not start or the drawing is missing");
    const ClosesDrawing closes;
    const DPT corner{(kMet % 100) * 20.0 + 10, (kMet / 100) * 20.0};
    QWidget* window = OpenShowing(p, corner.x - 15, corner.y - 10, corner.x + 15, corner.y + 15);
    if (window == nullptr) return state.SkipWithError("the drawing did not open and paint");
    const long walls = CWallList::No;
    if (walls != big_drawing::kWalls || !Near(CWallList::data[kMet].param.end, corner))
        return state.SkipWithError("the drawing's walls are not where the case expects them");
    WALL kept;
    std::memcpy(&kept, &CWallList::data[kMet], sizeof kept);
    const POINT start = WindowPoint(corner.x, corner.y), end = WindowPoint(corner.x, corner.y + 10);

    WALL_DECIDE decide{};
    std::strcpy(decide.params.kind, "SRC");
    decide.params.thickness = 2;
    decide.params.offset = 1;
    decide.params.finish1 = decide.params.finish2 = 0.5;
    double commit = 0, yard = 0;
    for (auto _ : state) {
        CModeDispatcher().StartCommand(CWallCommand::kCreate);
        DDE_BUF record = DialogRecord(CWallCommand::kCreate, CWallCommand::kDecide, &decide, sizeof decide);
        CModeDispatcher().DispatchEvent(CWallCommand::kCreate, &record);
        if (wall_command::Shared().wall_step != 2) return state.SkipWithError("the wall's parameters were not taken");
        Mouse(CModeDispatcher::kMove, start);
        Mouse(CModeDispatcher::kLeftClick, start);
        if (wall_command::Shared().wall_step != 3 || !Near(wall_command::Shared().wall_param.start, corner))
            return state.SkipWithError("the guide did not start on the other wall's end");
        Mouse(CModeDispatcher::kMove, end);
        QApplication::processEvents();
        const int steps = CUndoStack::UndoSteps();

        QElapsedTimer t;
        t.start();
        Mouse(CModeDispatcher::kLeftClick, end);
        const double c = Seconds(t);
        if (CWallList::No != walls + 1 || CUndoStack::UndoSteps() != steps + 1)
            return state.SkipWithError("the click made no wall or no undo step");
        if (FindWall(kept) != -1) return state.SkipWithError("the other wall was not fitted");

        t.restart();
        CDisplayList().GetDataFromList();
        const double y = Seconds(t);
        state.SetIterationTime(c);
        commit += c;
        yard += y;

        CModeDispatcher().StartCommand(kEsc);
        CModeDispatcher().StartCommand(kUndo);
        for (int i = 0; i < 10; ++i) QApplication::processEvents();
        if (CWallList::No != walls || FindWall(kept) == -1)
            return state.SkipWithError("the undo did not give the drawing back");
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["commit_ms"] = commit / n * 1e3;
    state.counters["yardstick_ms"] = yard / n * 1e3;
    state.counters["commit_per_yardstick"] = commit / (yard > 0 ? yard : 1e-9);
}
BENCHMARK(BM_WallCommitAtAnEnd)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(bench::Iterations(5));

}  // namespace
