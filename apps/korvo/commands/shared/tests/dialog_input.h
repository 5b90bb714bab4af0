// What the user does to a command's dialog in the program's flows: typing
// over the whole text of an edit and clicking a button, through the Qt
// widgets the window layer made for them.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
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

}  // namespace dialog_input
