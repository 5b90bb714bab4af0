// The entries a dialog's code puts in its combo boxes, as the window layer
// shows them in the closed field: which do not show whole. The templates'
// own texts are checked over every program's templates at once; a list
// filled at run time only its dialog's tests can check.
#pragma once

#include <QComboBox>
#include <QFontMetrics>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QWidget>

#include <string>
#include <vector>

#include "platform/qt_window_layer.h"
#include "platform/ui.h"
#include "platform/wnd.h"

// "control <id> entry <n> needs <k> more pixels", a line for each entry of
// the dialog's combo boxes wider than its box's field; empty when all fit.
inline std::string CutComboEntries(const CWnd& dialog) {
    for (int i = 0; i < 5; ++i) CheckMessage();
    std::string cut;
    for (HWND child : GetChildWindows(dialog.GetSafeHwnd())) {
        QWidget* window = CQtWindowLayer::Widget(child);
        auto* combo = window != nullptr ? window->findChild<QComboBox*>() : nullptr;
        if (combo == nullptr) continue;
        QStyleOptionComboBox option;
        option.initFrom(combo);
        option.rect = combo->rect();
        option.editable = combo->isEditable();
        // The style draws the entry a pixel inside each side of the field.
        const int room =
            combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo).width() -
            2;
        const QFontMetrics metrics(combo->font());
        for (int n = 0; n < combo->count(); ++n) {
            const int need = metrics.horizontalAdvance(combo->itemText(n));
            if (need > room) {
                cut += "control " + std::to_string(CWnd::FromHandle(child)->GetDlgCtrlID()) + " entry " +
                       std::to_string(n) + " \"" + combo->itemText(n).toStdString() + "\" needs " +
                       std::to_string(need - room) + " more pixels\n";
            }
        }
    }
    return cut;
}
