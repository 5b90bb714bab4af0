/*
 * Turns spin clicks and the decide button into records for the command and shows the factor the
 * command reports back. The dialog keeps only the typed step and the last spin position; the
 * factor itself stays with CScaleCommand. InstallScaleDialog binds the command's hooks to the
 * single dialog instance, and each base point then restarts it through ShowAfresh.
 */
#include "edit/scale_dlg.h"

#include "geomkit/texts.h"
#include "PeerLink/PeerLink.h"
#include "platform/controls.h"
#include "platform/menu.h"
#include "mode_dispatcher.h"
#include "shared/command_popup.h"

BEGIN_MESSAGE_MAP(CScaleDlg, CModuleDialog)
ON_WM_HSCROLL()
END_MESSAGE_MAP()

CScaleDlg::CScaleDlg() : CModuleDialogOf(kScaleTemplate) { NumberField(kStep, &step_); }

CScaleDlg& CScaleDlg::Instance() {
    static CScaleDlg dialog;
    return dialog;
}

int CScaleDlg::RecordKind(int) const { return 8; }

int CScaleDlg::ShowAfresh(int command) {
    step_ = 1;
    position_ = 0;
    return ShowFor(command);
}

// The factor the command applies, which a step other than 1 makes differ
// from the spin's position.
std::string CScaleDlg::FactorText() const {
    // A factor of 0 means no step has been taken since the base point, so 1 is shown.
    const float factor = CScaleCommand::Factor();
    char number[50] = "";
    set_sform(CPeerLink::prt_pos, number, factor > 0 ? factor : 1.0);
    return std::string(Command() == CScaleCommand::kReduce ? "1/" : "") + number;
}

void CScaleDlg::ShowValues() {
    SetWindowText(Command() == CScaleCommand::kReduce ? "縮小" : "拡大");
    // The cast gives null when the control is missing, and the spin is then left alone.
    if (auto* spin = dynamic_cast<CSpinButtonCtrl*>(GetDlgItem(kSpin))) {
        spin->SetRange(0, 100);
        spin->SetPos(position_);
    }
    SetDlgItemText(kFactorText, FactorText().c_str());
}

void CScaleDlg::OnHScroll(UINT code, UINT position, CScrollBar*) {
    if (code != SB_THUMBPOSITION) return;
    const int now = static_cast<int>(position);
    // An unchanged position gives no direction to send.
    if (now == position_) return;
    // Only the direction counts: going from 3 to 7 sends one step up, not four.
    const int sent = now > position_ ? CScaleCommand::kUp : CScaleCommand::kDown;
    // Stored before sending, so that after a refused step the next click is still compared with
    // the spin's real position.
    position_ = now;
    if (SendParameters(sent) == 1) Show(1);
}

void CScaleDlg::OnOK() {
    position_ = 0;
    if (auto* spin = dynamic_cast<CSpinButtonCtrl*>(GetDlgItem(kSpin))) spin->SetPos(0);
    SendParameters(kDecide);
}

BOOL CScaleDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (HIWORD(wParam) == BN_CLICKED && static_cast<int>(LOWORD(wParam)) == kDecide) {
        OnOK();
        return TRUE;
    }
    return CModuleDialogOf::OnCommand(wParam, lParam);
}

void InstallScaleDialog() {
    ScaleHooks& hooks = ScaleDialogHooks();
    hooks.show_dialog = [](int command) { CScaleDlg::Instance().ShowAfresh(command); };
    hooks.hide_dialog = [] { CScaleDlg::Instance().Show(0); };
    hooks.start_command = [](int id) { StartInterruptCommand(id); };
    hooks.popup = [](int x, int y, const ScalePopupState& state) {
        // The callback holds state by reference, so it must not outlive this call.
        return TrackCommandPopup(152, x, y, [&state](CMenu& popup) {
            popup.EnableMenuItem(563, state.empty ? MF_GRAYED : MF_ENABLED);
            // The layer setting waits for its module.
            popup.EnableMenuItem(565, CModeDispatcher::CommandEnabled(307) ? MF_ENABLED : MF_GRAYED);
            popup.CheckMenuItem(state.command == CScaleCommand::kEnlarge ? 560 : 561, MF_CHECKED);
            if (state.exclusion) popup.CheckMenuItem(563, MF_CHECKED);
        });
    };
}
