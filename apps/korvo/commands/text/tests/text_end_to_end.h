// What the text family's end-to-end cases share: the program started with
// the family's modules a case installs and the dialogs' resources, a
// drawing written to a file and opened by dropping it on the main frame,
// texts made as boxes, and the user's clicks and typing.
#pragma once

#include "end_to_end_fixture.h"

#include <QLineEdit>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <utility>

#include "shared/command_shared.h"

namespace text_end_to_end {

// A text `text` of `w` by `h` from (x, y), its characters sharing the width.
template <class T>
T Box(double x, double y, double w, double h, const char* text) {
    T t{};
    t.c1 = DPT{x, y + h};
    t.c2 = DPT{x + w, y + h};
    t.c3 = DPT{x + w, y};
    t.c4 = DPT{x, y};
    t.height = h;
    t.width = w / static_cast<double>(std::strlen(text));
    t.header.colour = 0x00ffff;
    std::strncpy(t.text, text, sizeof t.text - 1);
    return t;
}

}  // namespace text_end_to_end

class TextEndToEnd : public EndToEnd {
protected:
    // `install` installs the modules the case drives, as the program does.
    explicit TextEndToEnd(std::function<void()> install) : install_(std::move(install)) {}

    void SetUp() override {
        EndToEnd::SetUp();
        RegisterResourceModule(&korvo_dialogs_b);
        CKorvoApp::StartHooks().command_modules = install_;
    }
    void TearDown() override {
        CKorvoApp::StartHooks().command_modules = nullptr;
        UnregisterResourceModule(&korvo_dialogs_b);
        EndToEnd::TearDown();
    }

    // The store as the case filled it written to "<name>.zem" and opened by
    // a drop on the frame; the drawing window's widget, or null when the
    // drawing did not open.
    QWidget* OpenWritten(const char* name) {
        path_ = Write(name) + ".zem";
        DropFiles(frame_, {path_});
        if (!PumpUntil([] { return CZemInfo::b_mdi.count == 2; })) return nullptr;
        Pump();
        return CQtWindowLayer::Widget(LiveWindow());
    }

    static QPoint At(double x, double y) {
        const DPT w = command_shared::ToWindow(DPT{x, y}, 0);
        return QPoint(static_cast<int>(std::lround(w.x)), static_cast<int>(std::lround(w.y)));
    }
    static void MoveTo(QWidget* drawing, const QPoint& at) {
        QTest::mouseMove(drawing, at);
        Pump();
    }
    static void Click(QWidget* drawing, const QPoint& at) {
        MoveTo(drawing, at);
        QTest::mouseClick(drawing, Qt::LeftButton, Qt::NoModifier, at);
        Pump();
    }
    // The dialog's edit `id` as the user types into it.
    static QLineEdit* Edit(CDialog& dialog, int id) {
        CWnd* field = dialog.GetDlgItem(id);
        if (field == nullptr) return nullptr;
        QWidget* widget = CQtWindowLayer::Widget(*field);
        auto* edit = qobject_cast<QLineEdit*>(widget);
        return edit != nullptr ? edit : widget->findChild<QLineEdit*>();
    }
    // Typed over the whole text of edit `id`; Enter when `decide`.
    static void Type(CDialog& dialog, int id, const char* text, bool decide = false) {
        QLineEdit* edit = Edit(dialog, id);
        ASSERT_NE(edit, nullptr) << id;
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
        if (decide) QTest::keyClick(edit, Qt::Key_Return);
        Pump();
    }

    CMainFrame* frame_ = nullptr;
    std::string path_;

private:
    std::function<void()> install_;
};
