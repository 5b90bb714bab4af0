// The single-line text (520) on the large drawing (big_drawing.h), driven
// through the mode dispatcher in korvo's main frame as the drawing
// window's mouse events drive it: the text decided, then each iteration one
// mouse move of the text hanging at the cursor, with the whole drawing
// fitted into the window so that every line and text is displayed. Aim:
// within 16 ms.
#include <benchmark/benchmark.h>

#include <QWidget>

#include <cstring>

#include "app/app_bench.h"
#include "mode_dispatcher.h"
#include "shared/module_record.h"
#include "text/single_text_command.h"
#include "viewset/viewset.h"
#include "zeminfo/zeminfo.h"

namespace {

using namespace app_bench;

constexpr int kSingleText = 520;
constexpr int kEsc = 323;

void BM_SingleTextDrag(benchmark::State& state) {
    Program& p = TheProgram();
    if (!p.ready) return state.SkipWithError("korvo did not start or the drawing is missing");
    const ClosesDrawing closes;
    QWidget* window = OpenFitted(p);
    if (window == nullptr) return state.SkipWithError("the drawing did not open and paint");
    CModeDispatcher().StartCommand(kSingleText);
    const POINT at{window->width() / 2, window->height() / 2};
    Mouse(CModeDispatcher::kMove, at);
    B_WORD word{};
    word.height = 3;
    word.width = 3;
    word.spacing = 0.5;
    word.angle = 30;
    std::strncpy(word.text, "BENCHMARK TEXT", sizeof word.text - 1);
    DDE_BUF decide = DialogRecord(kSingleText, 902, &word, sizeof word);
    CModeDispatcher().DispatchEvent(kSingleText, &decide);
    if (CSingleTextCommand::Step() != 6 || CZemInfo::ms.state != 1) {
        return state.SkipWithError("the text was not decided");
    }
    DragAround(state, at);
    state.counters["lines_shown"] = CDisplayList::data.count[1];
    state.counters["texts_shown"] = CDisplayList::data.count[4];
    CModeDispatcher().StartCommand(kEsc);
}
BENCHMARK(BM_SingleTextDrag)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
