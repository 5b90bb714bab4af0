// The frame offset command's preview on the large drawing (big_drawing.h),
// with korvo's main frame started in this process on the Qt window layer,
// offscreen: a closed loop of 200 pieces (a 100-sided polygon with rounded
// corners: 100 lines and 100 arcs) confirmed as the frame, 10 copies at a
// pitch, and each iteration one mouse move of the command: all 10 copies
// built for the new cursor and, where they changed, the last preview taken
// off and the new one drawn. Argument 0 moves along one side of the loop
// (the copies stay as they are: the usual move); argument 1 crosses the
// loop at every move, so that every move takes off and draws all copies
// (the worst case). Aim: within 16 ms.
#include <benchmark/benchmark.h>

#include <QWidget>

#include <cmath>
#include <cstring>

#include "app/app_bench.h"
#include "big_drawing.h"
#include "framelines/framelines.h"
#include "shape/frame_offset_command.h"
#include "shared/command_shared.h"
#include "shared/module_record.h"
#include "math/pi.h"

namespace {

using namespace app_bench;

using korvo_math::kPi;
constexpr int kSides = 100;

// The loop about `centre`: polygon vertices at `radius`, every edge moved
// out by `round` and every corner an arc of that radius about its vertex.
void MakeRoundedPolygon(const DPT& centre, double radius, double round) {
    CFrameLine frame;
    frame.Clear();
    const auto vertex = [&](int i) {
        const double a = 2 * kPi * i / kSides;
        return DPT{centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)};
    };
    const auto normal = [&](int i) { return (2 * i + 1) * kPi / kSides; };  // outward, edge i
    for (int i = 0; i < kSides; ++i) {
        const DPT v = vertex(i), w = vertex(i + 1);
        const double n = normal(i);
        LINE& l = CFrameLine::b_line[i];
        l = LINE{};
        l.header.colour = 0x0000ff;
        l.x1 = v.x + round * std::cos(n);
        l.y1 = v.y + round * std::sin(n);
        l.x2 = w.x + round * std::cos(n);
        l.y2 = w.y + round * std::sin(n);
        CIRL& c = CFrameLine::b_cirl[i];
        c = CIRL{};
        c.header.colour = 0x0000ff;
        c.x = w.x;
        c.y = w.y;
        c.radius = round;
        c.start = std::fmod(n, 2 * kPi);
        c.end = std::fmod(normal(i + 1), 2 * kPi);
        CFrameLine::b_sts[2 * i] = 1;
        CFrameLine::b_sts[2 * i + 1] = 2;
    }
    CFrameLine::b_sts[2 * kSides] = 1;  // the closing pick: the first line again
    CFrameLine::Pt.lines = kSides;
    CFrameLine::Pt.circles = kSides;
    CFrameLine::f_closed = 1;
}

void BM_FrameOffsetPreviewMove(benchmark::State& state) {
    Program& p = TheProgram();
    if (!p.ready) return state.SkipWithError("korvo did not start or the drawing is missing");
    if (!OpenAndPaint(p)) return state.SkipWithError("the drawing did not open and paint");
    ClosesDrawing closes;
    const QWidget* window = LiveDrawingWidget();
    const int cx = window->width() / 2, cy = window->height() / 2;
    ModuleBinding module = BindModule<CFrameOffsetCommand>();
    if (module.start(CFrameOffsetCommand::kCommand) != 1) return state.SkipWithError("the command did not start");
    FRAME_OFFSET_PARAM parameters{10, 0};
    // The loop fills a third of the window; the copies lie a tenth of that
    // apart.
    const DPT centre = command_shared::ToBase(cx, cy, 0);
    const DPT edge = command_shared::ToBase(cx + window->height() / 3.0, cy, 0);
    const double radius = std::hypot(edge.x - centre.x, edge.y - centre.y);
    parameters.pitch = radius / 40;
    DDE_BUF record = DialogRecord(CFrameOffsetCommand::kCommand, CFrameOffsetCommand::kPenAttribute, &parameters,
                                  sizeof parameters);
    record.kind = kDdeKindValues;
    if (module.on_command(&record) != 1) return state.SkipWithError("the parameters were refused");
    MakeRoundedPolygon(centre, radius * 0.8, radius * 0.1);
    module.on_mouse(512, 0, cx, cy);
    module.on_popup(CFrameOffsetCommand::kConfirm);
    if (CFrameOffsetCommand::Step() != 2) return state.SkipWithError("the frame was not confirmed");
    const bool crossing = state.range(0) == 1;
    // Just inside the loop's first side, where the copies lie inside (at
    // the centre the nearest figure is a corner's arc, seen as its whole
    // circle, which puts the copies outside).
    const double in = 0.85 * window->height() / 3.0;
    const int inside_x = cx + static_cast<int>(in * std::cos(kPi / kSides));
    const int inside_y = cy - static_cast<int>(in * std::sin(kPi / kSides));
    int k = 0;
    for (auto _ : state) {
        ++k;
        // Outside the loop, and for the worst case every other move inside.
        if (crossing && k % 2 == 0) {
            module.on_mouse(512, 0, inside_x, inside_y + k % 3);
        } else {
            module.on_mouse(512, 0, cx + window->height() / 2 + (k * 37) % 100, cy - 50 + (k * 23) % 100);
        }
    }
    module.release();
}
BENCHMARK(BM_FrameOffsetPreviewMove)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
