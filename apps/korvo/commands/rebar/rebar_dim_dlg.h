// "配筋寸法" (372): the parameters of the bar dimension (count and pitch,
// the arrow heads with a picture of the chosen kind, the extension lines,
// the text's size and font). One object for the program's life; the
// values stay across commands. "OK" hands them to the module as code 902;
// "ｷｬﾝｾﾙ" releases the command. A count that is not a whole number of bars
// keeps the last one.
#pragma once

#include <string>
#include <vector>

#include "rebar/rebar_dim_command.h"
#include "rebar/rebar_dim_records.h"
#include "shared/module_dialog.h"

class CRebarDimDlg : public CModuleDialogOf<CRebarDimCommand> {
public:
    static constexpr int kPitch = 106;
    static constexpr int kCount = 107;
    static constexpr int kTextHeight = 108;
    static constexpr int kTextWidth = 109;
    static constexpr int kEndSize = 110;
    static constexpr int kGap = 111;
    static constexpr int kOvershoot = 139;
    static constexpr int kExtLength = 142;
    static constexpr int kShowExt1 = 221;
    static constexpr int kShowExt2 = 222;
    static constexpr int kFixedExt = 224;
    static constexpr int kFont = 266;
    static constexpr int kArrowKind = 267;
    static constexpr int kArrowDir = 268;
    static constexpr int kPreview = 956;
    static constexpr int kArrowKinds = 11;

    CRebarDimDlg();
    static CRebarDimDlg& Instance();

    // The part drawing of arrow kind 1-11 in the DATA folder; empty for
    // any other.
    static std::string ArrowPicture(int kind);

    uint8_t arrow_kind = 1;
    uint8_t arrow_dir = 0;  // inward until chosen
    uint8_t show_ext1 = 1;
    uint8_t show_ext2 = 1;
    uint8_t fixed_ext = 1;
    double gap = 0;
    double overshoot = 0;
    double end_size = 0;
    double ext_len = 0;
    double pitch = 150;
    int32_t count = 32;
    double text_height = 0;
    double text_width = 0;
    int16_t font = 0;

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

protected:
    std::vector<uint8_t> Payload(int code) const override;
    bool ValuesPass(int code) const override;
    void ShowValues() override;
    void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    void Enable();
};
