#include "shape/offset_line_dlg.h"

#include <cmath>

#include "platform/controls.h"

#include "shared/command_popup.h"

COffsetLineDlg::COffsetLineDlg() : CModuleDialogOf(kOffsetLineTemplate) { NumberField(kDistance, &distance); }

COffsetLineDlg& COffsetLineDlg::Instance() {
    static COffsetLineDlg dialog;
    return dialog;
}

// Either side: the command takes the distance's size, the user points to
// the side.
bool COffsetLineDlg::ValuesPass(int) const { return distance != 0 && std::isfinite(distance); }

// A distance of 0 is passed over silently: the dialog stays as it is.
void COffsetLineDlg::OnOK() {
    if (distance != 0) SendParameters(kDecide);
}

BOOL COffsetLineDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == kDecide) {
        OnOK();
        return TRUE;
    }
    return CModuleDialogOf<COffsetLineCommand>::OnCommand(wParam, lParam);
}

void InstallOffsetLineDialog() {
    OffsetLineHooks& hooks = OffsetLineDialogHooks();
    hooks.show_dialog = [] { COffsetLineDlg::Instance().ShowFor(COffsetLineCommand::kCommand); };
    hooks.hide_dialog = [] { COffsetLineDlg::Instance().Show(0); };
    hooks.popup = [](int x, int y) { return TrackCommandPopup(kOffsetLineMenu, x, y); };
    hooks.start_command = StartInterruptCommand;
}
