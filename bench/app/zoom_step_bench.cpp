// The steps that change the view of the large drawing (big_drawing.h), with
// korvo's main frame started in this process on the Qt window layer,
// offscreen, and the drawing's whole extent zoomed to fill a 1280 x 900
// window; each from what the user does to the end of the window's paint:
// - one wheel notch on the drawing window's widget, at the fitted view and
//   4 notches in;
// - one pan step (the pan command: a fifth of the window), at the fitted
//   view and 4 notches in;
// - the fit command (the paper fitted to the window), from the fitted view.
// The yardstick in the same run: one single-threaded QPainter::drawLines of
// the fitted view's lines into an image of the window's size.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QLineF>
#include <QPainter>
#include <QWheelEvent>
#include <QWidget>

#include <functional>
#include <vector>

#include "app/app_bench.h"
#include "bench_support.h"
#include "mode_dispatcher.h"
#include "platform/thread_pool.h"
#include "viewset/viewset.h"

namespace {

using namespace app_bench;

constexpr int kZoomFit = 328;
constexpr int kZoomBack = 342;
constexpr int kPanRight = 336;
constexpr int kPanLeft = 337;

// One wheel notch on the drawing window as the window system delivers it
// (towards the user: in), until the window has painted.
bool WheelNotch(Program& p, QWidget* window, bool in) {
    p.paints.painted.clear();
    const QPointF at(window->width() / 2.0, window->height() / 2.0);
    QWheelEvent wheel(at, window->mapToGlobal(at), QPoint(), QPoint(0, in ? -120 : 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(window, &wheel);
    return PumpUntilPainted(p, window);
}

// One pan step, the view moved a fifth of the window to the right or back
// left as the pan command gives it, until the window has painted.
bool PanStep(Program& p, QWidget* window, bool right) {
    p.paints.painted.clear();
    CModeDispatcher().StartCommand(right ? kPanRight : kPanLeft);
    return PumpUntilPainted(p, window);
}

// The fit command as the toolbar gives it, until the window has painted.
bool Fit(Program& p, QWidget* window) {
    p.paints.painted.clear();
    CModeDispatcher().StartCommand(kZoomFit);
    return PumpUntilPainted(p, window);
}

// The yardstick: the display list's lines drawn once by one QPainter.
double DrawLinesSeconds(const QWidget* window) {
    std::vector<QLineF> lines;
    LINE line;
    CDisplayList view;
    // Built by value: the record is packed and its fields may lie unaligned.
    for (long i = 0; view.GetLine(i, &line) == 1; ++i) lines.push_back(QLineF(line.x1, line.y1, line.x2, line.y2));
    QImage image(window->width(), window->height(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QElapsedTimer t;
    t.start();
    QPainter painter(&image);
    painter.setPen(QPen(Qt::black, 0));
    painter.drawLines(lines.data(), static_cast<int>(lines.size()));
    painter.end();
    return Seconds(t);
}

// The drawing fitted, the yardstick measured, `notches` notches in; then
// each iteration `step` there and `back` again, timed each alone, the
// iteration's time their mean.
void TimeSteps(benchmark::State& state, int notches, const std::function<bool(QWidget*)>& step,
               const std::function<bool(QWidget*)>& back) {
    Program& p = TheProgram();
    if (!p.ready) return state.SkipWithError("korvo did not start or the drawing is missing");
    const ClosesDrawing closes;
    QWidget* window = OpenFitted(p);
    if (window == nullptr) return state.SkipWithError("the drawing did not open and paint");
    const double yardstick = DrawLinesSeconds(window);
    for (int k = 0; k < notches; ++k) {
        if (!WheelNotch(p, window, true)) return state.SkipWithError("no paint after a notch");
    }
    double total = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        if (!step(window)) return state.SkipWithError("no paint after the step");
        double time = Seconds(t);
        t.restart();
        if (!back(window)) return state.SkipWithError("no paint after the step back");
        time = (time + Seconds(t)) / 2;
        state.SetIterationTime(time);
        total += time;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["threads"] = korvo_threads::ThreadCount();
    state.counters["window_w"] = window->width();
    state.counters["window_h"] = window->height();
    state.counters["yardstick_ms"] = yardstick * 1e3;
    state.counters["ratio"] = total / n / yardstick;
}

// Each iteration one notch in and one out again; the argument is how many
// notches in from the fitted view they start.
void BM_WheelNotch(benchmark::State& state) {
    Program& p = TheProgram();
    TimeSteps(
        state, static_cast<int>(state.range(0)), [&p](QWidget* w) { return WheelNotch(p, w, true); },
        [&p](QWidget* w) { return WheelNotch(p, w, false); });
}
BENCHMARK(BM_WheelNotch)->Arg(0)->Arg(4)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(bench::Iterations(6));

// Each iteration one step right and one back left.
void BM_PanStep(benchmark::State& state) {
    Program& p = TheProgram();
    TimeSteps(
        state, static_cast<int>(state.range(0)), [&p](QWidget* w) { return PanStep(p, w, true); },
        [&p](QWidget* w) { return PanStep(p, w, false); });
}
BENCHMARK(BM_PanStep)->Arg(0)->Arg(4)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(bench::Iterations(6));

// Each iteration the fit command from the fitted view, then the last view
// back (the saved view the fit kept), both timed.
void BM_Fit(benchmark::State& state) {
    Program& p = TheProgram();
    TimeSteps(
        state, 0, [&p](QWidget* w) { return Fit(p, w); },
        [&p](QWidget* w) {
            p.paints.painted.clear();
            CModeDispatcher().StartCommand(kZoomBack);
            return PumpUntilPainted(p, w);
        });
}
BENCHMARK(BM_Fit)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(bench::Iterations(6));

}  // namespace
