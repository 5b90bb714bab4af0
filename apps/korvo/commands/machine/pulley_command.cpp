/*
 * Describes the pulley to the shared placed-part command through one constant row, which carries
 * the figure builder and the block name, and one state that the command objects, the feedback and
 * the dialog binding have in common.
 */
#include "machine/pulley_command.h"

#include "machine/pulley_figures.h"

namespace {

std::string FixedName(const B_PART&) { return pulley_figures::kPartName; }

const placed_part::Row kRow = {
    "CPulleyCommand",
    CPulleyCommand::kCommand,
    "Vプーリ",
    false,
    nullptr,
    placed_part::kPenGroup | placed_part::kPenLayer | placed_part::kPenColour,
    pulley_figures::Build,
    FixedName,
    nullptr,
    nullptr,
    nullptr,
};

// Kept outside the command because the dialog's Deliver makes a new command object for each
// record.
placed_part::State g_state;

}  // namespace

CPulleyCommand::CPulleyCommand() : CPlacedPart(kRow, g_state) {}

CFeedback& CPulleyCommand::Feedback() { return g_state.shown; }
placed_part::State& CPulleyCommand::Shared() { return g_state; }
const placed_part::Row& CPulleyCommand::Table() { return kRow; }
