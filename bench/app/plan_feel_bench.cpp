// What a user feels on drawings like the ones users draw: the plans of
// blocks of flats of plan_drawing.h with 100,000, 1,000,000 and 4,000,000
// figures, each opened in korvo's main frame (started in this process on the
// Qt window layer, offscreen) in a drawing window of 1908 x 894 pixels with
// the whole sheet fitted into it.
// - BM_PlanWheelNotch: one wheel notch in and one out again, at the fitted
//   view and 4 notches in, each from the wheel event to the end of the
//   window's paint;
// - BM_PlanPanStep: one pan step (a fifth of the window) right and one back
//   left, at the fitted view and 4 notches in.
// Their yardstick in the same run: the figures the fitted view shows (its
// display list's lines, arcs and circles, and the texts big enough to leave
// a mark), painted once by one single-threaded QPainter into an image of
// the window's size, with the pens the program paints them with (colour,
// width and dash pattern of the drawing's style) and the texts drawn as
// text in the drawing's font at their height.
// - BM_PlanPointerMove: one mouse move of the idle program over the fitted
//   1,000,000 figures with every snap on: the pointer's tracking and the
//   hover tip of the snap point under it, with its search of the displayed
//   figures, as far as Qt has shown it. Aim: within 16 ms.
// - BM_PlanSelectionDrag: the move command (258) with about 10,000 figures
//   (columns of flats, all storeys) selected by its window and picked up at a base point, each iteration one
//   mouse move of the selection's image following the cursor, until Qt has
//   shown it. Aim: within 33 ms.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFont>
#include <QImage>
#include <QLineF>
#include <QPainter>
#include <QPen>
#include <QProcess>
#include <QWheelEvent>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "app/app_bench.h"
#include "bench_support.h"
#include "draw/draw.h"
#include "mode_dispatcher.h"
#include "navigate/navigate.h"
#include "plan_drawing.h"
#include "platform/sjis.h"
#include "platform/thread_pool.h"
#include "viewset/viewset.h"
#include "zeminfo/zeminfo.h"

namespace plan_feel {

using namespace app_bench;

constexpr int kWidth = 1908, kHeight = 894;
constexpr int kPanRightCommand = 336;
constexpr int kPanLeftCommand = 337;
constexpr int kMoveCommand = 258;
constexpr int kEndCommand = 323;

// The plan of about `figures` figures (a fiftieth in a quick run) in the
// program's folder, written by korvo_bench_plan at its first use in the run;
// its name for OpenDrawing, empty when it could not be written.
std::string PlanName(Program& p, long figures) {
    const long n = bench::DrawingSize(static_cast<int32_t>(figures));
    const std::string name = "plan" + std::to_string(n);
    const std::string path = p.folder + name + ".zem";
    if (QFile::exists(QString::fromStdString(path))) return name;
    const int code = QProcess::execute(QString::fromUtf8(KORVO_BENCH_PLAN),
                                       {QString::number(n), QString::fromStdString(path)});
    return code == 0 ? name : std::string();
}

// The plan opened and its whole sheet fitted into the window; null with
// the reason set when that failed.
QWidget* OpenPlan(benchmark::State& state, Program& p, long figures) {
    if (!p.ready) {
        state.SkipWithError("korvo did not start or the drawing is missing");
        return nullptr;
    }
    const std::string name = PlanName(p, figures);
    if (name.empty()) {
        state.SkipWithError("the plan could not be written");
        return nullptr;
    }
    double x = 0, y = 0;
    plan_drawing::Extent(bench::DrawingSize(static_cast<int32_t>(figures)), &x, &y);
    QWidget* window = OpenShowing(p, -1, -1, x + 1, y + 1, name.c_str(), kWidth, kHeight);
    if (window == nullptr) state.SkipWithError("the plan did not open and paint");
    return window;
}

bool Notch(Program& p, QWidget* window, bool in) {
    p.paints.painted.clear();
    const QPointF at(window->width() / 2.0, window->height() / 2.0);
    QWheelEvent wheel(at, window->mapToGlobal(at), QPoint(), QPoint(0, in ? -120 : 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(window, &wheel);
    return PumpUntilPainted(p, window);
}

bool Pan(Program& p, QWidget* window, bool right) {
    p.paints.painted.clear();
    CModeDispatcher().StartCommand(right ? kPanRightCommand : kPanLeftCommand);
    return PumpUntilPainted(p, window);
}

// ---- The yardstick ----

// What one QPainter paints of the display list, taken out of it and put in
// Qt's forms before the clock starts.
struct Scene {
    // Lines by pen (colour, width in pixels, line kind).
    std::map<std::tuple<COLORREF, int, int>, std::vector<QLineF>> lines;
    struct Arc {
        QPen pen;
        QRectF box;
        int start;  // sixteenths of a degree
        int span;   // 0: the whole circle
    };
    std::vector<Arc> arcs;
    struct Text {
        QColor colour;
        int font;  // index of fonts
        QPointF at;
        double degrees;
        QString text;
    };
    std::vector<Text> texts;
    std::vector<QFont> fonts;
    long lines_shown = 0;
    double median_line_px = 0;
};

QColor Colour(COLORREF c) {
    const COLORREF shown = c == CDraw::BkColor ? CDraw::AgColor : c;
    return QColor(static_cast<int>(shown & 0xFF), static_cast<int>((shown >> 8) & 0xFF),
                  static_cast<int>((shown >> 16) & 0xFF));
}

QPen PenOf(COLORREF colour, int width, int kind) {
    QPen pen(Colour(colour), width);
    pen.setCapStyle(Qt::FlatCap);
    const std::vector<DWORD>& dashes = CDraw::style.Dashes(kind);
    if (!dashes.empty()) {
        QVector<qreal> pattern;
        for (DWORD d : dashes) pattern.push_back(static_cast<qreal>(d) / width);
        if (pattern.size() % 2 == 1) pattern += pattern;
        pen.setDashPattern(pattern);
    }
    return pen;
}

// The display list walked kind by kind as its painter walks it, a window
// of 100 records at a time: reading record by record would reopen the
// spill file for each one.
class ViewWalk : public CDisplayList {
public:
    template <typename Record, typename F>
    void Each(int kind, Record* window, int (ViewWalk::*next)(), F f) {
        data.window[kind] = 0;
        data.page[kind] = 0;
        const long n = data.count[kind];
        int j = kDspWindow;
        for (long i = 0; i < n; ++i, ++j) {
            if (j == kDspWindow) j = (this->*next)();
            // By value: the records are packed and their fields may lie unaligned.
            const Record r = window[j];
            f(r);
        }
    }
    void Lines(const std::function<void(const LINE&)>& f) { Each(kDspLines, data.line, &ViewWalk::NextLine, f); }
    void Circles(const std::function<void(const CIRL&)>& f) {
        Each(kDspCircles, data.cirl, &ViewWalk::NextCircle, f);
    }
    void Words(const std::function<void(const S_WORD&)>& f) { Each(kDspTexts, data.word, &ViewWalk::NextWord, f); }
};

Scene SceneOfTheView() {
    Scene s;
    ViewWalk view;
    std::vector<double> lengths;
    view.Lines([&](const LINE& line) {
        const int width = CDraw::style.PenWidth(line.header.line_width);
        s.lines[{static_cast<COLORREF>(line.header.colour), width, line.header.line_kind}].push_back(
            QLineF(line.x1, line.y1, line.x2, line.y2));
        lengths.push_back(std::hypot(line.x2 - line.x1, line.y2 - line.y1));
    });
    s.lines_shown = static_cast<long>(lengths.size());
    if (!lengths.empty()) {
        std::nth_element(lengths.begin(), lengths.begin() + static_cast<long>(lengths.size() / 2), lengths.end());
        s.median_line_px = lengths[lengths.size() / 2];
    }
    view.Circles([&](const CIRL& circle) {
        Scene::Arc arc;
        arc.pen = PenOf(static_cast<COLORREF>(circle.header.colour), CDraw::style.PenWidth(circle.header.line_width),
                        circle.header.line_kind);
        const double r = circle.radius;
        arc.box = QRectF(circle.x - r, circle.y - r, 2 * r, 2 * r);
        double sweep = circle.end - circle.start;
        if (sweep < 0) sweep += 2 * M_PI;
        arc.start = static_cast<int>(std::lround(circle.start * 180 / M_PI * 16));
        arc.span = circle.end == circle.start ? 0 : static_cast<int>(std::lround(sweep * 180 / M_PI * 16));
        s.arcs.push_back(arc);
    });
    std::map<std::pair<int, int>, int> font_of;  // (font number, pixel size) to index
    view.Words([&](const S_WORD& word) {
        if (CDraw::WordLeavesNoMark(word)) return;
        std::string utf8;
        if (!SjisToUtf8(word.text, &utf8)) return;
        const int size = std::max(1, static_cast<int>(std::lround(word.height)));
        const auto key = std::make_pair(static_cast<int>(word.header.font), size);
        auto found = font_of.find(key);
        if (found == font_of.end()) {
            std::string face;
            SjisToUtf8(CDraw::style.Font(key.first).lfFaceName, &face);
            QFont font(QString::fromStdString(face));
            font.setPixelSize(size);
            found = font_of.emplace(key, static_cast<int>(s.fonts.size())).first;
            s.fonts.push_back(font);
        }
        // The direction of writing from the record's corners, whatever the
        // unit of its angle.
        const double degrees = std::atan2(word.c3.y - word.c4.y, word.c3.x - word.c4.x) * 180 / M_PI;
        s.texts.push_back(Scene::Text{Colour(static_cast<COLORREF>(word.header.colour)), found->second,
                                      QPointF(word.c4.x, word.c4.y), degrees, QString::fromStdString(utf8)});
    });
    return s;
}

double PaintSeconds(const Scene& s, int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QElapsedTimer t;
    t.start();
    QPainter painter(&image);
    for (const auto& [pen, lines] : s.lines) {
        painter.setPen(PenOf(std::get<0>(pen), std::get<1>(pen), std::get<2>(pen)));
        painter.drawLines(lines.data(), static_cast<int>(lines.size()));
    }
    for (const Scene::Arc& a : s.arcs) {
        painter.setPen(a.pen);
        if (a.span == 0) {
            painter.drawEllipse(a.box);
        } else {
            painter.drawArc(a.box, a.start, a.span);
        }
    }
    int font = -1;
    for (const Scene::Text& text : s.texts) {
        if (text.font != font) painter.setFont(s.fonts[static_cast<size_t>(font = text.font)]);
        painter.setPen(text.colour);
        if (text.degrees == 0) {
            painter.drawText(text.at, text.text);
        } else {
            painter.save();
            painter.translate(text.at);
            painter.rotate(text.degrees);
            painter.drawText(QPointF(0, 0), text.text);
            painter.restore();
        }
    }
    painter.end();
    return Seconds(t);
}

// ---- Zoom and pan ----

// The plan fitted, the yardstick measured, `notches` notches in; then each
// iteration `step` there and `back` again, timed each alone, the
// iteration's time their mean.
void TimeSteps(benchmark::State& state, const std::function<bool(Program&, QWidget*, bool)>& step) {
    Program& p = TheProgram();
    const long figures = state.range(0);
    const int notches = static_cast<int>(state.range(1));
    const ClosesDrawing closes;
    QWidget* window = OpenPlan(state, p, figures);
    if (window == nullptr) return;
    const Scene scene = SceneOfTheView();
    // The best of three: the yardstick is the painter's cost, not the
    // machine's worst moment.
    double yardstick = PaintSeconds(scene, window->width(), window->height());
    for (int k = 0; k < 2; ++k) yardstick = std::min(yardstick, PaintSeconds(scene, window->width(), window->height()));
    for (int k = 0; k < notches; ++k) {
        if (!Notch(p, window, true)) return state.SkipWithError("no paint after a notch");
    }
    // The view the steps start from painted alone, for scale: 4 notches in
    // its texts are large enough to be drawn.
    const Scene here = notches == 0 ? Scene{} : SceneOfTheView();
    const double view_yardstick = notches == 0 ? yardstick : PaintSeconds(here, window->width(), window->height());
    double total = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        if (!step(p, window, true)) return state.SkipWithError("no paint after the step");
        double time = Seconds(t);
        t.restart();
        if (!step(p, window, false)) return state.SkipWithError("no paint after the step back");
        time = (time + Seconds(t)) / 2;
        state.SetIterationTime(time);
        total += time;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["threads"] = korvo_threads::ThreadCount();
    state.counters["window_w"] = window->width();
    state.counters["window_h"] = window->height();
    state.counters["lines_shown"] = static_cast<double>(scene.lines_shown);
    state.counters["median_line_px"] = scene.median_line_px;
    state.counters["texts_painted"] = static_cast<double>(scene.texts.size());
    state.counters["yardstick_ms"] = yardstick * 1e3;
    state.counters["view_yardstick_ms"] = view_yardstick * 1e3;
    state.counters["view_texts_painted"] = static_cast<double>((notches == 0 ? scene : here).texts.size());
    state.counters["ratio"] = total / n / yardstick;
}

void Sizes(benchmark::internal::Benchmark* b) {
    b->ArgNames({"figures", "notches"});
    for (long figures : {100000L, 1000000L, 4000000L}) {
        for (long notches : {0L, 4L}) b->Args({figures, notches});
    }
    b->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(bench::Iterations(6));
}

void BM_PlanWheelNotch(benchmark::State& state) { TimeSteps(state, Notch); }
BENCHMARK(BM_PlanWheelNotch)->Apply(Sizes);

void BM_PlanPanStep(benchmark::State& state) { TimeSteps(state, Pan); }
BENCHMARK(BM_PlanPanStep)->Apply(Sizes);

// ---- The pointer and the drag ----

constexpr long kPointerFigures = 1000000;

// Each iteration one move of the idle pointer along a path through the
// window, clear of its border (where the program does not snap), in steps
// of a few pixels as a hand moves it.
void BM_PlanPointerMove(benchmark::State& state) {
    Program& p = TheProgram();
    const ClosesDrawing closes;
    QWidget* window = OpenPlan(state, p, kPointerFigures);
    if (window == nullptr) return;
    // The idle program: no command of a case before still under way.
    CModeDispatcher().StartCommand(kEndCommand);
    QApplication::processEvents();
    const B_SNAP kept = CZemInfo::b_snap;
    CZemInfo::b_snap = B_SNAP{1, 1, 1, 1, 1};
    const int w = window->width() - 160, h = window->height() - 160;
    long k = 0, found = 0;
    double most = 0;
    for (auto _ : state) {
        ++k;
        const long x = (k * 7) % (2L * w), y = (k * 3) % (2L * h);
        const POINT at{static_cast<LONG>(80 + (x < w ? x : 2 * w - x)), static_cast<LONG>(80 + (y < h ? y : 2 * h - y))};
        QElapsedTimer t;
        t.start();
        Mouse(CModeDispatcher::kMove, at);
        QApplication::processEvents();
        most = std::max(most, Seconds(t));
        if (CNavigate::buf_navi.found == 1) ++found;
    }
    CZemInfo::b_snap = kept;
    state.counters["snapped_share"] = k > 0 ? static_cast<double>(found) / static_cast<double>(k) : 0;
    state.counters["slowest_ms"] = most * 1e3;
    state.counters["lines_shown"] = CDisplayList::data.count[1];
    state.counters["threads"] = korvo_threads::ThreadCount();
}
BENCHMARK(BM_PlanPointerMove)->Unit(benchmark::kMillisecond)->UseRealTime();

constexpr long kDragFigures = 1000000;
constexpr long kDragSelection = 10000;

// The window of about `target` figures (at least a column of flats) from
// the sheet's lower left corner: whole blocks of the first row, then whole
// columns of the next one's flats with all their storeys. Between blocks
// its edges run through the empty strips; within one, a flat's column ends
// where the next one's wall begins, within a pixel at fit, so the count is
// near the aim but not exact (the case gives it).
void SelectionWindow(long target, DPT* low, DPT* high) {
    using namespace plan_drawing;
    Figures flat;
    Builder(&flat).Flat(0, 0, 1);
    const long column = kFlatsAcross * kStoreys * flat.Count();
    const long blocks = target / FiguresPerBlock();
    const long columns = std::lround(static_cast<double>(target - blocks * FiguresPerBlock()) / static_cast<double>(column));
    // Right of a block its grid lines end 10 past its wall and the next
    // one's bubbles begin 4 into its own pitch; above, its titles end 7.5
    // short of the next row and that row's bubbles begin 4 into it.
    const double right = blocks > 0 && columns == 0
                             ? static_cast<double>(blocks) * kPitchX - 13
                             : static_cast<double>(blocks) * kPitchX + kMargin + static_cast<double>(std::max(1L, columns)) * kFlat - 0.3;
    *low = DPT{-13, -20};
    *high = DPT{right, kPitchY - 5};
}

void BM_PlanSelectionDrag(benchmark::State& state) {
    Program& p = TheProgram();
    const ClosesDrawing closes;
    QWidget* window = OpenPlan(state, p, kDragFigures);
    if (window == nullptr) return;
    DPT low{}, high{};
    SelectionWindow(bench::DrawingSize(kDragSelection), &low, &high);
    CModeDispatcher().StartCommand(kMoveCommand);
    const POINT c1 = WindowPoint(low.x, low.y), c2 = WindowPoint(high.x, high.y);
    Mouse(CModeDispatcher::kMove, c1);
    Mouse(CModeDispatcher::kLeftClick, c1);
    Mouse(CModeDispatcher::kMove, c2);
    Mouse(CModeDispatcher::kLeftClick, c2);
    const int64_t selected = Held();
    if (selected == 0) {
        CModeDispatcher().StartCommand(kEndCommand);
        return state.SkipWithError("the window selected nothing");
    }
    // The base point in the middle of the selection, clear of the border.
    const POINT base{(c1.x + c2.x) / 2, (c1.y + c2.y) / 2};
    Mouse(CModeDispatcher::kMove, base);
    Mouse(CModeDispatcher::kLeftClick, base);
    QApplication::processEvents();
    if (CZemInfo::ms.state != 1) {
        CModeDispatcher().StartCommand(kEndCommand);
        return state.SkipWithError("the selection was not picked up");
    }
    double most = 0;
    int k = 0;
    for (auto _ : state) {
        ++k;
        const POINT at{base.x + 20 + (k * 37) % 300, base.y - 60 + (k * 23) % 160};
        QElapsedTimer t;
        t.start();
        Mouse(CModeDispatcher::kMove, at);
        QApplication::processEvents();
        most = std::max(most, Seconds(t));
    }
    state.counters["selected"] = static_cast<double>(selected);
    state.counters["slowest_ms"] = most * 1e3;
    state.counters["threads"] = korvo_threads::ThreadCount();
    CModeDispatcher().StartCommand(kEndCommand);
}
BENCHMARK(BM_PlanSelectionDrag)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace plan_feel
