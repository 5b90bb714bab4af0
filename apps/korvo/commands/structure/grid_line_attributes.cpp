// 604: a grid picked by any of its figures, its parameters shown in dialog
// 322 (the angle in degrees) and the grid made again from what the dialog
// sends, as one undo step.
#include <cstring>

#include "gridset/gridset.h"
#include "listcommon/figures.h"
#include "shared/command_shared.h"
#include "structure/grid_line_command.h"
#include "zeminfo/zeminfo.h"

using namespace command_shared;

// Searches in window coordinates and lets the lowest grid index win where grids overlap. Within a
// grid the lines are tried first, then circles, then texts, and the first hit returns.
int CGridLineCommand::GridUnderCursor() {
    CZemInfo zem;
    for (int g = 0; g < CStreetList::No && g < kStreetCapacity; ++g) {
        const STREET& grid = CStreetList::data[g];
        const int32_t lines = grid.line_count, circles = grid.circle_count, texts = grid.text_count;
        bool counted = true;
        for (int32_t k = 0; counted && k < lines && k < kStreetFigures; ++k) {
            const LINE base = grid.lines[k];
            // One line that does not count drops the rest of this grid, circles and texts
            // included; a hit on an earlier line has already returned by then.
            if (!Counts(base.header.group, base.header.layer)) {
                counted = false;
                break;
            }
            LINE shown{};
            DPT end{};
            if (zem.BasToDspLine(&base, &shown) == 1 && zem.IsLine(mouse_pt, &shown, &end) != 0) return g;
        }
        for (int32_t k = 0; counted && k < circles && k < kStreetFigures; ++k) {
            const CIRL base = grid.circles[k];
            if (!Counts(base.header.group, base.header.layer)) {
                counted = false;
                break;
            }
            CIRL shown{};
            if (zem.BasToDspCircle(&base, &shown) == 1 && zem.IsCircle(mouse_pt, &shown) != 0) return g;
        }
        for (int32_t k = 0; counted && k < texts && k < kStreetFigures; ++k) {
            const S_WORD base = listcommon::WordOf(grid.texts[k]);
            // The texts come last, so a plain break is enough to go on to the next grid.
            if (!Counts(base.header.group, base.header.layer)) break;
            S_WORD shown{};
            if (zem.BasToDspWord(&base, &shown) == 1 && zem.IsWord(mouse_pt, &shown) != 0) return g;
        }
    }
    return -1;
}

int CGridLineCommand::HoverGrid() {
    const int found = GridUnderCursor();
    // While the cursor stays on the same grid nothing is redrawn and block 1 is not refilled:
    // found 2 with 2 hovered gives 1, and -1 with -1 gives 0.
    if (found == grid_hovered) return found >= 0 ? 1 : 0;
    if (grid_hovered >= 0) MarkGrid(grid_hovered, 2);
    grid_hovered = -1;
    ClearBuffer();
    if (found < 0) return 0;
    MarkGrid(found, 1);
    GridIntoBlockOne(CStreetList::data[found], 0);
    grid_hovered = found;
    return 1;
}

// The step moves to kStepGrid, which stops the hover and further picks and lets Redraw show the
// grid as selected. The hover mark comes off before the selection is drawn.
int CGridLineCommand::PickGrid() {
    const int found = GridUnderCursor();
    if (found < 0) return 0;
    grid_step = kStepGrid;
    if (grid_hovered >= 0) MarkGrid(grid_hovered, 2);
    grid_hovered = -1;
    ClearBuffer();
    SelectGrid(found, 1);
    grid_pick = Pick{};
    grid_pick.grid = found;
    B_STREET shown = CStreetList::data[found].param;
    const double radians = shown.angle;
    // Only the copy for the dialog is turned into degrees, the stored angle staying in radians: pi
    // / 6 is shown as 30.
    shown.angle = radians / kPi * 180;
    if (GridLineCommandHooks().load_grid) GridLineCommandHooks().load_grid(shown);
    return 1;
}

int CGridLineCommand::ApplyAttributes() {
    if (grid_step != kStepGrid) return 0;
    const int g = grid_pick.grid;
    // The index is tested against the list again, because the pick was made in an earlier event.
    if (g < 0 || g >= CStreetList::No) return 0;
    B_STREET param{};
    // The payload holds the parameters with the font name right behind them; OnCommand has already
    // refused a record too short for both.
    std::memcpy(&param, event.payload, sizeof param);
    std::memcpy(grid_font, event.payload + sizeof(B_STREET), sizeof grid_font);
    grid_font[sizeof grid_font - 1] = '\0';
    // The grid stays where it is and keeps its pen.
    const B_STREET& stored = CStreetList::data[g].param;
    param.group = stored.group;
    param.layer = stored.layer;
    param.colour = stored.colour;
    param.origin = stored.origin;
    // The selection is taken off first, since SelectGrid draws from the stored figures and these
    // are replaced by the change.
    SelectGrid(g, 2);
    CStreetList list;
    const int done = ChangeGrid(g, [&] { return list.ReMakeStreet(g, &param); });
    if (done == 0) {
        // Parameters the list cannot make a grid of: the dialog comes back.
        RefuseBeep();
        // The step and the pick stay as they were, so the next record from the dialog applies to
        // the same grid.
        SelectGrid(g, 1);
        B_STREET again = param;
        again.angle = param.angle / kPi * 180;
        if (GridLineCommandHooks().load_grid) GridLineCommandHooks().load_grid(again);
        return 1;
    }
    CStreetList::data[g].param.origin = param.origin;
    grid_pick = Pick{};
    CZemInfo::f_dsp.repainted = 1;
    // Back at the pick step, the next click can choose another grid without a new Start.
    grid_step = kStepPick;
    return 1;
}
