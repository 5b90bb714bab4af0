/*
 * Runs the hole's input dialog, where the view decides which kinds are listed and the kind decides
 * which fields are open. ChooseView refills the list and chooses its first kind, and KindChanged
 * sets the fields from a table looked up by kind name. The tapped flag is kept in record_.option
 * and also governs the thread depth field.
 */
#include "machine/hole_dlg.h"

#include <cstring>

#include "machine/hole_figures.h"
#include "platform/controls.h"

CHoleDlg& HoleDialog() {
    static CHoleDlg dialog;
    return dialog;
}

CHoleDlg::CHoleDlg()
    : CPartDialogOf(Setup{CHoleCommand::kDialog,
                          &CHoleCommand::Table(),
                          {hole_figures::kKindNames[0], hole_figures::kKindNames[1]},
                          {},
                          library_preview::kHole,
                          false,
                          false}) {
    for (int k = 0; k < 7; ++k) BindNumber(kFields[k], k);
}

std::string CHoleDlg::Stem() const { return hole_figures::StemOf(record_.kind); }

void CHoleDlg::ResetFields() {
    const double defaults[7] = {10, 2, 10, 10, 0, 5, 1};
    for (int k = 0; k < 7; ++k) values_[k] = defaults[k];
    record_.option = 0;
    // ShowValues passes this on to ChooseView, so a reset also brings back the plan view's kinds.
    plan_ = true;
}

void CHoleDlg::ShowValues() {
    CheckDlgButton(kTapped, record_.option != 0 ? BST_CHECKED : BST_UNCHECKED);
    ChooseView(plan_);
}

void CHoleDlg::ChooseView(bool plan) {
    plan_ = plan;
    CheckDlgButton(kPlan, plan ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(kSection, plan ? BST_UNCHECKED : BST_CHECKED);
    setup_.kinds.clear();
    // The setup's kinds and the list are filled from the same range, 0 to 1 for the plan and 2 to
    // 4 for the section, so their indices agree.
    const int first = plan ? 0 : hole_figures::kPlanKinds;
    const int last = plan ? hole_figures::kPlanKinds : hole_figures::kKinds;
    for (int k = first; k < last; ++k) setup_.kinds.push_back(hole_figures::kKindNames[k]);
    if (auto* list = dynamic_cast<CComboBox*>(GetDlgItem(kKindList))) {
        list->ResetContent();
        for (const char* k : setup_.kinds) list->AddString(k);
    }
    ChooseKind(0);
}

void CHoleDlg::KindChanged() {
    // A, B, C, D, distance, pitch, tapped.
    struct Row {
        const char* kind;
        bool on[7];
    };
    static const Row kRows[] = {
        {"キリ", {true, false, false, false, true, true, true}},
        {"長円", {true, true, false, false, false, false, false}},
        {"ザグリ", {true, true, true, true, false, false, true}},
        {"貫通し", {true, true, false, false, false, false, true}},
        {"貫通しでない", {true, true, false, false, false, false, true}},
    };
    // Rows are matched by name because list indices start again at 0 in each view. A name spelled
    // differently from kKindNames would leave the fields as they were.
    for (const Row& row : kRows) {
        if (!KindIs(row.kind)) continue;
        for (int k = 0; k < 6; ++k) EnableField(kFields[k], row.on[k]);
        EnableField(kTapped, row.on[6]);
        EnableField(kFields[6], row.on[6] && record_.option != 0);
    }
}

BOOL CHoleDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = static_cast<int>(LOWORD(wParam));
    if (HIWORD(wParam) == BN_CLICKED) {
        if (id == kPlan || id == kSection) {
            ChooseView(id == kPlan);
            return TRUE;
        }
        if (id == kTapped) {
            record_.option = IsDlgButtonChecked(kTapped) == BST_CHECKED ? 1 : 0;
            // The kind need not be looked at here: KindChanged disables the check for the slot, so
            // no click comes from it.
            EnableField(kFields[6], record_.option != 0);
            return TRUE;
        }
    }
    return CPartDialogOf::OnCommand(wParam, lParam);
}
