#include "PeerLink/PeerLink.h"
#include "main_frame.h"
#include "objects/library_command.h"
#include "objects/library_command_register.h"
#include "platform/menu.h"
#include "shared/command_popup.h"
#include "module_registry.h"
#include "shared/drag_questions.h"

void PrepareLibraryMenu(CMenu& popup, const LibraryPopupState& state) {
    if (!state.part_in_hand) {
        for (UINT item = CLibraryCommand::kItemAngleByValue; item <= CLibraryCommand::kItemFixLine; ++item)
            popup.EnableMenuItem(item, MF_BYCOMMAND | MF_GRAYED);
    }
    // The command served is checked at position 0-2, the aid on at 10-12.
    const int command = state.command - CLibraryCommand::kCall;
    if (command >= 0 && command <= 2) popup.CheckMenuItem(static_cast<UINT>(command), MF_BYPOSITION | MF_CHECKED);
    if (state.aid == 100 || state.aid == 200 || state.aid == 300)
        popup.CheckMenuItem(static_cast<UINT>(9 + state.aid / 100), MF_BYPOSITION | MF_CHECKED);
}

void InstallLibraryHooks() {
    LibraryHooks& hooks = LibraryCommandHooks();
    hooks.popup = [](int x, int y, const LibraryPopupState& state) {
        return TrackCommandPopup(CLibraryCommand::kMenu, x, y,
                                 [&state](CMenu& popup) { PrepareLibraryMenu(popup, state); });
    };
    hooks.ask_angle = AskRotationAngle;
    hooks.ask_base = AskDragBase;
    hooks.ask_offset = AskOffset;
    hooks.open_drawing = [](const char* folder, const char* name) { return CMainFrame::OpenDrawing(folder, name); };
    // Started without the manager, the commands would wait for a program
    // that never comes.
    const bool manager = CPeerLink::TaskProgramInstalled(CLibraryCommand::kCall) == 1;
    CModuleRegistry::Withhold(CLibraryCommand::kCall, CLibraryCommand::kEdit, !manager);
}
