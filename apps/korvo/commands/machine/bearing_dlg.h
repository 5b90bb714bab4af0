// Dialog 274 "軸受け": the kind (list 266, eleven bearings), L1, L2, L3
// (edits 106, 139, 108), R1 (110), W1-W4 (141, 143, 145, 147), R2 (149) and
// L4 (151), the kind enabling those it reads (W4 never), with the kind's
// picture and its preset DATA\zikuuke<n>.dat. Every start begins at the
// deep-groove ball bearing and its preset. Esc ends the command.
#pragma once

#include "machine/bearing_command.h"
#include "machine/preset_part_dialog.h"

class CBearingDlg : public CPresetPartDialogOf<CBearingCommand> {
public:
    static constexpr int kFields[10] = {106, 139, 108, 110, 141, 143, 145, 147, 149, 151};
    CBearingDlg();
};

CBearingDlg& BearingDialog();
