// "属性選択": which attributes of a picked figure the current pen takes
// over. The ticks are kept in DATA\ATTR.DAT (five bytes: group, layer,
// colour, line kind, line width; 1 taken over) and offered again next time.
// After IDOK the caller reads CTouchAttrDlg::taken; any other result
// changes nothing.
#pragma once

#include <cstdint>

#include "platform/dialog.h"

constexpr UINT kTouchAttrTemplate = 158;

class CTouchAttrDlg : public CDialog {
public:
    // The switches in the order of the file, and their check boxes.
    enum Attribute { kGroup = 0, kLayer, kColour, kLineKind, kLineWidth, kAttributes };
    static constexpr int kBoxes[kAttributes] = {220, 221, 224, 225, 226};
    static constexpr const char* kFile = "DATA\\ATTR.DAT";

    explicit CTouchAttrDlg(CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;

    // What the last opening loaded, or its OK chose.
    static uint8_t taken[kAttributes];
    // The ticks while the dialog is open.
    uint8_t ticked[kAttributes] = {};

protected:
    void OnBox(UINT id);

    DECLARE_MESSAGE_MAP()
};
