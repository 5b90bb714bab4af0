// Dialog 269 "Vプーリ": the belt count (edit 106, shown whole), W1, W2, W3
// (139, 108, 110), H1, H2 (141, 143), the picture DATA\V-puri.zem and the
// preset DATA\V-puri.dat, read again at every start. A count above twelve
// beeps at the decide. Esc ends the command.
#pragma once

#include "machine/preset_part_dialog.h"
#include "machine/pulley_command.h"

class CPulleyDlg : public CPresetPartDialogOf<CPulleyCommand> {
public:
    static constexpr int kFields[6] = {106, 139, 108, 110, 141, 143};
    CPulleyDlg();

protected:
    void ShowField(int k) override;
    void ShowValues() override { ShowField(0); }
};

CPulleyDlg& PulleyDialog();
