/*
 * Takes one pitch from the user and delivers it to the module under the command the dialog was
 * last shown for. SetFor has to make the dialog before LoadPitch is called, because OnInitDialog
 * sets pitch_ to 0. The button and Enter both end in Decide.
 */
#include "structure/grid_pitch_dlg.h"

#include "platform/controls.h"
#include "platform/ui.h"
#include "shared/module_record.h"
#include "shared/number_field.h"

CGridPitchDlg::CGridPitchDlg() : CModuleDialogOf<CGridLineCommand>(kGridPitchTemplate) { NumberField(kPitch, &pitch_); }

BOOL CGridPitchDlg::OnInitDialog() {
    pitch_ = 0;
    return CModuleDialogOf<CGridLineCommand>::OnInitDialog();
}

int CGridPitchDlg::SetFor(int id) {
    if (ShowFor(id) == 0) return 0;
    SetWindowText(id == CGridLineCommand::kPitch ? "変更" : "挿入");
    return 1;
}

int CGridPitchDlg::LoadPitch(double pitch) {
    pitch_ = pitch;
    // Shows the dialog again under its present command, so the caption chosen by SetFor remains
    // right.
    return ShowFor(Command());
}

// A NaN fails this comparison too and is refused like 0.
bool CGridPitchDlg::ValuesPass(int) const { return pitch_ > 0; }

void CGridPitchDlg::Decide() {
    // A refused pitch keeps the dialog, its text selected for the next try.
    if (!ValuesPass(kDecide)) {
        MessageBeep(static_cast<UINT>(-1));
        SelectNumberField(*this, kPitch);
        return;
    }
    // Hidden before the module gets the pitch, which may show it again.
    ShowWindow(SW_HIDE);
    const double pitch = pitch_;
    DDE_BUF record = DialogRecord(Command(), kDecide, &pitch, sizeof pitch);
    Deliver(&record);
}

void CGridPitchDlg::OnOK() { Decide(); }

BOOL CGridPitchDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == kDecide) {
        Decide();
        return TRUE;
    }
    return CModuleDialogOf<CGridLineCommand>::OnCommand(wParam, lParam);
}
