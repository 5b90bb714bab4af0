/*
 * Describes the spring to the shared placed-part command: the row pairs the figure builder with
 * KindName, so the block is named by the record's kind, and one state serves the command objects,
 * the feedback and the dialog.
 */
#include "machine/spring_command.h"

#include "machine/spring_figures.h"

namespace {

const placed_part::Row kRow = {
    "CSpringCommand",
    CSpringCommand::kCommand,
    "バネ",
    true,
    nullptr,
    placed_part::kPenGroup | placed_part::kPenLayer | placed_part::kPenColour,
    spring_figures::Build,
    placed_part::KindName,
    nullptr,
    nullptr,
    nullptr,
};

placed_part::State g_state;

}  // namespace

CSpringCommand::CSpringCommand() : CPlacedPart(kRow, g_state) {}

CFeedback& CSpringCommand::Feedback() { return g_state.shown; }
placed_part::State& CSpringCommand::Shared() { return g_state; }
const placed_part::Row& CSpringCommand::Table() { return kRow; }
