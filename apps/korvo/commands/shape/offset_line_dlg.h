// "オフセット線分": the distance of the offset line command. One modeless
// object for the program's life, made at the command's first start; the
// distance typed stays for the rest of the run. "OK" (also Enter) hands a
// distance other than 0 to the command and hides the dialog; with 0 it does
// nothing. "ｷｬﾝｾﾙ", Esc and the close box end the command.
#pragma once

#include "shape/offset_line_command.h"
#include "shared/module_dialog.h"

constexpr UINT kOffsetLineTemplate = 375;
constexpr UINT kOffsetLineMenu = 376;

class COffsetLineDlg : public CModuleDialogOf<COffsetLineCommand> {
public:
    static constexpr int kDistance = 106;

    COffsetLineDlg();
    static COffsetLineDlg& Instance();

    double distance = 0;

    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

protected:
    bool ValuesPass(int code) const override;
};

// The command's hooks bound to the dialog, its right-button menu and the
// pen and layer commands its menu starts.
void InstallOffsetLineDialog();
