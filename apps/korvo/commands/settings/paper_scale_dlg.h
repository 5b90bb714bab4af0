// "用紙／倍率変更" (264), the paper and scale change of command 767: the
// scale of every coordinate group in a list, the paper (name, orientation,
// size, grid, background), and the drawing frame with its title block that
// the main frame makes anew when asked.
//
// Everything is edited in the dialog's copies (the header, a scale per row,
// the frame record); the live drawing changes on OK only. A row keeps the
// scale itself: its "1/n" text is what the row shows, so a group the user
// did not touch keeps its exact scale. OK hands the frame record to the
// main frame in TEMP\fig_frame.dat.
#pragma once

#include <string>
#include <vector>

#include "platform/dialog.h"
#include "platform/listview.h"
#include "records/drawing_state.h"
#include "records/frame_settings.h"
#include "shared/colour_palette.h"
#include "shared/white_dialog.h"

constexpr UINT kPaperScaleTemplate = 264;

class CPaperScaleDlg : public CWhiteDialog {
public:
    static constexpr int kScaleList = 270;
    static constexpr int kScaleX = 106;
    static constexpr int kScaleY = 111;
    static constexpr int kPaper = 266;
    static constexpr int kLandscapeBox = 220;
    static constexpr int kPortraitBox = 221;
    static constexpr int kPaperWidth = 107;
    static constexpr int kPaperHeight = 139;
    static constexpr int kGridX = 110;
    static constexpr int kGridY = 141;
    static constexpr int kWhite = 222;
    static constexpr int kBlack = 223;
    static constexpr int kGridOn = 224;
    static constexpr int kGridOff = 225;
    static constexpr int kUpdateFrame = 226;
    static constexpr int kMarginLeft = 108;
    static constexpr int kMarginRight = 109;
    static constexpr int kMarginTop = 112;
    static constexpr int kMarginBottom = 113;
    static constexpr int kWorksName = 143;
    static constexpr int kDrawingName = 144;
    static constexpr int kYear = 145;
    static constexpr int kMonth = 150;
    static constexpr int kDay = 151;
    static constexpr int kScaleText = 146;
    static constexpr int kDrawingNumber = 147;
    static constexpr int kCompany = 148;
    static constexpr int kOffice = 149;
    static constexpr int kWidth = 264;
    static constexpr int kWidthText = 957;
    static constexpr int kLayer = 268;
    static constexpr int kFont = 269;
    static const PaletteIds kPaletteIds;

    explicit CPaperScaleDlg(CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    // What the dialog holds, for its tests.
    const DRAW_HEADER& Header() const { return header_; }
    const B_PFRAME& Frame() const { return frame_; }
    int CurrentRow() const { return current_; }
    // The scale row `row` holds, x and y.
    double RowScaleX(int row) const;
    double RowScaleY(int row) const;

protected:
    void OnPaint();
    void OnLButtonDown(UINT flags, CPoint point);
    void OnHScroll(UINT code, UINT pos, CScrollBar* bar);
    void OnScaleListClick(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()

private:
    struct RowScale {
        double x;
        double y;
    };
    void InitScaleList();
    void InitPaper();
    void InitFrame();
    CListCtrl* List() const;
    void ShowRow(int row);
    void OnScaleText(int id);
    void OnPaperChosen();
    void ShowPaperSize();
    void Pair(int checked, int other);
    void OnUpdateFrame();
    void EnableFrameControls();
    void ShowWidth();
    void ReadTextField(int id);
    void ReadNumberBox(int id);
    bool ApplyToDrawing();

    bool filling_ = false;
    int current_ = 0;
    DRAW_HEADER header_{};
    bool free_paper_ = false;
    B_PFRAME frame_{};
    std::vector<RowScale> rows_;
    // The last number each margin, size and grid box read, so a text that
    // is no number keeps its field's value.
    float parsed_[8] = {};
};

// Fills the frame's hook of command 767.
void InstallPaperScaleDialog();
