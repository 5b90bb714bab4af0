#include "platform/qt_window_layer.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QCloseEvent>
#include <QCursor>
#include <QEvent>
#include <QEventLoop>
#include <QFocusEvent>
#include <QLayout>
#include <QMainWindow>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QSocketNotifier>
#include <QAbstractScrollArea>
#include <QTimer>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>

#include <chrono>
#include <clocale>
#include <map>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

#include "platform/raster_surface.h"
#include "platform/sjis.h"
#include "platform/ui.h"
#include "platform/wnd_backend.h"
#include "qt_bars.h"
#include "qt_clipboard.h"
#include "qt_cursors.h"
#include "qt_menus.h"
#include "qt_scrollbars.h"
#include "qt_views.h"
#include "qt_widgets.h"

namespace qtwnd {

QString FromSjis(const char* text) {
    if (text == nullptr) return QString();
    // CP932's single bytes are ASCII below 0x80 and the half-width kana
    // U+FF61 to U+FF9F at 0xA1 to 0xDF: a text of those alone (a pen bar's
    // widths and layer names, the half-width menu captions) needs no converter.
    QString single;
    const char* c = text;
    for (; *c != '\0'; ++c) {
        const auto byte = static_cast<unsigned char>(*c);
        if (byte < 0x80) {
            single += QChar(byte);
        } else if (byte >= 0xA1 && byte <= 0xDF) {
            single += QChar(static_cast<char16_t>(0xFF61 + (byte - 0xA1)));
        } else {
            break;
        }
    }
    if (*c == '\0') return single;
    // A byte CP932 does not define shows as U+FFFD: a window title or a
    // label keeps the rest of its text.
    std::u16string utf16;
    SjisToUtf16(text, &utf16);
    return QString::fromStdU16String(utf16);
}

}  // namespace qtwnd

using namespace qtwnd;

namespace {

QCursor ShapeOf(HCURSOR cursor) {
    switch (cursor) {
        case IDC_WAIT: return Qt::WaitCursor;
        case IDC_IBEAM: return Qt::IBeamCursor;
        case IDC_CROSS: return Qt::CrossCursor;
        case IDC_SIZEALL: return Qt::SizeAllCursor;
        case IDC_HAND: return Qt::PointingHandCursor;
        case IDC_ARROW: return Qt::ArrowCursor;
        // Resource cursors come from the registered resource modules.
        default: return cursor >= kResourceCursorBase ? ResourceCursor(cursor - kResourceCursorBase) : Qt::ArrowCursor;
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

struct Shared {
    std::map<HWND, NativeWindow> natives;
    HWND hover = kNoWindow;
    bool applying = false;  // our own geometry changes report nothing back
};

Shared& S() {
    static Shared shared;
    return shared;
}

// The windows `owner` owns that are shown go up above it, theirs above
// them. The system this layer stands in for keeps an owned window above its
// owner; X without a window manager keeps no such order, and a window shown
// again comes back where it lay in the stack, under an owner raised since.
void RaiseOwnedWindows(QWidget* owner) {
    for (QWidget* owned : owner->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!owned->isWindow() || !owned->isVisible()) continue;
        owned->raise();
        RaiseOwnedWindows(owned);
    }
}

POINT PointOf(QPointF p) {
    return POINT{static_cast<LONG>(p.x() < 0 ? p.x() - 0.5 : p.x()),
                 static_cast<LONG>(p.y() < 0 ? p.y() - 0.5 : p.y())};
}

}  // namespace

namespace qtwnd {

NativeWindow* NativeOf(HWND window) {
    auto it = S().natives.find(window);
    return it == S().natives.end() ? nullptr : &it->second;
}

bool& Applying() { return S().applying; }

CWindowWidget::CWindowWidget(HWND window, QWidget* parent) : QWidget(parent), window_(window) {
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::ClickFocus);
    setAcceptDrops(true);  // the layer decides which window takes the files
}

void CWindowWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    POINT origin{0, 0};
    const HWND root = PaintingRoot(window_, &origin);
    auto* surface = dynamic_cast<CRasterSurface*>(RootSurface(root));
    if (surface == nullptr) {
        painter.fillRect(rect(), Qt::white);
        return;
    }
    // Pixels nothing has drawn on are their colour: a frame's client under
    // its MDI client shows a strip of them, and making them for it would
    // touch and fill megabytes that are never drawn on. Only where the
    // surface reaches, as its image would be drawn.
    COLORREF blank = 0;
    if (surface->Blank(&blank)) {
        const QRect reach = QRect(-origin.x, -origin.y, surface->Width(), surface->Height()) & rect();
        painter.fillRect(reach, QColor(GetRValue(blank), GetGValue(blank), GetBValue(blank)));
        return;
    }
    painter.drawImage(QPoint(0, 0), surface->Image(), QRect(origin.x, origin.y, width(), height()));
}

void CWindowWidget::mousePressEvent(QMouseEvent* e) { Mouse(e, 0); }
void CWindowWidget::mouseDoubleClickEvent(QMouseEvent* e) { Mouse(e, 2); }
void CWindowWidget::mouseReleaseEvent(QMouseEvent* e) { Mouse(e, 1); }

void CWindowWidget::mouseMoveEvent(QMouseEvent* e) {
    S().hover = window_;
    PostMouseInput(window_, WM_MOUSEMOVE, FlagsOf(e->buttons(), e->modifiers()), PointOf(e->position()));
}

void CWindowWidget::leaveEvent(QEvent*) {
    if (window_ != kNoWindow) PostMessage(window_, WM_MOUSELEAVE, 0, 0);
}

void CWindowWidget::wheelEvent(QWheelEvent* e) {
    const int delta = e->angleDelta().y();
    if (delta == 0) return;
    PostMouseInput(window_, WM_MOUSEWHEEL, FlagsOf(e->buttons(), e->modifiers()), PointOf(e->position()), delta);
}

void CWindowWidget::resizeEvent(QResizeEvent*) {
    if (!S().applying) NotifyWindowResized(window_, width(), height());
}

void CWindowWidget::moveEvent(QMoveEvent*) {
    if (!S().applying && isWindow()) NotifyWindowMoved(window_, geometry().x(), geometry().y());
}

void CWindowWidget::focusInEvent(QFocusEvent* e) {
    // The layer's own SetFocus comes with OtherFocusReason.
    if (e->reason() != Qt::OtherFocusReason) NotifyFocusGained(window_);
}

void CWindowWidget::closeEvent(QCloseEvent* e) {
    // Closing is the program's decision: WM_CLOSE, whose default destroys.
    e->ignore();
    NotifyCloseRequested(window_);
}

// kind: 0 press, 1 release, 2 double click (the second press).
void CWindowWidget::Mouse(QMouseEvent* e, int kind) {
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
    PostMouseInput(window_, down + static_cast<UINT>(kind), FlagsOf(held, e->modifiers()), PointOf(e->position()));
}

NativeWindow MakePlainWindow(const WindowInfo& info, const NativeWindow* parent) {
    QWidget* container = nullptr;
    if (parent != nullptr) {
        // A plain child of an MDI client sits on the area's viewport.
        auto* area = qobject_cast<QAbstractScrollArea*>(parent->outer.data());
        container = parent->client != nullptr ? static_cast<QWidget*>(parent->client.data())
                    : area != nullptr          ? area->viewport()
                                               : parent->outer.data();
    }
    auto* w = new CWindowWidget(info.hwnd, container);
    return NativeWindow{w, w};
}

QMargins OuterMargins(const NativeWindow& native) {
    if (native.outer == nullptr || native.client == nullptr ||
        native.outer.data() == static_cast<QWidget*>(native.client.data())) {
        return QMargins();
    }
    if (auto* main = qobject_cast<QMainWindow*>(native.outer.data())) {
        // The menu bar, toolbars and status bar, where the main window's
        // layout puts them around the central widget.
        if (QLayout* layout = main->layout()) layout->activate();
        const QRect c = native.client->geometry();
        // A main window never shown has not laid out its centre (Qt's
        // default 640 x 480 inside a window of no size): only a centre that
        // lies inside the window tells what stands around it.
        if (c.width() > 0 && c.height() > 0 && c.right() < main->width() && c.bottom() < main->height()) {
            return QMargins(c.left(), c.top(), main->width() - c.right() - 1, main->height() - c.bottom() - 1);
        }
        QWidget* bar = main->menuWidget();
        if (bar != nullptr && !bar->isHidden()) return QMargins(0, bar->sizeHint().height(), 0, 0);
        return QMargins();
    }
    QMargins m = native.outer->contentsMargins();
    if (QLayout* layout = native.outer->layout()) m += layout->contentsMargins();
    if (auto* main = qobject_cast<QMainWindow*>(native.outer.data())) {
        QWidget* menu = main->menuWidget();
        if (menu != nullptr && !menu->isHidden()) m.setTop(m.top() + menu->sizeHint().height());
    }
    return m;
}

}  // namespace qtwnd

namespace {

QWidget* ClientWidgetOf(HWND window) {
    NativeWindow* n = NativeOf(window);
    return n != nullptr ? n->client.data() : nullptr;
}

// The window's own outer widget, or its client.
QWidget* OuterWidgetOf(HWND window) {
    NativeWindow* n = NativeOf(window);
    return n != nullptr ? n->outer.data() : nullptr;
}

constexpr QEvent::Type kWakeEvent = static_cast<QEvent::Type>(QEvent::User + 0x4B57);

// Maximising a top-level window is the window manager's work; where none
// does it (an X server without one), the window still says it is
// maximised at its normal size. When the window first appears still short
// of the screen's available area, it is given that area itself (keeping
// its maximised state), and its client's new size and place reach the
// layer as any resize by the window system does.
class CMaximiseFallback : public QObject {
public:
    explicit CMaximiseFallback(QWidget* window) : QObject(window->windowHandle()), window_(window) {
        window->windowHandle()->installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::Expose || window_ == nullptr || !window_->windowHandle()->isExposed()) return false;
        const QRect frame = window_->frameGeometry();
        const QRect inner = window_->geometry();
        const QScreen* screen = window_->screen();
        const QRect available = screen != nullptr ? screen->availableGeometry() : QRect();
        if (window_->isMaximized() && !available.isEmpty() &&
            (frame.width() < available.width() || frame.height() < available.height())) {
            // The window manager's frame, if any, stays outside the area.
            const QMargins decoration(inner.left() - frame.left(), inner.top() - frame.top(),
                                      frame.right() - inner.right(), frame.bottom() - inner.bottom());
            window_->setGeometry(available.marginsRemoved(decoration));
            window_->setWindowState(window_->windowState() | Qt::WindowMaximized);
        }
        deleteLater();
        window_ = nullptr;
        return false;
    }

private:
    QPointer<QWidget> window_;
};

}  // namespace

struct CQtWindowLayer::Impl : public QObject, public CWindowBackend {
    struct Loop {
        QEventLoop* loop;
        const std::function<bool()>* done;
    };
    bool wakePosted = false;
    QTimer timer;
    std::vector<Loop> loops;
    // Watched descriptors: a readable one wakes a round, which serves it.
    std::map<int, std::unique_ptr<QSocketNotifier>> notifiers;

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
        if (QuitPosted()) AnswerBoxesAtQuit();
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

    void Apply(const NativeWindow& n, const WindowInfo& info) {
        QWidget* w = n.outer;
        if (w == nullptr) return;
        S().applying = true;
        const QRect inner(info.rect.left, info.rect.top, info.rect.right - info.rect.left,
                          info.rect.bottom - info.rect.top);
        QRect geometry = inner.marginsAdded(OuterMargins(n));
        AdjustDialogControl(info, w, &geometry);
        // Bars are placed by their QMainWindow.
        if (!IsBarKind(info.kind) && w->geometry() != geometry) w->setGeometry(geometry);
        const QString title = FromSjis(info.text.c_str());
        if (w->windowTitle() != title) w->setWindowTitle(title);
        if (w->isEnabled() != info.enabled) w->setEnabled(info.enabled);
        // A top-level window kept above the others; a change of the flag
        // hides the window, so it is shown again as it was.
        const bool topmost = (info.exStyle & WS_EX_TOPMOST) != 0;
        if (w->isWindow() && w->windowFlags().testFlag(Qt::WindowStaysOnTopHint) != topmost) {
            const bool wasShown = w->isVisible();
            w->setWindowFlag(Qt::WindowStaysOnTopHint, topmost);
            if (wasShown) w->show();
        }
        // Top-level windows and MDI children can be maximised.
        const bool framed = w->isWindow() || info.kind == WindowKind::kMdiChild;
        if (w->isVisibleTo(w->parentWidget()) != info.visible || (w->isWindow() && w->isVisible() != info.visible)) {
            if (info.visible && (info.style & WS_MAXIMIZE) != 0 && framed) {
                w->showMaximized();
                if (w->isWindow() && w->windowHandle() != nullptr) new CMaximiseFallback(w);
            } else {
                w->setVisible(info.visible);
            }
            // An owned window shown comes up above its owner.
            if (info.visible && w->isWindow() && w->parentWidget() != nullptr) {
                w->raise();
                RaiseOwnedWindows(w);
            }
        }
        S().applying = false;
        SyncScrollBars(n.client, info);
        // The window system may have given another size (maximised).
        QWidget* shown = n.client != nullptr ? static_cast<QWidget*>(n.client.data()) : w;
        if ((framed || shown != w) && (shown->width() != inner.width() || shown->height() != inner.height()) &&
            info.visible) {
            NotifyWindowResized(info.hwnd, shown->width(), shown->height());
        }
    }

    void WindowCreated(const WindowInfo& info) override {
        const NativeWindow* parent = NativeOf(info.parent);
        NativeWindow n;
        switch (info.kind) {
            case WindowKind::kFrame: n = MakeFrameWindow(info, parent); break;
            case WindowKind::kMdiClient: n = MakeMdiClientWindow(info, parent); break;
            case WindowKind::kMdiChild: n = MakeMdiChildWindow(info, parent); break;
            case WindowKind::kControlBar:
            case WindowKind::kToolBar:
            case WindowKind::kStatusBar: n = MakeBarWindow(info, parent); break;
            case WindowKind::kEdit:
            case WindowKind::kButton:
            case WindowKind::kStatic:
            case WindowKind::kComboBox:
            case WindowKind::kListBox:
            case WindowKind::kTrackBar:
            case WindowKind::kUpDown:
            case WindowKind::kProgress: n = MakeControlWindow(info, parent); break;
            case WindowKind::kDialog: n = MakeDialogWindow(info, parent); break;
            default: n = MakePlainWindow(info, parent); break;
        }
        S().natives[info.hwnd] = n;
        if ((info.exStyle & WS_EX_TRANSPARENT) != 0 && (info.style & WS_CHILD) != 0) {
            for (QWidget* w : {static_cast<QWidget*>(n.outer.data()), static_cast<QWidget*>(n.client.data())}) {
                if (w == nullptr) continue;
                w->setAttribute(Qt::WA_TransparentForMouseEvents);
                w->setFocusPolicy(Qt::NoFocus);
            }
        }
        if (info.windowClass.cursor != 0 && n.client != nullptr) n.client->setCursor(ShapeOf(info.windowClass.cursor));
        Apply(n, info);
    }
    void WindowDestroyed(HWND window) override {
        auto it = S().natives.find(window);
        if (it == S().natives.end()) return;
        const NativeWindow n = it->second;
        S().natives.erase(it);
        if (n.client != nullptr) n.client->Detach();
        if (n.outer != nullptr) {
            n.outer->hide();
            n.outer->deleteLater();
        }
    }
    void WindowChanged(const WindowInfo& info) override {
        if (NativeWindow* n = NativeOf(info.hwnd)) Apply(*n, info);
    }
    void FocusChanged(HWND window) override {
        if (QWidget* w = ClientWidgetOf(window)) w->setFocus();
    }
    void WindowRaised(HWND window) override {
        NativeWindow* n = NativeOf(window);
        if (n == nullptr || n->outer == nullptr) return;
        n->outer->raise();
        RaiseOwnedWindows(n->outer->window());
        n->outer->activateWindow();
    }
    void CursorShown(HCURSOR cursor) override {
        if (QWidget* w = ClientWidgetOf(S().hover)) w->setCursor(ShapeOf(cursor));
    }
    bool MovePointer(int x, int y) override {
        QCursor::setPos(x, y);
        return true;
    }
    void Present(HWND root) override {
        // Repainting the bars over the window's pixels cost several times
        // the pixels' own copy at every view change. One rectangle, not the
        // window less the bars: the image is copied into a rectangle at
        // once, but span by span into any other shape of region.
        if (QWidget* w = ClientWidgetOf(root)) w->update(NotUnderScrollBars(w));
    }
    void Wake() override {
        if (wakePosted) return;
        wakePosted = true;
        QCoreApplication::postEvent(this, new QEvent(kWakeEvent));
    }
    void DescriptorWatched(int fd, bool watched) override {
        if (!watched) {
            notifiers.erase(fd);
            return;
        }
        if (notifiers.count(fd) > 0) return;
        auto notifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
        QObject::connect(notifier.get(), &QSocketNotifier::activated, this, [this] { Wake(); });
        notifiers[fd] = std::move(notifier);
    }
    void ProcessNativeEvents(bool input) override {
        QCoreApplication::processEvents(input ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
    }
    void ShowOnScreen() override {
        // A window is painted on the screen once the window system has
        // exposed it, a round trip after it was shown (with a window
        // manager, after its say). That is waited for a moment, no longer:
        // a window kept hidden (minimised, on another desktop) must not
        // hold the work back.
        constexpr qint64 kPatienceMs = 500;
        QElapsedTimer waited;
        waited.start();
        while (true) {
            // Also the paints that Present and the exposures asked for.
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            bool hidden = false;
            for (QWidget* w : QApplication::topLevelWidgets()) {
                const QWindow* native = w->windowHandle();
                hidden = hidden || (w->isVisible() && native != nullptr && !native->isExposed());
            }
            if (!hidden || waited.elapsed() >= kPatienceMs) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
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
    void MdiChildActivated(HWND client, HWND child) override { ActivateMdiChild(client, child); }
    void MdiChildStateSet(HWND child, UINT sizeKind) override { ShowMdiChildState(child, sizeKind); }
    RECT NonClientMargins(HWND window) const override {
        const NativeWindow* n = NativeOf(window);
        const QMargins m = n != nullptr ? OuterMargins(*n) : QMargins();
        return RECT{m.left(), m.top(), m.right(), m.bottom()};
    }
    void MenuChanged(HWND window) override { ShowMenuBar(window); }
    void PopupMenu(const MenuTree& menu, POINT screen, HWND owner) override { ShowPopupMenu(menu, screen, owner); }
    void PopupMenuEnded() override { ClosePopupMenu(); }

    SIZE ScreenSize() const override {
        const QScreen* screen = QGuiApplication::primaryScreen();
        if (screen == nullptr) return CWindowBackend::ScreenSize();
        return SIZE{screen->geometry().width(), screen->geometry().height()};
    }
    bool HasClipboard() const override { return true; }
    void PutClipboardImage(const PixelImage* image) override { QtPutClipboardImage(image); }
    bool GetClipboardImage(PixelImage* image) const override { return QtGetClipboardImage(image); }
};

namespace {

constexpr const char* kEndsAtQuit = "korvoEndsAtQuit";

}  // namespace

void qtwnd::EndsAtQuit(QWidget* box) { box->setProperty(kEndsAtQuit, true); }

void qtwnd::AnswerBoxesAtQuit() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<QDialog*>(w);
        if (box != nullptr && box->isVisible() && box->property(kEndsAtQuit).toBool()) box->reject();
    }
}

namespace {

int ShowMessageBox(HWND owner, const char* text, const char* caption, UINT type) {
    PresentSurfaces();
    QWidget* parent = OuterWidgetOf(owner);
    QMessageBox box(parent != nullptr ? parent->window() : nullptr);
    const CWinApp* app = AfxGetApp();
    box.setWindowTitle(FromSjis(caption != nullptr ? caption : app != nullptr ? app->m_pszAppName.c_str() : ""));
    box.setText(FromSjis(text));
    switch (type & 0xF0) {
        case MB_ICONHAND: box.setIcon(QMessageBox::Critical); break;
        case MB_ICONQUESTION: box.setIcon(QMessageBox::Question); break;
        case MB_ICONEXCLAMATION: box.setIcon(QMessageBox::Warning); break;
        case MB_ICONASTERISK: box.setIcon(QMessageBox::Information); break;
        // 0x50 is no icon of its own; the programs mean a warning by it.
        case MB_ICONASTERISK | MB_ICONHAND: box.setIcon(QMessageBox::Warning); break;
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
    EndsAtQuit(&box);
    const int chosen = box.exec();
    for (const auto& [b, id] : buttons) {
        if (chosen == b) return id;
    }
    return buttons.back().second;
}

}  // namespace

CQtWindowLayer::CQtWindowLayer() : impl_(std::make_unique<Impl>()) {
    // Making the application object took the desktop's locale for the C
    // library; under a comma-decimal one strtod reads "0.1" as 0 and printf
    // writes "0,5", which would corrupt typed values and every file written.
    // Numbers are read and written the same on every desktop.
    std::setlocale(LC_NUMERIC, "C");
    SetWindowBackend(impl_.get());
    SetMessageBoxHook(ShowMessageBox);
    SetMessageBeepHook([](UINT) { QApplication::beep(); });
    InstallBars();
    InstallKeyTranslation();
    InstallViews();
    InstallControls();
    InstallDialogs();
    InstallCommonDialogs();
}

CQtWindowLayer::~CQtWindowLayer() {
    DestroyAllWindows();
    RemoveBars();
    ClosePopupMenu();
    RemoveKeyTranslation();
    RemoveViews();
    RemoveControls();
    RemoveDialogs();
    RemoveCommonDialogs();
    SetWindowBackend(nullptr);
    SetMessageBoxHook(nullptr);
    SetMessageBeepHook(nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QWidget* CQtWindowLayer::Widget(HWND window) { return ClientWidgetOf(window); }

QWidget* CQtWindowLayer::OuterWidget(HWND window) { return OuterWidgetOf(window); }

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
