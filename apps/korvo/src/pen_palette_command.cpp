/*
 * Carries out command 310 and the record codes 323, 946 and 947, passing the window work to hooks
 * and keeping the pen itself in CPenSpec::hfig. The hooks are one set for the process, so module
 * objects made for single calls all drive the same palette.
 */
#include "pen_palette_command.h"

#include <cstring>

namespace {
PenPaletteHooks g_palette;
}  // namespace

PenPaletteHooks& PenPalette() { return g_palette; }
void ResetPenPalette() { g_palette = PenPaletteHooks{}; }

int CPenPaletteCommand::Start(int id) {
    if (id == kCommand && g_palette.start) g_palette.start();
    return 1;
}

int CPenPaletteCommand::OnCommand(DDE_BUF* record) {
    if (record == nullptr) return 0;
    record_ = *record;
    switch (record_.code) {
        case kHide:
            HideDialog();
            return 1;
        case kNewPen:
            // A record without a whole header would make a pen of stale bytes.
            if (record_.length < kPenRecordLength) return 0;
            // PenRecord puts the header at this same place, so the two must change together.
            std::memcpy(&CPenSpec::hfig, record_.payload, sizeof(H_FIG));
            RenewInfo();
            return 1;
        case kShowAgain:
            if (g_palette.show_again) g_palette.show_again();
            return 1;
        default:
            return 0;
    }
}

int CPenPaletteCommand::HideDialog() { return g_palette.hide ? g_palette.hide() : 0; }

DDE_BUF CPenPaletteCommand::PenRecord(const H_FIG& pen) {
    DDE_BUF record{};
    // 16 + 15 = 31 bytes, the least OnCommand accepts under 946.
    record.length = kPenRecordLength;
    record.command = kCommand;
    record.code = kNewPen;
    record.kind = kPenRecordKind;
    std::memcpy(record.payload, &pen, sizeof pen);
    return record;
}
