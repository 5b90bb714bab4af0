// Dropping from the selection what a window catches: touching or wholly
// inside by the closing press's keys; what it does not catch stays, in
// both blocks.
#include "draw/draw.h"
#include "listcommon/window_surface.h"
#include "take_rect_fixture.h"

namespace {

// Each test lays elements out, has TakeAll select them into block 1 and runs Drop, which plays
// both presses of a window through RemoveBuffer; the counts in CWorkList then tell what stayed.
// CZemInfo::ms carries the state from one press to the next.
class DropWindowTest : public TakeRectFixture {
protected:
    // Everything of group 0 into block 1.
    void TakeAll() {
        DPT a{-100, -100};
        DPT b{100, 100};
        ASSERT_EQ(take.GetZemData(0, &a, &b), 1);
    }
    // A window over base (0, 0) to (10, 10) closed with `flags`.
    int Drop(int flags) {
        // The press state is static and outlives a case, so it is cleared first; a state left over
        // would decide how the opening press is taken.
        CZemInfo::ms = MS_LST{};
        const tagPOINT anchor = WindowOf(0, 0, 0);
        EXPECT_EQ(take.RemoveBuffer(0, anchor), 1);
        const tagPOINT moved = WindowOf(0, 10, 10);
        // Stands for the mouse move between the presses: the far corner comes from here, since the
        // closing press passes (0, 0) as its own point.
        CZemInfo::ms.pt[1] = DPT{static_cast<double>(moved.x), static_cast<double>(moved.y)};
        return take.RemoveBuffer(flags, tagPOINT{0, 0});
    }
    // Steps by the kind's byte size because the blocks are untyped pointers. One count, num[kind],
    // serves both blocks, and sorting frees the comparisons from the order of the records.
    static std::vector<int32_t> Held(int kind, int block = 1) {
        std::vector<int32_t> ids;
        const char* array = static_cast<const char*>(block == 1 ? CWorkList::obj.blk1[kind] : CWorkList::obj.blk2[kind]);
        for (int32_t i = 0; i < CWorkList::obj.num[kind]; ++i) {
            int32_t id = -1;
            workset_erase::ElementId(kind, array + i * WorkObjRecordSize(kind), &id);
            ids.push_back(id);
        }
        std::sort(ids.begin(), ids.end());
        return ids;
    }
};

struct DropCase {
    const char* name;
    int flags;
    std::vector<int32_t> kept;
};

TEST_F(DropWindowTest, EveryKindKeepsWhatTheWindowDoesNotCatch) {
    // Element 2 runs from x 5 to 15 over the window's edge at 10: touching catches it and leaves
    // {3}, the two inside modes leave {2, 3}.
    const DropCase cases[] = {
        {"touching", 0, {3}},
        {"Shift: wholly inside", 4, {2, 3}},
        {"middle button: wholly inside", 16, {2, 3}},
    };
    for (int kind : kTableKinds) {
        for (const DropCase& c : cases) {
            Lists d;
            Add(d, kind, Id(Line(0, 2, 2, 8, 8), 1));    // inside
            Add(d, kind, Id(Line(0, 5, 5, 15, 5), 2));   // crossing
            Add(d, kind, Id(Line(0, 20, 20, 30, 30), 3));  // outside
            // Ids 1 to 3 are written straight into the records of these two kinds, in the order of
            // the Add calls, so that Held can tell them apart.
            if (kind == kObjRebarDim) {
                for (size_t i = 0; i < 3; ++i) d.barDims[i].id = static_cast<int32_t>(i + 1);
            }
            if (kind == kObjRebarMark) {
                for (size_t i = 0; i < 3; ++i) d.barMarks[i].id = static_cast<int32_t>(i + 1);
            }
            Install(d);
            TakeAll();
            if (kind == kObjObject) {
                // Ids of blocks are their placement numbers 100, 101, 102.
                ASSERT_EQ(Drop(c.flags), 1);
                std::vector<int32_t> kept;
                // Id 3 becomes placement number 102, and {2, 3} becomes {101, 102}.
                for (int32_t id : c.kept) kept.push_back(99 + id);
                EXPECT_EQ(Held(kObjObject), kept) << c.name;
                EXPECT_EQ(Held(kObjLink), kept) << c.name << ": links go with their blocks";
                continue;
            }
            // Kinds known by an id of their own, which the segment does not give,
            // are told by their count.
            const bool known = Held(kind) == std::vector<int32_t>({1, 2, 3});
            ASSERT_EQ(Drop(c.flags), 1);
            if (known) {
                EXPECT_EQ(Held(kind), c.kept) << kind << " " << c.name;
            } else {
                EXPECT_EQ(CWorkList::obj.num[kind], static_cast<int32_t>(c.kept.size())) << kind << " " << c.name;
            }
        }
    }
}

// A dropped element is shown again without its selection mark, drawn in
// its own colour over the view; an element the window lets go is not drawn.
TEST_F(DropWindowTest, EveryKindDroppedIsShownWithoutItsMark) {
    struct MarkCase {
        const char* name;
        int flags;
        LINE element;
        bool unmarked;
    };
    const MarkCase cases[] = {
        {"caught", 0, Line(0, 2, 2, 8, 8), true},
        {"crossing, wholly inside wanted", 4, Line(0, 5, 5, 15, 5), false},
    };
    for (int kind : kTableKinds) {
        for (const MarkCase& c : cases) {
            Lists d;
            Add(d, kind, c.element);
            Install(d);
            TakeAll();
            // Set up after TakeAll, so the log holds what the drop draws and nothing of the
            // selecting.
            listcommon::testing::ScopedWindowSurface window(4713);
            CDraw::PrtSelected = 0;
            ASSERT_EQ(Drop(c.flags), 1);
            long own = 0;
            // Entries in the background colour show no element, so they are not counted.
            for (const auto& p : window.surface.Log()) own += p.colour != CDraw::BkColor ? 1 : 0;
            EXPECT_EQ(CDraw::PrtSelected == 2, c.unmarked) << kind << " " << c.name;
            EXPECT_EQ(own > 0, c.unmarked) << kind << " " << c.name;
            EXPECT_EQ(CWorkList::obj.num[kind], c.unmarked ? 0 : 1) << kind << " " << c.name;
        }
    }
    CDraw::PrtSelected = 0;
}

// A dropped block is unmarked array by array, its dimensions and
// hatchings too.
TEST_F(DropWindowTest, ADroppedBlockIsShownWithoutTheMarksOfItsDimensionsAndHatchings) {
    // The added dimension and hatching lines lie within the block line's extent of 2 to 8, so the
    // window catches the same in both runs. The vectors must live through Drop because the block
    // merely points to them.
    auto drawnFor = [&](bool withParts) {
        Lists d;
        Add(d, kObjObject, Line(0, 2, 2, 8, 8));
        std::vector<MEASURE> measures(1);
        std::vector<LINE> hatchLines{Line(0, 4, 3, 6, 3)};
        std::vector<HATCH> hatchings(1);
        if (withParts) {
            measures[0].line_count = 1;
            measures[0].lines[0] = Line(0, 3, 6, 7, 6);
            hatchings[0].head.pattern = 1;
            hatchings[0].line_count = 1;
            hatchings[0].lines = hatchLines.data();
            OBJECT& o = d.blocks.back();
            o.counts.measure_count = 1;
            o.measures = measures.data();
            o.counts.hatch_count = 1;
            o.hatchings = hatchings.data();
        }
        Install(d);
        TakeAll();
        listcommon::testing::ScopedWindowSurface window(4714);
        EXPECT_EQ(Drop(0), 1);
        EXPECT_EQ(CWorkList::obj.num[kObjObject], 0);
        return window.surface.Log().size();
    };
    const size_t plain = drawnFor(false);
    // At least one more log entry for the dimension's line and one for the hatching's.
    EXPECT_GE(drawnFor(true), plain + 2);
}

TEST_F(DropWindowTest, KindsKnownByTheirOwnIdsAreDroppedToo) {
    for (int kind : {kObjSpline, kObjPoly, kObjStair, kObjHatch, kObjRoad, kObjSection}) {
        Lists d;
        Add(d, kind, Line(0, 2, 2, 8, 8));
        Add(d, kind, Line(0, 5, 5, 15, 5));
        Add(d, kind, Line(0, 20, 20, 30, 30));
        Install(d);
        TakeAll();
        ASSERT_EQ(CWorkList::obj.num[kind], 3) << kind;
        ASSERT_EQ(Drop(0), 1);
        EXPECT_EQ(CWorkList::obj.num[kind], 1) << kind;
    }
}

TEST_F(DropWindowTest, BothBlocksKeepStandingSideBySide) {
    Lists d;
    Add(d, kObjSpline, Line(0, 2, 2, 8, 8));
    Add(d, kObjSpline, Line(0, 20, 20, 30, 30));
    Add(d, kObjSpline, Line(0, 40, 40, 50, 50));
    // Marks the third spline so that it can be recognised once records have moved.
    d.splines[2].header.id = 7;
    Install(d);
    TakeAll();
    ASSERT_EQ(take.Copy1blkTo2blk(), 1);
    ASSERT_EQ(Drop(0), 1);
    ASSERT_EQ(CWorkList::obj.num[kObjSpline], 2);
    const SPLN& one = static_cast<const SPLN*>(CWorkList::obj.blk1[kObjSpline])[0];
    const SPLN& two = static_cast<const SPLN*>(CWorkList::obj.blk2[kObjSpline])[0];
    // The first spline is gone and slot 0 holds the third one, in either block.
    EXPECT_EQ(V(one.header.id), 7);
    EXPECT_EQ(V(two.header.id), 7);
    // Each block keeps a point array of its own; equal pointers would mean that moving a record
    // had tied the blocks together.
    EXPECT_NE(V(one.points), V(two.points));
    EXPECT_EQ(V(two.points[2].x), 50);
}

TEST_F(DropWindowTest, StoreFiguresAndTheStateOfThePresses) {
    Lists d;
    Install(d);
    pick.Store(std::vector<LINE>{Id(Ln(0, 1, 1, 2, 2), 1), Id(Ln(0, 3, 3, 4, 4), 2), Id(Ln(0, 50, 50, 60, 60), 3),
                                 Id(Ln(0, 5, 5, 15, 5), 4)});
    TakeAll();
    ASSERT_EQ(V(CWorkList::data.pos.count[1]), 4);
    ASSERT_EQ(Drop(4), 1);
    std::vector<int32_t> kept;
    for (const LINE& l : PickFixture::Held<LINE>()) kept.push_back(int32_t{l.header.id});
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<int32_t>{3, 4}));
    EXPECT_EQ(CZemInfo::ms.state, 0);

    // With the state at 2 a press is refused with 0, and the two lines left stay selected.
    CZemInfo::ms.state = 2;
    EXPECT_EQ(take.RemoveBuffer(0, tagPOINT{1, 1}), 0);
    EXPECT_EQ(V(CWorkList::data.pos.count[1]), 2);
}

}  // namespace
