/*
 * Points the symbol module's two hooks at the dialog objects, so that the command can open, show
 * and hide its windows without naming their classes itself.
 */
#include "structure/arch_symbol_command_register.h"
#include "structure/arch_symbol_dlg.h"
#include "structure/fitting_mark_dlg.h"

void InstallArchSymbolHooks() {
    ArchSymbolCommandHooks& hooks = ArchSymbolHooks();
    // Every start makes both dialogs (hidden until a command shows one).
    hooks.open_dialog = [](int id) {
        FittingMarkDialog().OpenDialog();
        ArchSymbolDialog().OpenDialog(id);
    };
    hooks.show_dialog = [](int dialog, int mode) {
        // Whatever number is not 328 falls through to the symbol dialog.
        if (dialog == CArchSymbolCommand::kMarkDialog) {
            FittingMarkDialog().ShowDialog(mode);
        } else {
            ArchSymbolDialog().ShowDialog(mode);
        }
    };
}
