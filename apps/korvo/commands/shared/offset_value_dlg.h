// "オフセット値": the distances in x and y by which a dragged selection
// moves, asked from the popup menu of the commands that drag. Opens centred
// on the mouse cursor. The caller sets `x` and `y`, runs DoModal and reads
// them after IDOK only.
#pragma once

#include "platform/dialog.h"

constexpr UINT kOffsetValueTemplate = 180;

class COffsetValueDlg : public CDialog {
public:
    static constexpr int kXEdit = 106;
    static constexpr int kYEdit = 108;

    explicit COffsetValueDlg(CWnd* parent = nullptr);
    // Takes the drawing command's guide message off the screen.
    ~COffsetValueDlg() override;

    BOOL OnInitDialog() override;

    double x = 0;
    double y = 0;

protected:
    void OnUpdateX();
    void OnUpdateY();

    DECLARE_MESSAGE_MAP()

private:
    float parsedX_ = 0;
    float parsedY_ = 0;
};
