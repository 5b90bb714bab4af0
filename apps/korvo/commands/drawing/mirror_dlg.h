// "鏡像": the parameters of the mirror command's symmetry line. One
// modeless object for the program's life, made on first use and shown when
// the command takes a base point in parameter mode. The axis passes the
// base point moved by the offsets (移動量 x, y) at the inclination (傾き,
// degrees). "対称線表示" shows the line, "同一属性" (also Enter) and
// "選択属性" mirror the selection about it, "ｷｬﾝｾﾙ", Escape and the title
// bar's close end the command. Offsets and inclination stay for the next
// use.
#pragma once

#include "drawing/mirror_command.h"
#include "shared/white_dialog.h"
#include "platform/dialog.h"

constexpr UINT kMirrorTemplate = 301;

class CMirrorDlg : public CWhiteDialog {
public:
    static constexpr int kOffsetX = 106;
    static constexpr int kOffsetY = 139;
    static constexpr int kInclination = 108;

    CMirrorDlg();
    static CMirrorDlg& Instance();

    // Made if needed; the base point (base coordinates) of command `id`
    // taken, the dialog shown, its first field selected and focused.
    void ShowForBase(int id, const DPT& base);
    // 0 when the dialog was never made.
    int HideIfMade();

    // The record of button `code` (121, 901 or 902) to the command: the
    // seven values with the axis point computed and the inclination in
    // radians.
    DDE_BUF ParameterRecord(int code) const;

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    // Base x, base y, offset x, offset y, axis x, axis y, inclination (degrees).
    double param[7] = {};

protected:
    void OnOffsetXChange();
    void OnOffsetYChange();
    void OnInclinationChange();
    void OnShowAxis();       // "対称線表示" (121)
    void OnSameAttributes(); // "同一属性" (901)
    void OnPenAttributes();  // "選択属性" (902)
    void OnCancelButton();   // "ｷｬﾝｾﾙ" (323)
    DECLARE_MESSAGE_MAP()

private:
    bool Made() const { return created_ && IsWindow(GetSafeHwnd()); }
    void Send(const DDE_BUF& record);
    void FocusFirstField();
    void Commit(int code);

    bool created_ = false;
    int command_ = 250;
    float parsed_ = 0;
};

// The command's dialog hooks bound to the dialog.
void InstallMirrorDialog();
