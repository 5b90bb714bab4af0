// korvo started in the benchmark's process on the Qt window layer,
// offscreen, with the large drawing (big_drawing.h) ready to open: what the
// program's benchmark cases (app/*_bench.cpp) share.
#pragma once

#include <QElapsedTimer>
#include <QObject>

#include <set>
#include <string>

#include "korvo_app.h"

class QApplication;
class QEvent;
class QWidget;
class CQtWindowLayer;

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
};

// The program, started on the first call for the whole run: the drawing
// "big" made in the run's private home folder, korvo's main frame up with
// the program's command modules, message boxes answering No and beeps
// silent. `ready` is false when any of that failed.
Program& TheProgram();

// The widget of the first drawing window, null when none is open.
QWidget* LiveDrawingWidget();

// Opens "big" and pumps until its window has been painted once; false when
// it did not open or paint within ten seconds.
bool OpenAndPaint(Program& p);

// Discards the drawing window without saving.
void CloseDrawing();

// Closes the drawing when a case ends, however it ends.
struct ClosesDrawing {
    ~ClosesDrawing() { CloseDrawing(); }
};

// Pumps until `window` has been painted since p.paints.painted was cleared;
// false after a minute.
bool PumpUntilPainted(Program& p, QWidget* window);

// "big" opened in a drawing window of 1280 x 900 pixels with the base
// rectangle (x1, y1)-(x2, y2) zoomed to fill it; null when that failed.
QWidget* OpenShowing(Program& p, double x1, double y1, double x2, double y2);

// "big" opened as OpenShowing does with its whole extent (the lines' strip,
// the walls and the blocks) filling the window.
QWidget* OpenFitted(Program& p);

inline double Seconds(const QElapsedTimer& t) { return static_cast<double>(t.nsecsElapsed()) / 1e9; }

// Ends korvo if a case started it in this process: its drawing windows and
// main frame closed, the application ended, the window layer and Qt's
// application object deleted, in that order, so that nothing of the
// program is left for the process's exit to tear down.
void EndProgram();

}  // namespace app_bench
