/*
 * Shows `angle` in the edit field when the dialog opens and reads the field back at each
 * EN_UPDATE, so `angle` may already have changed when the user cancels.
 */
#include "shared/rotate_angle_dlg.h"

#include "shared/number_field.h"
#include "navigate/navigate.h"
#include "platform/controls.h"

BEGIN_MESSAGE_MAP(CRotateAngleDlg, CDialog)
ON_CONTROL(EN_UPDATE, CRotateAngleDlg::kAngleEdit, OnUpdateAngle)
END_MESSAGE_MAP()

CRotateAngleDlg::CRotateAngleDlg(CWnd* parent) : CDialog(kRotateAngleTemplate, parent) {
    SetPlacement(DialogPlacement::kCentred);
}

CRotateAngleDlg::~CRotateAngleDlg() { CNavigate::UnPrtMessage(); }

BOOL CRotateAngleDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    ShowNumberField(*this, kAngleEdit, angle);
    return TRUE;
}

void CRotateAngleDlg::OnUpdateAngle() { ReadNumberField(*this, kAngleEdit, &parsed_, &angle); }
