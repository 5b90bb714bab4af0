// "伸縮移動/複写": the parameters of the stretch move and copy. One
// modeless object for the program's life, its window made when the command
// first takes a base point and shown again at every base point. It keeps
// its values from one use to the next (all 0 at first): the coordinate
// group and layer the placed figures go to (each with its check box), the
// rotation angle in degrees, the size the selection takes in x and y (each
// window taken writes the selection's own) and the x and y offsets.
// "決定" (also Enter) sends them, the angle in radians, once both sizes are
// above 0; "ｷｬﾝｾﾙ", Escape and the close box end the command. It opens at
// its template's place from the main frame's client origin.
#pragma once

#include "select/resize_command.h"
#include "shared/group_layer_lists.h"
#include "shared/module_dialog.h"

constexpr UINT kResizeTemplate = 308;

class CResizeDlg : public CModuleDialogOf<CResizeCommand> {
public:
    static constexpr int kGroupCheck = 220;
    static constexpr int kLayerCheck = 221;
    static constexpr int kGroupList = 266;
    static constexpr int kLayerList = 267;
    static constexpr int kAngle = 106;
    static constexpr int kWidth = 139;
    static constexpr int kHeight = 108;
    static constexpr int kXOffset = 110;
    static constexpr int kYOffset = 141;

    CResizeDlg();
    static CResizeDlg& Instance();

    // A stretch command starts: the lists of a window already made are
    // filled afresh from the drawing now shown.
    void Open();
    // A window was taken for `command`: the selection's size, shown when
    // the dialog is.
    void SetSelection(int command, double width, double height);

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    // The parameters the decide button sends: the angle in radians.
    RESIZE_PARAM Record() const;

    // The group and layer chosen, with their switches.
    GroupLayerChoice choice;

protected:
    bool ValuesPass(int code) const override;
    int RecordKind(int code) const override;
    std::vector<uint8_t> Payload(int code) const override;
    void ShowValues() override;

private:
    double angle_ = 0;
    double width_ = 0;
    double height_ = 0;
    double x_offset_ = 0;
    double y_offset_ = 0;
};

// The command's hooks bound to the dialog, its right-button menu and the
// shared modal questions (rotation angle, drag base point, offset).
void InstallResizeDialog();
