// CCenterSplitCommand: 306 centre split ("センタ振分け"). From a base line or
// circle two new figures are drawn symmetrically about a centre line: two
// lines parallel to the base line, or two circles concentric with the base
// circle. The dialog gives the offset A of the centre from the base figure
// and the distance B of each new figure from the centre; positive values lie
// on the side of increasing y (increasing x for an upright line, a larger
// radius for a circle). The base figure is picked in the drawing (figure
// mode) or drawn as a temporary line by two points (two-point mode); it is
// never changed. A preview of the two figures follows the cursor; each
// commit is one undo step and clears the values, so the next one asks for
// them again.
#pragma once

#include <functional>
#include <vector>

#include "command_module.h"
#include "drawset/drawdata.h"
#include "records/figures.h"
#include "shared/feedback.h"

// The dialog and the right-button menu reach the module through these
// hooks, so the module runs without them; without a popup hook a right
// click does nothing.
struct CenterSplitHooks {
    std::function<void(int id)> show_dialog;  // made if needed, shown for command `id`
    std::function<void()> hide_dialog;
    // The menu at the window point with the flip and the mode checked.
    std::function<int(int x, int y, bool flipped, int mode)> popup;
    std::function<void(int id)> start_command;  // 310 pen palette, 307 layer setting
};
CenterSplitHooks& CenterSplitDialogHooks();
void ResetCenterSplitHooks();

class CCenterSplitCommand : public CDrawData {
public:
    using CDrawData::CDrawData;

    static constexpr int kCommand = 306;
    static constexpr int kRelease = 323;
    static constexpr int kSameAttribute = 901;
    static constexpr int kPenAttribute = 902;
    static constexpr int kFigureMode = 1;
    static constexpr int kTwoPointMode = 2;

    // Popup items.
    static constexpr unsigned kFlip = 560;
    static constexpr unsigned kTwoPointItem = 561;
    static constexpr unsigned kFigureItem = 562;
    static constexpr unsigned kNewValues = 563;
    static constexpr unsigned kReset = 564;
    static constexpr unsigned kPen = 565;

    int Start(int id);
    int OnMouse(int message, unsigned flags, int x, int y);
    int OnCommand(DDE_BUF* record);
    int OnPopup(unsigned id);
    int Cancel();
    int Release();
    int GetGuide(char* text);
    int Redraw(CDC* dc);
    int HideDialog();

    // The two figures about base figure `base` for offset a and distance b,
    // with the header each takes (base millimetres). Circles whose radius
    // would not be above 0 are left out.
    static std::vector<LINE> PairOf(const LINE& base, double a, double b, const H_FIG& header);
    static std::vector<CIRL> PairOf(const CIRL& base, double a, double b, const H_FIG& header);

    // State, for tests.
    static double Offset();
    static double Distance();
    static int Mode();
    // The preview of the two new figures.
    static CFeedback& Feedback();

private:
    void Hover();
    void FigureClick();
    void TwoPointMove();
    void TwoPointClick();
    bool NoValues();
    void Commit();
    void ErasePreview();
    void DrawPreview();
    void TakeMarksOff();

    int cursor_x_ = 0;
    int cursor_y_ = 0;
};
