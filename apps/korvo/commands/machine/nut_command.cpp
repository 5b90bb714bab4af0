/*
 * Describes the nut and washer command to CPlacedPart through one constant row, and keeps the
 * single state that every instance, Feedback and Shared refer to, so the dialog and the command
 * work on the same data.
 */
#include "machine/nut_command.h"

#include "machine/nut_figures.h"

namespace {

const placed_part::Row kRow = {
    "CNutCommand",
    CNutCommand::kCommand,
    "ナット/座金",
    false,
    nullptr,
    placed_part::kPenGroup | placed_part::kPenLayer | placed_part::kPenColour,
    nut_figures::Build,
    nut_figures::BlockName,
    nullptr,
    nullptr,
    nullptr,
};

placed_part::State g_state;

}  // namespace

CNutCommand::CNutCommand() : CPlacedPart(kRow, g_state) {}

CFeedback& CNutCommand::Feedback() { return g_state.shown; }
placed_part::State& CNutCommand::Shared() { return g_state; }
const placed_part::Row& CNutCommand::Table() { return kRow; }
