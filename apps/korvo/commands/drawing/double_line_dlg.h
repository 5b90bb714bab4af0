// "二重線": the width of the double line command. One modeless object for
// the program's life, made on first use; the width typed stays for the next
// start of the command. OK hands a width greater than 0 to the command and
// hides the dialog (anything else beeps and keeps it open); "ｷｬﾝｾﾙ", Escape
// and the title bar's close end the command.
#pragma once

#include "drawing/double_line_command.h"
#include "shared/white_dialog.h"
#include "platform/dialog.h"

constexpr UINT kDoubleLineTemplate = 218;

class CDoubleLineDlg : public CWhiteDialog {
public:
    static constexpr int kWidthField = 106;

    CDoubleLineDlg();
    static CDoubleLineDlg& Instance();

    // Made if needed, shown, its field's text selected and focused.
    void ShowForInput();
    // 0 when the dialog was never made.
    int HideIfMade();

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    double width = CDoubleLineCommand::kDefaultWidth;

protected:
    void OnWidthChange();
    void OnOkButton();      // "OK" (902)
    void OnCancelButton();  // "ｷｬﾝｾﾙ" (323)
    DECLARE_MESSAGE_MAP()

private:
    bool Made() const { return created_ && IsWindow(GetSafeHwnd()); }

    bool created_ = false;
    float parsed_ = 0;
};

class CConstraintBar;
// The command's own constraint bar (made on its first setup).
CConstraintBar& DoubleLineConstraintBar();
void InstallDoubleLineBar();

// The command's dialog hooks bound to the dialog and its constraint bar.
void InstallDoubleLineDialog();
