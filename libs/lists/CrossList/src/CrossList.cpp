// The section store: appending, deleting, drawing, figure edits, the
// rectangle test and extents.
#include "CrossList/CrossList.h"

#include <algorithm>
#include <cstring>

#include "draw/draw.h"
#include "geomkit/recttests.h"
#include "listcommon/attached_lists.h"
#include "listcommon/figure_edits.h"
#include "listcommon/figures.h"
#include "listcommon/owned_store.h"
#include "listcommon/store.h"
#include "platform/clock.h"
#include "platform/dc.h"
#include "platform/ids.h"
#include "section_parts.h"
#include "zeminfo/zeminfo.h"

// `data` and `No` are public and may be changed from outside without the four private members
// following. The methods therefore go through Count, OwnsData and StoredSeed instead of relying on
// `No` or `seed_sum` as they stand.
SECTION* CCrossList::data = nullptr;
int32_t CCrossList::No = 0;
SECTION* CCrossList::block = nullptr;
long CCrossList::no_block = 0;
int32_t CCrossList::seed_sum = 0;
long CCrossList::seed_records = 0;

namespace {

using namespace crosslist;

// Numbers the figures of the two groups and of the blocks in use from
// `first` with one counter and marks them as the list's.
void NumberFigures(SECTION* s, int32_t first) {
    int32_t id = first;
    for (int list = 0; list < kFigureLists; ++list) {
        // A block not in use is skipped without using up ids, and NumberedFigures has to count the
        // same figures, since Place reserves that many. With `first` 100, two main lines and one
        // main text get 100, 101 and 102, and the table group goes on at 103.
        if (!IsInUse(*s, list)) continue;
        LINE* lines = Lines(*s, list);
        for (int32_t k = 0; k < LineCount(*s, list); ++k) {
            lines[k].header.flag = CCrossList::kKindCode;
            lines[k].header.id = id;
            id = listcommon::WrapAdd(id, 1);
        }
        S_WORD* texts = Texts(*s, list);
        for (int32_t k = 0; k < TextCount(*s, list); ++k) {
            texts[k].header.kind = CCrossList::kKindCode;
            texts[k].header.id = id;
            id = listcommon::WrapAdd(id, 1);
        }
    }
}

// Gives 0 when there is no drawing table, so callers need no null test of their own before asking
// for the window's surface.
HWND DrawingWindow() { return CZemInfo::_tbl ? CZemInfo::_tbl->head.drawing.window : 0; }

// Paints `s` on the drawing window through a display copy whose colours
// `recolour` sets.
template <typename Recolour>
int PaintSection(const SECTION& s, Recolour recolour) {
    // The counts and arrays are used below, so an unsound record has to be refused first. A
    // missing surface is not a failure: the answer is then 1 with nothing drawn, while 0 means an
    // unsound record, no memory for the copy or a failed conversion.
    if (!IsSound(s)) return 0;
    const HWND window = DrawingWindow();
    if (GetWindowSurface(window) == nullptr) return 1;
    int32_t lines[kFigureLists];
    int32_t texts[kFigureLists];
    for (int list = 0; list < kFigureLists; ++list) {
        lines[list] = LineCount(s, list);
        texts[list] = TextCount(s, list);
    }
    OwnedSection shown;
    if (!shown.Allocate(0, lines, texts)) return 0;
    CZemInfo zem;
    if (!zem.BasToDspSection(&s, shown.Get())) return 0;
    // Recolouring works on the converted copy, so the stored section keeps its own colours. It has
    // to follow the conversion, which fills that copy.
    recolour(shown.Get());
    CClientDC dc(window);
    CDraw draw(&dc);
    draw.Section(shown.Get());
    return 1;
}

template <typename Figure>
void GiveVisibleColour(Figure* figures, int32_t n) {
    for (int32_t k = 0; k < n; ++k) {
        // Both sides are cast to the same unsigned 32-bit type, so the signed colour field cannot
        // differ from the background colour by sign alone.
        if (static_cast<uint32_t>(figures[k].header.colour) == static_cast<uint32_t>(CDraw::BkColor)) {
            figures[k].header.colour = static_cast<int32_t>(CDraw::AgColor);
        }
    }
}

template <typename Figure>
void GiveBackgroundColour(Figure* figures, int32_t n) {
    for (int32_t k = 0; k < n; ++k) figures[k].header.colour = static_cast<int32_t>(CDraw::BkColor);
}

// Erases one text from the drawing window.
void EraseText(const S_WORD& text) {
    // Painting the text once more in the background colour is what erases it. Without a surface,
    // or when the conversion fails, the text is silently left as it is; the record edit that led
    // here stands either way.
    const HWND window = DrawingWindow();
    if (GetWindowSurface(window) == nullptr) return;
    CZemInfo zem;
    S_WORD shown;
    std::memset(&shown, 0, sizeof shown);
    if (!zem.BasToDspWord(&text, &shown)) return;
    shown.header.colour = static_cast<int32_t>(CDraw::BkColor);
    CClientDC dc(window);
    CDraw draw(&dc);
    draw.Word(&shown);
}

void EraseFigure(const LINE& line) {
    listcommon::FigureEraser eraser;
    eraser.Lines(&line, 1, 1);
}

void EraseFigure(const S_WORD& text) { EraseText(text); }

// The figures of one kind in one list of a section.
template <typename Figure>
struct Kind;

// A line keeps its kind code in `header.flag`, a text in `header.kind`, and their arrays and
// counts have separate accessors. The two specialisations hide this, so that removal and
// replacement are written once for both.
template <>
struct Kind<LINE> {
    static LINE* Of(const SECTION& s, int list) { return Lines(s, list); }
    static int32_t Count(const SECTION& s, int list) { return LineCount(s, list); }
    static void SetCount(SECTION* s, int list, int32_t n) { SetLineCount(s, list, n); }
    static void Mark(LINE* line) { line->header.flag = CCrossList::kKindCode; }
};

template <>
struct Kind<S_WORD> {
    static S_WORD* Of(const SECTION& s, int list) { return Texts(s, list); }
    static int32_t Count(const SECTION& s, int list) { return TextCount(s, list); }
    static void SetCount(SECTION* s, int list, int32_t n) { SetTextCount(s, list, n); }
    static void Mark(S_WORD* text) { text->header.kind = CCrossList::kKindCode; }
};

template <typename Figure>
listcommon::FigureSlots<Figure> SlotsOf(const SECTION& s, int list) {
    const int32_t n = Kind<Figure>::Count(s, list);
    return {Kind<Figure>::Of(s, list), n, n};
}

// Removes the figure with `id` from one list of `s`; true when one went.
template <typename Figure>
bool RemoveFromList(SECTION* s, int list, long id) {
    listcommon::FigureSlots<Figure> slots = SlotsOf<Figure>(*s, list);
    Figure removed;
    if (!listcommon::RemoveById(slots, id, &removed)) return false;
    // RemoveById lowers the count only in the local view; without this line the section would go
    // on counting the freed slot. The erase then uses the copy in `removed`, because the figure's
    // slot may already hold another one.
    Kind<Figure>::SetCount(s, list, slots.count);
    EraseFigure(removed);
    return true;
}

// Replaces the figure with `id` in one list of `s` by `given`, with the
// kind code and the id `*next`, which then moves on.
template <typename Figure>
bool ReplaceInList(SECTION* s, int list, long id, const Figure& given, int32_t* next) {
    const int32_t k = listcommon::IndexOfId(SlotsOf<Figure>(*s, list), id);
    if (k < 0) return false;
    Figure& figure = Kind<Figure>::Of(*s, list)[k];
    // The assignment overwrites the header as well, so the kind code and the new id must be set
    // after it. `*next` then moves past that id: if the main group's figure got 5000, a match in
    // the table group is numbered from 5001.
    figure = given;
    Kind<Figure>::Mark(&figure);
    figure.header.id = NextId(*next);
    *next = listcommon::WrapAdd(figure.header.id, 1);
    return true;
}

// The edit order: the main group, then independently the table group,
// then the first block in use that holds the figure.
template <typename Figure, typename Edit>
void EditInOrder(SECTION* s, Edit edit) {
    // The answers for the two groups are ignored, so a match in the main group does not stop the
    // search in the table group. Only blocks end the walk: with the same id in the main group and
    // in blocks 2 and 5, the main group and block 2 are edited and block 5 is not.
    edit(kMainGroup);
    edit(kTableGroup);
    for (int k = 0; k < kSectionBlocks; ++k) {
        const int list = ListOfBlock(k);
        if (IsInUse(*s, list) && edit(list)) return;
    }
}

// Searches the same lists that EditInOrder edits, so a section for which this is true has a figure
// for the following Modify to replace.
template <typename Figure>
bool Holds(const SECTION& s, long id) {
    for (int list = 0; list < kFigureLists; ++list) {
        if (IsInUse(s, list) && listcommon::IndexOfId(SlotsOf<Figure>(s, list), id) >= 0) return true;
    }
    return false;
}

// The box around the figures of `s` in use, when it has a block in use and
// a figure; false otherwise.
bool BoxOf(const SECTION& s, DPT* min, DPT* max) {
    bool anyBlock = false;
    for (int k = 0; k < kSectionBlocks; ++k) anyBlock = anyBlock || s.blocks[k].used != 0;
    // The block test comes first: figures in the two groups alone give no box. The soundness test
    // must pass before any array is read.
    if (!anyBlock || !IsSound(s)) return false;
    bool found = false;
    DPT lo{};
    DPT hi{};
    // The first point sets both corners. Widening from the zero values instead would pull the
    // origin in: a lone point at (100, 200) would give a box from (0, 0) to (100, 200).
    const auto take = [&](const DPT& p) {
        if (!found) {
            lo = hi = p;
            found = true;
        }
        listcommon::WidenToPoint(p, &lo, &hi);
    };
    for (int list = 0; list < kFigureLists; ++list) {
        if (!IsInUse(s, list)) continue;
        const LINE* lines = Lines(s, list);
        for (int32_t k = 0; k < LineCount(s, list); ++k) {
            take(DPT{lines[k].x1, lines[k].y1});
            take(DPT{lines[k].x2, lines[k].y2});
        }
        const S_WORD* texts = Texts(s, list);
        for (int32_t k = 0; k < TextCount(s, list); ++k) {
            // All four corners are needed, because in a turned text any of them can be the
            // outermost.
            take(texts[k].c1);
            take(texts[k].c2);
            take(texts[k].c3);
            take(texts[k].c4);
        }
    }
    // The caller's corners are written only after this test, so a section without figures leaves
    // them untouched.
    if (!found) return false;
    *min = lo;
    *max = hi;
    return true;
}

}  // namespace

long CCrossList::Count() { return listcommon::RecordsToWalk(data, No, block, no_block); }

bool CCrossList::OwnsData() { return listcommon::OwnsRecords(data, block); }

int32_t CCrossList::StoredSeed() {
    const long used = Count();
    // The kept sum is valid only for the number of records it covers. If five were summed and `No`
    // was then set to 0 from outside, 5 differs from 0 and the sum is counted again as 0. For an
    // array that is not the list's own it is counted on every call, since an equal count proves
    // nothing there.
    if (seed_records != used || !OwnsData()) {
        // The list was changed from outside (No set directly): count again.
        int32_t sum = 0;
        for (long i = 0; i < used; ++i) sum = listcommon::WrapAdd(sum, SeedOf(data[i]));
        seed_sum = sum;
        seed_records = used;
    }
    return seed_sum;
}

// Needs a free slot behind the last record, so callers make room first. The record is copied with
// its array pointers, which passes the arrays to the list: the caller must not release them
// afterwards. The new seed is added to `seed_sum` without a recount, so the sum must already cover
// the records present; MakeSection ensures this by calling StoredSeed.
void CCrossList::Place(SECTION* s, int32_t base) {
    const int32_t first = listcommon::TakeIds(base, NumberedFigures(*s));
    NumberFigures(s, first);
    // Has to be set before the record is copied into its slot, or the stored head would keep its
    // old id.
    s->head.id = first;
    const long used = Count();
    data[used] = *s;
    No = static_cast<int32_t>(used + 1);
    seed_sum = listcommon::WrapAdd(seed_sum, SeedOf(*s));
    seed_records = No;
}

int CCrossList::FreeMemory() {
    listcommon::ReleaseOwnedStore(data, No, block, no_block, ReleaseArrays);
    seed_sum = 0;
    // The sum and its record count are reset together with the store; a leftover sum would distort
    // the id base of the next append.
    seed_records = 0;
    return 1;
}

int CCrossList::MakeSection(SECTION* s) {
    if (s == nullptr || !OwnsData() || !IsSound(*s)) return 0;
    SECTION stored;
    // The copy is made before the store grows, so a failure at either step leaves the stored
    // sections as they were. If only the growth fails, the copy still belongs to this method and
    // is released here.
    if (!CopyWithOwnArrays(*s, &stored)) return 0;
    if (!listcommon::GrowOwnedStore(data, No, block, no_block)) {
        ReleaseArrays(&stored);
        return 0;
    }
    // Taken before Place, so the base covers the sections already stored and not the new one. The
    // addition wraps instead of overflowing.
    const int32_t base = listcommon::WrapAdd(static_cast<int32_t>(GetTickCount()), StoredSeed());
    Place(&stored, base);
    s->head.id = stored.head.id;
    return 1;
}

int CCrossList::Delete(long i) {
    const long used = Count();
    if (!OwnsData() || !listcommon::IsIndexIn(i, used)) return 0;
    // Erasing needs the figures, so it comes before their arrays are released. Its answer is
    // ignored: the section is removed even if nothing could be painted.
    Erase(&data[i]);
    // The seed is computed from the station rows, so it must be taken off before ReleaseArrays.
    // With seeds 10, 20 and 30, deleting the second leaves 60 - 20 = 40, the sum of the two that
    // remain, and no recount is needed.
    seed_sum = listcommon::WrapSubtract(StoredSeed(), SeedOf(data[i]));
    ReleaseArrays(&data[i]);
    listcommon::RemoveOwnedRecord(data, i, used, No);
    seed_records = No;
    return 1;
}

int CCrossList::Draw(const SECTION* s) {
    if (s == nullptr) return 0;
    return PaintSection(*s, [](SECTION* shown) {
        // A figure in the background colour would not be seen, so it gets the substitute colour on
        // the display copy.
        for (int list = 0; list < kFigureLists; ++list) {
            if (!IsInUse(*shown, list)) continue;
            GiveVisibleColour(Lines(*shown, list), LineCount(*shown, list));
            GiveVisibleColour(Texts(*shown, list), TextCount(*shown, list));
        }
    });
}

int CCrossList::Erase(const SECTION* s) {
    if (s == nullptr) return 0;
    return PaintSection(*s, [](SECTION* shown) {
        for (int list = 0; list < kFigureLists; ++list) {
            GiveBackgroundColour(Lines(*shown, list), LineCount(*shown, list));
            GiveBackgroundColour(Texts(*shown, list), TextCount(*shown, list));
        }
    });
}

int CCrossList::Remove(int i, const LINE* l) {
    if (l == nullptr || !listcommon::IsIndexIn(i, Count())) return 0;
    SECTION* s = &data[i];
    // Only the id of the given line is used; its coordinates are not compared with those of the
    // stored one.
    EditInOrder<LINE>(s, [&](int list) { return RemoveFromList<LINE>(s, list, l->header.id); });
    return 1;
}

int CCrossList::Remove(int i, const S_WORD* w) {
    if (w == nullptr || !listcommon::IsIndexIn(i, Count())) return 0;
    SECTION* s = &data[i];
    EditInOrder<S_WORD>(s, [&](int list) { return RemoveFromList<S_WORD>(s, list, w->header.id); });
    return 1;
}

int CCrossList::Modify(int i, int id, const LINE* l) {
    if (l == nullptr || !listcommon::IsIndexIn(i, Count())) return 0;
    SECTION* s = &data[i];
    const LINE given = *l;
    // One counter serves all lists of this edit, so replacements in both groups and a block get
    // successive proposals. It starts from the tick count alone, without the stored seed that an
    // append adds; the seed itself stays valid, as the station rows do not change.
    int32_t next = static_cast<int32_t>(GetTickCount());
    EditInOrder<LINE>(s, [&](int list) { return ReplaceInList(s, list, id, given, &next); });
    return 1;
}

int CCrossList::Modify(int i, int id, const S_WORD* w) {
    if (w == nullptr || !listcommon::IsIndexIn(i, Count())) return 0;
    SECTION* s = &data[i];
    const S_WORD given = *w;
    int32_t next = static_cast<int32_t>(GetTickCount());
    EditInOrder<S_WORD>(s, [&](int list) { return ReplaceInList(s, list, id, given, &next); });
    return 1;
}

int CCrossList::Modify(const LINE* l) {
    if (l == nullptr) return 0;
    const long used = Count();
    for (long i = 0; i < used; ++i) {
        // The given line's id serves both to find the figure and as the id to replace. The search
        // ends at the first section that holds it, so an equal id in a later section stays
        // unchanged.
        if (Holds<LINE>(data[i], l->header.id)) return Modify(static_cast<int>(i), l->header.id, l);
    }
    return 0;
}

int CCrossList::Modify(const S_WORD* w) {
    if (w == nullptr) return 0;
    const long used = Count();
    for (long i = 0; i < used; ++i) {
        if (Holds<S_WORD>(data[i], w->header.id)) return Modify(static_cast<int>(i), w->header.id, w);
    }
    return 0;
}

int CCrossList::IsRectData(long i, const DPT* c1, const DPT* c2) {
    if (c1 == nullptr || c2 == nullptr || !listcommon::IsIndexIn(i, Count())) return 0;
    const SECTION& s = data[i];
    if (!IsSound(s)) return 0;
    // Taking the smaller and larger coordinates lets the corners come in any order. Corners (10,
    // 5) and (0, 0) give the range (-0.001, -0.001) to (10.001, 5.001), and two equal corners
    // still give a small square, not a bare point.
    const DPT lo{std::min(c1->x, c2->x) - 0.001, std::min(c1->y, c2->y) - 0.001};
    const DPT hi{std::max(c1->x, c2->x) + 0.001, std::max(c1->y, c2->y) + 0.001};
    for (int list = 0; list < kFigureLists; ++list) {
        if (!IsInUse(s, list)) continue;
        const LINE* lines = Lines(s, list);
        for (int32_t k = 0; k < LineCount(s, list); ++k) {
            if (IsRectLine(&lo, &hi, &lines[k])) return 1;
        }
        const S_WORD* texts = Texts(s, list);
        for (int32_t k = 0; k < TextCount(s, list); ++k) {
            if (IsRectWord(&lo, &hi, &texts[k])) return 1;
        }
    }
    return 0;
}

int CCrossList::GetOutsideRect(const SECTION* s, DPT* min, DPT* max) {
    if (s == nullptr || min == nullptr || max == nullptr) return 0;
    return BoxOf(*s, min, max) ? 1 : 0;
}

int CCrossList::GetOutsideRect(long i, DPT* min, DPT* max) {
    // The index must be checked before `data[i]` is formed; null corners are refused by the
    // overload called next.
    if (!listcommon::IsIndexIn(i, Count())) return 0;
    return GetOutsideRect(&data[i], min, max);
}

int CCrossList::GetOutsideRect(DPT* min, DPT* max) {
    if (min == nullptr || max == nullptr) return 0;
    const auto boxOf = [](long i, DPT* lo, DPT* hi) { return BoxOf(data[i], lo, hi); };
    return listcommon::BoxAroundAll(Count(), boxOf, min, max) ? 1 : 0;
}

bool CCrossList::Install(SECTION* records, long count) {
    // When this fails, no record has been placed yet, so the arrays of `records` still belong to
    // the caller.
    if (!listcommon::RenewOwnedStore(data, block, no_block, count, [this] { FreeMemory(); })) return false;
    // Each section's base is proposed from the sections before it, as
    // appending them one by one would; the running sum keeps a large read
    // linear.
    listcommon::IdSeedSum seeds;
    for (long i = 0; i < count; ++i) {
        Place(&records[i], seeds.ProposedBase());
        // Added only after Place, so each base covers just the sections before it: the third
        // section's base includes the first two seeds. Reading the rows here is still valid,
        // because Place copies the record and `records[i]` keeps pointing at the same arrays.
        seeds.Add(SeedOf(records[i]));
    }
    return true;
}
