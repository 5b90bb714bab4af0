// The measuring command's hover on the large drawing (big_drawing.h) with
// 2,000 hatchings added, korvo's main frame started in this process on the
// Qt window layer, offscreen, the whole drawing fitted into the window so
// that every line is in the display list. Each iteration is one mouse move
// over empty paper with a tool chosen: the line tools look for a line under
// the cursor through every displayed line, the loop tools preview the next
// figure, the object information asks for the element under the cursor
// through every element list, the point tools seek the navigation point.
// Yardstick in the same run: one search for a displayed line at the same
// point, the walk every hover relies on. Aim: within 16 ms each.
#include <benchmark/benchmark.h>

#include <QWidget>

#include <cstring>
#include <vector>

#include "app/app_bench.h"
#include "big_drawing.h"
#include "bench_support.h"
#include "dimension/ruler_command.h"
#include "hatchset/hatchset.h"

namespace {

using namespace app_bench;

constexpr int kHatchings = 2000;
constexpr int kPatternLines = 10;

// 2,000 squares of 100 mm along the drawing's strip, above its lines, each
// hatched with ten horizontal lines.
bool AddHatchings() {
    for (int n = 0; n < kHatchings; ++n) {
        const double x = n * 500.0, y = 1000;
        std::vector<LINE> boundary = {bench::Line(x, y, x + 100, y), bench::Line(x + 100, y, x + 100, y + 100),
                                      bench::Line(x + 100, y + 100, x, y + 100), bench::Line(x, y + 100, x, y)};
        std::vector<LINE> pattern;
        for (int k = 0; k < kPatternLines; ++k) {
            const double py = y + (k + 0.5) * 10;
            pattern.push_back(bench::Line(x, py, x + 100, py));
        }
        HATCH h{};
        h.head.pattern = 101;
        std::strcpy(h.head.text, "single");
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

bool Touches(CDisplayList& view, POINT c) {
    LINE line{};
    CIRL circle{};
    return view.GetNearLine(c, &line) == 1 || view.GetNearCircle(c, &circle) == 1;
}

// The drawing opened and fitted, the hatchings added, and a point of empty
// paper; null with the reason set when any of it failed.
QWidget* Prepare(benchmark::State& state, POINT* at) {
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
    if (!AddHatchings()) {
        state.SkipWithError("the hatchings could not be added");
        return nullptr;
    }
    if (!EmptyPaper(window, Touches, at)) {
        state.SkipWithError("no empty paper in the window");
        return nullptr;
    }
    return window;
}

void BM_RulerHover(benchmark::State& state) {
    const ClosesDrawing closes;
    POINT at{};
    if (Prepare(state, &at) == nullptr) return;
    ModuleBinding module = BindModule<CRulerCommand>();
    const int menu_id = static_cast<int>(state.range(0));
    if (module.start(menu_id) != 1) return state.SkipWithError("the command did not start");
    HoverAround(state, module, at);
    state.counters["lines_shown"] = CDisplayList::data.count[1];
    state.counters["hatchings"] = CHatchingList::No;
    module.release();
}
// 317 line to line, 320 area, 322 object information, 314 point to point.
BENCHMARK(BM_RulerHover)->Arg(317)->Arg(320)->Arg(322)->Arg(314)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RulerHoverYardstickNearLine(benchmark::State& state) {
    const ClosesDrawing closes;
    POINT at{};
    if (Prepare(state, &at) == nullptr) return;
    CDisplayList view;
    int k = 0;
    for (auto _ : state) {
        ++k;
        LINE line{};
        benchmark::DoNotOptimize(view.GetNearLine(POINT{at.x + k % 3 - 1, at.y + (k / 3) % 3 - 1}, &line));
    }
}
BENCHMARK(BM_RulerHoverYardstickNearLine)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
