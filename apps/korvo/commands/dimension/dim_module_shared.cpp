/*
 * Carries a dimension module's work between window, drawing and dialog. PlacedText and PenText
 * turn a text laid out in window coordinates into a base-coordinate item, StoreWithUndo puts a
 * finished record into the measure list, and DrawRecordFigures takes a record's figures back to
 * the window to paint them. These functions work on program-wide static state, CWorkList and
 * CMeasureList, so the order of storing, clearing and recording matters. TakeDecided brings a
 * dialog's decision in, and BindHooks links a module to its windows.
 */
#include "dimension/dim_module_shared.h"

#include <cmath>
#include <cstring>

#include "dimension/angle_dim_build.h"
#include "dimension/dim_build_common.h"
#include "dimension/dimension_command.h"
#include "dimension/dimension_dlg.h"
#include "draw/draw.h"
#include "measureset/measureset.h"
#include "module_registry.h"
#include "shared/feedback.h"
#include "shared/command_popup.h"
#include "shared/command_shared.h"
#include "shared/undo_step.h"
#include "workset/workset.h"
#include "zeminfo/zeminfo.h"

using namespace command_shared;

namespace dim_module {

void OutlineEdges(const S_WORD& word, int32_t colour, LINE edges[4]) {
    const DPT c[4] = {word.c1, word.c2, word.c3, word.c4};
    CFeedback::BoxSides(c, colour, edges);
}

// The memset runs from ptdt to the end of the structure, so what lies before ptdt, apart from pos,
// keeps its value. A field added to WRK_LST is cleared or kept according to its place.
void ClearWork() {
    CWorkList::data.pos = POS{};
    std::memset(&CWorkList::data.ptdt, 0, sizeof CWorkList::data - offsetof(WRK_LST, ptdt));
    std::memset(CWorkList::obj.num, 0, sizeof CWorkList::obj.num);
}

void DrawRecordFigures(const MEASURE& record, CDC* on) {
    CClientDC own(DrawingWindow());
    CDC* dc = on != nullptr ? on : &own;
    CDraw draw(dc);
    // Each loop stops at the array's size as well as at the record's count, so a count too large
    // reads nothing past the array. A point that cannot be converted is skipped and the rest are
    // still drawn.
    for (int i = 0; i < record.point_count && i < kMeasurePoints; ++i) {
        PTDT base = record.points[i], shown = base;
        if (CZemInfo().BasToDspPoint(&base, &shown) == 1) {
            shown = InCommittedColour(shown);
            draw.Point(&shown);
        }
    }
    for (int i = 0; i < record.line_count && i < kMeasureLines; ++i) {
        const LINE shown = InCommittedColour(ToWindow(record.lines[i]));
        draw.Line(&shown);
    }
    for (int i = 0; i < record.circle_count && i < kMeasureCircles; ++i) {
        const CIRL shown = InCommittedColour(ToWindow(record.circles[i]));
        draw.Circle(&shown);
    }
}

bool PlacedText(S_WORD shown, double rate, TEXT* text) {
    shown.height = shown.height * rate;
    shown.width = shown.width * rate;
    S_WORD placed{};
    if (CZemInfo().DspToBasWord(&shown, &placed) != 1 || !std::isfinite(placed.c1.x) ||
        !std::isfinite(placed.c3.y)) {
        return false;
    }
    *text = angle_dim_build::TextItem(placed);
    return true;
}

bool PenText(S_WORD word, int group, int16_t font, double height_rate, double width_rate, TEXT* text) {
    const H_FIG& pen = CDimensionCommand::DimPen();
    word.header.colour = pen.colour;
    // Text in the background's colour would be invisible, so it takes the drawing colour before
    // the conversion.
    if (static_cast<COLORREF>(word.header.colour) == CDraw::BkColor) {
        word.header.colour = static_cast<int32_t>(CDraw::AgColor);
    }
    word.header.group = static_cast<int16_t>(group);
    word.header.layer = pen.layer;
    word.header.font = font;
    word.height *= height_rate;
    word.width *= width_rate;
    S_WORD base{};
    if (CZemInfo().DspToBasWord(&word, &base) != 1) return false;
    *text = angle_dim_build::TextItem(base);
    return true;
}

bool StoreWithUndo(MEASURE* record) {
    CMeasureList list;
    if (list.MakeMeasure(record) != 1) return false;
    // MakeMeasure has appended the record, so its index is No - 1.
    list.Draw(CMeasureList::No - 1);
    ClearWork();
    CUndoStep step;
    step.Add(CUndoStep::kMakes, kObjMeasure, record);
    step.Commit();
    return true;
}

// Needs at least one stored dimension, since it takes the address of entry No - 1.
void RecordLastStored() {
    CUndoStep step;
    step.Add(CUndoStep::kMakes, kObjMeasure, &CMeasureList::data[CMeasureList::No - 1]);
    step.Commit();
}

int DimensionMenu(int x, int y, const std::vector<unsigned>& greyed, unsigned checked) {
    return TrackCommandPopup(CDimensionCommand::kMenu, x, y, [&](CMenu& popup) {
        for (unsigned item : greyed) popup.EnableMenuItem(item, MF_BYCOMMAND | MF_GRAYED);
        if (checked != 0) popup.CheckMenuItem(checked, MF_BYCOMMAND | MF_CHECKED);
    });
}

// The payload is read in a fixed order: 75 bytes of block, 41 of tolerance, then the font name
// from byte 116. `out` is written after the last check, so a refused decision leaves the module's
// earlier values whole.
bool TakeDecided(const DDE_BUF& record, int group, Decided* out) {
    if (record.length < dimension_params::kDecideLength) return false;
    B_MEASURE block;
    TOLERANCE tolerance;
    std::memcpy(&block, record.payload, sizeof block);
    std::memcpy(&tolerance, record.payload + sizeof block, sizeof tolerance);
    dim_build_common::SettleTolerance(&tolerance);
    const GROUP_REC* found = GroupRecord(group);
    const double scale = found != nullptr ? static_cast<double>(found->scale_x) : 1.0;
    B_MEASURE scaled;
    if (!dimension_build::LengthsInGroup(block, scale, &scaled)) {
        RefuseBeep();
        return false;
    }
    out->raw = block;
    out->params = scaled;
    out->tolerance = tolerance;
    std::memcpy(out->font, record.payload + sizeof block + sizeof tolerance, sizeof out->font);
    // The name may fill its field without a terminator, so the last byte is forced to zero.
    out->font[sizeof out->font - 1] = '\0';
    return true;
}

// The lambdas keep the function pointer and call it at each use, so binding alone does not
// construct the dialog.
void BindHooks(DimModuleHooks& hooks, CDimensionDlg& (*dialog)()) {
    hooks.open_dialog = [dialog](int command) { dialog().ShowForMode(command); };
    hooks.show_dialog = [dialog](int show) { dialog().ShowHide(show); };
    hooks.popup = DimensionMenu;
    hooks.start_command = StartInterruptCommand;
    hooks.start_dimension = StartDimension;
}

void StartDimension(int id) {
    const ModuleBinding* binding = CModuleRegistry::Find(id, ModuleRoute::kStart, kOpStart);
    if (binding != nullptr && binding->start != nullptr) binding->start(id);
}

}  // namespace dim_module
