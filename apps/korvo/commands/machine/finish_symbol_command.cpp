/*
 * Sets up the finish symbol command as a constant table row and one state, both handed to the
 * placed part base, which the static accessors also give to the dialog.
 */
#include "machine/finish_symbol_command.h"

#include "machine/finish_figures.h"

namespace {

std::string Unnamed(const B_PART&) { return "UnNamed"; }

// Filled by position, so the entries must keep the order of Row's members.
const placed_part::Row kRow = {
    "CFinishSymbolCommand",
    CFinishSymbolCommand::kCommand,
    "仕上げ記号",
    false,
    nullptr,
    placed_part::kPenGroup | placed_part::kPenLayer | placed_part::kPenColour,
    finish_figures::Build,
    Unnamed,
    nullptr,
    nullptr,
    nullptr,
};

placed_part::State g_state;

}  // namespace

CFinishSymbolCommand::CFinishSymbolCommand() : CPlacedPart(kRow, g_state) {}

CFeedback& CFinishSymbolCommand::Feedback() { return g_state.shown; }
placed_part::State& CFinishSymbolCommand::Shared() { return g_state; }
const placed_part::Row& CFinishSymbolCommand::Table() { return kRow; }
