// The wall and fitting commands' mouse moves on the large drawing
// (big_drawing.h: 10,000 walls among 1,000,000 lines), korvo's main frame
// started in this process on the Qt window layer, offscreen, the whole
// drawing fitted into the window so that every line is displayed. Each
// iteration is one mouse move through the mode dispatcher over empty
// paper, and what the window system does with what it drew; there every
// search walks all the walls and finds none:
// - 606's side band, the guide's two points taken: the outline laid again
//   on the cursor's side;
// - 607's hover: the walls' pickable figures tested against the cursor;
// - 616's opening band: the wall holding the cursor sought, the band drawn
//   free of any wall;
// - 629's position band, a door's sizes taken: the wall under the cursor
//   sought, then the displayed line near it, the outline carried there.
// Yardstick in the same run: one search for a displayed line at the same
// point, the walk every hover relies on. Aim: within 16 ms each.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QWidget>

#include <cstring>

#include "app/app_bench.h"
#include "app/hatched_drawing.h"
#include "fitting/fitting_command.h"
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

// "big" opened and fitted with no hatchings (it has none of its own; any a
// case before left are dropped), and a point of the window where no line
// or circle is under the cursor; null with the reason set when that failed.
QWidget* OpenFittedOnEmptyPaper(benchmark::State& state, POINT* at) {
    return OpenFittedWithHatchings(state, HatchedSquares{0, 0, 0, 0, 0, "", {}}, at);
}

// Each iteration one move of the drawing window's mouse in small steps
// about `at`, through the dispatcher, and the events it left.
void MovesAround(benchmark::State& state, POINT at) {
    int k = 0;
    for (auto _ : state) {
        ++k;
        Mouse(CModeDispatcher::kMove, POINT{at.x + k % 3 - 1, at.y + (k / 3) % 3 - 1});
        QApplication::processEvents();
    }
}

void Click(POINT at) {
    Mouse(CModeDispatcher::kMove, at);
    Mouse(CModeDispatcher::kLeftClick, at);
    QApplication::processEvents();
}

// 606 or 616 started with its dialog decided by `payload`.
template <typename Payload>
void StartDecided(int id, const Payload& payload) {
    CModeDispatcher().StartCommand(id);
    DDE_BUF decide = DialogRecord(id, CWallCommand::kDecide, &payload, sizeof payload);
    CModeDispatcher().DispatchEvent(id, &decide);
}

WALL_DECIDE WallDecide(double thickness, double offset, double finish) {
    WALL_DECIDE d{};
    std::strcpy(d.params.kind, "SRC");
    d.params.thickness = thickness;
    d.params.offset = offset;
    d.params.finish1 = d.params.finish2 = finish;
    return d;
}

void BM_WallSideBand(benchmark::State& state) {
    const ClosesDrawing closes;
    POINT at{};
    QWidget* window = OpenFittedOnEmptyPaper(state, &at);
    if (window == nullptr) return;
    // The guide along the window's top, far above everything the drawing
    // holds; the body laid towards the cursor below it.
    StartDecided(CWallCommand::kCreate, WallDecide(150, 0, 20));
    if (wall_command::Shared().wall_step != 2) return state.SkipWithError("the wall's parameters were not taken");
    const int y = 40;
    Click(POINT{window->width() / 4, y});
    Click(POINT{window->width() * 3 / 4, y});
    if (wall_command::Shared().wall_step != 4) return state.SkipWithError("the side band did not begin");
    MovesAround(state, POINT{window->width() / 2, y + 30});
    if (wall_command::Shared().wall_step != 4) state.SkipWithError("the side band ended");
    CModeDispatcher().StartCommand(kEsc);
}
BENCHMARK(BM_WallSideBand)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_WallDeleteHover(benchmark::State& state) {
    const ClosesDrawing closes;
    POINT at{};
    if (OpenFittedOnEmptyPaper(state, &at) == nullptr) return;
    CModeDispatcher().StartCommand(CWallCommand::kDelete);
    if (wall_command::Shared().wall_cmd != CWallCommand::kDelete) return state.SkipWithError("the command did not start");
    MovesAround(state, at);
    if (wall_command::Shared().hover_on != 0) state.SkipWithError("the hover found a wall on empty paper");
    state.counters["walls"] = CWallList::No;
    CModeDispatcher().StartCommand(kEsc);
}
BENCHMARK(BM_WallDeleteHover)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_OpeningBand(benchmark::State& state) {
    const ClosesDrawing closes;
    POINT at{};
    if (OpenFittedOnEmptyPaper(state, &at) == nullptr) return;
    B_OPEN opening{};
    opening.width = 900;
    opening.base_point = 957;
    opening.sill = 1;
    StartDecided(CWallCommand::kOpening, opening);
    if (wall_command::Shared().wall_step != 2) return state.SkipWithError("the opening's parameters were not taken");
    MovesAround(state, at);
    if (wall_command::Shared().wall_step != 2) state.SkipWithError("the band ended");
    state.counters["walls"] = CWallList::No;
    CModeDispatcher().StartCommand(kEsc);
}
BENCHMARK(BM_OpeningBand)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FittingPositionBand(benchmark::State& state) {
    const ClosesDrawing closes;
    POINT at{};
    if (OpenFittedOnEmptyPaper(state, &at) == nullptr) return;
    CModeDispatcher().StartCommand(CFittingCommand::kCreate);
    // A single door of 800 with its jambs and steps.
    B_ARCOBJ door{};
    door.kind_word = 0;
    door.base_point = 956;
    const double frame[5] = {50, 40, 100, 30, 30};
    std::memcpy(door.frame_sizes, frame, sizeof frame);
    door.leaf_sizes[0] = 800;
    DDE_BUF take = DialogRecord(CFittingCommand::kCreate, CFittingCommand::kDecide, &door, sizeof door);
    CModeDispatcher().DispatchEvent(CFittingCommand::kCreate, &take);
    if (CFittingCommand::fit_step != 2) return state.SkipWithError("the door's sizes were not taken");
    MovesAround(state, at);
    if (CFittingCommand::fit_step != 2 || CFittingCommand::fit_index != -1)
        state.SkipWithError("the band left its step or found a wall on empty paper");
    state.counters["lines_shown"] = CDisplayList::data.count[1];
    state.counters["walls"] = CWallList::No;
    CModeDispatcher().StartCommand(kEsc);
}
BENCHMARK(BM_FittingPositionBand)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_WallMouseYardstickNearLine(benchmark::State& state) {
    const ClosesDrawing closes;
    POINT at{};
    if (OpenFittedOnEmptyPaper(state, &at) == nullptr) return;
    NearLineAround(state, at);
    state.counters["lines_shown"] = CDisplayList::data.count[1];
}
BENCHMARK(BM_WallMouseYardstickNearLine)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
