/*
 * Keeps the array's pitches, counts and angle as they are typed and hands them to the command as
 * one parameter record. Edits arrive in OnCommand: the counts are read there, while the angle and
 * pitches go on to the base class, which knows them from the constructor. Both decide buttons and
 * Enter meet in Decide, which sends the record and then looks at the command's step to tell a
 * refusal from an applied array. InstallArrayDialog ties the command's hooks to the single dialog
 * object and to the popup menu.
 */
#include "array/array_dlg.h"

#include <cstdio>
#include <limits>
#include <string>

#include "mode_dispatcher.h"
#include "platform/controls.h"
#include "platform/menu.h"
#include "platform/ui.h"
#include "shared/command_popup.h"
#include "shared/command_shared.h"
#include "shared/count_field.h"
#include "shared/number_field.h"
#include "workset/workset.h"

namespace {

struct Selection : CDrawData {};

void Beep() { MessageBeep(static_cast<UINT>(-1)); }

// True for no text at all; a lone space is not blank. It lets a count be cleared for retyping
// without a beep.
bool BlankText(const CDialog& dialog, int id) {
    std::string text;
    dialog.GetDlgItemText(id, text);
    return text.empty();
}

}  // namespace

// The counts are not bound here: ShowValues writes them and OnCommand reads them.
CArrayDlg::CArrayDlg() : CModuleDialogOf(kArrayTemplate) {
    NumberField(kAngle, &angle_);
    NumberField(kPitchX, &pitch_x_);
    NumberField(kPitchY, &pitch_y_);
    SetFocusField(kPitchX);
}

CArrayDlg& CArrayDlg::Instance() {
    static CArrayDlg dialog;
    return dialog;
}

int CArrayDlg::OpenFor(int command) {
    if (Open() == 0) return 0;
    // A count of 0 stays as it is; ValuesPass stops it later if its pitch is used.
    if (count_x_ < 0) count_x_ = 1;
    if (count_y_ < 0) count_y_ = 1;
    // Set before EnableCounts, which decides from it.
    command_id_ = command;
    EnableCounts();
    return 1;
}

BEGIN_MESSAGE_MAP(CArrayDlg, CModuleDialogOf<CArrayCommand>)
ON_WM_CLOSE()
END_MESSAGE_MAP()

int CArrayDlg::ShowForSelection() {
    Selection selection;
    return ShowForSelection(command_shared::GroupAngle(selection.GetSelectedGroup()));
}

int CArrayDlg::ShowForSelection(double turn) {
    // The array's x direction against the selection's group, in degrees;
    // an unturned group shows 0, never -0.
    const double degrees = turn / array_positions::kPi * 180;
    // A group turned by pi/6 gives 30 degrees and shows -30, which Record turns back into -pi/6.
    // An angle typed for the previous selection is overwritten.
    angle_ = turn != 0.0 ? -degrees : 0.0;
    const int shown = ShowFor(command_id_);
    if (shown == 1) EnableCounts();
    return shown;
}

void CArrayDlg::EnableCounts() {
    if (!Made()) return;
    const BOOL copy = command_id_ != array_command::kMove ? TRUE : FALSE;
    for (int id : {kCountX, kCountY}) {
        if (CWnd* field = GetDlgItem(id)) field->EnableWindow(copy);
    }
}

void CArrayDlg::ShowValues() {
    char text[16];
    std::snprintf(text, sizeof text, "%d", static_cast<int>(count_x_));
    SetDlgItemText(kCountX, text);
    std::snprintf(text, sizeof text, "%d", static_cast<int>(count_y_));
    SetDlgItemText(kCountY, text);
}

// The fields hold degrees, the record radians: 90 becomes 0.5 * pi. The counts go along under a
// move too.
ARRAY_COPY_PARAM CArrayDlg::Record() const {
    ARRAY_COPY_PARAM p{};
    p.pitch_x = pitch_x_;
    p.pitch_y = pitch_y_;
    p.angle = angle_ / 180.0 * array_positions::kPi;
    p.count_x = count_x_;
    p.count_y = count_y_;
    return p;
}

// Both pitches 0 move nothing; under a copy a pitch needs a count above 0.
// A move uses no count, so none of them stops it.
bool CArrayDlg::ValuesPass(int) const {
    if (pitch_x_ == 0.0 && pitch_y_ == 0.0) return false;
    if (command_id_ == array_command::kMove) return true;
    // A count matters only where its pitch is not 0: pitches 500 and 0 with counts 3 and 0 pass.
    if (pitch_x_ != 0.0 && count_x_ <= 0) return false;
    if (pitch_y_ != 0.0 && count_y_ <= 0) return false;
    return true;
}

// The kind and payload are the same for both buttons; only the code given to SendParameters tells
// them apart.
int CArrayDlg::RecordKind(int) const { return 7; }

std::vector<uint8_t> CArrayDlg::Payload(int) const { return PayloadOf(Record()); }

void CArrayDlg::Decide(int code) {
    if (SendParameters(code) != 1) return;
    // A copy the module refused (too many, a sixth grid) keeps its
    // selection: the dialog stays with what was typed.
    if (CArrayCommand::Step() == 3 && !CArrayCommand::Removing() && Made()) ShowWindow(SW_SHOW);
}

void CArrayDlg::OnOK() { Decide(kSameAttributes); }

// Closing ends the command instead of just hiding the window.
void CArrayDlg::OnClose() { SendCancel(); }

BOOL CArrayDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = static_cast<int>(LOWORD(wParam));
    const UINT code = HIWORD(wParam);
    // An edit field sends EN_UPDATE before EN_CHANGE for the same edit, so beeping on the first
    // alone gives one beep.
    if (code == EN_UPDATE || code == EN_CHANGE) {
        if (id == kAngle || id == kPitchX || id == kPitchY || id == kCountX || id == kCountY) {
            std::string text;
            GetDlgItemText(id, text);
            // A longer text would be read cut, which means another number.
            if (static_cast<int>(text.size()) > kFieldChars) {
                if (code == EN_UPDATE) Beep();
                // Returning here keeps the last value taken: 99 characters are read, 100 are not.
                return TRUE;
            }
        }
        if (id == kCountX || id == kCountY) {
            int32_t* count = id == kCountX ? &count_x_ : &count_y_;
            // The whole int range is let through, zero and negatives included; whether a count is
            // usable is judged only at a decide.
            if (!ReadCountField(*this, id, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(),
                                count) &&
                code == EN_UPDATE && !BlankText(*this, id)) {
                Beep();
            }
            return TRUE;
        }
        if ((id == kAngle || id == kPitchX || id == kPitchY) && code == EN_UPDATE) {
            // The field keeps its value (the base reads nothing finite);
            // the user hears that the text was not taken.
            std::string text;
            GetDlgItemText(id, text);
            // Parsed only as a test and then dropped; the edit still goes on to the base below.
            float number = 0;
            if (!text.empty() && !ParseNumberText(text.c_str(), &number)) Beep();
        }
    }
    if (code == BN_CLICKED && (id == kSameAttributes || id == kPenAttributes)) {
        Decide(id);
        return TRUE;
    }
    return CModuleDialogOf::OnCommand(wParam, lParam);
}

void InstallArrayDialog() {
    array_command::Hooks& hooks = array_command::DialogHooks();
    // Instance() is called when a hook runs, so installing the hooks does not yet construct the
    // dialog.
    hooks.open_dialog = [](int command) { CArrayDlg::Instance().OpenFor(command); };
    hooks.show_dialog = [] { CArrayDlg::Instance().ShowForSelection(); };
    hooks.hide_dialog = [] { CArrayDlg::Instance().Show(0); };
    hooks.start_command = [](int id) { StartInterruptCommand(id); };
    hooks.popup = [](int x, int y, const array_command::PopupState& state) {
        // The inner lambda holds the state by reference, so it must run before this call returns.
        return TrackCommandPopup(array_command::kPopupMenu, x, y, [&state](CMenu& popup) {
            popup.EnableMenuItem(563, state.empty ? MF_GRAYED : MF_ENABLED);
            popup.CheckMenuItem(560, state.command == array_command::kMove ? MF_CHECKED : MF_UNCHECKED);
            popup.CheckMenuItem(561, state.command == array_command::kCopy ? MF_CHECKED : MF_UNCHECKED);
            popup.CheckMenuItem(563, state.removal ? MF_CHECKED : MF_UNCHECKED);
        });
    };
}
