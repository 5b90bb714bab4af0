/*
 * Describes the tapped hole to the shared placed-part command: the row carries the figure builder
 * and a block name that is the same for each record, and one state serves the command objects, the
 * feedback and callers of Shared().
 */
#include "machine/tapped_hole_command.h"

#include "machine/tapped_hole_figures.h"

namespace {

std::string FixedName(const B_PART&) { return tapped_hole_figures::kPartName; }

const placed_part::Row kRow = {
    "CTappedHoleCommand",
    CTappedHoleCommand::kCommand,
    "タツプ孔",
    false,
    nullptr,
    placed_part::kPenGroup | placed_part::kPenLayer | placed_part::kPenColour,
    tapped_hole_figures::Build,
    FixedName,
    nullptr,
    nullptr,
    nullptr,
};

// Reached through static accessors, so the feedback and the state can be had without a command
// object.
placed_part::State g_state;

}  // namespace

CTappedHoleCommand::CTappedHoleCommand() : CPlacedPart(kRow, g_state) {}

CFeedback& CTappedHoleCommand::Feedback() { return g_state.shown; }
placed_part::State& CTappedHoleCommand::Shared() { return g_state; }
const placed_part::Row& CTappedHoleCommand::Table() { return kRow; }
