// "４重線": the parameters of the four-line pattern (271): for each of four
// line sets a pitch, an angle, a colour, a line kind and a line width, and
// the size flag (0 原寸, 1 印刷サイズ: the reverse of the other pattern
// dialogs). Modal; kept whole in "DATA\hch_4line.dat". OK checks nothing:
// the generator makes nothing of a pitch of 0 or less.
#pragma once

#include "hatch/hatch_pattern_files.h"
#include "hatch/hatch_records.h"
#include "shared/white_dialog.h"

constexpr UINT kHatchFourLineTemplate = 354;

class CHatchFourLineDlg : public CWhiteDialog {
public:
    static constexpr int kActualSize = 220;
    static constexpr int kPrintSize = 221;
    // Per set: pitch and angle edits, colour and line-kind lists, width
    // slider and its label.
    static constexpr int kPitch[4] = {106, 108, 110, 112};
    static constexpr int kAngle[4] = {107, 109, 111, 113};
    static constexpr int kColour[4] = {266, 268, 270, 273};
    static constexpr int kLineKind[4] = {267, 269, 271, 274};
    static constexpr int kWidth[4] = {264, 265, 272, 275};
    static constexpr int kWidthLabel[4] = {965, 966, 967, 968};

    static constexpr int kColours = 16;
    static const char* const kColourNames[kColours];
    static const char* const kLineKindNames[hatch_files::kLineKinds];

    CHatchFourLineDlg();

    // The index of a colour in the lists, 0 for a colour not in them.
    static int ColorToIndex(COLORREF colour);
    // The colour of an item's text; black for a text that names none.
    static COLORREF ColorFromName(const char* name);
    // The label of width number `width`: its millimetres from the drawing
    // table followed by "mm"; empty for a number outside 1-10.
    static std::string WidthLabel(int width);

    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    // Kind 271, the size flag and four sets into the own block, which then
    // replaces the whole target block.
    void ApplyTo(B_HATCH* block);

    int Flag() const { return flag_; }
    const B_HATCH_4LINE& Own() const { return block_; }

protected:
    void OnHScroll(UINT code, UINT pos, CScrollBar* bar);
    DECLARE_MESSAGE_MAP()

private:
    void ShowFlag();
    void SliderMoved(int set);
    LINE_SET Set(int k) const;
    void PutSet(int k, const LINE_SET& set);

    int flag_ = 0;
    B_HATCH_4LINE block_{};
};
