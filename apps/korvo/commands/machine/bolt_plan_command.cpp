#include "machine/bolt_plan_command.h"

#include "machine/bolt_plan_figures.h"

namespace {

const placed_part::Row kRow = {
    "CBoltPlanCommand",
    CBoltPlanCommand::kCommand,
    "ボルト/ネジ",
    false,
    nullptr,
    placed_part::kPenGroup | placed_part::kPenLayer | placed_part::kPenColour,
    bolt_plan_figures::Build,
    placed_part::KindName,
    nullptr,
    nullptr,
    nullptr,
};

placed_part::State g_state;

}  // namespace

CBoltPlanCommand::CBoltPlanCommand() : CPlacedPart(kRow, g_state) {}

CFeedback& CBoltPlanCommand::Feedback() { return g_state.shown; }
placed_part::State& CBoltPlanCommand::Shared() { return g_state; }
const placed_part::Row& CBoltPlanCommand::Table() { return kRow; }
