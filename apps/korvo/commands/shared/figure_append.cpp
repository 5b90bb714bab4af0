/*
 * Adds one new figure to two paged stores: its base record to the single-figure store, then its
 * shown record to the display list. The figure kinds go through the same pair of appends with
 * their own record type, capacity and store operations, while AppendAtEnd holds the shared paging.
 * The caller puts the id in the base record beforehand, and it is copied from there to the shown
 * one. If the single-figure store refuses, the display list and the shown record are left
 * untouched.
 */
#include "shared/figure_append.h"

#include "platform/clock.h"
#include "platform/ids.h"

namespace {

// The index picks the kind's entry in the count, window and page arrays of both stores.
constexpr int kPointKind = 0;   // kind index of points in the stores
constexpr int kLineKind = 1;    // of lines
constexpr int kCircleKind = 2;  // of circles
constexpr int kEllipseKind = 3;  // and of ellipses
constexpr int kPageRecords = 100;

// Appends one record at the end of a kind of a paged store: the cursors
// set for the append position, the record saved, the count grown and the
// page written. `save` and `eof` are the store's operations of the kind.
template <typename Cursors, typename R, typename Save, typename Eof>
bool AppendAtEnd(Cursors& cursors, int kind, int32_t capacity, bool page_first, R* record, Save save, Eof eof) {
    if (capacity <= 0) return false;
    const int32_t n = cursors.count[kind];
    // With a capacity of 1000 and n = 2345, outer is 2, inner is (2345 - 2000) / 100 = 3 and the
    // slot set below is 45. The slot agrees with the other two only while the capacity is a
    // multiple of kPageRecords, and both cursors must fit in 16 bits.
    const int32_t outer = n / capacity;
    const int32_t inner = (n - outer * capacity) / kPageRecords;
    // The single-figure store names its outer cursor the window, the
    // display list its page.
    if (page_first) {
        cursors.page[kind] = static_cast<int16_t>(outer);
        cursors.window[kind] = static_cast<int16_t>(inner);
    } else {
        cursors.window[kind] = static_cast<int16_t>(outer);
        cursors.page[kind] = static_cast<int16_t>(inner);
    }
    // During the save the count holds the slot within the page, not the total, so the total has to
    // be set again before `eof` runs.
    cursors.count[kind] = n % kPageRecords;
    save(record);
    cursors.count[kind] = n + 1;
    if (eof() == 0) {
        // The old total leaves the saved record outside the count; the window and page cursors
        // stay at the append position.
        cursors.count[kind] = n;
        return false;
    }
    return true;
}

int32_t NewId(int kind) {
    // The count goes into the seed, so two ids asked for in the same tick with an append between
    // them start from different values: 5000 ticks with 7 records give 5007, then 5008.
    const int32_t n = CSingleList::data.pos.count[kind];
    return ReserveIds(static_cast<int32_t>(GetTickCount()) + n, 1);
}

}  // namespace

int32_t CFigureAppend::NewPointId() { return NewId(kPointKind); }
int32_t CFigureAppend::NewLineId() { return NewId(kLineKind); }
int32_t CFigureAppend::NewCircleId() { return NewId(kCircleKind); }
int32_t CFigureAppend::NewEllipseId() { return NewId(kEllipseKind); }

bool CFigureAppend::Point(const PTDT& base, PTDT* shown) {
    // A copy, because the save takes a non-const pointer and `base` is const.
    PTDT stored = base;
    if (!AppendAtEnd(CSingleList::data.pos, kPointKind, CSingleList::P_SMAX, false, &stored,
                     [this](PTDT* r) { return CSingleList::SavePoint(1, r); },
                     [this] { return CSingleList::EofPoint(); })) {
        return false;
    }
    shown->header.id = base.header.id;
    // The display list has a count and capacity of its own, so the cursors are worked out anew for
    // it. The result speaks for the base record alone.
    AppendAtEnd(CDisplayList::data, kPointKind, CDisplayList::P_DMAX, true, shown,
                [this](PTDT* r) { return CDisplayList::SavePoint(1, r); },
                [this] { return CDisplayList::EofPoint(); });
    return true;
}

bool CFigureAppend::Line(const LINE& base, LINE* shown) {
    LINE stored = base;
    if (!AppendAtEnd(CSingleList::data.pos, kLineKind, CSingleList::L_SMAX, false, &stored,
                     [this](LINE* r) { return CSingleList::SaveLine(1, r); }, [this] { return CSingleList::EofLine(); })) {
        return false;
    }
    shown->header.id = base.header.id;
    // The flag is true for the display list, whose outer cursor is `page`, and false for the store
    // above; swapped, the record would be saved at the wrong position.
    AppendAtEnd(CDisplayList::data, kLineKind, CDisplayList::L_DMAX, true, shown,
                [this](LINE* r) { return CDisplayList::SaveLine(1, r); }, [this] { return CDisplayList::EofLine(); });
    return true;
}

bool CFigureAppend::Circle(const CIRL& base, CIRL* shown) {
    CIRL stored = base;
    if (!AppendAtEnd(CSingleList::data.pos, kCircleKind, CSingleList::C_SMAX, false, &stored,
                     [this](CIRL* r) { return CSingleList::SaveCircle(1, r); },
                     [this] { return CSingleList::EofCircle(); })) {
        return false;
    }
    shown->header.id = base.header.id;
    AppendAtEnd(CDisplayList::data, kCircleKind, CDisplayList::C_DMAX, true, shown,
                [this](CIRL* r) { return CDisplayList::SaveCircle(1, r); },
                [this] { return CDisplayList::EofCircle(); });
    return true;
}

bool CFigureAppend::Ellipse(const DAEN& base, DAEN* shown) {
    DAEN stored = base;
    if (!AppendAtEnd(CSingleList::data.pos, kEllipseKind, CSingleList::D_SMAX, false, &stored,
                     [this](DAEN* r) { return CSingleList::SaveEllipse(1, r); },
                     [this] { return CSingleList::EofEllipse(); })) {
        return false;
    }
    // `shown` is written through without a test, so it must point to a record.
    shown->header.id = base.header.id;
    AppendAtEnd(CDisplayList::data, kEllipseKind, CDisplayList::D_DMAX, true, shown,
                [this](DAEN* r) { return CDisplayList::SaveEllipse(1, r); },
                [this] { return CDisplayList::EofEllipse(); });
    return true;
}
