// "点対称": the symmetry point of the point-symmetry move and copy in
// parameter mode. One modeless object for the program's life, made on the
// first use and shown when the command takes a point. It keeps the typed
// x and y shifts from one use to the next (0 at first). "対称点表示" shows
// the shifted point (the y shift is subtracted) and leaves the dialog
// open; "同一属性 (&1)" (also Enter) commits keeping the selection's
// attributes, "選択属性 (&2)" with the current pen's; "ｷｬﾝｾﾙ", Escape and
// the close box end the command.
#pragma once

#include "edit/point_symmetry_command.h"
#include "shared/module_dialog.h"

constexpr UINT kPointSymmetryTemplate = 302;

class CPointSymmetryDlg : public CModuleDialogOf<CPointSymmetryCommand> {
public:
    static constexpr int kXShift = 106;
    static constexpr int kYShift = 139;
    static constexpr int kShowPoint = CPointSymmetryCommand::kShowPoint;
    static constexpr int kSameAttributes = CPointSymmetryCommand::kSameAttributes;
    static constexpr int kPenAttributes = CPointSymmetryCommand::kPenAttributes;

    CPointSymmetryDlg();
    static CPointSymmetryDlg& Instance();

    // Shown for `command` with the clicked point (base coordinates).
    int ShowAt(int command, const DPT& point);
    // The payload as the buttons send it.
    SYMMETRY_PARAM Record() const;

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;

protected:
    bool ValuesPass(int code) const override;
    int RecordKind(int code) const override;
    std::vector<uint8_t> Payload(int code) const override;

private:
    DPT point_{};
    double x_shift_ = 0;
    double y_shift_ = 0;
};

// The command's dialog hooks bound to the dialog and the right-button menu.
void InstallPointSymmetryDialog();
