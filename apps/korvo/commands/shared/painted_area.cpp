/*
 * Turns figures into pixel boxes and repaints what those boxes cover. Each Of overload works out
 * an extent and a margin and passes them to Around; OfHeld does this for the records in the shared
 * work buffer and gathers the boxes with Join. An empty box means nothing to paint, which Join,
 * Widened and Repaint all respect.
 */
#include "shared/painted_area.h"

#include <algorithm>
#include <cmath>

#include "draw/draw.h"
#include "drawset/drawdata.h"
#include "workset/workset.h"
#include "zeminfo/zeminfo.h"

namespace painted_area {

// Corners may come in any order. From (10, 20) to (30, 20) with margin 1, m is 4 and the box is 6,
// 16, 35, 25; the extra 1 makes right and bottom exclusive.
RECT Around(double x0, double y0, double x1, double y1, double margin) {
    const double m = 3 + margin;
    const double left = std::floor(std::min(x0, x1) - m), top = std::floor(std::min(y0, y1) - m);
    const double right = std::ceil(std::max(x0, x1) + m) + 1, bottom = std::ceil(std::max(y0, y1) + m) + 1;
    // Beyond this no window reaches, and a LONG would not hold it.
    constexpr double kFar = 1e7;
    for (double v : {left, top, right, bottom}) {
        // Written as a negated less-than so that an edge that is NaN fails too, before the cast to
        // LONG.
        if (!(std::fabs(v) < kFar)) return RECT{};
    }
    return RECT{static_cast<LONG>(left), static_cast<LONG>(top), static_cast<LONG>(right), static_cast<LONG>(bottom)};
}

namespace {
double PenMargin(const H_FIG& header) { return CDraw::style.PenWidth(header.line_width); }
}  // namespace

RECT Of(const PTDT& p) { return Around(p.x, p.y, p.x, p.y, PenMargin(p.header) + std::fabs(p.size) + 8); }
RECT Of(const LINE& l) { return Around(l.x1, l.y1, l.x2, l.y2, PenMargin(l.header)); }
RECT Of(const CIRL& c) {
    const double r = std::fabs(c.radius);
    return Around(c.x - r, c.y - r, c.x + r, c.y + r, PenMargin(c.header));
}
// The longer axis serves both directions, so the square holds the ellipse at any angle: axes 40
// and 10 give 40 on each side before the margin.
RECT Of(const DAEN& e) {
    const double r = std::max(std::fabs(e.axis_x), std::fabs(e.axis_y));
    return Around(e.x - r, e.y - r, e.x + r, e.y + r, PenMargin(e.header));
}
// The corners may be turned, so the extent is taken over all four. A quarter of the longer side is
// the margin: 80 by 20 gives 20.
RECT Of(const S_WORD& w) {
    const double x0 = std::min({w.c1.x, w.c2.x, w.c3.x, w.c4.x}), x1 = std::max({w.c1.x, w.c2.x, w.c3.x, w.c4.x});
    const double y0 = std::min({w.c1.y, w.c2.y, w.c3.y, w.c4.y}), y1 = std::max({w.c1.y, w.c2.y, w.c3.y, w.c4.y});
    return Around(x0, y0, x1, y1, std::max(x1 - x0, y1 - y0) / 4);
}

bool OfHeld(RECT* area) {
    // A module's object reads the one work buffer every module shares.
    struct Reader : CDrawData {
        using CWorkList::GetCircle;
        using CWorkList::GetEllipse;
        using CWorkList::GetLine;
        using CWorkList::GetPoint;
        using CWorkList::GetWord;
    } reader;
    CZemInfo zem;
    const POS& pos = CWorkList::data.pos;
    // Handles one kind of record. The window copy starts as the base record, so fields the
    // conversion does not write, keep their values for Of.
    const auto walk = [&](int kind, auto record, auto get, auto to_window) {
        for (int32_t i = 0, n = pos.count[kind]; i < n; ++i) {
            auto base = record;
            if (get(i, &base) != 1) return false;
            auto shown = base;
            to_window(&base, &shown);
            Join(area, Of(shown));
        }
        return true;
    };
    // The kinds are walked in order and the first failed read ends the chain; *area may by then
    // hold the boxes of earlier records.
    return walk(
               0, PTDT{}, [&](long i, PTDT* r) { return reader.GetPoint(i, r); },
               [&](const PTDT* b, PTDT* s) { zem.BasToDspPoint(b, s); }) &&
           walk(
               1, LINE{}, [&](long i, LINE* r) { return reader.GetLine(i, r); },
               [&](const LINE* b, LINE* s) { zem.BasToDspLine(b, s); }) &&
           walk(
               2, CIRL{}, [&](long i, CIRL* r) { return reader.GetCircle(i, r); },
               [&](const CIRL* b, CIRL* s) { zem.BasToDspCircle(b, s); }) &&
           walk(
               3, DAEN{}, [&](long i, DAEN* r) { return reader.GetEllipse(i, r); },
               [&](const DAEN* b, DAEN* s) { zem.BasToDspEllipse(b, s); }) &&
           walk(
               4, S_WORD{}, [&](long i, S_WORD* r) { return reader.GetWord(i, r); },
               [&](const S_WORD* b, S_WORD* s) { zem.BasToDspWord(b, s); });
}

bool Empty(const RECT& r) { return r.left >= r.right || r.top >= r.bottom; }

RECT Widened(const RECT& r, LONG by) {
    // Without this test an all-zero box widened by 24 would become a 48 by 48 area around the
    // origin.
    if (Empty(r)) return r;
    return RECT{r.left - by, r.top - by, r.right + by, r.bottom + by};
}

void Join(RECT* into, const RECT& r) {
    if (Empty(r)) return;
    // An empty target is replaced, not merged: joining 100, 100, 120, 120 to an all-zero box would
    // otherwise stretch it back to the origin.
    if (Empty(*into)) {
        *into = r;
        return;
    }
    *into = RECT{std::min(into->left, r.left), std::min(into->top, r.top), std::max(into->right, r.right),
                 std::max(into->bottom, r.bottom)};
}

// When known is false the area is not looked at, so a box left partly filled by a failed OfHeld
// does no harm.
void Repaint(const RECT& area, bool known) {
    if (!known) {
        CDrawData().DspRedraw();
    } else if (!Empty(area)) {
        CDrawData().DspRedraw(area);
    }
}

}  // namespace painted_area
