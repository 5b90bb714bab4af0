// The program that korvo's benchmark cases run in their own process.
#include "app/app_bench.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEvent>
#include <QMdiSubWindow>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/user_screen.h"
#include "big_drawing.h"
#include "child_frame.h"
#include "command_module.h"
#include "command_modules.h"
#include "drawset/drawdata.h"
#include "korvo_resources.h"
#include "main_frame.h"
#include "mode_dispatcher.h"
#include "platform/clock.h"
#include "platform/file.h"
#include "platform/home.h"
#include "platform/qt_window_layer.h"
#include "platform/resource.h"
#include "platform/ui.h"
#include "shared/command_shared.h"
#include "viewset/viewset.h"
#include "workset/workset.h"

namespace app_bench {

// Installed on the application object, so it sees a paint event before its target does. Returning
// false lets the event go on to the widget, which therefore still paints.
bool PaintLog::eventFilter(QObject* target, QEvent* event) {
    if (event->type() == QEvent::Paint) painted.insert(target);
    return false;
}

namespace {

Program* g_program = nullptr;

// The drawing made and put out of TEMP's way (the start cleans TEMP), then
// korvo started once for the run (app_bench::EndProgram ends it); message
// boxes answer No (a close never saves), beeps are silent.
Program* StartProgram() {
    // A step that fails returns the object as it stands. TheProgram keeps it, so the start is not
    // tried again for the next case.
    auto* p = new Program;
    bench::UsePrivateHome("korvo-appbench");
    if (!big_drawing::MakeDrawingFile()) return p;
    p->folder = HomeDir() + "drawings/";
    if (!CreateDirectory(p->folder.c_str())) return p;
    if (std::rename(big_drawing::DrawingPath().c_str(), (p->folder + "big.zem").c_str()) != 0) return p;
    // Settings and the running instance's sockets of this run alone, never
    // those of the user's korvo.
    setenv("XDG_CONFIG_HOME", (HomeDir() + "config").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", bench::TemporaryFolder("korvo-appbench-run").c_str(), 1);
    // Offscreen on a screen of a user's size, as the outside starts run;
    // a platform chosen by whoever runs the cases (a window system to watch
    // them on, or a screen of their own) is kept.
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    // Unset, empty and plain "offscreen" all get the user's screen; a longer value such as
    // "offscreen:" with options counts as chosen and stays.
    if (platform == nullptr || *platform == '\0' || std::strcmp(platform, "offscreen") == 0) {
        const std::string screen = user_screen::UserScreenPlatform(bench::TemporaryFolder("korvo-appbench-screen"));
        if (screen.empty()) return p;
        // Qt reads this variable while QApplication is constructed, so it has to be set before
        // that.
        setenv("QT_QPA_PLATFORM", screen.c_str(), 1);
    }
    // QApplication keeps a reference to argc and the argv pointer for its whole life, which
    // outlasts this function; hence the statics.
    static int argc = 1;
    static char name[] = "korvo";
    static char* argv[] = {name, nullptr};
    p->qt = new QApplication(argc, argv);
    qApp->installEventFilter(&p->paints);
    RegisterResourceModule(&korvo_resources);
    RegisterResourceModule(&korvo_dialogs_a);
    RegisterResourceModule(&korvo_dialogs_b);
    RegisterResourceModule(&korvo_bitmaps);
    p->layer = new CQtWindowLayer;
    SetSleepLimitForTesting(0);
    SetMessageBoxHook([](HWND, const char*, const char*, UINT) { return IDNO; });
    SetMessageBeepHook([](UINT) {});
    const char* args[] = {"korvo"};
    CKorvoApp::StartHooks().command_modules = RegisterCommandModules;
    p->app.SetCommandLine(1, args);
    p->ready = p->app.InitInstance() != FALSE;
    for (int i = 0; i < 20; ++i) CheckMessage();
    // Kept for PutBackTheStartsWindows, as is the main window's size below; both are taken after
    // the pending messages have run.
    if (p->ready && CZemInfo::_tbl != nullptr) p->start_header = CZemInfo::_tbl->head.drawing;
    if (CWnd* main = AfxGetMainWnd(); main != nullptr && CQtWindowLayer::OuterWidget(*main) != nullptr) {
        p->start_width = CQtWindowLayer::OuterWidget(*main)->width();
        p->start_height = CQtWindowLayer::OuterWidget(*main)->height();
    }
    return p;
}

}  // namespace

// Starts korvo at the first call. The reference holds until EndProgram, and callers have to look
// at ready before they use it.
Program& TheProgram() {
    if (g_program == nullptr) g_program = StartProgram();
    return *g_program;
}

// Undoes what a case changed in the drawing header and the main window's size. The window handle
// is carried over the copy, because the saved header holds the one from the start.
void PutBackTheStartsWindows(Program& p) {
    if (CZemInfo::_tbl != nullptr) {
        const HWND window = CZemInfo::_tbl->head.drawing.window;
        CZemInfo::_tbl->head.drawing = p.start_header;
        CZemInfo::_tbl->head.drawing.window = window;
    }
    CWnd* main = AfxGetMainWnd();
    QWidget* top = main != nullptr ? CQtWindowLayer::OuterWidget(*main) : nullptr;
    if (top == nullptr || (top->width() == p.start_width && top->height() == p.start_height)) return;
    top->resize(p.start_width, p.start_height);
    for (int i = 0; i < 20; ++i) CheckMessage();
}

QWidget* LiveDrawingWidget() { return CQtWindowLayer::Widget(CZemInfo::b_mdi.wnd[0].window); }

bool OpenAndPaint(Program& p, const char* name) {
    // The log holds bare addresses, and a new widget may get that of a closed one; an old entry
    // would end the wait below before anything was painted.
    p.paints.painted.clear();
    if (CMainFrame::OpenDrawing(p.folder.c_str(), name) != 1) return false;
    QWidget* window = LiveDrawingWidget();
    if (window == nullptr) return false;
    QElapsedTimer wait;
    wait.start();
    while (p.paints.painted.count(window) == 0) {
        // Milliseconds, looked at only between rounds of events, so one long paint is not cut
        // short.
        if (wait.elapsed() > 10000) return false;
        QApplication::processEvents();
    }
    return true;
}

// Discards the frame of the first drawing slot, the same slot LiveDrawingWidget reads; with no
// frame there, only the messages are pumped.
void CloseDrawing() {
    if (CChildFrame* frame = CMainFrame::FrameOfDrawingWindow(CZemInfo::b_mdi.wnd[0].window)) frame->Discard();
    for (int i = 0; i < 10; ++i) CheckMessage();
}

// The caller clears the log before the action it waits for, as Notch and Pan do; otherwise an
// earlier paint ends the wait at once. A paint that ran during the action itself counts too.
bool PumpUntilPainted(Program& p, QWidget* window) {
    QElapsedTimer wait;
    wait.start();
    while (p.paints.painted.count(window) == 0) {
        if (wait.elapsed() > 60000) return false;
        QApplication::processEvents();
    }
    return true;
}

// The width and height are those of the drawing widget, not of its frame. The corners are
// converted only after the resizing, just before the view is set from them.
QWidget* OpenShowing(Program& p, double x1, double y1, double x2, double y2, const char* name, int width,
                     int height) {
    if (!OpenAndPaint(p, name)) return nullptr;
    QWidget* window = LiveDrawingWidget();
    QWidget* frame = window;
    while (frame != nullptr && qobject_cast<QMdiSubWindow*>(frame) == nullptr) frame = frame->parentWidget();
    if (frame == nullptr) return nullptr;
    QWidget* top = window->window();
    // The main window only grows: for a drawing of 1908 x 894 it becomes at least 2328 x 1294,
    // which leaves room around the subwindow.
    top->resize(std::max(top->width(), width + 420), std::max(top->height(), height + 400));
    // The frame changes by what the widget still lacks: at 1000 wide with 1908 wanted, it gets 908
    // more. Layout may answer differently, so this is tried up to three times and then goes on
    // with the size reached.
    for (int k = 0; k < 3 && (window->width() != width || window->height() != height); ++k) {
        frame->resize(frame->width() + width - window->width(), frame->height() + height - window->height());
        for (int i = 0; i < 20; ++i) QApplication::processEvents();
    }
    // The base rectangle's corners in display coordinates.
    CZemInfo zem;
    PTDT corner{};
    corner.x = x1;
    corner.y = y1;
    PTDT low = corner;
    zem.BasToDspPoint(&corner, &low);
    corner.x = x2;
    corner.y = y2;
    PTDT high = corner;
    zem.BasToDspPoint(&corner, &high);
    DPT p1{low.x, low.y}, p2{high.x, high.y};
    p.paints.painted.clear();
    CDisplayList().ReMagnification(333, &p1, &p2);
    for (int i = 0; i < 20; ++i) QApplication::processEvents();
    return window;
}

QWidget* OpenFitted(Program& p) { return OpenShowing(p, 0, -2100, big_drawing::kLines + 10.0, 2100); }

void EndProgram() {
    Program* p = g_program;
    if (p == nullptr) return;
    // Cleared first, so a second call finds nothing to end.
    g_program = nullptr;
    // Without a QApplication the start stopped early, and there are no windows, layer or hooks to
    // take down.
    if (p->qt != nullptr) {
        CloseDrawing();
        if (p->app.m_pMainWnd != nullptr) p->app.m_pMainWnd->DestroyWindow();
        p->app.ExitInstance();
        DestroyAllWindows();
        for (int i = 0; i < 10; ++i) CheckMessage();
        // The last drawing stays in the element lists after its window
        // has closed; their records lie in pages outside the heap, where a
        // leak checker would not see that they still hold the blocks'
        // figures.
        CZemFile().FreeMemory();
        // The layer goes only after the windows have been destroyed and their last messages
        // handled.
        delete p->layer;
        SetMessageBoxHook({});
        SetMessageBeepHook({});
        qApp->removeEventFilter(&p->paints);
    }
    // Read out before p is deleted, since the application has to outlive the program object and
    // goes last.
    QApplication* qt = p->qt;
    delete p;
    delete qt;
}

POINT WindowPoint(double x, double y) {
    const DPT w = command_shared::ToWindow(DPT{x, y}, 0);
    return POINT{static_cast<LONG>(w.x + 0.5), static_cast<LONG>(w.y + 0.5)};
}

// Goes straight to the dispatcher, past Qt's own mouse events; callers pump events afterwards to
// get the result shown.
void Mouse(int message, POINT at) { CModeDispatcher().OnMouse(nullptr, message, 0, at.x, at.y); }

// The selection's size summed over both work lists; BM_PlanSelectionDrag takes zero as a window
// that caught nothing.
int64_t Held() {
    int64_t n = 0;
    for (int k = 0; k < kWorkKinds; ++k) n += CWorkList::data.pos.count[k];
    for (int k = 0; k < kObjKinds; ++k) n += CWorkList::obj.num[k];
    return n;
}

void DragAround(benchmark::State& state, POINT base) {
    int k = 0;
    for (auto _ : state) {
        ++k;
        // Offsets run from 20 to 219 across and from -60 to 59 down, and two moves in a row
        // differ: the first is (57, -37), the second (94, -14).
        Mouse(CModeDispatcher::kMove, POINT{base.x + 20 + (k * 37) % 200, base.y - 60 + (k * 23) % 120});
        QApplication::processEvents();
    }
}

// Tries points 8 pixels inside the window's edge and gives the first one that touches nothing.
// When all are taken it returns false and leaves out as it was.
bool EmptyPaper(const QWidget* window, const std::function<bool(CDisplayList& view, POINT at)>& touches,
                POINT* out) {
    const int w = window->width(), h = window->height();
    const POINT candidates[] = {{8, 8}, {w - 8, 8}, {8, h - 8}, {w - 8, h - 8}, {w / 2, 8}, {w / 2, h - 8}, {8, h / 2}};
    CDisplayList view;
    for (const POINT& c : candidates) {
        if (touches(view, c)) continue;
        *out = c;
        return true;
    }
    return false;
}

void HoverAround(benchmark::State& state, ModuleBinding& module, POINT at) {
    int k = 0;
    for (auto _ : state) {
        ++k;
        // Walks the nine pixels around the point, so each call brings a new position: (0, -1), (1,
        // -1), (-1, 0) and so on, repeating after nine.
        module.on_mouse(512, 0, at.x + k % 3 - 1, at.y + (k / 3) % 3 - 1);
    }
}

}  // namespace app_bench
