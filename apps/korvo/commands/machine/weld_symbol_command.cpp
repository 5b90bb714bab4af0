#include "machine/weld_symbol_command.h"

#include <cmath>

#include "machine/weld_figures.h"
#include "shared/command_shared.h"

namespace {

placed_part::State g_state;

// The size is typed in drawing millimetres of the sheet: the sign is drawn
// at that size whatever the scale of the pen's group. A group of scale 0
// or one not known draws none.
bool BuildAtGroupScale(const B_PART& record, part_figures::Figures* out) {
    const GROUP_REC* group = command_shared::GroupRecord(g_state.pen.attributes.group);
    const double scale = group != nullptr ? group->scale_x : 1.0;
    if (!std::isfinite(scale) || scale == 0) return false;
    B_PART scaled = record;
    scaled.value[0] = record.value[0] / scale;
    return weld_figures::Build(scaled, out);
}

const placed_part::Row kRow = {
    "CWeldSymbolCommand",
    CWeldSymbolCommand::kCommand,
    "溶接記号",
    true,
    nullptr,
    placed_part::kPenGroup | placed_part::kPenLayer | placed_part::kPenColour,
    BuildAtGroupScale,
    placed_part::KindName,
    nullptr,
    nullptr,
    nullptr,
};

}  // namespace

CWeldSymbolCommand::CWeldSymbolCommand() : CPlacedPart(kRow, g_state) {}

CFeedback& CWeldSymbolCommand::Feedback() { return g_state.shown; }
placed_part::State& CWeldSymbolCommand::Shared() { return g_state; }
const placed_part::Row& CWeldSymbolCommand::Table() { return kRow; }
