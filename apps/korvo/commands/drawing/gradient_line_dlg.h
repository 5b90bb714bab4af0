// "勾配線" (173), the modeless dialog of the gradient-line command: the
// length of the leg being given. "OK(&D)" (also Enter) hands a length above
// 0 to the command and leaves the dialog as the command puts it (shown for
// the second leg, hidden after the third point); anything else beeps.
// "ｷｬﾝｾﾙ", Esc and the title bar's close end the command.
#pragma once

#include "drawing/gradient_line_command.h"
#include "shared/module_dialog.h"

constexpr UINT kGradientLineTemplate = 173;

class CGradientLineDlg : public CModuleDialogOf<CGradientLineCommand> {
public:
    static constexpr int kLengthEdit = 106;

    CGradientLineDlg();
    static CGradientLineDlg& Instance();

    // The length to the command when it is above 0 (1); else a beep (0).
    // The dialog stays as the command leaves it.
    int Decide();

    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    double length = 1000.0;
};

// The command's hooks bound to the dialog.
void InstallGradientLineDialog();
