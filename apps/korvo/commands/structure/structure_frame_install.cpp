/*
 * Plugs the program's popup menu tracking and its command start into the hooks through which the
 * structure commands reach both.
 */
#include "platform/menu.h"
#include "shared/command_popup.h"
#include "structure/structure_frame.h"

void InstallStructureHooks() {
    StructureHooks& hooks = StructureFrameHooks();
    hooks.popup = [](const StructurePopup& request) {
        return TrackCommandPopup(request.menu, request.x, request.y, [&request](CMenu& popup) {
            for (unsigned id : request.greyed) popup.EnableMenuItem(id, MF_BYCOMMAND | MF_GRAYED);
            // A negative position marks no item; 0 marks the first.
            if (request.checked_position >= 0) {
                popup.CheckMenuItem(static_cast<UINT>(request.checked_position), MF_BYPOSITION | MF_CHECKED);
            }
        });
    };
    hooks.start_command = StartInterruptCommand;
}
