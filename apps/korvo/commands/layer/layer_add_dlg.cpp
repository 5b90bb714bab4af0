/*
 * Tracks a new layer's name and radio choice while the user works, and turns the choice into an
 * insertion index only in OnOK, so Position() stays 0 until a named layer is accepted.
 */
#include "layer/layer_add_dlg.h"

#include "platform/controls.h"

CLayerAddDlg::CLayerAddDlg(int count, int picked) : CWhiteDialog(kLayerAddTemplate), count_(count), picked_(picked) {}

BOOL CLayerAddDlg::OnInitDialog() {
    CWhiteDialog::OnInitDialog();
    name_[0] = '\0';
    if (CWnd* edit = GetDlgItem(kName)) edit->SendMessage(EM_LIMITTEXT, kNameBytes - 1, 0);
    Choose(kBottom);
    const BOOL picked = picked_ >= 0 ? TRUE : FALSE;
    for (int id : {kBefore, kAfter}) {
        if (CWnd* box = GetDlgItem(id)) box->EnableWindow(picked);
    }
    return TRUE;
}

void CLayerAddDlg::Choose(int box) {
    CheckRadioButton(kTop, kAfter, box);
    // The box ids and Mode values run in the same order, so subtracting gives the mode: 222 - 220
    // = 2, kBeforePicked.
    mode_ = box - kTop;
}

BOOL CLayerAddDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = static_cast<int>(LOWORD(wParam));
    const UINT code = HIWORD(wParam);
    if (id == kName && code == EN_CHANGE) {
        GetDlgItemText(kName, name_, kNameBytes);
        return TRUE;
    }
    if (id >= kTop && id <= kAfter && code == BN_CLICKED) {
        Choose(id);
        return TRUE;
    }
    return CWhiteDialog::OnCommand(wParam, lParam);
}

void CLayerAddDlg::OnOK() {
    if (name_[0] == '\0') return;
    switch (mode_) {
        case kAtTop: position_ = 0; break;
        case kBeforePicked: position_ = picked_; break;
        // With index 2 picked, "before" takes 2 and "after" takes 3.
        case kAfterPicked: position_ = picked_ + 1; break;
        default: position_ = count_; break;
    }
    EndDialog(IDOK);
}
