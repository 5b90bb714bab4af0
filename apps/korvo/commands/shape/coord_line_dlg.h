// "座標値指定" (205), the modeless dialog of the line by coordinates: the
// start and end point typed as numbers. "実行" (also Enter) hands the line
// to the command and keeps the dialog with the start X selected; "連続"
// hands it over too, then takes the end as the next start (exactly, not as
// the rounded texts show it), empties the end fields and gives the end X
// the focus; "ｷｬﾝｾﾙ", Esc and the title bar's close end the command. A text
// that is no finite number keeps its field's previous value; the values
// typed stay for the program's run.
#pragma once

#include <vector>

#include "shape/coord_line_command.h"
#include "shared/module_dialog.h"

constexpr UINT kCoordLineTemplate = 205;

class CCoordLineDlg : public CModuleDialogOf<CCoordLineCommand> {
public:
    static constexpr int kStartX = 106;
    static constexpr int kStartY = 139;
    static constexpr int kEndX = 108;
    static constexpr int kEndY = 110;
    static constexpr int kContinue = 901;

    CCoordLineDlg();
    static CCoordLineDlg& Instance();

    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    double start_x = 0;
    double start_y = 0;
    double end_x = 0;
    double end_y = 0;

protected:
    bool ValuesPass(int code) const override;
    std::vector<uint8_t> Payload(int code) const override;

private:
    void ShowAgain(int focus, bool empty_end);
    void Execute();
    void Continue();
};

// The command's hooks bound to the dialog.
void InstallCoordLineDialog();
