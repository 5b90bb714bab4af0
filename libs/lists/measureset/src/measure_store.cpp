// The dimension store: growth, emptying, appending with figure ids,
// deleting and drawing on screen, the single-figure edits and the group,
// layer, rectangle and extent questions.
#include <algorithm>
#include <cstring>

#include "geomkit/geometry.h"
#include "geomkit/recttests.h"
#include "geomkit/texts.h"
#include "listcommon/figures.h"
#include "listcommon/store.h"
#include "measure_internal.h"
#include "measureset/measureset.h"
#include "platform/clock.h"

// Keeps dimensions in one array shared by all CMeasureList objects, packed in slots 0 to No - 1,
// with a running seed from which new figure ids are proposed. Appending and committing a read both
// number a record's figures first and then add its coordinates to the seed, while deleting and
// editing take the old contribution out before the coordinates change. Painter and the colour
// helper serve the drawing paths, and erasing is drawing again in the background colour. Edits and
// erasures find a figure by its id within one figure type, and the questions at the end only read
// the array.
MEASURE* CMeasureList::data = nullptr;
int32_t CMeasureList::No = 0;
// Capacity that belongs to the current array. It changes hands together with data, as CommitRead
// shows, and must never describe another array.
long CMeasureList::no_block = 0;
// Wrapping sum of SeedOf over the stored dimensions. Code that changes line slot 0 or text slot 0
// of a stored record has to update it as well, or a later Delete subtracts a value that was never
// added.
int32_t CMeasureList::id_seed = 0;

namespace measureset {

namespace {
constexpr int16_t kAngle = 505;
}  // namespace

// Linear kinds use line slots 0 to 3 for the dimension line, the two extension lines and the
// prolonged line, so their heads start at 4. Kind 501 gives 4 and kind 505 gives 2.
int FirstArrowLine(const MEASURE& m) { return m.kind >= 500 && m.kind <= 502 ? 4 : 2; }

// A count equal to the number of slots still fits, since counts are one past the last used index.
bool CountsFit(const MEASURE& m) {
    return m.point_count <= kMeasurePoints && m.line_count <= kMeasureLines && m.circle_count <= kMeasureCircles &&
           m.text_count <= kMeasureTexts;
}

// Depends on coordinates alone, so renumbering figures leaves it unchanged. A line starting at
// (10, 20) and a text corner at (3, 4) give 30 + 7 = 37, and zeroed slots add 0.
int32_t SeedOf(const MEASURE& m) {
    return listcommon::WrapAdd(cutup(m.lines[0].x1 + m.lines[0].y1), cutup(m.texts[0].c1.x + m.texts[0].c1.y));
}

void NumberFigures(MEASURE* m, int32_t proposedBase) {
    // One run of ids serves all four figure types, so it must be as long as the largest count.
    // With 2 points, 6 lines, 2 circles and 1 text the span is 6; if the run starts at 100, the
    // lines get 100 to 105 and the points 100 and 101. An id is therefore shared across types, and
    // a search has to stay within one type.
    const int32_t span = std::max({int32_t{m->point_count}, int32_t{m->line_count}, int32_t{m->circle_count},
                                   int32_t{m->text_count}});
    const int32_t first = listcommon::TakeIds(proposedBase, span);
    for (int k = 0; k < m->point_count; ++k) {
        m->points[k].header.id = first + k;
        m->points[k].header.flag = CMeasureList::kKindCode;
    }
    for (int k = 0; k < m->line_count; ++k) {
        m->lines[k].header.id = first + k;
        m->lines[k].header.flag = CMeasureList::kKindCode;
    }
    for (int k = 0; k < m->circle_count; ++k) {
        m->circles[k].header.id = first + k;
        m->circles[k].header.flag = CMeasureList::kKindCode;
    }
    for (int k = 0; k < m->text_count; ++k) {
        m->texts[k].header.id = first + k;
        // A text carries the code in header.kind, where the other figures carry it in header.flag.
        m->texts[k].header.kind = CMeasureList::kKindCode;
    }
}

// Meant for showing only. Erasing passes BkColor straight to Painter, because this function would
// turn it into AgColor and the figure would stay visible.
COLORREF ShownColour(int32_t colour) {
    const COLORREF own = static_cast<COLORREF>(colour);
    return own == CDraw::BkColor ? CDraw::AgColor : own;
}

Painter::Painter() = default;

Painter::~Painter() = default;

void Painter::Point(const PTDT& point, COLORREF colour) {
    if (!On()) return;
    PTDT shown{};
    zem_.BasToDspPoint(&point, &shown);
    // Set after the conversion so that the caller's colour wins over whatever the conversion put
    // in the header. The stored figure keeps its own colour, as only the local copy is changed.
    shown.header.colour = static_cast<int32_t>(colour);
    Draw()->Point(&shown);
}

void Painter::Line(const LINE& line, COLORREF colour) {
    if (!On()) return;
    LINE shown{};
    zem_.BasToDspLine(&line, &shown);
    shown.header.colour = static_cast<int32_t>(colour);
    Draw()->Line(&shown);
}

void Painter::Circle(const CIRL& circle, COLORREF colour) {
    if (!On()) return;
    CIRL shown{};
    zem_.BasToDspCircle(&circle, &shown);
    shown.header.colour = static_cast<int32_t>(colour);
    Draw()->Circle(&shown);
}

void Painter::Text(const TEXT& text, COLORREF colour) {
    if (!On()) return;
    // The window draws S_WORD items, so the text is first turned into one and then converted to
    // pixels.
    const S_WORD word = listcommon::WordOf(text);
    S_WORD shown{};
    zem_.BasToDspWord(&word, &shown);
    shown.header.colour = static_cast<int32_t>(colour);
    Draw()->Word(&shown);
}

}  // namespace measureset

namespace {

using measureset::Painter;
using measureset::ShownColour;

// These four limit a stored count to the slots that exist, so loops over a record stay inside its
// arrays even when a count is too large.
int Points(const MEASURE& m) { return std::min<int>(m.point_count, kMeasurePoints); }
int Lines(const MEASURE& m) { return std::min<int>(m.line_count, kMeasureLines); }
int Circles(const MEASURE& m) { return std::min<int>(m.circle_count, kMeasureCircles); }
int Texts(const MEASURE& m) { return std::min<int>(m.text_count, kMeasureTexts); }

// The references whose rounded sums seed a replaced figure's id.
double ReferenceOf(const LINE& l) { return (l.x1 + l.x2) / 2 + (l.y1 + l.y2) / 2; }
// The centre stands for the whole arc, so radius and angles do not influence the id.
double ReferenceOf(const CIRL& c) { return c.x + c.y; }
// Uses the middle of the diagonal from c1 to c3, which is the centre of the text box at any turn.
double ReferenceOf(const TEXT& t) { return (t.c1.x + t.c3.x) / 2 + (t.c1.y + t.c3.y) / 2; }

int32_t FigureId(const PTDT& f) { return f.header.id; }
int32_t FigureId(const LINE& f) { return f.header.id; }
int32_t FigureId(const CIRL& f) { return f.header.id; }
int32_t FigureId(const TEXT& f) { return f.header.id; }

// Overloads let ReplaceById mark any figure type without knowing which header field holds the
// code.
void SetKindCode(LINE* f) { f->header.flag = CMeasureList::kKindCode; }
void SetKindCode(CIRL* f) { f->header.flag = CMeasureList::kKindCode; }
void SetKindCode(TEXT* f) { f->header.kind = CMeasureList::kKindCode; }

// Slot of the first of `count` figures with `id`; -1 for none.
template <typename Figure>
int SlotOfId(const Figure* figures, int count, int32_t id) {
    for (int k = 0; k < count; ++k) {
        if (FigureId(figures[k]) == id) return k;
    }
    return -1;
}

// Replaces the figure with `id` among `count` figures by `given`; its id
// is the tick count plus the rounded references of all `count` figures
// (as they were) plus its slot.
template <typename Figure>
void ReplaceById(Figure* figures, int count, int32_t id, const Figure& given) {
    const int slot = SlotOfId(figures, count, id);
    if (slot < 0) return;
    // The sum is taken while the old figure is still in its slot. With a tick count of 1000,
    // references of 30 and 12 and slot 1, the proposed id is 1000 + 30 + 12 + 1 = 1043; TakeIds
    // decides the final one.
    int32_t base = static_cast<int32_t>(GetTickCount());
    for (int k = 0; k < count; ++k) base = listcommon::WrapAdd(base, cutup(ReferenceOf(figures[k])));
    // Works on a copy, so the caller's figure keeps its id and code, and the stored figure ends up
    // with a new id instead of the one searched for.
    Figure replaced = given;
    SetKindCode(&replaced);
    replaced.header.id = listcommon::TakeIds(listcommon::WrapAdd(base, slot), 1);
    figures[slot] = replaced;
}

// Copies first: DPT is packed, and std::min/max take references.
void Widen(const DPT& p, DPT* min, DPT* max) {
    const double x = p.x, y = p.y;
    const double minX = min->x, minY = min->y, maxX = max->x, maxY = max->y;
    min->x = std::min(minX, x);
    min->y = std::min(minY, y);
    max->x = std::max(maxX, x);
    max->y = std::max(maxY, y);
}

// Widens the box by a dimension's points, lines with two distinct ends,
// texts' corners and, when asked, its arcs' start, end and middle points.
void WidenByMeasure(const MEASURE& m, bool withCircles, DPT* min, DPT* max) {
    for (int k = 0; k < Points(m); ++k) Widen({m.points[k].x, m.points[k].y}, min, max);
    for (int k = 0; k < Lines(m); ++k) {
        const LINE& l = m.lines[k];
        // Hidden extension lines and removed lines are all zeros; without this test they would
        // pull the box to the origin.
        if (l.x1 == l.x2 && l.y1 == l.y2) continue;
        Widen({l.x1, l.y1}, min, max);
        Widen({l.x2, l.y2}, min, max);
    }
    if (withCircles) {
        for (int k = 0; k < Circles(m); ++k) {
            // The middle point catches part of the bulge that the two ends miss, but the box holds
            // these three points and not necessarily the whole arc.
            DPT p[3];
            GetCircleSpt(&m.circles[k], &p[0]);
            GetCircleEpt(&m.circles[k], &p[1]);
            GetCircleMpt(&m.circles[k], &p[2]);
            for (const DPT& q : p) Widen(q, min, max);
        }
    }
    for (int k = 0; k < Texts(m); ++k) {
        const TEXT& t = m.texts[k];
        for (const DPT& q : {t.c1, t.c2, t.c3, t.c4}) Widen(q, min, max);
    }
}

// Texts are left to the caller because their header is of another type. The result points into the
// record and is valid only as long as the record stays in place.
const H_FIG* FirstHeaderOf(const MEASURE& m) {
    if (Points(m) > 0) return &m.points[0].header;
    if (Lines(m) > 0) return &m.lines[0].header;
    if (Circles(m) > 0) return &m.circles[0].header;
    return nullptr;
}

}  // namespace

// ---------------------------------------------------------------- store

int CMeasureList::AllocateMemory() {
    // Callers take a negative result as failure and must not write to data[No] after it.
    if (No < 0) return -1;
    return listcommon::GrowStore(data, No, no_block);
}

// Returns 1, which ReadZemformat passes on as its result for a layout without a dimension section.
int CMeasureList::FreeMemory() {
    listcommon::ReleaseStore(data, no_block);
    No = 0;
    id_seed = 0;
    return 1;
}

// The ids are written into the caller's record before it is copied, so the caller can read them
// from its own m afterwards. A record whose counts do not fit, or a failed growth, returns 0 and
// leaves both the record and the list unchanged.
int CMeasureList::MakeMeasure(MEASURE* m) {
    if (m == nullptr || !measureset::CountsFit(*m)) return 0;
    if (AllocateMemory() < 0) return 0;
    // A drawing dropped by setting No to 0 leaves no seed behind.
    if (No == 0) id_seed = 0;
    measureset::NumberFigures(m, listcommon::WrapAdd(static_cast<int32_t>(GetTickCount()), id_seed));
    std::memcpy(&data[No], m, sizeof(MEASURE));
    ++No;
    id_seed = listcommon::WrapAdd(id_seed, measureset::SeedOf(*m));
    return 1;
}

// Takes over the records array as the new store, so the caller must not release it. The seed is
// rebuilt from 0 in record order, as if the dimensions had been appended one by one to an empty
// list.
void CMeasureList::CommitRead(MEASURE* records, int32_t count, long capacity) {
    int32_t seed = 0;
    for (int32_t i = 0; i < count; ++i) {
        measureset::NumberFigures(&records[i], listcommon::WrapAdd(static_cast<int32_t>(GetTickCount()), seed));
        seed = listcommon::WrapAdd(seed, measureset::SeedOf(records[i]));
    }
    // The old array goes only now, after the new records are fully numbered.
    listcommon::ReleaseStore(data, no_block);
    data = records;
    no_block = capacity;
    No = count;
    id_seed = seed;
}

int CMeasureList::Delete(long i) {
    if (!listcommon::IsIndexIn(i, No)) return 0;
    const MEASURE& m = data[i];
    // Everything is erased while the record is still in its slot, since m refers to the array
    // itself.
    PrtFilledArrow(CDraw::BkColor, &m);
    {
        Painter paint;
        for (int k = 0; k < Points(m); ++k) paint.Point(m.points[k], CDraw::BkColor);
        for (int k = 0; k < Lines(m); ++k) paint.Line(m.lines[k], CDraw::BkColor);
        for (int k = 0; k < Circles(m); ++k) paint.Circle(m.circles[k], CDraw::BkColor);
        for (int k = 0; k < Texts(m); ++k) paint.Text(m.texts[k], CDraw::BkColor);
    }
    // Must come before the move: afterwards m refers to the slot that the last dimension has
    // filled.
    id_seed = listcommon::WrapSubtract(id_seed, measureset::SeedOf(m));
    // The last dimension takes the freed index, so order is not kept. Deleting 1 of 5 puts the
    // former index 4 at 1, and a loop that deletes while counting upwards would skip it.
    listcommon::MoveLastInto(data, i, No);
    --No;
    return 1;
}

int CMeasureList::Draw(int i) {
    if (!listcommon::IsIndexIn(i, No)) return 0;
    const MEASURE& m = data[i];
    {
        Painter paint;
        for (int k = 0; k < Points(m); ++k) paint.Point(m.points[k], ShownColour(m.points[k].header.colour));
        for (int k = 0; k < Lines(m); ++k) {
            // For kind 505 the first two lines are the extension lines, hidden by their flags.
            // Other kinds draw all counted lines here.
            if (m.kind == measureset::kAngle && ((k == 0 && m.show_ext1 == 0) || (k == 1 && m.show_ext2 == 0))) {
                continue;
            }
            paint.Line(m.lines[k], ShownColour(m.lines[k].header.colour));
        }
        for (int k = 0; k < Circles(m); ++k) paint.Circle(m.circles[k], ShownColour(m.circles[k].header.colour));
    }
    // The first Painter is already gone at this point, and the texts come after the filled heads
    // so that a head does not cover them.
    PrtFilledArrow(i);
    Painter paint;
    for (int k = 0; k < Texts(m); ++k) paint.Text(m.texts[k], ShownColour(m.texts[k].header.colour));
    return 1;
}

// ---------------------------------------------------------------- single figures

namespace {

// Erases the figure with `id` among the first `count` and clears its slot;
// nothing when none has it. The id seed follows the dimension's slot 0.
template <typename Figure, typename Erase>
void ClearFigure(MEASURE& m, Figure* figures, int count, int32_t id, Erase erase, int32_t* seed) {
    // The slot is zeroed but the count stays, so later figures keep their slots and the fixed
    // meaning of the line slots holds.
    const int k = SlotOfId(figures, count, id);
    if (k < 0) return;
    erase(figures[k]);
    // Taken before the clearing, as the coordinates are lost after it. With a seed of 50, a
    // contribution of 12 before and 5 after, the seed becomes 43. Clearing a point or a circle
    // changes nothing here.
    const int32_t before = measureset::SeedOf(m);
    std::memset(&figures[k], 0, sizeof(Figure));
    *seed = listcommon::WrapAdd(listcommon::WrapSubtract(*seed, before), measureset::SeedOf(m));
}

}  // namespace

// Only the id in the given figure is used. The result is 1 even when no figure has that id; 0
// means a bad index or a null pointer. The other Remove overloads follow the same rule.
int CMeasureList::Remove(int i, const PTDT* point) {
    if (!listcommon::IsIndexIn(i, No) || point == nullptr) return 0;
    MEASURE& m = data[i];
    ClearFigure(m, m.points, Points(m), point->header.id, [](const PTDT& p) { Painter().Point(p, CDraw::BkColor); },
                &id_seed);
    return 1;
}

int CMeasureList::Remove(int i, const LINE* line) {
    if (!listcommon::IsIndexIn(i, No) || line == nullptr) return 0;
    MEASURE& m = data[i];
    ClearFigure(m, m.lines, Lines(m), line->header.id, [](const LINE& l) { Painter().Line(l, CDraw::BkColor); },
                &id_seed);
    return 1;
}

int CMeasureList::Remove(int i, const CIRL* circle) {
    if (!listcommon::IsIndexIn(i, No) || circle == nullptr) return 0;
    MEASURE& m = data[i];
    ClearFigure(m, m.circles, Circles(m), circle->header.id,
                [](const CIRL& c) { Painter().Circle(c, CDraw::BkColor); }, &id_seed);
    return 1;
}

int CMeasureList::Remove(int i, const TEXT* text) {
    if (!listcommon::IsIndexIn(i, No) || text == nullptr) return 0;
    MEASURE& m = data[i];
    ClearFigure(m, m.texts, Texts(m), text->header.id, [](const TEXT& t) { Painter().Text(t, CDraw::BkColor); },
                &id_seed);
    return 1;
}

int CMeasureList::Modify(int i, int id, const LINE* line) {
    if (!listcommon::IsIndexIn(i, No) || line == nullptr) return 0;
    MEASURE& m = data[i];
    // The old contribution leaves the seed and the new one enters after the replacement. When the
    // id is not found, the two steps cancel out.
    id_seed = listcommon::WrapSubtract(id_seed, measureset::SeedOf(m));
    ReplaceById(m.lines, Lines(m), id, *line);
    id_seed = listcommon::WrapAdd(id_seed, measureset::SeedOf(m));
    return 1;
}

int CMeasureList::Modify(int i, int id, const CIRL* circle) {
    if (!listcommon::IsIndexIn(i, No) || circle == nullptr) return 0;
    MEASURE& m = data[i];
    // The seed needs no update, because SeedOf does not read circles.
    ReplaceById(m.circles, Circles(m), id, *circle);
    return 1;
}

int CMeasureList::Modify(int i, int id, const TEXT* text) {
    if (!listcommon::IsIndexIn(i, No) || text == nullptr) return 0;
    MEASURE& m = data[i];
    id_seed = listcommon::WrapSubtract(id_seed, measureset::SeedOf(m));
    ReplaceById(m.texts, Texts(m), id, *text);
    id_seed = listcommon::WrapAdd(id_seed, measureset::SeedOf(m));
    return 1;
}

// Looks for the dimension by the id in the given line and stops at the first match. Unlike the
// overload with an index, it returns 0 when no dimension has the id.
int CMeasureList::Modify(const LINE* line) {
    if (line == nullptr) return 0;
    for (int32_t i = 0; i < No; ++i) {
        if (SlotOfId(data[i].lines, Lines(data[i]), line->header.id) >= 0) return Modify(i, line->header.id, line);
    }
    return 0;
}

int CMeasureList::Modify(const CIRL* circle) {
    if (circle == nullptr) return 0;
    for (int32_t i = 0; i < No; ++i) {
        if (SlotOfId(data[i].circles, Circles(data[i]), circle->header.id) >= 0) {
            return Modify(i, circle->header.id, circle);
        }
    }
    return 0;
}

int CMeasureList::Modify(const TEXT* text) {
    if (text == nullptr) return 0;
    for (int32_t i = 0; i < No; ++i) {
        if (SlotOfId(data[i].texts, Texts(data[i]), text->header.id) >= 0) return Modify(i, text->header.id, text);
    }
    return 0;
}

// ---------------------------------------------------------------- questions

int CMeasureList::GetGroup(long i) {
    if (!listcommon::IsIndexIn(i, No)) return listcommon::kNoGroup;
    const MEASURE& m = data[i];
    // Points are asked first, then lines, circles and texts, so one figure answers for the whole
    // dimension. A record without counted figures gives kNoGroup.
    if (const H_FIG* header = FirstHeaderOf(m)) return header->group;
    return Texts(m) > 0 ? m.texts[0].header.group : listcommon::kNoGroup;
}

int CMeasureList::GetLayer(long i) {
    if (!listcommon::IsIndexIn(i, No)) return listcommon::kNoGroup;
    const MEASURE& m = data[i];
    if (const H_FIG* header = FirstHeaderOf(m)) return header->layer;
    // kNoGroup also serves as the answer for no layer.
    return Texts(m) > 0 ? m.texts[0].header.layer : listcommon::kNoGroup;
}

int CMeasureList::IsRectData(long i, const DPT* c1, const DPT* c2) {
    if (!listcommon::IsIndexIn(i, No) || c1 == nullptr || c2 == nullptr) return 0;
    const MEASURE& m = data[i];
    // One touching figure is enough, and the search ends there.
    const listcommon::RectProbe probe(c1, c2);
    for (int k = 0; k < Points(m); ++k) {
        if (probe.Touches(m.points[k])) return 1;
    }
    if (probe.AnyLine(m.lines, m.line_count, kMeasureLines)) return 1;
    if (probe.AnyCircle(m.circles, m.circle_count, kMeasureCircles)) return 1;
    for (int k = 0; k < Texts(m); ++k) {
        if (probe.Touches(m.texts[k])) return 1;
    }
    return 0;
}

int CMeasureList::GetOutsideRect(const MEASURE* m, DPT* min, DPT* max) {
    if (m == nullptr || min == nullptr || max == nullptr) return 0;
    // The box starts as a single point at text slot 0's first corner and only grows. The results
    // are written at the end, so a failed call leaves min and max alone.
    DPT lo = m->texts[0].c1;
    DPT hi = lo;
    WidenByMeasure(*m, true, &lo, &hi);
    *min = lo;
    *max = hi;
    return 1;
}

int CMeasureList::GetOutsideRect(long i, DPT* min, DPT* max) {
    if (!listcommon::IsIndexIn(i, No) || min == nullptr || max == nullptr) return 0;
    DPT lo = data[i].texts[0].c1;
    DPT hi = lo;
    // Arcs are left out here and in the overload for the whole list, so the box can be smaller
    // than the one the record overload gives for the same dimension.
    WidenByMeasure(data[i], false, &lo, &hi);
    *min = lo;
    *max = hi;
    return 1;
}

int CMeasureList::GetOutsideRect(DPT* min, DPT* max) {
    if (No <= 0 || data == nullptr || min == nullptr || max == nullptr) return 0;
    DPT lo = data[0].texts[0].c1;
    DPT hi = lo;
    for (int32_t i = 0; i < No; ++i) WidenByMeasure(data[i], false, &lo, &hi);
    *min = lo;
    *max = hi;
    return 1;
}
