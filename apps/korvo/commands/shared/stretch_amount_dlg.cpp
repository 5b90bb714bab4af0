/*
 * Shows `amount` in an edit field and reads it back on each EN_UPDATE, so the caller finds the
 * last number read there once DoModal has returned.
 */
#include "shared/stretch_amount_dlg.h"

#include "navigate/navigate.h"
#include "platform/controls.h"
#include "shared/number_field.h"

BEGIN_MESSAGE_MAP(CStretchAmountDlg, CDialog)
ON_CONTROL(EN_UPDATE, CStretchAmountDlg::kAmountEdit, OnUpdateAmount)
END_MESSAGE_MAP()

CStretchAmountDlg::CStretchAmountDlg(CWnd* parent) : CDialog(kStretchAmountTemplate, parent) {
    SetPlacement(DialogPlacement::kCentred);
}

// Runs when the dialog object is destroyed, not already when DoModal returns.
CStretchAmountDlg::~CStretchAmountDlg() { CNavigate::UnPrtMessage(); }

BOOL CStretchAmountDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    ShowNumberField(*this, kAmountEdit, amount);
    return TRUE;
}

void CStretchAmountDlg::OnUpdateAmount() { ReadNumberField(*this, kAmountEdit, &parsed_, &amount); }
