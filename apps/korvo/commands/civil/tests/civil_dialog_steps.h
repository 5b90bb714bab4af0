// What the user does to a civil dialog in the end-to-end cases: a button
// clicked with the mouse, and the next file dialog answered by typing a
// path into its name box and pressing Enter.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFileDialog>
#include <QtTest/QtTest>

#include <memory>
#include <string>

#include "platform/dialog.h"
#include "platform/qt_window_layer.h"
#include "qt_file_dialog_steps.h"

namespace civil_dialog_steps {

inline void ClickButton(CDialog& dialog, int id) {
    CWnd* item = dialog.GetDlgItem(id);
    ASSERT_NE(item, nullptr) << id;
    QWidget* control = CQtWindowLayer::Widget(*item);
    auto* button = qobject_cast<QAbstractButton*>(control);
    if (button == nullptr && control != nullptr) button = control->findChild<QAbstractButton*>();
    ASSERT_NE(button, nullptr) << id;
    QTest::mouseClick(button, Qt::LeftButton);
}

inline void AnswerFileDialog(const std::string& path) {
    namespace fds = qt_file_dialog_steps;
    auto fd = std::make_shared<QFileDialog*>(nullptr);
    fds::RunSteps({[fd] { return (*fd = fds::ShownFileDialog()) != nullptr; },
                   [fd, path] {
                       if (!fds::TypeNameByKeys(*fd, QString::fromStdString(path))) return false;
                       fds::PressEnter(*fd);
                       return true;
                   }},
                  fds::CancelShownFileDialog);
}

}  // namespace civil_dialog_steps
