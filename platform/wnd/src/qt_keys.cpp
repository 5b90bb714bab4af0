// Keys on Qt: an application-wide event filter takes the key events of the
// layer's windows before Qt's own handling (Tab would move the focus) and
// queues them as the layer's key messages for the window with the focus.
// Keys that have no virtual-key code here stay Qt's, as do the keys of Qt
// widgets that take keys themselves. Shortcuts Qt knows
// (the mnemonics left on a menu bar) are matched before any key event is
// delivered, so they keep working.
#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "platform/accel.h"
#include "qt_menus.h"
#include "qt_widgets.h"

namespace qtwnd {
namespace {

UINT VirtualKeyOf(int key) {
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return static_cast<UINT>('A' + (key - Qt::Key_A));
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return static_cast<UINT>('0' + (key - Qt::Key_0));
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return static_cast<UINT>(VK_F1 + (key - Qt::Key_F1));
    switch (key) {
        case Qt::Key_Escape: return VK_ESCAPE;
        case Qt::Key_Tab:
        case Qt::Key_Backtab: return VK_TAB;  // Backtab is Shift+Tab
        case Qt::Key_Backspace: return VK_BACK;
        case Qt::Key_Return:
        case Qt::Key_Enter: return VK_RETURN;
        case Qt::Key_Insert: return VK_INSERT;
        case Qt::Key_Delete: return VK_DELETE;
        case Qt::Key_Home: return VK_HOME;
        case Qt::Key_End: return VK_END;
        case Qt::Key_PageUp: return VK_PRIOR;
        case Qt::Key_PageDown: return VK_NEXT;
        case Qt::Key_Left: return VK_LEFT;
        case Qt::Key_Up: return VK_UP;
        case Qt::Key_Right: return VK_RIGHT;
        case Qt::Key_Down: return VK_DOWN;
        case Qt::Key_Space: return VK_SPACE;
        case Qt::Key_Shift: return VK_SHIFT;
        case Qt::Key_Control: return VK_CONTROL;
        case Qt::Key_Alt: return VK_MENU;
        default: return 0;
    }
}

UINT ModifiersOf(Qt::KeyboardModifiers modifiers) {
    UINT flags = 0;
    if (modifiers & Qt::ShiftModifier) flags |= FSHIFT;
    if (modifiers & Qt::ControlModifier) flags |= FCONTROL;
    if (modifiers & Qt::AltModifier) flags |= FALT;
    return flags;
}

// Widgets that only hold the layer's windows: a frame's QMainWindow, the
// MDI area, its viewport and its sub-windows.
bool IsContainer(QWidget* w) {
    if (qobject_cast<QMainWindow*>(w) != nullptr || qobject_cast<QMdiArea*>(w) != nullptr ||
        qobject_cast<QMdiSubWindow*>(w) != nullptr) {
        return true;
    }
    auto* area = qobject_cast<QMdiArea*>(w->parentWidget());
    return area != nullptr && area->viewport() == w;
}

// The layer's window whose keys these are: for a window widget its own; for
// a container the nearest window widget above it in the same native window
// (a frame's QMainWindow counts as its client). None for anything else: a
// popup menu, a message box, a widget that takes keys itself.
HWND WindowOfWidget(QWidget* widget) {
    if (dynamic_cast<CWindowWidget*>(widget) == nullptr && !IsContainer(widget)) return kNoWindow;
    for (QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
        if (auto* window = dynamic_cast<CWindowWidget*>(w)) return window->Window();
        if (auto* main = qobject_cast<QMainWindow*>(w)) {
            if (auto* client = dynamic_cast<CWindowWidget*>(main->centralWidget())) return client->Window();
        }
        if (w->isWindow()) break;
    }
    return kNoWindow;
}

class CKeyFilter : public QObject {
protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        const bool press = event->type() == QEvent::KeyPress;
        if (!press && event->type() != QEvent::KeyRelease) return false;
        auto* widget = qobject_cast<QWidget*>(object);
        const HWND receiver = widget != nullptr ? WindowOfWidget(widget) : kNoWindow;
        if (receiver == kNoWindow) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        const UINT vk = VirtualKeyOf(key->key());
        if (vk == 0) return false;
        if (!press && key->isAutoRepeat()) return true;  // a held key gives presses only
        // The layer's focus window when it lies in the same native window.
        HWND target = receiver;
        const NativeWindow* focus = NativeOf(GetFocus());
        if (focus != nullptr && focus->client != nullptr && focus->client->window() == widget->window()) {
            target = GetFocus();
        }
        PostKeyInput(target, vk, ModifiersOf(key->modifiers()), press, press && key->isAutoRepeat());
        // Taken: an ignored key event would go on to the parent widgets.
        return true;
    }
};

CKeyFilter*& Filter() {
    static CKeyFilter* filter = nullptr;
    return filter;
}

}  // namespace

void InstallKeyTranslation() {
    if (Filter() != nullptr) return;
    Filter() = new CKeyFilter;
    qApp->installEventFilter(Filter());
}

void RemoveKeyTranslation() {
    if (Filter() == nullptr) return;
    if (qApp != nullptr) qApp->removeEventFilter(Filter());
    delete Filter();
    Filter() = nullptr;
}

}  // namespace qtwnd
