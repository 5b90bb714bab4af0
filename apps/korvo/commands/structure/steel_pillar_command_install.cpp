/*
 * Fills all four module hooks with lambdas over the single dialog object and the Windows cursor.
 */
#include "platform/wnd.h"
#include "shared/command_shared.h"
#include "structure/steel_pillar_command_register.h"
#include "structure/steel_pillar_dlg.h"

void InstallSteelPillarHooks() {
    SteelPillarHooks& hooks = SteelHooks();
    hooks.open_dialog = [] { SteelPillarDialog().Open(); };
    hooks.show_dialog = [](int mode) {
        if (mode == 1) {
            SteelPillarDialog().ShowFor(CSteelPillarCommand::kCreate);
        } else {
            SteelPillarDialog().Show(0);
        }
    };
    hooks.load_record = [](const B_STEEL& record) { SteelPillarDialog().LoadRecord(record); };
    // The module passes client pixels of the drawing window while SetCursorPos takes screen
    // pixels, so the point is converted first; without a window the cursor stays put.
    hooks.move_cursor = [](int x, int y) {
        CWnd* window = CWnd::FromHandle(command_shared::DrawingWindow());
        if (window == nullptr) return;
        POINT at{x, y};
        window->ClientToScreen(&at);
        SetCursorPos(at.x, at.y);
    };
}
