// The large drawing opened and fitted with a row of hatched squares added to
// it: what the cases that measure a command's mouse over many hatchings
// (dimension_mouse, hatch_mouse, ruler_hover) share.
#pragma once

#include <benchmark/benchmark.h>

#include <QWidget>

#include <cstring>
#include <functional>
#include <vector>

#include "app/app_bench.h"
#include "bench_support.h"
#include "hatchset/hatchset.h"
#include "viewset/viewset.h"

namespace app_bench {

// The row of squares: `count` of side `side` from (0, y), `pitch` apart
// along x, each hatched with the lines `pattern(x, y)` gives for the square
// whose lower left corner is (x, y), as pattern `kind` named `name`.
struct HatchedSquares {
    int count;
    double pitch;
    double y;
    double side;
    int kind;
    const char* name;  // empty for none
    std::function<std::vector<LINE>(double x, double y)> pattern;
};

// The squares added to the hatching list; false when one was refused.
inline bool AddHatchedSquares(const HatchedSquares& row) {
    const double s = row.side;
    for (int n = 0; n < row.count; ++n) {
        const double x = n * row.pitch, y = row.y;
        std::vector<LINE> boundary = {bench::Line(x, y, x + s, y), bench::Line(x + s, y, x + s, y + s),
                                      bench::Line(x + s, y + s, x, y + s), bench::Line(x, y + s, x, y)};
        std::vector<LINE> pattern = row.pattern(x, y);
        HATCH h{};
        h.head.pattern = row.kind;
        std::strncpy(h.head.text, row.name, sizeof h.head.text - 1);
        h.loops.loop_count = 1;
        h.loops.line_marks[1] = 4;
        h.boundary_line_count = static_cast<int32_t>(boundary.size());
        h.boundary_lines = boundary.data();
        h.line_count = static_cast<int32_t>(pattern.size());
        h.lines = pattern.data();
        if (CHatchingList().MakeHatching(&h) != 1) return false;
    }
    return true;
}

// Whether a displayed line or circle lies under window point c.
inline bool TouchesLineOrCircle(CDisplayList& view, POINT c) {
    LINE line{};
    CIRL circle{};
    return view.GetNearLine(c, &line) == 1 || view.GetNearCircle(c, &circle) == 1;
}

// "big" opened with its whole extent fitted into the window and the
// squares of `row` as its only hatchings, and when `empty` is given a point
// of the window where no line or circle is under the cursor; null with the
// reason set when any of it failed.
inline QWidget* OpenFittedWithHatchings(benchmark::State& state, const HatchedSquares& row, POINT* empty = nullptr) {
    Program& p = TheProgram();
    if (!p.ready) {
        state.SkipWithError("korvo did not start or the drawing is missing");
        return nullptr;
    }
    QWidget* window = OpenFitted(p);
    if (window == nullptr) {
        state.SkipWithError("the drawing did not open and paint");
        return nullptr;
    }
    // The drawing has none of its own; a case before may have left its own.
    CHatchingList().FreeMemory();
    if (!AddHatchedSquares(row)) {
        state.SkipWithError("the hatchings could not be added");
        return nullptr;
    }
    if (empty != nullptr && !EmptyPaper(window, TouchesLineOrCircle, empty)) {
        state.SkipWithError("no empty paper in the window");
        return nullptr;
    }
    return window;
}

// The yardstick: each iteration one search for a displayed line at a point
// of the 3 x 3 pixels about `at`.
inline void NearLineAround(benchmark::State& state, POINT at) {
    CDisplayList view;
    int k = 0;
    for (auto _ : state) {
        ++k;
        LINE line{};
        benchmark::DoNotOptimize(view.GetNearLine(POINT{at.x + k % 3 - 1, at.y + (k / 3) % 3 - 1}, &line));
    }
}

}  // namespace app_bench
