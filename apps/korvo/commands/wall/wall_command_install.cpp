/*
 * Connects the wall module to the user interface by assigning its hook functions, and gives both
 * wall dialogs one delivery function that passes their records to the module's OnCommand.
 */
#include "platform/menu.h"
#include "platform/wnd.h"
#include "shared/command_popup.h"
#include "shared/command_shared.h"
#include "shared/stretch_amount_dlg.h"
#include "wall/wall_command_register.h"

void InstallWallHooks() {
    WallCommandHooks& hooks = WallHooks();
    hooks.popup = [](unsigned menu, int x, int y, unsigned checked, bool params_greyed) {
        return TrackCommandPopup(menu, x, y, [=](CMenu& popup) {
            // An id of 0 means no item gets a check mark.
            if (checked != 0) popup.CheckMenuItem(checked, MF_BYCOMMAND | MF_CHECKED);
            if (menu != CWallCommand::kAmountMenu) {
                popup.EnableMenuItem(CWallCommand::kItemParams, MF_BYCOMMAND | (params_greyed ? MF_GRAYED : MF_ENABLED));
            }
        });
    };
    hooks.start_command = StartInterruptCommand;
    hooks.set_cursor = [](int x, int y) {
        CWnd* window = CWnd::FromHandle(command_shared::DrawingWindow());
        if (window == nullptr) return;
        POINT at{x, y};
        // SetCursorPos takes screen coordinates, while x and y are relative to the drawing window.
        window->ClientToScreen(&at);
        SetCursorPos(at.x, at.y);
    };
    hooks.ask_amount = [](double* amount) {
        CStretchAmountDlg dialog;
        dialog.amount = *amount;
        // On cancel the caller's amount keeps its value, and 0 tells it so.
        if (dialog.DoModal() != IDOK) return 0;
        *amount = dialog.amount;
        return 1;
    };
    auto deliver = [](DDE_BUF* record) {
        // A temporary module object suffices, as the running command and its step live in
        // wall_command::Shared().
        CWallCommand module;
        return module.OnCommand(record);
    };
    CWallCommand::WallDialog().SetDelivery(deliver);
    CWallCommand::OpeningDialog().SetDelivery(deliver);
}
