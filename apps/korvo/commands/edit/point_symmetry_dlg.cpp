/*
 * Holds the clicked point and two typed shifts, builds the command's record from them, and binds
 * the command's hooks to the single dialog object and its right-button menu. The command hands
 * over a point through show_dialog; the buttons send a record back. Since the command takes only
 * the shifted position from that record, the sums made here decide where the half turn is centred.
 */
#include "edit/point_symmetry_dlg.h"

#include "platform/controls.h"
#include "platform/menu.h"
#include "mode_dispatcher.h"
#include "shared/command_popup.h"

CPointSymmetryDlg::CPointSymmetryDlg() : CModuleDialogOf(kPointSymmetryTemplate) {
    NumberField(kXShift, &x_shift_);
    NumberField(kYShift, &y_shift_);
}

CPointSymmetryDlg& CPointSymmetryDlg::Instance() {
    static CPointSymmetryDlg dialog;
    return dialog;
}

int CPointSymmetryDlg::ShowAt(int command, const DPT& point) {
    point_ = point;
    return ShowFor(command);
}

SYMMETRY_PARAM CPointSymmetryDlg::Record() const {
    SYMMETRY_PARAM p{};
    p.x = point_.x;
    p.y = point_.y;
    p.x_shift = x_shift_;
    p.y_shift = y_shift_;
    // Counted from the clicked point each time, so repeated sends do not add up: point (100, 50)
    // with shifts 10 and 20 gives (110, 30).
    p.shifted_x = point_.x + x_shift_;
    p.shifted_y = point_.y - y_shift_;
    return p;
}

// Any shift is sound, 0 and negative ones included.
bool CPointSymmetryDlg::ValuesPass(int) const { return true; }

int CPointSymmetryDlg::RecordKind(int) const { return 7; }

std::vector<uint8_t> CPointSymmetryDlg::Payload(int) const { return PayloadOf(Record()); }

void CPointSymmetryDlg::OnOK() { SendParameters(kSameAttributes); }

BOOL CPointSymmetryDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = static_cast<int>(LOWORD(wParam));
    const UINT code = HIWORD(wParam);
    if (code == BN_CLICKED && id == kShowPoint) {
        // The shifted point is shown and the dialog stays for more shifts.
        SendParameters(kShowPoint);
        Show(1);
        return TRUE;
    }
    if (code == BN_CLICKED && id == kSameAttributes) {
        SendParameters(kSameAttributes);
        return TRUE;
    }
    // Other buttons, kPenAttributes among them, are left to the base class.
    return CModuleDialogOf::OnCommand(wParam, lParam);
}

void InstallPointSymmetryDialog() {
    PointSymmetryHooks& hooks = PointSymmetryDialogHooks();
    hooks.show_dialog = [](int command, const DPT& point) { CPointSymmetryDlg::Instance().ShowAt(command, point); };
    // The command's Cancel runs this in direct mode too, so it can reach a dialog that was never
    // shown.
    hooks.hide_dialog = [] { CPointSymmetryDlg::Instance().Show(0); };
    hooks.start_command = [](int id) { StartInterruptCommand(id); };
    hooks.popup = [](int x, int y, const PointSymmetryPopupState& state) {
        // `state` is captured by reference, so the callback must not outlive this call.
        return TrackCommandPopup(130, x, y, [&state](CMenu& popup) {
            popup.EnableMenuItem(564, state.empty ? MF_GRAYED : MF_ENABLED);
            // The layer setting waits for its module.
            popup.EnableMenuItem(566, CModeDispatcher::CommandEnabled(307) ? MF_ENABLED : MF_GRAYED);
            popup.CheckMenuItem(state.command == CPointSymmetryCommand::kMove ? 560 : 561, MF_CHECKED);
            if (state.parameter) popup.CheckMenuItem(562, MF_CHECKED);
            if (state.exclusion) popup.CheckMenuItem(564, MF_CHECKED);
        });
    };
}
