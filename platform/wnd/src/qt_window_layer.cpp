#include "platform/qt_window_layer.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QEvent>
#include <QEventLoop>
#include <QFocusEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QWheelEvent>
#include <QWidget>

#include <map>
#include <utility>
#include <vector>

#include "platform/raster_surface.h"
#include "platform/sjis.h"
#include "platform/ui.h"
#include "platform/wnd_backend.h"

namespace {

QString FromSjis(const char* text) {
    std::u16string utf16;
    if (text == nullptr || !SjisToUtf16(text, &utf16)) return QString();
    return QString::fromStdU16String(utf16);
}

Qt::CursorShape ShapeOf(HCURSOR cursor) {
    switch (cursor) {
        case IDC_WAIT: return Qt::WaitCursor;
        case IDC_IBEAM: return Qt::IBeamCursor;
        case IDC_CROSS: return Qt::CrossCursor;
        case IDC_SIZEALL: return Qt::SizeAllCursor;
        case IDC_HAND: return Qt::PointingHandCursor;
        case IDC_ARROW: return Qt::ArrowCursor;
        // Resource cursors are drawn with the resources; until then a cross.
        default: return cursor >= kResourceCursorBase ? Qt::CrossCursor : Qt::ArrowCursor;
    }
}

// MK_ bits of the buttons held after the event and the modifiers.
UINT FlagsOf(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
    UINT flags = 0;
    if (buttons & Qt::LeftButton) flags |= MK_LBUTTON;
    if (buttons & Qt::RightButton) flags |= MK_RBUTTON;
    if (buttons & Qt::MiddleButton) flags |= MK_MBUTTON;
    if (modifiers & Qt::ShiftModifier) flags |= MK_SHIFT;
    if (modifiers & Qt::ControlModifier) flags |= MK_CONTROL;
    return flags;
}

// WM_xBUTTONDOWN for the button; the up and double-click messages follow it.
UINT DownMessageOf(Qt::MouseButton button) {
    switch (button) {
        case Qt::LeftButton: return WM_LBUTTONDOWN;
        case Qt::RightButton: return WM_RBUTTONDOWN;
        case Qt::MiddleButton: return WM_MBUTTONDOWN;
        default: return 0;
    }
}

class CWindowWidget;

struct Shared {
    std::map<HWND, QPointer<CWindowWidget>> widgets;
    HWND hover = kNoWindow;
    bool applying = false;  // our own geometry changes report nothing back
};

Shared& S() {
    static Shared shared;
    return shared;
}

// A window of the layer. It shows its part of its painting root's surface
// and turns Qt input into Win32-form messages queued for the window.
class CWindowWidget : public QWidget {
public:
    CWindowWidget(HWND window, QWidget* parent) : QWidget(parent), window_(window) {
        setMouseTracking(true);
        setAttribute(Qt::WA_OpaquePaintEvent);
        setFocusPolicy(Qt::ClickFocus);
    }
    void Detach() { window_ = kNoWindow; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        POINT origin{0, 0};
        const HWND root = PaintingRoot(window_, &origin);
        auto* surface = dynamic_cast<CRasterSurface*>(RootSurface(root));
        if (surface == nullptr) {
            painter.fillRect(rect(), Qt::white);
            return;
        }
        painter.drawImage(QPoint(0, 0), surface->Image(), QRect(origin.x, origin.y, width(), height()));
    }
    void mousePressEvent(QMouseEvent* e) override { Mouse(e, 0); }
    void mouseDoubleClickEvent(QMouseEvent* e) override { Mouse(e, 2); }
    void mouseReleaseEvent(QMouseEvent* e) override { Mouse(e, 1); }
    void mouseMoveEvent(QMouseEvent* e) override {
        S().hover = window_;
        PostMouseInput(window_, WM_MOUSEMOVE, FlagsOf(e->buttons(), e->modifiers()), Point(e->position()));
    }
    void wheelEvent(QWheelEvent* e) override {
        const int delta = e->angleDelta().y();
        if (delta == 0) return;
        PostMouseInput(window_, WM_MOUSEWHEEL, FlagsOf(e->buttons(), e->modifiers()), Point(e->position()),
                       delta);
    }
    void resizeEvent(QResizeEvent*) override {
        if (!S().applying) NotifyWindowResized(window_, width(), height());
    }
    void moveEvent(QMoveEvent*) override {
        if (!S().applying && isWindow()) NotifyWindowMoved(window_, geometry().x(), geometry().y());
    }
    void focusInEvent(QFocusEvent* e) override {
        // The layer's own SetFocus comes with OtherFocusReason.
        if (e->reason() != Qt::OtherFocusReason) NotifyFocusGained(window_);
    }
    void closeEvent(QCloseEvent* e) override {
        // Closing is the program's decision: WM_CLOSE, whose default destroys.
        e->ignore();
        NotifyCloseRequested(window_);
    }

private:
    static POINT Point(QPointF p) {
        return POINT{static_cast<LONG>(p.x() < 0 ? p.x() - 0.5 : p.x()),
                     static_cast<LONG>(p.y() < 0 ? p.y() - 0.5 : p.y())};
    }
    // kind: 0 press, 1 release, 2 double click (the second press).
    void Mouse(QMouseEvent* e, int kind) {
        const UINT down = DownMessageOf(e->button());
        if (down == 0) return;
        S().hover = window_;
        // The buttons held after the event, whatever the event reports.
        Qt::MouseButtons held = e->buttons();
        if (kind == 1) {
            held &= ~e->button();
        } else {
            held |= e->button();
        }
        PostMouseInput(window_, down + static_cast<UINT>(kind), FlagsOf(held, e->modifiers()),
                       Point(e->position()));
    }

    HWND window_;
};

CWindowWidget* WidgetOf(HWND window) {
    auto it = S().widgets.find(window);
    return it == S().widgets.end() ? nullptr : it->second.data();
}

constexpr QEvent::Type kWakeEvent = static_cast<QEvent::Type>(QEvent::User + 0x4B57);

}  // namespace

struct CQtWindowLayer::Impl : public QObject, public CWindowBackend {
    struct Loop {
        QEventLoop* loop;
        const std::function<bool()>* done;
    };
    bool wakePosted = false;
    QTimer timer;
    std::vector<Loop> loops;

    Impl() {
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, this, [this] { Wake(); });
    }

    bool event(QEvent* e) override {
        if (e->type() != kWakeEvent) return QObject::event(e);
        wakePosted = false;
        Round();
        return true;
    }

    // One round of the layer's queue on the Qt loop.
    void Round() {
        if (InsideSleep()) {
            // Nothing runs during Sleep; look again shortly.
            QTimer::singleShot(1, this, [this] { Wake(); });
            return;
        }
        DispatchPendingMessages();
        for (const Loop& l : loops) {
            if ((*l.done)()) l.loop->quit();
        }
        const int due = NextTimerDue();
        if (due >= 0) {
            timer.start(due);
        } else {
            timer.stop();
        }
    }

    std::unique_ptr<CSurface> NewSurface(int width, int height, COLORREF fill) override {
        return std::make_unique<CRasterSurface>(width, height, fill);
    }

    void Apply(CWindowWidget* w, const WindowInfo& info) {
        S().applying = true;
        const QRect geometry(info.rect.left, info.rect.top, info.rect.right - info.rect.left,
                             info.rect.bottom - info.rect.top);
        if (w->geometry() != geometry) w->setGeometry(geometry);
        const QString title = FromSjis(info.text.c_str());
        if (w->windowTitle() != title) w->setWindowTitle(title);
        if (w->isEnabled() != info.enabled) w->setEnabled(info.enabled);
        if (w->isVisibleTo(w->parentWidget()) != info.visible || (w->isWindow() && w->isVisible() != info.visible)) {
            if (info.visible && (info.style & WS_MAXIMIZE) != 0 && w->isWindow()) {
                w->showMaximized();
            } else {
                w->setVisible(info.visible);
            }
        }
        S().applying = false;
        // The window system may have given another size (maximised).
        if (w->isWindow() && (w->width() != geometry.width() || w->height() != geometry.height())) {
            NotifyWindowResized(info.hwnd, w->width(), w->height());
        }
    }

    void WindowCreated(const WindowInfo& info) override {
        auto* w = new CWindowWidget(info.hwnd, WidgetOf(info.parent));
        S().widgets[info.hwnd] = w;
        if (info.windowClass.cursor != 0) w->setCursor(ShapeOf(info.windowClass.cursor));
        Apply(w, info);
    }
    void WindowDestroyed(HWND window) override {
        CWindowWidget* w = WidgetOf(window);
        S().widgets.erase(window);
        if (w == nullptr) return;
        w->Detach();
        w->hide();
        w->deleteLater();
    }
    void WindowChanged(const WindowInfo& info) override {
        if (CWindowWidget* w = WidgetOf(info.hwnd)) Apply(w, info);
    }
    void FocusChanged(HWND window) override {
        if (CWindowWidget* w = WidgetOf(window)) w->setFocus();
    }
    void CursorShown(HCURSOR cursor) override {
        if (CWindowWidget* w = WidgetOf(S().hover)) w->setCursor(ShapeOf(cursor));
    }
    bool MovePointer(int x, int y) override {
        QCursor::setPos(x, y);
        return true;
    }
    void Present(HWND root) override {
        if (CWindowWidget* w = WidgetOf(root)) w->update();
    }
    void Wake() override {
        if (wakePosted) return;
        wakePosted = true;
        QCoreApplication::postEvent(this, new QEvent(kWakeEvent));
    }
    void ProcessNativeEvents(bool input) override {
        QCoreApplication::processEvents(input ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
    }
    bool RunUntil(const std::function<bool()>& done) override {
        if (done()) return true;
        QEventLoop loop;
        loops.push_back(Loop{&loop, &done});
        Wake();
        loop.exec();
        loops.pop_back();
        return true;
    }
};

namespace {

int ShowMessageBox(HWND owner, const char* text, const char* caption, UINT type) {
    PresentSurfaces();
    CWindowWidget* parent = WidgetOf(owner);
    QMessageBox box(parent != nullptr ? parent->window() : nullptr);
    const CWinApp* app = AfxGetApp();
    box.setWindowTitle(FromSjis(caption != nullptr ? caption : app != nullptr ? app->m_pszAppName.c_str() : ""));
    box.setText(FromSjis(text));
    switch (type & 0xF0) {
        case MB_ICONHAND: box.setIcon(QMessageBox::Critical); break;
        case MB_ICONQUESTION: box.setIcon(QMessageBox::Question); break;
        case MB_ICONEXCLAMATION: box.setIcon(QMessageBox::Warning); break;
        case MB_ICONASTERISK: box.setIcon(QMessageBox::Information); break;
        default: break;
    }
    std::vector<std::pair<QMessageBox::StandardButton, int>> buttons;
    switch (type & MB_TYPEMASK) {
        case MB_OKCANCEL: buttons = {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}}; break;
        case MB_YESNOCANCEL:
            buttons = {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}, {QMessageBox::Cancel, IDCANCEL}};
            break;
        case MB_YESNO: buttons = {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}}; break;
        default: buttons = {{QMessageBox::Ok, IDOK}}; break;
    }
    QMessageBox::StandardButtons set;
    for (const auto& [b, id] : buttons) set |= b;
    box.setStandardButtons(set);
    box.setDefaultButton(buttons.front().first);
    // Esc and the close box answer Cancel, or the last button without one.
    box.setEscapeButton(buttons.back().first);
    const int chosen = box.exec();
    for (const auto& [b, id] : buttons) {
        if (chosen == b) return id;
    }
    return buttons.back().second;
}

}  // namespace

CQtWindowLayer::CQtWindowLayer() : impl_(std::make_unique<Impl>()) {
    SetWindowBackend(impl_.get());
    SetMessageBoxHook(ShowMessageBox);
    SetMessageBeepHook([](UINT) { QApplication::beep(); });
}

CQtWindowLayer::~CQtWindowLayer() {
    DestroyAllWindows();
    SetWindowBackend(nullptr);
    SetMessageBoxHook(nullptr);
    SetMessageBeepHook(nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QWidget* CQtWindowLayer::Widget(HWND window) { return WidgetOf(window); }

QImage CQtWindowLayer::WindowPixels(HWND window) {
    POINT origin{0, 0};
    const HWND root = PaintingRoot(window, &origin);
    auto* surface = dynamic_cast<CRasterSurface*>(RootSurface(root));
    RECT client{0, 0, 0, 0};
    if (surface == nullptr || !::GetClientRect(window, &client)) return QImage();
    return surface->Image().copy(origin.x, origin.y, client.right, client.bottom);
}

bool CQtWindowLayer::SaveWindowPng(HWND window, const std::string& path) {
    const QImage pixels = WindowPixels(window);
    return !pixels.isNull() && pixels.save(QString::fromStdString(path), "PNG");
}
