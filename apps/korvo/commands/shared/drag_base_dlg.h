// "ドラッグ基準点": which point of a dragged selection the cursor holds,
// chosen from a 3 x 3 grid of buttons (corners, edge midpoints and centre,
// row by row from the top left); the choice ends the dialog at once. Opens
// centred on the mouse cursor. The caller reads `base` (956-964) after IDOK
// only.
#pragma once

#include "platform/dialog.h"

constexpr UINT kDragBaseTemplate = 178;

class CDragBaseDlg : public CDialog {
public:
    static constexpr int kFirstButton = 231;
    static constexpr int kLastButton = 239;
    static constexpr int kFirstCode = 956;

    explicit CDragBaseDlg(CWnd* parent = nullptr);
    // Takes the drawing command's guide message off the screen.
    ~CDragBaseDlg() override;

    BOOL OnInitDialog() override;
    // Enter chooses the button that has the focus; without one it does
    // nothing, so IDOK never comes without a choice.
    void OnOK() override;

    int base = 0;

protected:
    void OnBasePoint(UINT id);

    DECLARE_MESSAGE_MAP()

private:
    void Choose(UINT id);

    // The notification of the button that takes the focus as the dialog
    // opens is no choice.
    int first_ = 0;
};
