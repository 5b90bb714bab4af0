// The lists whose records each carry one array of their own (the points of
// a polyline or clothoid, the vertices of a contour line, the bytes of a
// multi-line text): their record store and their file sections.
//
// A list describes its records by a traits type:
//
//   using Record, Head, Item;   // the stored record, its head in the file,
//                               // one element of the attached array
//   static constexpr bool kEndsInZero;  // the array is held with one zeroed
//                               // element after it, even when empty
//   static int32_t ItemCount(const Record&);
//   static Item* Items(const Record&);
//   static void SetItems(Record*, Item*);
//   static H_FIG& Header(Record*);          // where the id goes (H_WRD
//                                           // for a text)
//   static bool CountAllowed(int32_t n);    // a limit of the list's own on
//                                           // n, which is not negative
//   static int32_t HeadCount(const Head&);
//   static void TakeHead(const Head&, Record*);  // a head read from a file
//   static Head HeadOf(const Record&);           // the head to write
//
// The store: the records live in the list's static members. `data` and
// `No` are the list's public face; other code may set No to 0 (slots at or
// beyond No then carry no meaning and their arrays are never freed) or set
// `data` to an array the list did not make, which the list then only reads.
// `block` and `capacity` are the array the list made. Every stored record
// owns its attached array (new[]).
//
// The section: an int32 count, then per record its head (the item count
// inside it) and that many items. Reading stages the whole section before
// the list changes; writing checks every record before a byte is written.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <new>
#include <vector>

#include "listcommon/section_io.h"
#include "listcommon/store.h"
#include "platform/clock.h"
#include "platform/file.h"
#include "platform/ids.h"
#include "records/figures.h"

namespace listcommon {

// Puts the file back at `position` after a refused read; a file that fails
// to seek is failing already, and the refusal says so.
void ReturnTo(CFile* file, ULONGLONG position);

// Widens the box lo..hi to take in `p`.
void WidenToPoint(const DPT& p, DPT* lo, DPT* hi);

// The box around the boxes of records 0 .. count - 1 that have one
// (`boxOf(i, &lo, &hi)` answers whether record i has); false, with lo and
// hi as they were, when none has.
template <typename BoxOf>
bool BoxAroundAll(long count, BoxOf boxOf, DPT* lo, DPT* hi) {
    bool found = false;
    DPT low{};
    DPT high{};
    for (long i = 0; i < count; ++i) {
        DPT a{};
        DPT b{};
        if (!boxOf(i, &a, &b)) continue;
        if (!found) {
            low = a;
            high = b;
            found = true;
        }
        WidenToPoint(a, &low, &high);
        WidenToPoint(b, &low, &high);
    }
    if (!found) return false;
    *lo = low;
    *hi = high;
    return true;
}

// An item count the list can hold and the array to go with it.
template <typename Traits>
bool HoldsItems(const typename Traits::Record& record) {
    const int32_t n = Traits::ItemCount(record);
    return n >= 0 && Traits::CountAllowed(n) && (n == 0 || Traits::Items(record) != nullptr);
}

// A new array of `n` items copied from `from` (when given), with the zeroed
// end the list asks for; null for an empty array without one. False when
// memory cannot be had.
template <typename Traits>
bool NewItems(int32_t n, const typename Traits::Item* from, typename Traits::Item** items) {
    using Item = typename Traits::Item;
    *items = nullptr;
    const size_t slots = static_cast<size_t>(n) + (Traits::kEndsInZero ? 1 : 0);
    if (slots == 0) return true;
    *items = new (std::nothrow) Item[slots]();
    if (*items == nullptr) return false;
    if (from != nullptr && n > 0) std::memcpy(*items, from, sizeof(Item) * static_cast<size_t>(n));
    return true;
}

template <typename Traits>
void ReleaseStaged(std::vector<typename Traits::Record>& records) {
    for (typename Traits::Record& record : records) delete[] Traits::Items(record);
    records.clear();
}

// One record: its head, then its items, all within the bytes that remain.
template <typename Traits>
bool ReadAttached(SectionIn& in, typename Traits::Record* record) {
    typename Traits::Head head;
    if (!in.ReadRecord(&head)) return false;
    Traits::TakeHead(head, record);
    const int32_t n = Traits::HeadCount(head);
    if (!Traits::CountAllowed(n) || !in.CountFits(n, sizeof(typename Traits::Item))) return false;
    typename Traits::Item* items = nullptr;
    const bool made = NewItems<Traits>(n, nullptr, &items);
    Traits::SetItems(record, items);
    if (!made) return false;
    return n == 0 || in.Read(items, sizeof(typename Traits::Item) * static_cast<size_t>(n));
}

template <typename Traits>
bool ReadAllAttached(SectionIn& in, std::vector<typename Traits::Record>* records) {
    int32_t count = 0;
    if (!in.ReadInt32(&count) || !in.CountFits(count, sizeof(typename Traits::Head))) return false;
    records->reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        records->push_back(typename Traits::Record{});
        if (!ReadAttached<Traits>(in, &records->back())) return false;
    }
    return true;
}

// The end of a section that starts at `start` in the file at `path`; 0 when
// it cannot be followed to its end within the file.
template <typename Traits>
ULONGLONG AttachedSectionEnd(const char* path, ULONGLONG start) {
    if (start == 0 || path == nullptr) return 0;
    constexpr uint64_t kHeadBytes = sizeof(typename Traits::Head);
    try {
        SectionWalk walk(path);
        if (!walk.StartAt(start)) return 0;
        SectionIn& in = walk.In();
        int32_t count = 0;
        if (!in.ReadInt32(&count) || !in.CountFits(count, kHeadBytes)) return 0;
        uint64_t end = start + sizeof count;
        for (int32_t i = 0; i < count; ++i) {
            typename Traits::Head head;
            if (!in.ReadRecord(&head)) return 0;
            const int32_t n = Traits::HeadCount(head);
            if (!Traits::CountAllowed(n) || !in.CountFits(n, sizeof(typename Traits::Item))) return 0;
            const uint64_t itemBytes = sizeof(typename Traits::Item) * static_cast<uint64_t>(n);
            if (!in.Skip(itemBytes)) return 0;
            end += kHeadBytes + itemBytes;
        }
        return end;
    } catch (const CFileException&) {
        return 0;
    }
}

// The store of a list, over its static members.
template <typename Traits>
class AttachedStore {
public:
    using Record = typename Traits::Record;
    using Item = typename Traits::Item;

    AttachedStore(Record*& data, int32_t& no, Record*& block, long& capacity)
        : data_(data), no_(no), block_(block), capacity_(capacity) {}

    // Records to walk: those of `data`, within the list's own capacity when
    // `data` is the list's array.
    long Count() const {
        if (data_ == nullptr) return 0;
        if (data_ == block_) return std::clamp<long>(no_, 0, capacity_);
        return std::max<long>(no_, 0);
    }

    // Whether appends and deletes may touch `data`: it is the list's own
    // array, or none.
    bool OwnsData() const { return data_ == nullptr || data_ == block_; }

    // Appends a copy of `from` and of its items with a fresh id. 1, or 0
    // with nothing changed when the record is unsound, `data` is not the
    // list's or memory cannot be had.
    int Append(const Record& from) {
        if (!HoldsItems<Traits>(from)) return 0;
        const long used = Count();
        if (!Reserve(used + 1)) return 0;
        Item* items = nullptr;
        if (!NewItems<Traits>(Traits::ItemCount(from), Traits::Items(from), &items)) return 0;
        Record& stored = data_[used];
        stored = from;
        Traits::SetItems(&stored, items);
        const int32_t proposed = WrapAdd(static_cast<int32_t>(GetTickCount()), static_cast<int32_t>(used));
        Traits::Header(&stored).id = NextId(proposed);
        no_ = static_cast<int32_t>(used + 1);
        return 1;
    }

    // Whether `r` is one of the store's own records.
    bool Holds(const Record* r) const {
        const std::less<const Record*> before;
        return r != nullptr && data_ != nullptr && !before(r, data_) && before(r, data_ + Count());
    }

    // Appends a copy of `from` as Append and writes the new id into
    // `caller`'s record too, so that the caller knows the record by it. A
    // caller's record that is one of the store's own keeps its id (two
    // records never share one). `from` may be a stored record: it is
    // copied before the store grows, which moves it.
    int Make(const Record& from, Record* caller) {
        const bool own = Holds(caller);
        const Record copy = from;
        const long used = Count();
        if (Append(copy) != 1) return 0;
        if (caller != nullptr && !own) Traits::Header(caller).id = Traits::Header(&data_[used]).id;
        return 1;
    }
    int Make(Record* caller) { return caller == nullptr ? 0 : Make(*caller, caller); }

    // Removes record i, releasing its items; the last record takes its slot.
    int Delete(long i) {
        if (!OwnsData()) return 0;
        const long used = Count();
        if (!IsIndexIn(i, used)) return 0;
        delete[] Traits::Items(data_[i]);
        MoveLastInto(data_, i, used);
        std::memset(&data_[used - 1], 0, sizeof(Record));
        no_ = static_cast<int32_t>(used - 1);
        return 1;
    }

    // Empties the list, releasing the records and their items. 1.
    int Free() {
        if (data_ != nullptr && data_ == block_) {
            const long used = Count();
            for (long i = 0; i < used; ++i) delete[] Traits::Items(data_[i]);
        }
        ReleaseStore(block_, capacity_);
        data_ = nullptr;
        no_ = 0;
        return 1;
    }

    // Reads the section at the file's position in place of the list's
    // contents. 0, with the list and the file position as they were, when
    // the section is damaged or memory cannot be had.
    int ReadSection(CFile* file) {
        std::vector<Record> staged;
        ULONGLONG start = 0;
        bool read = false;
        try {
            start = file->GetPosition();
            SectionIn in(file);
            read = ReadAllAttached<Traits>(in, &staged);
            if (read) in.Finish();
        } catch (const CFileException&) {
            read = false;
        }
        if (!read || !Install(staged.data(), static_cast<long>(staged.size()))) {
            ReleaseStaged<Traits>(staged);
            ReturnTo(file, start);
            return 0;
        }
        return 1;
    }

    // Writes the section at the file's position; 0, nothing written, when a
    // record is unsound or the file fails.
    int WriteSection(CFile* file) const {
        const long count = Count();
        for (long i = 0; i < count; ++i) {
            if (!HoldsItems<Traits>(data_[i])) return 0;
        }
        try {
            SectionOut out(file);
            out.WriteInt32(static_cast<int32_t>(count));
            for (long i = 0; i < count; ++i) {
                out.WriteRecord(Traits::HeadOf(data_[i]));
                const size_t n = static_cast<size_t>(Traits::ItemCount(data_[i]));
                out.Write(Traits::Items(data_[i]), sizeof(Item) * n);
            }
            out.Flush();
        } catch (const CFileException&) {
            return 0;
        }
        return 1;
    }

private:
    // Makes the list's own array current with room for `wanted` records.
    bool Reserve(long wanted) {
        if (!OwnsData()) return false;
        if (!ReserveStore(block_, Count(), capacity_, wanted)) return false;
        data_ = block_;
        return true;
    }

    // Puts records read from a file, which then belong to the list, with
    // fresh ids in place of its contents; false, nothing changed, when
    // memory cannot be had.
    bool Install(Record* records, long count) {
        Record* fresh = nullptr;
        long freshCapacity = 0;
        if (count > 0 && !ReserveStore(fresh, 0, freshCapacity, count)) return false;
        Free();
        if (count > 0) std::memcpy(fresh, records, sizeof(Record) * static_cast<size_t>(count));
        block_ = fresh;
        capacity_ = freshCapacity;
        data_ = fresh;
        const int32_t first = ReserveIds(static_cast<int32_t>(GetTickCount()), static_cast<int32_t>(count));
        for (long i = 0; i < count; ++i) Traits::Header(&data_[i]).id = WrapAdd(first, static_cast<int32_t>(i));
        no_ = static_cast<int32_t>(count);
        return true;
    }

    Record*& data_;
    int32_t& no_;
    Record*& block_;
    long& capacity_;
};

}  // namespace listcommon
