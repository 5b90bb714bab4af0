// "矩形移動/複写": the parameters of the rectangle move and copy. One
// modeless object for the program's life, shown when both base points are
// taken. It keeps its values from one use to the next (scales 1, the
// direction "ｘｙ方向" and the rest 0 at first): the direction the
// selection is brought to the rectangle in, the coordinate group and layer
// of the result (each with its check box), the rotation angle in degrees,
// the x and y scales and the x and y offsets. "決定" (also Enter) sends
// them, the angle in radians, once both scales are above 0; "ｷｬﾝｾﾙ",
// Escape and the close box end the command.
#pragma once

#include "select/rect_move_command.h"
#include "shared/group_layer_lists.h"
#include "shared/module_dialog.h"

constexpr UINT kRectMoveTemplate = 309;

class CRectMoveDlg : public CModuleDialogOf<CRectMoveCommand> {
public:
    static constexpr int kGroupCheck = 220;
    static constexpr int kLayerCheck = 221;
    static constexpr int kGroupList = 266;
    static constexpr int kLayerList = 267;
    static constexpr int kDirectionList = 268;
    static constexpr int kAngle = 108;
    static constexpr int kXScale = 110;
    static constexpr int kYScale = 141;
    static constexpr int kXOffset = 143;
    static constexpr int kYOffset = 145;

    CRectMoveDlg();
    static CRectMoveDlg& Instance();

    // A start: the lists of a window already made filled afresh.
    void Open();

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    // The parameters the decide button sends: the angle in radians.
    RECTMOVE_PARAM Record() const;

    // The group and layer chosen, with their switches.
    GroupLayerChoice choice;

protected:
    bool ValuesPass(int code) const override;
    int RecordKind(int code) const override;
    std::vector<uint8_t> Payload(int code) const override;
    void ShowValues() override;

private:
    void FillDirections();

    char direction_[10] = {};
    double angle_ = 0;
    double x_scale_ = 1;
    double y_scale_ = 1;
    double x_offset_ = 0;
    double y_offset_ = 0;
};

// The command's hooks bound to the dialog and its right-button menu.
void InstallRectMoveDialog();
