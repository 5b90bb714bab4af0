// "スナップ設定" (223), the quick snap dialog of the tool button 343: the
// five snap switches, copied when it opens and made live on OK. Nothing
// is written to disk: the switches kept for the next start are the
// Options page's.
#pragma once

#include "platform/dialog.h"
#include "records/drawing_state.h"

constexpr UINT kQuickSnapTemplate = 223;

class CSnapSettingDlg : public CDialog {
public:
    explicit CSnapSettingDlg(CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;

    const B_SNAP& Switches() const { return snap_; }

protected:
    void OnBox(UINT id);
    DECLARE_MESSAGE_MAP()

private:
    B_SNAP snap_{};
};

// The frame's command 343: the dialog run modally; IDOK or IDCANCEL.
int RunQuickSnapDialog();
