// Dialog 219 "軸": the kind (list 266: the plain shaft, shafts of one, two
// and three steps, the eccentric shaft, keys with one and two rounds),
// L1-L4 (edits 106, 139, 108, 110), W1-W4 (141, 143, 145, 147) and the
// chamfer C (149), the kind enabling those it reads, with the kind's
// picture and its preset DATA\ziku<n>.dat. Every start begins at the plain
// shaft and its preset. Esc ends the command.
#pragma once

#include "machine/preset_part_dialog.h"
#include "machine/shaft_command.h"

class CShaftDlg : public CPresetPartDialogOf<CShaftCommand> {
public:
    static constexpr int kFields[9] = {106, 139, 108, 110, 141, 143, 145, 147, 149};
    CShaftDlg();
};

CShaftDlg& ShaftDialog();
