// "伸縮量設定": the one number a command is about to apply (a new length,
// radius or distance), shown for the user to confirm or retype. The caller
// sets `amount` to the value it would apply, runs DoModal and, after IDOK
// only, applies `amount`; any other result leaves its figure as it was.
// A typed value passes through single precision; a text that gives no
// finite number keeps the last value that did.
#pragma once

#include "platform/dialog.h"

constexpr UINT kStretchAmountTemplate = 182;

class CStretchAmountDlg : public CDialog {
public:
    static constexpr int kAmountEdit = 106;

    explicit CStretchAmountDlg(CWnd* parent = nullptr);
    // Takes the drawing command's guide message off the screen.
    ~CStretchAmountDlg() override;

    BOOL OnInitDialog() override;

    double amount = 0;

protected:
    void OnUpdateAmount();

    DECLARE_MESSAGE_MAP()

private:
    float parsed_ = 0;
};
