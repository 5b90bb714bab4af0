// "水平／垂直": the distance typed for the horizontal/vertical line command.
// One modeless object for the program's life, made on the command's first
// start and then only shown and hidden; the distance stays for later runs.
// "決定" (also Enter) hands a distance above 0 to the command and keeps the
// dialog up with its text selected for the next one; "ｷｬﾝｾﾙ" (also Escape
// and the title bar's close) ends the command.
#pragma once

#include "drawing/hv_line_command.h"
#include "shared/white_dialog.h"
#include "platform/dialog.h"

constexpr UINT kHvLineTemplate = 204;
constexpr UINT kHvLineMenu = 177;

class CHvLineDlg : public CWhiteDialog {
public:
    static constexpr int kDistanceField = 106;

    CHvLineDlg();
    static CHvLineDlg& Instance();

    void MakeIfNeeded();
    // Shown and brought forward with the distance selected and focused.
    void ShowForInput();
    void HideIfMade();

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    double distance = 1000;

protected:
    void OnDistanceChange();
    void OnDecide();        // "決定" (902)
    void OnCancelButton();  // "ｷｬﾝｾﾙ" (323)
    DECLARE_MESSAGE_MAP()

private:
    bool created_ = false;
    float parsed_ = 0;
};

// The command's hooks bound to the dialog, its right-button menu and the
// pen and layer commands its menu starts.
void InstallHvLineDialog();
