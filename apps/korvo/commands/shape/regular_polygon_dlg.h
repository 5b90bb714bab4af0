// "正多角形" (238), the modeless dialog of the regular polygons: one number,
// taken as the number of sides by "角数" or as the circumradius by "半径".
// "半径" stays disabled until "角数" has been used since the dialog was last
// hidden. The number typed followed by the letter n (N) or r (R) presses
// the button; the letter leaves the edit again. A number of sides is
// checked before it becomes an integer: its whole part must be 3 to 199,
// anything else (no number, "inf", "nan", 200 or more) beeps. Enter only
// reads the edit; Esc and the title bar's close hide the dialog and leave
// the command running.
#pragma once

#include "shape/regular_polygon_command.h"
#include "shared/module_dialog.h"

constexpr UINT kRegularPolygonTemplate = 238;

class CRegularPolygonDlg : public CModuleDialogOf<CRegularPolygonCommand> {
public:
    static constexpr int kValue = 106;
    static constexpr int kSidesButton = 212;
    static constexpr int kRadiusButton = 213;

    CRegularPolygonDlg();
    static CRegularPolygonDlg& Instance();

    // Hidden, "半径" disabled.
    void HideIfMade();
    void EnableRadius(bool on);

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    // The number read last from the edit.
    double value = 6;

private:
    void ReadValue();
    void SendSides();
    void SendRadius();

    bool trimming_ = false;
};

// The command's hooks bound to the dialog.
void InstallRegularPolygonDialog();
