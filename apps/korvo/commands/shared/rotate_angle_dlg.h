// "回転角度": the angle in degrees by which a dragged selection turns,
// asked from the popup menu of the commands that drag. The caller sets
// `angle`, runs DoModal and reads `angle` after IDOK only.
#pragma once

#include "platform/dialog.h"

constexpr UINT kRotateAngleTemplate = 228;

class CRotateAngleDlg : public CDialog {
public:
    static constexpr int kAngleEdit = 106;

    explicit CRotateAngleDlg(CWnd* parent = nullptr);
    // Takes the drawing command's guide message off the screen.
    ~CRotateAngleDlg() override;

    BOOL OnInitDialog() override;

    double angle = 0;  // degrees

protected:
    void OnUpdateAngle();

    DECLARE_MESSAGE_MAP()

private:
    float parsed_ = 0;
};
