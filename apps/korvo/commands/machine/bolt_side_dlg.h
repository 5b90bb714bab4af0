// Dialog 214 "ボルト／ネジ 側面図" (CBoltSideDlg): the kind (list 266), its
// lengths L1-L4 (106, 109, 107, 111) and widths W1-W3 (108, 110, 112), the
// nut check box (220) and the grip length (139), with the kind's picture.
// Each kind has its preset DATA\<stem>.dat, the ten doubles from L1 on (80
// bytes, taken only whole and finite), read when the kind is chosen and
// written by a decide that passes. With the nut ticked the decide runs the
// nut dialog (216) modally and sends its record after the bolt's; a nut
// dialog given up sends the bolt without a nut and the box stays ticked.
#pragma once

#include <string>

#include "machine/bolt_side_command.h"
#include "machine/part_dialog.h"

class CBoltSideDlg : public CPartDialogOf<CBoltSideCommand> {
public:
    static constexpr int kL1 = 106;
    static constexpr int kL2 = 109;
    static constexpr int kL3 = 107;
    static constexpr int kL4 = 111;
    static constexpr int kW1 = 108;
    static constexpr int kW2 = 110;
    static constexpr int kW3 = 112;
    static constexpr int kGrip = 139;
    static constexpr int kWithNut = 220;
    static constexpr size_t kPresetBytes = 80;

    CBoltSideDlg();

    std::string Stem() const override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    // The preset of `stem` into `values` (ten doubles): false, `values` as
    // they were, when there is none or it is not exactly 80 bytes of
    // finite numbers (`damaged` then says so).
    static bool ReadPreset(const std::string& stem, double values[10], bool* damaged);

protected:
    void ResetFields() override;
    void KindChanged() override;
    bool ValuesPass(int code) const override;
    void BeforeSend() override;
    std::vector<uint8_t> Payload(int code) const override;

private:
    int Kind() const;
    void LoadPreset();
    void ToggleNut();
    void EnableNutFields();

    // The nut dialog's record of this decide, when it was confirmed.
    B_PART nut_{};
    bool nut_taken_ = false;
};

CBoltSideDlg& BoltSideDialog();
