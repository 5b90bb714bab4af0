// The object delete module's registration. RegisterCommandModules
// (commands/command_modules.cpp) installs it at the program's start; tests
// register the module alone or install it whole.
#pragma once

#include "delete/object_delete_command.h"
#include "module_registry.h"
#include "shared/object_highlight_entry.h"

// Makes the module known to the dispatcher.
inline int RegisterObjectDeleteCommand() {
    return CModuleRegistry::Register("CObjectDeleteCommand", BindModule<CObjectDeleteCommand>());
}

// The module as the program runs it (it has no dialogs), with its hover
// and its picked-object table offered to the other families.
inline void InstallObjectDeleteCommand() {
    RegisterObjectDeleteCommand();
    ObjectHighlightEntry& entry = TheObjectHighlightEntry();
    entry.highlight = [](int x, int y) {
        CObjectDeleteCommand module;
        return module.HighlightObjectAt(x, y);
    };
    entry.kind_name = [](int x, int y, char* name) {
        CObjectDeleteCommand module;
        return module.GetObjectKindName(x, y, name);
    };
    entry.clear_picks = &CObjectDeleteCommand::ClearObjectPicks;
}
