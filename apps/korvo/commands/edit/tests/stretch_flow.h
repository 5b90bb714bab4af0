// What the line stretch, circle stretch and batch join flows through the
// whole program add to the edit family's line flows: the right-button
// menu's item chosen, the amount typed into the real "伸縮量設定" dialog and
// confirmed with its OK button, and the live drawing saved, closed and
// opened again from its file.
#pragma once

#include <QLineEdit>

#include <string>

#include "edit/tests/end_to_end_lines.h"
#include "platform/dialog.h"
#include "shared/stretch_amount_dlg.h"

class StretchFlowEndToEnd : public LinesEndToEnd {
protected:
    // As the amount dialog opens: `text` typed over its field, then its OK
    // button clicked. `shown` gets the text the field showed first.
    static void TypeAmountWhenAsked(const char* text, QString* shown) {
        AnswerNextDialog(kStretchAmountTemplate, [text, shown](CDialog& dialog) {
            QWidget* control = Control(dialog, CStretchAmountDlg::kAmountEdit);
            ASSERT_NE(control, nullptr);
            auto* field = qobject_cast<QLineEdit*>(control);
            if (field == nullptr) field = control->findChild<QLineEdit*>();
            ASSERT_NE(field, nullptr);
            *shown = field->text();
            field->selectAll();
            QTest::keyClicks(field, text);
            EXPECT_TRUE(ClickButton(dialog, IDOK));
        });
    }
    // The right-button menu at `at` and its item `text` chosen.
    static void ChoosePopupItem(QWidget* drawing, const QPoint& at, const QString& text) {
        QTest::mouseClick(drawing, Qt::RightButton, Qt::NoModifier, at);
        QApplication::processEvents();
        QAction* item = PopupAction(text);
        ASSERT_NE(item, nullptr);
        item->trigger();
        if (QApplication::activePopupWidget() != nullptr) QApplication::activePopupWidget()->hide();
        Pump();
    }
    // The drawing at `path` saved with Ctrl+S, its window closed and the
    // file opened again.
    void SaveCloseAndOpenAgain(QWidget* drawing, const std::string& path) {
        QTest::keyClick(drawing, Qt::Key_Escape);
        Pump();
        QTest::keyClick(drawing, Qt::Key_S, Qt::ControlModifier);
        Pump();
        answer = IDNO;
        LiveFrame()->SendMessage(WM_CLOSE);
        Pump();
        ASSERT_EQ(CMainFrame::OpenFile(path.c_str()), 1);
        Pump();
    }
};
