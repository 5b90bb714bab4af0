// One hatching of about 100,000 lines: the single pattern (100) at a fine
// pitch over a boundary of 1,000 edges, an outer polygon of 900 sides with
// ten holes of ten sides, from "ハッチングを実行" (generation, work files,
// the record, MakeHatching, the undo step, the display-list rebuild) to
// the end of the repaint. Yardsticks measured in the same iterations: a
// plain sweep clipper (every swept line against every edge, crossings
// sorted and paired) making the same segments, MakeHatching of the finished
// record alone, one GetDataFromList and one Redraw.
//
// Counters: each part's mean in milliseconds, the generator against the
// clipper (aim: 2 or less) and the whole against the sum of the yardsticks
// (aim: 1.5 or less).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <vector>

#include "UndoStack/UndoStack.h"
#include "bench_support.h"
#include "drawset/drawdata.h"
#include "framelines/framelines.h"
#include "hatch/hatch_commit.h"
#include "hatch/hatch_generators.h"
#include "hatchset/hatchset.h"
#include "platform/dc.h"
#include "platform/raster_surface.h"
#include "shared_stores.h"
#include "viewset_bench_support.h"
#include "zeminfo/zeminfo.h"
#include "math/pi.h"

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr HWND kWindow = 0x6d31;
constexpr double kTurn = 2 * korvo_math::kPi;
constexpr int kOuterSides = 900;
constexpr int kHoles = 10;
constexpr int kHoleSides = 10;
constexpr double kOuterRadius = 300;
constexpr double kHoleRadius = 15;
constexpr double kRingRadius = 150;
constexpr double kPitch = 0.009;  // about 100,000 pieces over this boundary

// The pitch of the run; the test run's single pass takes one line in 200.
double Pitch() { return bench::QuickRun() ? kPitch * 200 : kPitch; }

using Clock = std::chrono::steady_clock;
double Ms(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

LINE Edge(double x1, double y1, double x2, double y2) {
    LINE l{};
    l.x1 = x1, l.y1 = y1, l.x2 = x2, l.y2 = y2;
    l.length = std::hypot(x2 - x1, y2 - y1);
    l.angle = std::atan2(y2 - y1, x2 - x1);
    return l;
}

// The polygon of `sides` sides about (cx, cy), turned half a side so that
// no vertex lies on a swept line through the centre.
void Polygon(double cx, double cy, double r, int sides, std::vector<LINE>* out) {
    for (int k = 0; k < sides; ++k) {
        const double a = (k + 0.5) * kTurn / sides, b = (k + 1.5) * kTurn / sides;
        out->push_back(Edge(cx + r * std::cos(a), cy + r * std::sin(a), cx + r * std::cos(b), cy + r * std::sin(b)));
    }
}

std::vector<LINE> BoundaryEdges() {
    std::vector<LINE> edges;
    Polygon(0, 0, kOuterRadius, kOuterSides, &edges);
    for (int h = 0; h < kHoles; ++h) {
        const double a = h * kTurn / kHoles;
        Polygon(kRingRadius * std::cos(a), kRingRadius * std::sin(a), kHoleRadius, kHoleSides, &edges);
    }
    return edges;
}

// The boundary into the frame as closed loops.
void LoadFrame(const std::vector<LINE>& edges) {
    CFrameLine().Clear();
    std::copy(edges.begin(), edges.end(), CFrameLine::b_line);
    CFrameLine::p_frm.line_marks[1] = kOuterSides;
    for (int h = 1; h <= kHoles; ++h) CFrameLine::p_frm.line_marks[h + 1] = static_cast<int16_t>(kOuterSides + h * kHoleSides);
    CFrameLine::p_frm.loop_count = kHoles + 1;
    CFrameLine::Pt = B_PTR{static_cast<int32_t>(edges.size()), 0};
}

// The yardstick: horizontal lines from the top of the extent down at the
// pitch, as the single pattern at angle 0 sweeps them, each crossed with
// every edge, the crossings sorted along the line and paired.
size_t PlainSweep(const std::vector<LINE>& edges, double top, double bottom, double pitch, std::vector<LINE>* out) {
    out->clear();
    std::vector<double> xs;
    for (int k = 0;; ++k) {
        const double y = top - k * pitch;
        if (y < bottom) break;
        xs.clear();
        for (const LINE& e : edges) {
            const double y1 = e.y1, y2 = e.y2;
            if ((y1 > y) == (y2 > y)) continue;
            xs.push_back(e.x1 + (y - y1) * (e.x2 - e.x1) / (y2 - y1));
        }
        std::sort(xs.begin(), xs.end());
        for (size_t i = 0; i + 1 < xs.size(); i += 2) out->push_back(Edge(xs[i], y, xs[i + 1], y));
    }
    return out->size();
}

class Painter : public CDrawData {};

void BM_HatchGenerationAndCommit(benchmark::State& state) {
    bench::SharedStores stores;
    CWorkList work;
    if (!bench::MapEditingStores(work, "hatchgen", 200000)) return state.SkipWithError("stores missing");
    bench::UseOneGroupWindow(kWidth, kHeight, kWindow);
    CRasterSurface surface(kWidth, kHeight);
    SetWindowSurface(kWindow, &surface);
    BMDI_WND saved = CZemInfo::b_mdi.wnd[0];
    BMDI_WND& active = CZemInfo::b_mdi.wnd[0];
    std::memset(active.path, 0, sizeof active.path);
    std::strncpy(active.path, "hatch_generation_bench.zem", sizeof active.path - 1);
    active.window = kWindow;

    Painter painter;
    CDC dc(&surface);
    const std::vector<LINE> edges = BoundaryEdges();
    H_FIG fig{};
    fig.colour = static_cast<int32_t>(RGB(0, 0, 255));
    B_HATCH pattern{};
    hatch::PatternParams params;
    params.len3 = Pitch();
    int write = 0;
    int32_t n_pt = 0, n_line = 0, n_cirl = 0, n_daen = 0;
    CFrameLine frame;

    double gen = 0, clip = 0, whole = 0, make = 0, list = 0, redraw = 0;
    size_t pieces = 0, clipped = 0;
    std::vector<LINE> swept;
    for (auto _ : state) {
        // The generator alone.
        LoadFrame(edges);
        frame.GetFrameExtent();
        hatch::Figures figures;
        auto t0 = Clock::now();
        hatch::Generate(100, frame, params, fig, nullptr, &figures);
        auto t1 = Clock::now();
        pieces = figures.lines.size();
        figures = hatch::Figures{};
        // The clipper over the same extent.
        const double top = frame.ext1.y, bottom = frame.ext2.y;
        auto t2 = Clock::now();
        clipped = PlainSweep(edges, top, bottom, Pitch(), &swept);
        auto t3 = Clock::now();
        benchmark::DoNotOptimize(swept.data());

        // The command's whole run, to the end of the repaint.
        LoadFrame(edges);
        pattern = B_HATCH{};
        pattern.kind = 100;
        pattern.len3 = Pitch();
        hatch::HatchRun run{painter, frame, pattern, fig, write, n_pt, n_line, n_cirl, n_daen, 119};
        auto t4 = Clock::now();
        hatch::Generate(run);
        painter.Redraw(&dc);
        auto t5 = Clock::now();
        if (hatch::LastOutcome() != hatch::CommitOutcome::kCommitted || CHatchingList::No != 1) {
            return state.SkipWithError("no hatching committed");
        }

        // The finished record made again alone, the list rebuilt, the view
        // painted.
        HATCH done = CHatchingList::data[0];
        std::vector<LINE> lines(done.lines, done.lines + done.line_count);
        std::vector<LINE> boundary(done.boundary_lines, done.boundary_lines + done.boundary_line_count);
        done.lines = lines.data();
        done.boundary_lines = boundary.data();
        CHatchingList().FreeMemory();
        auto t6 = Clock::now();
        CHatchingList().MakeHatching(&done);
        auto t7 = Clock::now();
        painter.GetDataFromList();
        auto t8 = Clock::now();
        painter.Redraw(&dc);
        auto t9 = Clock::now();

        CHatchingList().FreeMemory();
        CUndoStack().FreeMemory();
        gen += Ms(t0, t1);
        clip += Ms(t2, t3);
        whole += Ms(t4, t5);
        make += Ms(t6, t7);
        list += Ms(t7, t8);
        redraw += Ms(t8, t9);
        state.SetIterationTime(std::chrono::duration<double>(t5 - t4).count());
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["generate_ms"] = gen / n;
    state.counters["clipper_ms"] = clip / n;
    state.counters["whole_ms"] = whole / n;
    state.counters["make_ms"] = make / n;
    state.counters["list_ms"] = list / n;
    state.counters["redraw_ms"] = redraw / n;
    state.counters["generate_per_clipper"] = clip > 0 ? gen / clip : 0;
    state.counters["whole_per_sum"] = whole / std::max(1e-9, clip + make + list + redraw);
    state.counters["lines"] = static_cast<double>(pieces);
    state.counters["clipper_lines"] = static_cast<double>(clipped);

    SetWindowSurface(kWindow, nullptr);
    CZemInfo::b_mdi.wnd[0] = saved;
    CFrameLine().Clear();
    work.FreeMemory();
}
BENCHMARK(BM_HatchGenerationAndCommit)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(bench::Iterations(3));

}  // namespace
