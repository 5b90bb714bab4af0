/*
 * Passes the two typed lengths to the command and hides or shows the one dialog window. Each
 * change in an edit field is parsed straight into its member, so OK has nothing left to read and
 * sends what the object already holds. The members outlive the window and refill the fields when a
 * new one is made. The installed hooks reach the same single object, which is built at the first
 * call of either hook.
 */
#include "drawing/two_side_length_dlg.h"

#include <cstring>

#include "shared/module_record.h"
#include "shared/number_field.h"
#include "shared/white_dialog.h"
#include "platform/controls.h"

BEGIN_MESSAGE_MAP(CTwoSideLengthDlg, CWhiteDialog)
ON_CONTROL(EN_UPDATE, CTwoSideLengthDlg::kSide1Field, OnSide1Change)
ON_CONTROL(EN_UPDATE, CTwoSideLengthDlg::kSide2Field, OnSide2Change)
ON_COMMAND(CTwoSideLengthCommand::kLengths, OnOkButton)
ON_COMMAND(CTwoSideLengthCommand::kEscape, OnCancelButton)
END_MESSAGE_MAP()

CTwoSideLengthDlg::CTwoSideLengthDlg() : CWhiteDialog(kTwoSideLengthTemplate) {}

CTwoSideLengthDlg& CTwoSideLengthDlg::Instance() {
    static CTwoSideLengthDlg dialog;
    return dialog;
}

BOOL CTwoSideLengthDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    ShowNumberField(*this, kSide1Field, side1);
    ShowNumberField(*this, kSide2Field, side2);
    return TRUE;
}

void CTwoSideLengthDlg::ShowForInput(int id) {
    // A window the window system took away is made again.
    if (!Made()) {
        // When creation fails the flag stays false and the next call tries again; the command id
        // below is still kept.
        created_ = Create(kTwoSideLengthTemplate, nullptr) != FALSE;
        if (created_) BringMainWindowToFront();
    }
    command_ = id;
    if (!created_) return;
    ShowWindow(SW_SHOW);
    SelectNumberField(*this, kSide1Field);
}

int CTwoSideLengthDlg::HideIfMade() {
    if (!Made()) return 0;
    ShowWindow(SW_HIDE);
    return 1;
}

void CTwoSideLengthDlg::OnSide1Change() { ReadNumberField(*this, kSide1Field, &parsed_, &side1); }
void CTwoSideLengthDlg::OnSide2Change() { ReadNumberField(*this, kSide2Field, &parsed_, &side2); }

void CTwoSideLengthDlg::OnOkButton() { OnOK(); }

void CTwoSideLengthDlg::OnOK() {
    // The dialog is shown before the lengths are sent, so a hide that the command does in answer
    // is not undone here.
    ShowForInput(command_);
    const double sides[2] = {side1, side2};
    SendToModule<CTwoSideLengthCommand>(command_, CTwoSideLengthCommand::kLengths, sides, sizeof sides);
}

void CTwoSideLengthDlg::OnCancelButton() { OnCancel(); }

void CTwoSideLengthDlg::OnCancel() {
    SendToModule<CTwoSideLengthCommand>(CTwoSideLengthCommand::kCommand, CTwoSideLengthCommand::kEscape);
    HideIfMade();
}

void InstallTwoSideLengthDialog() {
    TwoSideLengthHooks& hooks = TwoSideLengthDialog();
    hooks.show_dialog = [](int id) { CTwoSideLengthDlg::Instance().ShowForInput(id); };
    hooks.hide_dialog = [] { return CTwoSideLengthDlg::Instance().HideIfMade(); };
}
