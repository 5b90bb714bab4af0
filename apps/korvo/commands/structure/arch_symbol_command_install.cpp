#include "structure/arch_symbol_command_register.h"
#include "structure/arch_symbol_dlg.h"
#include "structure/fitting_mark_dlg.h"

void InstallArchSymbolHooks() {
    ArchSymbolCommandHooks& hooks = ArchSymbolHooks();
    hooks.open_dialog = [](int id) {
        if (id == CArchSymbolCommand::kMarks) {
            FittingMarkDialog().OpenDialog();
        } else {
            ArchSymbolDialog().OpenDialog(id);
        }
    };
    hooks.show_dialog = [](int dialog, int mode) {
        if (dialog == CArchSymbolCommand::kMarkDialog) {
            FittingMarkDialog().ShowDialog(mode);
        } else {
            ArchSymbolDialog().ShowDialog(mode);
        }
    };
}
