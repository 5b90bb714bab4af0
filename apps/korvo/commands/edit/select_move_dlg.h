// "選択移動/複写": the placement parameters of the selection move and copy.
// One modeless object for the program's life, made on the first use and
// shown when the command takes a base point in parameter mode. It keeps
// its own values from one use to the next (scales 1 and the rest 0 at
// first): the coordinate group and layer the placed figures go to (each
// with its check box), the rotation angle in degrees, the x and y scales
// and the x and y offsets. "決定" (also Enter) sends them, the angle in
// radians, once both scales are above 0; "ｷｬﾝｾﾙ", Escape and the close box
// end the command.
#pragma once

#include "edit/select_move_command.h"
#include "shared/module_dialog.h"

constexpr UINT kSelectMoveTemplate = 310;

class CSelectMoveDlg : public CModuleDialogOf<CSelectMoveCommand> {
public:
    static constexpr int kGroupCheck = 220;
    static constexpr int kLayerCheck = 221;
    static constexpr int kGroupList = 266;
    static constexpr int kLayerList = 267;
    static constexpr int kAngle = 108;
    static constexpr int kXScale = 110;
    static constexpr int kYScale = 141;
    static constexpr int kXOffset = 143;
    static constexpr int kYOffset = 145;

    CSelectMoveDlg();
    static CSelectMoveDlg& Instance();

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    // The parameters the decide button sends: the angle in radians.
    MOVE_PARAM Record() const;

    // The group and layer chosen, with their flags (the numbers are the
    // fields' own).
    MOVE_PARAM param{};

protected:
    bool ValuesPass(int code) const override;
    int RecordKind(int code) const override;
    std::vector<uint8_t> Payload(int code) const override;
    void ShowValues() override;

private:
    void FillGroups();
    void FillLayers();

    double angle_ = 0;
    double x_scale_ = 1;
    double y_scale_ = 1;
    double x_offset_ = 0;
    double y_offset_ = 0;
};

// The command's dialog hooks bound to the dialog and the shared modal
// dialogs (rotation angle, drag base point, offset).
void InstallSelectMoveDialog();
