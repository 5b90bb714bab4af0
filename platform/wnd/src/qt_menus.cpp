// Menus on Qt: a frame's menu bar is its QMainWindow's QMenuBar, rebuilt
// from the layer whenever the layer says the bar changed; each popup of the
// bar fills itself from the layer as it is about to show, after the route
// has set its items' states. Popups of TrackPopupMenu are QMenus built from
// the layer's snapshot and shown with popup(), so nothing waits for them.
#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTimer>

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

void Fill(QMenu* menu, const MenuTree& tree, HWND barWindow);

// A popup of a menu bar: its items anew from the layer, with the states
// the route gives them when `route` (as it is about to show).
void Refresh(QMenu* menu, HWND window, HMENU handle, bool route) {
    // Submenus made for the previous showing go with their actions.
    for (QMenu* sub : menu->findChildren<QMenu*>(Qt::FindDirectChildrenOnly)) sub->deleteLater();
    menu->clear();
    if (!IsMenu(handle)) return;
    if (route) UpdateMenuEnabling(window, handle);
    Fill(menu, ReadMenu(handle, 0), window);
}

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

}  // namespace

void ShowMenuBar(HWND window) {
    NativeWindow* native = NativeOf(window);
    auto* main = native != nullptr ? qobject_cast<QMainWindow*>(native->outer.data()) : nullptr;
    if (main == nullptr) return;
    const HMENU menu = GetMenu(window);
    if (menu == 0 && main->menuWidget() == nullptr) return;
    QMenuBar* bar = main->menuBar();
    bar->setNativeMenuBar(false);  // in the window, where the program's pictures expect it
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
            // Filled now too, so that the bar's popups hold their items
            // before they first show; the route is asked only then.
            Refresh(popup, window, handle, false);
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
