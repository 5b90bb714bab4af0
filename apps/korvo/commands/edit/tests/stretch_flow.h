// What the line and circle stretch flows through the whole program share:
// the pixel of a base point and back, the right-button menu's items, and
// the amount typed into the real "伸縮量設定" dialog and confirmed with its
// OK button.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include <cmath>
#include <vector>

#include "platform/dialog.h"
#include "platform/qt_window_layer.h"
#include "shared/stretch_amount_dlg.h"
#include "zeminfo/zeminfo.h"

namespace stretch_flow {

// The window pixel of a base point of group 0 in the live view.
inline QPoint At(double x, double y) {
    PTDT from{};
    from.x = x;
    from.y = y;
    PTDT to = from;
    CZemInfo().BasToDspPoint(&from, &to);
    return QPoint(static_cast<int>(std::lround(to.x)), static_cast<int>(std::lround(to.y)));
}
// The base point of group 0 under a window pixel.
inline DPT Base(const QPoint& p) {
    PTDT from{};
    from.x = p.x();
    from.y = p.y();
    PTDT to = from;
    CZemInfo().DspToBasPoint(&from, &to);
    return DPT{to.x, to.y};
}

// The action of the open popup menu (or its sub-menus) with `text`.
inline QAction* PopupAction(const QString& text) {
    auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (popup == nullptr) return nullptr;
    std::vector<QMenu*> menus{popup};
    for (size_t m = 0; m < menus.size(); ++m) {
        for (QAction* a : menus[m]->actions()) {
            if (a->text().startsWith(text)) return a;
            if (a->menu() != nullptr) menus.push_back(a->menu());
        }
    }
    return nullptr;
}

inline QWidget* Control(CDialog& dialog, int id) {
    CWnd* item = dialog.GetDlgItem(id);
    return item != nullptr ? CQtWindowLayer::Widget(*item) : nullptr;
}

// As the amount dialog opens: `text` typed over its field, then its OK
// button clicked. `shown` gets the text the field showed first.
inline void TypeAmountWhenAsked(const char* text, QString* shown) {
    AnswerNextDialog(kStretchAmountTemplate, [text, shown](CDialog& dialog) {
        QWidget* control = Control(dialog, CStretchAmountDlg::kAmountEdit);
        ASSERT_NE(control, nullptr);
        auto* field = qobject_cast<QLineEdit*>(control);
        if (field == nullptr) field = control->findChild<QLineEdit*>();
        ASSERT_NE(field, nullptr);
        *shown = field->text();
        field->selectAll();
        QTest::keyClicks(field, text);
        QWidget* ok = Control(dialog, IDOK);
        ASSERT_NE(ok, nullptr);
        auto* button = qobject_cast<QAbstractButton*>(ok);
        if (button == nullptr) button = ok->findChild<QAbstractButton*>();
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
    });
}

// The right-button menu at `at` and its item `text` chosen.
inline void ChoosePopupItem(QWidget* drawing, const QPoint& at, const QString& text) {
    QTest::mouseClick(drawing, Qt::RightButton, Qt::NoModifier, at);
    QApplication::processEvents();
    QAction* item = PopupAction(text);
    ASSERT_NE(item, nullptr);
    item->trigger();
    if (QApplication::activePopupWidget() != nullptr) QApplication::activePopupWidget()->hide();
}

}  // namespace stretch_flow
