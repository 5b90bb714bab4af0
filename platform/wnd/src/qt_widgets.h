// Inside the Qt backend: the native form of a window and what makes it.
// Every window has a CWindowWidget that shows its pixels and turns Qt input
// into the layer's messages; a window of some kinds sits in an outer widget
// that carries its decorations (a frame's QMainWindow, an MDI child's
// QMdiSubWindow). The maker of each kind lives with the code of that kind.
#pragma once

#include <QMargins>
#include <QPointer>
#include <QString>
#include <QWidget>

#include "platform/wnd_backend.h"

namespace qtwnd {

QString FromSjis(const char* text);

// A box that runs Qt's own modal loop (a message box, the colour and font
// dialogs) is marked so; when the program quits, it is answered as its
// Esc answers, so that the quit goes on through every loop.
void EndsAtQuit(QWidget* box);
void AnswerBoxesAtQuit();

// A window of the layer. It shows its part of its painting root's surface
// and turns Qt input into Win32-form messages queued for the window.
class CWindowWidget : public QWidget {
public:
    CWindowWidget(HWND window, QWidget* parent);
    HWND Window() const { return window_; }
    void Detach() { window_ = kNoWindow; }

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void resizeEvent(QResizeEvent*) override;
    void moveEvent(QMoveEvent*) override;
    void focusInEvent(QFocusEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    // Files dropped from the desktop (qt_frames.cpp).
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dragMoveEvent(QDragMoveEvent* e) override;
    void dropEvent(QDropEvent* e) override;

private:
    void Mouse(QMouseEvent* e, int kind);
    HWND window_;
};

// The widgets of one window. `outer` is placed, titled, shown and closed;
// `client` shows the pixels, takes input and holds the children. For a
// plain window both are the same widget; an MDI client has no client
// widget (its children are sub-windows of its QMdiArea).
struct NativeWindow {
    QPointer<QWidget> outer;
    QPointer<CWindowWidget> client;
};

// The native window of a window id, null for none.
NativeWindow* NativeOf(HWND window);
// True while the backend applies the layer's state: the widgets' own
// resize and move events then report nothing back.
bool& Applying();
// What the outer widget adds around the client (title bar, menu bar, borders).
QMargins OuterMargins(const NativeWindow& native);

// Makers, one per kind. `parent` is the native window of the parent, null
// for a top-level window.
NativeWindow MakePlainWindow(const WindowInfo& info, const NativeWindow* parent);
// qt_frames.cpp: kFrame, kMdiClient, kMdiChild.
NativeWindow MakeFrameWindow(const WindowInfo& info, const NativeWindow* parent);
NativeWindow MakeMdiClientWindow(const WindowInfo& info, const NativeWindow* parent);
NativeWindow MakeMdiChildWindow(const WindowInfo& info, const NativeWindow* parent);
// The layer's MDI changes shown in Qt: `child` became the active sub-window
// of `client`'s area; `child` is to be maximised, minimised or restored
// (SIZE_ kinds).
void ActivateMdiChild(HWND client, HWND child);
void ShowMdiChildState(HWND child, UINT sizeKind);
// qt_controls.cpp: the dialog controls (kEdit .. kProgress) and the mirror
// that keeps their widgets in step with the layer's state of them.
NativeWindow MakeControlWindow(const WindowInfo& info, const NativeWindow* parent);
// A button's or static's text as a label shows it: "&" marks a mnemonic,
// "&&" is one "&". A static text's as its label shows it (SS_NOPREFIX
// keeps every "&"; line ends "\r\n" become "\n").
QString WithoutMnemonic(const QString& text);
QString StaticTextShown(const WindowInfo& info);
void InstallControls();
void RemoveControls();
// qt_commdlg.cpp: the file, colour and font dialogs.
void InstallCommonDialogs();
void RemoveCommonDialogs();

// qt_dialog.cpp: dialogs (kDialog) with their template's font, static
// texts shown whole, and the colours OnCtlColor gives controls.
NativeWindow MakeDialogWindow(const WindowInfo& info, const NativeWindow* parent);
int DialogFontPixels(int points);
void AdjustDialogControl(const WindowInfo& info, QWidget* widget, QRect* geometry);
void InstallDialogs();
void RemoveDialogs();

}  // namespace qtwnd
