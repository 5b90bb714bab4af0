// Test support for the single-figure store: a store whose protected
// operations are open to the tests, the operations of each kind behind one
// template, the caller protocols (append, bulk load, reading walk, in-place
// walk) as the store's callers run them, and records whose every byte
// differs from record to record.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/file.h"
#include "platform/home.h"
#include "platform/ids.h"
#include "pattern_records.h"
#include "singleset/singleset.h"

class TestStore : public CSingleList {
public:
    using CSingleList::EofCircle;
    using CSingleList::EofEllipse;
    using CSingleList::EofLine;
    using CSingleList::EofPoint;
    using CSingleList::EofWord;
    using CSingleList::GetCircle;
    using CSingleList::GetEllipse;
    using CSingleList::GetLine;
    using CSingleList::GetOutsideRect;
    using CSingleList::GetPoint;
    using CSingleList::GetWord;
    using CSingleList::NextCircle;
    using CSingleList::NextEllipse;
    using CSingleList::NextLine;
    using CSingleList::NextPoint;
    using CSingleList::NextWord;
    using CSingleList::PutRecords;
    using CSingleList::ReadRuns;
    using CSingleList::ReadWriteCircle;
    using CSingleList::ReadWriteEllipse;
    using CSingleList::ReadWriteLine;
    using CSingleList::ReadWritePoint;
    using CSingleList::ReadWriteWord;
    using CSingleList::RemoveCircle;
    using CSingleList::RemoveEllipse;
    using CSingleList::RemoveLine;
    using CSingleList::RemovePoint;
    using CSingleList::RemoveWord;
    using CSingleList::RenewCircle;
    using CSingleList::RenewEllipse;
    using CSingleList::RenewLine;
    using CSingleList::RenewPoint;
    using CSingleList::RenewWord;
    using CSingleList::SaveCircle;
    using CSingleList::SaveEllipse;
    using CSingleList::SaveLine;
    using CSingleList::SavePoint;
    using CSingleList::SaveWord;
    using CSingleList::TopSingleList;
};

// The operations and data of one kind, chosen by its record type.
template <typename R>
struct Kind;

#define KORVO_STORE_KIND(R, KIND, MEMBER, BUFFER, CAPACITY, SUFFIX)                       \
    template <>                                                                           \
    struct Kind<R> {                                                                      \
        static constexpr int kind = KIND;                                                 \
        static constexpr const char* suffix = SUFFIX;                                     \
        static R* Buffer() { return CSingleList::data.BUFFER; }                           \
        static int32_t& Capacity() { return CSingleList::CAPACITY; }                      \
        static int Next(TestStore& s) { return s.Next##MEMBER(); }                        \
        static int Save(TestStore& s, int32_t n, R* r) { return s.Save##MEMBER(n, r); }   \
        static int Eof(TestStore& s) { return s.Eof##MEMBER(); }                          \
        static int ReadWrite(TestStore& s) { return s.ReadWrite##MEMBER(); }              \
        static int Get(TestStore& s, int32_t i, R* r) { return s.Get##MEMBER(i, r); }     \
        static int GetById(TestStore& s, R* r) { return s.Get##MEMBER(r); }               \
        static int Remove(TestStore& s, int32_t i) { return s.Remove##MEMBER(i); }        \
        static int Renew(TestStore& s, int32_t i, R* r) { return s.Renew##MEMBER(i, r); } \
        static int RenewById(TestStore& s, R* r) { return s.Renew##MEMBER(r); }           \
    }

KORVO_STORE_KIND(PTDT, kSinglePoints, Point, points, P_SMAX, "ptdt");
KORVO_STORE_KIND(LINE, kSingleLines, Line, lines, L_SMAX, "line");
KORVO_STORE_KIND(CIRL, kSingleCircles, Circle, circles, C_SMAX, "cirl");
KORVO_STORE_KIND(DAEN, kSingleEllipses, Ellipse, ellipses, D_SMAX, "daen");
KORVO_STORE_KIND(S_WORD, kSingleTexts, Word, words, W_SMAX, "word");

#undef KORVO_STORE_KIND

inline int32_t& CountOf(int kind) { return CSingleList::data.pos.count[kind]; }
inline int16_t& PageOf(int kind) { return CSingleList::data.pos.page[kind]; }
inline int16_t& WindowOf(int kind) { return CSingleList::data.pos.window[kind]; }

// Appends to a kind that holds c records, as the drawing commands do.
template <typename R>
int AppendRecords(TestStore& store, std::vector<R> records) {
    const int kind = Kind<R>::kind;
    const int32_t cap = Kind<R>::Capacity();
    const int32_t c = CountOf(kind);
    const auto m = static_cast<int32_t>(records.size());
    WindowOf(kind) = static_cast<int16_t>(c / cap);
    PageOf(kind) = static_cast<int16_t>((c - WindowOf(kind) * cap) / kPageRecords);
    CountOf(kind) = c - c / kPageRecords * kPageRecords;
    for (int32_t from = 0; from < m; from += kPageRecords) {
        Kind<R>::Save(store, std::min(kPageRecords, m - from), records.data() + from);
        ++PageOf(kind);
    }
    CountOf(kind) = c + m;
    return Kind<R>::Eof(store);
}

// Loads a kind from nothing through its page buffer, as the file readers do.
template <typename R>
int BulkLoad(TestStore& store, const std::vector<R>& records) {
    const int kind = Kind<R>::kind;
    CountOf(kind) = 0;
    PageOf(kind) = 0;
    WindowOf(kind) = 0;
    int32_t slot = 0;
    for (const R& record : records) {
        Kind<R>::Buffer()[slot++] = record;
        if (slot == kPageRecords) {
            Kind<R>::Save(store, kPageRecords, Kind<R>::Buffer());
            ++PageOf(kind);
            slot = 0;
        }
    }
    if (slot > 0) {
        Kind<R>::Save(store, kPageRecords, Kind<R>::Buffer());
        ++PageOf(kind);
    }
    CountOf(kind) = static_cast<int32_t>(records.size());
    return Kind<R>::Eof(store);
}

// Every record of the kind by a reading walk.
template <typename R>
std::vector<R> WalkAll(TestStore& store) {
    const int kind = Kind<R>::kind;
    store.TopSingleList();
    std::vector<R> records;
    int32_t slot = 0;
    for (int32_t j = 0; j < CountOf(kind); ++j) {
        if (slot == kPageRecords) slot = Kind<R>::Next(store);
        records.push_back(Kind<R>::Buffer()[slot]);
        ++slot;
    }
    return records;
}

// A reading walk over the first `n` records of the kind: the area then
// holds the unit of the last of them.
template <typename R>
void WalkFirst(TestStore& store, int32_t n) {
    store.TopSingleList();
    int32_t slot = 0;
    for (int32_t j = 0; j < n; ++j) {
        if (slot == kPageRecords) slot = Kind<R>::Next(store);
        ++slot;
    }
}

// Every record of the kind as a reader that only reads gets them; `kept`
// counts the records that came from copies kept in memory.
template <typename R>
std::vector<R> ReadAll(TestStore& store, int32_t* kept = nullptr) {
    std::vector<R> records;
    int32_t from_copies = 0;
    EXPECT_EQ(store.ReadRuns(Kind<R>::kind, [&](const char* bytes, int32_t n, bool is_kept) {
        const auto* first = reinterpret_cast<const R*>(bytes);
        records.insert(records.end(), first, first + n);
        if (is_kept) from_copies += n;
    }), 1);
    if (kept != nullptr) *kept = from_copies;
    return records;
}

// Every record of the kind by index.
template <typename R>
std::vector<R> GetAll(TestStore& store) {
    std::vector<R> records;
    for (int32_t i = 0; i < CountOf(Kind<R>::kind); ++i) {
        R record{};
        EXPECT_EQ(Kind<R>::Get(store, i, &record), 1) << "index " << i;
        records.push_back(record);
    }
    return records;
}

inline std::string HomeFile(const char* relative) {
    std::string path;
    EXPECT_TRUE(HomePath(relative, &path));
    return path;
}

// The private spill file of the current section name and a suffix.
inline std::string SpillFilePath(const char* suffix) {
    return HomeDir() + "TEMP/" + CSingleList::Name + suffix + "." + std::to_string(getpid());
}

inline std::vector<unsigned char> FileBytes(const std::string& path) {
    std::vector<unsigned char> bytes;
    CFile file;
    if (!file.Open(path.c_str(), CFile::modeRead | CFile::shareDenyNone)) return bytes;
    bytes.resize(static_cast<size_t>(file.GetLength()));
    file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

template <typename R>
R RecordInFile(const std::string& path, int64_t index) {
    R record{};
    const std::vector<unsigned char> bytes = FileBytes(path);
    const size_t at = static_cast<size_t>(index) * sizeof(R);
    EXPECT_GE(bytes.size(), at + sizeof(R)) << path;
    if (bytes.size() >= at + sizeof(R)) std::memcpy(&record, bytes.data() + at, sizeof(R));
    return record;
}

// The bytes of the section's areas before that of `kind` (of all of them
// for kSingleKinds).
inline int64_t AreasBefore(int kind) {
    int64_t offset = 0;
    const int32_t caps[kSingleKinds] = {CSingleList::P_SMAX, CSingleList::L_SMAX,
                                        CSingleList::C_SMAX, CSingleList::D_SMAX,
                                        CSingleList::W_SMAX};
    const size_t sizes[kSingleKinds] = {sizeof(PTDT), sizeof(LINE), sizeof(CIRL), sizeof(DAEN),
                                        sizeof(S_WORD)};
    for (int k = 0; k < kind; ++k) offset += int64_t{caps[k]} * int64_t(sizes[k]);
    return offset;
}

inline int64_t SectionBytes() { return AreasBefore(kSingleKinds); }

template <typename R>
R* AreaSlot(int64_t slot) {
    return reinterpret_cast<R*>(CSingleList::PtrSNG + AreasBefore(Kind<R>::kind) + slot * int64_t(sizeof(R)));
}

// Every test starts from an unmapped, empty store without a capacity file
// and gives the store back the same way.
class StoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        store.FreeMemory();
        std::memset(&CSingleList::data, 0, sizeof CSingleList::data);
        CSingleList::ClearPagingFailed();
        ResetIdsForTesting();
        DeleteFile(HomeFile("DATA\\sngmem.dat").c_str());
    }
    void TearDown() override { store.FreeMemory(); }

    // Maps the store with the same capacity for every kind.
    void MapWithCapacity(int32_t cap) {
        ASSERT_EQ(store.AllocateMemory("SingleList.1", cap, cap, cap, cap, cap), 1);
    }

    TestStore store;
};
