/*
 * Takes the shift, angle and count typed for a turn and hands them to the rotate command as one
 * packed record. The installed hooks lead in: the command's show hook stores the clicked base
 * point and shows the single dialog, which keeps its typed values between uses. Edits of the count
 * are parsed as they arrive, and the buttons send the values with their own id as the code. The
 * overrides supply the check and the payload for that code.
 */
#include "select/rotate_dlg.h"

#include <cmath>
#include <cstdio>

#include "mode_dispatcher.h"
#include "platform/controls.h"
#include "platform/menu.h"
#include "shared/command_popup.h"
#include "shared/count_field.h"
#include "math/pi.h"

namespace {
using korvo_math::kPi;
constexpr double kFullTurnDegrees = 360.0;
}  // namespace

CRotateDlg::CRotateDlg() : CModuleDialogOf(kRotateTemplate) {
    // These three fields are bound to their members by address; the count is not, because
    // OnCommand parses its text itself.
    NumberField(kMoveX, &move_x_);
    NumberField(kMoveY, &move_y_);
    NumberField(kAngle, &degrees_);
    SetFocusField(kAngle);
}

CRotateDlg& CRotateDlg::Instance() {
    static CRotateDlg dialog;
    return dialog;
}

int CRotateDlg::ShowAt(int command, const DPT& base) {
    // Set before the dialog is shown, since Record builds the centre from it.
    base_ = base;
    return ShowFor(command);
}

BOOL CRotateDlg::OnInitDialog() {
    CModuleDialogOf::OnInitDialog();
    // Written once: a later show keeps the text as the user left it.
    char text[16];
    std::snprintf(text, sizeof text, "%d", static_cast<int>(count_));
    SetDlgItemText(kCount, text);
    return TRUE;
}

void CRotateDlg::ShowValues() {
    if (CWnd* count = GetDlgItem(kCount)) count->EnableWindow(Command() == rotate_command::kCopy ? TRUE : FALSE);
}

ROTATE_PARAM CRotateDlg::Record() const {
    ROTATE_PARAM p{};
    p.base = base_;
    p.move_x = move_x_;
    p.move_y = move_y_;
    // Base (100, 50) with shifts 10 and 5 gives the centre (110, 45).
    p.centre = DPT{base_.x + move_x_, base_.y - move_y_};
    p.count = count_;
    p.angle = degrees_ / 180 * kPi;
    return p;
}

// The centre may be shown with any shift; a turn needs a count the loop
// can make and less than a full turn.
bool CRotateDlg::ValuesPass(int code) const {
    if (code == rotate_command::kShowCentre) return true;
    // Written as a negated less-than so that a NaN angle is refused too; 359.9 and -359.9 pass,
    // 360 does not.
    if (!(std::fabs(degrees_) < kFullTurnDegrees)) return false;
    // A move ignores the count, so bad text left from an earlier copy does not block it.
    return Command() != rotate_command::kCopy || count_typed_;
}

int CRotateDlg::RecordKind(int) const { return 7; }

std::vector<uint8_t> CRotateDlg::Payload(int) const { return PayloadOf(Record()); }

void CRotateDlg::OnOK() {
    if (SendParameters(rotate_command::kSameAttributes) == 0) Show(1);
}

BOOL CRotateDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = static_cast<int>(LOWORD(wParam));
    const UINT code = HIWORD(wParam);
    if (id == kCount && (code == EN_UPDATE || code == EN_CHANGE)) {
        char text[101] = {};
        GetDlgItemText(kCount, text, sizeof text);
        // 0 or less counts as one copy.
        int32_t typed = 0;
        count_typed_ = ParseCountText(text, INT32_MIN, rotate_command::kMostCopies, &typed);
        // Text that fails to parse leaves the last good count in place, and count_typed_ alone
        // then holds back a copy.
        if (count_typed_) count_ = typed < 1 ? 1 : typed;
    }
    if (code == BN_CLICKED && id == rotate_command::kShowCentre) {
        // The shifted centre is shown and the dialog stays for more shifts.
        SendParameters(rotate_command::kShowCentre);
        Show(1);
        return TRUE;
    }
    if (code == BN_CLICKED && id == rotate_command::kSameAttributes) {
        OnOK();
        return TRUE;
    }
    if (code == BN_CLICKED && id == rotate_command::kPenAttributes) {
        if (SendParameters(rotate_command::kPenAttributes) == 0) Show(1);
        return TRUE;
    }
    return CModuleDialogOf::OnCommand(wParam, lParam);
}

void InstallRotateDialog() {
    RotateHooks& hooks = RotateDialogHooks();
    // The dialog is looked up inside the hook, so installing the hooks does not construct it.
    hooks.show_dialog = [](int command, const DPT& base) { CRotateDlg::Instance().ShowAt(command, base); };
    hooks.hide_dialog = [] { CRotateDlg::Instance().Show(0); };
    hooks.start_command = [](int id) { StartInterruptCommand(id); };
    hooks.popup = [](int x, int y, const RotatePopupState& state) {
        return TrackCommandPopup(kRotateMenu, x, y, [&state](CMenu& popup) {
            popup.EnableMenuItem(564, state.empty ? MF_GRAYED : MF_ENABLED);
            // The layer setting waits for its module.
            popup.EnableMenuItem(566, CModeDispatcher::CommandEnabled(307) ? MF_ENABLED : MF_GRAYED);
            popup.CheckMenuItem(state.command == rotate_command::kMove ? 560 : 561, MF_CHECKED);
            if (state.parameter) popup.CheckMenuItem(562, MF_CHECKED);
            if (state.exclusion) popup.CheckMenuItem(564, MF_CHECKED);
        });
    };
}
