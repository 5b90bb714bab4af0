// "通り芯" (322), the grid dialog of 600 (a new grid) and 604 (a picked
// grid): the font of the dimension texts, the separators, the angle in
// degrees, the sizes of the axis signs and dimension lines, and the X and
// Y pitch lists with the side of each direction's signs. Its decide
// (902, Enter) sends the whole record with the angle in radians and the
// font name, named 600 for both commands; its cancel (323, Esc, the close
// box) ends the command. The module keeps one for the program's life.
#pragma once

#include <string>
#include <vector>

#include "records/structural.h"
#include "shared/module_dialog.h"
#include "structure/grid_line_command.h"

constexpr UINT kGridLineTemplate = 322;

class CGridLineDlg : public CModuleDialogOf<CGridLineCommand> {
public:
    static constexpr int kFont = 266;
    static constexpr int kSeparators = 225;
    static constexpr int kAngle = 145;
    static constexpr int kSignSize = 147;
    static constexpr int kDimension1 = 113;
    static constexpr int kDimension2 = 115;
    static constexpr int kXPitch = 106;
    static constexpr int kXList = 270;
    static constexpr int kXAdd = 212, kXDelete = 214, kXChange = 213;
    static constexpr int kXSides[3] = {220, 221, 222};
    static constexpr int kYPitch = 139;
    static constexpr int kYList = 3210;
    static constexpr int kYAdd = 217, kYDelete = 218, kYChange = 215;
    static constexpr int kYSides[3] = {223, 224, 226};
    static constexpr int kSideFirst = 956;  // 956 below / left, 957 above / right, 958 both

    CGridLineDlg();

    // Made hidden the first time, its font list filled.
    int OpenDialog();
    // The defaults for command `id` (600 or 604), the font kept; shown
    // when `show`.
    int InitFor(int id, bool show);
    // A picked grid's parameters (the angle in degrees) for 604, shown.
    int LoadGrid(const B_STREET& param);
    // The record as the decide would send it (the angle in radians).
    B_STREET Record() const;
    int Serving() const { return serving_; }
    const std::vector<double>& Pitches(bool x) const { return x ? x_ : y_; }
    const char* Font() const { return font_; }

    // The list buttons and check boxes, as the user presses them.
    void AddPitch(bool x);
    void DeletePitch(bool x);
    void ChangePitch(bool x);
    void SetSide(bool x, int side);

    // A pitch list line: "1～2  3000" for pitch i = 0.
    static std::string PitchLine(int i, double pitch);

    // The decide: refused with a beep while the record makes no grid (the
    // dialog stays); else the dialog hidden first, then the record sent, so
    // that a module that refuses it can show the dialog again. 1 sent.
    int Decide();

    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

protected:
    bool ValuesPass(int code) const override;
    std::vector<uint8_t> Payload(int code) const override;
    void ShowValues() override;

private:
    void Defaults();
    void FillList(bool x);

    int serving_ = CGridLineCommand::kCreate;
    B_STREET kept_{};  // the picked grid's group, layer, colour and origin
    double angle_ = 0, sign_ = 5, dim1_ = 10, dim2_ = 10;
    double pending_x_ = 0, pending_y_ = 0;
    std::vector<double> x_, y_;
    int32_t x_side_ = kSideFirst, y_side_ = kSideFirst;
    uint8_t separators_ = 1;
    char font_[CGridLineCommand::kFontBytes] = {};
};
