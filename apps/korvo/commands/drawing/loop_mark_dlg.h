// "閉ループ・マーク": the pitch, point size and point shape of the
// closed-loop marks. One modeless object for the program's life, made on
// first use; the values entered stay for the next start of the command.
// OK hands them to the command and hides the dialog when the pitch (and for
// 140 the size) is above 0; "ｷｬﾝｾﾙ", Esc and the title bar's close end the
// command.
#pragma once

#include "drawing/loop_mark_command.h"
#include "shared/white_dialog.h"
#include "platform/dialog.h"

constexpr UINT kLoopMarkTemplate = 404;
constexpr UINT kLoopMarkMenu = 406;

class CLoopMarkDlg : public CWhiteDialog {
public:
    static constexpr int kPitch = 107;
    static constexpr int kSize = 106;
    static constexpr int kShape = 266;

    CLoopMarkDlg();
    static CLoopMarkDlg& Instance();

    // Made if needed, the command kept, shown with the pitch selected; the
    // size and shape offered for 140 only.
    void Prepare(int id);
    void HideIfMade();

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    LOOPMARK_PARAM param{10.0, 1.0, 3};

protected:
    void OnPitchChange();
    void OnSizeChange();
    void OnShapeChange();
    void OnOkButton();  // "OK" (902)
    DECLARE_MESSAGE_MAP()

private:

    bool created_ = false;
    int command_ = 0;
    float parsed_ = 0;
};

// The command's hooks bound to the dialog, its right-button menu and the
// pen and layer commands its menu starts.
void InstallLoopMarkDialog();
