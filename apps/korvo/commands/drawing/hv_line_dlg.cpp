/*
 * Keeps one modeless dialog alive and passes what is typed in it to the command module.
 * InstallHvLineDialog binds the module's hooks to it, so the module creates, shows and hides the
 * dialog without knowing its class. In the other direction, SendToModule carries the distance or
 * the release code. MakeIfNeeded has to succeed first, since showing and hiding do nothing until
 * then.
 */
#include "drawing/hv_line_dlg.h"

#include <cstring>

#include "shared/command_popup.h"
#include "shared/module_record.h"
#include "shared/number_field.h"
#include "shared/white_dialog.h"
#include "platform/controls.h"
#include "platform/ui.h"

BEGIN_MESSAGE_MAP(CHvLineDlg, CWhiteDialog)
ON_CONTROL(EN_CHANGE, CHvLineDlg::kDistanceField, OnDistanceChange)
ON_COMMAND(CHvLineCommand::kDistance, OnDecide)
ON_COMMAND(CHvLineCommand::kRelease, OnCancelButton)
END_MESSAGE_MAP()

CHvLineDlg::CHvLineDlg() : CWhiteDialog(kHvLineTemplate) {}

CHvLineDlg& CHvLineDlg::Instance() {
    static CHvLineDlg dialog;
    return dialog;
}

BOOL CHvLineDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    distance = 1000;
    ShowNumberField(*this, kDistanceField, distance);
    return TRUE;
}

// A failed Create leaves created_ false, so the next call tries again.
void CHvLineDlg::MakeIfNeeded() {
    if (created_) return;
    created_ = Create(kHvLineTemplate, nullptr) != FALSE;
    if (created_) BringMainWindowToFront();
}

void CHvLineDlg::ShowForInput() {
    if (!created_) return;
    ShowWindow(SW_SHOW);
    if (auto* field = dynamic_cast<CEdit*>(GetDlgItem(kDistanceField))) {
        field->SetSel(0, 65535);
        field->SetFocus();
    }
}

void CHvLineDlg::HideIfMade() {
    if (created_) ShowWindow(SW_HIDE);
}

void CHvLineDlg::OnDistanceChange() { ReadNumberField(*this, kDistanceField, &parsed_, &distance); }

void CHvLineDlg::OnDecide() { OnOK(); }

// The negated test also refuses a NaN, which a plain distance <= 0 would let through. The base
// OnOK is not called, because it would end the dialog that is reused.
void CHvLineDlg::OnOK() {
    if (!(distance > 0)) {
        MessageBeep(static_cast<UINT>(-1));
        return;
    }
    SendToModule<CHvLineCommand>(CHvLineCommand::kCommand, CHvLineCommand::kDistance, &distance, sizeof distance);
    ShowForInput();
}

void CHvLineDlg::OnCancelButton() { OnCancel(); }

// Hides the window instead of destroying it, so created_ stays true and the next show finds the
// same window.
void CHvLineDlg::OnCancel() {
    SendToModule<CHvLineCommand>(CHvLineCommand::kCommand, CHvLineCommand::kRelease);
    HideIfMade();
}

void InstallHvLineDialog() {
    HvLineHooks& hooks = HvLineDialogHooks();
    hooks.create = [] { CHvLineDlg::Instance().MakeIfNeeded(); };
    hooks.show = [] { CHvLineDlg::Instance().ShowForInput(); };
    hooks.hide = [] { CHvLineDlg::Instance().HideIfMade(); };
    hooks.popup = [](int x, int y, const HvLinePopupState& state) {
        // The inner callback borrows state by reference, so it may run only while this call lasts.
        return TrackCommandPopup(kHvLineMenu, x, y, [&state](CMenu& popup) {
            popup.CheckMenuItem(CHvLineCommand::kContinuous, MF_BYCOMMAND | (state.continuous ? MF_CHECKED : 0));
            popup.EnableMenuItem(CHvLineCommand::kStepBack,
                                 MF_BYCOMMAND | (state.can_step_back ? MF_ENABLED : MF_GRAYED));
        });
    };
    hooks.start_command = StartInterruptCommand;
}
