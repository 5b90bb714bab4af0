/*
 * Ties the command to its one size dialog and its menu. The size field is bound to the record's
 * fourth double, and Payload sends the record whole. InstallChamferDialog fills the command's
 * hooks, which reach the shared dialog through Instance.
 */
#include "edit/chamfer_dlg.h"

#include "records/dde_buf.h"
#include "shared/command_popup.h"

CChamferDlg::CChamferDlg() : CModuleDialogOf(kChamferTemplate) { NumberField(kSize, &record[3]); }

CChamferDlg& CChamferDlg::Instance() {
    static CChamferDlg dialog;
    return dialog;
}

int CChamferDlg::RecordKind(int) const { return kDdeKindValues; }

std::vector<uint8_t> CChamferDlg::Payload(int) const { return PayloadOf(record); }

void InstallChamferDialog() {
    ChamferHooks& hooks = ChamferDialogHooks();
    hooks.show_dialog = [](int id) { CChamferDlg::Instance().ShowFor(id); };
    hooks.hide_dialog = [] { CChamferDlg::Instance().Show(0); };
    hooks.popup = [](int x, int y, int variant) {
        return TrackCommandPopup(kChamferMenu, x, y, [variant](CMenu& popup) {
            // Both items are set explicitly, so the mark follows the variant: for kChamfer this
            // one is checked and the fillet item cleared.
            popup.CheckMenuItem(CChamferCommand::kChamferItem,
                                MF_BYCOMMAND | (variant == CChamferCommand::kChamfer ? MF_CHECKED : MF_UNCHECKED));
            popup.CheckMenuItem(CChamferCommand::kFilletItem,
                                MF_BYCOMMAND | (variant == CChamferCommand::kFillet ? MF_CHECKED : MF_UNCHECKED));
        });
    };
    hooks.start_command = StartInterruptCommand;
}
