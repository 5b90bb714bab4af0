// What the civil lists share: the reinforcing bars, bar dimensions, bar
// marks and survey points keep one kind of element each, in a store they
// append to, number, delete from, paint, measure and file the same way.
//
// - CivilStore<Traits>: the store over a list's static `data` and `No` and
//   the hidden state of its source file (CivilStoreState: the array the list
//   made, its capacity and the running id seed). Appends grow the array
//   geometrically (store.h), copy the caller's record with arrays of the
//   store's own, propose the tick count plus the seed of every stored element
//   and take the figures' ids from the process-wide id source as one block.
//   Delete erases, releases and moves the last element into the slot; a read
//   hands its staged records over whole (Adopt, Install).
// - Section framing: ReadCivilSection runs a reader for the 5.0 tag only and
//   only in a file that carries a mark (no mark: the list is emptied, nothing
//   is read, the answer is 1); a refused read leaves the list and the file
//   position as they were. ReadFlatSection and WriteFlatSection serve the
//   lists whose file record is the memory record (bar dimensions, bar marks).
//   HasRebarSections is the mark test of the three reinforcement sections
//   ("+ServicePack", "++ServicePack" or "+++ServicePack"), for the readers and
//   the walks alike.
// - Figures inside an element: SetKind (the kind byte: H_FIG flag, text
//   header's kind byte), FigureNumbers (consecutive ids and the kind code;
//   lines also get their length and angle), ReplaceFigure (Modify by id:
//   overwrite, kind code, an id from the tick count and the figure's key
//   coordinates), RemoveFigure (erase on screen, last figure into the slot),
//   EraseFigure for every figure type.
// - Painting: ShowOwnColours (Draw: a figure in the background colour shows
//   in AgColor) and PaintInBackground (Erase).
// - Extents: FigureBox, a box that starts at the first point it is given and
//   grows by lines (both ends), arcs (their five extent points, figures.h),
//   texts (four corners) and points.
//
// Counts come from records that other code and files fill: every helper
// takes a figure count together with the number of slots and walks no
// further than both allow.
#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <new>

#include "listcommon/figure_edits.h"
#include "listcommon/figures.h"
#include "listcommon/owned_store.h"
#include "listcommon/section_io.h"
#include "listcommon/staging.h"
#include "listcommon/store.h"
#include "platform/clock.h"
#include "platform/ids.h"
#include "platform/file.h"
#include "records/figures.h"
#include "records/text_item.h"

namespace listcommon {

// ---------------------------------------------------------------- marks

// Whether the file carries one of the marks that bring the reinforcement
// sections. The open file is left where it was; file errors throw.
bool HasRebarSections(CFile* file);
// The same for the file at `path`; false when it cannot be read.
bool HasRebarSections(const char* path);

// Whether CZemInfo::version is the 5.0 tag, the only one with these sections.
bool TagHasCivilSections();

// ---------------------------------------------------------------- kind bytes

inline void SetKind(PTDT* f, uint8_t kind) { f->header.flag = kind; }
inline void SetKind(LINE* f, uint8_t kind) { f->header.flag = kind; }
inline void SetKind(CIRL* f, uint8_t kind) { f->header.flag = kind; }
inline void SetKind(TEXT* f, uint8_t kind) { f->header.kind = kind; }
inline void SetKind(S_WORD* f, uint8_t kind) { f->header.kind = kind; }

// Numbers figures one after another from `first` and gives each the kind
// code; lines also get their length and direction angle from their ends.
class FigureNumbers {
public:
    FigureNumbers(int32_t first, uint8_t kind) : next_(first), kind_(kind) {}

    template <typename Figure>
    void Number(Figure* figures, int32_t count, int32_t capacity) {
        const int32_t n = UsableCount(count, capacity);
        for (int32_t k = 0; k < n; ++k) {
            figures[k].header.id = next_;
            SetKind(&figures[k], kind_);
            Measure(&figures[k]);
            next_ = WrapAdd(next_, 1);
        }
    }

private:
    static void Measure(LINE* line) { MeasureLine(line); }
    template <typename Figure>
    static void Measure(Figure*) {}

    int32_t next_;
    uint8_t kind_;
};

// ---------------------------------------------------------------- figure edits

// The coordinates a replaced figure's new id is taken from: a point's x + y,
// a line's x1 + y2, a circle's centre x + y, a text's first corner x plus
// its third corner y.
int32_t ReplacementKey(const PTDT& f);
int32_t ReplacementKey(const LINE& f);
int32_t ReplacementKey(const CIRL& f);
int32_t ReplacementKey(const TEXT& f);
int32_t ReplacementKey(const S_WORD& f);

// The id of a figure that replaces another: the tick count plus its key,
// through the process-wide id source.
template <typename Figure>
int32_t ReplacementId(const Figure& f) {
    return NextId(WrapAdd(static_cast<int32_t>(GetTickCount()), ReplacementKey(f)));
}

// Overwrites the first figure of `slots` whose id is `id` with `given`,
// with the kind code and a new id. Nothing is drawn. False when none has
// the id.
template <typename Figure>
bool ReplaceFigure(const FigureSlots<Figure>& slots, long id, const Figure& given, uint8_t kind) {
    const int32_t k = IndexOfId(slots, id);
    if (k < 0) return false;
    Figure copy = given;
    SetKind(&copy, kind);
    copy.header.id = ReplacementId(given);
    slots.figures[k] = copy;
    return true;
}

// The first of `count` records whose figures of one kind, `slotsOf(i)`,
// hold one with the id `id`; -1 when none does (Modify by a figure's id).
template <typename SlotsOf>
long RecordHolding(long count, long id, SlotsOf slotsOf) {
    for (long i = 0; i < count; ++i) {
        if (IndexOfId(slotsOf(i), id) >= 0) return i;
    }
    return -1;
}

// Paints one figure in the background colour on the drawing window;
// nothing without a window surface.
void EraseFigure(const PTDT& f);
void EraseFigure(const LINE& f);
void EraseFigure(const CIRL& f);
void EraseFigure(const TEXT& f);
void EraseFigure(const S_WORD& f);

// Erases the first figure of `slots` whose id is `id` on screen and removes
// it: the last figure takes its slot and the count falls by one (the caller
// writes slots.count back). False when none has the id.
template <typename Figure>
bool RemoveFigure(FigureSlots<Figure>& slots, long id) {
    const int32_t k = IndexOfId(slots, id);
    if (k < 0) return false;
    EraseFigure(slots.figures[k]);
    RemoveAt(slots, k);
    return true;
}

// Remove and Modify of a list whose figures lie in fixed slots of flat
// records (bar dimensions, bar marks). `Slots` tells, per figure type F,
// where a record keeps them:
//   static FigureSlots<F> Of(Record&, const F*);
//   static void SetCount(Record&, const F*, int32_t);  // the count written back
template <typename Record, typename Slots>
struct SlotEdits {
    // Erases and removes record i's first F with f's id. 0 out of range, 1
    // also when none matched.
    template <typename F>
    static int Remove(Record* data, long count, long i, const F* f) {
        if (f == nullptr || !IsIndexIn(i, count)) return 0;
        FigureSlots<F> slots = Slots::Of(data[i], f);
        if (RemoveFigure(slots, f->header.id)) Slots::SetCount(data[i], f, slots.count);
        return 1;
    }
    // Replaces record i's first F with the id `id` (ReplaceFigure). 0 out of
    // range, 1 also when none matched.
    template <typename F>
    static int Modify(Record* data, long count, long i, long id, const F* f, uint8_t kind) {
        if (f == nullptr || !IsIndexIn(i, count)) return 0;
        ReplaceFigure(Slots::Of(data[i], f), id, *f, kind);
        return 1;
    }
    // Modify in the first record holding an F with f's id; 0 when none does.
    template <typename F>
    static int Modify(Record* data, long count, const F* f, uint8_t kind) {
        if (f == nullptr) return 0;
        const long i = RecordHolding(count, f->header.id, [&](long k) { return Slots::Of(data[k], f); });
        return i < 0 ? 0 : Modify(data, count, i, f->header.id, f, kind);
    }
};

// ---------------------------------------------------------------- painting

// The colour a figure is drawn in: its own, AgColor for the background's.
int32_t ShownColour(int32_t own);
int32_t BackgroundColour();

template <typename Figure>
void ShowOwnColours(Figure* figures, int32_t count, int32_t capacity) {
    const int32_t n = UsableCount(count, capacity);
    for (int32_t k = 0; k < n; ++k) figures[k].header.colour = ShownColour(figures[k].header.colour);
}

template <typename Figure>
void PaintInBackground(Figure* figures, int32_t count, int32_t capacity) {
    const int32_t n = UsableCount(count, capacity);
    for (int32_t k = 0; k < n; ++k) figures[k].header.colour = BackgroundColour();
}

// The colours of a display copy's figures: all in the background colour
// for an erase, else each in the colour it is shown in.
template <typename Figure>
void Recolour(Figure* figures, int32_t count, int32_t capacity, bool erase) {
    if (erase) {
        PaintInBackground(figures, count, capacity);
    } else {
        ShowOwnColours(figures, count, capacity);
    }
}

// ---------------------------------------------------------------- extents

// A box that starts at the first point it takes and grows by every other.
class FigureBox {
public:
    bool Found() const { return found_; }
    void Take(const DPT& p);
    void Take(const PTDT& f) { Take(DPT{f.x, f.y}); }
    // Start point first, then end point.
    void Take(const LINE& f);
    // The five extent points, the first sample first.
    void Take(const CIRL& f);
    // The four corners, the first corner first.
    void Take(const TEXT& f);
    void Take(const S_WORD& f);

    template <typename Figure>
    void TakeAll(const Figure* figures, int32_t count, int32_t capacity) {
        const int32_t n = UsableCount(count, capacity);
        for (int32_t k = 0; k < n; ++k) Take(figures[k]);
    }

    // Writes the box; false, corners untouched, when nothing was taken.
    bool WriteTo(DPT* min, DPT* max) const;

private:
    bool found_ = false;
    DPT lo_{};
    DPT hi_{};
};

// The extents operations of a list, over `add(const Record&, FigureBox*)`,
// which adds a record's figures to a box. Of a record: 1, the corners
// untouched when it has no figure. By index: 0 out of range. Of the list:
// 0 when empty, else one box over every record.
template <typename Record, typename Add>
int RecordBox(const Record* r, Add add, DPT* min, DPT* max) {
    if (r == nullptr) return 0;
    FigureBox box;
    add(*r, &box);
    box.WriteTo(min, max);
    return 1;
}

template <typename Record, typename Add>
int IndexBox(const Record* data, long count, long i, Add add, DPT* min, DPT* max) {
    if (!IsIndexIn(i, count)) return 0;
    return RecordBox(&data[i], add, min, max);
}

template <typename Record, typename Add>
int ListBox(const Record* data, long count, Add add, DPT* min, DPT* max) {
    if (count < 1) return 0;
    FigureBox box;
    for (long i = 0; i < count; ++i) add(data[i], &box);
    box.WriteTo(min, max);
    return 1;
}

// ---------------------------------------------------------------- store

// The part of a list's store that only its own source file sees.
template <typename Record>
struct CivilStoreState {
    Record* block = nullptr;  // the array the list made
    long capacity = 0;        // its room, in records
    int32_t seedSum = 0;      // the stored elements' id seed, kept as they come and go
    long seedRecords = 0;     // how many records seedSum covers
};

// A list's store. Traits describe its record:
//
//   using Record;
//   static constexpr uint8_t kKindCode;
//   static bool IsSound(const Record&);   // counts fit, arrays present
//   static bool CopyArrays(const Record& from, Record* to);
//       // `to` (a copy of `from`) gets arrays of its own holding copies of
//       // `from`'s; false, with no array left to `to`, without memory
//   static void ReleaseArrays(Record*);   // nothing for a flat record
//   static int32_t Seed(const Record&);   // what it adds to later ids
//   static int32_t FigureCount(const Record&);  // the figures it numbers
//   static void Number(Record*, int32_t first); // ids, kind codes, measures
//                                               // and the element id
//
// Other code may set No directly (to 0, or lower): slots at or beyond it
// carry no meaning, and the seed is then counted again.
template <typename Traits>
class CivilStore {
public:
    using Record = typename Traits::Record;
    using State = CivilStoreState<Record>;

    CivilStore(Record*& data, int32_t& no, State& state) : data_(data), no_(no), state_(state) {}

    // Records to walk.
    long Count() const { return RecordsToWalk(data_, no_, state_.block, state_.capacity); }
    // Whether appends and deletes may touch `data`.
    bool OwnsData() const { return OwnsRecords(data_, state_.block); }

    // The stored elements' share of an append's id base.
    int32_t StoredSeed() {
        const long used = Count();
        if (state_.seedRecords != used || !OwnsData()) {
            int32_t sum = 0;
            for (long i = 0; i < used; ++i) sum = WrapAdd(sum, Traits::Seed(data_[i]));
            state_.seedSum = sum;
            state_.seedRecords = used;
        }
        return state_.seedSum;
    }

    // A stored record has changed in place: its share of the seed goes from
    // `before` to `after` (a seed that is out of date is counted again).
    void Reseed(int32_t before, int32_t after) {
        if (state_.seedRecords != Count() || !OwnsData()) {
            StoredSeed();
            return;
        }
        state_.seedSum = WrapAdd(WrapSubtract(state_.seedSum, before), after);
    }

    // Appends a copy of `from` with arrays of its own, numbered; the stored
    // record, or null with nothing changed for an unsound record, an array
    // the list did not make, or when memory cannot be had.
    Record* Append(const Record& from) {
        if (!OwnsData() || !Traits::IsSound(from)) return nullptr;
        Record stored = from;
        if (!Traits::CopyArrays(from, &stored)) return nullptr;
        if (!GrowOwnedStore(data_, no_, state_.block, state_.capacity)) {
            Traits::ReleaseArrays(&stored);
            return nullptr;
        }
        const int32_t base = WrapAdd(static_cast<int32_t>(GetTickCount()), StoredSeed());
        return Place(stored, base);
    }

    // Appends `*from` itself, without copying its arrays: they become the
    // store's (they must be arrays Traits::ReleaseArrays frees) and are
    // numbered in place, so the caller's record learns its ids through them
    // and its own head. Not for one of the store's own records. The stored
    // record, or null with nothing changed (the arrays still the caller's)
    // for an unsound record, an array the list did not make, or when memory
    // cannot be had.
    Record* Take(Record* from) {
        if (!OwnsData() || !Traits::IsSound(*from)) return nullptr;
        if (!GrowOwnedStore(data_, no_, state_.block, state_.capacity)) return nullptr;
        const int32_t base = WrapAdd(static_cast<int32_t>(GetTickCount()), StoredSeed());
        return Place(*from, base);
    }

    // Appends a copy of `*caller` and hands the stored record and the
    // caller's to `giveId(const Record& stored, Record* caller)`, so that the
    // caller learns the new id, also when `caller` is one of the store's own
    // records, which the growth moves. 1, or 0 as Append.
    template <typename GiveId>
    int AppendGivingId(Record* caller, GiveId giveId) {
        const long used = Count();
        const std::less<const Record*> before;
        const bool stored = data_ != nullptr && !before(caller, data_) && before(caller, data_ + used);
        const long at = stored ? static_cast<long>(caller - data_) : -1;
        const Record* appended = Append(*caller);
        if (appended == nullptr) return 0;
        giveId(*appended, stored ? &data_[at] : caller);
        return 1;
    }

    // Removes record i: `erase(const Record&)` takes it off the screen, its
    // arrays are released, the last record takes its slot. False out of
    // range or for an array the list did not make.
    template <typename Erase>
    bool Delete(long i, Erase erase) {
        const long used = Count();
        if (!OwnsData() || !IsIndexIn(i, used)) return false;
        erase(data_[i]);
        state_.seedSum = WrapSubtract(StoredSeed(), Traits::Seed(data_[i]));
        Traits::ReleaseArrays(&data_[i]);
        RemoveOwnedRecord(data_, i, used, no_);
        state_.seedRecords = no_;
        return true;
    }

    // Empties the store.
    void Free() {
        ReleaseOwnedStore(data_, no_, state_.block, state_.capacity, Traits::ReleaseArrays);
        state_.seedSum = 0;
        state_.seedRecords = 0;
    }

    // Takes `count` records of a read, in an array from the page allocator
    // with room for `capacity`, in place of the store's contents; their
    // arrays (if any) become the store's. Each is numbered as appending them
    // one by one would number it, with a running seed.
    void Adopt(Record* records, long count, long capacity) {
        Free();
        state_.block = records;
        state_.capacity = capacity;
        data_ = records;
        int32_t seed = 0;
        for (long i = 0; i < count; ++i) {
            Traits::Number(&data_[i], TakeIds(WrapAdd(static_cast<int32_t>(GetTickCount()), seed),
                                              Traits::FigureCount(data_[i])));
            seed = WrapAdd(seed, Traits::Seed(data_[i]));
        }
        no_ = static_cast<int32_t>(count);
        state_.seedSum = seed;
        state_.seedRecords = count;
    }

    // The same for records staged elsewhere: they are copied into a new
    // array first. False, nothing changed, when memory cannot be had.
    bool Install(const Record* records, long count) {
        Record* fresh = nullptr;
        long room = 0;
        if (count > 0 && !ReserveStore(fresh, 0, room, count)) return false;
        if (count > 0) std::memcpy(static_cast<void*>(fresh), records, sizeof(Record) * static_cast<size_t>(count));
        Adopt(fresh, count, room);
        return true;
    }

    // Whether every record to walk is sound (before a write).
    bool AllSound() const {
        if (no_ < 0) return false;
        const long used = Count();
        for (long i = 0; i < used; ++i) {
            if (!Traits::IsSound(data_[i])) return false;
        }
        return true;
    }

    Record* Data() const { return data_; }

private:
    Record* Place(Record& stored, int32_t base) {
        Traits::Number(&stored, TakeIds(base, Traits::FigureCount(stored)));
        const long used = Count();
        data_[used] = stored;
        no_ = static_cast<int32_t>(used + 1);
        state_.seedSum = WrapAdd(state_.seedSum, Traits::Seed(stored));
        state_.seedRecords = no_;
        return &data_[used];
    }

    Record*& data_;
    int32_t& no_;
    State& state_;
};

// ---------------------------------------------------------------- sections

// Runs `read()` (1 done, 0 refused) for a section of the 5.0 tag in a file
// with a mark (`hasMark(CFile*)`); under another tag or without a mark the
// list is emptied with `free()`, nothing is read and the answer is 1. A
// refused read, or a file failing under it, puts the file back at the
// section's start.
template <typename Free, typename HasMark, typename Read>
int ReadCivilSection(CFile* file, Free free, HasMark hasMark, Read read) {
    if (file == nullptr) return 0;
    if (!TagHasCivilSections()) {
        free();
        return 1;
    }
    return ReadRestoringPosition(file, [&]() -> int {
        if (!hasMark(file)) {
            free();
            return 1;
        }
        return read();
    });
}

// ReadCivilSection for the three reinforcement lists, whose sections the
// rebar marks bring.
template <typename Free, typename Read>
int ReadRebarSection(CFile* file, Free free, Read read) {
    return ReadCivilSection(
        file, free, [](CFile* f) { return HasRebarSections(f); }, read);
}

// Runs `write()` under the 5.0 tag; other tags write nothing (1).
template <typename Write>
int WriteCivilSection(CFile* file, Write write) {
    if (file == nullptr) return 0;
    return TagHasCivilSections() ? write() : 1;
}

// Reads a section of an int32 count and that many records stored as in
// memory into the store: every record is checked (Traits::IsSound) and the
// whole section staged before the store changes. 0 for a damaged section.
template <typename Traits>
int ReadFlatSection(CFile* file, CivilStore<Traits>& store) {
    using Record = typename Traits::Record;
    return ReadStagedSection<Record, Record>(
        file,
        [](const Record& read, Record* staged) {
            if (!Traits::IsSound(read)) return false;
            std::memcpy(static_cast<void*>(staged), &read, sizeof(Record));
            return true;
        },
        [&](Record* records, int32_t count, long capacity) { store.Adopt(records, count, capacity); });
}

// Writes the store as an int32 count and its records as in memory. 0, with
// nothing written, for a negative count or an unsound record.
template <typename Traits>
int WriteFlatSection(CFile* file, CivilStore<Traits>& store) {
    using Record = typename Traits::Record;
    if (file == nullptr || !store.AllSound()) return 0;
    try {
        return WriteKeptSection(
            file, store.Data(), static_cast<int32_t>(store.Count()), [](const Record&) { return true; },
            [](const Record& r) -> const Record& { return r; });
    } catch (const CFileException&) {
        return 0;
    }
}

}  // namespace listcommon
