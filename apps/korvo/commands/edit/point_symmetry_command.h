// CPointSymmetryCommand: point-symmetric move (252) and copy (253) of a
// window selection, that is the selection turned by a half turn about a
// symmetry point.
//
// Directly, the user windows the selection and clicks the symmetry point
// while the turned selection follows the cursor. In parameter mode the
// click only proposes the point: the dialog may shift it by typed amounts
// and commits, keeping the selection's attributes or giving the result the
// current pen's. A move overwrites the selection's records in the drawing
// with the turned ones; a copy adds the turned ones with new ids. Either is
// one undo step.
#pragma once

#include <cstdint>
#include <functional>

#include "command_module.h"
#include "drawset/drawdata.h"
#include "records/figures.h"
#include "shared/feedback.h"

#pragma pack(push, 1)
// The dialog's payload: the clicked point, the typed shifts and the point
// they give (the y shift is subtracted), base millimetres.
struct SYMMETRY_PARAM {
    double x;
    double y;
    double x_shift;
    double y_shift;
    double shifted_x;  // x + x_shift
    double shifted_y;  // y - y_shift
};
#pragma pack(pop)
static_assert(sizeof(SYMMETRY_PARAM) == 48, "SYMMETRY_PARAM is 48 bytes");

// What the right-button menu shows checked and greyed.
struct PointSymmetryPopupState {
    int command;     // 252 or 253: the checked one of 560/561
    bool parameter;  // 562 checked
    bool exclusion;  // 564 checked
    bool empty;      // 564 greyed
};

// The module's dialog and menu reach it through these hooks, so that the
// module runs without them. Without a dialog hook the parameter mode's
// point is refused with a beep; without a popup hook (or when the menu
// cannot be shown) a right click resets the command.
struct PointSymmetryHooks {
    std::function<void(int command, const DPT& point)> show_dialog;
    std::function<void()> hide_dialog;
    std::function<int(int x, int y, const PointSymmetryPopupState& state)> popup;
    std::function<void(int id)> start_command;  // 310 pen palette, 307 layer setting
};
PointSymmetryHooks& PointSymmetryDialogHooks();
void ResetPointSymmetryHooks();

class CPointSymmetryCommand : public CDrawData {
public:
    using CDrawData::CDrawData;

    static constexpr int kMove = 252;
    static constexpr int kCopy = 253;
    static constexpr int kReset = 10;
    static constexpr int kShowPoint = 121;
    static constexpr int kEnd = 323;
    static constexpr int kSameAttributes = 901;
    static constexpr int kPenAttributes = 902;
    static constexpr int kExclusion = 948;

    // What the module waits for between events.
    enum Steps : int {
        kStepCorner1 = 1,     // the range's first corner
        kStepCorner2 = 2,     // its second corner
        kStepPoint = 3,       // the symmetry point; with parameters, the base point
        kStepParameters = 4,  // with parameters: the dialog's decide
    };

    int Start(int id);
    int OnMouse(int message, unsigned flags, int x, int y);
    int OnCommand(DDE_BUF* record);
    int OnPopup(unsigned id);
    int Cancel();
    int Release();
    int Redraw(CDC* dc);
    int GetGuide(char* text);
    int HideDialog();
    // The window's band, the preview and the point's mark on the screen.
    static CFeedback& Feedback();

private:
    void SecondCorner();
    void Preview();
    void TakePreviewOff();
    void PointClick();
    void Commit(DPT centre, bool pen_attributes);
    void RightClick();
    void ToggleExclusion();
    void ToggleParameterMode();
    void ShowPointMark();
    void TakePointMarkOff();
    void FrameAndMarks(int mode);

    unsigned flags_ = 0;
    int cursor_x_ = 0;
    int cursor_y_ = 0;
};
