/*
 * Connects the tolerance frame's geometry to the placed-part command: kRow supplies the build,
 * naming and turning callbacks, and g_state is the one state that the constructor, Feedback() and
 * Shared() all refer to. A build first looks up the record's font name in the drawing's font
 * table, then hands record and index to tolerance_figures::Build.
 */
#include "machine/tolerance_command.h"

#include <cstring>

#include "machine/tolerance_figures.h"
#include "zeminfo/zeminfo.h"

namespace {

// The font of the record's name in the drawing's font table; 0 when the
// table has no such entry.
int16_t FontIndex(const B_TOLERANCE& record) {
    const _TABLE* table = CZemInfo::_tbl;
    if (table == nullptr || table->font == nullptr) return 0;
    // A name with no zero byte inside its field falls back to font 0, so strncmp below is given an
    // ended string.
    if (std::memchr(record.font, 0, sizeof record.font) == nullptr) return 0;
    const int n = table->head.fonts;
    for (int k = 0; k < n; ++k) {
        if (std::strncmp(table->font[k].name, record.font, sizeof table->font[k].name) == 0) {
            return static_cast<int16_t>(k);
        }
    }
    return 0;
}

bool BuildFrame(const B_PART& record, part_figures::Figures* out) {
    return tolerance_figures::Build(record, FontIndex(tolerance_figures::FromPart(record)), out);
}

bool NeverTurns(const B_PART&) { return false; }
std::string Unnamed(const B_PART&) { return "UnNamed"; }

const placed_part::Row kRow = {
    "CToleranceCommand",
    CToleranceCommand::kCommand,
    "幾何公差",
    false,
    NeverTurns,
    placed_part::kPenGroup | placed_part::kPenLayer | placed_part::kPenColour,
    BuildFrame,
    Unnamed,
    nullptr,
    nullptr,
    nullptr,
};

placed_part::State g_state;

}  // namespace

CToleranceCommand::CToleranceCommand() : CPlacedPart(kRow, g_state) {}

CFeedback& CToleranceCommand::Feedback() { return g_state.shown; }
placed_part::State& CToleranceCommand::Shared() { return g_state; }
const placed_part::Row& CToleranceCommand::Table() { return kRow; }
