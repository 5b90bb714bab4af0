// "レイア/グループ削除": what the layer and group delete takes. One modeless
// object for the program's life, made on the command's first start; its
// switches and numbers (all 0 at first) last for the run, and every start
// fills its lists afresh from the drawing table. The group box (220) and
// the layer box (221) say which of the two numbers must match; the lists
// (266 groups, 267 layers) choose them. "決定 (&D)" (also Enter) deletes at
// once and the dialog stays for the next delete; with neither box ticked
// it beeps. An open edit of the layers ends before a delete; when that
// changed the groups or layers the lists show, they are shown anew with a
// beep and nothing is deleted. "ｷｬﾝｾﾙ", Esc and the close box end the
// command and hide it.
#pragma once

#include "layer/layer_delete_command.h"
#include "shared/group_layer_lists.h"
#include "shared/module_dialog.h"

constexpr UINT kLayerDeleteTemplate = 315;

class CLayerDeleteDlg : public CModuleDialogOf<CLayerDeleteCommand> {
public:
    static constexpr int kGroupCheck = 220;
    static constexpr int kLayerCheck = 221;
    static constexpr int kGroupList = 266;
    static constexpr int kLayerList = 267;

    CLayerDeleteDlg();
    static CLayerDeleteDlg& Instance();

    // Made on the first call, its lists refilled on later ones; shown. 1;
    // 0 when the window cannot be made.
    int Setup();
    // 0 while the window was never made; 0 hides it, 1 shows it in front.
    int ShowDlg(int show);
    // The delete of the request shown, handed to a module on this call's
    // stack; the dialog stays. A beep and 0 when neither switch is on, or
    // when the lists no longer show the drawing's table.
    int Execute(int code);

    // The request the switches and lists make.
    LAY_DEL Request() const;

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;

protected:
    void ShowValues() override;

private:
    GroupLayerChoice choice_;
};

// The command's hooks bound to the dialog.
void InstallLayerDeleteDialog();
