// "寸法線" (312), the modeless parameter dialog of the dimension commands:
// arrowheads, extension lines, distances, text size and font, digit
// grouping and tolerances. Each dimension module owns one for the program's
// life; its values persist between shows and are loaded from the settings
// and "DATA\EDGFRM.DAT" only when the window is made. The dialog never
// changes the drawing: 決定 (also Enter) sends the values to the module it
// was shown for and writes the arrowheads back, ｷｬﾝｾﾙ (also Esc and the
// close box) tells the module to end.
#pragma once

#include "dimension/dimension_params.h"
#include "platform/dc.h"
#include "records/dde_buf.h"
#include "shared/module_dialog.h"

constexpr UINT kDimensionTemplate = 312;

class CDimensionDlg : public CModuleDialog {
public:
    static constexpr int kDist1 = 106, kDist2 = 139, kArrowSize = 108, kExtLen1 = 142, kExtLen2 = 117;
    static constexpr int kTextHeight = 110, kTextWidth = 141, kUpper = 107, kLower = 140;
    static constexpr int kArrowKind = 266, kArrowDir = 268, kFont = 267;
    static constexpr int kComma = 220, kExt1 = 221, kExt2 = 222, kToleranceOn = 223, kFixedLengths = 224;
    static constexpr int kPreview = 956;
    static constexpr int kChangeMode = 508;

    CDimensionDlg();

    // Shown for module `id`: the values last decided. 1.
    int ShowForMode(int id);
    // 0 when the window was never made; 0 hides, 1 shows. 1 otherwise.
    int ShowHide(int mode) { return Show(mode); }
    // Shown for the dimension change with the values of an existing
    // dimension, its lengths free, and the font of its value when given.
    int ShowForChange(const B_MEASURE& block, const char* font = nullptr);

    // What the dialog holds, for its tests.
    const dimension_params::Params& Values();
    const DDE_BUF& LastSent() const { return last_sent_; }
    // The preview frame filled white, then the current kind's drawing.
    void DrawArrowPreview(CDC* dc);

    BOOL OnInitDialog() override;
    void OnPaint();
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

protected:
    void ShowValues() override;
    DECLARE_MESSAGE_MAP()
    int Deliver(DDE_BUF* record) override;

private:
    void LoadLengths();
    void StoreLengths();
    void FillFonts();
    void OnDecide();
    void OnArrowKind();
    void OnArrowDir();
    void OnFontChosen();
    void Toggle(int id);
    void EnableFields();

    dimension_params::Params params_;
    // The number fields' values; the block's own doubles are packed.
    double dist1_ = 0, dist2_ = 0, arrow_size_ = 0, ext_len1_ = 0, ext_len2_ = 0, text_height_ = 0,
           text_width_ = 0;
    bool filling_ = false;
    // Set while a change shows the dialog with a dimension's values: the
    // window made by that show keeps them rather than the defaults.
    bool keep_given_ = false;
    DDE_BUF last_sent_{};
};
