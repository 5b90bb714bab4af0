// "通り芯変更" (329): one line of a pitch list of the grid dialog changed,
// modally. The caller puts the list line ("1～2  3000") into `line`; the
// dialog shows "1～2のピッチ" over an edit holding the value, and OK leaves
// the value typed in `pitch` (not checked: a change may set any value).
#pragma once

#include "shared/white_dialog.h"

constexpr UINT kGridPitchEditTemplate = 329;

class CGridPitchEditDlg : public CWhiteDialog {
public:
    static constexpr int kLabel = 956;
    static constexpr int kPitch = 139;
    static constexpr int kLineBytes = 100;

    CGridPitchEditDlg() : CWhiteDialog(kGridPitchEditTemplate) {}

    char line[kLineBytes] = {};
    double pitch = 0;

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    float parsed_ = 0;
};
