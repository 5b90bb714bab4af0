// 600: a grid made from dialog 322's parameters, held back from the list
// while it follows the cursor as an inverted image, and stored where the
// click (snapped) puts its origin.
#include <algorithm>
#include <cstring>
#include <string>

#include "draw/draw.h"
#include "gridset/gridset.h"
#include "listcommon/figures.h"
#include "shared/command_shared.h"
#include "shared/undo_step.h"
#include "shared/dialog_fonts.h"
#include "shared/placement_drag.h"
#include "structure/grid_line_command.h"
#include "zeminfo/zeminfo.h"

using namespace command_shared;

namespace {

// The index of the drawing's first font named `name`; font 0 when the
// drawing has none of that name.
int FontIndex(const char* name, size_t field) {
    const _TABLE* t = CZemInfo::_tbl;
    const std::string wanted = dialog_fonts::FieldName(name, field);
    if (t == nullptr || t->font == nullptr || wanted.empty()) return 0;
    for (int i = 0; i < t->head.fonts; ++i) {
        if (dialog_fonts::FieldName(t->font[i].name, sizeof t->font[i].name) == wanted) return i;
    }
    return 0;
}

// Records of one kind into block 1, a page of 100 at a time.
template <typename R, typename Save, typename Eof>
bool IntoPages(int kind, R* page, const std::vector<R>& records, Save save, Eof eof) {
    WRK_LST& d = CWorkList::data;
    size_t j = 0;
    for (const R& r : records) {
        if (j == kWorkHalfPage) {
            if (save() == CWorkList::kPagingFailed) return false;
            d.pos.count[kind] += kWorkHalfPage;
            d.pos.page[kind] += 1;
            j = 0;
        }
        page[j++] = r;
    }
    if (j > 0) {
        if (save() == CWorkList::kPagingFailed) return false;
        d.pos.count[kind] += static_cast<int32_t>(j);
    }
    return eof() != CWorkList::kPagingFailed;
}

// A figure count of a record, within its 200 slots. Taken by value: the
// record is packed.
int32_t Used(int32_t count) { return std::clamp<int32_t>(count, 0, kStreetFigures); }

template <typename R>
R WithPen(R figure, const H_FIG& pen) {
    figure.header.group = pen.group;
    figure.header.layer = pen.layer;
    figure.header.colour = pen.colour;
    return figure;
}

// The stored grid's figures moved by (dx, dy); the lines keep their
// lengths and directions.
void MoveGrid(STREET* grid, double dx, double dy) {
    const int32_t points = Used(grid->point_count);
    const int32_t lines = Used(grid->line_count);
    const int32_t circles = Used(grid->circle_count);
    const int32_t texts = Used(grid->text_count);
    for (int32_t k = 0; k < points; ++k) {
        grid->points[k].x += dx;
        grid->points[k].y += dy;
    }
    for (int32_t k = 0; k < lines; ++k) {
        LINE& l = grid->lines[k];
        l.x1 += dx;
        l.y1 += dy;
        l.x2 += dx;
        l.y2 += dy;
    }
    for (int32_t k = 0; k < circles; ++k) {
        grid->circles[k].x += dx;
        grid->circles[k].y += dy;
    }
    for (int32_t k = 0; k < texts; ++k) {
        TEXT& t = grid->texts[k];
        for (DPT* c : {&t.c1, &t.c2, &t.c3, &t.c4}) {
            c->x += dx;
            c->y += dy;
        }
    }
}

// The stored grid drawn on the window as committed.
void PaintGrid(const STREET& grid) {
    CClientDC dc(DrawingWindow());
    CDraw draw(&dc);
    CZemInfo zem;
    const int32_t points = Used(grid.point_count);
    const int32_t lines = Used(grid.line_count);
    const int32_t circles = Used(grid.circle_count);
    const int32_t texts = Used(grid.text_count);
    for (int32_t k = 0; k < points; ++k) {
        PTDT base = InCommittedColour(grid.points[k]), shown{};
        if (zem.BasToDspPoint(&base, &shown) == 1) draw.Point(&shown);
    }
    for (int32_t k = 0; k < lines; ++k) {
        const LINE shown = ToWindow(InCommittedColour(grid.lines[k]));
        draw.Line(&shown);
    }
    for (int32_t k = 0; k < circles; ++k) {
        const CIRL shown = ToWindow(InCommittedColour(grid.circles[k]));
        draw.Circle(&shown);
    }
    for (int32_t k = 0; k < texts; ++k) {
        S_WORD base = InCommittedColour(listcommon::WordOf(grid.texts[k])), shown{};
        if (zem.BasToDspWord(&base, &shown) == 1) draw.Word(&shown);
    }
}

}  // namespace

bool CGridLineCommand::GridIntoBlockOne(const STREET& grid, int font) {
    ClearBuffer();
    const int32_t points = Used(grid.point_count);
    const int32_t lines = Used(grid.line_count);
    const int32_t circles = Used(grid.circle_count);
    const int32_t texts = Used(grid.text_count);
    std::vector<PTDT> p;
    std::vector<LINE> l;
    std::vector<CIRL> c;
    std::vector<S_WORD> w;
    for (int32_t k = 0; k < points; ++k) p.push_back(WithPen(grid.points[k], grid_pen));
    for (int32_t k = 0; k < lines; ++k) l.push_back(WithPen(grid.lines[k], grid_pen));
    for (int32_t k = 0; k < circles; ++k) c.push_back(WithPen(grid.circles[k], grid_pen));
    for (int32_t k = 0; k < texts; ++k) {
        S_WORD word = WithPen(listcommon::WordOf(grid.texts[k]), grid_pen);
        word.header.font = static_cast<int16_t>(font);
        w.push_back(word);
    }
    WRK_LST& d = CWorkList::data;
    const bool stored =
        IntoPages(kSinglePoints, d.ptdt, p, [this] { return SavePoint(); }, [this] { return EofPoint(); }) &&
        IntoPages(kSingleLines, d.line, l, [this] { return SaveLine(); }, [this] { return EofLine(); }) &&
        IntoPages(kSingleCircles, d.cirl, c, [this] { return SaveCircle(); }, [this] { return EofCircle(); }) &&
        IntoPages(kSingleTexts, d.word, w, [this] { return SaveWord(); }, [this] { return EofWord(); });
    if (stored) RecordMemoryFile();
    return stored;
}

int CGridLineCommand::ApplyCreate() {
    std::memcpy(&grid_param, event.payload, sizeof grid_param);
    std::memcpy(grid_font, event.payload + sizeof(B_STREET), sizeof grid_font);
    grid_font[sizeof grid_font - 1] = '\0';
    const int font = FontIndex(grid_font, sizeof grid_font);
    grid_param.group = grid_pen.group;
    grid_param.layer = grid_pen.layer;
    grid_param.colour = grid_pen.colour;

    const DPT cursor = CZemInfo::ms.pt[2];
    const DPT at = ToBase(cursor.x, cursor.y, grid_pen.group);
    CStreetList list;
    const B_STREET param = grid_param;
    if (list.MakeStreet(&at, &param) != 1) {
        // A sixth grid, or one the list cannot make: the user gets the
        // dialog back with what was typed, and no grid follows the cursor.
        RefuseBeep();
        grid_param = B_STREET{};
        if (GridLineCommandHooks().show_grid) GridLineCommandHooks().show_grid(1);
        return 1;
    }
    // Held back: the list does not count it until the click stores it.
    --CStreetList::No;
    CStreetList::data[CStreetList::No].param.origin = at;
    CZemInfo::ms.state = 1;
    CZemInfo::ms.pt[0] = at;
    CZemInfo::f_dsp.repainted = 1;
    if (!GridIntoBlockOne(CStreetList::data[CStreetList::No], font)) {
        RefuseBeep();
        ClearBuffer();
        CZemInfo::ms.state = 0;
        grid_param = B_STREET{};
        if (GridLineCommandHooks().show_grid) GridLineCommandHooks().show_grid(1);
    }
    return 1;
}

int CGridLineCommand::DragGrid() {
    if (CZemInfo::ms.state != 1) return 0;
    DPT cursor{static_cast<double>(mouse_pt.x), static_cast<double>(mouse_pt.y)};
    // The last move's image comes off through the feedback set, so the
    // drag's step only draws the new one, which the set then records.
    Feedback().TakeOff(CFeedback::kBand);
    CZemInfo::f_dsp.repainted = 1;
    DragWrkList(&cursor);
    Feedback().DragImage();
    return 1;
}

int CGridLineCommand::PlaceGrid() {
    const B_STREET none{};
    if (std::memcmp(&grid_param, &none, sizeof none) == 0) {
        RefuseBeep();
        BackToDialog();
        return 0;
    }
    if (CZemInfo::ms.state != 1 || CStreetList::No >= kStreetCapacity) return 0;
    // The image of the last move, drawn once more, goes off the screen.
    Feedback().Forget(CFeedback::kBand);
    CZemInfo::f_dsp.repainted = 1;
    DPT cursor{static_cast<double>(mouse_pt.x), static_cast<double>(mouse_pt.y)};
    DragWrkList(&cursor);

    const DPT snapped = placement_drag::SnappedClick(*this, mouse_pt.x, mouse_pt.y);
    const DPT origin = ToBase(snapped.x, snapped.y, grid_pen.group);
    const DPT made = CZemInfo::ms.pt[0];
    STREET& grid = CStreetList::data[CStreetList::No];
    MoveGrid(&grid, origin.x - made.x, origin.y - made.y);
    grid.param.origin = origin;
    // The texts take the font the dialog named, as their image did.
    const int font = FontIndex(grid_font, sizeof grid_font);
    const int32_t texts = Used(grid.text_count);
    for (int32_t k = 0; k < texts; ++k) grid.texts[k].header.font = static_cast<int16_t>(font);
    ++CStreetList::No;
    PaintGrid(grid);
    GetDataFromList();

    CUndoStep step;
    step.Add(CUndoStep::kMakes, kObjStreet, &grid);
    step.Commit();
    FreeObjMemory();
    CZemInfo::ms.state = 0;
    CZemInfo::f_dsp.repainted = 1;
    ClearBuffer();
    return 1;
}
