// korvo: the main program. Starts the window layer on Qt, registers the
// program's resources and runs the application.
//
// KORVO_SCREENSHOT=<file.png> in the environment: once the main window has
// been shown and painted, it is saved as a picture there and the program
// ends (exit code 0 when the picture was written).
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cstdlib>
#include <string>

#include "korvo_resources.h"
#include "main_frame.h"
#include "platform/qt_window_layer.h"
#include "platform/resource.h"
#include "platform/ui.h"

namespace {

class CKorvoApp : public CWinApp {
public:
    BOOL InitInstance() override {
        // The application's name is the string of 57344.
        char name[128] = "";
        if (LoadString(57344, name, static_cast<int>(sizeof(name))) > 0) m_pszAppName = name;
        return StartMainWindow(this, SW_SHOWMAXIMIZED) != nullptr ? TRUE : FALSE;
    }
};

// Saves the main window as `path` once it is on the screen and painted,
// then ends the run loop; `*saved` tells whether the file was written.
void ScreenshotWhenShown(const std::string& path, bool* saved) {
    auto* clock = new QElapsedTimer;
    clock->start();
    auto* poll = new QTimer;
    poll->setInterval(50);
    QObject::connect(poll, &QTimer::timeout, [poll, clock, path, saved] {
        CWnd* main = AfxGetMainWnd();
        QWidget* outer = main != nullptr ? CQtWindowLayer::OuterWidget(*main) : nullptr;
        const bool shown = outer != nullptr && outer->isVisible() && outer->windowHandle() != nullptr &&
                           outer->windowHandle()->isExposed();
        if (!shown && clock->elapsed() < 20000) return;
        poll->stop();
        if (shown) {
            // Let the first paint through, then take the picture.
            CheckMessage();
            *saved = outer->grab().save(QString::fromStdString(path), "PNG");
        }
        PostQuitMessage(0);
        poll->deleteLater();
        delete clock;
    });
    poll->start();
}

}  // namespace

int main(int argc, char** argv) {
    QApplication qt(argc, argv);
    SetProgramRole(ProgramRole::kKorvo);
    RegisterResourceModule(&korvo_resources);
    RegisterResourceModule(&korvo_dialogs_a);
    RegisterResourceModule(&korvo_dialogs_b);
    RegisterResourceModule(&korvo_bitmaps);
    CQtWindowLayer layer;
    CKorvoApp app;
    bool saved = false;
    const char* screenshot = std::getenv("KORVO_SCREENSHOT");
    if (screenshot != nullptr && *screenshot != '\0') ScreenshotWhenShown(screenshot, &saved);
    const int code = AfxWinMain(app);
    if (screenshot != nullptr && *screenshot != '\0') return saved ? 0 : 1;
    return code;
}
