// The start-up benchmark's yardstick: an empty Qt main-window program (a
// main window with an MDI area, a menu and a status bar, shown maximised).
// With KORVO_QUIT_AT_IDLE=<file> it writes the monotonic clock (nanoseconds)
// there at its first idle after the window has shown, and ends, as korvo
// does under the same variable.
#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <ctime>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setCentralWidget(new QMdiArea(&window));
    QMenu* file = window.menuBar()->addMenu(QStringLiteral("File"));
    file->addAction(QStringLiteral("New"));
    file->addAction(QStringLiteral("Open"));
    window.statusBar()->showMessage(QStringLiteral("Ready"));
    window.showMaximized();
    const char* path = std::getenv("KORVO_QUIT_AT_IDLE");
    if (path != nullptr && *path != '\0') {
        QTimer::singleShot(0, [path] {
            timespec now{};
            clock_gettime(CLOCK_MONOTONIC, &now);
            if (FILE* out = std::fopen(path, "wb")) {
                std::fprintf(out, "%lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
                std::fclose(out);
            }
            QApplication::quit();
        });
    }
    return app.exec();
}
