/*
 * Runs the gear's input dialog, whose seven edits are bound to values_ 0 to 6 and whose view is
 * held in record_.option. OnCommand lets the base class handle an edit first, then compares module
 * and teeth with derived_from_ and has Derive refill both diameters when they differ. ChooseView
 * keeps the two checks and the side view's fields in step with the view.
 */
#include "machine/gear_dlg.h"

#include "machine/gear_figures.h"
#include "platform/controls.h"
#include "shared/number_field.h"

CGearDlg& GearDialog() {
    static CGearDlg dialog;
    return dialog;
}

CGearDlg::CGearDlg()
    : CPartDialogOf(Setup{CGearCommand::kDialog, &CGearCommand::Table(), {}, {}, library_preview::Caller{}, false, false}) {
    const int fields[7] = {kModule, kTeeth, kFaceWidth, kBossDiameter, kBossWidth, kPitch, kTip};
    for (int k = 0; k < 7; ++k) BindNumber(fields[k], k);
}

void CGearDlg::ResetFields() {
    // The last two agree with Derive: 10 * 10 = 100 and 100 + 2 * 10 = 120.
    const double defaults[7] = {10, 10, 10, 0, 0, 100, 120};
    for (int k = 0; k < 7; ++k) values_[k] = defaults[k];
    record_.option = gear_figures::kPlanView;
    // Marks the default diameters as already derived, so showing them does not start Derive.
    derived_from_[0] = values_[0];
    derived_from_[1] = values_[1];
}

void CGearDlg::ShowValues() { ChooseView(record_.option); }

void CGearDlg::ChooseView(int view) {
    record_.option = view == gear_figures::kPlanView ? gear_figures::kPlanView : gear_figures::kSideView;
    const bool plan = record_.option == gear_figures::kPlanView;
    CheckDlgButton(kPlan, plan ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(kSide, plan ? BST_UNCHECKED : BST_CHECKED);
    for (int id : {kFaceWidth, kBossDiameter, kBossWidth}) EnableField(id, !plan);
}

void CGearDlg::Derive() {
    derived_from_[0] = values_[0];
    derived_from_[1] = values_[1];
    // Module 2 with 20 teeth gives a pitch diameter of 40 and a tip diameter of 44.
    values_[5] = values_[0] * values_[1];
    values_[6] = gear_figures::TipDiameter(values_[5], values_[0]);
    ShowNumberField(*this, kPitch, values_[5]);
    ShowNumberField(*this, kTip, values_[6]);
}

BOOL CGearDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = static_cast<int>(LOWORD(wParam));
    const UINT code = HIWORD(wParam);
    if (code == BN_CLICKED && (id == kPlan || id == kSide)) {
        ChooseView(id == kPlan ? gear_figures::kPlanView : gear_figures::kSideView);
        return TRUE;
    }
    const BOOL done = CPartDialogOf::OnCommand(wParam, lParam);
    // A new module or number of teeth gives the diameters anew; their
    // edits written again as they were (the dialog shown) leave a tip
    // diameter the user typed.
    if ((code == EN_UPDATE || code == EN_CHANGE) && (id == kModule || id == kTeeth) &&
        (values_[0] != derived_from_[0] || values_[1] != derived_from_[1])) {
        Derive();
    }
    return done;
}
