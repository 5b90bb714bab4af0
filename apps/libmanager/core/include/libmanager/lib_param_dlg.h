// The placement parameter dialog (template 111, "パラメータ設定"): how a
// library part called into the main program is placed there: rotation
// angle (degrees), coordinate group, layer, colour, size or scale, offset
// and base point. It edits a copy of the placement block; OK copies it
// back, Cancel leaves the block as it was.
//
// On opening it takes the main program's groups and layers from the
// hand-over file "TEMP\_table.dat", through the reader that checks it
// whole, so that the lists offer the main program's groups and layers; a
// file that is missing or refused leaves the tables as they were.
#pragma once

#include <string>

#include "platform/dialog.h"
#include "records/library_exchange.h"

namespace libmanager {

// The base point of reference button `cell` (956-964, rows from the top,
// columns from the left) on the rectangle with corners (x1, y1), (x2, y2);
// the middle for any other id.
DPT ReferencePoint(int32_t cell, const DPT& corner1, const DPT& corner2);

// The entry of group `index` in the group list: its number, "  1/", the
// reciprocal of its x scale and of its y scale with one decimal.
std::string GroupEntry(int index, double scale_x, double scale_y);

class CLibParamDlg : public CDialog {
public:
    static constexpr UINT kTemplate = 111;
    enum : int {
        kAngle = 933,
        kGroupSwitch = 19,
        kGroupList = 1001,
        kLayerSwitch = 998,
        kLayerList = 1002,
        kColourSwitch = 1006,
        kChosenColour = 875,
        kOtherColour = 1016,
        kSizeSwitch = 37,
        kSizeX = 923,
        kSizeY = 924,
        kScaleSwitch = 13,
        kScaleX = 910,
        kScaleY = 912,
        kOffsetX = 925,
        kOffsetY = 926,
        kFirstReference = 956,
        kLastReference = 964,
    };
    // The palette swatches, in the order of the settings palette's colours.
    static const int kSwatches[16];

    // `block` is the placement block edited; its sizes hold the part's
    // width and height. `corner1` and `corner2` are the corners of the
    // part's outside rectangle, which the base point is taken on; numbers
    // are shown with `decimals` decimals (the main program's setting).
    CLibParamDlg(B_LIBRARY& block, const DPT& corner1, const DPT& corner2, int decimals, CWnd* parent = nullptr);

    // The block as the dialog holds it now.
    const B_LIBRARY& Edited() const { return copy_; }
    // Why the main program's table was not taken at the last opening
    // (CP932); empty when it was.
    const std::string& TableRefusal() const { return table_refusal_; }

    BOOL OnInitDialog() override;
    void OnOK() override;

    void OnAngleChanged() { copy_.angle = ReadNumber(kAngle, copy_.angle); }
    void OnSizeXChanged() { copy_.size_x = ReadNumber(kSizeX, copy_.size_x); }
    void OnSizeYChanged() { copy_.size_y = ReadNumber(kSizeY, copy_.size_y); }
    void OnScaleXChanged() { copy_.scale_x = ReadNumber(kScaleX, copy_.scale_x); }
    void OnScaleYChanged() { copy_.scale_y = ReadNumber(kScaleY, copy_.scale_y); }
    void OnOffsetXChanged() { copy_.offset_x = ReadNumber(kOffsetX, copy_.offset_x); }
    void OnOffsetYChanged() { copy_.offset_y = ReadNumber(kOffsetY, copy_.offset_y); }
    void OnGroupSwitch();
    void OnLayerSwitch();
    void OnColourSwitch();
    void OnSizeSwitch();
    void OnScaleSwitch();
    void OnReference(UINT id);
    void OnGroupChosen();
    void OnLayerChosen();
    void OnOtherColour();
    void OnPaint();
    void OnLButtonDown(UINT flags, CPoint point);

    DECLARE_MESSAGE_MAP()

private:
    // The edit's text as a number; `held` while the text is not a number.
    double ReadNumber(int id, double held) const;
    void ShowNumber(int id, double value);
    void LoadMainTables();
    void FillGroupList();
    void FillLayerList();
    // The chosen colour into swatch 875, framed in black.
    void ShowChosenColour();
    // One of the two exclusive switches changed: `set` is its new state.
    void Exclusive(int clicked, uint8_t* clickedField, int other, uint8_t* otherField);

    B_LIBRARY& block_;
    B_LIBRARY copy_{};
    DPT corner1_;
    DPT corner2_;
    int decimals_;
    double initial_width_ = 0;
    double initial_height_ = 0;
    std::string table_refusal_;
};

}  // namespace libmanager
