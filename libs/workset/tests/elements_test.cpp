// The composite-element arrays in both blocks, their release, and the group
// of the buffer's data.
#include "PenSpec/PenSpec.h"
#include "platform/memory.h"
#include "work_fixture.h"

namespace {

// Checks how the buffer takes and gives back its arrays of composite elements, and which group
// number it reports for what it holds. The tests write straight into the static CWorkList::obj,
// where both blocks of a kind share one count, hang VirtualAlloc memory on the slots, call a
// release and then probe the old pointers. Slots have to be allocated before one is written, and
// the pointers are kept aside because the release takes the slots away. The group tests add one
// slot per kind and a known pen group.
class WorkElementTest : public WorkFixture {
protected:
    // Fresh pages from VirtualAlloc are zero, so nested records taken this way start with null
    // pointers and zero counts.
    template <typename T>
    static T* Take(long n) {
        return static_cast<T*>(VirtualAlloc(nullptr, n * sizeof(T), MEM_COMMIT, PAGE_READWRITE));
    }
    // An attached array of the buffer's that is still live would be freed
    // here (TRUE); a released one is refused.
    static bool Live(void* p) { return p != nullptr && VirtualFree(p, 0, MEM_RELEASE) != FALSE; }

    static OBJ_NO Slots(int n) {
        OBJ_NO no{};
        for (int32_t& k : no.no) k = n;
        return no;
    }
    // T has to be the record type of the kind, since the block pointer is cast without a check,
    // and i has to lie below the allocated slots.
    template <typename T>
    static T& At(int kind, int block, long i) {
        return static_cast<T*>(block == 1 ? CWorkList::obj.blk1[kind]
                                          : CWorkList::obj.blk2[kind])[i];
    }
};

TEST_F(WorkElementTest, AllocatesZeroFilledSlotsInBothBlocks) {
    OBJ_NO no{};
    no.no[kObjStair] = 2;
    no.no[kObjHatch] = 4;
    ASSERT_EQ(work.AllocateObjMemory(&no), 1);
    EXPECT_NE(CWorkList::obj.blk1[kObjStair], CWorkList::obj.blk2[kObjStair]);
    EXPECT_EQ(At<STAIR>(kObjStair, 2, 1).lines, nullptr);
    EXPECT_EQ(CWorkList::obj.num[kObjStair], 0);
    EXPECT_EQ(CWorkList::obj.blk1[kObjWall], nullptr);
    EXPECT_EQ(TestWork::SlotsOf(kObjHatch, 2), 4);
    EXPECT_EQ(work.FreeObjMemory(), 1);
    // The first release leaves nothing held, and a release with nothing held answers 0.
    EXPECT_EQ(work.FreeObjMemory(), 0);

    OBJ_NO none{};
    ASSERT_EQ(work.AllocateObjMemory(&none), 1);
    EXPECT_EQ(work.FreeObjMemory(), 1);  // held, though empty
}

// Every attached array of every kind, in both blocks, goes back with the
// release, counted slots and uncounted ones alike.
TEST_F(WorkElementTest, ReleaseReturnsEveryAttachedArrayOfBothBlocks) {
    OBJ_NO no = Slots(2);
    ASSERT_EQ(work.AllocateObjMemory(&no), 1);
    std::vector<void*> attached;
    auto keep = [&](auto* p) {
        attached.push_back(p);
        return p;
    };
    for (int block = 1; block <= 2; ++block) {
        for (long i = 0; i < 2; ++i) {
            // Each pass attaches 24 arrays, so two blocks of two slots give 96 pointers to probe.
            At<STAIR>(kObjStair, block, i).lines = keep(Take<LINE>(1));
            At<STAIR>(kObjStair, block, i).circles = keep(Take<CIRL>(1));
            At<KUTAI>(kObjKutai, block, i).frames[1].lines = keep(Take<LINE>(2));
            At<MTEXT>(kObjMtext, block, i).text = keep(Take<char>(10));
            At<BMPDATA>(kObjBitmap, block, i).pixels = keep(Take<uint8_t>(64));
            At<POLY>(kObjPoly, block, i).points = keep(Take<DPT>(3));
            At<SPLN>(kObjSpline, block, i).points = keep(Take<DPT>(3));
            At<LABEL>(kObjLabel, block, i).leader_points = keep(Take<DPT>(2));
            At<BALLOON>(kObjBalloon, block, i).leader_points = keep(Take<DPT>(2));
            At<CONTOUR>(kObjContour, block, i).vertices = keep(Take<CONTOUR_VERTEX>(2));
            At<SURVEY>(kObjSurvey, block, i).figures = keep(Take<SRV_FIG>(1));
            At<SECTION>(kObjSection, block, i).blocks[9].texts = keep(Take<S_WORD>(1));
            At<RCBONE>(kObjRebar, block, i).items = keep(Take<RCB_ITEM>(1));
            At<CLOSOID>(kObjClosoid, block, i).points = keep(Take<DPT>(4));
            ROAD& road = At<ROAD>(kObjRoad, block, i);
            // The points can be reached only through the polyline record, so they have to go back
            // before the polylines do. The same holds for the hatching and spline of an object and
            // the heads of a link.
            road.polyline_count = 1;
            road.polylines = keep(Take<POLY>(1));
            road.polylines[0].points = keep(Take<DPT>(2));
            HATCH& hatch = At<HATCH>(kObjHatch, block, i);
            hatch.boundary_lines = keep(Take<LINE>(1));
            hatch.ellipses = keep(Take<DAEN>(1));
            OBJECT& placed = At<OBJECT>(kObjObject, block, i);
            placed.counts.hatch_count = 1;
            placed.hatchings = keep(Take<HATCH>(1));
            placed.hatchings[0].points = keep(Take<PTDT>(1));
            placed.counts.spline_count = 1;
            placed.splines = keep(Take<SPLN>(1));
            placed.splines[0].points = keep(Take<DPT>(2));
            LINK& link = At<LINK>(kObjLink, block, i);
            link.level_count = 1;
            link.levels = keep(Take<NEST_LEVEL>(1));
            link.levels[0].heads = keep(Take<OBJ_PARAM>(1));
        }
    }
    // One element counted per kind; the second slot is equipped but uncounted.
    for (int k = 0; k < kObjKinds; ++k) CWorkList::obj.num[k] = 1;
    EXPECT_EQ(work.FreeObjMemory(), 1);
    // Live frees whatever is still there, so a pointer can be probed once only, and an array the
    // release missed is given back here as well as reported.
    for (size_t a = 0; a < attached.size(); ++a) EXPECT_FALSE(Live(attached[a])) << a;
    for (int k = 0; k < kObjKinds; ++k) {
        EXPECT_EQ(CWorkList::obj.num[k], 0);
        EXPECT_EQ(CWorkList::obj.blk1[k], nullptr);
    }
}

TEST_F(WorkElementTest, SingleReleasesFollowTheirCounts) {
    OBJ_NO no{};
    no.no[kObjStair] = 3;
    no.no[kObjHatch] = 4;
    ASSERT_EQ(work.AllocateObjMemory(&no), 1);
    EXPECT_EQ(work.ReleaseStaMemory(), 1);  // nothing counted: the arrays stay
    EXPECT_TRUE(TestWork::SlotsOf(kObjStair, 1) == 3);
    // With a count of 0 the two calls answer differently, 1 for stairs and 0 for hatchings, yet
    // both leave the slots allocated.
    EXPECT_EQ(work.ReleaseHchMemory(), 0);  // no hatching in use
    EXPECT_EQ(TestWork::SlotsOf(kObjHatch, 1), 4);

    LINE* lines = Take<LINE>(1);
    // The array hangs on the last of three slots, and in block 2, so a release that stopped early
    // or covered block 1 alone would leave it live. The count is raised to 3 to take that slot in.
    At<STAIR>(kObjStair, 2, 2).lines = lines;
    CWorkList::obj.num[kObjStair] = 3;
    EXPECT_EQ(work.ReleaseStaMemory(), 1);
    EXPECT_EQ(CWorkList::obj.num[kObjStair], 0);
    EXPECT_FALSE(Live(lines));
    EXPECT_EQ(TestWork::SlotsOf(kObjStair, 1), 0);
    EXPECT_EQ(work.FreeObjMemory(), 1);
}

TEST_F(WorkElementTest, NestedPairsOfTheSizingAreAllReleased) {
    OBJ_NO no{};
    no.no[kObjLink] = 1;
    ASSERT_EQ(work.AllocateObjMemory(&no), 1);
    std::vector<void*> heads;
    for (int block = 1; block <= 2; ++block) {
        LINK& link = At<LINK>(kObjLink, block, 0);
        link.level_count = 1;  // what the link says; the sizing gave three
        link.levels = Take<NEST_LEVEL>(3);
        for (int j = 0; j < 3; ++j) heads.push_back(link.levels[j].heads = Take<OBJ_PARAM>(1));
    }
    // The release goes by these three levels and not by the link's own count of 1, which would
    // leave two heads live in each block, four of the six.
    TestWork::no_nest = 3;
    EXPECT_EQ(work.ReleaseObjMemory(), 1);
    for (void* p : heads) EXPECT_FALSE(Live(p));
    EXPECT_EQ(CWorkList::obj.blk1[kObjLink], nullptr);
    EXPECT_EQ(work.FreeObjMemory(), 1);
}

// The failure of one kind has to undo the rest: the two walls are not kept, all pointers of both
// blocks end null, and FreeObjMemory finds nothing to release. A negative count is refused the
// same way.
TEST_F(WorkElementTest, AllocationFailureIsReportedAndHoldsNothing) {
    OBJ_NO no{};
    no.no[kObjWall] = 2;
    no.no[kObjFrame] = INT32_MAX;  // far beyond any memory
    EXPECT_EQ(work.AllocateObjMemory(&no), 0);
    for (int k = 0; k < kObjKinds; ++k) {
        EXPECT_EQ(CWorkList::obj.blk1[k], nullptr);
        EXPECT_EQ(CWorkList::obj.blk2[k], nullptr);
    }
    EXPECT_EQ(work.FreeObjMemory(), 0);
    no.no[kObjFrame] = -1;
    EXPECT_EQ(work.AllocateObjMemory(&no), 0);
    EXPECT_EQ(work.FreeObjMemory(), 0);
}

// ---- The group of the buffer's data ----

struct GroupCase {
    const char* name;
    void (*fill)(WorkElementTest*);
    int group;
};

// Fills slot 0 of block 1 with known group numbers. The pen's 7 differs from the numbers given to
// figures and elements, so an answer of 7 means that nothing in the buffer decided.
class WorkGroupTest : public WorkElementTest {
protected:
    void SetUp() override {
        WorkElementTest::SetUp();
        CPenSpec::hfig.group = 7;
        OBJ_NO no = Slots(1);
        ASSERT_EQ(work.AllocateObjMemory(&no), 1);
    }
    void TearDown() override {
        CPenSpec::hfig.group = 0;
        WorkElementTest::TearDown();
    }
    void Figure(int kind, int16_t group) {
        std::memset(Entry(kind, 0), 0, kWorkRecordSize[kind]);
        if (kind == 4) {
            CWorkList::data.word[0].header.group = group;
        } else {
            // Points, lines, circles and ellipses all begin with H_FIG.
            reinterpret_cast<PTDT*>(Entry(kind, 0))->header.group = group;
        }
        CWorkList::data.pos.count[kind] = 1;
        ASSERT_EQ(work.RecordMemoryFile(), 1);
    }
    // The first line's group is written even when lines is 0, which leaves a value in a slot the
    // count does not cover.
    void Wall(int16_t lineGroup, int16_t circleGroup, int lines) {
        WALL& wall = At<WALL>(kObjWall, 1, 0);
        wall.line_count = lines;
        wall.circle_count = 1;
        wall.lines[0].header.group = lineGroup;
        wall.circles[0].header.group = circleGroup;
        CWorkList::obj.num[kObjWall] = 1;
    }
    void Road(int16_t group) {
        At<ROAD>(kObjRoad, 1, 0).head.header.group = group;
        CWorkList::obj.num[kObjRoad] = 1;
    }
    void Bitmap(int16_t group) {
        At<BMPDATA>(kObjBitmap, 1, 0).header.group = group;
        CWorkList::obj.num[kObjBitmap] = 1;
    }
};

// Nothing is cleared between the steps, so each answer shows which of the kinds present wins. The
// bitmap is added after the road and still loses: the order of the kinds decides, not the order of
// filling.
TEST_F(WorkGroupTest, LaterKindsOverrideEarlierOnes) {
    EXPECT_EQ(work.GetSelectedGroup(), 7);  // empty: the current pen's
    Figure(4, 4);
    EXPECT_EQ(work.GetSelectedGroup(), 4);  // texts only
    Figure(0, 2);
    EXPECT_EQ(work.GetSelectedGroup(), 2);  // points come first
    Wall(3, 9, 2);
    EXPECT_EQ(work.GetSelectedGroup(), 3);
    Road(5);
    EXPECT_EQ(work.GetSelectedGroup(), 5);
    Bitmap(6);
    EXPECT_EQ(work.GetSelectedGroup(), 5);  // roads come last
}

TEST_F(WorkGroupTest, WallWithoutLinesAnswersItsFirstCircle) {
    // lines[0] holds 3, but the line count of 0 rules it out.
    Wall(3, 9, 0);
    EXPECT_EQ(work.GetSelectedGroup(), 9);
}

TEST_F(WorkGroupTest, InsertionLinksAreNotConsulted) {
    At<LINK>(kObjLink, 1, 0).head.group = 11;
    CWorkList::obj.num[kObjLink] = 1;
    EXPECT_EQ(work.GetSelectedGroup(), 7);
}

}  // namespace
