// Dialog 272 "タップ孔": L1, L2, L3, L4 (edits 106, 139, 108, 110) and W1, W2
// (141, 143), the hole's picture DATA\tatsup.zem and its preset
// DATA\tatsup.dat, read again at every start. Esc ends the command.
#pragma once

#include "machine/preset_part_dialog.h"
#include "machine/tapped_hole_command.h"

class CTappedHoleDlg : public CPresetPartDialogOf<CTappedHoleCommand> {
public:
    static constexpr int kFields[6] = {106, 139, 108, 110, 141, 143};
    CTappedHoleDlg();
};

CTappedHoleDlg& TappedHoleDialog();
