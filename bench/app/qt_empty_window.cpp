// The start-up benchmark's yardstick: an empty Qt main-window program (a
// main window with an MDI area, a menu and a status bar, shown maximised).
// With KORVO_QUIT_AT_IDLE=<file> it writes the monotonic clock (nanoseconds)
// there at its first idle after the window has shown and painted itself,
// and ends, as korvo does under the same variable (korvo paints its window
// within its start). A zero timer set at the show would run before the
// window system's exposure reaches the window, and so before any paint.
#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <utility>

namespace {

// Calls `then` once, at the first paint of the window it watches.
class FirstPaint : public QObject {
public:
    explicit FirstPaint(std::function<void()> then) : then_(std::move(then)) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && then_) {
            watched->removeEventFilter(this);
            std::function<void()> then = std::move(then_);
            then_ = nullptr;
            then();
        }
        return false;
    }

private:
    std::function<void()> then_;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setCentralWidget(new QMdiArea(&window));
    QMenu* file = window.menuBar()->addMenu(QStringLiteral("File"));
    file->addAction(QStringLiteral("New"));
    file->addAction(QStringLiteral("Open"));
    window.statusBar()->showMessage(QStringLiteral("Ready"));
    const char* path = std::getenv("KORVO_QUIT_AT_IDLE");
    FirstPaint painted([path] {
        // Runs once the paint that brought it, and what was queued with it, is over.
        QTimer::singleShot(0, [path] {
            timespec now{};
            clock_gettime(CLOCK_MONOTONIC, &now);
            if (FILE* out = std::fopen(path, "wb")) {
                std::fprintf(out, "%lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
                std::fclose(out);
            }
            QApplication::quit();
        });
    });
    if (path != nullptr && *path != '\0') window.installEventFilter(&painted);
    window.showMaximized();
    return app.exec();
}
