/*
 * Holds one file-wide state and passes its address to CFootLineCommand, so every
 * CPerpendicularCommand object continues the same operation.
 */
#include "drawing/perpendicular_command.h"

namespace {

FootLineState Initial() {
    FootLineState s;
    s.one_way = s.direction = CPerpendicularCommand::kOneWay;
    s.both_ways = CPerpendicularCommand::kBothWays;
    return s;
}
FootLineState g_state = Initial();

}  // namespace

CPerpendicularCommand::CPerpendicularCommand() : CFootLineCommand(&g_state, Kind::kPerpendicular) {}

FootLineHooks& PerpendicularCommandHooks() { return g_state.hooks; }
// Replaces the hooks alone; the direction and a line picked first stay as they are.
void ResetPerpendicularHooks() { g_state.hooks = FootLineHooks{}; }

int CPerpendicularCommand::Direction() { return g_state.direction; }
int CPerpendicularCommand::LineFirst() { return g_state.line_first ? 1 : 0; }
CFeedback& CPerpendicularCommand::Feedback() { return g_state.shown; }
