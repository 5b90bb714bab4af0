#include "machine/hole_command.h"

#include "machine/hole_figures.h"
#include "math/pi.h"

namespace {

constexpr double kQuarterTurn = korvo_math::kPi / 2;

bool OnPitchCircle(const B_PART& record) { return hole_figures::IsDrilled(record) && record.value[4] != 0; }
// A drilled hole at the base point itself has nothing to turn.
bool Turns(const B_PART& record) { return !hole_figures::IsDrilled(record) || record.value[4] != 0; }
// A section's axis runs from the base point towards the cursor.
double SectionTurn(const B_PART& record) { return hole_figures::IsSection(record) ? kQuarterTurn : 0.0; }

const placed_part::Row kRow = {
    "CHoleCommand",
    CHoleCommand::kCommand,
    "穴",
    true,
    Turns,
    placed_part::kPenGroup | placed_part::kPenLayer | placed_part::kPenColour,
    hole_figures::Build,
    placed_part::KindName,
    hole_figures::PitchAngle,
    SectionTurn,
    OnPitchCircle,
};

placed_part::State g_state;

}  // namespace

CHoleCommand::CHoleCommand() : CPlacedPart(kRow, g_state) {}

CFeedback& CHoleCommand::Feedback() { return g_state.shown; }
placed_part::State& CHoleCommand::Shared() { return g_state; }
const placed_part::Row& CHoleCommand::Table() { return kRow; }
