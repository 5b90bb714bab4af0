/*
 * Binds the centre split command to its dialog and right-button menu. Two number fields are tied
 * to record, and Payload packs that pair when Enter or either attribute button goes through Apply.
 * InstallCenterSplitDialog fills the command's hooks, and the show and hide hooks look the dialog
 * up through Instance() when they run, so installing them constructs no dialog.
 */
#include "edit/center_split_dlg.h"

#include "platform/controls.h"
#include "shared/command_popup.h"
#include "shared/number_field.h"

CCenterSplitDlg::CCenterSplitDlg() : CModuleDialogOf(kCenterSplitTemplate) {
    NumberField(kOffset, &record[0]);
    NumberField(kDistance, &record[1]);
    SetFocusField(kDistance);
}

CCenterSplitDlg& CCenterSplitDlg::Instance() {
    static CCenterSplitDlg dialog;
    return dialog;
}

bool CCenterSplitDlg::ValuesPass(int) const { return record[1] > 0; }

int CCenterSplitDlg::RecordKind(int) const { return kRecordKind; }

std::vector<uint8_t> CCenterSplitDlg::Payload(int) const { return PayloadOf(record); }

void CCenterSplitDlg::Apply(int code) {
    // A result of 0 selects the distance for retyping, provided the dialog has been made.
    if (SendParameters(code) == 0 && Made()) SelectNumberField(*this, kDistance);
}

// Enter is the same attribute.
void CCenterSplitDlg::OnOK() { Apply(CCenterSplitCommand::kSameAttribute); }

BOOL CCenterSplitDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = static_cast<int>(LOWORD(wParam));
    // Both attribute buttons share Apply, with their control id serving as the record's code;
    // other notifications go on to the base class.
    if (HIWORD(wParam) == BN_CLICKED &&
        (id == CCenterSplitCommand::kSameAttribute || id == CCenterSplitCommand::kPenAttribute)) {
        Apply(id);
        return TRUE;
    }
    return CModuleDialogOf::OnCommand(wParam, lParam);
}

void InstallCenterSplitDialog() {
    CenterSplitHooks& hooks = CenterSplitDialogHooks();
    hooks.show_dialog = [](int id) { CCenterSplitDlg::Instance().ShowFor(id); };
    hooks.hide_dialog = [] { CCenterSplitDlg::Instance().Show(0); };
    hooks.popup = [](int x, int y, bool flipped, int mode) {
        return TrackCommandPopup(kCenterSplitMenu, x, y, [flipped, mode](CMenu& popup) {
            auto check = [&popup](unsigned item, bool on) {
                popup.CheckMenuItem(item, MF_BYCOMMAND | (on ? MF_CHECKED : MF_UNCHECKED));
            };
            check(CCenterSplitCommand::kFlip, flipped);
            check(CCenterSplitCommand::kTwoPointItem, mode == CCenterSplitCommand::kTwoPointMode);
            check(CCenterSplitCommand::kFigureItem, mode == CCenterSplitCommand::kFigureMode);
        });
    };
    hooks.start_command = StartInterruptCommand;
}
