// CPenPaletteCommand: the pen palette "ペン設定" (310), in which the user
// sets the current pen (CPenSpec::hfig): coordinate group, layer, colour,
// line kind and width. It never becomes the current mode, so the pen can be
// changed in the middle of a command.
//
// Made by a router (or by the palette's own apply) for one call, with no
// state but the copy of the record it is given. The palette window belongs
// to the program and is reached through hooks, so the module runs without
// it.
#pragma once

#include <functional>

#include "command_module.h"
#include "viewset/viewset.h"

// The palette as the module drives it; each default does nothing.
struct PenPaletteHooks {
    // Made on the first call, the width text set, shown and filled from
    // CPenSpec::hfig.
    std::function<void()> start;
    // Shown and filled again from CPenSpec::hfig.
    std::function<void()> show_again;
    // Hidden; 0 when the palette was never made.
    std::function<int()> hide;
};
PenPaletteHooks& PenPalette();
void ResetPenPalette();

class CPenPaletteCommand : public CDisplayList {
public:
    static constexpr int kCommand = 310;
    static constexpr int kHide = 323;
    static constexpr int kNewPen = 946;
    static constexpr int kShowAgain = 947;
    static constexpr int kPenRecordKind = 12;
    // The pen record: 16 bytes of head and the 15-byte pen header.
    static constexpr int kPenRecordLength = 16 + static_cast<int>(sizeof(H_FIG));

    // 310 shows the palette with the current pen. 1 for every id.
    int Start(int id);
    // 323 hides the palette; 946 makes the record's pen header the current
    // pen; 947 shows the palette again. 1 for these, 0 for any other code
    // and for a pen record too short to hold a header.
    int OnCommand(DDE_BUF* record);
    // 0 when the palette was never made.
    int HideDialog();

    // The pen record the palette hands to the module.
    static DDE_BUF PenRecord(const H_FIG& pen);

private:
    DDE_BUF record_{};
};
