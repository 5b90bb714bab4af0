// "レイア切り替え": what the layer of a picked figure becomes. DoModal
// answers the new state byte of the layer (1 shown, 0 hidden, 11 shown
// only) or IDCANCEL.
#pragma once

#include "platform/dialog.h"

constexpr UINT kLayerSwitchTemplate = 161;

class CLayerSwitchDlg : public CDialog {
public:
    static constexpr int kShowButton = 212;
    static constexpr int kHideButton = 216;
    static constexpr int kShowOnlyButton = 215;

    // The layer states the buttons choose.
    static constexpr int kShown = 1;
    static constexpr int kHidden = 0;
    static constexpr int kShownOnly = 11;

    explicit CLayerSwitchDlg(CWnd* parent = nullptr);

protected:
    void OnShow() { EndDialog(kShown); }
    void OnHide() { EndDialog(kHidden); }
    void OnShowOnly() { EndDialog(kShownOnly); }

    DECLARE_MESSAGE_MAP()
};
