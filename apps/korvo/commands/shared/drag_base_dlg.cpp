/*
 * Ends the modal dialog with the code of the grid button clicked or confirmed with Enter; both
 * ways meet in Choose.
 */
#include "shared/drag_base_dlg.h"

#include "navigate/navigate.h"
#include "platform/controls.h"

BEGIN_MESSAGE_MAP(CDragBaseDlg, CDialog)
ON_CONTROL_RANGE(BN_CLICKED, CDragBaseDlg::kFirstButton, CDragBaseDlg::kLastButton, OnBasePoint)
END_MESSAGE_MAP()

CDragBaseDlg::CDragBaseDlg(CWnd* parent) : CDialog(kDragBaseTemplate, parent) {
    SetPlacement(DialogPlacement::kCentredOnCursor);
}

CDragBaseDlg::~CDragBaseDlg() { CNavigate::UnPrtMessage(); }

BOOL CDragBaseDlg::OnInitDialog() {
    // Set before the base class runs, so that it is ready for a notification raised while the
    // dialog opens.
    first_ = 1;
    return CDialog::OnInitDialog();
}

void CDragBaseDlg::OnBasePoint(UINT id) {
    if (first_ == 1) {
        first_ = 0;
        return;
    }
    Choose(id);
}

void CDragBaseDlg::OnOK() {
    const CWnd* focus = CWnd::GetFocus();
    const int id = focus != nullptr && focus->GetParent() == this ? focus->GetDlgCtrlID() : 0;
    if (id >= kFirstButton && id <= kLastButton) Choose(static_cast<UINT>(id));
}

void CDragBaseDlg::Choose(UINT id) {
    // Button 231 gives 956, the centre button 235 gives 960 and button 239 gives 964.
    base = kFirstCode + static_cast<int>(id) - kFirstButton;
    EndDialog(IDOK);
}
