// CResizeCommand: stretch move (268) and copy (269) of a window selection,
// and the rectangle stretch (211).
//
// 268 and 269: the user drags a window, picks a base point and gives in the
// module's dialog the size the selection's extents are to take, an angle,
// an offset and optionally a coordinate group and layer; the scaled and
// turned copy then follows the cursor until a click places it. A move
// places once; a copy places at every further click. The right-button menu
// changes the angle, the drag base point and the offset on the way and
// holds the placement to an x, a y or a picked line.
//
// 211: the single figures of a window are fitted into a rectangle the user
// draws, scaled apart in x and y about their centre.
//
// A move's selection leaves the drawing as the drag starts, in a new undo
// step that the placement completes. A move given up before its placement
// (Esc, reset, the right button, another command, undo) puts the selection
// back and withdraws that step.
//
// The class itself is declared with its shared steps (the curves turned
// into polylines) in shared/selection_transform.h, since other families
// call those.
#pragma once

#include <cstdint>
#include <functional>

#include "command_module.h"
#include "records/figures.h"
#include "shared/selection_transform.h"

#pragma pack(push, 1)
// The stretch's parameters, the payload of the module's dialog.
struct RESIZE_PARAM {
    uint8_t group_flag;  // 1: the placed figures go to group `group`
    uint8_t layer_flag;  // 1: ... to layer `layer`
    int16_t group;       // index in the group list
    int16_t layer;       // index in the layer list
    double width;        // the size the selection's extents take, mm
    double height;
    double angle;        // radians in the module, degrees in the dialog
    double x_offset;     // base millimetres
    double y_offset;
};
#pragma pack(pop)
static_assert(sizeof(RESIZE_PARAM) == 46, "RESIZE_PARAM is 46 bytes");

namespace resize_command {

constexpr int kFit = 211;
constexpr int kMove = 268;
constexpr int kCopy = 269;
constexpr int kReset = 10;
constexpr int kEnd = 323;
constexpr int kApply = 901;
constexpr int kDecide = 902;
constexpr int kExclusion = 948;

// What the module waits for between events.
enum Steps : int {
    kStepWindow = 1,      // the window that picks the selection
    kStepTarget = 2,      // 211: the target rectangle
    kStepBase = 3,        // the base point
    kStepParameters = 4,  // the dialog's decide
    kStepCopyBase = 5,    // a new drag base picked on the copy
    kStepPlace = 6,       // the copy's place
};

// What the right-button menu shows checked and greyed.
struct PopupState {
    int command;      // 268 or 269: the checked one of 560/561
    bool exclusion;   // 563 checked
    bool dragging;    // 563 greyed, 565-572 enabled
    bool empty;       // 563 greyed
    int fix;          // 0, 100, 200 or 300: 570, 571 or 572 checked
};

// The module's dialog and menu reach it through these hooks, so that the
// module runs without them. Without a popup hook (or when the menu cannot
// be shown) a right click resets the command; without a question hook the
// item it serves is refused with a beep.
struct Hooks {
    std::function<void()> open_dialog;  // made (hidden) or its lists refilled
    // A window was taken: the command and the selection's width and height.
    std::function<void(int command, double width, double height)> set_selection;
    std::function<void()> show_dialog;  // base point taken
    std::function<void()> hide_dialog;
    std::function<int(int x, int y, const PopupState& state)> popup;  // 0: not shown
    std::function<void(int id)> start_command;  // 310 pen palette, 307 layer setting
    std::function<bool(double* degrees)> ask_angle;
    std::function<bool(int* cell)> ask_base;  // 0-8: least x and y first, x fastest
    std::function<bool(double* x, double* y)> ask_offset;
};
Hooks& DialogHooks();
void ResetHooks();

// The parameters of the running stretch (angle in radians), and its x and
// y factors.
const RESIZE_PARAM& Parameters();
double XFactor();
double YFactor();

}  // namespace resize_command
