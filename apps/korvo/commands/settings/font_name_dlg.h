// The name a font is registered under, asked by the font page when a font
// is added: dialog 169, "フォント名を付ける", one edit holding the name. The
// caller puts the proposed name into `name` and runs the dialog; on OK the
// name is there. It takes the program's dialog colours.
#pragma once

#include "shared/white_dialog.h"

constexpr UINT kFontNameTemplate = 169;

class CFontNameDlg : public CWhiteDialog {
public:
    static constexpr int kName = 106;
    static constexpr int kNameBytes = 360;

    CFontNameDlg();

    BOOL OnInitDialog() override;

    // Zero-ended; at most kNameBytes - 1 bytes of the edit's text.
    char name[kNameBytes] = {};

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
};
