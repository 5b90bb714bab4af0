// CMirrorCommand: mirror move and copy of a selection about a symmetry line.
//
// The geometry is public so that other command modules can build the
// module on their own stack only to mirror a point; such a call reads and
// changes nothing but its arguments.
//
// An axis is a point on it (base coordinates) and its angle (radians,
// counter-clockwise from the x axis), or a line whose first point lies on
// it and whose direction from the first to the second point is its angle.
#pragma once

#include <functional>

#include "command_module.h"
#include "shared/feedback.h"
#include "drawset/drawdata.h"
#include "records/figures.h"

// The module's modeless dialog (the base point's offsets and inclination)
// and its right-button menu reach it through these hooks, so the module
// runs without them; each default does nothing, and without a popup hook
// a right click with no rubber band resets the command.
struct MirrorPopupState {
    int command;     // 250 move or 251 copy: the checked one of 560/561
    bool parameter;  // 562 checked
    bool exclusion;  // 564 checked
    bool empty;      // 564 greyed
};
struct MirrorHooks {
    std::function<void(int command, const DPT& base)> show_dialog;  // base point taken
    std::function<void()> hide_dialog;
    // Menu 130 at the window point; 0 when it could not be shown.
    std::function<int(int x, int y, const MirrorPopupState& state)> popup;
    std::function<void(int id)> start_command;  // 310 pen palette, 307 layer setting
};
MirrorHooks& MirrorDialogHooks();
void ResetMirrorHooks();

class CMirrorCommand : public CDrawData {
public:
    using CDrawData::CDrawData;

    // ---- The command: selection, symmetry line, preview and commit ----

    // Codes of the module's records. 121, 901 and 902 carry seven doubles:
    // base x, base y, offset x, offset y, axis x, axis y, inclination
    // (radians).
    static constexpr int kReset = 10;
    static constexpr int kShowAxis = 121;
    static constexpr int kEnd = 323;
    static constexpr int kSameAttributes = 901;
    static constexpr int kPenAttributes = 902;
    static constexpr int kExclusion = 948;
    static constexpr int kParameterBytes = 56;

    // What the module waits for between events.
    enum Steps : int {
        kStepCorner1 = 1,    // the range's first corner
        kStepCorner2 = 2,    // its second corner
        kStepAxis = 3,       // the axis's start or a line as the axis; with parameters, the base point
        kStepAxisEnd = 4,    // the axis's end; with parameters, the dialog's decide
        kStepCommitted = 6,  // the axis taken and the copy made
    };

    int Start(int id);
    int OnMouse(int message, unsigned flags, int x, int y);
    int OnCommand(DDE_BUF* record);
    int Redraw(CDC* dc);
    int GetGuide(char* text);
    int Release();
    int Cancel();
    // The band of the pick window on the screen (shared/window_band.h).
    static CFeedback& Feedback();
    int OnPopup(unsigned id);
    int HideDialog();

    // ---- Mirroring ----

    // The mirror image of `p` about the axis through `axis` at `angle`.
    // Horizontal and vertical axes (|cos| or |sin| exactly 1) mirror
    // exactly; an axis made with atan2 from two points of equal y (or x)
    // is such an axis.
    DPT MirrorPoint(DPT* axis, double angle, DPT* p);
    // The same about the line through the axis's first point with the
    // direction from its first to its second point.
    DPT MirrorPointAboutLine(LINE* axis, DPT* p);
    // Block 2 of the work buffer made the mirror image of block 1: the
    // single figures, then the composite elements, each block-2 figure
    // keeping its id. Allocates nothing. 1; kPagingFailed when a page of
    // the single figures could not move (the elements are then left).
    int MirrorBuffer(DPT* axis, double angle);

protected:
    // The two halves of MirrorBuffer.
    int MirrorFigures(DPT* axis, double angle);
    int MirrorObjects(DPT* axis, double angle);

private:
    void DrawAxis(CDC* dc, unsigned long colour);
    void EraseAxis();
    void HighlightCandidate(int mode);
    void BaseMark(int kind);
    void RemoveNavigation();
    void NavigationHint(bool shown_elsewhere);
    void FrameAndMarks(int mode);

    void FirstCorner();
    void SecondCorner();
    void AxisClick();
    void BasePointClick();
    void CandidateLine();
    void AxisPreview();
    void RightClick();
    void ToggleExclusion();
    void Commit(DPT axis, double angle, bool pen_attributes);

    unsigned flags_ = 0;
    int cursor_x_ = 0;
    int cursor_y_ = 0;
};
