// Dialog 417 "穴": the view (checks 220 plan, 221 section, kept
// exclusive) and its kinds (list 266, refilled with the view and back at
// its first kind at every start), A-D (106-109), the distance from the
// base point (110) and the angular pitch in degrees (111) of the drilled
// hole, tapped (check 222) with the thread depth (112); each kind enables
// the fields it uses. With the kind's picture.
#pragma once

#include "machine/hole_command.h"
#include "machine/part_dialog.h"

class CHoleDlg : public CPartDialogOf<CHoleCommand> {
public:
    static constexpr int kFields[7] = {106, 107, 108, 109, 110, 111, 112};
    static constexpr int kPlan = 220;
    static constexpr int kSection = 221;
    static constexpr int kTapped = 222;

    CHoleDlg();
    std::string Stem() const override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

protected:
    void ResetFields() override;
    void ShowValues() override;
    void KindChanged() override;

private:
    // The list filled with the kinds of the view, its first chosen.
    void ChooseView(bool plan);

    bool plan_ = true;
};

CHoleDlg& HoleDialog();
