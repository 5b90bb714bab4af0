// Dialog 423 "歯車": module m (106) and teeth z (107), from which the
// pitch diameter (112, read only) and the tip diameter (113, which the
// user may overwrite) follow; the view (checks 220 plan, 221 side, kept
// exclusive); face width, boss diameter and boss width (109-111, enabled
// for the side view only). No picture.
#pragma once

#include "machine/gear_command.h"
#include "machine/part_dialog.h"

class CGearDlg : public CPartDialogOf<CGearCommand> {
public:
    static constexpr int kModule = 106;
    static constexpr int kTeeth = 107;
    static constexpr int kFaceWidth = 109;
    static constexpr int kBossDiameter = 110;
    static constexpr int kBossWidth = 111;
    static constexpr int kPitch = 112;
    static constexpr int kTip = 113;
    static constexpr int kPlan = 220;
    static constexpr int kSide = 221;

    CGearDlg();
    std::string Stem() const override { return std::string(); }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

protected:
    void ResetFields() override;
    void ShowValues() override;

private:
    void ChooseView(int view);
    // Dp and Da from m and z, written into their edits.
    void Derive();

    double derived_from_[2] = {};  // the module and teeth Dp and Da were made from
};

CGearDlg& GearDialog();
