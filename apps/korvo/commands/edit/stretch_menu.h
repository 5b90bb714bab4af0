// The right-button menu and the amount dialog of the line and circle
// stretches, bound to a command's hooks: the menu's two variant items
// checked by the variant, its typed-amount item greyed until something is
// held, the "伸縮量設定" dialog showing the amount the command offers.
#pragma once

#include "platform/dialog.h"
#include "shared/command_popup.h"
#include "shared/command_shared.h"
#include "shared/stretch_amount_dlg.h"

template <typename Command, typename Hooks>
void BindStretchMenu(Hooks& hooks, UINT menu, int first_variant, int second_variant) {
    hooks.popup = [menu, first_variant, second_variant](int x, int y, const auto& state) {
        return TrackCommandPopup(menu, x, y, [&](CMenu& popup) {
            popup.EnableMenuItem(Command::kNumeric, MF_BYCOMMAND | (state.holding ? MF_ENABLED : MF_GRAYED));
            // The variants are the menu's items 560 and 561.
            const int variants[2] = {first_variant, second_variant};
            for (UINT k = 0; k < 2; ++k) {
                popup.CheckMenuItem(560 + k, MF_BYCOMMAND | (state.variant == variants[k] ? MF_CHECKED : MF_UNCHECKED));
            }
        });
    };
    hooks.amount = [](double* value) {
        CStretchAmountDlg dialog(CWnd::FromHandle(command_shared::DrawingWindow()));
        dialog.amount = *value;
        if (dialog.DoModal() != IDOK) return false;
        *value = dialog.amount;
        return true;
    };
    hooks.start_command = StartInterruptCommand;
}
