// CRotateCommand: rotate move (254) and copy (255) of a window selection
// about a base point.
//
// Freely, the user windows the selection, clicks the base point and turns
// the selection with the mouse (the angle locks to the axes within five
// pixels of them); the next click fixes the angle. A copy then stays on the
// same selection and base point for further copies until the right button.
// In parameter mode the click only proposes the base point: the dialog may
// shift it, takes an angle in degrees and, for copies, a count of copies
// at multiples of the angle (stopping before a full turn), keeping the
// selection's attributes or giving the result the current pen's.
// A move overwrites the selection's records with the turned ones; a copy
// adds the turned ones with new ids; either is one undo step, however many
// copies it makes.
//
// The class and its turn of the work buffer (RotateSelection) are declared
// in shared/selection_transform.h, since the commands of other families
// turn their selections with it; this header adds what the module's dialog
// and menu share with it.
#pragma once

#include <cstdint>
#include <functional>

#include "shared/selection_transform.h"

#pragma pack(push, 1)
// The dialog's payload: the clicked base point, the typed shift of the
// centre (the y shift is subtracted), the centre, the count of copies and
// the angle (degrees in the dialog, radians in the record).
struct ROTATE_PARAM {
    DPT base;
    double move_x;
    double move_y;
    DPT centre;
    int32_t count;
    double angle;
};
#pragma pack(pop)
static_assert(sizeof(ROTATE_PARAM) == 60, "ROTATE_PARAM is 60 bytes");

// What the right-button menu shows checked and greyed.
struct RotatePopupState {
    int command;     // 254 or 255: the checked one of 560/561
    bool parameter;  // 562 checked
    bool exclusion;  // 564 checked
    bool empty;      // 564 greyed
};

// The module's dialog and menu reach it through these hooks, so that the
// module runs without them. Without a dialog hook the parameter mode's
// base point is refused with a beep; without a popup hook (or when the
// menu cannot be shown) a right click resets the command.
struct RotateHooks {
    std::function<void(int command, const DPT& base)> show_dialog;
    std::function<void()> hide_dialog;
    std::function<int(int x, int y, const RotatePopupState& state)> popup;
    std::function<void(int id)> start_command;  // 310 pen palette, 307 layer setting
};
RotateHooks& RotateDialogHooks();
void ResetRotateHooks();

namespace rotate_command {

constexpr int kMove = 254;
constexpr int kCopy = 255;
constexpr int kReset = 10;
constexpr int kShowCentre = 121;
constexpr int kEnd = 323;
constexpr int kSameAttributes = 901;
constexpr int kPenAttributes = 902;
constexpr int kExclusion = 948;
// Copies one decide may make.
constexpr int32_t kMostCopies = 1000;

// What the module waits for between events.
enum Steps : int {
    kStepCorner1 = 1,     // the window's first corner: no window yet
    kStepCorner2 = 2,     // its second corner: the window open
    kStepSelection = 3,   // the selection taken: the base point
    kStepParameters = 4,  // with parameters: the base point taken, the dialog's decide
    kStepNextCopy = 6,    // after a free copy: the next copy's angle
};
// The module's step and mode, for tests.
int Step();
bool ParameterMode();

}  // namespace rotate_command
