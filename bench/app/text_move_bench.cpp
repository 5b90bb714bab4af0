// The text move (523) on the large drawing (big_drawing.h), driven through
// the mode dispatcher in korvo's main frame as the drawing window's mouse
// events drive it:
// - one drag move with 50 picked texts: a rectangle catching the texts
//   that start at x 970 to 1,019 (each is 30 wide, one every millimetre),
//   a base point, then each iteration one mouse move of the drag. Aim:
//   within 16 ms;
// - one hover move before the pick with the whole drawing fitted into the
//   window, so that every text is displayed: its walk for a text under
//   the cursor goes through all 100,000 on paper where none is hit.
// The drag's window shows x from 900 to 1,220; the texts lie along y 0
// to 3.
#include <benchmark/benchmark.h>

#include <QWidget>

#include "app/app_bench.h"
#include "mode_dispatcher.h"
#include "text/text_move_command.h"
#include "viewset/viewset.h"
#include "workset/workset.h"

namespace {

using namespace app_bench;

constexpr int kMove = 523;
constexpr int kEsc = 323;

QWidget* OpenForTexts(Program& p) { return OpenShowing(p, 900, -60, 1220, 165); }

void BM_TextMoveDrag50(benchmark::State& state) {
    Program& p = TheProgram();
    if (!p.ready) return state.SkipWithError("korvo did not start or the drawing is missing");
    const ClosesDrawing closes;
    if (OpenForTexts(p) == nullptr) return state.SkipWithError("the drawing did not open and paint");
    CModeDispatcher().StartCommand(kMove);
    // The rectangle from above the strip to below it, over x 1,000.5 to
    // 1,020.5: it touches the 30 mm wide texts from x 971 to 1,020.
    Mouse(CModeDispatcher::kLeftClick, WindowPoint(1000.5, 40));
    Mouse(CModeDispatcher::kMove, WindowPoint(1020.5, -40));
    Mouse(CModeDispatcher::kLeftClick, WindowPoint(1020.5, -40));
    const int32_t picked = CWorkList::data.pos.count[4];
    if (text_move_command::Step() != 3) return state.SkipWithError("the rectangle did not pick several texts");
    Mouse(CModeDispatcher::kLeftClick, WindowPoint(1010, 30));
    if (text_move_command::Step() != 6) return state.SkipWithError("the base point was not taken");
    DragAround(state, WindowPoint(1060, 60));
    state.counters["texts_picked"] = picked;
    state.counters["texts_shown"] = CDisplayList::data.count[4];
    CModeDispatcher().StartCommand(kEsc);
}
BENCHMARK(BM_TextMoveDrag50)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_TextMoveHover(benchmark::State& state) {
    Program& p = TheProgram();
    if (!p.ready) return state.SkipWithError("korvo did not start or the drawing is missing");
    const ClosesDrawing closes;
    QWidget* window = OpenFitted(p);
    if (window == nullptr) return state.SkipWithError("the drawing did not open and paint");
    POINT at{};
    const bool empty = EmptyPaper(
        window,
        [](CDisplayList& view, POINT c) {
            LINE line{};
            return view.GetNearLine(c, &line) == 1;
        },
        &at);
    if (!empty) return state.SkipWithError("no empty paper in the window");
    ModuleBinding module = BindModule<CTextMoveCommand>();
    CWorkList::data.mode = 0;
    if (module.start(kMove) != 1) return state.SkipWithError("the command did not start");
    HoverAround(state, module, at);
    if (text_move_command::Step() != 1) state.SkipWithError("the hover picked something");
    state.counters["texts_shown"] = CDisplayList::data.count[4];
    module.release();
}
BENCHMARK(BM_TextMoveHover)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
