#include "machine/bearing_dlg.h"

#include "machine/bearing_figures.h"

CBearingDlg& BearingDialog() {
    static CBearingDlg dialog;
    return dialog;
}

CBearingDlg::CBearingDlg()
    : CPresetPartDialogOf(Setup{CBearingCommand::kDialog,
                                &CBearingCommand::Table(),
                                {std::begin(bearing_figures::kKindNames), std::end(bearing_figures::kKindNames)},
                                {},
                                PartPreview(CBearingCommand::kDialog),
                                true,
                                true},
                          {std::begin(kFields), std::end(kFields)},
                          Kinds{bearing_figures::StemOf, bearing_figures::Uses}) {}
