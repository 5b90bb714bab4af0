// "配筋記号" (370): the mark's symbol, bar diameter, count, the centre
// spacing of the abbreviated display, and the text's size and font. One
// object for the program's life; the values stay across commands. "OK"
// hands them to the module as code 902; "ｷｬﾝｾﾙ" releases the command. A
// text longer than its 9 characters is refused with a beep, not cut; a
// count that is no whole number of bars keeps the last one.
#pragma once

#include <string>
#include <vector>

#include "rebar/rebar_mark_command.h"
#include "rebar/rebar_mark_records.h"
#include "shared/module_dialog.h"

class CRebarMarkDlg : public CModuleDialogOf<CRebarMarkCommand> {
public:
    static constexpr int kSymbol = 106;
    static constexpr int kCount = 107;
    static constexpr int kTextHeight = 108;
    static constexpr int kTextWidth = 109;
    static constexpr int kSpacing = 110;
    static constexpr int kAbbreviated = 220;
    static constexpr int kDiameter = 266;
    static constexpr int kFont = 268;

    CRebarMarkDlg();
    static CRebarMarkDlg& Instance();

    std::string symbol = "S1";
    std::string diameter = "D10";
    std::string spacing;
    bool abbreviated = false;
    int32_t count = 10;
    double text_height = 2.0;
    double text_width = 2.0;
    int16_t font = 0;

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

protected:
    std::vector<uint8_t> Payload(int code) const override;
    bool ValuesPass(int code) const override;
    void ShowValues() override;

private:
    // The text of edit (or list) `id` into *field when it fits 9 bytes;
    // otherwise a beep and the field as it was.
    void TakeText(int id, std::string* field);
};
