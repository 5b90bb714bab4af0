/*
 * Ends the modal run with the pressed button's layer state, 0, 1 or 11, which all differ from
 * IDCANCEL, 2.
 */
#include "dialogs/layer_switch_dlg.h"

#include "platform/controls.h"

BEGIN_MESSAGE_MAP(CLayerSwitchDlg, CDialog)
ON_CONTROL(BN_CLICKED, CLayerSwitchDlg::kShowButton, OnShow)
ON_CONTROL(BN_CLICKED, CLayerSwitchDlg::kHideButton, OnHide)
ON_CONTROL(BN_CLICKED, CLayerSwitchDlg::kShowOnlyButton, OnShowOnly)
END_MESSAGE_MAP()

CLayerSwitchDlg::CLayerSwitchDlg(CWnd* parent) : CDialog(kLayerSwitchTemplate, parent) {}
