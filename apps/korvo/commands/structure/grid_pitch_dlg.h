// The pitch dialog (330) of the grid commands: one pitch, above 0, to
// insert after an axis (601, caption "挿入") or to put in place of an
// axis's pitch (602, caption "変更"). The module keeps one for the
// program's life.
#pragma once

#include "shared/module_dialog.h"
#include "structure/grid_line_command.h"

constexpr UINT kGridPitchTemplate = 330;

class CGridPitchDlg : public CModuleDialogOf<CGridLineCommand> {
public:
    static constexpr int kPitch = 106;

    CGridPitchDlg();

    // Shown for command `id` with its caption.
    int SetFor(int id);
    // The pitch shown, the dialog in front.
    int LoadPitch(double pitch);
    double Pitch() const { return pitch_; }

    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

protected:
    bool ValuesPass(int code) const override;

private:
    void Decide();
    double pitch_ = 0;
};
