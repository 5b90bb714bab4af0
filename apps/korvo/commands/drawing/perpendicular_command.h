// CPerpendicularCommand (205 "垂線 片方向", 215 "垂線 両方向"): the
// perpendicular from a point to its foot on a line, or from every click to
// a line picked first (its foot fixed by a click on the line, its length
// typed), for 215 continued beyond the foot by as much again. What it does
// is CFootLineCommand's; this unit keeps its state.
#pragma once

#include "command_module.h"
#include "drawing/foot_line_command.h"

FootLineHooks& PerpendicularCommandHooks();
void ResetPerpendicularHooks();

class CPerpendicularCommand : public CFootLineCommand {
public:
    static constexpr int kOneWay = 205;
    static constexpr int kBothWays = 215;

    CPerpendicularCommand();

    // The direction the next perpendicular takes (205 or 215), and 1 while
    // a line picked first waits for clicks; for tests.
    static int Direction();
    static int LineFirst();
    // The rubber band of the segment.
    static CFeedback& Feedback();
};
