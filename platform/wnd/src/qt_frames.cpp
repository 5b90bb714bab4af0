// Frames on Qt: a frame is a QMainWindow whose central widget is the
// frame's client area; its MDI client is a QMdiArea placed in that client
// like any child window; an MDI child frame is a QMdiSubWindow holding the
// child frame's client widget.
#include <QCloseEvent>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMoveEvent>

#include "qt_widgets.h"

namespace qtwnd {
namespace {

// The screen point of a top-level window's client area, or the point of a
// child's client area in its parent's client coordinates.
void ReportClientMoved(HWND window, QWidget* outer, QWidget* client) {
    if (Applying() || window == kNoWindow) return;
    const QPoint offset = client->mapTo(outer, QPoint(0, 0));
    const QPoint at = outer->isWindow() ? outer->geometry().topLeft() + offset : outer->pos() + offset;
    NotifyWindowMoved(window, at.x(), at.y());
}

class CFrameMainWindow : public QMainWindow {
public:
    explicit CFrameMainWindow(CWindowWidget* client) : client_(client) {
        setCentralWidget(client);
        setAttribute(Qt::WA_DeleteOnClose, false);
    }

protected:
    void closeEvent(QCloseEvent* e) override {
        // Closing is the program's decision: WM_CLOSE, whose default destroys.
        e->ignore();
        if (client_ != nullptr && client_->Window() != kNoWindow) NotifyCloseRequested(client_->Window());
    }
    void moveEvent(QMoveEvent*) override {
        if (client_ != nullptr) ReportClientMoved(client_->Window(), this, client_);
    }

private:
    QPointer<CWindowWidget> client_;
};

class CMdiClientArea : public QMdiArea {
public:
    explicit CMdiClientArea(QWidget* parent) : QMdiArea(parent) { setViewMode(QMdiArea::SubWindowView); }
};

class CMdiChildSubWindow : public QMdiSubWindow {
public:
    explicit CMdiChildSubWindow(CWindowWidget* client) : client_(client) {
        setWidget(client);
        setAttribute(Qt::WA_DeleteOnClose, false);
    }

protected:
    void closeEvent(QCloseEvent* e) override {
        e->ignore();
        if (client_ != nullptr && client_->Window() != kNoWindow) NotifyCloseRequested(client_->Window());
    }
    void moveEvent(QMoveEvent* e) override {
        QMdiSubWindow::moveEvent(e);
        if (client_ != nullptr) ReportClientMoved(client_->Window(), this, client_);
    }

private:
    QPointer<CWindowWidget> client_;
};

QWidget* ContainerOf(const NativeWindow* parent) {
    if (parent == nullptr) return nullptr;
    return parent->client != nullptr ? static_cast<QWidget*>(parent->client.data()) : parent->outer.data();
}

}  // namespace

NativeWindow MakeFrameWindow(const WindowInfo& info, const NativeWindow* parent) {
    // A frame inside another window (a frame used as a child) is a plain window.
    if (parent != nullptr) return MakePlainWindow(info, parent);
    auto* client = new CWindowWidget(info.hwnd, nullptr);
    auto* main = new CFrameMainWindow(client);
    return NativeWindow{main, client};
}

NativeWindow MakeMdiClientWindow(const WindowInfo&, const NativeWindow* parent) {
    auto* area = new CMdiClientArea(ContainerOf(parent));
    return NativeWindow{area, nullptr};
}

NativeWindow MakeMdiChildWindow(const WindowInfo& info, const NativeWindow* parent) {
    auto* area = parent != nullptr ? qobject_cast<QMdiArea*>(parent->outer.data()) : nullptr;
    if (area == nullptr) return MakePlainWindow(info, parent);
    auto* client = new CWindowWidget(info.hwnd, nullptr);
    auto* sub = new CMdiChildSubWindow(client);
    area->addSubWindow(sub);
    return NativeWindow{sub, client};
}

}  // namespace qtwnd
