/*
 * Connects the hatching command's hooks to the real chooser, menu, message and wait routines, and
 * the chooser's delivery back to the command. Until InstallHatchHooks has run, the hooks stay as
 * they were and the module works without a screen.
 */
#include "hatch/hatch_command_register.h"
#include "hatch/hatch_pattern_dlg.h"
#include "mode_dispatcher.h"
#include "platform/clock.h"
#include "platform/menu.h"
#include "platform/progress.h"
#include "shared/command_popup.h"

void InstallHatchHooks() {
    HatchCommandHooks& hooks = HatchHooks();
    hooks.open_dialog = [] { CHatchPatternDlg::Instance().Open(); };
    hooks.show_dialog = [](int mode) { CHatchPatternDlg::Instance().Show(mode); };
    hooks.popup = [](int x, int y, const HatchPopupState& state) {
        // state is captured by reference, so the callback has to run before TrackCommandPopup
        // returns.
        return TrackCommandPopup(state.menu, x, y, [&state](CMenu& popup) {
            if (state.menu == CHatchCommand::kMakeMenu) {
                // Checks go by position, so moving entries in the menu means changing 0, 3 and 4
                // here; the greying goes by command id and does not depend on the order.
                popup.CheckMenuItem(0, MF_BYPOSITION | MF_CHECKED);
                if (state.by_figures) popup.CheckMenuItem(3, MF_BYPOSITION | MF_CHECKED);
                if (state.by_points) popup.CheckMenuItem(4, MF_BYPOSITION | MF_CHECKED);
                popup.EnableMenuItem(CHatchCommand::kItemStepBack,
                                     MF_BYCOMMAND | (state.can_step_back ? MF_ENABLED : MF_GRAYED));
                popup.EnableMenuItem(CHatchCommand::kItemGenerate,
                                     MF_BYCOMMAND | (state.can_generate ? MF_ENABLED : MF_GRAYED));
            } else {
                popup.CheckMenuItem(1, MF_BYPOSITION | MF_CHECKED);
            }
            // The layer setting waits for its module.
            popup.EnableMenuItem(CHatchCommand::kItemPen + 1,
                                 MF_BYCOMMAND | (CModeDispatcher::CommandEnabled(307) ? MF_ENABLED : MF_GRAYED));
        });
    };
    hooks.start_command = StartInterruptCommand;
    hooks.notice = [](const char* text, int milliseconds) {
        ShowTransientMessage(text, static_cast<DWORD>(milliseconds));
    };
    // Blocks the calling thread. A negative value must not be passed: -1 becomes INFINITE after
    // the cast.
    hooks.pause = [](int milliseconds) { Sleep(static_cast<DWORD>(milliseconds)); };
    CHatchPatternDlg::deliver = [](DDE_BUF* record) {
        // A fresh module is enough, because OnCommand finds cmd, step and pattern in statics.
        CHatchCommand module;
        return module.OnCommand(record);
    };
}
