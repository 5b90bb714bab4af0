// CSelectMoveCommand: move (258) and copy (259) of a window selection.
//
// The user drags a window, gives a base point and places the selection
// with the mouse; on the way the placed copy can be turned (by a typed
// angle or by hand), scaled apart in x and y, shifted by an offset, put
// into another coordinate group and layer, and held to a vertical, a
// horizontal or a picked line. A move ends after one placement; a copy
// places again at every further click until it is reset.
//
// A move takes its selection out of the drawing as its drag starts and
// opens the undo step with it; the placement adds the moved figures to
// that step. A move given up before its placement (Esc, reset, the right
// button, another command, undo) puts the selection back as it was and
// withdraws the step, so that the drawing and its history are as before.
#pragma once

#include <cstdint>
#include <functional>

#include "command_module.h"
#include "shared/feedback.h"
#include "drawset/drawdata.h"
#include "records/figures.h"

#pragma pack(push, 1)
// The placement's parameters, the payload of the module's dialog.
struct MOVE_PARAM {
    uint8_t group_flag;  // 1: the placed figures go to group `group`
    uint8_t layer_flag;  // 1: ... to layer `layer`
    int16_t group;       // index in the group list
    int16_t layer;       // index in the layer list
    double angle;        // radians in the module, degrees in the dialog
    double x_scale;
    double y_scale;
    double x_offset;     // base millimetres
    double y_offset;
};
#pragma pack(pop)
static_assert(sizeof(MOVE_PARAM) == 46, "MOVE_PARAM is 46 bytes");

// What the right-button menu shows checked and greyed.
struct SelectMovePopupState {
    int command;     // 258 or 259: the checked one of 560/561
    bool parameter;  // 562 checked
    bool exclusion;  // 564 checked
    bool dragging;   // 564 greyed, 566-573 enabled
    bool empty;      // 564 greyed
    int fix;         // 0, 100, 200 or 300: 571, 572 or 573 checked
};

// The module's dialogs and menu reach it through these hooks, so that the
// module runs without them. Without a dialog hook the action it serves
// is refused with a beep; without a popup hook (or when the menu cannot be
// shown) a right click resets the command.
struct SelectMoveHooks {
    std::function<void(int command)> show_dialog;  // parameter mode: base point taken
    std::function<void()> hide_dialog;
    // Menu 120 at the window point; 0 when it could not be shown.
    std::function<int(int x, int y, const SelectMovePopupState& state)> popup;
    std::function<void(int id)> start_command;  // 310 pen palette, 307 layer setting
    // The modal questions: true with the answer, false when cancelled.
    std::function<bool(double* degrees)> ask_angle;
    std::function<bool(int* cell)> ask_base;  // 0-8, row by row from the top left
    std::function<bool(double* x, double* y)> ask_offset;
};
SelectMoveHooks& SelectMoveDialogHooks();
void ResetSelectMoveHooks();

class CSelectMoveCommand : public CDrawData {
public:
    using CDrawData::CDrawData;

    static constexpr int kMove = 258;
    static constexpr int kCopy = 259;
    static constexpr int kReset = 10;
    static constexpr int kEnd = 323;
    static constexpr int kApply = 901;
    static constexpr int kDecide = 902;
    static constexpr int kExclusion = 948;

    // What the module waits for between events.
    enum Steps : int {
        kStepCorner1 = 1,    // the window's first corner
        kStepCorner2 = 2,    // its second corner
        kStepBase = 3,       // the base point
        kStepPlace = 4,      // the dialog's decide, or the dragged copy's place; under a fix its reference
        kStepCopyBase = 5,   // a base point on the dragged copy
        kStepFixPlace = 6,   // the dragged copy's place under a fix
    };

    int Start(int id);
    int OnMouse(int message, unsigned flags, int x, int y);
    int OnCommand(DDE_BUF* record);
    int OnPopup(unsigned id);
    int Cancel();
    // The band of the pick window on the screen (shared/window_band.h).
    static CFeedback& Feedback();
    int Release();
    int Redraw(CDC* dc);
    int GetGuide(char* text);
    int HideDialog();

private:
    void FirstCorner();
    void SecondCorner();
    void BasePoint();
    bool StartDrag();
    bool TakeOutOfDrawing();
    void PutBack();
    void PlacementDrag();
    void PlacementClick();
    void Place(DPT target);
    void NewOrigin();
    void RightClick();
    void ToggleExclusion();
    int Apply(const DDE_BUF& record);
    void RotationLine(bool erase_only);
    DPT FixedTarget(DPT window);
    DPT CursorWithFix();
    void FrameAndMarks(int mode);
    void TakeDragImageOff();
    void BaseMark(int kind);
    void Reference(int mode);
    void NavigationHint(bool shown_elsewhere);

    unsigned flags_ = 0;
    int cursor_x_ = 0;
    int cursor_y_ = 0;
};
