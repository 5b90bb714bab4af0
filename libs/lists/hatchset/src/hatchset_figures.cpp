// The pattern figures of one hatching: the questions (group and layer,
// rectangle, boundary box), the erase on screen, and the edits of single
// pattern figures (remove by geometry, replace by id).
#include <algorithm>
#include <cstring>

#include "geomkit/geometry.h"
#include "geomkit/recttests.h"
#include "hatch_internal.h"
#include "hatchset/hatchset.h"
#include "listcommon/figure_edits.h"
#include "listcommon/figures.h"
#include "listcommon/shape_eraser.h"
#include "listcommon/store.h"

namespace hatchset {

namespace {

template <typename Figure>
const H_FIG* FirstHeader(const Figure* figures, int32_t count) {
    return count > 0 && figures != nullptr ? &figures[0].header : nullptr;
}

// A figure array with its count, as the figure edits take it.
template <typename Figure>
listcommon::FigureSlots<Figure> SlotsOf(Figure* figures, int32_t count) {
    const int32_t usable = figures == nullptr ? 0 : std::max(count, int32_t{0});
    return {figures, usable, usable};
}

int32_t UsableOf(const void* figures, int32_t count) { return figures == nullptr ? 0 : std::max(count, int32_t{0}); }

}  // namespace

const H_FIG* FirstPatternHeader(const HATCH& h) {
    if (const H_FIG* header = FirstHeader(h.points, h.point_count)) return header;
    if (const H_FIG* header = FirstHeader(h.lines, h.line_count)) return header;
    if (const H_FIG* header = FirstHeader(h.circles, h.circle_count)) return header;
    return FirstHeader(h.ellipses, h.ellipse_count);
}

bool PatternTouches(const HATCH& h, const DPT& c1, const DPT& c2) {
    const listcommon::RectProbe probe(&c1, &c2);
    for (int32_t k = 0; k < UsableOf(h.points, h.point_count); ++k) {
        if (probe.Touches(h.points[k])) return true;
    }
    const int32_t lines = UsableOf(h.lines, h.line_count);
    if (probe.AnyLine(h.lines, lines, lines)) return true;
    const int32_t circles = UsableOf(h.circles, h.circle_count);
    if (probe.AnyCircle(h.circles, circles, circles)) return true;
    const DPT lo{std::min(c1.x, c2.x) - 0.001, std::min(c1.y, c2.y) - 0.001};
    const DPT hi{std::max(c1.x, c2.x) + 0.001, std::max(c1.y, c2.y) + 0.001};
    for (int32_t k = 0; k < UsableOf(h.ellipses, h.ellipse_count); ++k) {
        if (IsRectEllipse(&lo, &hi, &h.ellipses[k])) return true;
    }
    return false;
}

bool BoundaryBox(const HATCH& h, DPT* min, DPT* max) {
    const int32_t lines = UsableOf(h.boundary_lines, h.boundary_line_count);
    const int32_t circles = UsableOf(h.boundary_circles, h.boundary_circle_count);
    DPT start{};
    if (lines > 0) {
        start = {h.boundary_lines[0].x1, h.boundary_lines[0].y1};
    } else if (circles > 0) {
        GetCircleSpt(&h.boundary_circles[0], &start);
    } else {
        return false;
    }
    DPT lo = start;
    DPT hi = start;
    for (int32_t k = 0; k < lines; ++k) listcommon::WidenByLine(h.boundary_lines[k], &lo, &hi);
    for (int32_t k = 0; k < circles; ++k) listcommon::WidenByArc(h.boundary_circles[k], &lo, &hi);
    *min = lo;
    *max = hi;
    return true;
}

void ErasePattern(const HATCH& h) {
    if (h.head.pattern == kHatchSolidFill) {
        listcommon::ShapeEraser shapes;
        shapes.Polygon(h.points, UsableOf(h.points, h.point_count));
        return;
    }
    {
        listcommon::FigureEraser erase;
        for (int32_t k = 0; k < UsableOf(h.points, h.point_count); ++k) erase.Point(h.points[k]);
        const int32_t lines = UsableOf(h.lines, h.line_count);
        erase.Lines(h.lines, lines, lines);
        const int32_t circles = UsableOf(h.circles, h.circle_count);
        erase.Circles(h.circles, circles, circles);
    }
    listcommon::ShapeEraser shapes;
    shapes.Ellipses(h.ellipses, UsableOf(h.ellipses, h.ellipse_count));
}

void ErasePoint(const PTDT& point) { listcommon::FigureEraser().Point(point); }

void EraseLine(const LINE& line) { listcommon::FigureEraser().Lines(&line, 1, 1); }

void EraseCircle(const CIRL& circle) { listcommon::FigureEraser().Circles(&circle, 1, 1); }

void EraseEllipse(const DAEN& ellipse) { listcommon::ShapeEraser().Ellipses(&ellipse, 1); }

}  // namespace hatchset

// ---------------------------------------------------------------- edits

namespace {

bool SamePosition(const PTDT& a, const PTDT& b) {
    const DPT p{a.x, a.y};
    const DPT q{b.x, b.y};
    return SamePoint(&p, &q) != 0;
}

bool SameLines(const LINE& a, const LINE& b) { return SameLine(&a, &b) != 0; }
bool SameCircles(const CIRL& a, const CIRL& b) { return SameCircle(&a, &b) != 0; }
bool SameEllipses(const DAEN& a, const DAEN& b) { return SameEllipse(&a, &b) != 0; }

// Removes the first of the `count` figures that `same` finds where `given`
// lies, erasing it; the kind's last figure takes its slot. False when none
// is. (The records are packed: callers pass their fields by value and
// store the new count themselves.)
template <typename Figure, typename Same, typename Erase>
bool RemoveWhere(Figure* figures, int32_t count, const Figure& given, Same same, Erase erase, int32_t* left) {
    listcommon::FigureSlots<Figure> slots = hatchset::SlotsOf(figures, count);
    Figure removed;
    if (!listcommon::RemoveFirstSame(slots, given, same, &removed)) return false;
    erase(removed);
    *left = slots.count;
    return true;
}

// Gives the first figure with that id the geometry of `given`; its header
// stays.
template <typename Figure>
void ReshapeById(Figure* figures, int32_t count, int id, const Figure& given) {
    const int32_t k = listcommon::IndexOfId(hatchset::SlotsOf(figures, count), id);
    if (k < 0) return;
    const H_FIG header = figures[k].header;
    figures[k] = given;
    figures[k].header = header;
}

// An array in which the first figure with that id is replaced by the n at
// `given`, stored as they are: the last figure takes the freed slot, the n
// follow at the end.
template <typename Figure>
struct Replacement {
    listcommon::EditResult result;
    Figure* figures;
    int32_t count;
};

template <typename Figure>
Replacement<Figure> ReplaceById(Figure* figures, int32_t count, int id, const Figure* given, int n) {
    listcommon::FigureSlots<Figure> slots = hatchset::SlotsOf(figures, count);
    const int32_t k = listcommon::IndexOfId(slots, id);
    if (k < 0) return {listcommon::EditResult::kNoMatch, figures, count};
    const int64_t total = int64_t{slots.count} - 1 + n;
    Figure* replaced = nullptr;
    if (total > INT32_MAX || !hatchset::NewFigures(static_cast<int32_t>(total), static_cast<const Figure*>(nullptr),
                                                   &replaced)) {
        return {listcommon::EditResult::kRefused, figures, count};
    }
    listcommon::RemoveAt(slots, k);
    if (slots.count > 0) std::memcpy(replaced, figures, sizeof(Figure) * static_cast<size_t>(slots.count));
    if (n > 0) std::memcpy(replaced + slots.count, given, sizeof(Figure) * static_cast<size_t>(n));
    delete[] figures;
    return {listcommon::EditResult::kReplaced, replaced, static_cast<int32_t>(total)};
}

}  // namespace

int CHatchingList::Remove(int i, const PTDT* p) {
    if (!listcommon::IsIndexIn(i, Count()) || p == nullptr) return 0;
    HATCH& h = data[i];
    int32_t left = 0;
    if (!RemoveWhere(h.points, h.point_count, *p, SamePosition, hatchset::ErasePoint, &left)) return 0;
    h.point_count = left;
    return 1;
}

int CHatchingList::Remove(int i, const LINE* p) {
    if (!listcommon::IsIndexIn(i, Count()) || p == nullptr) return 0;
    HATCH& h = data[i];
    const int32_t before = hatchset::SeedOf(h);
    int32_t left = 0;
    if (!RemoveWhere(h.lines, h.line_count, *p, SameLines, hatchset::EraseLine, &left)) return 0;
    h.line_count = left;
    SeedChanged(before, hatchset::SeedOf(h));
    return 1;
}

int CHatchingList::Remove(int i, const CIRL* p) {
    if (!listcommon::IsIndexIn(i, Count()) || p == nullptr) return 0;
    HATCH& h = data[i];
    const int32_t before = hatchset::SeedOf(h);
    int32_t left = 0;
    if (!RemoveWhere(h.circles, h.circle_count, *p, SameCircles, hatchset::EraseCircle, &left)) return 0;
    h.circle_count = left;
    SeedChanged(before, hatchset::SeedOf(h));
    return 1;
}

int CHatchingList::Remove(int i, const DAEN* p) {
    if (!listcommon::IsIndexIn(i, Count()) || p == nullptr) return 0;
    HATCH& h = data[i];
    int32_t left = 0;
    if (!RemoveWhere(h.ellipses, h.ellipse_count, *p, SameEllipses, hatchset::EraseEllipse, &left)) return 0;
    h.ellipse_count = left;
    return 1;
}

int CHatchingList::Modify(int i, int id, const PTDT* p) {
    if (!listcommon::IsIndexIn(i, Count()) || p == nullptr) return 0;
    ReshapeById(data[i].points, data[i].point_count, id, *p);
    return 1;
}

int CHatchingList::Modify(int i, int id, const LINE* p) {
    if (!listcommon::IsIndexIn(i, Count()) || p == nullptr) return 0;
    HATCH& h = data[i];
    const int32_t before = hatchset::SeedOf(h);
    ReshapeById(h.lines, h.line_count, id, *p);
    SeedChanged(before, hatchset::SeedOf(h));
    return 1;
}

int CHatchingList::Modify(int i, int id, const CIRL* p) {
    if (!listcommon::IsIndexIn(i, Count()) || p == nullptr) return 0;
    HATCH& h = data[i];
    const int32_t before = hatchset::SeedOf(h);
    ReshapeById(h.circles, h.circle_count, id, *p);
    SeedChanged(before, hatchset::SeedOf(h));
    return 1;
}

int CHatchingList::Modify(int i, int id, const DAEN* p) {
    if (!listcommon::IsIndexIn(i, Count()) || p == nullptr) return 0;
    ReshapeById(data[i].ellipses, data[i].ellipse_count, id, *p);
    return 1;
}

int CHatchingList::Modify(int i, int id, const LINE* p, int n) {
    if (!listcommon::IsIndexIn(i, Count()) || n < 0 || (n > 0 && p == nullptr)) return 0;
    HATCH& h = data[i];
    const int32_t before = hatchset::SeedOf(h);
    const Replacement<LINE> r = ReplaceById(h.lines, h.line_count, id, p, n);
    h.lines = r.figures;
    h.line_count = r.count;
    SeedChanged(before, hatchset::SeedOf(h));
    return r.result == listcommon::EditResult::kRefused ? 0 : 1;
}

int CHatchingList::Modify(int i, int id, const CIRL* p, int n) {
    if (!listcommon::IsIndexIn(i, Count()) || n < 0 || (n > 0 && p == nullptr)) return 0;
    HATCH& h = data[i];
    const int32_t before = hatchset::SeedOf(h);
    const Replacement<CIRL> r = ReplaceById(h.circles, h.circle_count, id, p, n);
    h.circles = r.figures;
    h.circle_count = r.count;
    SeedChanged(before, hatchset::SeedOf(h));
    return r.result == listcommon::EditResult::kRefused ? 0 : 1;
}

int CHatchingList::Modify(int i, int id, const DAEN* p, int n) {
    if (!listcommon::IsIndexIn(i, Count()) || n < 0 || (n > 0 && p == nullptr)) return 0;
    HATCH& h = data[i];
    const Replacement<DAEN> r = ReplaceById(h.ellipses, h.ellipse_count, id, p, n);
    h.ellipses = r.figures;
    h.ellipse_count = r.count;
    return r.result == listcommon::EditResult::kRefused ? 0 : 1;
}
