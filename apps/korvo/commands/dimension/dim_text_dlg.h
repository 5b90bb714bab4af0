// "寸法文字変更" (247), the modeless dialog of the dimension value change
// (509): the text width and height of the picked dimension's value (paper
// millimetres), the value text itself and its font. One object for the
// program's life; its window is made at the first show and then only
// shown and hidden. OK (also Enter) hands the edited record and the font's
// name to the module; ｷｬﾝｾﾙ (also Esc and the close box) tells it to end.
//
// A size whose text is not a number keeps that field's own last value; a
// size not above 0, or a value text longer than a dimension's text item
// (19 bytes), is refused with a beep and the dialog stays open.
#pragma once

#include <string>

#include "dimension/dim_change_command.h"
#include "records/annotation.h"
#include "shared/module_dialog.h"

constexpr UINT kDimTextTemplate = 247;

class CDimTextDlg : public CModuleDialogOf<CDimChangeCommand> {
public:
    static constexpr int kTextWidth = 106, kTextHeight = 107, kValue = 108, kFont = 266;
    static constexpr int kFontNameBytes = 256;

    CDimTextDlg();
    static CDimTextDlg& Instance();

    // Shown for the value change with a picked dimension's record (lengths
    // in paper millimetres) and the name of its value's font. 1; 0 when
    // the window cannot be made.
    int ShowForChange(const MEASURE& record);
    // 0 when the window was never made; 0 hides, 1 shows. 1 otherwise.
    int ShowHide(int mode) { return Show(mode); }

    // What the dialog holds, for its tests.
    const MEASURE& Record() const { return text_msr_; }
    const std::string& FontName() const { return font_name_; }
    const DDE_BUF& LastSent() const { return last_sent_; }

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

protected:
    bool ValuesPass(int code) const override;
    std::vector<uint8_t> Payload(int code) const override;
    void ShowValues() override;
    int Deliver(DDE_BUF* record) override;

private:
    void FillFonts();
    void OnFont();

    MEASURE text_msr_{};
    double text_width_ = 0;
    double text_height_ = 0;
    std::string value_;
    std::string font_name_;
    bool filling_ = false;
    DDE_BUF last_sent_{};
};
