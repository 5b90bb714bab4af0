/*
 * Ties the number fields and the font list of the station mark dialog to its member values, and
 * lets the command show the dialog through its hook. The font list is handled by hand, because its
 * value is a list index and not a typed number.
 */
#include "civil/road_mark_dlg.h"

#include "civil/civil_lists.h"
#include "platform/controls.h"

CRoadScaleDlg::CRoadScaleDlg() : CModuleDialogOf(kRoadMarkTemplate) {
    NumberField(kPitch, &pitch_);
    NumberField(kTick, &tick_);
    NumberField(kWidth, &width_);
    NumberField(kHeight, &height_);
}

CRoadScaleDlg& CRoadScaleDlg::Instance() {
    static CRoadScaleDlg dialog;
    return dialog;
}

BOOL CRoadScaleDlg::OnInitDialog() {
    CModuleDialogOf::OnInitDialog();
    civil_lists::FillFonts(dynamic_cast<CComboBox*>(GetDlgItem(kFont)), 0);
    return TRUE;
}

BOOL CRoadScaleDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = static_cast<int>(LOWORD(wParam));
    if (id == kFont && HIWORD(wParam) == CBN_SELCHANGE) {
        const auto* list = dynamic_cast<CComboBox*>(GetDlgItem(kFont));
        // CB_ERR is -1, so a list with no selection leaves the last font in place.
        if (list != nullptr && list->GetCurSel() >= 0) font_ = list->GetCurSel();
        return TRUE;
    }
    return CModuleDialogOf::OnCommand(wParam, lParam);
}

void InstallRoadMarkDialog() {
    RoadMarkHooks().show = [](int mode) { CRoadScaleDlg::Instance().ShowDialog(mode); };
}
