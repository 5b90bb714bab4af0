/*
 * Binds the stretch command's three hooks to real user interface; nothing is shown at install
 * time, since the menu and dialog are built when a hook is called.
 */
#include "edit/stretch_dlg.h"

#include "platform/dialog.h"
#include "shared/command_popup.h"
#include "shared/command_shared.h"
#include "shared/offset_value_dlg.h"

void InstallStretchDialogs() {
    StretchHooks& hooks = StretchDialogHooks();
    hooks.popup = [](int x, int y, const StretchPopupState& state) {
        // The callback holds the state by reference, so it must run before this call returns.
        return TrackCommandPopup(kStretchMenu, x, y, [&state](CMenu& popup) {
            const UINT enable = MF_BYCOMMAND | (state.placing ? MF_ENABLED : MF_GRAYED);
            for (const unsigned item : {CStretchCommand::kLockX, CStretchCommand::kLockY, CStretchCommand::kNumeric}) {
                popup.EnableMenuItem(item, enable);
            }
            // Both marks are set from the one lock value: 100 checks 561 and clears 562, 0 clears
            // both.
            popup.CheckMenuItem(CStretchCommand::kLockX,
                                MF_BYCOMMAND | (state.fix == CStretchCommand::kFixX ? MF_CHECKED : MF_UNCHECKED));
            popup.CheckMenuItem(CStretchCommand::kLockY,
                                MF_BYCOMMAND | (state.fix == CStretchCommand::kFixY ? MF_CHECKED : MF_UNCHECKED));
        });
    };
    hooks.numeric = [](double* dx, double* dy) {
        COffsetValueDlg dialog(CWnd::FromHandle(command_shared::DrawingWindow()));
        dialog.x = 0;
        dialog.y = 0;
        // Cancelling leaves before the writes, so the caller's dx and dy keep their values.
        if (dialog.DoModal() != IDOK) return false;
        *dx = dialog.x;
        *dy = dialog.y;
        return true;
    };
    hooks.start_command = StartInterruptCommand;
}
