// Records by number: reading and removing block-1 records and their twins
// in the window and in the spill file.
#include "work_fixture.h"

namespace {

// Block-1 records are read directly by number, while their block-2 twins are reached only by
// reading the whole kind through.
class WorkRecordTest : public WorkFixture {
protected:
    std::vector<char> Get(int kind, long i) {
        std::vector<char> out(kWorkRecordSize[kind]);
        EXPECT_EQ(work.GetOf(kind, i, out.data()), 1) << i;
        return out;
    }
    // Block-2 twin of record i through a reading pass.
    std::vector<char> Twin(int kind, long i) {
        std::vector<std::vector<char>> one, two;
        EXPECT_TRUE(ReadAll(kind, &one, &two));
        // at() throws when the pass returned too few records, so a short read fails the test
        // instead of reading past the end.
        return two.at(i);
    }
};

// The number of records built, and the zero-based number of the one taken out.
struct RemoveCase {
    long records;
    long removed;
};

// In the window only; below and above the window of a spilled kind; the
// last record; a removal that brings the kind back into the window.
const RemoveCase kRemoveCases[] = {
    {150, 20},
    {150, 149},
    {WorkFixture::kHalf + 50, 10},
    {WorkFixture::kHalf + 50, 230},
    {WorkFixture::kHalf + 1, 0},
};

// With 150 records and number 20 removed, 149 remain: slot 20 holds what was built as record 149,
// in both blocks, and record 19 is untouched. With number 149 removed nothing has to move, so only
// record 148 is compared.
TEST_F(WorkRecordTest, RemoveMovesTheLastRecordAndItsTwinIntoThePlace) {
    for (int kind = 0; kind < kWorkKinds; ++kind) {
        for (const RemoveCase& c : kRemoveCases) {
            SCOPED_TRACE(std::string(kWorkKindName[kind]) + " " + std::to_string(c.records) +
                         " remove " + std::to_string(c.removed));
            work.ClearBuffer();
            // Build returns 1 for a kind that spilled and 0 for one that fits the window; the
            // cases include both.
            ASSERT_GE(Build(kind, c.records), 0);
            ASSERT_EQ(work.TopOf(kind), 1);  // window on file page 0
            ASSERT_EQ(work.RemoveOf(kind, c.removed), 1);
            const long n = c.records - 1;
            EXPECT_EQ(CountOf(kind), n);
            if (c.removed > 0) {
                EXPECT_EQ(Get(kind, c.removed - 1), Record(kind, c.removed - 1, 1));
            }
            if (c.removed < n) {
                EXPECT_EQ(Get(kind, c.removed), Record(kind, c.records - 1, 1));
                EXPECT_EQ(Twin(kind, c.removed), Record(kind, c.records - 1, 2));
            }
        }
    }
}

TEST_F(WorkRecordTest, GetReadsRecordsBeyondTheWindowFromTheSpillFile) {
    for (int kind = 0; kind < kWorkKinds; ++kind) {
        ASSERT_EQ(Build(kind, kHalf + 20), 1);
        ASSERT_EQ(work.TopOf(kind), 1);
        EXPECT_EQ(Get(kind, kHalf), Record(kind, kHalf, 1));
        EXPECT_EQ(Get(kind, kHalf + 19), Record(kind, kHalf + 19, 1));
        // Record 0 is read last to show that fetching from the file leaves the window's own
        // records readable.
        EXPECT_EQ(Get(kind, 0), Record(kind, 0, 1));
    }
}

TEST_F(WorkRecordTest, NumbersOutsideTheKindAreRefused) {
    ASSERT_EQ(Build(3, 5), 0);
    // The filler of nines shows that a refused read leaves the caller's buffer untouched.
    std::vector<char> out(sizeof(DAEN), 9);
    for (long i : {-1L, 5L, 100L}) {
        EXPECT_EQ(work.GetOf(3, i, out.data()), 0);
        EXPECT_EQ(work.RemoveOf(3, i), 0);
    }
    EXPECT_EQ(out, std::vector<char>(sizeof(DAEN), 9));
    EXPECT_EQ(CountOf(3), 5);
    EXPECT_EQ(work.RemoveOf(0, 0), 0);  // an empty kind
}

TEST_F(WorkRecordTest, MissingSpillFileChangesNothing) {
    ASSERT_EQ(Build(1, kHalf + 5), 1);
    ASSERT_EQ(work.TopOf(1), 1);
    DeleteFile(SpillFile(1).c_str());
    LINE line;
    EXPECT_EQ(work.GetOf(1, kHalf + 1, &line), 0);
    // Record 3 itself is in the window, but the last record, kHalf + 4, which would have to fill
    // its slot, was in the deleted file. The removal must therefore fail before it alters the
    // count or the slot.
    EXPECT_EQ(work.RemoveOf(1, 3), 0);
    EXPECT_EQ(CountOf(1), kHalf + 5);
    EXPECT_EQ(Get(1, 3), Record(1, 3, 1));
}

TEST_F(WorkRecordTest, ExistDataCountsEverythingButInsertionLinks) {
    EXPECT_EQ(work.ExistData(), 0);
    CWorkList::obj.num[kObjLink] = 2;
    EXPECT_EQ(work.ExistData(), 0);
    CWorkList::obj.num[kObjRoad] = 1;
    EXPECT_EQ(work.ExistData(), 1);
    CWorkList::obj.num[kObjRoad] = 0;
    CWorkList::obj.num[kObjLink] = 0;
    // With all element counts back at zero, a single figure count is enough to make the buffer
    // non-empty.
    CWorkList::data.pos.count[4] = 1;
    EXPECT_EQ(work.ExistData(), 1);
}

}  // namespace
