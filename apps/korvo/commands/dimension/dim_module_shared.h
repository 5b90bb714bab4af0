// What the dimension modules do alike on the screen and in the drawing:
// text outlines, a fixed record's figures, texts
// taken into base coordinates, the record stored as one undo step, menu 164
// and the start of another dimension module.
#pragma once

#include <cstdint>
#include <vector>

#include "dimension/dim_module_hooks.h"
#include "dimension/dimension_build.h"
#include "dimension/dimension_params.h"
#include "records/annotation.h"
#include "records/dde_buf.h"
#include "records/figures.h"

class CDC;
class CDimensionDlg;

namespace dim_module {

// A text's outline, c1 to c4 and back, as four window lines in `colour`.
void OutlineEdges(const S_WORD& word, int32_t colour, LINE edges[4]);

// The work buffer's counts and pages and the objects lent to the undo
// stack cleared; the current command stays.
void ClearWork();

// The record's points, lines and circles drawn as committed, on `dc` or
// else on the drawing window.
void DrawRecordFigures(const MEASURE& record, CDC* dc = nullptr);

// A text laid out on the window, its sizes multiplied by `rate`, taken into
// base coordinates as a record's text item; false when the group cannot
// take it or it lands nowhere finite.
bool PlacedText(S_WORD shown, double rate, TEXT* text);

// A text laid out on the window for a record in `group`: in the dimension
// pen's colour (the drawing colour where that is the background's), its
// layer and `font`, the height and width multiplied by their rates, taken
// into base coordinates as a record's text item. False when the group
// cannot take it.
bool PenText(S_WORD word, int group, int16_t font, double height_rate, double width_rate, TEXT* text);

// The record appended to the measure list, drawn, and recorded as one undo
// step; false, nothing stored, when the list refuses it. The work buffer
// is cleared.
bool StoreWithUndo(MEASURE* record);

// The undo step for the dimension the list stored last; the work buffer's
// own objects are kept.
void RecordLastStored();

// Menu 164 at the window point, the items of `greyed` greyed and `checked`
// (when not 0) checked; 0 when it could not be shown.
int DimensionMenu(int x, int y, const std::vector<unsigned>& greyed, unsigned checked);

// What a decision of dialog 312 carries, as a module keeps it: the block
// as sent (paper millimetres), the same with its lengths in the units of a
// group, the settled tolerance and the font name.
struct Decided {
    B_MEASURE raw{};
    B_MEASURE params{};
    TOLERANCE tolerance{};
    char font[dimension_params::kFontNameBytes] = {};
};

// A decision record read with its lengths taken into `group`'s scale (1
// when there is no such group). False when the record is too short (left
// alone) or the scale gives no finite lengths (refused with a beep).
bool TakeDecided(const DDE_BUF& record, int group, Decided* out);

// A module's hooks bound as the program runs it: its own dialog 312 from
// `dialog`, menu 164, the pen and layer commands, and the other dimension
// modules through the registry.
void BindHooks(DimModuleHooks& hooks, CDimensionDlg& (*dialog)());

// Another dimension module's Start (500-507) through the module registry;
// nothing when none is installed for it.
void StartDimension(int id);

}  // namespace dim_module
