// The paper and frame fields of the dialogs that set up a drawing's paper
// and its drawing frame: the paper-and-scale dialog (264) and the
// new-drawing dialog (227) carry the same controls under the same ids.
//
// The paper (name, orientation, size), the background and grid, and the
// frame (the switch, margins, title-block texts, line width, layer, font,
// colour) are edited in the dialog's copies, header_ and frame_. A dialog
// fills the copies in InitFields(), shows them with ShowPaper() and
// ShowFrame(), and adds what is its own: the date of the title block, the
// layer and font lists, the width each slider position stands for, and its
// other boxes (OnOwnEdit).
#pragma once

#include <string>
#include <vector>

#include "platform/dialog.h"
#include "records/drawing_state.h"
#include "records/frame_settings.h"
#include "shared/colour_palette.h"
#include "shared/frame_settings_file.h"
#include "shared/white_dialog.h"

class CPaperFrameDlg : public CWhiteDialog {
public:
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

    // The dialog's own fields, then its paper and frame, with the change
    // notes the filling sends ignored.
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    // What the dialog holds, for its caller and tests.
    const DRAW_HEADER& Header() const { return header_; }
    const B_PFRAME& Frame() const { return frame_; }

protected:
    // The leading whole number of a box's text; false when there is none.
    static bool LeadingInteger(const std::string& text, long* value);

    explicit CPaperFrameDlg(UINT templateId) : CWhiteDialog(templateId) {}

    // The dialog fills its own controls, then header_ and frame_ with
    // their controls (ShowPaper, ShowFrame, ShowLists).
    virtual void InitFields() = 0;
    // The paper, its size, the background and grid controls from header_,
    // whose reserved bytes are cleared: the copy carries none out.
    void ShowPaper();
    // frame_ from the frame defaults (DATA\fig_frame.dat); a missing or
    // damaged file starts from the zero record.
    FrameFileRead ReadFrameDefaults();
    // The margins, title-block texts, width slider and label and the frame
    // switch from frame_, the controls the switch governs enabled with it.
    void ShowFrame();
    // The layer and font lists, frame_'s choices selected.
    void ShowLists(const std::vector<std::string>& layers, const std::vector<std::string>& fonts);
    // Whether the margins leave room inside the paper OK would set.
    bool MarginsFitPaper() const;

    // The line width slider position `index` (0..9) stands for, in mm.
    virtual double FrameLineWidth(int index) const = 0;
    // A change in one of the dialog's own edits, not one of those above.
    virtual void OnOwnEdit(int id) = 0;

    void OnPaint();
    void OnLButtonDown(UINT flags, CPoint point);
    void OnHScroll(UINT code, UINT pos, CScrollBar* bar);
    DECLARE_MESSAGE_MAP()

    // While the dialog writes its controls, their change notes are its own.
    bool filling_ = false;
    DRAW_HEADER header_{};
    bool free_paper_ = false;
    B_PFRAME frame_{};

private:
    void ShowPaperSize();
    void OnPaperChosen();
    void Pair(int checked, int other);
    void OnUpdateFrame();
    void EnableFrameControls();
    void ShowWidth();
    // The title text or number field of edit `id` read; false when `id`
    // holds neither.
    bool ReadFieldBox(int id);
};

// The open drawing windows in the live drawing's background, white or
// black, the pens' colours made to stand out on it.
void ShowLiveBackground();
