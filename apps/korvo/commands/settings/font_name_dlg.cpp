/*
 * Copies the edit's text into `name` at every change notification, so OK needs no handler of its
 * own.
 */
#include "settings/font_name_dlg.h"

#include <string>

#include "platform/controls.h"

CFontNameDlg::CFontNameDlg() : CWhiteDialog(kFontNameTemplate) {}

BOOL CFontNameDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    // The caller may have filled the buffer to its last byte.
    name[kNameBytes - 1] = '\0';
    SetDlgItemText(kName, name);
    return TRUE;
}

BOOL CFontNameDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (LOWORD(wParam) == kName && HIWORD(wParam) == EN_CHANGE) {
        GetDlgItemText(kName, name, kNameBytes);
        return TRUE;
    }
    return CWhiteDialog::OnCommand(wParam, lParam);
}
