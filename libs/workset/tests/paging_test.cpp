// Paging of the five single-figure kinds across windows and spill files.
#include <sys/stat.h>

#include "work_fixture.h"

namespace {

class WorkPagingTest : public WorkFixture {};

struct BuildCase {
    long records;
    int eof;       // what the closing Eof answers
    bool spilled;  // whether the spill file exists afterwards
};

// Within the window, exactly a window, one past it, and three windows.
const BuildCase kBuildCases[] = {
    {1, 0, false},
    {100, 0, false},
    {WorkFixture::kHalf, 0, false},
    {WorkFixture::kHalf + 1, 1, true},
    {3 * WorkFixture::kHalf - 50, 1, true},
};

TEST_F(WorkPagingTest, BuildThenReadGivesBothBlocksBackForEveryKind) {
    for (int kind = 0; kind < kWorkKinds; ++kind) {
        for (const BuildCase& c : kBuildCases) {
            SCOPED_TRACE(std::string(kWorkKindName[kind]) + " " + std::to_string(c.records));
            work.ClearBuffer();
            DeleteFile(SpillFile(kind).c_str());
            ASSERT_EQ(Build(kind, c.records), c.eof);
            EXPECT_EQ(FileExists(SpillFile(kind).c_str()) != FALSE, c.spilled);
            std::vector<std::vector<char>> one, two;
            ASSERT_TRUE(ReadAll(kind, &one, &two));
            ASSERT_EQ(static_cast<long>(one.size()), c.records);
            for (long j = 0; j < c.records; ++j) {
                ASSERT_EQ(one[j], Record(kind, j, 1)) << "block 1, record " << j;
                ASSERT_EQ(two[j], Record(kind, j, 2)) << "block 2, record " << j;
            }
        }
    }
}

TEST_F(WorkPagingTest, TopOfSpilledKindLoadsFilePageZero) {
    for (int kind = 0; kind < kWorkKinds; ++kind) {
        ASSERT_EQ(Build(kind, kHalf + 1), 1);
        ASSERT_EQ(work.TopOf(kind), 1);
        EXPECT_EQ(PageOf(kind), 1);
        EXPECT_EQ(FilePageOf(kind), 1);
        EXPECT_EQ(std::vector<char>(Entry(kind, 0), Entry(kind, 0) + kWorkRecordSize[kind]),
                  Record(kind, 0, 1));
    }
}

TEST_F(WorkPagingTest, TopOfEmptyKindChangesNothing) {
    CWorkList::data.pos.page[1] = 3;
    CWorkList::data.pos.window[1] = 2;
    Entry(1, 0)[0] = 42;
    EXPECT_EQ(work.TopOf(1), 0);
    EXPECT_EQ(PageOf(1), 3);
    EXPECT_EQ(FilePageOf(1), 2);
    EXPECT_EQ(Entry(1, 0)[0], 42);
    EXPECT_EQ(work.TopWorkList(), 1);
}

// Records changed in place with ReadWrite across a window swap are all
// there on the next reading pass.
TEST_F(WorkPagingTest, ChangesInPlaceReachEveryWindow) {
    const long n = 2 * kHalf + 30;
    for (int kind = 0; kind < kWorkKinds; ++kind) {
        SCOPED_TRACE(kWorkKindName[kind]);
        ASSERT_EQ(Build(kind, n), 1);
        ASSERT_EQ(work.TopOf(kind), 1);
        work.ZeroCursors();
        int i = 0;
        for (long j = 0; j < n; ++j) {
            if (i == 100) {
                i = work.ReadWriteOf(kind);
                ASSERT_EQ(i, 0);
            }
            FillRecord(kind, j + 1000, 2, Entry(kind, i + 100));
            ++i;
        }
        ASSERT_EQ(work.SaveOf(kind), 0);
        ASSERT_EQ(work.EofOf(kind), 1);
        std::vector<std::vector<char>> one, two;
        ASSERT_TRUE(ReadAll(kind, &one, &two));
        for (long j = 0; j < n; ++j) {
            ASSERT_EQ(one[j], Record(kind, j, 1)) << j;
            ASSERT_EQ(two[j], Record(kind, j + 1000, 2)) << j;
        }
    }
}

TEST_F(WorkPagingTest, ClearDataEmptiesBlockTwoOfTheWindowAndKeepsBlockOne) {
    for (int kind = 0; kind < kWorkKinds; ++kind) ASSERT_EQ(Build(kind, 150), 0);
    ASSERT_EQ(work.ClearData(), 1);
    const std::vector<char> zero(sizeof(S_WORD), 0);
    for (int kind = 0; kind < kWorkKinds; ++kind) {
        SCOPED_TRACE(kWorkKindName[kind]);
        EXPECT_EQ(CountOf(kind), 150);
        std::vector<std::vector<char>> one, two;
        ASSERT_TRUE(ReadAll(kind, &one, &two));
        for (long j = 0; j < 150; ++j) {
            ASSERT_EQ(one[j], Record(kind, j, 1));
            ASSERT_EQ(two[j],
                      std::vector<char>(zero.begin(), zero.begin() + kWorkRecordSize[kind]));
        }
    }
}

// A pass that reads block 1 while it writes block 2 elsewhere: Next2 leaves
// block 2 of the page buffer alone, and Save with a count past the window
// puts only block-2 halves into the spill file.
TEST_F(WorkPagingTest, BlockTwoWrittenWhileBlockOneIsRead) {
    const int kind = 1;
    const long n = kHalf + 100;
    ASSERT_EQ(Build(kind, n), 1);
    ASSERT_EQ(work.TopOf(kind), 1);
    FillRecord(kind, 77, 3, Entry(kind, 100));
    ASSERT_EQ(work.Next2Of(kind), 0);
    EXPECT_EQ(std::vector<char>(Entry(kind, 0), Entry(kind, 0) + sizeof(LINE)),
              Record(kind, 100, 1));
    EXPECT_EQ(std::vector<char>(Entry(kind, 100), Entry(kind, 100) + sizeof(LINE)),
              Record(kind, 77, 3));

    // Past the window (c = 4 halves of 100 = 400 records): the block-2
    // halves of the window go to file page 0, its block-1 halves in the
    // file stay as they were.
    char* area = work.GetPointer() + kCapacity * sizeof(PTDT);
    FillRecord(kind, 9, 9, area);
    FillRecord(kind, 8, 8, area + 100 * sizeof(LINE));
    std::vector<char> fresh(100 * sizeof(LINE));
    for (int r = 0; r < 100; ++r) FillRecord(kind, r, 4, &fresh[r * sizeof(LINE)]);
    CWorkList::data.pos.page[kind] = 4;
    CWorkList::data.pos.window[kind] = 0;
    ASSERT_EQ(work.SaveHalfOf(kind, 100, fresh.data()), 0);
    EXPECT_EQ(PageOf(kind), 1);
    EXPECT_EQ(FilePageOf(kind), 1);
    EXPECT_EQ(std::vector<char>(area + 100 * sizeof(LINE), area + 101 * sizeof(LINE)),
              Record(kind, 0, 4));
    CFile file;
    ASSERT_TRUE(file.Open(SpillFile(kind).c_str(), CFile::modeRead));
    std::vector<char> first(sizeof(LINE)), twin(sizeof(LINE));
    file.Read(first.data(), sizeof(LINE));
    file.Seek(100 * sizeof(LINE), CFile::begin);
    file.Read(twin.data(), sizeof(LINE));
    EXPECT_EQ(first, Record(kind, 0, 1));
    EXPECT_EQ(twin, Record(kind, 8, 8));
}

TEST_F(WorkPagingTest, SaveWithCountRefusesToRunPastTheWindow) {
    std::vector<char> records(100 * sizeof(S_WORD));
    CWorkList::data.pos.page[4] = 3;  // record 300 of 400
    EXPECT_EQ(work.SaveHalfOf(4, 100, records.data()), 0);
    CWorkList::data.pos.page[4] = 3;
    EXPECT_EQ(work.SaveHalfOf(4, 101, records.data()), TestWork::kPagingFailed);
    EXPECT_EQ(work.SaveHalfOf(4, -1, records.data()), TestWork::kPagingFailed);
}

// A spill file that cannot be made or opened fails visibly, never as 0.
TEST_F(WorkPagingTest, SpillFailuresAreVisible) {
    for (int kind = 0; kind < kWorkKinds; ++kind) {
        SCOPED_TRACE(kWorkKindName[kind]);
        DeleteFile(SpillFile(kind).c_str());
        ASSERT_EQ(mkdir(SpillFile(kind).c_str(), 0700), 0);  // a folder in the file's place
        EXPECT_EQ(Build(kind, kHalf + 1), TestWork::kPagingFailed);
        CWorkList::data.pos.count[kind] = static_cast<int32_t>(kHalf + 1);
        EXPECT_EQ(work.TopOf(kind), TestWork::kPagingFailed);
        CWorkList::data.pos.page[kind] = 1;
        EXPECT_EQ(work.ReadWriteOf(kind), TestWork::kPagingFailed);
        EXPECT_EQ(work.EofOf(kind), TestWork::kPagingFailed);
        rmdir(SpillFile(kind).c_str());
    }
}

TEST_F(WorkPagingTest, WithoutASectionEveryCallFails) {
    work.FreeMemory();
    for (int kind = 0; kind < kWorkKinds; ++kind) {
        CWorkList::data.pos.count[kind] = 1;
        EXPECT_EQ(work.TopOf(kind), TestWork::kPagingFailed);
        EXPECT_EQ(work.NextOf(kind), TestWork::kPagingFailed);
        EXPECT_EQ(work.SaveOf(kind), TestWork::kPagingFailed);
        EXPECT_EQ(work.ReadWriteOf(kind), TestWork::kPagingFailed);
        CWorkList::data.pos.count[kind] = 0;
    }
    EXPECT_EQ(work.RecordMemoryFile(), TestWork::kPagingFailed);
}

TEST_F(WorkPagingTest, CursorsOutsideTheWindowAreRefused) {
    CWorkList::data.pos.count[2] = 10;
    CWorkList::data.pos.page[2] = -1;
    EXPECT_EQ(work.SaveOf(2), TestWork::kPagingFailed);
    CWorkList::data.pos.page[2] = 7;
    EXPECT_EQ(work.ReadWriteOf(2), TestWork::kPagingFailed);
}

TEST_F(WorkPagingTest, RecordMemoryFileStoresPageZeroOfEveryKind) {
    for (int kind = 0; kind < kWorkKinds; ++kind) {
        FillRecord(kind, 5, 1, Entry(kind, 0));
        CWorkList::data.pos.count[kind] = 1;
    }
    ASSERT_EQ(work.RecordMemoryFile(), 1);
    for (int kind = 0; kind < kWorkKinds; ++kind) {
        std::memset(Entry(kind, 0), 0, kWorkRecordSize[kind]);
        std::vector<char> got(kWorkRecordSize[kind]);
        ASSERT_EQ(work.GetOf(kind, 0, got.data()), 1);
        EXPECT_EQ(got, Record(kind, 5, 1));
        EXPECT_FALSE(FileExists(SpillFile(kind).c_str()));
    }
}

}  // namespace
