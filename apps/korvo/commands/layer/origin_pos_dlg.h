// "原点位置" (392), the small modal dialog of the coordinate-group dialog:
// one of five paper points, laid out as the pips of a die, chosen by radio
// buttons. It opens centred on the mouse cursor with the centre chosen;
// "ＯＫ" (also Enter) ends it with IDOK, Esc and the close box without.
#pragma once

#include "records/figures.h"
#include "shared/white_dialog.h"

constexpr UINT kOriginPosTemplate = 392;

class COriginPosDlg : public CWhiteDialog {
public:
    static constexpr int kTopLeft = 231;
    static constexpr int kTopRight = 233;
    static constexpr int kCentre = 235;
    static constexpr int kBottomLeft = 237;
    static constexpr int kBottomRight = 239;
    static constexpr int kOk = 212;

    COriginPosDlg();

    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    // 1 top left, 2 top right, 3 centre, 4 bottom left, 5 bottom right.
    int Choice() const { return choice_; }
    // The origin of choice 1 to 5 on a paper of `width` x `height`
    // millimetres, measured from the paper's centre, y upwards.
    static DPT OriginOf(int choice, double width, double height);

private:
    void Choose(int choice);

    int choice_ = 3;
};
