// What the structure cases of korvo_bench that move the mouse over the wall
// drawing share: the drawing of wall_drawing.h made in the stores and shown
// in one group's window, the window point of a base point, the pick test of
// an element's figures that the hover cases take as their yardstick, and
// the timed rounds of one move to each of two points against a yardstick
// at the same points.
#pragma once

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>

#include "shared/command_shared.h"
#include "shared_stores.h"
#include "viewset_bench_support.h"
#include "wall_drawing.h"
#include "workset/workset.h"
#include "zeminfo/zeminfo.h"

namespace structure_hover {

using namespace wall_drawing;

// The wall drawing in the stores named after `tag`, shown in `window`; ok
// once every store and wall is made. The walls and the work buffer are
// freed with it.
struct WallScene {
    bench::SharedStores stores;
    Painter painter;
    CWorkList work;
    bool ok = false;

    WallScene(HWND window, const char* tag) {
        bench::UseOneGroupWindow(1000, 1000, window);
        if (!LinesInStores(painter, work, tag)) return;
        for (int n = 0; n < kWalls; ++n) {
            if (!AddWall(RowWall(n))) return;
        }
        ok = true;
    }
    ~WallScene() {
        CWallList().FreeMemory();
        work.FreeMemory();
    }
    WallScene(const WallScene&) = delete;
    WallScene& operator=(const WallScene&) = delete;
};

// The window point of a base point.
inline POINT Shown(const DPT& base) {
    const DPT w = command_shared::ToWindow(base, 0);
    return POINT{static_cast<LONG>(w.x), static_cast<LONG>(w.y)};
}

// An element's lines and circles shown in window pixels and tested at
// `at` as a pick tests them; the figures hit.
inline int PickHits(CZemInfo& zem, POINT at, const LINE* lines, int32_t line_count, const CIRL* circles = nullptr,
                    int32_t circle_count = 0) {
    int hits = 0;
    for (int32_t k = 0; k < line_count; ++k) {
        const LINE shown = command_shared::ToWindow(lines[k]);
        DPT end{};
        hits += zem.IsLine(at, &shown, &end) != 0 ? 1 : 0;
    }
    for (int32_t k = 0; k < circle_count; ++k) {
        const CIRL shown = command_shared::ToWindow(circles[k]);
        hits += zem.IsCircle(at, &shown) != 0 ? 1 : 0;
    }
    return hits;
}

// The sums of the rounds: the moves' time and the yardstick's, in ms a
// move, and what the yardstick found; `fault` the reason a round failed.
struct Rounds {
    double whole = 0, yard = 0;
    int found = 0;
    const char* fault = nullptr;
};

// Each iteration one move of `cmd` to each of `points`, timed (the
// iteration's manual time is one move's), then `sound()` asked (false
// skips the case with `fault` and ends the rounds), then `yardstick(i)` at points i = 0 and 1,
// timed apart.
template <class Command, class Sound, class Yardstick>
Rounds TimeMoves(benchmark::State& state, Command& cmd, const std::array<POINT, 2>& points, Sound sound,
                 const char* fault, Yardstick yardstick) {
    Rounds r;
    for (auto _ : state) {
        auto t0 = Clock::now();
        for (const POINT& at : points) cmd.OnMouse(512, 0, at.x, at.y);
        auto t1 = Clock::now();
        if (!sound()) {
            state.SkipWithError(fault);
            r.fault = fault;
            return r;
        }
        auto t2 = Clock::now();
        for (int i = 0; i < 2; ++i) r.found += yardstick(i);
        auto t3 = Clock::now();
        r.whole += Ms(t0, t1) / 2;
        r.yard += Ms(t2, t3) / 2;
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count() / 2);
    }
    return r;
}

}  // namespace structure_hover
