// The sixteen-colour palette that settings and text dialogs draw on
// themselves: a box showing the current colour and sixteen swatches of the
// standard's fixed colours. A click on a swatch takes the colour its surface
// holds under the click (a click on a swatch's frame takes the frame's);
// "その他の色" offers any colour through the colour dialog. Each dialog
// brings its control ids and its own colour variable; the palette writes
// nothing but that variable.
#pragma once

#include <array>
#include <cstdint>

#include "homefiles/palette_colours.h"
#include "platform/dialog.h"
#include "platform/types.h"

// A dialog's palette controls: its current-colour box and its swatches for
// positions 0 to 15. The boxes are frame controls; the dialog's surface
// under them is filled, the controls draw their frames over the fill.
struct PaletteIds {
    int current;
    std::array<int, kPaletteSwatches> swatches;
};

// 956 and 957-972 in order, the ids of most dialogs that carry the palette.
extern const PaletteIds kStandardPaletteIds;

// The paint step: the current-colour box, then the sixteen swatches, each
// filled over its whole rectangle; no frame drawn.
void PaintPalette(const CDialog& dialog, const PaletteIds& ids, COLORREF current);
// The current-colour box filled with `current` and framed in black.
void ShowPaletteColour(const CDialog& dialog, const PaletteIds& ids, COLORREF current);
// A left click at client point `at`: when it falls on a swatch (its four
// edges included) *colour becomes what the dialog shows there; whether hit
// or not the current-colour box is shown again. Whether a swatch was hit.
bool PickPaletteColour(const CDialog& dialog, const PaletteIds& ids, POINT at, int32_t* colour);
// The colour dialog opened on *colour: OK makes its choice the colour,
// Cancel keeps it; the box is shown again either way. Whether OK was given.
bool ChooseOtherColour(CDialog& dialog, const PaletteIds& ids, int32_t* colour);
