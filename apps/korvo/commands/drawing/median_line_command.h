// CMedianLineCommand (207 "中線 片方向", 216 "中線 両方向"): the line from a
// point to the midpoint of a picked line, or from every click to the
// midpoint of a line picked first (its length typed), for 216 continued
// beyond the midpoint by as much again. What it does is CFootLineCommand's;
// this unit keeps its state.
#pragma once

#include "command_module.h"
#include "drawing/foot_line_command.h"

FootLineHooks& MedianLineCommandHooks();
void ResetMedianLineHooks();

class CMedianLineCommand : public CFootLineCommand {
public:
    static constexpr int kOneWay = 207;
    static constexpr int kBothWays = 216;

    CMedianLineCommand();

    // 1 while a line picked first waits for clicks; for tests.
    static int LineFirst();
    // The rubber band of the segment.
    static CFeedback& Feedback();
};
