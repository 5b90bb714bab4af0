// "配列点": the pitch or division count, point size and shape of the array
// point command. One modeless object for the program's life, its window
// made on first use (and again when the window system took it away); the
// values entered stay for the next start of the command. OK hands the
// values to the command and hides the dialog; "ｷｬﾝｾﾙ" and the title bar's
// close end the command.
#pragma once

#include "drawing/array_point_command.h"
#include "platform/dialog.h"

constexpr UINT kArrayPointTemplate = 421;

class CArrayPointDlg : public CDialog {
public:
    static constexpr int kLabel = 956;
    static constexpr int kAmount = 106;  // pitch (142) or division count (143)
    static constexpr int kSize = 107;
    static constexpr int kShape = 266;

    CArrayPointDlg();
    static CArrayPointDlg& Instance();

    // Made if needed, the command kept and the first field's label and
    // value set for it.
    void Prepare(int id);
    void ShowForInput();
    // 0 when the dialog was never made.
    int HideIfMade();

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    ARRAY_PARAM param{};

protected:
    void OnAmountChange();
    void OnSizeChange();
    void OnShapeChange();
    void OnOkButton();      // "OK" (902)
    void OnCancelButton();  // "ｷｬﾝｾﾙ" (323)
    DECLARE_MESSAGE_MAP()

private:
    // The window is there: made, and not taken away since.
    bool Made() const;

    bool created_ = false;
    int command_ = 0;
    float parsed_ = 0;
};

// The command's dialog hooks bound to the dialog.
void InstallArrayPointDialog();
