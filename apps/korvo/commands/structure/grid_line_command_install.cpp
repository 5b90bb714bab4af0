/*
 * Owns the two dialogs as function-local statics and ties the command's hooks to them, so the
 * command itself never names a dialog.
 */
#include "structure/grid_line_command_register.h"

CGridLineDlg& GridLineDialog() {
    static CGridLineDlg dialog;
    return dialog;
}

CGridPitchDlg& GridPitchDialog() {
    static CGridPitchDlg dialog;
    return dialog;
}

void InstallGridLineHooks() {
    GridLineHooks& hooks = GridLineCommandHooks();
    // The lambdas capture nothing and fetch the dialog when called, so installing the hooks does
    // not yet construct one.
    hooks.open_dialogs = [] {
        GridLineDialog().OpenDialog();
        GridPitchDialog().Open();
    };
    hooks.init_grid = [](int id, bool show) { GridLineDialog().InitFor(id, show); };
    hooks.load_grid = [](const B_STREET& param) { GridLineDialog().LoadGrid(param); };
    hooks.show_grid = [](int mode) { GridLineDialog().Show(mode); };
    hooks.set_pitch = [](int id) { GridPitchDialog().SetFor(id); };
    hooks.load_pitch = [](double pitch) { GridPitchDialog().LoadPitch(pitch); };
    hooks.show_pitch = [](int mode) { GridPitchDialog().Show(mode); };
}
