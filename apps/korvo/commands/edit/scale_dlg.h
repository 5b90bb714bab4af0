// The scale change's dialog, titled "拡大" or "縮小" after the command. One
// modeless object for the program's life, made on the first use and shown
// afresh at every base point: the spin at 0 and the step at 1. Each click
// of the spin sends a step up or down with the typed step and shows the
// factor the command then applies ("1/" before it when reducing); a step
// that is not above 0 is refused with a beep. "決定 (&D)" (also Enter)
// commits; "キャンセル", Escape and the close box end the command.
#pragma once

#include <string>

#include "edit/scale_command.h"
#include "shared/module_dialog.h"

constexpr UINT kScaleTemplate = 311;

class CScaleDlg : public CModuleDialogOf<CScaleCommand> {
public:
    static constexpr int kFactorText = 13;
    static constexpr int kSpin = 277;
    static constexpr int kStep = 106;

    CScaleDlg();
    static CScaleDlg& Instance();

    // Shown afresh for `command` (304 or 305).
    int ShowAfresh(int command);
    // The factor as static 13 shows it.
    std::string FactorText() const;

    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnHScroll(UINT code, UINT position, CScrollBar* bar);

protected:
    int RecordKind(int code) const override;
    void ShowValues() override;

    DECLARE_MESSAGE_MAP()

private:
    double step_ = 1;
    int position_ = 0;  // the spin's position last seen
};

// The command's dialog hooks bound to the dialog and the right-button menu.
void InstallScaleDialog();
