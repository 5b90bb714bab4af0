// Menus on Qt: a frame's menu bar is its QMainWindow's QMenuBar, rebuilt
// from the layer whenever the layer says the bar changed; each popup of the
// bar fills itself from the layer as it is about to show, after the route
// has set its items' states. Popups of TrackPopupMenu are QMenus built from
// the layer's snapshot and shown with popup(), so nothing waits for them.
#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QResizeEvent>
#include <QTimer>
#include <QToolButton>

#include "platform/accel.h"
#include "platform/menu.h"
#include "qt_menus.h"
#include "qt_widgets.h"

namespace qtwnd {
namespace {

QPointer<QMenu>& CurrentPopup() {
    static QPointer<QMenu> popup;
    return popup;
}

bool Greyed(const MenuTree& item) { return (item.flags & (MF_GRAYED | MF_DISABLED)) != 0; }

// Set on a bar's popup once it holds its items.
const char* const kFilled = "korvoFilled";

void Fill(QMenu* menu, const MenuTree& tree, HWND barWindow);

// A popup of a menu bar: its items anew from the layer, with the states
// the route gives them when `route` (as it is about to show).
void Refresh(QMenu* menu, HWND window, HMENU handle, bool route) {
    // Submenus made for the previous showing go with their actions.
    for (QMenu* sub : menu->findChildren<QMenu*>(Qt::FindDirectChildrenOnly)) sub->deleteLater();
    menu->clear();
    menu->setProperty(kFilled, true);
    if (!IsMenu(handle)) return;
    if (route) UpdateMenuEnabling(window, handle);
    Fill(menu, ReadMenu(handle, 0), window);
}

// The layer's menu of a bar's popup, and whether the bar's popups all hold
// their items.
const char* const kHandle = "korvoMenu";
const char* const kBarFilled = "korvoBarFilled";

// A bar places a popup by its size before it opens it, so its popups hold
// their items before the bar first opens one; the start's first idle does
// without them (a dozen popups of some hundred items). They are filled as
// the user first reaches for the bar: a click on it, its keys or their
// shortcuts, the focus the Alt key gives it (not the pointer lying on the
// bar as the window shows, which opens nothing). A popup that has opened
// meanwhile filled itself and keeps its items: made anew while it shows, it
// would lose the item under the pointer and its open submenu.
class CFillOnFirstTouch : public QObject {
public:
    CFillOnFirstTouch(HWND window, QMenuBar* bar) : QObject(bar), window_(window) { bar->installEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* e) override {
        switch (e->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::FocusIn:
            case QEvent::KeyPress:
            case QEvent::ShortcutOverride:
            case QEvent::Shortcut: FillPopups(static_cast<QMenuBar*>(watched), window_); break;
            default: break;
        }
        return false;
    }
    static void FillPopups(QMenuBar* bar, HWND window) {
        if (bar->property(kBarFilled).toBool()) return;
        bar->setProperty(kBarFilled, true);
        for (QAction* action : bar->actions()) {
            QMenu* popup = action->menu();
            if (popup == nullptr || popup->property(kFilled).toBool()) continue;
            Refresh(popup, window, static_cast<HMENU>(popup->property(kHandle).toULongLong()), false);
        }
    }

private:
    HWND window_;
};

// The items of `tree` into `menu`. For a bar's popups (`barWindow` set) a
// command is posted to that window and submenus fill themselves as they
// open; for a tracked popup the whole snapshot goes in and a choice goes to
// the layer's open popup.
void Fill(QMenu* menu, const MenuTree& tree, HWND barWindow) {
    for (const MenuTree& item : tree.items) {
        if ((item.flags & MF_SEPARATOR) != 0) {
            menu->addSeparator();
            continue;
        }
        const QString text = FromSjis(item.text.c_str());
        if ((item.flags & MF_POPUP) != 0) {
            QMenu* sub = menu->addMenu(text);
            sub->setEnabled(!Greyed(item));
            if (barWindow != kNoWindow) {
                const HMENU handle = item.handle;
                QObject::connect(sub, &QMenu::aboutToShow, sub,
                                 [sub, barWindow, handle] { Refresh(sub, barWindow, handle, true); });
            } else {
                Fill(sub, item, kNoWindow);
            }
            continue;
        }
        QAction* action = menu->addAction(text);
        action->setEnabled(!Greyed(item));
        if ((item.flags & MF_CHECKED) != 0) {
            action->setCheckable(true);
            action->setChecked(true);
        }
        const UINT id = item.id;
        QObject::connect(action, &QAction::triggered, action, [barWindow, id] {
            if (barWindow != kNoWindow) {
                PostMessage(barWindow, WM_COMMAND, MAKEWPARAM(static_cast<int>(id), 0), 0);
            } else {
                NotifyPopupMenuChosen(id);
            }
        });
    }
}

// A frame's menu bar. Qt measures every title afresh (each text shaped
// again) at each resize of the bar and at its show, though only a change
// of width moves them; the frame's start asks its layout for the bar's
// height, then shows and resizes it at that width. A resize to the width the
// titles were last placed for, and the show at it, leave them where they
// are: a title added, removed or changed, or a change of font or style,
// marks them for placing anew by itself, and they are placed then. While
// titles are folded away behind the bar's extension button, or would be,
// which a resize of any kind places, Qt's own way stands.
class CQtMenuBar : public QMenuBar {
public:
    int heightForWidth(int width) const override {
        const int height = QMenuBar::heightForWidth(width);
        // Qt places the titles for its window's width here.
        placedFor_ = parentWidget() != nullptr ? parentWidget()->width() : -1;
        return height;
    }

protected:
    bool event(QEvent* e) override {
        if (e->type() == QEvent::Show && Placed()) return QWidget::event(e);
        return QMenuBar::event(e);
    }
    void resizeEvent(QResizeEvent* e) override {
        if (Placed()) return;
        QMenuBar::resizeEvent(e);
        placedFor_ = width();
    }

private:
    bool Placed() const {
        if (placedFor_ != width() || placedFor_ < 0) return false;
        const auto* extension = findChild<QToolButton*>(QString(), Qt::FindDirectChildrenOnly);
        if (extension != nullptr && !extension->isHidden()) return false;
        // Titles that no longer fit need the extension button, which only
        // Qt's own way places.
        for (QAction* title : actions()) {
            const QRect at = actionGeometry(title);
            if (at.isValid() && !rect().contains(at)) return false;
        }
        return true;
    }

    mutable int placedFor_ = -1;
};

}  // namespace

void ShowMenuBar(HWND window) {
    NativeWindow* native = NativeOf(window);
    auto* main = native != nullptr ? qobject_cast<QMainWindow*>(native->outer.data()) : nullptr;
    if (main == nullptr) return;
    const HMENU menu = GetMenu(window);
    if (menu == 0 && main->menuWidget() == nullptr) return;
    if (dynamic_cast<CQtMenuBar*>(main->menuWidget()) == nullptr) main->setMenuBar(new CQtMenuBar);
    QMenuBar* bar = main->menuBar();
    bar->setNativeMenuBar(false);  // in the window, where the program's pictures expect it
    // The bar takes its filter with its first items (until then it has no
    // kBarFilled at all).
    if (!bar->property(kBarFilled).isValid()) new CFillOnFirstTouch(window, bar);
    bar->setProperty(kBarFilled, false);
    for (QMenu* popup : bar->findChildren<QMenu*>(Qt::FindDirectChildrenOnly)) popup->deleteLater();
    bar->clear();
    bar->setVisible(menu != 0);
    const HACCEL accelerators = GetMenuBarAccelerators(window);
    for (const MenuTree& item : ReadMenu(menu, 0).items) {
        if ((item.flags & MF_SEPARATOR) != 0) continue;
        const QString text = FromSjis(MenuBarCaption(item.text, accelerators).c_str());
        const bool greyed = (item.flags & (MF_GRAYED | MF_DISABLED)) != 0;
        if ((item.flags & MF_POPUP) != 0) {
            QMenu* popup = bar->addMenu(text);
            popup->setEnabled(!greyed);
            const HMENU handle = item.handle;
            QObject::connect(popup, &QMenu::aboutToShow, popup, [popup, window, handle] { Refresh(popup, window, handle, true); });
            popup->setProperty(kHandle, QVariant::fromValue<qulonglong>(handle));
        } else {
            QAction* action = bar->addAction(text);
            action->setEnabled(!greyed);
            const UINT id = item.id;
            QObject::connect(action, &QAction::triggered, action, [window, id] {
                PostMessage(window, WM_COMMAND, MAKEWPARAM(static_cast<int>(id), 0), 0);
            });
        }
    }
    // The client keeps its size: the frame grows or shrinks by the bar.
    if (const WindowInfo* info = FindWindowInfo(window)) GetWindowBackend()->WindowChanged(*info);
}

void ShowPopupMenu(const MenuTree& tree, POINT screen, HWND owner) {
    ClosePopupMenu();
    NativeWindow* native = NativeOf(owner);
    QWidget* parent = native != nullptr && native->outer != nullptr ? native->outer->window() : nullptr;
    auto* menu = new QMenu(parent);
    Fill(menu, tree, kNoWindow);
    CurrentPopup() = menu;
    QObject::connect(menu, &QMenu::aboutToHide, menu, [menu] {
        // A chosen action fires after the menu hides: the layer's popup
        // ends once that has had its turn.
        QTimer::singleShot(0, qApp, [m = QPointer<QMenu>(menu)] {
            if (m == nullptr) return;
            if (CurrentPopup() == m) {
                CurrentPopup() = nullptr;
                NotifyPopupMenuEnded();
            }
            m->deleteLater();
        });
    });
    menu->popup(QPoint(screen.x, screen.y));
}

void ClosePopupMenu() {
    QPointer<QMenu> menu = CurrentPopup();
    CurrentPopup() = nullptr;
    if (menu != nullptr) menu->hide();
}

}  // namespace qtwnd
