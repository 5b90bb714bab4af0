// Dialog 270 "仕上げ記号": the kind chosen with the spin 277 (its number
// shown as "n/12" in 957), the size (106, default 10), with the kind's
// picture. Every start begins at kind 1 and size 10; the decide writes the
// kind's preset DATA\siage<n>.dat (80 bytes: the size, then zeros), which
// nothing reads. Esc ends the command.
#pragma once

#include "machine/finish_symbol_command.h"
#include "machine/part_dialog.h"
#include "machine/part_presets.h"

class CFinishSymbolDlg : public CPartDialogOf<CFinishSymbolCommand> {
public:
    static constexpr int kSize = 106;
    static constexpr int kSpin = 277;
    static constexpr int kLabel = 957;

    CFinishSymbolDlg();
    std::string Stem() const override;
    // Kind `n` (1-12) chosen, as the spin chooses it.
    void ChooseNumber(int n);
    void OnVScroll(UINT code, UINT position, CScrollBar* bar);
    static const part_presets::Layout& PresetLayout();

protected:
    void ResetFields() override;
    void BeforeSend() override;
    DECLARE_MESSAGE_MAP()
};

CFinishSymbolDlg& FinishSymbolDialog();
