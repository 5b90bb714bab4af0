#include "layer/layer_name_dlg.h"

#include <cstring>

#include "layer/layer_states_dlg.h"
#include "platform/controls.h"
#include "shared/command_shared.h"
#include "zeminfo/zeminfo.h"

BEGIN_MESSAGE_MAP(CLayerStateNameDlg, CWhiteDialog)
ON_CONTROL(EN_CHANGE, CLayerStateNameDlg::kName, OnNameChange)
END_MESSAGE_MAP()

CLayerStateNameDlg::CLayerStateNameDlg(CWnd* parent) : CWhiteDialog(kLayerStateNameTemplate) {
    m_pParentWnd = parent;
}

BOOL CLayerStateNameDlg::OnInitDialog() {
    CWhiteDialog::OnInitDialog();
    if (CWnd* edit = GetDlgItem(kName)) edit->SendMessage(EM_LIMITTEXT, CLayerStateFile::kMaxName, 0);
    std::memset(name_, 0, sizeof name_);
    return TRUE;
}

void CLayerStateNameDlg::OnNameChange() { GetDlgItemText(kName, name_, sizeof name_); }

void CLayerStateNameDlg::OnOK() {
    if (name_[0] == '\0') {
        command_shared::RefuseBeep();
        SelectNameField(*this, kName);
        return;
    }
    CLayerStateFile file;
    if (!file.Load()) return;
    if (file.Register(name_, CLayerStateFile::StatesOf(CZemInfo::_tbl)) != CLayerStateFile::kDone) {
        command_shared::RefuseBeep();
        SelectNameField(*this, kName);
        return;
    }
    if (!file.Save()) {
        TellSetsNotWritten(this, file);
        return;
    }
    EndDialog(IDOK);
}
