// The store and the file sections of the label and the balloon lists, one
// template for both. A list describes its record by a traits type:
//
//   using Record, Tail50, Tail40;   // the stored record; what follows the
//                                   // leader points in a 5.0 and a 4.0
//                                   // section (fields flag, text, arrow,
//                                   // and whatever else the record owns)
//   static constexpr uint8_t kKindCode;
//   static constexpr int32_t kOwnFigures;   // figures numbered before the
//                                           // arrowhead's: leader, text, ...
//   static void NumberOwn(Record*, int32_t firstId);   // ids, kind codes
//   static void ColourOwn(Record*, COLORREF);
//   static int ToDisplay(CZemInfo&, const Record*, Record*);
//   static void Paint(CDraw&, const Record*);
//   static bool OwnTouches(const Probe&, const Record&);  // besides the leader
//   static void WidenByOwn(const Record&, DPT* lo, DPT* hi); // besides it
//   static void OwnTo50(const Record&, Tail50*), OwnFrom50(const Tail50&,
//     Record*), OwnTo40(const OldForms&, const Record&, Tail40*),
//     OwnFrom40(const OldForms&, const Tail40&, Record*);  // the rest
//
// The store: the records live in the list's static members. `data` and `No`
// are the list's public face; other code may set No to 0 (slots at or beyond
// No then carry no meaning and their arrays are never freed) or point `data`
// at an array the list did not make, which the list then only reads and
// edits in place. `block` and `capacity` are the array the list made; it
// grows in whole blocks and the leader arrays move with their records.
//
// Ids: an append proposes the tick count plus cutup(x + y) of every leader
// point already stored. That sum is kept as the records come and go (and
// taken again from the records when No was changed from outside), so an
// append does not walk the list. Leader points that other code moves in
// place are not seen until then: the proposal may differ, the ids stay
// unique through the process-wide id source.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "draw/draw.h"
#include "labelset/leader_element.h"
#include "labelset/leader_element_list.h"
#include "listcommon/attached_lists.h"
#include "listcommon/old_forms.h"
#include "listcommon/section_io.h"
#include "listcommon/store.h"
#include "platform/clock.h"
#include "platform/dc.h"
#include "platform/file.h"
#include "zeminfo/native_header.h"
#include "zeminfo/zeminfo.h"

namespace leader {

// A record the list can hold: leader points to go with a count that is not
// negative, and arrowhead counts its slots can hold.
template <typename Record>
bool IsSound(const Record& r) {
    const int32_t n = r.leader_count;
    return n >= 0 && (n == 0 || r.leader_points != nullptr) && ArrowCountsFit(r.arrow);
}

template <typename Record>
int32_t SeedOf(const Record& r) {
    return SeedOfLeader(r.leader_points, r.leader_count);
}

// A new array holding a copy of `n` leader points; null for none.
inline bool CopyOfPoints(const DPT* from, int32_t n, DPT** points) {
    *points = nullptr;
    if (n <= 0) return true;
    *points = new (std::nothrow) DPT[static_cast<size_t>(n)];
    if (*points == nullptr) return false;
    std::memcpy(*points, from, sizeof(DPT) * static_cast<size_t>(n));
    return true;
}

template <typename Traits>
class LeaderStore {
public:
    using Record = typename Traits::Record;

    LeaderStore(Record*& data, int32_t& no, Record*& block, long& capacity, int32_t& seedSum, long& seeded)
        : data_(data), no_(no), block_(block), capacity_(capacity), seedSum_(seedSum), seeded_(seeded) {}

    // Records to walk: those of `data`, within the list's own capacity when
    // `data` is the list's array.
    long Count() const {
        if (data_ == nullptr) return 0;
        if (data_ == block_) return std::clamp<long>(no_, 0, capacity_);
        return std::max<long>(no_, 0);
    }

    // Whether appends and deletes may touch `data`.
    bool OwnsData() const { return data_ == nullptr || data_ == block_; }

    int Free() {
        if (data_ != nullptr && data_ == block_) {
            const long used = Count();
            for (long i = 0; i < used; ++i) delete[] data_[i].leader_points;
        }
        listcommon::ReleaseStore(block_, capacity_);
        data_ = nullptr;
        no_ = 0;
        seedSum_ = 0;
        seeded_ = 0;
        return 1;
    }

    // Appends a copy of `r` with a copy of its leader points; the ids and
    // kind codes go into `r` as well. 0, nothing changed, for an unsound
    // record, an array the list did not make, or no memory.
    int Make(Record* r) {
        if (r == nullptr || !IsSound(*r) || !OwnsData()) return 0;
        const int32_t base = listcommon::WrapAdd(static_cast<int32_t>(GetTickCount()), StoredSeed());
        DPT* points = nullptr;
        if (!CopyOfPoints(r->leader_points, r->leader_count, &points)) return 0;
        const long used = Count();
        if (!listcommon::ReserveStore(block_, used, capacity_, used + 1)) {
            delete[] points;
            return 0;
        }
        data_ = block_;
        Number(r, base);
        Record& stored = data_[used];
        stored = *r;
        stored.leader_points = points;
        seedSum_ = listcommon::WrapAdd(seedSum_, SeedOf(stored));
        seeded_ = used + 1;
        no_ = static_cast<int32_t>(used + 1);
        return 1;
    }

    // Erases element i on the drawing window and removes it; the last
    // element takes its slot.
    int Delete(long i) {
        const long used = Count();
        if (!OwnsData() || !listcommon::IsIndexIn(i, used)) return 0;
        Erase(data_[i]);
        seedSum_ = listcommon::WrapSubtract(StoredSeed(), SeedOf(data_[i]));
        delete[] data_[i].leader_points;
        listcommon::MoveLastInto(data_, i, used);
        std::memset(static_cast<void*>(&data_[used - 1]), 0, sizeof(Record));
        no_ = static_cast<int32_t>(used - 1);
        seeded_ = used - 1;
        return 1;
    }

    // Replaces element i's text when its id is `id` (1 also when it is not).
    int ModifyText(long i, int32_t id, const S_WORD* text) {
        if (text == nullptr || !listcommon::IsIndexIn(i, Count())) return 0;
        Record& r = data_[i];
        if (r.text.header.id != id) return 1;
        r.text = *text;
        EndText(&r.text);
        r.text.header.kind = Traits::kKindCode;
        r.text.header.id = ReplacedTextId(r.text);
        return 1;
    }

    // The same for the first element whose text has the given text's id; 0
    // when none has.
    int ModifyText(const S_WORD* text) {
        if (text == nullptr) return 0;
        const long used = Count();
        for (long i = 0; i < used; ++i) {
            if (data_[i].text.header.id == text->header.id) return ModifyText(i, text->header.id, text);
        }
        return 0;
    }

    // A leader of two points or more whose segments (or, per the traits,
    // other parts) touch the rectangle.
    static bool Touches(const Record& r, const DPT* c1, const DPT* c2) {
        if (c1 == nullptr || c2 == nullptr || r.leader_count < 2 || r.leader_points == nullptr) return false;
        const Probe probe(c1, c2);
        return probe.TouchesLeader(r.leader_points, r.leader_count) || Traits::OwnTouches(probe, r);
    }

    int IsRectData(long i, const DPT* c1, const DPT* c2) const {
        if (!listcommon::IsIndexIn(i, Count())) return 0;
        return Touches(data_[i], c1, c2) ? 1 : 0;
    }

    // The box of the leader points and the element's own parts (the
    // arrowhead does not count). A leader without points starts the box at
    // the text's first corner.
    static void Box(const Record& r, DPT* lo, DPT* hi) {
        const bool hasPoints = r.leader_count > 0 && r.leader_points != nullptr;
        DPT low = hasPoints ? r.leader_points[0] : r.text.c1;
        DPT high = low;
        for (int32_t k = 0; hasPoints && k < r.leader_count; ++k) Widen(r.leader_points[k], &low, &high);
        Traits::WidenByOwn(r, &low, &high);
        *lo = low;
        *hi = high;
    }

    int OutsideRect(long i, DPT* lo, DPT* hi) const {
        if (lo == nullptr || hi == nullptr || !listcommon::IsIndexIn(i, Count())) return 0;
        Box(data_[i], lo, hi);
        return 1;
    }

    int OutsideRectOfAll(DPT* lo, DPT* hi) const {
        if (lo == nullptr || hi == nullptr) return 0;
        const auto boxOf = [this](long i, DPT* a, DPT* b) {
            Box(data_[i], a, b);
            return true;
        };
        return listcommon::BoxAroundAll(Count(), boxOf, lo, hi) ? 1 : 0;
    }

    static int FilledArrow(const Record& r) {
        return PrtFilledArrow(r.arrow, r.text.header.group, r.header.colour);
    }

    int FilledArrow(long i) const {
        if (!listcommon::IsIndexIn(i, Count())) return 0;
        FilledArrow(data_[i]);
        return 1;
    }

    // Puts records read from a file (their arrays then belong to the list)
    // in place of the list's contents, numbered as appending them one by
    // one would number them. False, nothing changed, without memory.
    bool Install(Record* records, long count) {
        Record* fresh = nullptr;
        long freshCapacity = 0;
        if (count > 0 && !listcommon::ReserveStore(fresh, 0, freshCapacity, count)) return false;
        Free();
        if (count > 0) std::memcpy(static_cast<void*>(fresh), records, sizeof(Record) * static_cast<size_t>(count));
        block_ = fresh;
        capacity_ = freshCapacity;
        data_ = fresh;
        listcommon::IdSeedSum seeds;
        for (long i = 0; i < count; ++i) {
            Number(&data_[i], seeds.ProposedBase());
            seeds.Add(SeedOf(data_[i]));
        }
        no_ = static_cast<int32_t>(count);
        seedSum_ = seeds.Sum();
        seeded_ = count;
        return true;
    }

private:
    // The seed of the stored leader points, taken again from the records
    // when the count it was kept for is no longer the list's.
    int32_t StoredSeed() {
        const long used = Count();
        if (seeded_ != used || !OwnsData()) {
            int32_t sum = 0;
            for (long i = 0; i < used; ++i) sum = listcommon::WrapAdd(sum, SeedOf(data_[i]));
            seedSum_ = sum;
            seeded_ = used;
        }
        return seedSum_;
    }

    // One block of consecutive ids from `base` on: the element's own
    // figures, then the arrowhead's points, lines and circles.
    static void Number(Record* r, int32_t base) {
        const int32_t first = listcommon::TakeIds(base, Traits::kOwnFigures + ArrowFigureCount(r->arrow));
        Traits::NumberOwn(r, first);
        NumberArrow(&r->arrow, listcommon::WrapAdd(first, Traits::kOwnFigures), Traits::kKindCode);
    }

    // Draws the element again in the background colour, every part of it.
    static void Erase(const Record& r) {
        const HWND window = DrawableWindow();
        if (window == 0 || !IsSound(r)) return;
        std::unique_ptr<DPT[]> points;
        if (r.leader_count > 0) {
            points.reset(new (std::nothrow) DPT[static_cast<size_t>(r.leader_count)]);
            if (!points) return;
        }
        CZemInfo zem;
        std::unique_ptr<Record> shown(new (std::nothrow) Record{});
        if (!shown) return;
        shown->leader_points = points.get();
        if (!Traits::ToDisplay(zem, &r, shown.get())) return;
        Traits::ColourOwn(shown.get(), CDraw::BkColor);
        ColourArrow(&shown->arrow, CDraw::BkColor);
        CClientDC dc(window);
        CDraw draw(&dc);
        Traits::Paint(draw, shown.get());
    }

    Record*& data_;
    int32_t& no_;
    Record*& block_;
    long& capacity_;
    int32_t& seedSum_;
    long& seeded_;
};

// ---------------------------------------------------------------- sections

enum class Layout { kNone, k40, k50 };

// The section layout of the current version tag: only 4.0 and 5.0 drawings
// hold labels and balloons.
inline Layout CurrentLayout() {
    if (std::strcmp(CZemInfo::version, kTag40) == 0) return Layout::k40;
    if (std::strcmp(CZemInfo::version, kTag50) == 0) return Layout::k50;
    return Layout::kNone;
}

// The records a reader has taken apart, their leader arrays released unless
// the list takes them over.
template <typename Record>
class Staged {
public:
    Staged() = default;
    Staged(const Staged&) = delete;
    Staged& operator=(const Staged&) = delete;
    ~Staged() {
        for (Record& r : records_) delete[] r.leader_points;
    }
    void Reserve(int32_t n) { records_.reserve(static_cast<size_t>(n)); }
    void Keep(const Record& r) { records_.push_back(r); }
    Record* Records() { return records_.data(); }
    long Size() const { return static_cast<long>(records_.size()); }
    void HandOver() { records_.clear(); }

private:
    std::vector<Record> records_;
};

// `n` leader points from the file into a new array.
inline bool ReadPoints(listcommon::SectionIn& in, int32_t n, std::unique_ptr<DPT[]>* points) {
    if (!in.CountFits(n, sizeof(DPT))) return false;
    if (n == 0) return true;
    points->reset(new (std::nothrow) DPT[static_cast<size_t>(n)]);
    return *points && in.Read(points->get(), sizeof(DPT) * static_cast<size_t>(n));
}

// One record: its head, its leader points and its tail, all within the
// bytes that remain; `take(head, points, tail, &record)` converts and
// answers false for a record the list cannot hold.
template <typename Record, typename Head, typename Tail, typename Take>
bool ReadRecords(listcommon::SectionIn& in, Staged<Record>* staged, Take take) {
    int32_t n = 0;
    if (!in.ReadInt32(&n) || !in.CountFits(n, sizeof(Head) + sizeof(Tail))) return false;
    staged->Reserve(n);
    std::unique_ptr<Tail> tail(new (std::nothrow) Tail);
    if (!tail) return false;
    for (int32_t i = 0; i < n; ++i) {
        Head head;
        std::unique_ptr<DPT[]> points;
        if (!in.ReadRecord(&head) || !ReadPoints(in, head.count, &points) || !in.ReadRecord(tail.get())) {
            return false;
        }
        Record r{};
        r.leader_count = head.count;
        if (!take(head, points.get(), *tail, &r)) return false;
        r.leader_points = points.release();
        staged->Keep(r);
    }
    return true;
}

template <typename Traits>
bool Read50(listcommon::SectionIn& in, Staged<typename Traits::Record>* staged) {
    using Record = typename Traits::Record;
    using Tail = typename Traits::Tail50;
    const auto take = [](const Head50& head, DPT*, const Tail& tail, Record* r) {
        if (!ArrowCountsFit(tail.arrow)) return false;
        r->header = head.header;
        r->leader_flag = tail.flag;
        r->text = tail.text;
        EndText(&r->text);
        r->arrow = tail.arrow;
        Traits::OwnFrom50(tail, r);
        return true;
    };
    return ReadRecords<Record, Head50, Tail>(in, staged, take);
}

template <typename Traits>
bool Read40(listcommon::SectionIn& in, Staged<typename Traits::Record>* staged) {
    using Record = typename Traits::Record;
    using Tail = typename Traits::Tail40;
    CZemInfo zem;
    const listcommon::OldForms forms(zem);
    const auto take = [&](const Head40& head, DPT* points, const Tail& tail, Record* r) {
        if (!ArrowCountsFit(ArrowHeadOf(tail.arrow))) return false;
        zem.GetNewFigHeader(&head.header, &r->header);
        const int group = r->header.group;
        for (int32_t k = 0; k < head.count; ++k) points[k] = forms.From40(points[k], group);
        r->leader_flag = tail.flag;
        r->text = WordFrom40(zem, forms, tail.text);
        r->arrow = ArrowFrom40(forms, tail.arrow);
        Traits::OwnFrom40(forms, tail, r);
        return true;
    };
    return ReadRecords<Record, Head40, Tail>(in, staged, take);
}

// Reads the section of the current tag at the file's position in place of
// the list's contents. 0, with the list and the file position as they were,
// for a damaged section; 1, the list emptied and nothing read, for a tag
// without the section.
template <typename Traits>
int ReadSection(LeaderStore<Traits> store, CFile* file) {
    const Layout layout = CurrentLayout();
    if (file == nullptr) return 0;
    if (layout == Layout::kNone) return store.Free();
    Staged<typename Traits::Record> staged;
    ULONGLONG start = 0;
    bool read = false;
    try {
        start = file->GetPosition();
        listcommon::SectionIn in(file);
        read = layout == Layout::k40 ? Read40<Traits>(in, &staged) : Read50<Traits>(in, &staged);
        if (read) in.Finish();
    } catch (const CFileException&) {
        read = false;
    }
    if (!read || !store.Install(staged.Records(), staged.Size())) {
        listcommon::ReturnTo(file, start);
        return 0;
    }
    staged.HandOver();
    return 1;
}

template <typename Traits>
void Write50(listcommon::SectionOut& out, const typename Traits::Record& r) {
    const Head50 head{r.header, r.leader_count};
    out.WriteRecord(head);
    if (r.leader_count > 0) out.Write(r.leader_points, sizeof(DPT) * static_cast<size_t>(r.leader_count));
    std::unique_ptr<typename Traits::Tail50> tail(new typename Traits::Tail50{});
    tail->flag = r.leader_flag;
    tail->text = r.text;
    tail->arrow = r.arrow;
    Traits::OwnTo50(r, tail.get());
    out.WriteRecord(*tail);
}

template <typename Traits>
void Write40(CZemInfo& zem, const listcommon::OldForms& forms, listcommon::SectionOut& out,
             const typename Traits::Record& r) {
    Head40 head{};
    zem.GetOldFigHeader(&r.header, &head.header);
    head.count = r.leader_count;
    out.WriteRecord(head);
    for (int32_t k = 0; k < r.leader_count; ++k) out.WriteRecord(forms.To40(r.leader_points[k], head.header.group));
    std::unique_ptr<typename Traits::Tail40> tail(new typename Traits::Tail40{});
    tail->flag = r.leader_flag;
    tail->text = WordTo40(zem, forms, r.text);
    tail->arrow = ArrowTo40(forms, r.arrow);
    Traits::OwnTo40(forms, r, tail.get());
    out.WriteRecord(*tail);
}

// Writes the section of the current tag at the file's position. Every
// record is checked first: 0, nothing written, for a negative count, an
// unsound record or a failing file; 1, nothing written, for a tag without
// the section.
template <typename Traits>
int WriteSection(const LeaderStore<Traits>& store, const typename Traits::Record* data, int32_t no, CFile* file) {
    const Layout layout = CurrentLayout();
    if (file == nullptr) return 0;
    if (layout == Layout::kNone) return 1;
    const long count = store.Count();
    if (no < 0) return 0;
    for (long i = 0; i < count; ++i) {
        if (!IsSound(data[i])) return 0;
    }
    try {
        listcommon::SectionOut out(file);
        out.WriteInt32(static_cast<int32_t>(count));
        if (layout == Layout::k50) {
            for (long i = 0; i < count; ++i) Write50<Traits>(out, data[i]);
        } else {
            CZemInfo zem;
            const listcommon::OldForms forms(zem);
            for (long i = 0; i < count; ++i) Write40<Traits>(zem, forms, out, data[i]);
        }
        out.Flush();
    } catch (const CFileException&) {
        return 0;
    } catch (const std::bad_alloc&) {
        return 0;
    }
    return 1;
}

// Follows the records of a section from its count to its end.
template <typename Head, typename Tail>
ULONGLONG WalkRecords(const char* path, ULONGLONG start) {
    try {
        listcommon::SectionWalk walk(path);
        if (!walk.StartAt(start)) return 0;
        listcommon::SectionIn& in = walk.In();
        const uint64_t remaining = in.Remaining();
        int32_t n = 0;
        if (!in.ReadInt32(&n) || !in.CountFits(n, sizeof(Head) + sizeof(Tail))) return 0;
        for (int32_t i = 0; i < n; ++i) {
            Head head;
            if (!in.ReadRecord(&head) || !in.CountFits(head.count, sizeof(DPT))) return 0;
            if (!in.Skip(sizeof(DPT) * static_cast<uint64_t>(head.count) + sizeof(Tail))) return 0;
        }
        return start + (remaining - in.Remaining());
    } catch (const CFileException&) {
        return 0;
    }
}

// The end of the section whose count is at `start`, under the current tag;
// 0 when start is 0, the tag has no section, the file cannot be opened or
// the walk would pass the end of the file.
template <typename Traits>
ULONGLONG SectionEnd(const char* path, ULONGLONG start) {
    const Layout layout = CurrentLayout();
    if (start == 0 || path == nullptr || layout == Layout::kNone) return 0;
    return layout == Layout::k40 ? WalkRecords<Head40, typename Traits::Tail40>(path, start)
                                 : WalkRecords<Head50, typename Traits::Tail50>(path, start);
}

}  // namespace leader

// ---- The members of CLeaderElementList (leader_element_list.h) ----

template <typename List, typename Record, typename Traits>
Record* CLeaderElementList<List, Record, Traits>::data = nullptr;
template <typename List, typename Record, typename Traits>
int32_t CLeaderElementList<List, Record, Traits>::No = 0;
template <typename List, typename Record, typename Traits>
Record* CLeaderElementList<List, Record, Traits>::block = nullptr;
template <typename List, typename Record, typename Traits>
long CLeaderElementList<List, Record, Traits>::no_block = 0;
template <typename List, typename Record, typename Traits>
int32_t CLeaderElementList<List, Record, Traits>::seed_sum = 0;
template <typename List, typename Record, typename Traits>
long CLeaderElementList<List, Record, Traits>::seeded = 0;

template <typename List, typename Record, typename Traits>
leader::LeaderStore<Traits> CLeaderElementList<List, Record, Traits>::Store() {
    return {data, No, block, no_block, seed_sum, seeded};
}

template <typename List, typename Record, typename Traits>
int CLeaderElementList<List, Record, Traits>::FreeMemory() {
    return Store().Free();
}

template <typename List, typename Record, typename Traits>
int CLeaderElementList<List, Record, Traits>::Make(Record* element) {
    return Store().Make(element);
}

template <typename List, typename Record, typename Traits>
int CLeaderElementList<List, Record, Traits>::Delete(long i) {
    return Store().Delete(i);
}

template <typename List, typename Record, typename Traits>
int CLeaderElementList<List, Record, Traits>::Modify(const S_WORD* text) {
    return Store().ModifyText(text);
}

template <typename List, typename Record, typename Traits>
int CLeaderElementList<List, Record, Traits>::Modify(int i, int id, const S_WORD* text) {
    return Store().ModifyText(i, id, text);
}

template <typename List, typename Record, typename Traits>
int CLeaderElementList<List, Record, Traits>::IsRectData(long i, const DPT* c1, const DPT* c2) {
    return Store().IsRectData(i, c1, c2);
}

template <typename List, typename Record, typename Traits>
int CLeaderElementList<List, Record, Traits>::Selected(const DPT* c1, const DPT* c2, const Record* element) {
    return element != nullptr && leader::LeaderStore<Traits>::Touches(*element, c1, c2) ? 1 : 0;
}

template <typename List, typename Record, typename Traits>
int CLeaderElementList<List, Record, Traits>::PrtFilledArrow(int i) {
    return Store().FilledArrow(i);
}

template <typename List, typename Record, typename Traits>
int CLeaderElementList<List, Record, Traits>::PrtFilledArrow(const Record* element) {
    return element == nullptr ? 0 : leader::LeaderStore<Traits>::FilledArrow(*element);
}

template <typename List, typename Record, typename Traits>
int CLeaderElementList<List, Record, Traits>::GetOutsideRect(const Record* element, DPT* min, DPT* max) {
    if (element == nullptr || min == nullptr || max == nullptr) return 0;
    leader::LeaderStore<Traits>::Box(*element, min, max);
    return 1;
}

template <typename List, typename Record, typename Traits>
int CLeaderElementList<List, Record, Traits>::GetOutsideRect(long i, DPT* min, DPT* max) {
    return Store().OutsideRect(i, min, max);
}

template <typename List, typename Record, typename Traits>
int CLeaderElementList<List, Record, Traits>::GetOutsideRect(DPT* min, DPT* max) {
    return Store().OutsideRectOfAll(min, max);
}

template <typename List, typename Record, typename Traits>
ULONGLONG CLeaderElementList<List, Record, Traits>::SeekToEnd(const char* path) {
    return SectionEnd(path, static_cast<List*>(this)->SeekToTop(path));
}

template <typename List, typename Record, typename Traits>
ULONGLONG CLeaderElementList<List, Record, Traits>::SectionEnd(const char* path, ULONGLONG start) {
    return leader::SectionEnd<Traits>(path, start);
}

template <typename List, typename Record, typename Traits>
int CLeaderElementList<List, Record, Traits>::ReadZemformat(CFile* f) {
    return leader::ReadSection(Store(), f);
}

template <typename List, typename Record, typename Traits>
int CLeaderElementList<List, Record, Traits>::WriteZemformat(CFile* f) {
    return leader::WriteSection(Store(), data, No, f);
}
