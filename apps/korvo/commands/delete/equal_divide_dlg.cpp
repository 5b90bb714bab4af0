/*
 * Keeps the typed number of pieces and whether it passed in step with the edit field, so that
 * confirming uses the stored values and does not read the field again. The command reaches the one
 * dialog object only through the hooks installed at the end.
 */
#include "delete/equal_divide_dlg.h"

#include <cstdio>

#include "platform/controls.h"
#include "shared/count_field.h"

CEqualDivideDlg::CEqualDivideDlg() : CModuleDialogOf(kEqualDivideTemplate) {}

CEqualDivideDlg& CEqualDivideDlg::Instance() {
    static CEqualDivideDlg dialog;
    return dialog;
}

BOOL CEqualDivideDlg::OnInitDialog() {
    CModuleDialogOf::OnInitDialog();
    // Written once: a later show keeps the text as the user left it.
    char text[16];
    std::snprintf(text, sizeof text, "%d", static_cast<int>(count_));
    // Setting the text raises the edit notifications, so OnCommand reads the number back through
    // ReadCountField during initialisation.
    SetDlgItemText(kCount, text);
    return TRUE;
}

BOOL CEqualDivideDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT code = HIWORD(wParam);
    const int id = static_cast<int>(LOWORD(wParam));
    if (id == kCount && (code == EN_UPDATE || code == EN_CHANGE)) {
        typed_ = ReadCountField(*this, kCount, CEqualDivideCommand::kFewestPieces, CEqualDivideCommand::kMostPieces,
                                &count_);
    }
    if (id == kDecide && code == BN_CLICKED) {
        OnOK();
        return TRUE;
    }
    return CModuleDialogOf::OnCommand(wParam, lParam);
}

// A refused number is selected again for the next try.
void CEqualDivideDlg::OnOK() {
    // A result of 0 keeps the dialog up for another number.
    if (SendParameters(kDecide) == 0) Show(1);
}

bool CEqualDivideDlg::ValuesPass(int) const { return typed_; }

std::vector<uint8_t> CEqualDivideDlg::Payload(int) const { return PayloadOf(count_); }

void InstallEqualDivideDialog() {
    EqualDivideHooks& hooks = EqualDivideDialogHooks();
    // Neither hook captures anything: the dialog object is constructed at the first hook call, not
    // at installation.
    hooks.show_dialog = [](int command) { CEqualDivideDlg::Instance().ShowFor(command); };
    hooks.hide_dialog = [] { CEqualDivideDlg::Instance().Show(0); };
}
