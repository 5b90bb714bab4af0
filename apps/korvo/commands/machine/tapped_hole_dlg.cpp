/*
 * Describes the tapped hole's dialog to its preset base, and builds the single instance on the
 * first call for it.
 */
#include "machine/tapped_hole_dlg.h"

#include "machine/tapped_hole_figures.h"

namespace {

// The hole has one kind, so the kind passed in is ignored.
std::string OwnStem(const char*) { return tapped_hole_figures::kStem; }

}  // namespace

CTappedHoleDlg& TappedHoleDialog() {
    static CTappedHoleDlg dialog;
    return dialog;
}

CTappedHoleDlg::CTappedHoleDlg()
    : CPresetPartDialogOf(Setup{CTappedHoleCommand::kDialog, &CTappedHoleCommand::Table(),
                                {tapped_hole_figures::kPartName}, {}, PartPreview(CTappedHoleCommand::kDialog), true,
                                true},
                          {std::begin(kFields), std::end(kFields)}, Kinds{OwnStem, nullptr}) {}
