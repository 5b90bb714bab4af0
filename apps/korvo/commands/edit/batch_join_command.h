// CBatchJoinCommand: the batch line join (206). The user picks a base line,
// then drags a window over line ends: every plain line with exactly one end
// inside the window gets that end moved onto the base line or its
// extension, drawn out when it stops short and cut back when it runs past
// or lies beyond it. The far end never moves; the base line never changes.
// All lines of one window are replaced in one undo step.
//
// Made by a router for one call like every command module; the step and
// the window live in statics of the source unit, the hovered or picked base
// line is line 0 of block 1 of the work buffer. Right button, menu item 560
// and Esc give up the window first and the base line with the next one.
#pragma once

#include <functional>
#include <vector>

#include "command_module.h"
#include "drawset/drawdata.h"
#include "records/figures.h"
#include "shared/feedback.h"

// The pen palette (310) and the layer setting (307) the menu items start;
// without the hook they change nothing.
struct BatchJoinHooks {
    std::function<void(int id)> start_command;
};
BatchJoinHooks& BatchJoinMenuHooks();
void ResetBatchJoinHooks();

class CBatchJoinCommand : public CDrawData {
public:
    using CDrawData::CDrawData;

    static constexpr int kCommand = 206;

    // Popup items.
    static constexpr unsigned kReset = 560;
    static constexpr unsigned kPen = 561;

    int Start(int id);
    int OnMouse(int message, unsigned flags, int x, int y);
    int OnPopup(unsigned id);
    int Cancel();
    int GetGuide(char* text);
    int Redraw(CDC* dc);

    // What the module waits for between events.
    enum Steps : int {
        kStepBase = 1,      // the base line
        kStepWindow = 2,    // the window's first corner over the ends to join
        kStepDragging = 3,  // its second corner while it is dragged
    };

    // The step (one of Steps), for tests.
    static int Step();

    // The point where line `l` meets base line `b` (both in one frame):
    // the first of b's ends, then l's ends, that lies on the other line,
    // else the crossing of the two lines drawn out; false for parallel
    // lines.
    static bool MeetingPoint(const LINE& b, const LINE& l, DPT* out);

    // The band of the pick window on the screen (shared/window_band.h).
    static CFeedback& Feedback();

private:
    void Hover();
    void PickBase();
    void OpenWindow();
    void JoinWindow();
    // Block 1's lines made `lines`, a page of 100 at a time, every other
    // kind emptied. False when a page could not be stored.
    bool LinesIntoBlockOne(const std::vector<LINE>& lines);

    int cursor_x_ = 0;
    int cursor_y_ = 0;
};
