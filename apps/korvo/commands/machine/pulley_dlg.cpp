#include "machine/pulley_dlg.h"

#include <cmath>
#include <cstdio>

#include "machine/pulley_figures.h"

namespace {

std::string OwnStem(const char*) { return pulley_figures::kPartName; }

}  // namespace

CPulleyDlg& PulleyDialog() {
    static CPulleyDlg dialog;
    return dialog;
}

CPulleyDlg::CPulleyDlg()
    : CPresetPartDialogOf(Setup{CPulleyCommand::kDialog, &CPulleyCommand::Table(), {pulley_figures::kPartName}, {},
                                PartPreview(CPulleyCommand::kDialog), true, true},
                          {std::begin(kFields), std::end(kFields)}, Kinds{OwnStem, nullptr}) {}

void CPulleyDlg::ShowField(int k) {
    if (k != 0) return CPresetPartDialog::ShowField(k);
    // The belt count is a whole number of grooves: shown without decimals,
    // so that the count kept is the one shown.
    const double n = std::trunc(values_[0]);
    char text[32] = "0";
    if (std::isfinite(n) && std::fabs(n) < 1e9) std::snprintf(text, sizeof text, "%d", static_cast<int>(n));
    SetDlgItemText(kFields[0], text);
}
