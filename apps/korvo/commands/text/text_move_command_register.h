// The text move and copy module's registration. RegisterCommandModules
// (commands/command_modules.cpp) installs it at the program's start; tests
// register the module alone or install it whole.
#pragma once

#include "mode_dispatcher.h"
#include "module_registry.h"
#include "shared/command_popup.h"
#include "shared/drag_questions.h"
#include "text/text_move_command.h"

// Makes the module known to the dispatcher.
inline int RegisterTextMoveCommand() {
    return CModuleRegistry::Register("CTextMoveCommand", BindModule<CTextMoveCommand>());
}

// The module as the program runs it: registered, with its menu and its
// questions bound to it.
inline void InstallTextMoveCommand() {
    RegisterTextMoveCommand();
    text_move_command::Hooks& hooks = text_move_command::DialogHooks();
    hooks.popup = [](int x, int y, const text_move_command::PopupState& state) {
        return TrackCommandPopup(text_move_command::kPopupMenu, x, y, [state](CMenu& popup) {
            popup.CheckMenuItem(561, state.mode == text_move_command::kMove ? MF_CHECKED : MF_UNCHECKED);
            popup.CheckMenuItem(562, state.mode == text_move_command::kCopy ? MF_CHECKED : MF_UNCHECKED);
            for (unsigned id = 563; id <= 569; ++id) popup.EnableMenuItem(id, state.active ? MF_ENABLED : MF_GRAYED);
            popup.CheckMenuItem(567, state.fix == 100 ? MF_CHECKED : MF_UNCHECKED);
            popup.CheckMenuItem(568, state.fix == 200 ? MF_CHECKED : MF_UNCHECKED);
            popup.CheckMenuItem(569, state.fix == 300 ? MF_CHECKED : MF_UNCHECKED);
            // The layer setting waits for its module.
            popup.EnableMenuItem(571, CModeDispatcher::CommandEnabled(307) ? MF_ENABLED : MF_GRAYED);
        });
    };
    hooks.ask_angle = [](double* degrees) { return AskRotationAngle(degrees); };
    hooks.ask_base = [](int* code) { return AskDragBase(code); };
    hooks.start_command = [](int id) { StartInterruptCommand(id); };
}
