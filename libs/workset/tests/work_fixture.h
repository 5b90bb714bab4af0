// Test support for the work buffer: its protected operations open to the
// tests, the caller protocols as the command modules run them, records
// whose bytes tell them apart, and a mapped buffer of small capacities.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/file.h"
#include "platform/home.h"
#include "singleset/paged_section.h"
#include "workset/workset.h"

// Opens protected buffer operations to tests and drives them by a kind number, so one test body
// can run for points, lines, circles, ellipses and texts alike. The kind picks the typed call in
// TestWork and the record size, spill suffix and page buffer in the tables and helpers below. The
// buffer state is static in CWorkList, so the free helpers reach it without an object and it
// outlives a test case. WorkFixture therefore resets and maps it before a case, and Build and
// ReadAll then run whole write and read passes over it.
class TestWork : public CWorkList {
public:
    using CWorkList::AllocateObjMemory;
    using CWorkList::C_WMAX;
    using CWorkList::ClearBuffer;
    using CWorkList::ClearData;
    using CWorkList::D_WMAX;
    using CWorkList::GetBufferSize;
    using CWorkList::L_WMAX;
    using CWorkList::no_nest;
    using CWorkList::P_WMAX;
    using CWorkList::RecordMemoryFile;
    using CWorkList::SetDefaultSize;
    using CWorkList::SlotsOf;
    using CWorkList::TopWorkList;
    using CWorkList::W_WMAX;

    // The qualified name picks the display list's own RemoveWord; RemoveOf with kind 4 goes to
    // CWorkList's instead.
    int DisplayRemoveWord(long i) { return CDisplayList::RemoveWord(i); }
    int SingleGetWord(int32_t i, S_WORD* out) { return CSingleList::GetWord(i, out); }
    void ZeroCursors() { RewindCursors(); }
    // The capacities are static and would otherwise carry over into the next case; SetUp and
    // TearDown both call this.
    static void ResetCapacities() { P_WMAX = L_WMAX = C_WMAX = D_WMAX = W_WMAX = 0; }

    // The five families by kind number (0 points ... 4 texts).
    int TopOf(int kind) {
        switch (kind) {
            case 0:
                return TopPoint();
            case 1:
                return TopLine();
            case 2:
                return TopCircle();
            case 3:
                return TopEllipse();
            default:
                // A kind outside 0 to 3 lands on texts here, but the tables indexed by kind have
                // no such fallback, so callers must keep to 0 to 4.
                return TopWord();
        }
    }
    int NextOf(int kind) {
        switch (kind) {
            case 0:
                return NextPoint();
            case 1:
                return NextLine();
            case 2:
                return NextCircle();
            case 3:
                return NextEllipse();
            default:
                return NextWord();
        }
    }
    int Next2Of(int kind) {
        switch (kind) {
            case 0:
                return NextPoint2();
            case 1:
                return NextLine2();
            case 2:
                return NextCircle2();
            case 3:
                return NextEllipse2();
            default:
                return NextWord2();
        }
    }
    // Build takes 0 as success and any other value as a failed save.
    int SaveOf(int kind) {
        switch (kind) {
            case 0:
                return SavePoint();
            case 1:
                return SaveLine();
            case 2:
                return SaveCircle();
            case 3:
                return SaveEllipse();
            default:
                return SaveWord();
        }
    }
    // The casts are unchecked: `records` must point to records of the type that belongs to `kind`.
    int SaveHalfOf(int kind, int n, void* records) {
        switch (kind) {
            case 0:
                return SavePoint(n, static_cast<PTDT*>(records));
            case 1:
                return SaveLine(n, static_cast<LINE*>(records));
            case 2:
                return SaveCircle(n, static_cast<CIRL*>(records));
            case 3:
                return SaveEllipse(n, static_cast<DAEN*>(records));
            default:
                return SaveWord(n, static_cast<S_WORD*>(records));
        }
    }
    int ReadWriteOf(int kind) {
        switch (kind) {
            case 0:
                return ReadWritePoint();
            case 1:
                return ReadWriteLine();
            case 2:
                return ReadWriteCircle();
            case 3:
                return ReadWriteEllipse();
            default:
                return ReadWriteWord();
        }
    }
    int EofOf(int kind) {
        switch (kind) {
            case 0:
                return EofPoint();
            case 1:
                return EofLine();
            case 2:
                return EofCircle();
            case 3:
                return EofEllipse();
            default:
                return EofWord();
        }
    }
    // `out` needs room for one record of the kind, kWorkRecordSize[kind] bytes, since the void
    // pointer carries no type to check.
    int GetOf(int kind, long i, void* out) {
        switch (kind) {
            case 0:
                return CWorkList::GetPoint(i, static_cast<PTDT*>(out));
            case 1:
                return CWorkList::GetLine(i, static_cast<LINE*>(out));
            case 2:
                return CWorkList::GetCircle(i, static_cast<CIRL*>(out));
            case 3:
                return CWorkList::GetEllipse(i, static_cast<DAEN*>(out));
            default:
                return CWorkList::GetWord(i, static_cast<S_WORD*>(out));
        }
    }
    int RemoveOf(int kind, long i) {
        switch (kind) {
            case 0:
                return CWorkList::RemovePoint(i);
            case 1:
                return CWorkList::RemoveLine(i);
            case 2:
                return CWorkList::RemoveCircle(i);
            case 3:
                return CWorkList::RemoveEllipse(i);
            default:
                return CWorkList::RemoveWord(i);
        }
    }
};

// The order must match the case numbers in TestWork. A kind added without a size here would get 0,
// and Entry would then return the same address for every index.
constexpr size_t kWorkRecordSize[kWorkKinds] = {sizeof(PTDT), sizeof(LINE), sizeof(CIRL),
                                                sizeof(DAEN), sizeof(S_WORD)};
constexpr const char* kWorkSuffix[kWorkKinds] = {"ptdt", "line", "cirl", "daen", "word"};
constexpr const char* kWorkKindName[kWorkKinds] = {"points", "lines", "circles", "ellipses",
                                                   "texts"};

// The counts and cursors lie unaligned in the packed `data`: read by value.
inline int32_t CountOf(int kind) { return CWorkList::data.pos.count[kind]; }
inline int16_t PageOf(int kind) { return CWorkList::data.pos.page[kind]; }
inline int16_t FilePageOf(int kind) { return CWorkList::data.pos.window[kind]; }

inline char* PageBuffer(int kind) {
    // Viewed as char so that offsets can be counted in bytes whatever the record type; the order
    // is again that of the kind numbers.
    char* const buffers[kWorkKinds] = {reinterpret_cast<char*>(CWorkList::data.ptdt),
                                       reinterpret_cast<char*>(CWorkList::data.line),
                                       reinterpret_cast<char*>(CWorkList::data.cirl),
                                       reinterpret_cast<char*>(CWorkList::data.daen),
                                       reinterpret_cast<char*>(CWorkList::data.word)};
    return buffers[kind];
}

// In a page, indexes 0 to 99 hold block 1 and 100 to 199 block 2, so the partner of block-1 entry
// i is entry i + 100.
inline char* Entry(int kind, int index) { return PageBuffer(kind) + index * kWorkRecordSize[kind]; }

// Record bytes that tell record j of block `block` apart; the figure
// header's group (bytes 5-6 of H_FIG, 6-7 of H_WRD) is left to `group`.
inline void FillRecord(int kind, long j, int block, char* out) {
    for (size_t b = 0; b < kWorkRecordSize[kind]; ++b) {
        // Byte 10 of text record 100 in block 2 is 700 + 130 + 202 + 4 = 1036, which the mask cuts
        // to 12.
        out[b] = static_cast<char>((j * 7 + b * 13 + block * 101 + kind) & 0xFF);
    }
}

inline std::vector<char> Record(int kind, long j, int block) {
    std::vector<char> bytes(kWorkRecordSize[kind]);
    FillRecord(kind, j, block, bytes.data());
    return bytes;
}

inline std::string SpillFile(int kind) {
    std::string path;
    // EXPECT rather than ASSERT, because a fatal assertion needs a function returning void; after
    // a failure the path is still returned and the test goes on.
    EXPECT_TRUE(pagedsection::SpillPath(CWorkList::Name, kWorkSuffix[kind], &path));
    return path;
}

// A mapped buffer of 400 records per kind (200 block-1 records per window,
// two pages), emptied before and released after every case; the sticky
// failure flags of the paging and of the display list start clear, whatever
// case ran before.
class WorkFixture : public ::testing::Test {
public:
    static constexpr int kCapacity = 400;
    static constexpr long kHalf = kCapacity / 2;

protected:
    void SetUp() override {
        // The name is joined without a separator, so HomeDir() has to end in one. A folder that
        // already exists is no error.
        std::filesystem::create_directories(HomeDir() + "TEMP");
        CSingleList::ClearPagingFailed();
        CDisplayList::ClearDisplayFailed();
        TestWork::ResetCapacities();
        // A failure here leaves SetUp at once and the test body is skipped, but TearDown still
        // runs.
        ASSERT_EQ(work.AllocateMemory("WorkList.5", kCapacity, kCapacity, kCapacity, kCapacity,
                                      kCapacity),
                  1);
        work.ClearBuffer();
    }
    void TearDown() override {
        work.FreeMemory();
        TestWork::ResetCapacities();
    }

    // Builds n records of a kind from empty, both blocks, as the command
    // modules do; the result of the closing Eof.
    int Build(int kind, long n) {
        // Slot within the current page's block-1 half, not the record number.
        int i = 0;
        for (long j = 0; j < n; ++j) {
            // The page is saved when the next record needs room, not when it fills. With n = 250
            // this happens at j = 100 and j = 200, leaving 50 records for the closing save; with n
            // = 200 the second full page is left to it.
            if (i == 100) {
                // A successful save returns 0, which also restarts the slot index.
                i = work.SaveOf(kind);
                if (i != 0) return i;
                // The caller advances count and page itself, after the save has succeeded; a
                // failed save leaves both as they were.
                CWorkList::data.pos.count[kind] += 100;
                CWorkList::data.pos.page[kind] += 1;
            }
            FillRecord(kind, j, 1, Entry(kind, i));
            FillRecord(kind, j, 2, Entry(kind, i + 100));
            ++i;
        }
        // Saves the last page, full or partial, and adds just the slots used; the page number
        // stays. With n = 0 nothing is saved and EofOf runs alone.
        if (i > 0) {
            if (work.SaveOf(kind) != 0) return TestWork::kPagingFailed;
            CWorkList::data.pos.count[kind] += i;
        }
        return work.EofOf(kind);
    }

    // Reads every record of a kind with a reading pass: block 1 and block 2.
    bool ReadAll(int kind, std::vector<std::vector<char>>* one,
                 std::vector<std::vector<char>>* two) {
        const long n = CWorkList::data.pos.count[kind];
        // An empty kind succeeds without starting a pass, and both vectors stay untouched.
        if (n == 0) return true;
        // Top reports success as 1, whereas Next below reports it as 0.
        if (work.TopOf(kind) != 1) return false;
        int i = 0;
        for (long j = 0; j < n; ++j) {
            if (i == 100) {
                // The 0 of a successful step doubles as the first slot of the new page. On failure
                // the records read so far stay in the vectors.
                i = work.NextOf(kind);
                if (i != 0) return false;
            }
            const size_t s = kWorkRecordSize[kind];
            // Appends a copy of the bytes, because the next page step reuses the buffer; the
            // vectors are not cleared first, so callers pass empty ones.
            one->emplace_back(Entry(kind, i), Entry(kind, i) + s);
            two->emplace_back(Entry(kind, i + 100), Entry(kind, i + 100) + s);
            ++i;
        }
        return true;
    }

    TestWork work;
};
