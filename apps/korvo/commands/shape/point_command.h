// CPointCommand: point figures (107 "点"). The user confirms the symbol,
// its size on paper and its rotation in the dialog "点"; the symbol then
// follows the cursor and every left click places one point at the snapped
// cursor, each its own undo step, until the right button resets the
// command or Esc ends it. The pen (group, layer, colour) is the one current
// when the parameters were confirmed, for the header and for the position
// alike, so every point of one confirmation lands in one group.
//
// Made by a router for one call; the step and the confirmed record live in
// statics of the source unit. While placing, the record stands in the work
// buffer as the first point of block 1 at the base origin, and block 2 is
// the drag image under the cursor.
#pragma once

#include <functional>

#include "command_module.h"
#include "drawset/drawdata.h"
#include "records/figures.h"
#include "shared/feedback.h"

// The dialog reaches the module through these hooks, so the module runs
// without it; each default does nothing.
struct PointHooks {
    std::function<void(int id)> show;  // made if needed, shown for command `id`
    std::function<void()> hide;
    std::function<void(int id)> start_command;  // 310 pen palette, 307 layer setting
};
PointHooks& PointDialogHooks();
void ResetPointHooks();

class CPointCommand : public CDrawData {
public:
    using CDrawData::CDrawData;

    static constexpr int kCommand = 107;
    static constexpr int kRelease = 323;
    static constexpr int kDecide = 902;

    // Items of menu 175, should they arrive.
    static constexpr unsigned kDetails = 560;
    static constexpr unsigned kReset = 561;
    static constexpr unsigned kPen = 562;

    int Start(int id);
    int OnMouse(int message, unsigned flags, int x, int y);
    int OnCommand(DDE_BUF* record);
    int GetGuide(char* text);
    int Release();
    int Cancel();
    int OnPopup(unsigned id);
    int HideDialog();

    // What the module waits for between events.
    enum Steps : int {
        kStepParameters = 1,  // the dialog's parameters
        kStepPlace = 2,       // the point following the cursor to its place
    };

    // The step (one of Steps) and the confirmed
    // record (size in base millimetres of its group), for tests.
    static int Step();
    static const PTDT& Record();
    // The drag image on the screen.
    static CFeedback& Feedback();

private:
    bool TakeParameters(const PTDT& typed);
    void DragStep(int x, int y);
    void Place(int x, int y);
    void TakeDragImageOff();
    void Reset();
};
