#include "machine/bolt_plan_dlg.h"

#include "machine/bolt_plan_figures.h"

CBoltPlanDlg& BoltPlanDialog() {
    static CBoltPlanDlg dialog;
    return dialog;
}

CBoltPlanDlg::CBoltPlanDlg()
    : CPartDialogOf(Setup{CBoltPlanCommand::kDialog,
                          &CBoltPlanCommand::Table(),
                          {std::begin(bolt_plan_figures::kKindNames), std::end(bolt_plan_figures::kKindNames)},
                          {},
                          library_preview::kBoltPlan,
                          false,
                          false}) {
    BindNumber(kSize, 0);
    BindNumber(kScrew, 1);
}

std::string CBoltPlanDlg::Stem() const { return bolt_plan_figures::StemOf(record_.kind); }

void CBoltPlanDlg::ResetFields() {
    values_[0] = 8.0;
    values_[1] = 3.0;
}

void CBoltPlanDlg::KindChanged() { EnableField(kScrew, KindIs("ナット")); }
