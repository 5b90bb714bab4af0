// "旗上げ" (407), the dialog of flag labels: arrowhead kind and size,
// character size and spacing, font and the two texts. Made once and kept
// with its values for the program's run. "決定" (also Enter) hands the
// values to the command when the character width and height are above 0
// and text 1 is not empty, else beeps and stays; "ｷｬﾝｾﾙ", Esc and the close
// box end the command.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "shape/flag_label_command.h"
#include "shared/module_dialog.h"

constexpr UINT kFlagLabelTemplate = 407;

// The arrowhead choices and their kinds.
struct FlagArrowChoice {
    const char* name;
    uint8_t kind;
};
extern const FlagArrowChoice kFlagArrowChoices[4];

class CFlagLabelDlg : public CModuleDialogOf<CFlagLabelCommand> {
public:
    static constexpr int kArrowKind = 267;
    static constexpr int kArrowSize = 141;
    static constexpr int kWidth = 106;
    static constexpr int kHeight = 139;
    static constexpr int kSpacing = 110;
    static constexpr int kText1 = 108;
    static constexpr int kText2 = 109;
    static constexpr int kFont = 268;

    CFlagLabelDlg();
    static CFlagLabelDlg& Instance();

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    FLAG_PARAM Values() const;

    uint8_t arrow_kind = 0;
    double width = 3.0;
    double height = 3.0;
    double spacing = 0.0;
    double arrow_size = 1.0;
    std::string font;
    std::string text1;
    std::string text2;

protected:
    bool ValuesPass(int code) const override;
    std::vector<uint8_t> Payload(int code) const override;
    void ShowValues() override;
};

void InstallFlagLabelDialog();
