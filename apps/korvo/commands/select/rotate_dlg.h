// "回転": the centre, angle and count of the rotate move and copy in
// parameter mode. One modeless object for the program's life, made on the
// first use and shown when the command takes a base point. It keeps the
// typed shift of the centre, the angle in degrees and the count from one
// use to the next (0, 0, 0 and 1 at first); the count is offered for
// copies only. "対称点表示" shows the shifted centre (the y shift is
// subtracted) and leaves the dialog open; "同一属性 (&1)" (also Enter)
// turns keeping the selection's attributes, "選択属性 (&2)" with the
// current pen's; a count that is not a whole number from 1 to 1,000 or an
// angle of a full turn or more beeps and the dialog stays. "ｷｬﾝｾﾙ", Escape
// and the close box end the command.
#pragma once

#include "select/rotate_command.h"
#include "shared/module_dialog.h"

constexpr UINT kRotateTemplate = 303;
constexpr UINT kRotateMenu = 130;

class CRotateDlg : public CModuleDialogOf<CRotateCommand> {
public:
    static constexpr int kMoveX = 106;
    static constexpr int kMoveY = 139;
    static constexpr int kAngle = 108;
    static constexpr int kCount = 109;

    CRotateDlg();
    static CRotateDlg& Instance();

    // Shown for `command` with the clicked base point (base coordinates).
    int ShowAt(int command, const DPT& base);
    // The payload as the buttons send it (the angle in radians).
    ROTATE_PARAM Record() const;

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;

protected:
    bool ValuesPass(int code) const override;
    int RecordKind(int code) const override;
    std::vector<uint8_t> Payload(int code) const override;
    void ShowValues() override;

private:
    DPT base_{};
    double move_x_ = 0;
    double move_y_ = 0;
    double degrees_ = 0;
    int32_t count_ = 1;
    bool count_typed_ = true;
};

// The command's dialog hooks bound to the dialog and the right-button menu.
void InstallRotateDialog();
