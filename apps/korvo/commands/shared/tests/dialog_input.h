// What the user does to a command's dialog in the program's flows: typing
// over the whole text of an edit and clicking a button, through the Qt
// widgets the window layer made for them.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QtTest/QtTest>

#include "platform/dialog.h"
#include "platform/qt_window_layer.h"

namespace dialog_input {

// Types `text` over the whole text of the dialog's edit `id`.
inline void Type(CDialog& dialog, int id, const char* text) {
    CWnd* item = dialog.GetDlgItem(id);
    ASSERT_NE(item, nullptr) << id;
    QWidget* widget = CQtWindowLayer::Widget(*item);
    auto* edit = qobject_cast<QLineEdit*>(widget);
    if (edit == nullptr) edit = widget->findChild<QLineEdit*>();
    ASSERT_NE(edit, nullptr) << id;
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
    QCoreApplication::processEvents();
}

// Clicks the dialog's button `id`.
inline void Press(CDialog& dialog, int id) {
    CWnd* item = dialog.GetDlgItem(id);
    ASSERT_NE(item, nullptr) << id;
    QWidget* widget = CQtWindowLayer::Widget(*item);
    auto* button = qobject_cast<QAbstractButton*>(widget);
    if (button == nullptr) button = widget->findChild<QAbstractButton*>();
    ASSERT_NE(button, nullptr) << id;
    QTest::mouseClick(button, Qt::LeftButton);
    QCoreApplication::processEvents();
}

// Item `item` of the dialog's list `id` chosen with the arrow keys from the
// first item.
inline void ChooseByKeys(CDialog& dialog, int id, int item) {
    CWnd* control = dialog.GetDlgItem(id);
    ASSERT_NE(control, nullptr) << id;
    QWidget* widget = CQtWindowLayer::Widget(*control);
    auto* box = qobject_cast<QComboBox*>(widget);
    if (box == nullptr) box = widget->findChild<QComboBox*>();
    ASSERT_NE(box, nullptr) << id;
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Home);
    for (int k = 0; k < item; ++k) QTest::keyClick(box, Qt::Key_Down);
    QCoreApplication::processEvents();
}

}  // namespace dialog_input
