/*
 * Keeps one state for the process and hands its address to the base class, so successive command
 * objects continue from the same step.
 */
#include "drawing/median_line_command.h"

namespace {

FootLineState Initial() {
    FootLineState s;
    s.one_way = s.direction = CMedianLineCommand::kOneWay;
    s.both_ways = CMedianLineCommand::kBothWays;
    return s;
}
FootLineState g_state = Initial();

}  // namespace

CMedianLineCommand::CMedianLineCommand() : CFootLineCommand(&g_state, Kind::kMedian) {}

FootLineHooks& MedianLineCommandHooks() { return g_state.hooks; }
// Replaces the hooks only; a line already picked stays.
void ResetMedianLineHooks() { g_state.hooks = FootLineHooks{}; }

int CMedianLineCommand::LineFirst() { return g_state.line_first ? 1 : 0; }
CFeedback& CMedianLineCommand::Feedback() { return g_state.shown; }
