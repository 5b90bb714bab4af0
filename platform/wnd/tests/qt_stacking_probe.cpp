// A program run by qt_stacking_test under a virtual X server: a main window
// and a modeless dialog it owns, the main window brought to the front as
// the commands do before they show their dialogs, the dialog hidden and
// shown again. After each step it writes which window the X server shows
// at a point inside both ("dialog", "main" or "none"), one line a step.
// Only a real window system keeps windows in a stack; the offscreen
// platform does not.
#include <QApplication>
#include <QGuiApplication>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <memory>

#include "platform/dialog.h"
#include "platform/qt_window_layer.h"
#include "platform/ui.h"

namespace {

const ResDialogItem kItems[] = {
    {DialogItemKind::kPushButton, IDCANCEL, "終了", 10, 10, 50, 14, WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0},
};
const ResDialog kDialogs[] = {
    {600, "設定", 0, 0, 120, 60, false, "ＭＳ Ｐゴシック", 9, WS_POPUP | WS_CAPTION | DS_SETFONT, kItems, 1},
};
const ResourceModule kModule = {"qt_stacking_probe", nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0,
                                nullptr, 0, nullptr, 0, nullptr, 0, kDialogs, 1};

// Lets the layer and the X server finish what the step asked.
void Settle() {
    for (int i = 0; i < 20; ++i) {
        CheckMessage();
        QTest::qWait(10);
    }
}

void Report(const char* step, CWnd& main, CDialog& dialog) {
    Settle();
    QWidget* dialogWidget = CQtWindowLayer::OuterWidget(dialog.GetSafeHwnd());
    QWidget* mainWidget = CQtWindowLayer::OuterWidget(main.GetSafeHwnd());
    // A point of the dialog's client area, which lies over the main window.
    const QPoint point = dialogWidget->mapToGlobal(QPoint(4, 4));
    QWindow* top = QGuiApplication::topLevelAt(point);
    const char* shown = "none";
    if (top != nullptr && top == dialogWidget->windowHandle()) shown = "dialog";
    if (top != nullptr && top == mainWidget->windowHandle()) shown = "main";
    std::printf("%s %s\n", step, shown);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication qt(argc, argv);
    if (QGuiApplication::platformName() != "xcb") {
        std::printf("platform %s\n", qPrintable(QGuiApplication::platformName()));
        return 2;
    }
    auto layer = std::make_unique<CQtWindowLayer>();
    RegisterResourceModule(&kModule);
    CWinApp app;
    CWnd main;
    if (!main.Create(nullptr, "main", WS_POPUP | WS_VISIBLE, CRect(0, 0, 600, 400), nullptr, 0)) return 3;
    app.m_pMainWnd = &main;
    CDialog dialog(600);
    if (!dialog.Create(600, nullptr)) return 4;

    SetForegroundWindow(main.GetSafeHwnd());
    dialog.ShowWindow(SW_SHOW);
    Report("first-show", main, dialog);

    // The dialog's command starts again while it is open.
    SetForegroundWindow(main.GetSafeHwnd());
    dialog.ShowWindow(SW_SHOW);
    Report("owner-raised", main, dialog);

    // Its "終了" hides it; the next start brings the main window forward
    // and shows it again.
    dialog.ShowWindow(SW_HIDE);
    Settle();
    SetForegroundWindow(main.GetSafeHwnd());
    dialog.ShowWindow(SW_SHOW);
    Report("shown-again", main, dialog);

    dialog.DestroyWindow();
    main.DestroyWindow();
    app.m_pMainWnd = nullptr;
    layer.reset();
    UnregisterResourceModule(&kModule);
    return 0;
}
