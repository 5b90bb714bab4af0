// Writing the buffer back in place: each block-2 record over the drawing
// record it came from, walls deleted and appended again, and nothing
// written past the drawing's arrays or added twice.
#include "commit_fixture.h"
#include "platform/clock.h"

namespace {

class RenewTest : public CommitFixture {
protected:
    // A straight wall from x0 to x1 along y, 10 thick.
    static FRAME1 Frame(double x0, double x1, double y = 0) {
        FRAME1 f{};
        for (auto& side : f.sides) {
            side.lines[0] = Line(0, x0, y - 5, x1, y - 5);
            side.lines[1] = Line(0, x0, y + 5, x1, y + 5);
            side.lines[2] = Line(0, x0, y - 5, x0, y + 5);
            side.lines[3] = Line(0, x1, y - 5, x1, y + 5);
        }
        return f;
    }
    static void MakeWall(double x0, double x1, double y = 0) {
        B_WALL param{};
        FRAME1 f = Frame(x0, x1, y);
        ASSERT_EQ(CWallList().MakeWall(&param, &f), 1);
    }
};

TEST_F(RenewTest, EmptyBufferChangesNothing) {
    EXPECT_EQ(commit.RenewSelectedData(), 0);
}

// The store's lines 0..2; block 2 holds lines 1 and 2 moved, with their
// store indices in the id field; line 2 is owned by an element and stays.
TEST_F(RenewTest, SingleFiguresOverwriteTheirStoreIndex) {
    const ScopedTickCount tick(70000);
    std::vector<std::vector<char>> store{FigureAt(1, 0, 0), FigureAt(1, 1, 0), FigureAt(1, 2, 0)};
    FillStore(1, store);
    std::vector<std::vector<char>> two{FigureAt(1, 1, 50), FigureAt(1, 2, 50)};
    for (int k = 0; k < 2; ++k) {
        const int32_t index = k + 1;
        std::memcpy(two[k].data(), &index, sizeof index);
    }
    two[1][offsetof(H_FIG, flag)] = 3;
    FillBuffer(1, {store[1], store[2]}, two);
    ASSERT_EQ(commit.RenewSelectedData(), 1);
    ASSERT_EQ(+CSingleList::data.pos.count[1], 3);
    LINE l{};
    commit.StoreGet(1, 1, &l);
    EXPECT_EQ(+l.y1, 50);
    EXPECT_GE(+l.header.id, 70000 + 1);
    commit.StoreGet(1, 2, &l);
    EXPECT_EQ(+l.y1, 0);  // owned by an element: not written back
    EXPECT_EQ(CWorkList::LastCommitReport().figures[1], 0);
}

// A wall moved from y = 0 to y = 100: it leaves its index and comes back
// last, and a wall crossing its new place is renewed (cut by nothing, it
// keeps its lines). A block-1 wall whose source is gone is not appended.
TEST_F(RenewTest, AMovedWallComesBackLastAndOnlyOnce) {
    MakeWall(0, 100);
    MakeWall(200, 300);
    HoldDrawing(kObjWall, {0});
    WALL& moved = static_cast<WALL*>(CWorkList::obj.blk2[kObjWall])[0];
    const FRAME1 to = Frame(0, 100, 100);
    moved.frame[0].straight = to.sides[0];
    moved.frame[1].straight = to.sides[1];
    ASSERT_EQ(commit.RenewSelectedData(), 1);
    ASSERT_EQ(+CWallList::No, 2);
    EXPECT_EQ(+CWallList::data[0].frame[0].straight.lines[0].x1, 200);  // the other wall moved into the slot
    EXPECT_EQ(+CWallList::data[1].frame[0].straight.lines[0].y1, 95);

    // Written back again from the same buffer: its source is gone now.
    ASSERT_EQ(commit.RenewSelectedData(), 1);
    EXPECT_EQ(+CWallList::No, 2);
    EXPECT_EQ(CWorkList::LastCommitReport().unmatched[kObjWall], 1);
}

// A spline written back into the drawing's own point array; one with more
// points than the drawing's array holds is left out and reported.
TEST_F(RenewTest, ElementsAreWrittenIntoTheirOwnArraysOnlyWhenTheyFit) {
    Lists d;
    Add(d, kObjSpline, Line(0, 2, 2, 8, 8));
    FillBlocks(d);
    ASSERT_EQ(commit.SaveDataToList(), 1);
    ForgetBlockTwo();
    const DPT* own = CSplineList::data[0].points;
    HoldDrawing(kObjSpline, {0});
    SPLN& two = static_cast<SPLN*>(CWorkList::obj.blk2[kObjSpline])[0];
    std::vector<DPT> moved{{20, 20}, {21, 21}, {22, 22}};
    two.points = moved.data();
    ASSERT_EQ(commit.RenewSelectedData(), 1);
    EXPECT_EQ(static_cast<const DPT*>(CSplineList::data[0].points), own);
    EXPECT_EQ(+CSplineList::data[0].points[2].x, 22);

    std::vector<DPT> longer{{1, 1}, {2, 2}, {3, 3}, {4, 4}};
    two.points = longer.data();
    two.count = 4;
    ASSERT_EQ(commit.RenewSelectedData(), 1);
    EXPECT_EQ(+CSplineList::data[0].count, 3);
    EXPECT_EQ(+CSplineList::data[0].points[0].x, 20);
    EXPECT_EQ(CWorkList::LastCommitReport().refused[kObjSpline], 1);
    two.points = nullptr;  // the case's arrays are not the buffer's
}

// Every kind written back in place keeps its index and its id; a copy of
// an element alike but for its ids is never the one overwritten.
TEST_F(RenewTest, EveryKindInPlaceReplacesExactlyItsSource) {
    for (int kind : kTableKinds) {
        if (kind == kObjWall || kind == kObjPillar || kind == kObjFrame) continue;
        CommitTwins(kind);
        const int32_t first = IdentityOf(kind, 0);
        const int32_t second = IdentityOf(kind, 1);
        HoldDrawing(kind, {1});
        ASSERT_EQ(commit.RenewSelectedData(), 1) << kind;
        EXPECT_EQ(workset_internal::ListOf(kind).count, 2) << kind;
        EXPECT_EQ(IdentityOf(kind, 0), first) << kind;
        EXPECT_EQ(IdentityOf(kind, 1), second) << kind;
        EXPECT_EQ(CWorkList::LastCommitReport().unmatched[kind], 0) << kind;
    }
}

// Hatchings of one circle share its id in their boundaries: each held one
// is written over its own source, never over the other, one held or both
// in either order.
TEST_F(RenewTest, HatchingsOfOneCircleAreEachWrittenOverTheirOwnSource) {
    for (const std::vector<long>& held : {std::vector<long>{0}, {1}, {0, 1}, {1, 0}}) {
        CommitHatchingsOfOneCircle();
        const int32_t ids[2] = {IdentityOf(kObjHatch, 0), IdentityOf(kObjHatch, 1)};
        HoldDrawing(kObjHatch, held);
        HATCH* two = static_cast<HATCH*>(CWorkList::obj.blk2[kObjHatch]);
        for (size_t k = 0; k < held.size(); ++k) two[k].head.option = static_cast<int32_t>(10 + held[k]);
        ASSERT_EQ(commit.RenewSelectedData(), 1);
        ASSERT_EQ(+CHatchingList::No, 2);
        for (long i : {0L, 1L}) {
            const bool written = std::find(held.begin(), held.end(), i) != held.end();
            EXPECT_EQ(+CHatchingList::data[i].head.option, written ? 10 + i : 0) << i << " of " << held.size();
            EXPECT_EQ(IdentityOf(kObjHatch, i), ids[i]) << i;
        }
        EXPECT_EQ(CWorkList::LastCommitReport().unmatched[kObjHatch], 0);
    }
}

}  // namespace

namespace {

// A placed block and its insertion written back in place: both found by
// the placement number, the twin placement left alone.
TEST_F(RenewTest, APlacedBlockAndItsInsertionByPlacementNumber) {
    CommitTwins(kObjObject);
    const int32_t placement = CObjectList::data[1].head.obj_no;
    long link = -1;
    for (long i = 0; i < CObjectList::No; ++i)
        if (CObjectList::insert[i].head.obj_no == placement) link = i;
    ASSERT_GE(link, 0);
    HoldDrawing({{kObjObject, {1}}, {kObjLink, {link}}});
    static_cast<OBJECT*>(CWorkList::obj.blk2[kObjObject])[0].head.colour = 5;
    static_cast<LINK*>(CWorkList::obj.blk2[kObjLink])[0].head.colour = 6;
    ASSERT_EQ(commit.RenewSelectedData(), 1);
    EXPECT_EQ(+CObjectList::data[1].head.colour, 5);
    EXPECT_EQ(+CObjectList::insert[link].head.colour, 6);
    EXPECT_NE(+CObjectList::data[0].head.colour, 5);
    EXPECT_NE(+CObjectList::insert[1 - link].head.colour, 6);
}

}  // namespace
