// Block copies between the two blocks, and block 2 grown for array copies.
#include <cstring>
#include <vector>

#include "drawing_fixture.h"

namespace {

using workset_internal::SlotRoom;

// The helpers below share the fixture's buffer. Give allocates and equips slots but leaves the
// record count at zero, so a test sets CWorkList::obj.num itself before it copies or grows.
class BlockCopyTest : public DrawingFixture {
protected:
    // Slots of the kinds asked, each given the room in both blocks.
    void Give(int kind, int n, const SlotRoom& room) {
        // Both blocks get the same number of slots and the same room, so a record written in one
        // fits the slot of the same index in the other. Placed blocks also get as many link slots;
        // those are allocated but not equipped.
        OBJ_NO no{};
        no.no[kind] = n;
        if (kind == kObjObject) no.no[kObjLink] = n;
        ASSERT_EQ(buffer.AllocateObjMemory(&no), 1);
        for (int b = 1; b <= 2; ++b) Equip(kind, b, n, room);
    }
    // The kind is known only at run time, so the array is walked in bytes by the kind's record
    // size. A failed assertion here leaves this helper, not the test that called it.
    static void Equip(int kind, int block, int n, const SlotRoom& room) {
        char* array = static_cast<char*>(block == 1 ? CWorkList::obj.blk1[kind] : CWorkList::obj.blk2[kind]);
        for (int i = 0; i < n; ++i)
            ASSERT_TRUE(workset_internal::Equip(kind, array + i * WorkObjRecordSize(kind), room));
    }
    // T has to be the record type of the kind, as the array is an untyped pointer. The index is
    // not checked, and the reference is good only until the block's array is replaced by a growth
    // or a release.
    template <typename T>
    static T& At(int kind, int block, long i) {
        return static_cast<T*>(block == 1 ? CWorkList::obj.blk1[kind] : CWorkList::obj.blk2[kind])[i];
    }
    // The question is asked by releasing: VirtualFree with size 0 and MEM_RELEASE succeeds only on
    // the base address of memory still reserved. A true answer therefore means the memory is gone
    // now, so a pointer can be asked about once, and not while the buffer still needs it. Null
    // counts as not live.
    static bool Live(const void* p) {
        return p != nullptr && VirtualFree(const_cast<void*>(p), 0, MEM_RELEASE) != FALSE;
    }
};

// Every kind across pages and the spill file, both ways: the target block
// becomes the source but for the figure ids it held (block 2's, the store
// indices of a take; block 1's own).
TEST_F(BlockCopyTest, SingleFiguresKeepTheTargetIds) {
    const long n = 250;  // three pages, more than the 200 block-1 records of a window
    for (int from = 1; from <= 2; ++from) {
        // The second direction needs freshly built blocks, because the first copy has already made
        // the two alike except for their ids.
        work.ClearBuffer();
        for (int kind = 0; kind < kWorkKinds; ++kind) ASSERT_EQ(Build(kind, n), 1) << kWorkKindName[kind];
        ASSERT_EQ(from == 1 ? buffer.Copy1blkTo2blk() : buffer.Copy2blkTo1blk(), 1);
        // The other block's number: 3 - 1 is 2 and 3 - 2 is 1. The arrays below are indexed from
        // 0, hence the further - 1.
        const int to = 3 - from;
        for (int kind = 0; kind < kWorkKinds; ++kind) {
            std::vector<std::vector<char>> blocks[2];
            ASSERT_TRUE(ReadAll(kind, &blocks[0], &blocks[1]));
            ASSERT_EQ(blocks[to - 1].size(), static_cast<size_t>(n));
            // The step of 83 samples records 0, 83, 166 and 249. With 100 records to a page that
            // touches each of the three pages, and 249 is the very last record.
            for (long j = 0; j < n; j += 83) {
                const std::vector<char> source = Record(kind, j, from);
                const std::vector<char> target = Record(kind, j, to);
                const std::vector<char>& got = blocks[to - 1][j];
                // The source block must come through the copy unchanged, id included.
                EXPECT_EQ(blocks[from - 1][j], source) << kWorkKindName[kind] << " " << j;
                // The id is the first four bytes of a figure record. Those must still be the
                // target's own, and everything from byte 4 on must be the source's.
                EXPECT_TRUE(std::equal(got.begin(), got.begin() + 4, target.begin())) << kWorkKindName[kind] << j;
                EXPECT_TRUE(std::equal(got.begin() + 4, got.end(), source.begin() + 4)) << kWorkKindName[kind] << j;
            }
        }
    }
}

// With no figures held the copy still reports success, and no kind gains a record.
TEST_F(BlockCopyTest, EmptyBufferCopiesNothingAndSucceeds) {
    EXPECT_EQ(buffer.Copy1blkTo2blk(), 1);
    for (int kind = 0; kind < kWorkKinds; ++kind) EXPECT_EQ(CountOf(kind), 0);
}

TEST_F(BlockCopyTest, HatchingArrivesInTheArraysOfBlockTwo) {
    SlotRoom room;
    room.hatch.points = 4;
    room.hatch.pattern_lines = 2;
    Give(kObjHatch, 1, room);
    HATCH& from = At<HATCH>(kObjHatch, 1, 0);
    from.head.pattern = 7;
    from.point_count = 3;
    for (int i = 0; i < 3; ++i) from.points[i] = Point(1, i, 2 * i);
    from.boundary_line_count = 2;
    from.boundary_lines[1] = Line(2, 1, 2, 3, 4);
    CWorkList::obj.num[kObjHatch] = 1;
    // Block 2's array address is noted before the copy. The points must be copied into that array;
    // taking over block 1's pointer would leave two slots sharing one array.
    const PTDT* keptPoints = At<HATCH>(kObjHatch, 2, 0).points;

    buffer.Copy1blkTo2blk();
    HATCH& to = At<HATCH>(kObjHatch, 2, 0);
    const PTDT* points = to.points;
    EXPECT_EQ(points, keptPoints);
    EXPECT_EQ(+to.head.pattern, 7);
    EXPECT_EQ(+to.point_count, 3);
    // Point i was written as (i, 2 * i), so the third one has y = 4. It is the last of the three
    // counted, in an array with room for four.
    EXPECT_EQ(+points[2].y, 4.0);
    EXPECT_EQ(+to.boundary_line_count, 2);
    EXPECT_EQ(+to.boundary_lines[1].y2, 4.0);
}

// A placed block's dimensions and hatchings go along with its counts, so
// that block 2 never claims records it does not hold.
TEST_F(BlockCopyTest, PlacedBlockCopiesAllItsParts) {
    // Room for a placed block is nested: first how many parts of each sort it has, then how long
    // the arrays inside those parts are, here three spline points and one hatching line.
    SlotRoom room;
    room.block.measure_count = 1;
    room.block.hatch_count = 1;
    room.block.spline_count = 1;
    room.block_spline_points = 3;
    room.block_hatch.lines = 1;
    Give(kObjObject, 1, room);
    OBJECT& from = At<OBJECT>(kObjObject, 1, 0);
    from.counts.measure_count = 1;
    from.measures[0].kind = 503;
    from.counts.hatch_count = 1;
    from.hatchings[0].line_count = 1;
    from.hatchings[0].lines[0] = Line(0, 0, 0, 8, 9);
    from.counts.spline_count = 1;
    from.splines[0].count = 3;
    from.splines[0].points[2] = DPT{6, 7};
    CWorkList::obj.num[kObjObject] = 1;
    // The two link records carry different numbers, 77 in block 2 and 5 in block 1, so a copy that
    // included links would show as 5 below.
    LINK& link = static_cast<LINK*>(CWorkList::obj.blk2[kObjLink])[0];
    link.head.reg_no = 77;  // block 2's link, which the copies leave alone
    CWorkList::obj.num[kObjLink] = 1;
    static_cast<LINK*>(CWorkList::obj.blk1[kObjLink])[0].head.reg_no = 5;

    buffer.Copy1blkTo2blk();
    OBJECT& to = At<OBJECT>(kObjObject, 2, 0);
    EXPECT_EQ(+to.measures[0].kind, 503);
    EXPECT_EQ(+to.hatchings[0].lines[0].y2, 9.0);
    EXPECT_EQ(+to.splines[0].points[2].y, 7.0);
    // The spline's points lie two levels down, and there too the copy must own its array, not
    // point at the source's.
    const DPT* mine = to.splines[0].points;
    const DPT* theirs = from.splines[0].points;
    EXPECT_NE(mine, theirs);
    EXPECT_EQ(+link.head.reg_no, 77);
}

struct BitmapCase {
    const char* name;
    WORD bits;
    long pixelBytes;
};

TEST_F(BlockCopyTest, BitmapPixelsByTheirRowStride) {
    // A bitmap row is padded to a multiple of 4 bytes, and the image is 10 pixels wide and 3 high.
    // At 24 bits a row needs 30 bytes, padded to 32, so 96 in all; at 8 bits 10 becomes 12, giving
    // 36; at 4 bits 5 becomes 8, giving 24; at 1 bit 2 becomes 4, giving 12.
    const BitmapCase cases[] = {{"24 bits", 24, 96}, {"8 bits", 8, 36}, {"4 bits", 4, 24}, {"1 bit", 1, 12}};
    for (const BitmapCase& c : cases) {
        SlotRoom room;
        room.pixel_bytes = 200;
        room.bytes = 8;
        Give(kObjBitmap, 1, room);
        BMPDATA& b2 = At<BMPDATA>(kObjBitmap, 2, 0);
        b2.info_header.biWidth = 10;
        b2.info_header.biHeight = 3;
        b2.info_header.biBitCount = c.bits;
        b2.info_header.biClrUsed = 2;
        b2.palette[1].rgbBlue = 9;
        // The whole room of 200 bytes is filled, more than the largest image uses, so the checks
        // below can see exactly where the copy stopped. For 24 bits, byte 95 must have arrived and
        // byte 96 must still be zero. That needs zeroed pixels in block 1 at the start of each
        // case.
        std::memset(b2.pixels, 0xAB, 200);
        CWorkList::obj.num[kObjBitmap] = 1;
        buffer.Copy2blkTo1blk();
        const BMPDATA& b1 = At<BMPDATA>(kObjBitmap, 1, 0);
        EXPECT_EQ(+b1.pixels[c.pixelBytes - 1], 0xAB) << c.name;
        EXPECT_EQ(+b1.pixels[c.pixelBytes], 0) << c.name;
        EXPECT_EQ(+b1.palette[1].rgbBlue, 9) << c.name;
    }
}

// ---- Growing block 2 ----

TEST_F(BlockCopyTest, GrowsOnlyBlockTwoAndCarriesItsRecords) {
    OBJ_NO no{};
    no.no[kObjWall] = 3;
    ASSERT_EQ(buffer.AllocateObjMemory(&no), 1);
    // The values 10, 11 and 12 mark the records, so that a lost or reordered one shows after the
    // growth.
    for (int i = 0; i < 3; ++i) At<WALL>(kObjWall, 2, i).line_count = 10 + i;
    CWorkList::obj.num[kObjWall] = 3;
    void* one = CWorkList::obj.blk1[kObjWall];

    OBJ_NO same{};
    same.no[kObjWall] = 3;
    void* two = CWorkList::obj.blk2[kObjWall];
    EXPECT_EQ(buffer.ExtendObjMemory(&same), 1);
    EXPECT_EQ(CWorkList::obj.blk2[kObjWall], two);  // not asked to grow

    // The numbers asked for are totals, not additions: with 3 wall slots present, asking for 9
    // gives 9. Steel has no array yet, so block 2 gets its first one with 5 slots while block 1
    // stays without.
    OBJ_NO want{};
    want.no[kObjWall] = 9;
    want.no[kObjSteel] = 5;  // none held
    EXPECT_EQ(buffer.ExtendObjMemory(&want), 1);
    EXPECT_EQ(Slots(kObjWall, 2), 9);
    EXPECT_EQ(Slots(kObjWall, 1), 3);
    EXPECT_EQ(CWorkList::obj.blk1[kObjWall], one);
    EXPECT_EQ(CWorkList::obj.num[kObjWall], 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(+At<WALL>(kObjWall, 2, i).line_count, 10 + i);
    // Slot 8 is the last of the new ones and must read as an empty record.
    EXPECT_EQ(+At<WALL>(kObjWall, 2, 8).line_count, 0);
    EXPECT_EQ(Slots(kObjSteel, 2), 5);
    EXPECT_EQ(Slots(kObjSteel, 1), 0);
}

TEST_F(BlockCopyTest, NewSlotsHaveRoomForEveryBlockOneRecord) {
    SlotRoom stairs;
    stairs.lines = 7;
    Give(kObjStair, 2, stairs);
    // The records use 4 and 7 lines. Each grown slot needs room for the larger, since a record may
    // later be copied to another index.
    At<STAIR>(kObjStair, 1, 0).line_count = 4;
    At<STAIR>(kObjStair, 1, 1).line_count = 7;
    At<STAIR>(kObjStair, 1, 1).lines[6] = Line(0, 0, 0, 5, 5);
    CWorkList::obj.num[kObjStair] = 2;

    OBJ_NO want{};
    want.no[kObjStair] = 6;
    buffer.ExtendObjMemory(&want);
    EXPECT_EQ(Room(kObjStair, 2).lines, 7);
    for (int i = 0; i < 6; ++i) {
        const LINE* lines = At<STAIR>(kObjStair, 2, i).lines;
        EXPECT_NE(lines, nullptr) << i;
    }
    // Any block-1 record copies into any new slot.
    CWorkList::obj.num[kObjStair] = 2;
    // Record 1 goes into slot 5, the last new one. Its seventh line, at index 6, arrives only if
    // that slot has room for the full 7.
    workset_internal::CopyContents(kObjStair, reinterpret_cast<const char*>(&At<STAIR>(kObjStair, 1, 1)),
                                   reinterpret_cast<char*>(&At<STAIR>(kObjStair, 2, 5)));
    EXPECT_EQ(+At<STAIR>(kObjStair, 2, 5).lines[6].x2, 5.0);
}

TEST_F(BlockCopyTest, GrownRoadSlotsHoldPolylinesWithVertices) {
    SlotRoom road;
    road.polylines = 3;
    road.poly_points = 20;
    Give(kObjRoad, 1, road);
    At<ROAD>(kObjRoad, 1, 0).polyline_count = 3;
    At<ROAD>(kObjRoad, 1, 0).polylines[2].count = 20;
    CWorkList::obj.num[kObjRoad] = 1;
    OBJ_NO want{};
    want.no[kObjRoad] = 4;
    buffer.ExtendObjMemory(&want);
    for (int i = 0; i < 4; ++i) {
        // Roads nest two deep: the slot owns polylines and each polyline owns vertices. The outer
        // pointer is asserted because the next line reads through it; index 2 is the polyline that
        // uses all 20 vertices.
        const POLY* polylines = At<ROAD>(kObjRoad, 2, i).polylines;
        ASSERT_NE(polylines, nullptr);
        const DPT* points = polylines[2].points;
        EXPECT_NE(points, nullptr);
    }
    EXPECT_EQ(Room(kObjRoad, 2).poly_points, 20);
}

TEST_F(BlockCopyTest, GrownArraysAreReleasedWhole) {
    SlotRoom bars;
    bars.items = 2;
    Give(kObjRebar, 2, bars);
    for (int i = 0; i < 2; ++i) At<RCBONE>(kObjRebar, 1, i).item_count = 2;
    CWorkList::obj.num[kObjRebar] = 2;
    // The address is taken before the growth, because afterwards the slot at this index belongs to
    // the new array.
    const void* oldItems = At<RCBONE>(kObjRebar, 2, 1).items;
    OBJ_NO want{};
    want.no[kObjRebar] = 4;
    buffer.ExtendObjMemory(&want);
    EXPECT_FALSE(Live(oldItems));  // the old block 2 went
    std::vector<const void*> items;
    for (int b = 1; b <= 2; ++b)
        for (int i = 0; i < Slots(kObjRebar, b); ++i) items.push_back(At<RCBONE>(kObjRebar, b, i).items);
    // Two slots of block 1 and four of block 2 make six item arrays. The blocks now differ in
    // size, so the release has to go by each block's own slots; the count of 4 set below is more
    // than block 1 has.
    ASSERT_EQ(items.size(), 6u);
    CWorkList::obj.num[kObjRebar] = 4;
    EXPECT_EQ(buffer.FreeObjMemory(), 1);
    for (const void* p : items) EXPECT_FALSE(Live(p));
}

TEST_F(BlockCopyTest, GrowthThatCannotGetMemoryKeepsBlockTwo) {
    // A kept array from an earlier command goes back before the growth
    // gives up.
    workset_internal::KeepOrFreeSlots(workset_internal::AllocateSlots(1, workset_internal::kKeptAtLeast),
                                      workset_internal::kKeptAtLeast);
    // This makes sure something is kept, so that the zero at the end shows it was given back.
    ASSERT_GT(workset_internal::KeptSlotBytes(), 0u);
    OBJ_NO no{};
    no.no[kObjFrame] = 1;
    ASSERT_EQ(buffer.AllocateObjMemory(&no), 1);
    CWorkList::obj.num[kObjFrame] = 1;
    void* two = CWorkList::obj.blk2[kObjFrame];
    OBJ_NO want{};
    want.no[kObjFrame] = INT32_MAX;
    // The call returns 1 even though the memory could not be had; the failure shows only through
    // ObjMemoryFailed. The old array must survive it, as it still holds the record.
    EXPECT_EQ(buffer.ExtendObjMemory(&want), 1);
    EXPECT_EQ(CWorkList::ObjMemoryFailed(), 1);
    EXPECT_EQ(CWorkList::obj.blk2[kObjFrame], two);
    EXPECT_EQ(workset_internal::KeptSlotBytes(), 0u);
}

// Block 2's pages from one command to the next: what a command wrote into
// its grown slots, wherever in the array, reads as zero when the next
// command's growth is handed the same pages.
TEST_F(BlockCopyTest, TheNextGrowthTakesBlockTwoBackAllZero) {
    // Anything kept by earlier tests is dropped first, so the array handed out the second time can
    // only be the one this test released.
    workset_internal::GiveBackKeptSlots();
    const long n = 600;  // a wall slot spans pages: the array holds thousands
    const size_t size = WorkObjRecordSize(kObjWall);
    const auto grow = [&] {
        OBJ_NO no{};
        no.no[kObjWall] = 1;
        ASSERT_EQ(buffer.AllocateObjMemory(&no), 1);
        CWorkList::obj.num[kObjWall] = 1;
        OBJ_NO want{};
        want.no[kObjWall] = static_cast<int32_t>(n);
        ASSERT_EQ(buffer.ExtendObjMemory(&want), 1);
        ASSERT_EQ(CWorkList::ObjMemoryFailed(), 0);
        CWorkList::obj.num[kObjWall] = static_cast<int32_t>(n);
    };
    grow();
    char* first = static_cast<char*>(CWorkList::obj.blk2[kObjWall]);
    // A head here, a whole slot there, the last byte of the array.
    for (long slot : {1L, 2L, 299L}) std::memset(first + slot * size, 0x5a, 16);
    std::memset(first + 400 * size, 0xa5, size);
    first[n * size - 1] = 1;
    ASSERT_EQ(buffer.FreeObjMemory(), 1);
    // At least the full 600 slots must have been kept, which shows the release did not unmap them.
    EXPECT_GE(workset_internal::KeptSlotBytes(), n * size);

    grow();
    const char* again = static_cast<const char*>(CWorkList::obj.blk2[kObjWall]);
    EXPECT_EQ(again, first);  // no fresh mapping
    long nonzero = 0;
    // The scan starts at slot 1, because slot 0 receives the record carried over by the growth.
    // Nonzero bytes are counted and checked once, not with an expectation per byte.
    for (long i = static_cast<long>(size); i < n * static_cast<long>(size); ++i) nonzero += again[i] != 0;
    EXPECT_EQ(nonzero, 0);
}

// How much is kept: an array smaller than the least kept or larger than
// the whole reserve goes back at once; a newer one pushes the oldest out,
// by bytes or by count; a growth takes the smallest that holds it.
TEST_F(BlockCopyTest, TheKeptArraysStayWithinTheirBound) {
    using workset_internal::kKeptAtLeast;
    using workset_internal::kKeptBytes;
    workset_internal::GiveBackKeptSlots();
    const auto map = [](size_t bytes) { return workset_internal::AllocateSlots(1, bytes); };
    // One size is a page below the least kept, the other a page above the whole reserve, so both
    // ends of the range are tried.
    for (size_t bytes : {kKeptAtLeast - 4096, kKeptBytes + 4096}) {
        void* array = map(bytes);
        workset_internal::KeepOrFreeSlots(array, bytes);
        EXPECT_EQ(workset_internal::KeptSlotBytes(), 0u);
        EXPECT_FALSE(Live(array));
    }
    std::vector<void*> least;
    // The loop gives one array more than may be kept. The bytes stay at the full number of arrays,
    // and the first one given is the one released.
    for (size_t i = 0; i <= workset_internal::kKeptArrays; ++i) {
        least.push_back(map(kKeptAtLeast));
        workset_internal::KeepOrFreeSlots(least.back(), kKeptAtLeast);
    }
    EXPECT_EQ(workset_internal::KeptSlotBytes(), workset_internal::kKeptArrays * kKeptAtLeast);
    EXPECT_FALSE(Live(least.front()));
    workset_internal::GiveBackKeptSlots();

    // Two big arrays come to kKeptBytes + 8192, so they cannot both stay. When the second arrives
    // the oldest goes, and that alone is enough: the small one stays.
    const size_t big = kKeptBytes / 2 + 4096, small = 2 * kKeptAtLeast;
    void* oldest = map(big);
    workset_internal::KeepOrFreeSlots(oldest, big);
    void* little = map(small);
    workset_internal::KeepOrFreeSlots(little, small);
    void* newest = map(big);
    workset_internal::KeepOrFreeSlots(newest, big);
    EXPECT_EQ(workset_internal::KeptSlotBytes(), big + small);
    EXPECT_FALSE(Live(oldest));

    // Two slots of 4096 bytes fit either kept array and the smaller is handed out. The next
    // request is larger than what remains and takes nothing, so the big array is still there for
    // the third.
    EXPECT_EQ(workset_internal::TakeKeptSlots(2, 4096), little);
    EXPECT_EQ(workset_internal::TakeKeptSlots(1, big + 1), nullptr);
    EXPECT_EQ(workset_internal::TakeKeptSlots(1, small + 1), newest);
    EXPECT_EQ(workset_internal::KeptSlotBytes(), 0u);
    // Arrays taken out belong to the caller. Asking whether they are live also releases them, so
    // the test leaves nothing mapped.
    for (void* taken : {little, newest}) EXPECT_TRUE(Live(taken));
}

}  // namespace
