#include "machine/bearing_command.h"

#include "machine/bearing_figures.h"

namespace {

const placed_part::Row kRow = {
    "CBearingCommand",
    CBearingCommand::kCommand,
    "軸受け",
    false,
    nullptr,
    placed_part::kPenGroup | placed_part::kPenLayer | placed_part::kPenColour,
    bearing_figures::Build,
    placed_part::KindName,
    nullptr,
    nullptr,
    nullptr,
};

placed_part::State g_state;

}  // namespace

CBearingCommand::CBearingCommand() : CPlacedPart(kRow, g_state) {}

CFeedback& CBearingCommand::Feedback() { return g_state.shown; }
placed_part::State& CBearingCommand::Shared() { return g_state; }
const placed_part::Row& CBearingCommand::Table() { return kRow; }
