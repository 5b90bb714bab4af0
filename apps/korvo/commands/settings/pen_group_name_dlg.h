// "ペングループ名の設定" (254): a pen group's name, typed in edit 106 (at
// most 255 bytes). The caller fills the name before the modal run and
// reads it after OK.
#pragma once

#include <string>

#include "shared/white_dialog.h"

constexpr UINT kPenGroupNameTemplate = 254;

class CPenGroupNameDlg : public CWhiteDialog {
public:
    static constexpr int kName = 106;
    static constexpr int kNameBytes = 256;

    explicit CPenGroupNameDlg(CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    void SetName(const std::string& name);
    const char* Name() const { return name_; }

private:
    char name_[kNameBytes] = {};
    bool filling_ = false;
};
