// Dialog 273 "ピン": the pin's kind (list 266) and its values L1, L2, L3,
// L4, R, W1-W4 (edits 106, 139, 108, 149, 110, 141, 143, 145, 147), the
// kind enabling those it uses, with the kind's picture and its preset
// DATA\pin<n>.dat (80 bytes: the ten values). Every start begins at the
// parallel pin and its preset; the decide writes the kind's preset. Esc
// ends the command.
#pragma once

#include "machine/part_dialog.h"
#include "machine/part_presets.h"
#include "machine/pin_command.h"

class CPinDlg : public CPartDialogOf<CPinCommand> {
public:
    // The edits of L1, L2, L3, R, W1, W2, W3, W4, L4 (values 0-8).
    static constexpr int kFields[9] = {106, 139, 108, 110, 141, 143, 145, 147, 149};

    CPinDlg();
    std::string Stem() const override;
    static const part_presets::Layout& PresetLayout();

protected:
    void ResetFields() override;
    void KindChanged() override;
    void BeforeSend() override;

private:
    bool defaults_given_ = false;
};

CPinDlg& PinDialog();
