// "ペン設定": the pen palette's window, one per process, made on the first
// start of 310 and afterwards only shown and hidden. It edits a copy of
// the current pen; "更新 (&D)" (or Enter) hands the copy to the pen
// palette command as its pen record, "ｷｬﾝｾﾙ" and the close box hide it
// without applying anything.
#pragma once

#include <string>

#include "pen_palette_command.h"
#include "platform/dialog.h"

constexpr UINT kPenPaletteTemplate = 282;

class CPenPaletteDlg : public CDialog {
public:
    static constexpr int kApply = 902;
    static constexpr int kHide = 323;
    static constexpr int kMoreColours = 18;
    static constexpr int kWidth = 264;
    static constexpr int kWidthText = 975;
    static constexpr int kGroups = 266;
    static constexpr int kLayers = 267;
    static constexpr int kLineKinds = 268;
    static constexpr int kCurrentColour = 956;
    static constexpr int kFirstSwatch = 957;  // 957-972, the colours of CPenSpec::kBarColours
    static constexpr int kSwatches = 16;

    CPenPaletteDlg();
    static CPenPaletteDlg& Instance();

    // Made if needed, the width text of the current pen set, shown and
    // filled from CPenSpec::hfig.
    void CreateOnce();
    void ShowPalette();
    void FillControls();
    // 0 when the window was never made.
    int HideIfMade();
    // The window exists (made on the first start, kept until the end).
    bool Made() const { return GetSafeHwnd() != 0; }

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    // White controls unless grey dialogs are set.
    HBRUSH OnCtlColor(CDC* dc, CWnd* control, UINT kind) override;

    const H_FIG& Pen() const { return pen_; }
    // "w.wmm": the drawing table's width of line width `width` (1-10) with
    // the palette's decimals.
    std::string WidthText(int width) const;

protected:
    void OnPaint();
    void OnLButtonDown(UINT flags, CPoint point);
    void OnHScroll(UINT code, UINT pos, CScrollBar* bar);
    void OnMoreColours();
    void OnApplyButton();
    void OnHideButton();
    void OnGroupChange();
    void OnLayerChange();
    void OnLineKindChange();
    DECLARE_MESSAGE_MAP()

private:
    void ShowCurrentColour();
    int Selection(int id) const;

    int group_ = 0;
    int layer_ = 0;
    int decimals_ = 1;
    H_FIG pen_{};
};

// The module registered with the dispatcher and its palette hooks bound to
// this window.
void InstallPenPalette();
