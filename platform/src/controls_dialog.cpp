// The basic controls plugged into the dialog builder: a template's control
// of a basic kind is made as its wrapper class, so its messages and
// notifications work in every dialog, headless or on Qt.
#include <memory>

#include "platform/controls.h"
#include "platform/dialog.h"

void RegisterBasicDialogControls() {
    const DialogItemKind kinds[] = {
        DialogItemKind::kStatic,   DialogItemKind::kFrame,    DialogItemKind::kPicture,  DialogItemKind::kGroupBox,
        DialogItemKind::kEdit,     DialogItemKind::kPushButton, DialogItemKind::kCheckBox, DialogItemKind::kRadio,
        DialogItemKind::kComboBox, DialogItemKind::kListBox,  DialogItemKind::kTrackBar, DialogItemKind::kUpDown,
        DialogItemKind::kProgress,
    };
    for (DialogItemKind kind : kinds) {
        RegisterDialogControl(kind, [](const ResDialogItem& item, const RECT& rect,
                                       CDialog* dialog) -> std::unique_ptr<CWnd> {
            std::unique_ptr<CControlWnd> control(NewControlOfKind(item.kind));
            if (control == nullptr ||
                !control->CreateControl(item.text, item.style, rect, dialog, static_cast<UINT>(item.id) & 0xFFFF)) {
                return nullptr;
            }
            return control;
        });
    }
}

namespace {

// Registered when the library loads, before any dialog is built.
const bool registered = (RegisterBasicDialogControls(), true);

}  // namespace
