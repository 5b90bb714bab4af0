// korvo started in the benchmark's process on the Qt window layer,
// offscreen, with the large drawing (big_drawing.h) ready to open: what the
// program's benchmark cases (app/*_bench.cpp) share.
#pragma once

#include <QElapsedTimer>
#include <QObject>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "korvo_app.h"
#include "zeminfo/zeminfo.h"

class QApplication;
class QEvent;
class QWidget;
class CQtWindowLayer;
class CDisplayList;
struct ModuleBinding;

namespace benchmark {
class State;
}

namespace app_bench {

// Notes every widget that received a paint event.
class PaintLog : public QObject {
public:
    bool eventFilter(QObject* target, QEvent* event) override;
    std::set<QObject*> painted;
};

struct Program {
    bool ready = false;
    std::string folder;  // where the drawing lies, with its separator
    PaintLog paints;
    CKorvoApp app;
    QApplication* qt = nullptr;
    CQtWindowLayer* layer = nullptr;
    // The drawing table's header and the main window's size as the start
    // left them: what a drawing opened by a fresh start is made with.
    DRAW_HEADER start_header{};
    int start_width = 0, start_height = 0;
};

// The header and the main window put back as the start left them (the
// drawings opened since read their own header into the table, and cases
// resize the main window), keeping the header's current window.
void PutBackTheStartsWindows(Program& p);

// The program, started on the first call for the whole run: the drawing
// "big" made in the run's private home folder, korvo's main frame up with
// the program's command modules, message boxes answering No and beeps
// silent. `ready` is false when any of that failed.
Program& TheProgram();

// The widget of the first drawing window, null when none is open.
QWidget* LiveDrawingWidget();

// Opens the drawing `name` of the program's folder ("big" unless told) and
// pumps until its window has been painted once; false when it did not open
// or paint within ten seconds.
bool OpenAndPaint(Program& p, const char* name = "big");

// Discards the drawing window without saving.
void CloseDrawing();

// Closes the drawing when a case ends, however it ends.
struct ClosesDrawing {
    ~ClosesDrawing() { CloseDrawing(); }
};

// Pumps until `window` has been painted since p.paints.painted was cleared;
// false after a minute.
bool PumpUntilPainted(Program& p, QWidget* window);

// The drawing `name` ("big" unless told) opened in a drawing window of
// width x height pixels (1280 x 900 unless told) with the base rectangle
// (x1, y1)-(x2, y2) zoomed to fill it; null when that failed.
QWidget* OpenShowing(Program& p, double x1, double y1, double x2, double y2, const char* name = "big",
                     int width = 1280, int height = 900);

// "big" opened as OpenShowing does with its whole extent (the lines' strip,
// the walls and the blocks) filling the window.
QWidget* OpenFitted(Program& p);

// ---- Driving a command as the drawing window's mouse does ----

// The window point, rounded, of base point (x, y) of group 0.
POINT WindowPoint(double x, double y);

// The drawing window's mouse event `message` at `at`, through the mode
// dispatcher.
void Mouse(int message, POINT at);

// How many figures and elements the work buffer holds.
int64_t Held();

// Each iteration one mouse move of the drag that is under way, and what the
// window system does with what it drew, to points around `base`.
void DragAround(benchmark::State& state, POINT base);

// A point of `window` where `touches` finds nothing under the cursor: the
// first of a few candidates along the window's edges; false when each of
// them touches something.
bool EmptyPaper(const QWidget* window, const std::function<bool(CDisplayList& view, POINT at)>& touches,
                POINT* out);

// Each iteration one hover move of `module` over the paper, in small steps
// about `at`.
void HoverAround(benchmark::State& state, ModuleBinding& module, POINT at);

inline double Seconds(const QElapsedTimer& t) { return static_cast<double>(t.nsecsElapsed()) / 1e9; }

// The middle of `v` (of the two middle ones, the upper); 0 when empty.
inline double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Ends korvo if a case started it in this process: its drawing windows and
// main frame closed, the application ended, the window layer and Qt's
// application object deleted, in that order, so that nothing of the
// program is left for the process's exit to tear down.
void EndProgram();

}  // namespace app_bench
