// Element records kept apart from the buffer: the commit writes the ids the
// lists gave back into block 2, and a record's bytes find their element and
// come back through its list.
#include <gtest/gtest.h>

#include "commit_fixture.h"

namespace {

class ElementRecordsTest : public CommitFixture {
protected:
    static const char* Stored(int kind, long i) {
        return workset_internal::ListOf(kind).data + i * WorkObjRecordSize(kind);
    }
    // Two equal elements of every kind of the table in both blocks,
    // committed.
    void CommitCopies(Lists& d) {
        for (int kind : kKinds) {
            Add(d, kind, Line(0, 2, 2, 8, 8));
            Add(d, kind, Line(0, 2, 2, 8, 8));
        }
        Committable(d);
        FillBlocks(d);
        ASSERT_EQ(commit.SaveDataToList(), 1);
    }

    static constexpr int kKinds[] = {kObjStreet,  kObjWall,    kObjPillar,   kObjArcObj,    kObjOpen,
                                     kObjSteel,   kObjSign,    kObjHatch,    kObjStair,     kObjKutai,
                                     kObjMeasure, kObjPoly,    kObjSpline,   kObjLabel,     kObjBalloon,
                                     kObjContour, kObjSurvey,  kObjSection,  kObjRebar,     kObjRebarDim,
                                     kObjRebarMark, kObjClosoid, kObjRoad};
};

// Two equal copies committed: each block-2 record carries the ids of the
// element its list made of it, so the two are told apart by id.
TEST_F(ElementRecordsTest, CommitWritesTheListsIdsBackIntoBlockTwo) {
    Lists d;
    CommitCopies(d);
    for (int kind : kKinds) {
        SCOPED_TRACE(kind);
        ASSERT_EQ(workset_internal::ListOf(kind).count, 2);
        const char* two = static_cast<const char*>(CWorkList::obj.blk2[kind]);
        const size_t size = WorkObjRecordSize(kind);
        for (long i = 0; i < 2; ++i) {
            const int32_t id = CWorkList::ElementRecordId(kind, two + i * size);
            EXPECT_NE(id, 0);
            EXPECT_EQ(id, CWorkList::ElementRecordId(kind, Stored(kind, i)));
        }
        EXPECT_NE(CWorkList::ElementRecordId(kind, two), CWorkList::ElementRecordId(kind, two + size));
    }
}

// A record's bytes find its element by id, else an element equal apart
// from the ids that is not taken yet; damaged bytes find nothing and are
// not appended; appended bytes make an equal element with new ids.
TEST_F(ElementRecordsTest, BytesFindTheirElementAndComeBack) {
    Lists d;
    CommitCopies(d);
    ForgetBlockTwo();
    for (int kind : kKinds) {
        SCOPED_TRACE(kind);
        std::vector<char> bytes;
        ASSERT_TRUE(CWorkList::ElementRecordBytes(kind, Stored(kind, 1), &bytes));
        const int32_t id = CWorkList::ElementRecordId(kind, Stored(kind, 1));
        EXPECT_EQ(CWorkList::FindDrawingElement(kind, bytes, id, {}), 1);
        EXPECT_EQ(CWorkList::FindDrawingElement(kind, bytes, 0, {}), 0);
        EXPECT_EQ(CWorkList::FindDrawingElement(kind, bytes, 0, {0}), 1);
        EXPECT_EQ(CWorkList::FindDrawingElement(kind, bytes, 0, {0, 1}), -1);

        std::vector<char> cut(bytes.begin(), bytes.end() - 1);
        int32_t fresh = 0;
        EXPECT_EQ(CWorkList::FindDrawingElement(kind, cut, 0, {}), -1);
        EXPECT_FALSE(CWorkList::AppendElementBytes(kind, cut, &fresh));
        ASSERT_TRUE(CWorkList::AppendElementBytes(kind, bytes, &fresh));
        ASSERT_EQ(workset_internal::ListOf(kind).count, 3);
        EXPECT_EQ(fresh, CWorkList::ElementRecordId(kind, Stored(kind, 2)));
        EXPECT_NE(fresh, id);
        EXPECT_EQ(CWorkList::FindDrawingElement(kind, bytes, fresh, {}), 2);
        CWorkList::DeleteDrawingElement(kind, 2);
        EXPECT_EQ(workset_internal::ListOf(kind).count, 2);
    }
}

}  // namespace
