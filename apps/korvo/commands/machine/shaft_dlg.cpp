/*
 * Sets up the shaft dialog on the preset base, giving it StemOf to find a kind's preset and Uses
 * to tell which values that kind reads; the single dialog object is built at the first call of
 * ShaftDialog.
 */
#include "machine/shaft_dlg.h"

#include "machine/shaft_figures.h"

CShaftDlg& ShaftDialog() {
    static CShaftDlg dialog;
    return dialog;
}

CShaftDlg::CShaftDlg()
    : CPresetPartDialogOf(Setup{CShaftCommand::kDialog,
                                &CShaftCommand::Table(),
                                {std::begin(shaft_figures::kKindNames), std::end(shaft_figures::kKindNames)},
                                {},
                                PartPreview(CShaftCommand::kDialog),
                                true,
                                true},
                          {std::begin(kFields), std::end(kFields)}, Kinds{shaft_figures::StemOf, shaft_figures::Uses}) {}
