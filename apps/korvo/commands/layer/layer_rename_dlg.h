// "レイア名変更" (410), the layer edit's modal dialog for a layer's new name:
// the current name read-only above, the new one below, both starting with
// the current name. The caller checks the new name.
#pragma once

#include "shared/white_dialog.h"

constexpr UINT kLayerRenameTemplate = 410;

class CLayerRenameDlg : public CWhiteDialog {
public:
    static constexpr int kCurrent = 106;
    static constexpr int kNew = 107;
    static constexpr int kNameBytes = 256;

    explicit CLayerRenameDlg(const char* current);

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    // After OK: the new name.
    const char* Name() const { return name_; }

private:
    char current_[kNameBytes] = {};
    char name_[kNameBytes] = {};
};
