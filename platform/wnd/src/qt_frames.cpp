// Frames on Qt: a frame is a QMainWindow whose central widget is the
// frame's client area; its MDI client is a QMdiArea placed in that client
// like any child window; an MDI child frame is a QMdiSubWindow holding the
// child frame's client widget.
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QEvent>
#include <QIcon>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QMoveEvent>
#include <QPixmap>
#include <QUrl>

#include <string>
#include <vector>

#include "platform/frame.h"
#include "platform/resource.h"
#include "platform/sjis.h"
#include "qt_cursors.h"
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

class CMdiChildSubWindow;

// The MDI client's area. Qt's activation of a sub-window (a click, the
// keyboard) goes to the layer as WM_MDIACTIVATE to the MDI client, which
// tells both frames; Qt's "nothing active" when the program loses the
// focus is not an MDI change and is left out.
class CMdiClientArea : public QMdiArea {
public:
    CMdiClientArea(HWND window, QWidget* parent) : QMdiArea(parent), window_(window) {
        setViewMode(QMdiArea::SubWindowView);
        // Which child is maximised is the layer's decision (each frame as
        // its style says): Qt must not maximise one because the one before
        // it was.
        setOption(QMdiArea::DontMaximizeSubWindowOnActivation);
        QObject::connect(this, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* sub) { Activated(sub); });
    }

private:
    void Activated(QMdiSubWindow* sub);
    HWND window_;
};

// A child frame's sub-window. Its close box asks the program (WM_CLOSE);
// minimising, maximising and restoring reach the layer as the child's state.
class CMdiChildSubWindow : public QMdiSubWindow {
public:
    explicit CMdiChildSubWindow(CWindowWidget* client) : client_(client) {
        setWidget(client);
        setAttribute(Qt::WA_DeleteOnClose, false);
    }
    HWND Window() const { return client_ != nullptr ? client_->Window() : kNoWindow; }

protected:
    void closeEvent(QCloseEvent* e) override {
        e->ignore();
        if (Window() != kNoWindow) NotifyCloseRequested(Window());
    }
    void moveEvent(QMoveEvent* e) override {
        QMdiSubWindow::moveEvent(e);
        if (client_ != nullptr) ReportClientMoved(client_->Window(), this, client_);
    }
    void changeEvent(QEvent* e) override {
        if (e->type() != QEvent::WindowStateChange || Applying() || Window() == kNoWindow) {
            QMdiSubWindow::changeEvent(e);
            return;
        }
        // The user's minimising, maximising or restoring: Qt resizes the
        // sub-window before it tells the new state. The layer hears the
        // state first, while it still has the place the child leaves, and
        // the new place after.
        const UINT before = KindOf(static_cast<QWindowStateChangeEvent*>(e)->oldState());
        Applying() = true;
        QMdiSubWindow::changeEvent(e);
        Applying() = false;
        const UINT now = KindOf(windowState());
        if (now == before || client_ == nullptr) return;
        const HWND child = Window();
        NotifyMdiChildState(child, now);
        if (!IsWindow(child) || client_ == nullptr) return;
        ReportClientMoved(child, this, client_);
        NotifyWindowResized(child, client_->width(), client_->height());
    }

private:
    static UINT KindOf(Qt::WindowStates s) {
        return (s & Qt::WindowMinimized) != 0 ? SIZE_MINIMIZED
               : (s & Qt::WindowMaximized) != 0 ? SIZE_MAXIMIZED
                                                 : SIZE_RESTORED;
    }
    QPointer<CWindowWidget> client_;
};

void CMdiClientArea::Activated(QMdiSubWindow* sub) {
    auto* child = dynamic_cast<CMdiChildSubWindow*>(sub);
    if (child == nullptr || child->Window() == kNoWindow || Applying()) return;
    PostMessage(window_, WM_MDIACTIVATE, child->Window(), 0);
}

CMdiChildSubWindow* SubWindowOf(HWND child) {
    NativeWindow* n = NativeOf(child);
    return n != nullptr ? dynamic_cast<CMdiChildSubWindow*>(n->outer.data()) : nullptr;
}

// The icon resource of the window's class on its title bar and task bar
// entry, in place of Qt's own logo.
void ShowClassIcon(QWidget* window, const WindowInfo& info) {
    const ResImage* image = info.windowClass.icon != 0 ? FindIconResource(info.windowClass.icon) : nullptr;
    const QImage picture = image != nullptr ? ResourceImage(*image) : QImage();
    if (!picture.isNull()) window->setWindowIcon(QIcon(QPixmap::fromImage(picture)));
}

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
    ShowClassIcon(main, info);
    // A frame made without a maximise box (a companion's small frame) gets
    // none from the window system either.
    if ((info.style & WS_MAXIMIZEBOX) == 0) {
        main->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                             Qt::WindowCloseButtonHint |
                             ((info.style & WS_MINIMIZEBOX) != 0 ? Qt::WindowMinimizeButtonHint : Qt::WindowType(0)));
    }
    return NativeWindow{main, client};
}

NativeWindow MakeMdiClientWindow(const WindowInfo& info, const NativeWindow* parent) {
    auto* area = new CMdiClientArea(info.hwnd, ContainerOf(parent));
    return NativeWindow{area, nullptr};
}

NativeWindow MakeMdiChildWindow(const WindowInfo& info, const NativeWindow* parent) {
    auto* area = parent != nullptr ? qobject_cast<QMdiArea*>(parent->outer.data()) : nullptr;
    if (area == nullptr) return MakePlainWindow(info, parent);
    auto* client = new CWindowWidget(info.hwnd, nullptr);
    auto* sub = new CMdiChildSubWindow(client);
    ShowClassIcon(sub, info);
    area->addSubWindow(sub);
    return NativeWindow{sub, client};
}

void ActivateMdiChild(HWND client, HWND child) {
    NativeWindow* n = NativeOf(client);
    auto* area = n != nullptr ? qobject_cast<QMdiArea*>(n->outer.data()) : nullptr;
    CMdiChildSubWindow* sub = SubWindowOf(child);
    if (area == nullptr || sub == nullptr || area->activeSubWindow() == sub) return;
    const bool was = Applying();
    Applying() = true;
    area->setActiveSubWindow(sub);
    Applying() = was;
}

void ShowMdiChildState(HWND child, UINT sizeKind) {
    CMdiChildSubWindow* sub = SubWindowOf(child);
    const NativeWindow* n = NativeOf(child);
    const WindowInfo* info = FindWindowInfo(child);
    if (sub == nullptr || n == nullptr || n->client == nullptr || info == nullptr) return;
    const bool was = Applying();
    Applying() = true;
    switch (sizeKind) {
        case SIZE_MAXIMIZED: sub->showMaximized(); break;
        case SIZE_MINIMIZED: sub->showMinimized(); break;
        default: {
            // Qt puts a restored sub-window back where it remembers it; the
            // layer has already put the client back where it was.
            sub->showNormal();
            const RECT& r = info->rect;
            const QRect inner(r.left, r.top, r.right - r.left, r.bottom - r.top);
            sub->setGeometry(inner.marginsAdded(OuterMargins(*n)));
            break;
        }
    }
    Applying() = was;
    // A maximised sub-window's client is what the area leaves it.
    if (sizeKind == SIZE_MAXIMIZED) {
        ReportClientMoved(child, sub, n->client);
        NotifyWindowResized(child, n->client->width(), n->client->height());
    }
}

// Drops: local files only, their paths in CP932 (a path CP932 cannot
// write is left out, as the program could not open it).
namespace {

std::vector<std::string> DroppedPaths(const QMimeData* data) {
    std::vector<std::string> paths;
    if (data == nullptr || !data->hasUrls()) return paths;
    for (const QUrl& url : data->urls()) {
        if (!url.isLocalFile()) continue;
        std::string sjis;
        if (Utf16ToSjis(url.toLocalFile().toStdU16String(), &sjis) && !sjis.empty()) paths.push_back(sjis);
    }
    return paths;
}

}  // namespace

void CWindowWidget::dragEnterEvent(QDragEnterEvent* e) {
    if (DropTargetOf(window_) != kNoWindow && !DroppedPaths(e->mimeData()).empty()) {
        e->acceptProposedAction();
    } else {
        e->ignore();
    }
}

void CWindowWidget::dragMoveEvent(QDragMoveEvent* e) {
    if (DropTargetOf(window_) != kNoWindow) {
        e->acceptProposedAction();
    } else {
        e->ignore();
    }
}

void CWindowWidget::dropEvent(QDropEvent* e) {
    const QPointF at = e->position();
    const POINT client{static_cast<LONG>(at.x()), static_cast<LONG>(at.y())};
    if (DropFiles(window_, DroppedPaths(e->mimeData()), client) != kNoWindow) {
        e->acceptProposedAction();
    } else {
        e->ignore();
    }
}

}  // namespace qtwnd
