// Element records kept apart from the buffer: the commit writes the ids the
// lists gave back into block 2, and a record's bytes find their element and
// come back through its list.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "commit_fixture.h"
#include "workset/element_walk.h"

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

// The kinds kept as their records alone: their bytes are the record, and
// its length without its zero tail is where its last non-zero byte ends,
// so a history may take those bytes straight from the record. Every other
// kind's bytes differ from its record (its arrays' contents).
struct Plain : CWorkList {
    using CWorkList::PlainObjRecordBytes;
};

TEST_F(ElementRecordsTest, PlainKindsAreKeptAsTheirRecords) {
    Lists d;
    CommitCopies(d);
    for (int kind : kKinds) {
        SCOPED_TRACE(kind);
        const size_t size = WorkObjRecordSize(kind);
        std::vector<char> record(Stored(kind, 0), Stored(kind, 0) + size);
        std::vector<char> bytes;
        ASSERT_TRUE(CWorkList::ElementRecordBytes(kind, record.data(), &bytes));
        if (!CWorkList::PlainObjKind(kind)) {
            EXPECT_EQ(Plain::PlainObjRecordBytes(kind, record.data()), -1);
            EXPECT_TRUE(bytes != record);
            continue;
        }
        EXPECT_TRUE(bytes == record);
        for (const size_t last : {size_t{0}, size / 2, size - 1}) {
            std::vector<char> r(size, 0);
            r[last] = 1;
            EXPECT_EQ(Plain::PlainObjRecordBytes(kind, r.data()), static_cast<long>(last + 1)) << last;
        }
        EXPECT_EQ(Plain::PlainObjRecordBytes(kind, std::vector<char>(size, 0).data()), 0);
    }
}

// What a copy into an all-zero slot can make non-zero reaches past the
// record's own last non-zero byte when its furthest position is zero (a
// line left at the origin): a shift writes it, and the commit writes ids
// into its figures. Every byte of every position lies within the bound.
struct CopyBound : CWorkList {
    using CWorkList::PlainObjCopyBytes;
    using CWorkList::PlainObjRecordBytes;
};

// The furthest position the walk hands over inside a record.
struct FurthestPosition {
    char* at = nullptr;
    size_t size = 0;
    template <typename T>
    void operator()(T& p) {
        char* a = reinterpret_cast<char*>(&p);
        if (at == nullptr || a + sizeof(T) > at + size) at = a, size = sizeof(T);
    }
    void Survey(DPT& p, double) { (*this)(p); }
};

TEST_F(ElementRecordsTest, ACopysBoundCoversEveryPositionEvenAZeroOne) {
    Lists d;
    CommitCopies(d);
    for (int kind : kKinds) {
        SCOPED_TRACE(kind);
        const size_t size = WorkObjRecordSize(kind);
        std::vector<char> record(Stored(kind, 0), Stored(kind, 0) + size);
        if (!CWorkList::PlainObjKind(kind)) {
            EXPECT_EQ(CopyBound::PlainObjCopyBytes(kind, record.data()), -1);
            continue;
        }
        FurthestPosition last;
        workset_edit::Positions(kind, record.data(), 2, last, workset_edit::kBodyFramesAlways);
        ASSERT_NE(last.at, nullptr);
        std::memset(last.at, 0, last.size);
        const long bound = CopyBound::PlainObjCopyBytes(kind, record.data());
        EXPECT_GE(bound, CopyBound::PlainObjRecordBytes(kind, record.data()));
        EXPECT_GE(bound, static_cast<long>(last.at - record.data() + last.size));
        // Read only up to a bound, the length is the same as read whole.
        EXPECT_EQ(CopyBound::PlainObjRecordBytes(kind, record.data(), bound),
                  CopyBound::PlainObjRecordBytes(kind, record.data()));
    }
}

// The zero tails a copy hands on are told only while block 2 keeps the
// slots and the count they were told for; whatever else writes block 2
// forgets them.
TEST_F(ElementRecordsTest, ZeroTailsAreForgottenWhenBlockTwoChanges) {
    struct Tails : CommitWork {
        using CWorkList::KeepZeroPast;
        using CWorkList::SetAttribute;
        using CWorkList::ZeroPast;
    };
    const struct {
        const char* what;
        std::function<void(Tails&)> change;
    } cases[] = {
        {"nothing", [](Tails&) {}},
        {"the count", [](Tails&) { CWorkList::obj.num[kObjWall] = 1; }},
        {"attributes set", [](Tails& w) {
             H_FIG pen{};
             pen.colour = 3;
             w.SetAttribute(&pen);
         }},
        {"the slots grown", [](Tails& w) {
             OBJ_NO more{};
             more.no[kObjWall] = 8;
             w.ExtendObjMemory(&more);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Lists d;
        Add(d, kObjWall, Line(0, 2, 2, 8, 8));
        Add(d, kObjWall, Line(0, 2, 2, 8, 8));
        FillBlocks(d);
        Tails::KeepZeroPast(kObjWall, {-1, 300});
        EXPECT_EQ(Tails::ZeroPast(kObjPillar, 1), -1);
        Tails tails;
        c.change(tails);
        const bool kept = std::string(c.what) == "nothing";
        EXPECT_EQ(Tails::ZeroPast(kObjWall, 0), -1);
        EXPECT_EQ(Tails::ZeroPast(kObjWall, 1), kept ? 300 : -1);
        EXPECT_EQ(Tails::ZeroPast(kObjWall, 2), -1);
        ForgetBlockTwo();
        EXPECT_EQ(Tails::ZeroPast(kObjWall, 1), -1) << "block 2 emptied";
        commit.ClearBuffer();
    }
}

// Records' bytes find their elements by id, else elements equal apart
// from the ids, each element for one record; damaged bytes find nothing
// and are not appended; appended bytes make an equal element with new ids.
TEST_F(ElementRecordsTest, BytesFindTheirElementAndComeBack) {
    Lists d;
    CommitCopies(d);
    ForgetBlockTwo();
    for (int kind : kKinds) {
        SCOPED_TRACE(kind);
        std::vector<char> bytes;
        ASSERT_TRUE(CWorkList::ElementRecordBytes(kind, Stored(kind, 1), &bytes));
        const int32_t id = CWorkList::ElementRecordId(kind, Stored(kind, 1));
        const auto find = [&](std::vector<std::pair<int32_t, const std::vector<char>*>> wanted) {
            std::vector<long> found;
            return CWorkList::FindDrawingElements(kind, wanted, &found) ? found : std::vector<long>{-1};
        };
        EXPECT_EQ(find({{id, &bytes}}), (std::vector<long>{1}));
        EXPECT_EQ(find({{0, &bytes}}), (std::vector<long>{0}));
        EXPECT_EQ(find({{id, &bytes}, {0, &bytes}}), (std::vector<long>{1, 0}));
        EXPECT_EQ(find({{0, &bytes}, {id, &bytes}}), (std::vector<long>{0, 1}));
        EXPECT_EQ(find({{0, &bytes}, {0, &bytes}, {0, &bytes}}), (std::vector<long>{-1}));

        std::vector<char> cut(bytes.begin(), bytes.end() - 1);
        int32_t fresh = 0;
        EXPECT_EQ(find({{0, &cut}}), (std::vector<long>{-1}));
        EXPECT_FALSE(CWorkList::AppendElementBytes(kind, cut, &fresh));
        ASSERT_TRUE(CWorkList::AppendElementBytes(kind, bytes, &fresh));
        ASSERT_EQ(workset_internal::ListOf(kind).count, 3);
        EXPECT_EQ(fresh, CWorkList::ElementRecordId(kind, Stored(kind, 2)));
        EXPECT_NE(fresh, id);
        EXPECT_EQ(find({{fresh, &bytes}}), (std::vector<long>{2}));
        CWorkList::DeleteDrawingElement(kind, 2);
        EXPECT_EQ(workset_internal::ListOf(kind).count, 2);
    }
}

// Two hatchings of one circle both carry its id. The history's record of
// one of them keeps the figure ids it had when recorded, while the drawing's
// element was given new ones when an undo put it back: the record still
// finds that element by its contents, not the other hatching of the circle.
TEST_F(ElementRecordsTest, ARecordWithOldIdsFindsItsHatchingNotTheOtherOfTheCircle) {
    CommitHatchingsOfOneCircle();
    std::vector<char> bytes;
    ASSERT_TRUE(CWorkList::ElementRecordBytes(kObjHatch, Stored(kObjHatch, 1), &bytes));
    const int32_t id = CWorkList::ElementRecordId(kObjHatch, Stored(kObjHatch, 1));
    ASSERT_EQ(id, 4242);  // the circle's, which both hatchings hold
    CHatchingList::data[1].lines[0].header.id += 1000;
    std::vector<long> found;
    ASSERT_TRUE(CWorkList::FindDrawingElements(kObjHatch, {{id, &bytes}}, &found));
    EXPECT_EQ(found, (std::vector<long>{1}));
}

// A wall joined again keeps in the slots past its counts what an earlier
// cut left there; those slots carry no meaning, so a record of the element
// still finds it by its contents.
TEST_F(ElementRecordsTest, SlotsPastTheCountsDoNotHideAnElement) {
    Lists d;
    CommitCopies(d);
    ForgetBlockTwo();
    const LINE leftover = Line(0, 50, 50, 60, 60);
    const struct {
        int kind;
        size_t lastLine;  // where the last line slot of the record lies
    } cases[] = {
        {kObjWall, offsetof(WALL, lines) + (kElementFigures - 1) * sizeof(LINE)},
        {kObjPillar, offsetof(PILLAR, lines) + (kElementFigures - 1) * sizeof(LINE)},
        {kObjOpen, offsetof(OPEN, lines) + (kElementFigures - 1) * sizeof(LINE)},
        {kObjSteel, offsetof(STEEL, lines) + (kElementFigures - 1) * sizeof(LINE)},
        {kObjArcObj, offsetof(ARCOBJ, lines) + (kArcObjFigures - 1) * sizeof(LINE)},
        {kObjKutai, offsetof(KUTAI, lines) + (kElementFigures - 1) * sizeof(LINE)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        std::vector<char> bytes;
        ASSERT_TRUE(CWorkList::ElementRecordBytes(c.kind, Stored(c.kind, 1), &bytes));
        for (long i = 0; i < 2; ++i)
            std::memcpy(const_cast<char*>(Stored(c.kind, i)) + c.lastLine, &leftover, sizeof leftover);
        std::vector<long> found;
        ASSERT_TRUE(CWorkList::FindDrawingElements(c.kind, {{0, &bytes}}, &found));
        EXPECT_EQ(found, (std::vector<long>{0}));
    }
}

}  // namespace
