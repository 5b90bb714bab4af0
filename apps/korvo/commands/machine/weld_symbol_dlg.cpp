/*
 * Sets up the weld dialog from the command's table and the weld kind names, with number field 0
 * bound to the size edit. One static instance serves every call, so its contents last between
 * uses.
 */
#include "machine/weld_symbol_dlg.h"

#include "machine/preset_part_dialog.h"
#include "machine/weld_figures.h"

CWeldSymbolDlg& WeldSymbolDialog() {
    static CWeldSymbolDlg dialog;
    return dialog;
}

CWeldSymbolDlg::CWeldSymbolDlg()
    : CPartDialogOf(Setup{CWeldSymbolCommand::kDialog,
                          &CWeldSymbolCommand::Table(),
                          {std::begin(weld_figures::kKindNames), std::end(weld_figures::kKindNames)},
                          {},
                          PartPreview(CWeldSymbolCommand::kDialog),
                          false,
                          false}) {
    BindNumber(kSize, 0);
}

std::string CWeldSymbolDlg::Stem() const { return weld_figures::StemOf(record_.kind); }

// Index 0 is the number that the constructor binds to kSize.
void CWeldSymbolDlg::ResetFields() { values_[0] = 8; }
