/*
 * Splits a pitch list line into a label and an editable value, then keeps `pitch` in step with the
 * edit.
 */
#include "structure/grid_pitch_edit_dlg.h"

#include <cstring>
#include <string>

#include "platform/controls.h"
#include "shared/number_field.h"

BOOL CGridPitchEditDlg::OnInitDialog() {
    CWhiteDialog::OnInitDialog();
    const std::string text(line, strnlen(line, sizeof line));
    // "1～2  3000" splits at the two spaces into "1～2" for the label and "3000" for the edit.
    const size_t gap = text.find("  ");
    // A line without the two spaces leaves the label as the template has it.
    if (gap != std::string::npos) {
        SetDlgItemText(kLabel, (text.substr(0, gap) + "のピッチ").c_str());
        SetDlgItemText(kPitch, text.substr(gap + 2).c_str());
    }
    return TRUE;
}

BOOL CGridPitchEditDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = static_cast<int>(LOWORD(wParam));
    const UINT code = HIWORD(wParam);
    // Reading at each change means `pitch` is already current when OK closes the dialog.
    if (id == kPitch && (code == EN_UPDATE || code == EN_CHANGE)) ReadNumberField(*this, kPitch, &parsed_, &pitch);
    return CWhiteDialog::OnCommand(wParam, lParam);
}
