/*
 * Binds the fitting commands to one shared catalogue dialog, in both directions. The commands call
 * the dialog through the hooks, and the dialog's records go back through its delivery function to
 * a CFittingCommand.
 */
#include "fitting/fitting_command_register.h"
#include "mode_dispatcher.h"
#include "platform/menu.h"
#include "platform/wnd.h"
#include "shared/command_popup.h"
#include "shared/command_shared.h"

CFittingDlg& FittingCatalogue() {
    static CFittingDlg catalogue;
    return catalogue;
}

void InstallFittingHooks() {
    FittingCommandHooks& hooks = FittingHooks();
    hooks.open_dialog = [] { FittingCatalogue().Setup(); };
    hooks.show_dialog = [](int mode) { FittingCatalogue().ShowDialog(mode); };
    hooks.show_parameters = [](const B_ARCOBJ& param) { FittingCatalogue().SetParams(param); };
    // The check mark goes by zero-based position: kCreate itself gives 3, the fourth entry, and
    // kCreate + 2 gives 5. An entry inserted above them would move the mark.
    hooks.popup = [](int x, int y, int command) {
        return TrackCommandPopup(CFittingCommand::kMenu, x, y, [command](CMenu& popup) {
            if (command != CFittingCommand::kCreate) {
                popup.EnableMenuItem(CFittingCommand::kItemParameters, MF_BYCOMMAND | MF_GRAYED);
            }
            // The four commands stand from the fourth position on.
            popup.CheckMenuItem(static_cast<UINT>(3 + command - CFittingCommand::kCreate), MF_BYPOSITION | MF_CHECKED);
        });
    };
    hooks.start_command = StartInterruptCommand;
    hooks.move_cursor = [](int x, int y) {
        CWnd* window = CWnd::FromHandle(command_shared::DrawingWindow());
        if (window == nullptr) return;
        POINT at{x, y};
        window->ClientToScreen(&at);
        SetCursorPos(at.x, at.y);
    };
    // The module object lives for one record, so state needed by the next must not be its own
    // member.
    FittingCatalogue().SetDelivery([](DDE_BUF* record) {
        CFittingCommand module;
        return module.OnCommand(record);
    });
}
