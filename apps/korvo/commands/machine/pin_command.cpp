/*
 * Supplies the pin's row and lasting state to CPlacedPart, which runs the steps; instances share
 * g_state, so a placement outlasts the object that handled an event.
 */
#include "machine/pin_command.h"

#include "machine/pin_figures.h"

namespace {

// The null entries mean that every pin turns, caught to the axes, and that a commit ends its
// placement.
const placed_part::Row kRow = {
    "CPinCommand",
    CPinCommand::kCommand,
    "ピン",
    false,
    nullptr,
    placed_part::kPenGroup | placed_part::kPenLayer | placed_part::kPenColour,
    pin_figures::Build,
    pin_figures::BlockName,
    nullptr,
    nullptr,
    nullptr,
};

placed_part::State g_state;

}  // namespace

CPinCommand::CPinCommand() : CPlacedPart(kRow, g_state) {}

CFeedback& CPinCommand::Feedback() { return g_state.shown; }
placed_part::State& CPinCommand::Shared() { return g_state; }
const placed_part::Row& CPinCommand::Table() { return kRow; }
