/*
 * Gives the base class a row of callbacks and keeps, beside the shared placement state, the nut,
 * which the base class's single part record does not hold. OnCommand splits the nut off a decide,
 * lends it to BuildPart for the length of the base call and afterwards stores it, where BlockName
 * reads it through Nut().
 */
#include "machine/bolt_side_command.h"

#include <cstring>
#include <memory>

#include "machine/bolt_side_figures.h"

namespace {

// The nut of the decide being built (null outside it: the dialogs' check
// builds the bolt alone), and the nut of the part being placed.
const B_PART* g_building_nut = nullptr;
B_PART g_nut{};
bool g_has_nut = false;

bool BuildPart(const B_PART& record, part_figures::Figures* out) {
    return bolt_side_figures::BuildAboutAnchor(bolt_side_figures::FromPart(record), g_building_nut, out);
}

std::string BlockName(const B_PART& record) {
    return bolt_side_figures::BlockName(bolt_side_figures::FromPart(record), CBoltSideCommand::Nut());
}

const placed_part::Row kRow = {
    "CBoltSideCommand",
    CBoltSideCommand::kCommand,
    "ボルト/ネジ",
    false,
    nullptr,
    placed_part::kPenGroup | placed_part::kPenLayer | placed_part::kPenColour,
    BuildPart,
    BlockName,
    nullptr,
    nullptr,
    nullptr,
};

placed_part::State g_state;

}  // namespace

CBoltSideCommand::CBoltSideCommand() : CPlacedPart(kRow, g_state) {}

int CBoltSideCommand::OnCommand(DDE_BUF* record) {
    if (record == nullptr || (record->code != placed_part::kDecide && record->code != placed_part::kTake)) {
        return CPlacedPart::OnCommand(record);
    }
    // Handled as a copy, since with_nut may be cleared in the payload below.
    DDE_BUF event = *record;
    B_BOLT bolt{};
    const bool whole = event.length >= 16 + static_cast<int>(sizeof bolt);
    if (whole) std::memcpy(&bolt, event.payload, sizeof bolt);
    B_PART nut{};
    // The length counts 16 bytes besides the payload: with two records of 884 bytes, a nut needs
    // at least 1784.
    const bool with_nut = whole && bolt.with_nut == 1 && event.length >= 16 + static_cast<int>(sizeof bolt + sizeof nut);
    if (with_nut) {
        std::memcpy(&nut, event.payload + sizeof bolt, sizeof nut);
    } else if (whole) {
        bolt.with_nut = 0;
        std::memcpy(event.payload, &bolt, sizeof bolt);
    }
    // Whether this decide makes a part: the one being placed, with its
    // nut, stays when it does not.
    auto figures = std::make_unique<part_figures::Figures>();
    // A trial build with the inputs BuildPart will get; its figures are dropped and only the
    // verdict is kept.
    const bool builds = whole && bolt_side_figures::BuildAboutAnchor(bolt, with_nut ? &nut : nullptr, figures.get()) &&
                        figures->Usable();
    // Set around the base call only, so that a later check through BuildPart sees the bolt alone.
    g_building_nut = with_nut ? &nut : nullptr;
    const int handled = CPlacedPart::OnCommand(&event);
    g_building_nut = nullptr;
    if (builds) {
        // Replaced after the base call: until then Nut() still gives the former part's nut.
        g_nut = nut;
        g_has_nut = with_nut;
    }
    return handled;
}

const B_PART* CBoltSideCommand::Nut() { return g_has_nut ? &g_nut : nullptr; }

CFeedback& CBoltSideCommand::Feedback() { return g_state.shown; }
placed_part::State& CBoltSideCommand::Shared() { return g_state; }
const placed_part::Row& CBoltSideCommand::Table() { return kRow; }
