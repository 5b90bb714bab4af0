// A user's steps in Qt's file dialog while a program's modal loop runs it:
// find the dialog, wait for its listing, choose a type in its type list
// with the keys, type a name, press Enter or click its buttons, click a
// file in its list. The steps run from Qt's loop, which the modal loop
// pumps; a script of them runs one step after the other.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <vector>

namespace qt_file_dialog_steps {

// Runs `step` on the first visible widget of type T once it shows.
template <typename T>
void WhenShown(std::function<void(T*)> step) {
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, timer, [timer, step] {
        for (QWidget* w : QApplication::allWidgets()) {
            if (auto* found = qobject_cast<T*>(w); found != nullptr && found->isVisible()) {
                timer->stop();
                timer->deleteLater();
                step(found);
                return;
            }
        }
    });
    timer->start(20);
}

// The file dialog on the screen, or null.
inline QFileDialog* ShownFileDialog() {
    for (QWidget* w : QApplication::allWidgets()) {
        if (auto* fd = qobject_cast<QFileDialog*>(w); fd != nullptr && fd->isVisible()) return fd;
    }
    return nullptr;
}

// The view of the dialog's files that shows (the list or the details).
inline QAbstractItemView* FileView(QFileDialog* fd) {
    for (QAbstractItemView* view : fd->findChildren<QAbstractItemView*>()) {
        const QString name = view->objectName();
        if ((name == QLatin1String("listView") || name == QLatin1String("treeView")) && view->isVisible()) return view;
    }
    return nullptr;
}

// True once the dialog's view shows at least one entry of its folder.
inline bool Listed(QFileDialog* fd) {
    QAbstractItemView* view = FileView(fd);
    return view != nullptr && view->model() != nullptr && view->model()->rowCount(view->rootIndex()) > 0;
}

// Runs `step` once the dialog's file list shows at least one entry of its
// folder, so that a listing landing late cannot change what the step set.
inline void WhenListed(QFileDialog* fd, std::function<void()> step) {
    auto* timer = new QTimer(fd);
    QObject::connect(timer, &QTimer::timeout, fd, [fd, timer, step] {
        if (!Listed(fd)) return;
        timer->stop();
        timer->deleteLater();
        // One more turn of the loop lets the view finish what the listing started.
        QTimer::singleShot(0, fd, step);
    });
    timer->start(20);
}

// Puts a name in the dialog's name field as a user would leave it there,
// nothing chosen in the lists (a chosen file wins over a typed name).
// QFileDialog::selectFile does not touch the field while it has the focus,
// which it may or may not have by the time a test step runs.
inline void TypeName(QFileDialog* fd, const QString& name) {
    for (QAbstractItemView* view : fd->findChildren<QAbstractItemView*>()) {
        if (view->selectionModel() != nullptr) view->selectionModel()->clearSelection();
    }
    auto* edit = fd->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(edit, nullptr);
    edit->setText(name);
}

// Gives the name field the keyboard focus, as the user does who clicks into
// the dialog: its window becomes the active one, which comes about in a
// later round of the loop. True once the field has the focus.
inline bool FocusNameField(QFileDialog* fd) {
    auto* edit = fd->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (edit == nullptr) return false;
    if (!edit->hasFocus()) {
        edit->window()->activateWindow();
        edit->setFocus(Qt::MouseFocusReason);
    }
    return edit->hasFocus();
}

// The same typed with the keys into the emptied field, once the field has
// the keyboard focus (a user's keys reach it only then); false, nothing
// typed, before that: the step runs again.
[[nodiscard]] inline bool TypeNameByKeys(QFileDialog* fd, const QString& name) {
    if (!FocusNameField(fd)) return false;
    TypeName(fd, QString());
    QTest::keyClicks(fd->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")), name);
    return true;
}

// Return in the name field.
inline void PressEnter(QFileDialog* fd) {
    auto* edit = fd->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(edit, nullptr);
    QTest::keyClick(edit, Qt::Key_Return);
}

// The button of the dialog's button box in `role` (Open or Save: accept).
inline QAbstractButton* Button(QFileDialog* fd, QDialogButtonBox::ButtonRole role) {
    auto* box = fd->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    if (box == nullptr) return nullptr;
    for (QAbstractButton* b : box->buttons()) {
        if (box->buttonRole(b) == role) return b;
    }
    return nullptr;
}

inline void Click(QAbstractButton* button) {
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isEnabled()) << button->text().toStdString();
    QTest::mouseClick(button, Qt::LeftButton);
}

// The choice ended as the user ends it: Enter in the name field, or a click
// on the accept button (Open or Save).
inline void EndChoice(QFileDialog* fd, bool enter) {
    if (enter) {
        PressEnter(fd);
    } else {
        Click(Button(fd, QDialogButtonBox::AcceptRole));
    }
}

// Steps through the type list with Down and Up until the type at `index`
// is chosen; false when the list cannot get there.
inline bool ChooseType(QFileDialog* fd, int index) {
    auto* combo = fd->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    if (combo == nullptr || index < 0 || index >= combo->count()) return false;
    combo->setFocus();
    for (int tries = 0; tries < 2 * combo->count() && combo->currentIndex() != index; ++tries) {
        QTest::keyClick(combo, combo->currentIndex() < index ? Qt::Key_Down : Qt::Key_Up);
    }
    return combo->currentIndex() == index;
}

// Clicks the file `path` in the dialog's view; false while it is not shown
// there (the listing comes later).
inline bool ClickFile(QFileDialog* fd, const QString& path) {
    QAbstractItemView* view = FileView(fd);
    auto* model = view != nullptr ? qobject_cast<QFileSystemModel*>(view->model()) : nullptr;
    if (model == nullptr) return false;
    const QModelIndex index = model->index(path);
    if (!index.isValid() || index.parent() != view->rootIndex()) return false;
    view->scrollTo(index);
    const QRect place = view->visualRect(index);
    if (place.isEmpty()) return false;
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, place.center());
    return true;
}

// Runs `steps` one after the other from Qt's loop, one a turn every 20 ms; a
// step answering false runs again at the next turn. When the whole script
// has not run after `limitMs`, the case fails and `giveUp` runs (to end
// the dialog the modal loop waits for).
inline void RunSteps(std::vector<std::function<bool()>> steps, std::function<void()> giveUp, int limitMs = 20000) {
    struct Script {
        std::vector<std::function<bool()>> steps;
        std::function<void()> giveUp;
        size_t next = 0;
        QElapsedTimer clock;
        int limit = 0;
    };
    auto script = std::make_shared<Script>();
    script->steps = std::move(steps);
    script->giveUp = std::move(giveUp);
    script->limit = limitMs;
    script->clock.start();
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, timer, [timer, script] {
        if (script->next < script->steps.size() && script->clock.elapsed() > script->limit) {
            ADD_FAILURE() << "step " << script->next << " of the file dialog's script did not come about";
            script->next = script->steps.size();
            if (script->giveUp) script->giveUp();
        }
        if (script->next < script->steps.size() && script->steps[script->next]()) ++script->next;
        if (script->next >= script->steps.size()) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start(20);
}

// Cancels the file dialog on the screen, if one shows.
inline void CancelShownFileDialog() {
    if (QFileDialog* fd = ShownFileDialog()) QMetaObject::invokeMethod(fd, "reject");
}

}  // namespace qt_file_dialog_steps
