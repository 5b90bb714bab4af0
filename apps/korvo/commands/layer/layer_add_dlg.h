// "レイア追加" (409), the layer edit's modal dialog for a new layer: its
// name and where it goes among the working layers (at the top, at the
// bottom, before or after the picked layer; the last two only when a layer
// is picked). The four boxes act as one group of radio buttons.
#pragma once

#include "shared/white_dialog.h"

constexpr UINT kLayerAddTemplate = 409;

class CLayerAddDlg : public CWhiteDialog {
public:
    static constexpr int kName = 106;
    static constexpr int kTop = 220;
    static constexpr int kBottom = 221;
    static constexpr int kBefore = 222;
    static constexpr int kAfter = 223;
    static constexpr int kNameBytes = 256;

    enum Mode { kAtTop = 0, kAtBottom = 1, kBeforePicked = 2, kAfterPicked = 3 };

    // `count` working layers; `picked` the picked layer, -1 for none.
    CLayerAddDlg(int count, int picked);

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // An empty name keeps the dialog open without a word.
    void OnOK() override;

    // After OK: the name typed, the mode chosen and the position in the
    // working layers the new layer takes.
    const char* Name() const { return name_; }
    int ChosenMode() const { return mode_; }
    int Position() const { return position_; }

private:
    void Choose(int box);

    int count_;
    int picked_;
    char name_[kNameBytes] = {};
    int mode_ = kAtBottom;
    int position_ = 0;
};
