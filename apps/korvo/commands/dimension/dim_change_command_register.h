// The dimension change module's registration. RegisterCommandModules
// (commands/command_modules.cpp) installs it at the program's start; tests
// register the module alone or install it whole.
#pragma once

#include <cstring>

#include "dimension/dim_change_command.h"
#include "dimension/dim_text_dlg.h"
#include "dimension/dimension_dlg.h"
#include "module_registry.h"
#include "zeminfo/zeminfo.h"

// The change's own parameter dialog, apart from those of the dimension
// commands.
inline CDimensionDlg& DimChangeParameterDlg() {
    static CDimensionDlg dialog;
    return dialog;
}

// Makes the module known to the dispatcher.
inline int RegisterDimChangeCommand() {
    return CModuleRegistry::Register("CDimChangeCommand", BindModule<CDimChangeCommand>());
}

// The module as the program runs it: registered, with its parameter dialog
// (508) and its text dialog (509) bound to it. Both windows are made at
// their first show.
inline void InstallDimChangeCommand() {
    RegisterDimChangeCommand();
    dim_change_command::Hooks& hooks = dim_change_command::DialogHooks();
    hooks.open_attributes = [](const MEASURE& shown) {
        B_MEASURE block;
        std::memcpy(&block, &shown, sizeof block);
        // The dialog shows the value's own font, so that a decide leaves it.
        char name[dimension_params::kFontNameBytes] = {};
        const _TABLE* table = CZemInfo::_tbl;
        const int16_t index = shown.texts[0].header.font;
        if (table != nullptr && table->font != nullptr && index >= 0 && index < table->head.fonts) {
            const char* font = table->font[index].name;
            std::memcpy(name, font, strnlen(font, sizeof name - 1));
        }
        DimChangeParameterDlg().ShowForChange(block, name);
    };
    hooks.open_value = [](const MEASURE& shown) { CDimTextDlg::Instance().ShowForChange(shown); };
    hooks.hide = [] {
        DimChangeParameterDlg().ShowHide(0);
        CDimTextDlg::Instance().ShowHide(0);
    };
}
