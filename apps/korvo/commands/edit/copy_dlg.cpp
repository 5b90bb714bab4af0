/*
 * Turns the typed pitch and count into the COPY_PITCH record the copy command reads. Both fields
 * are held as doubles, and Record makes the count an integer just before Payload packs it.
 * InstallCopyDialog connects the command's hooks to the shared dialog and the menu.
 */
#include "edit/copy_dlg.h"

#include <cmath>

#include "platform/controls.h"
#include "platform/menu.h"
#include "mode_dispatcher.h"
#include "shared/command_popup.h"

CCopyPitchDlg::CCopyPitchDlg() : CModuleDialogOf(kCopyPitchTemplate) {
    NumberField(kPitch, &pitch_);
    NumberField(kCount, &count_);
}

CCopyPitchDlg& CCopyPitchDlg::Instance() {
    static CCopyPitchDlg dialog;
    return dialog;
}

// The count is checked before it becomes an integer, so that a huge or
// negative text can neither overflow nor wrap.
bool CCopyPitchDlg::ValuesPass(int) const { return pitch_ != 0 && CCopyCommand::CountSound(count_); }

int CCopyPitchDlg::RecordKind(int) const { return 7; }

COPY_PITCH CCopyPitchDlg::Record() const {
    COPY_PITCH p{};
    p.pitch = pitch_;
    // The check comes first because converting a double outside the int32_t range is undefined. A
    // typed 3.7 gives 3, 10000.5 gives 10000, and 0.9 fails the check and gives 0.
    p.count = CCopyCommand::CountSound(count_) ? static_cast<int32_t>(std::trunc(count_)) : 0;
    return p;
}

std::vector<uint8_t> CCopyPitchDlg::Payload(int) const { return PayloadOf(Record()); }

void CCopyPitchDlg::OnOK() { SendParameters(kSameAttributes); }

BOOL CCopyPitchDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    // The button sends the same code as OnOK; other notifications go on to the base class.
    if (HIWORD(wParam) == BN_CLICKED && static_cast<int>(LOWORD(wParam)) == kSameAttributes) {
        SendParameters(kSameAttributes);
        return TRUE;
    }
    return CModuleDialogOf::OnCommand(wParam, lParam);
}

void InstallCopyDialog() {
    CopyHooks& hooks = CopyDialogHooks();
    hooks.show_dialog = [] { CCopyPitchDlg::Instance().ShowFor(CCopyCommand::kCopy); };
    hooks.hide_dialog = [] { CCopyPitchDlg::Instance().Show(0); };
    hooks.start_command = [](int id) { StartInterruptCommand(id); };
    hooks.popup = [](int x, int y, bool flipped) {
        return TrackCommandPopup(124, x, y, [flipped](CMenu& popup) {
            if (flipped) popup.CheckMenuItem(560, MF_CHECKED);
            // The layer setting waits for its module.
            popup.EnableMenuItem(567, CModeDispatcher::CommandEnabled(307) ? MF_ENABLED : MF_GRAYED);
        });
    };
}
