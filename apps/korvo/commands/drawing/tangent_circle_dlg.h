// The tangent-circle command's dialogs and menu:
// - "接円" (229), modeless: the radius of commands 123-128. "決定" (also
//   Enter) hands a radius above 0 to the command and hides the dialog,
//   anything else beeps and keeps it open; "ｷｬﾝｾﾙ", Esc and the title
//   bar's close end the command. The radius typed stays for the next use.
// - "半径指定" (196), modal: a fixed radius for command 122, opened from
//   its right-button menu (112) with the radius of the circle shown.
#pragma once

#include "drawing/tangent_circle_command.h"
#include "shared/module_dialog.h"
#include "platform/dialog.h"

constexpr UINT kTangentCircleTemplate = 229;
constexpr UINT kRadiusTemplate = 196;
constexpr UINT kTangentCircleMenu = 112;

class CTangentCircleDlg : public CModuleDialogOf<CTangentCircleCommand> {
public:
    static constexpr int kRadiusEdit = 106;

    CTangentCircleDlg();
    static CTangentCircleDlg& Instance();

    double radius = 0;

protected:
    int RecordKind(int code) const override;
};

class CRadiusDlg : public CDialog {
public:
    static constexpr int kRadiusEdit = 106;

    explicit CRadiusDlg(CWnd* parent = nullptr);
    // Takes the command's guide message off the screen.
    ~CRadiusDlg() override;

    BOOL OnInitDialog() override;

    double radius = 0;

protected:
    void OnUpdateRadius();
    DECLARE_MESSAGE_MAP()

private:
    float parsed_ = 0;
};

// The command's hooks bound to its dialogs, its menu and the pen and layer
// commands the menu starts.
void InstallTangentCircleDialog();
