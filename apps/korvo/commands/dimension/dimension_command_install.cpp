// The linear dimension module's hooks as the program runs it: its own
// dialog 312, menu 164 at the cursor, and the commands its menu starts.
#include "dimension/dim_module_shared.h"
#include "dimension/dimension_command_register.h"
#include "dimension/dimension_dlg.h"
#include "module_registry.h"
#include "shared/command_popup.h"
#include "shared/command_shared.h"

CDimensionDlg& DimensionDialog() {
    static CDimensionDlg dialog;
    return dialog;
}

void InstallDimensionHooks() {
    DimensionCommandHooks& hooks = DimensionHooks();
    hooks.open_dialog = [](int command) { DimensionDialog().ShowForMode(command); };
    hooks.show_dialog = [](int show) { DimensionDialog().ShowHide(show); };
    hooks.popup = dim_module::DimensionMenu;
    hooks.start_command = StartInterruptCommand;
    // The other dimension modules start as their own menu ids do, without
    // the cancel of a menu start: this one has reset itself already.
    hooks.start_dimension = [](int id) {
        const ModuleBinding* binding = CModuleRegistry::Find(id, ModuleRoute::kStart, kOpStart);
        if (binding == nullptr || binding->start == nullptr) {
            command_shared::RefuseBeep();
            return;
        }
        binding->start(id);
    };
}
