/*
 * Sets up the gear command from a constant row and one state, as the base class needs them. The
 * view held in the record's option decides whether the placed block can be turned.
 */
#include "machine/gear_command.h"

#include "machine/gear_figures.h"

namespace {

// Any option other than the plan view counts as a side view here.
bool SideViewTurns(const B_PART& record) { return record.option != gear_figures::kPlanView; }
// The dialog names no kind: every gear is one block of its own name.
std::string GearName(const B_PART&) { return gear_figures::kBlockName; }

const placed_part::Row kRow = {
    "CGearCommand",
    CGearCommand::kCommand,
    "歯車",
    true,
    SideViewTurns,
    placed_part::kPenGroup | placed_part::kPenLayer | placed_part::kPenColour,
    gear_figures::Build,
    GearName,
    nullptr,
    nullptr,
    nullptr,
};

// One state for the whole program: each command object is built on it, and Feedback and Shared
// hand out references into it.
placed_part::State g_state;

}  // namespace

CGearCommand::CGearCommand() : CPlacedPart(kRow, g_state) {}

CFeedback& CGearCommand::Feedback() { return g_state.shown; }
placed_part::State& CGearCommand::Shared() { return g_state; }
const placed_part::Row& CGearCommand::Table() { return kRow; }
