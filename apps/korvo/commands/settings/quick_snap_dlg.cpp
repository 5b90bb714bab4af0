/*
 * Edits a private copy of the live snap switches: a click toggles one switch and its check mark,
 * and OnOK writes the whole copy back, so cancelling leaves the live switches alone.
 */
#include "settings/quick_snap_dlg.h"

#include "platform/controls.h"
#include "settings/snap_page.h"
#include "zeminfo/zeminfo.h"

BEGIN_MESSAGE_MAP(CSnapSettingDlg, CDialog)
ON_CONTROL_RANGE(BN_CLICKED, 220, 224, OnBox)
END_MESSAGE_MAP()

CSnapSettingDlg::CSnapSettingDlg(CWnd* parent) : CDialog(kQuickSnapTemplate, parent) {}

BOOL CSnapSettingDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    // What stands now, also what a command or the Options page changed
    // since the last time.
    snap_ = CZemInfo::b_snap;
    ShowSnapSwitches(*this, snap_);
    return TRUE;
}

void CSnapSettingDlg::OnBox(UINT id) {
    uint8_t* flag = SnapSwitchOfBox(snap_, static_cast<int>(id));
    // An id without a switch is ignored.
    if (flag == nullptr) return;
    *flag = *flag == 1 ? 0 : 1;
    CheckDlgButton(static_cast<int>(id), *flag == 1 ? BST_CHECKED : BST_UNCHECKED);
}

void CSnapSettingDlg::OnOK() {
    CZemInfo::b_snap = snap_;
    EndDialog(IDOK);
}

int RunQuickSnapDialog() {
    CSnapSettingDlg dialog;
    // Any other result, a failed start included, counts as cancel.
    return dialog.DoModal() == IDOK ? IDOK : IDCANCEL;
}
