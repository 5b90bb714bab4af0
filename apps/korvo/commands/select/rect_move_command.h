// CRectMoveCommand: rectangle move (266) and copy (267).
//
// The user draws a target rectangle, takes a selection with a window, and
// picks a base point on the rectangle (one of its corners, edge midpoints
// or its centre) and one on the selection. The module's dialog then gives
// the direction the selection is brought to the rectangle in (x, y or
// both), a coordinate group and layer, scales, an angle and an offset; its
// decide moves or copies the selection in one undo step. The rectangle and
// its base point stay for the next selection.
//
// Unequal scales give up the selection's curves for polylines: a selection
// whose curves cannot be given up is refused before anything is recorded
// or taken off the screen.
#pragma once

#include <cstdint>
#include <functional>

#include "command_module.h"
#include "drawset/drawdata.h"
#include "records/figures.h"
#include "shared/feedback.h"

#pragma pack(push, 1)
// The dialog's parameters, its decide record's payload.
struct RECTMOVE_PARAM {
    char direction[10];  // "ｘ方向", "ｙ方向" or "ｘｙ方向", terminated
    uint8_t group_flag;  // 1: the result goes to group `group`
    uint8_t layer_flag;  // 1: ... to layer `layer`
    int16_t group;       // index in the group list
    int16_t layer;       // index in the layer list
    double angle;        // radians in the module, degrees in the dialog
    double x_scale;
    double y_scale;
    double x_offset;  // base millimetres
    double y_offset;
};
#pragma pack(pop)
static_assert(sizeof(RECTMOVE_PARAM) == 56, "RECTMOVE_PARAM is 56 bytes");

namespace rect_move_command {

constexpr int kMove = 266;
constexpr int kCopy = 267;
constexpr int kReset = 10;
constexpr int kEnd = 323;
constexpr int kApply = 901;
constexpr int kDecide = 902;
constexpr int kExclusion = 948;

// What the module waits for between events.
enum Steps : int {
    kStepRectangle = 1,   // the target rectangle's corners
    kStepWindow = 2,      // the window that picks the selection
    kStepBasePoints = 3,  // the rectangle's and the selection's base points
    kStepParameters = 4,  // both taken: the dialog's decide
};

// The work files under the home's TEMP: the selection as picked, and the
// transformed selection of a move.
constexpr const char* kPasteFile = "TEMP\\PASTE.dat";
constexpr const char* kTransformedFile = "TEMP\\_PASTE.dat";

struct PopupState {
    int command;     // 266 or 267: the checked one of 560/561
    bool exclusion;  // 563 checked
    bool empty;      // 563 greyed
};

// The module's dialog and menu reach it through these hooks, so that the
// module runs without them. Without a popup hook (or when the menu cannot
// be shown) a right click resets one level.
struct Hooks {
    std::function<void()> open_dialog;           // a start: lists refilled
    std::function<void(int command)> show_dialog;  // both base points taken
    std::function<void()> hide_dialog;
    std::function<int(int x, int y, const PopupState& state)> popup;  // 0: not shown
    std::function<void(int id)> start_command;  // 310 pen palette, 307 layer setting
};
Hooks& DialogHooks();
void ResetHooks();

}  // namespace rect_move_command

class CRectMoveCommand : public CDrawData {
public:
    using CDrawData::CDrawData;

    int Start(int id);
    int OnMouse(int message, unsigned flags, int x, int y);
    int OnCommand(DDE_BUF* record);
    int OnPopup(unsigned id);
    int Cancel();
    int Release();
    int Redraw(CDC* dc);
    int GetGuide(char* text);
    int HideDialog();
    // The window's band and the exclusion's rectangle on the screen.
    static CFeedback& Feedback();

    // The commit of the dialog's record: 1 done, 0 refused (nothing changed).
    int Apply(const DDE_BUF& record);
};
