// CDimChangeCommand: the dimension change, 508 属性変更 (its parameters)
// and 509 寸法値変更 (its value text), for dimensions of every kind.
//
// The user points at a dimension (marked while the cursor is over it) and
// clicks it; its dialog opens with its values in paper millimetres: for
// 508 the module's own parameter dialog 312, for 509 the text dialog 247.
// On the dialog's decide the dimension is rebuilt, taken out of the list
// and its rebuilt copy appended, the two as one undo step. 508 on a linear
// dimension without fixed lengths lets the user lay its line and then its
// text again; 509 lets the user lay the text again, except on an angle or
// arc-length dimension, whose value stays where it was.
//
// Everything is computed before the dimension leaves the list: a value or
// size that does not fit, a group of x scale 0 or no number, arrowheads
// that cannot be made, beep and change nothing. A cancel after the
// dimension was taken out puts back the module's own copy of it; the undo
// step is written only when the rebuilt one is appended, so no history
// (not even a broken one) is needed to get it back.
#pragma once

#include <functional>

#include "command_module.h"
#include "shared/feedback.h"
#include "drawset/drawdata.h"
#include "records/annotation.h"

namespace dim_change_command {

constexpr int kAttributes = 508;
constexpr int kValue = 509;
constexpr int kEnd = 323;
constexpr int kDecide = 902;

// The dialogs reach the module through these hooks, so that it runs
// without them: opened with the picked record (lengths in paper
// millimetres; each window is made at its first show), and both hidden.
struct Hooks {
    std::function<void(const MEASURE& shown)> open_attributes;
    std::function<void(const MEASURE& shown)> open_value;
    std::function<void()> hide;
};
Hooks& DialogHooks();
void ResetHooks();

// The command's steps.
enum ChangeStep : int {
    kPicking = 1,       // the dimension under the cursor marked
    kDialogOpen = 2,    // the picked one shown selected, its dialog open
    kPlacing = 3,       // 508 linear: its line; 509: its text
    kPlacingText = 6,   // 508 linear: its text
};
int Step();
// The dimension under the cursor or picked, -1 for none.
int Picked();
// The record being rebuilt (base coordinates, units of its group).
const MEASURE& Rebuilt();

}  // namespace dim_change_command

class CDimChangeCommand : public CDrawData {
public:
    using CDrawData::CDrawData;

    int Start(int id);
    int OnMouse(int message, unsigned flags, int x, int y);
    int OnCommand(DDE_BUF* record);
    int Redraw(CDC* dc);
    int GetGuide(char* text);
    int Cancel();
    int Release();
    // What the module shows: the dimension under the cursor and the drag's
    // lines and box (bands), the picked dimension shown selected (kept).
    static CFeedback& Feedback();

private:
    void OnMouseMove(int x, int y);
    void OnLeftButton(int x, int y);
    void Hover(int x, int y);
    void PickDimension();
    int Apply(const DDE_BUF& record);
    void Commit();
    void DragLinearLine(int x, int y);
    void FixLinearLine(int x, int y);
    void DragText(int x, int y);
    void CommitPlacedText();
};
