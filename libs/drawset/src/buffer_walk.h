// What the painters of the work buffer's single figures share: the walk
// over one kind of a block page by page, the display copy of a figure, and
// the painting of a kind under the colour rule.
#pragma once

#include <cstdint>

#include "composite_paint.h"
#include "draw/draw.h"
#include "paint_support.h"
#include "records/figures.h"
#include "workset/workset.h"
#include "zeminfo/zeminfo.h"

namespace drawset_internal {

// Block starts: records 0-99 of a page are block 1, 100-199 block 2.
constexpr int kBlockOne = 0;
constexpr int kBlockTwo = kWorkHalfPage;

// The rewind and next-page operations of one kind. They are protected
// members of the buffer: only the painters' member functions can name them.
struct KindPaging {
    int (CWorkList::*top)();
    int (CWorkList::*next)();
};

// The page buffer and the count of each record kind.
template <typename Record>
struct KindOf;
template <>
struct KindOf<PTDT> {
    static constexpr int kind = 0;
    static PTDT* Page() { return CWorkList::data.ptdt; }
};
template <>
struct KindOf<LINE> {
    static constexpr int kind = 1;
    static LINE* Page() { return CWorkList::data.line; }
};
template <>
struct KindOf<CIRL> {
    static constexpr int kind = 2;
    static CIRL* Page() { return CWorkList::data.cirl; }
};
template <>
struct KindOf<DAEN> {
    static constexpr int kind = 3;
    static DAEN* Page() { return CWorkList::data.daen; }
};
template <>
struct KindOf<S_WORD> {
    static constexpr int kind = 4;
    static S_WORD* Page() { return CWorkList::data.word; }
};

// Calls visit(record) for every record of the kind in the block that starts
// at `blockStart`, rewinding the kind first and loading each next page as
// the in-page index reaches 100. The walk ends at a page that could not be
// loaded: painting records of a stale page, or at the failure's index,
// would show figures that are not in the buffer.
template <typename Record, typename Visit>
void WalkBlock(CWorkList* list, KindPaging paging, int blockStart, Visit&& visit) {
    const int32_t count = CWorkList::data.pos.count[KindOf<Record>::kind];
    if (count <= 0 || (list->*paging.top)() != 1) return;
    int i = 0;
    for (int32_t n = 0; n < count; ++n) {
        if (i == kWorkHalfPage) {
            i = (list->*paging.next)();
            if (i != 0) return;
        }
        visit(static_cast<const Record&>(KindOf<Record>::Page()[blockStart + i]));
        ++i;
    }
}

// The display copy of a figure; false when the conversion refuses it (a
// group the table does not hold), and the figure is then not painted.
inline bool ToDisplay(CZemInfo& zem, const PTDT& r, PTDT* d) { *d = r; return zem.BasToDspPoint(&r, d) == 1; }
inline bool ToDisplay(CZemInfo& zem, const LINE& r, LINE* d) { *d = r; return zem.BasToDspLine(&r, d) == 1; }
inline bool ToDisplay(CZemInfo& zem, const CIRL& r, CIRL* d) { *d = r; return zem.BasToDspCircle(&r, d) == 1; }
inline bool ToDisplay(CZemInfo& zem, const DAEN& r, DAEN* d) { *d = r; return zem.BasToDspEllipse(&r, d) == 1; }
inline bool ToDisplay(CZemInfo& zem, const S_WORD& r, S_WORD* d) { *d = r; return zem.BasToDspWord(&r, d) == 1; }

// One record converted and painted with `paint` under the colour rule.
template <typename Record>
void PaintOne(CZemInfo& zem, CDraw& draw, const ColourRule& rule, const Record& r,
              void (CDraw::*paint)(const Record*)) {
    Record d;
    if (!ToDisplay(zem, r, &d)) return;
    rule.On(&d);
    (draw.*paint)(&d);
}

// Every record of one kind of the block converted and painted with `paint`
// in its own colour under the colour rule, or all in the colour asked.
template <typename Record>
void PaintBlockKind(CWorkList* list, KindPaging paging, CDC* dc, long colour, int blockStart,
                    void (CDraw::*paint)(const Record*)) {
    CZemInfo zem;
    CDraw draw(dc);
    const ColourRule rule(colour);
    WalkBlock<Record>(list, paging, blockStart, [&](const Record& r) { PaintOne(zem, draw, rule, r, paint); });
}

}  // namespace drawset_internal
