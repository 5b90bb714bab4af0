/*
 * Keeps the name buffer in step with its edit: SetName's text is shown once at start, and each
 * later change is copied back as it is typed, with filling_ holding off the change the dialog
 * causes itself, so Name can be read after the dialog closes.
 */
#include "settings/pen_group_name_dlg.h"

#include "platform/controls.h"
#include "platform/sjis.h"

CPenGroupNameDlg::CPenGroupNameDlg(CWnd* parent) : CWhiteDialog(kPenGroupNameTemplate) { m_pParentWnd = parent; }

void CPenGroupNameDlg::SetName(const std::string& name) { CopyTextField(name_, sizeof name_, name.c_str()); }

BOOL CPenGroupNameDlg::OnInitDialog() {
    CWhiteDialog::OnInitDialog();
    if (CWnd* box = GetDlgItem(kName)) box->SendMessage(EM_LIMITTEXT, kNameBytes - 1, 0);
    filling_ = true;
    SetDlgItemText(kName, name_);
    filling_ = false;
    return TRUE;
}

BOOL CPenGroupNameDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (LOWORD(wParam) == kName && HIWORD(wParam) == EN_CHANGE) {
        if (!filling_) {
            std::string typed;
            GetDlgItemText(kName, typed);
            CopyTextField(name_, sizeof name_, typed.c_str());
        }
        return TRUE;
    }
    return CWhiteDialog::OnCommand(wParam, lParam);
}
