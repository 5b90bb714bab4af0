/*
 * Describes the shaft to the shared placed-part command: the row pairs the figure builder with
 * KindName, so the block is named by the record's kind, and one state serves the command objects,
 * the feedback and the dialog.
 */
#include "machine/shaft_command.h"

#include "machine/shaft_figures.h"

namespace {

const placed_part::Row kRow = {
    "CShaftCommand",
    CShaftCommand::kCommand,
    "軸",
    false,
    nullptr,
    placed_part::kPenGroup | placed_part::kPenLayer | placed_part::kPenColour,
    shaft_figures::Build,
    placed_part::KindName,
    nullptr,
    nullptr,
    nullptr,
};

placed_part::State g_state;

}  // namespace

CShaftCommand::CShaftCommand() : CPlacedPart(kRow, g_state) {}

CFeedback& CShaftCommand::Feedback() { return g_state.shown; }
placed_part::State& CShaftCommand::Shared() { return g_state; }
const placed_part::Row& CShaftCommand::Table() { return kRow; }
