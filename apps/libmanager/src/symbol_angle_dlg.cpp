/*
 * Takes an angle in degrees from one edit field and converts degrees to radians for the reply. The
 * message map brings each EN_UPDATE to OnAngleChanged, which stores the number in both precisions.
 */
#include "symbol_angle_dlg.h"

#include <cmath>
#include <cstdio>

#include "libmanager/library_browser.h"
#include "manager_exchange.h"
#include "platform/controls.h"

namespace libmanager {

CSymbolAngleDlg::CSymbolAngleDlg(CWnd* parent) : CDialog(kTemplate, parent) {
    SetPlacement(DialogPlacement::kCentredOnCursor);
}

BOOL CSymbolAngleDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    angle_ = 0;
    degrees_ = 0;
    if (CWnd* edit = GetDlgItem(kAngleEdit)) {
        edit->SetWindowText("0");
        edit->SendMessage(EM_SETSEL, 0, -1);
        edit->SetFocus();
    }
    // FALSE tells the dialog that the focus was set here, so it does not move it to another
    // control.
    return FALSE;
}

void CSymbolAngleDlg::OnAngleChanged() {
    CWnd* edit = GetDlgItem(kAngleEdit);
    if (edit == nullptr) return;
    edit->GetWindowText(text_, static_cast<int>(sizeof text_));
    float read = 0;
    // "nan" and "inf" are words, not angles: the main program would refuse
    // the whole reply.
    if (std::sscanf(text_, "%f", &read) != 1 || !std::isfinite(read)) return;
    angle_ = read;
    degrees_ = static_cast<double>(read);
}

// For example, 90 degrees give 0.5 times pi, about 1.5708.
double SymbolAngleRadians(double degrees) { return degrees / 180.0 * kExchangePi; }

BEGIN_MESSAGE_MAP(CSymbolAngleDlg, CDialog)
    ON_CONTROL(EN_UPDATE, CSymbolAngleDlg::kAngleEdit, OnAngleChanged)
END_MESSAGE_MAP()

}  // namespace libmanager
