// What the bar dialogs share: the hook kinds of their lists and which of
// a hook's sizes each kind uses, and the switching of their controls.
#pragma once

#include <cstdint>
#include <string>

#include "platform/controls.h"
#include "platform/dialog.h"
#include "shared/library_preview.h"

namespace bar_dialog {

constexpr const char* kHookKinds[] = {"なし", "直角フック", "半円形フック", "鋭角フック"};

// Which of R, L and l a hook kind uses: the bend radius the right-angle
// and acute hooks, the semicircle's diameter the semicircular one.
struct HookFields {
    bool r, l, l2;
};
inline HookFields FieldsOf(uint8_t kind) {
    switch (kind) {
        case 1: return {true, true, false};
        case 2: return {false, true, true};
        case 3: return {true, true, false};
        default: return {false, false, false};
    }
}

inline void EnableItem(CDialog* dialog, int id, bool on) {
    if (CWnd* item = dialog->GetDlgItem(id)) item->EnableWindow(on ? TRUE : FALSE);
}

// List `id` filled with `texts` and item `chosen` selected.
template <size_t N>
void FillList(CDialog* dialog, int id, const char* const (&texts)[N], uint8_t chosen) {
    auto* list = dynamic_cast<CComboBox*>(dialog->GetDlgItem(id));
    if (list == nullptr) return;
    list->ResetContent();
    for (const char* text : texts) list->AddString(text);
    list->SetCurSel(chosen < N ? chosen : 0);
}

// The item chosen in list `id`, -1 for none or one past `count`.
inline int ChosenItem(CDialog* dialog, int id, int count) {
    auto* list = dynamic_cast<CComboBox*>(dialog->GetDlgItem(id));
    const int chosen = list != nullptr ? list->GetCurSel() : -1;
    return chosen >= 0 && chosen < count ? chosen : -1;
}

// The pictures of the hook kinds 0-3 and the joint kinds 0-3 in the DATA
// folder; empty for any other kind.
inline std::string HookPicture(int kind) {
    return kind >= 0 && kind <= 3 ? library_preview::PartDrawingPath("rcbone" + std::to_string(kind + 1) + ".zem")
                                  : std::string();
}
inline std::string JointPicture(int kind) {
    return kind >= 0 && kind <= 3 ? library_preview::PartDrawingPath("rc_hand" + std::to_string(kind + 1) + ".zem")
                                  : std::string();
}

// The preview frame `id` painted again.
inline void RepaintFrame(CDialog* dialog, int id) {
    // The picture is the dialog's own paint within the frame's place: that
    // place of the dialog is painted again, not only the frame.
    library_preview::InvalidateCell(dialog, id);
    if (CWnd* frame = dialog->GetDlgItem(id)) frame->Invalidate(TRUE);
}

}  // namespace bar_dialog
