/*
 * Checks, deep-copies, releases and numbers blocks and links, whose records hold raw array
 * pointers beside their counts. Block work walks the kinds through ForEachKind, and overloads of
 * HoldsArrays, CopyArrays and ReleaseArrays deal with what a single record owns. Copying takes the
 * bytes first and then swaps each pointer for an array of its own, so until that swap a copied
 * record still points into its source. IsSound belongs before copying or numbering, since those
 * steps trust the counts. StagedBlocks keeps finished records and releases them unless HandOver
 * has emptied it.
 */
#include "block_records.h"

#include "listcommon/staging.h"

namespace objset {

// ---------------------------------------------------------------- arrays

namespace {

bool PointsHeld(int32_t count, const DPT* points) { return count >= 0 && (count == 0 || points != nullptr); }

// Zero records may come with a null array, but a positive count may not: (0, null) passes, (3,
// null) and (-1, anything) fail.
template <typename T>
bool Held(int32_t count, const T* array) {
    return count >= 0 && (count == 0 || array != nullptr);
}

// A copy of the n points; null for none.
DPT* CopyPoints(int32_t n, const DPT* from, bool* ok) {
    // The copy is returned by value rather than written through a pointer to the field, because
    // the records are packed. ok is only ever lowered, so one flag can gather the outcome of
    // several calls.
    DPT* copy = nullptr;
    if (!NewArray(n, from, &copy)) *ok = false;
    return copy;
}

template <typename T>
T* CopyOf(int32_t n, const T* from, bool* ok) {
    T* copy = nullptr;
    if (!NewArray(n, from, &copy)) *ok = false;
    return copy;
}

}  // namespace

// The counts index fixed slots inside the arrowhead, so a count above kArrowFigures would run past
// them even though no pointer is involved.
bool ArrowFits(const ARROW& a) {
    return a.point_count >= 0 && a.point_count <= kArrowFigures && a.line_count >= 0 &&
           a.line_count <= kArrowFigures && a.circle_count >= 0 && a.circle_count <= kArrowFigures;
}

// These overloads win over the do-nothing templates of the header. A new record type with arrays
// of its own needs its own set, or it would silently pass as sound, be copied with shared pointers
// and never be released.
bool HoldsArrays(const SPLN& s) { return PointsHeld(s.count, s.points); }
bool HoldsArrays(const POLY& p) { return PointsHeld(p.count, p.points); }
bool HoldsArrays(const LABEL& l) { return PointsHeld(l.leader_count, l.leader_points) && ArrowFits(l.arrow); }
bool HoldsArrays(const BALLOON& b) { return PointsHeld(b.leader_count, b.leader_points) && ArrowFits(b.arrow); }
bool HoldsArrays(const HATCH& h) {
    return Held(h.boundary_line_count, h.boundary_lines) && Held(h.boundary_circle_count, h.boundary_circles) &&
           Held(h.point_count, h.points) && Held(h.line_count, h.lines) && Held(h.circle_count, h.circles) &&
           Held(h.ellipse_count, h.ellipses);
}
bool HoldsArrays(const MEASURE& m) {
    return m.point_count <= kMeasurePoints && m.line_count <= kMeasureLines && m.circle_count <= kMeasureCircles &&
           m.text_count <= kMeasureTexts;
}

bool CopyArrays(SPLN* s) {
    bool ok = true;
    s->points = CopyPoints(s->count, s->points, &ok);
    return ok;
}

bool CopyArrays(POLY* p) {
    bool ok = true;
    p->points = CopyPoints(p->count, p->points, &ok);
    return ok;
}

// Only the leader points live outside the record; the text and arrowhead lie within it and came
// along with its bytes.
bool CopyArrays(LABEL* l) {
    bool ok = true;
    l->leader_points = CopyPoints(l->leader_count, l->leader_points, &ok);
    return ok;
}

bool CopyArrays(BALLOON* b) {
    bool ok = true;
    b->leader_points = CopyPoints(b->leader_count, b->leader_points, &ok);
    return ok;
}

bool CopyArrays(HATCH* h) {
    bool ok = true;
    // All six copies are tried even after one fails. Each call replaces a source pointer with a
    // new array or null, so the release below frees only arrays made here; stopping early would
    // leave source pointers for it to delete.
    h->boundary_lines = CopyOf(h->boundary_line_count, h->boundary_lines, &ok);
    h->boundary_circles = CopyOf(h->boundary_circle_count, h->boundary_circles, &ok);
    h->points = CopyOf(h->point_count, h->points, &ok);
    h->lines = CopyOf(h->line_count, h->lines, &ok);
    h->circles = CopyOf(h->circle_count, h->circles, &ok);
    h->ellipses = CopyOf(h->ellipse_count, h->ellipses, &ok);
    if (!ok) ReleaseArrays(h);
    return ok;
}

void ReleaseArrays(SPLN* s) {
    delete[] s->points;
    s->points = nullptr;
}

void ReleaseArrays(POLY* p) {
    delete[] p->points;
    p->points = nullptr;
}

void ReleaseArrays(LABEL* l) {
    delete[] l->leader_points;
    l->leader_points = nullptr;
}

void ReleaseArrays(BALLOON* b) {
    delete[] b->leader_points;
    b->leader_points = nullptr;
}

void ReleaseArrays(HATCH* h) {
    delete[] h->boundary_lines;
    delete[] h->boundary_circles;
    delete[] h->points;
    delete[] h->lines;
    delete[] h->circles;
    delete[] h->ellipses;
    h->boundary_lines = nullptr;
    h->boundary_circles = nullptr;
    h->points = nullptr;
    h->lines = nullptr;
    h->circles = nullptr;
    h->ellipses = nullptr;
}

// ---------------------------------------------------------------- blocks

bool IsSound(const OBJECT& o) {
    bool sound = true;
    ForEachKind([&](auto kind) {
        using Kind = decltype(kind);
        const int32_t n = Kind::Count(o);
        const auto* figures = Kind::Array(o);
        // Tested before any figure is read, since the loop below indexes the array. The return
        // ends this kind only; the remaining kinds are still visited.
        if (!Held(n, figures)) {
            sound = false;
            return;
        }
        // The loop stops at the first bad record, and the sound test keeps later kinds from
        // overwriting false with true.
        for (int32_t i = 0; sound && i < n; ++i) sound = HoldsArrays(figures[i]);
    });
    return sound;
}

void ReleaseBlock(OBJECT* o) {
    ForEachKind([&](auto kind) {
        using Kind = decltype(kind);
        auto* figures = Kind::Array(*o);
        if (figures != nullptr) {
            // Each record's own arrays go before the array that holds the records, as their
            // pointers are lost with it. The count must still be the one the array was made with,
            // so it is cleared only afterwards.
            for (int32_t i = 0; i < Kind::Count(*o); ++i) ReleaseArrays(&figures[i]);
        }
        delete[] figures;
        Kind::Set(o, nullptr, 0);
    });
}

bool CopyBlock(const OBJECT& from, OBJECT* to) {
    // Clears without releasing, so the target must not own arrays at this point. The zeros also
    // let ReleaseBlock run over kinds that were never reached.
    std::memset(static_cast<void*>(to), 0, sizeof *to);
    to->head = from.head;
    bool ok = true;
    ForEachKind([&](auto kind) {
        using Kind = decltype(kind);
        using Figure = typename Kind::Figure;
        // ForEachKind cannot be stopped midway, so after a failure the remaining kinds are passed
        // over here.
        if (!ok) return;
        const int32_t n = Kind::Count(from);
        Figure* copy = nullptr;
        if (!NewArray(n, Kind::Array(from), &copy)) {
            ok = false;
            return;
        }
        // The records in copy still point to the source's arrays until CopyArrays has run on them.
        // If record 3 of 5 fails, records 0 to 2 own arrays, record 3 holds nulls and record 4
        // still has the source's pointers, which must not be released.
        int32_t made = 0;
        while (made < n && CopyArrays(&copy[made])) ++made;
        if (made < n) {
            // The record that failed holds no arrays; those before it do.
            for (int32_t i = 0; i < made; ++i) ReleaseArrays(&copy[i]);
            delete[] copy;
            ok = false;
            return;
        }
        // Set only once every record owns its arrays, so whatever the target holds can be released
        // whole.
        Kind::Set(to, copy, n);
    });
    if (!ok) ReleaseBlock(to);
    return ok;
}

// Summed in 64 bits because the kinds together can pass an int32_t: two kinds of 1500000000
// records already make 3000000000. A label or hatching counts as one, whatever its parts.
int64_t FigureCount(const OBJECT& o) {
    int64_t n = 0;
    ForEachKind([&](auto kind) { n += decltype(kind)::Count(o); });
    return n;
}

namespace {

void Mark(H_FIG* h, int32_t id) {
    h->id = id;
    h->flag = kBlockKind;
}

// Text headers keep the kind code in kind, where figure headers keep it in flag.
void Mark(H_WRD* h, int32_t id) {
    h->id = id;
    h->kind = kBlockKind;
}

// Usable keeps the loops inside the slots whatever the counts say: -1 marks none, and a count
// above kArrowFigures marks just the slots there are.
void MarkArrow(ARROW* a, int32_t id) {
    for (int32_t k = 0; k < Usable(a->point_count, kArrowFigures); ++k) Mark(&a->points[k].header, id);
    for (int32_t k = 0; k < Usable(a->line_count, kArrowFigures); ++k) Mark(&a->lines[k].header, id);
    for (int32_t k = 0; k < Usable(a->circle_count, kArrowFigures); ++k) Mark(&a->circles[k].header, id);
}

template <typename Figure>
void MarkAll(Figure* figures, int32_t n, int32_t id) {
    for (int32_t k = 0; k < n; ++k) Mark(&figures[k].header, id);
}

// There is no template to fall back on, so an element kind added to ForEachKind will not compile
// until it has an overload here.
void MarkFigure(PTDT* f, int32_t id) { Mark(&f->header, id); }
void MarkFigure(LINE* f, int32_t id) { Mark(&f->header, id); }
void MarkFigure(CIRL* f, int32_t id) { Mark(&f->header, id); }
void MarkFigure(DAEN* f, int32_t id) { Mark(&f->header, id); }
void MarkFigure(S_WORD* f, int32_t id) { Mark(&f->header, id); }
void MarkFigure(SPLN* f, int32_t id) { Mark(&f->header, id); }
void MarkFigure(POLY* f, int32_t id) { Mark(&f->header, id); }
void MarkFigure(LABEL* f, int32_t id) {
    Mark(&f->header, id);
    Mark(&f->text.header, id);
    MarkArrow(&f->arrow, id);
}
void MarkFigure(BALLOON* f, int32_t id) {
    Mark(&f->header, id);
    Mark(&f->circle.header, id);
    Mark(&f->text.header, id);
    MarkArrow(&f->arrow, id);
}
void MarkFigure(MEASURE* f, int32_t id) {
    MarkAll(f->points, Usable(f->point_count, kMeasurePoints), id);
    MarkAll(f->lines, Usable(f->line_count, kMeasureLines), id);
    MarkAll(f->circles, Usable(f->circle_count, kMeasureCircles), id);
    MarkAll(f->texts, Usable(f->text_count, kMeasureTexts), id);
}
// These arrays are allocated to their counts, not fixed slots, so no limit is applied and the
// counts must agree with the arrays.
void MarkFigure(HATCH* f, int32_t id) {
    MarkAll(f->points, f->point_count, id);
    MarkAll(f->lines, f->line_count, id);
    MarkAll(f->circles, f->circle_count, id);
    MarkAll(f->ellipses, f->ellipse_count, id);
}

// Adds as unsigned because signed overflow is undefined: 2147483647 + 1 becomes -2147483648 on the
// usual two's complement conversion.
int32_t WrapAdd(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

}  // namespace

// Numbering restarts with each kind, so ids are not unique within a block: with first 100, three
// points get 100 to 102 and two lines get 100 and 101.
void NumberFigures(OBJECT* o, int32_t first) {
    ForEachKind([&](auto kind) {
        using Kind = decltype(kind);
        auto* figures = Kind::Array(*o);
        for (int32_t i = 0; i < Kind::Count(*o); ++i) MarkFigure(&figures[i], WrapAdd(first, i));
    });
}

namespace {

template <typename Header>
bool Take(const Header& h, GroupLayer* found) {
    *found = {h.group, h.layer};
    // Constant, so that FirstFigure can return the call directly.
    return true;
}

// The first record of a kind, when it has one.
template <typename Figure>
const Figure* First(int32_t count, const Figure* figures) {
    return count > 0 ? figures : nullptr;
}

}  // namespace

// A kind with a zero count, or with a null array, yields null from First and the search moves on
// to the next.
bool FirstFigure(const OBJECT& o, bool hatchings, GroupLayer* found) {
    if (const PTDT* f = First(o.counts.point_count, o.points)) return Take(f->header, found);
    if (const LINE* f = First(o.counts.line_count, o.lines)) return Take(f->header, found);
    if (const CIRL* f = First(o.counts.circle_count, o.circles)) return Take(f->header, found);
    if (const DAEN* f = First(o.counts.ellipse_count, o.ellipses)) return Take(f->header, found);
    if (const S_WORD* f = First(o.counts.text_count, o.texts)) return Take(f->header, found);
    if (const SPLN* f = First(o.counts.spline_count, o.splines)) return Take(f->header, found);
    if (const POLY* f = First(o.counts.polyline_count, o.polylines)) return Take(f->header, found);
    if (const LABEL* f = First(o.counts.label_count, o.labels)) return Take(f->header, found);
    if (const BALLOON* f = First(o.counts.balloon_count, o.balloons)) return Take(f->header, found);
    if (const MEASURE* f = First(o.counts.measure_count, o.measures)) return Take(f->texts[0].header, found);
    if (!hatchings) return false;
    // Only the first hatching is asked, by the figures that draw it.
    if (const HATCH* h = First(o.counts.hatch_count, o.hatchings)) {
        if (const PTDT* f = First(h->point_count, h->points)) return Take(f->header, found);
        if (const LINE* f = First(h->line_count, h->lines)) return Take(f->header, found);
        if (const CIRL* f = First(h->circle_count, h->circles)) return Take(f->header, found);
        if (const DAEN* f = First(h->ellipse_count, h->ellipses)) return Take(f->header, found);
    }
    // Reached also when the first hatching has no pattern figures, even if a later one has; found
    // is left untouched.
    return false;
}

// ---------------------------------------------------------------- links

bool IsSound(const LINK& link) {
    if (!Held(link.level_count, link.levels)) return false;
    const NEST_LEVEL* levels = link.levels;
    for (int32_t g = 0; g < link.level_count; ++g) {
        if (!Held(levels[g].head_count, levels[g].heads)) return false;
    }
    return true;
}

void ReleaseLink(LINK* link) {
    NEST_LEVEL* levels = link->levels;
    if (levels != nullptr) {
        // Levels whose heads were never made hold null, which delete[] accepts, so a link
        // abandoned halfway through reading can be released here too.
        for (int32_t g = 0; g < link->level_count; ++g) delete[] levels[g].heads;
    }
    delete[] levels;
    link->levels = nullptr;
    link->level_count = 0;
}

// Clears the target without releasing it, so it must not own levels beforehand. On failure it
// keeps the copied head but no levels.
bool CopyLink(const LINK& from, LINK* to) {
    std::memset(static_cast<void*>(to), 0, sizeof *to);
    to->head = from.head;
    NEST_LEVEL* levels = nullptr;
    if (!NewArray(from.level_count, from.levels, &levels)) return false;
    int32_t made = 0;
    bool ok = true;
    for (; made < from.level_count; ++made) {
        OBJ_PARAM* heads = nullptr;
        // The copied level still names the source's heads, which serve here as the source of the
        // new array.
        if (!NewArray(levels[made].head_count, levels[made].heads, &heads)) {
            ok = false;
            break;
        }
        levels[made].heads = heads;
    }
    if (!ok) {
        // Only the levels below made own their heads; the one that failed and those after it still
        // point to the source's.
        for (int32_t g = 0; g < made; ++g) delete[] levels[g].heads;
        delete[] levels;
        return false;
    }
    to->levels = levels;
    to->level_count = from.level_count;
    return true;
}

void EndName(OBJ_PARAM* head) {
    // The field is both source and destination, so the name is ended in place.
    listcommon::CopyFieldText(head->name, sizeof head->name, head->name, sizeof head->name);
}

// ---------------------------------------------------------------- staging

StagedBlocks::~StagedBlocks() {
    for (OBJECT& o : masters) ReleaseBlock(&o);
    for (OBJECT& o : placed) ReleaseBlock(&o);
    for (LINK& l : links) ReleaseLink(&l);
}

void StagedBlocks::HandOver() {
    // Clearing drops the records but not the arrays they point to, and leaves the destructor
    // nothing to release. The store must have taken the records before this call, or their arrays
    // are lost.
    masters.clear();
    links.clear();
    placed.clear();
}

}  // namespace objset
