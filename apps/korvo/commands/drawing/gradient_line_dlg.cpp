#include "drawing/gradient_line_dlg.h"

#include "platform/controls.h"
#include "platform/ui.h"
#include "shared/module_record.h"

CGradientLineDlg::CGradientLineDlg() : CModuleDialogOf(kGradientLineTemplate) { NumberField(kLengthEdit, &length); }

CGradientLineDlg& CGradientLineDlg::Instance() {
    static CGradientLineDlg dialog;
    return dialog;
}

int CGradientLineDlg::Decide() {
    if (!ValuesPass(kDecide)) {
        MessageBeep(static_cast<UINT>(-1));
        return 0;
    }
    const double value = length;
    DDE_BUF record = DialogRecord(Command(), kDecide, &value, sizeof value);
    Deliver(&record);
    return 1;
}

void CGradientLineDlg::OnOK() { Decide(); }

BOOL CGradientLineDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (LOWORD(wParam) == kDecide && HIWORD(wParam) == BN_CLICKED) {
        Decide();
        return TRUE;
    }
    return CModuleDialogOf::OnCommand(wParam, lParam);
}

void InstallGradientLineDialog() {
    GradientLineHooks& hooks = GradientLineCommandHooks();
    // Made hidden at the start; the first point shows it.
    hooks.create = [] {
        CGradientLineDlg& dialog = CGradientLineDlg::Instance();
        if (dialog.ShowFor(CGradientLineCommand::kGradientLine) == 1) dialog.Show(0);
        BringMainWindowToFront();
    };
    hooks.show = [](int mode) { CGradientLineDlg::Instance().Show(mode); };
}
