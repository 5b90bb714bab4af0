// "２辺指定": the two lengths of the two-side-length command. One modeless
// object for the program's life, made on first use; the lengths typed stay
// for the next start. OK hands both lengths to the command (which hides
// the dialog); "ｷｬﾝｾﾙ" and Escape end the command.
#pragma once

#include "shared/white_dialog.h"
#include "platform/dialog.h"
#include "drawing/two_side_length_command.h"

constexpr UINT kTwoSideLengthTemplate = 239;

class CTwoSideLengthDlg : public CWhiteDialog {
public:
    static constexpr int kSide1Field = 106;
    static constexpr int kSide2Field = 139;

    CTwoSideLengthDlg();
    static CTwoSideLengthDlg& Instance();

    // Made if needed, kept for command `id`, shown, the first field's text
    // selected and focused.
    void ShowForInput(int id);
    // 0 when the dialog was never made.
    int HideIfMade();

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    double side1 = CTwoSideLengthCommand::kDefaultSide1;
    double side2 = CTwoSideLengthCommand::kDefaultSide2;

protected:
    void OnSide1Change();
    void OnSide2Change();
    void OnOkButton();      // "OK" (902)
    void OnCancelButton();  // "ｷｬﾝｾﾙ" (323)
    DECLARE_MESSAGE_MAP()

private:
    bool Made() const { return created_ && IsWindow(GetSafeHwnd()); }

    bool created_ = false;
    int command_ = CTwoSideLengthCommand::kCommand;
    float parsed_ = 0;
};

// The command's dialog hooks bound to the dialog.
void InstallTwoSideLengthDialog();
