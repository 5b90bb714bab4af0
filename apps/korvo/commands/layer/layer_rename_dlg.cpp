/*
 * Keeps the edited name in name_ on every edit notification, so Name() needs no window once the
 * dialog has closed.
 */
#include "layer/layer_rename_dlg.h"

#include <cstring>

#include "platform/controls.h"

CLayerRenameDlg::CLayerRenameDlg(const char* current) : CWhiteDialog(kLayerRenameTemplate) {
    // At most 255 bytes are copied, so the last zero of the zero-initialised buffer stays as
    // terminator; null leaves the name empty.
    if (current != nullptr) std::memcpy(current_, current, strnlen(current, kNameBytes - 1));
    std::memcpy(name_, current_, sizeof name_);
}

BOOL CLayerRenameDlg::OnInitDialog() {
    CWhiteDialog::OnInitDialog();
    if (CWnd* edit = GetDlgItem(kNew)) edit->SendMessage(EM_LIMITTEXT, kNameBytes - 1, 0);
    SetDlgItemText(kCurrent, current_);
    SetDlgItemText(kNew, current_);
    std::memcpy(name_, current_, sizeof name_);
    return TRUE;
}

BOOL CLayerRenameDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (static_cast<int>(LOWORD(wParam)) == kNew && HIWORD(wParam) == EN_CHANGE) {
        GetDlgItemText(kNew, name_, kNameBytes);
        return TRUE;
    }
    return CWhiteDialog::OnCommand(wParam, lParam);
}
