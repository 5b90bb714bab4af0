/*
 * Shows x and y in two edits and writes each readable change straight back, so both already hold
 * typed numbers before OK is pressed.
 */
#include "shared/offset_value_dlg.h"

#include "shared/number_field.h"
#include "navigate/navigate.h"
#include "platform/controls.h"

BEGIN_MESSAGE_MAP(COffsetValueDlg, CDialog)
ON_CONTROL(EN_UPDATE, COffsetValueDlg::kXEdit, OnUpdateX)
ON_CONTROL(EN_UPDATE, COffsetValueDlg::kYEdit, OnUpdateY)
END_MESSAGE_MAP()

COffsetValueDlg::COffsetValueDlg(CWnd* parent) : CDialog(kOffsetValueTemplate, parent) {
    SetPlacement(DialogPlacement::kCentredOnCursor);
}

// Runs however the dialog was closed, by OK or by cancel.
COffsetValueDlg::~COffsetValueDlg() { CNavigate::UnPrtMessage(); }

BOOL COffsetValueDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    ShowNumberField(*this, kXEdit, x);
    ShowNumberField(*this, kYEdit, y);
    return TRUE;
}

// Clearing the edit to retype leaves x at the last number read.
void COffsetValueDlg::OnUpdateX() { ReadNumberField(*this, kXEdit, &parsedX_, &x); }
void COffsetValueDlg::OnUpdateY() { ReadNumberField(*this, kYEdit, &parsedY_, &y); }
