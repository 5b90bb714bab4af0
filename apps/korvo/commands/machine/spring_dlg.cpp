/*
 * Sets up the spring dialog with its kinds and windings and supplies its starting values in code,
 * with no preset behind them.
 */
#include "machine/spring_dlg.h"

#include "machine/spring_figures.h"

CSpringDlg& SpringDialog() {
    static CSpringDlg dialog;
    return dialog;
}

CSpringDlg::CSpringDlg()
    : CPartDialogOf(Setup{CSpringCommand::kDialog,
                          &CSpringCommand::Table(),
                          {std::begin(spring_figures::kKindNames), std::end(spring_figures::kKindNames)},
                          {std::begin(spring_figures::kWindings), std::end(spring_figures::kWindings)},
                          library_preview::kSpring,
                          false,
                          false}) {
    // Field k edits record value k, the order in which Build reads A, B, C, d and N.
    for (int k = 0; k < 5; ++k) BindNumber(kFields[k], k);
}

std::string CSpringDlg::Stem() const { return spring_figures::StemOf(record_.kind); }

void CSpringDlg::ResetFields() {
    // These pass Build's fit test for a compression or tension spring: 4 * 1 * 12 = 48 is within A
    // = 50.
    const double defaults[5] = {50, 10, 30, 1, 12};
    for (int k = 0; k < 5; ++k) values_[k] = defaults[k];
    record_.option = 0;
}

// Only the torsion figure reads C. The name repeats the third entry of kKindNames and must change
// with it.
void CSpringDlg::KindChanged() { EnableField(kFields[2], KindIs("ねじりコイルばね")); }
