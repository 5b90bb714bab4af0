// Sizing the element arrays for a rectangle: the crossing and the outside
// counts, the room of the slots, and the drawing left untouched.
#include <cctype>
#include <memory>
#include <string>

#include "drawing_fixture.h"

namespace {

// Registers small drawings, sizes the element arrays for a rectangle and checks how many slots
// each kind gets, how much room a slot has and that the drawing's records are not altered.
// AllocateObjMemory does the crossing sizing and AllocateObjMemory2 the outside one; both leave
// their result in shared static state, which Slots and Room read, so a result must be read before
// the next sizing. Records point into local vectors, which have to outlive the sizing call. The
// parameterised tests at the end examine the addresses and sizes of the attached arrays
// themselves.
class SizeRectTest : public DrawingFixture {
protected:
    // Counts of one kind by the crossing and by the outside sizing.
    std::pair<int, int> Counts(int kind, DPT a, DPT b) {
        // The corners come by value, so the sizing gets writable copies of the constant lo and hi.
        // The first count is taken before the second call, which releases the arrays it is read
        // from.
        buffer.AllocateObjMemory(&a, &b);
        const int crossing = Slots(kind);
        buffer.AllocateObjMemory2(&a, &b);
        return {crossing, Slots(kind)};
    }
    const DPT lo{0, 0};
    const DPT hi{10, 10};
};

struct WallCase {
    const char* name;
    WALL wall;
    int crossing;
    // 0 as soon as one figure lies wholly inside, even beside others outside; a wall without
    // figures counts as outside.
    int outside;
};

TEST_F(SizeRectTest, WallsByCrossingAndOutsideTests) {
    // The line from (5, 5) to (15, 5) scores in both columns: it touches the rectangle but does
    // not lie wholly in it.
    const WallCase cases[] = {
        {"crosses the edge", Wall({Line(0, 5, 5, 15, 5)}), 1, 1},
        {"wholly inside", Wall({Line(0, 2, 2, 8, 8)}), 1, 0},
        {"wholly outside", Wall({Line(0, 20, 20, 30, 30)}), 0, 1},
        {"no figures", Wall({}), 0, 1},
        {"circle inside after a line outside", Wall({Line(0, 20, 20, 30, 30)}, {Circle(0, 5, 5, 1)}), 1, 0},
        {"two figures inside count once", Wall({Line(0, 1, 1, 2, 2), Line(0, 3, 3, 4, 4)}), 1, 0},
    };
    for (const WallCase& c : cases) {
        std::vector<WALL> walls{c.wall};
        Use<CWallList>(walls);
        EXPECT_EQ(Counts(kObjWall, lo, hi), std::make_pair(c.crossing, c.outside)) << c.name;
        // The corners may come in either order, so the same counts are expected from (10, 10) to
        // (0, 0).
        EXPECT_EQ(Counts(kObjWall, hi, lo), std::make_pair(c.crossing, c.outside)) << c.name << ", corners swapped";
    }
}

TEST_F(SizeRectTest, GroupsLayersAndFilterDoNotMatterButAnglesDo) {
    // The first wall lies on this inactive group and hidden layer and is still counted; a click,
    // by contrast, skips figures of inactive groups.
    CZemInfo::_tbl->group[1].flags = 0;  // not active
    CZemInfo::_tbl->layer[1].state = 0;  // hidden
    // A quarter turn maps (x, y) to (-y, x). The third wall's (1, -5) becomes (5, 1) and enters
    // the square, while the second stays outside, so two walls count.
    CZemInfo::_tbl->group[2].angle = M_PI / 2;
    std::vector<WALL> walls{Wall({Line(1, 1, 1, 2, 2, 1)}),
                            Wall({Line(2, 1, 20, 2, 20)}),    // turned: x -20, y 1..2
                            Wall({Line(2, 1, -5, 2, -5)})};   // turned: x 5, y 1..2
    Use<CWallList>(walls);
    EXPECT_EQ(Counts(kObjWall, lo, hi).first, 2);
    const LINE kept = walls[1].lines[0];
    EXPECT_EQ(std::memcmp(&kept, &walls[1].lines[0], sizeof(LINE)), 0);
}

TEST_F(SizeRectTest, SignCountedByItsText) {
    SIGN sign{};
    sign.counts.line_count = 1;
    // The line lies far outside, so the sign can only be counted through its text at (4, 4).
    sign.lines[0] = Line(0, 50, 50, 60, 60);
    sign.counts.text_count = 1;
    sign.texts[0] = TextItem(0, 4, 4, 2, 1);
    std::vector<SIGN> signs{sign};
    Use<CSignList>(signs);
    EXPECT_EQ(Counts(kObjSign, lo, hi).first, 1);
}

TEST_F(SizeRectTest, FilledHatchingByAnEdgeOfItsPolygon) {
    // No corner lies in the square, but the edge from (-5, 5) to (15, 5) runs right through it.
    std::vector<PTDT> corners{Point(0, -5, 5), Point(0, 15, 5), Point(0, 15, 20), Point(0, -5, 20)};
    HATCH filled{};
    filled.head.pattern = kHatchSolidFill;
    filled.point_count = static_cast<int32_t>(corners.size());
    filled.points = corners.data();
    // Shares the corner array with the filled one, so the pattern alone makes the difference
    // between the two.
    HATCH plain = filled;
    plain.head.pattern = 1;
    std::vector<HATCH> hatchings{filled, plain};
    Use<CHatchingList>(hatchings);
    EXPECT_EQ(Counts(kObjHatch, lo, hi).first, 1);  // the plain one's points all lie outside
}

struct SplineCase {
    const char* name;
    std::vector<DPT> points;
    int crossing;
    // The reverse of the walls: the outside sizing gives a slot to the spline lying wholly inside,
    // and none to one that crosses or lies outside.
    int outside;
};

TEST_F(SizeRectTest, RecordsTestedWhole) {
    const SplineCase cases[] = {
        {"inside", {{1, 1}, {2, 5}, {3, 1}}, 1, 1},
        {"crossing", {{1, 1}, {20, 5}, {3, 1}}, 1, 0},
        {"outside", {{21, 21}, {22, 25}, {23, 21}}, 0, 0},
    };
    for (const SplineCase& c : cases) {
        // A copy, because the case is constant while the record needs a pointer to writable
        // points. It must live until both sizings are done.
        std::vector<DPT> points = c.points;
        SPLN s{};
        s.count = static_cast<int32_t>(points.size());
        s.points = points.data();
        std::vector<SPLN> splines{s};
        Use<CSplineList>(splines);
        EXPECT_EQ(Counts(kObjSpline, lo, hi), std::make_pair(c.crossing, c.outside)) << c.name;
    }
}

// A polyline of one vertex has no segment: the inside taking takes it, so
// the crossing sizing, which also serves that taking, gives it a slot.
TEST_F(SizeRectTest, RecordWithoutSegmentsHasASlotForTheInsideTaking) {
    // The lone vertex lies inside, and both sizings are expected to give the polyline a slot.
    DPT vertex{5, 5};
    POLY p{};
    p.count = 1;
    p.points = &vertex;
    std::vector<POLY> polylines{p};
    Use<CPolyList>(polylines);
    EXPECT_EQ(Counts(kObjPoly, lo, hi), std::make_pair(1, 1));
}

TEST_F(SizeRectTest, SlotsHaveRoomForTheLargestElementOfTheDrawing) {
    std::vector<DPT> small(3, DPT{5, 5});
    // These points lie outside the rectangle, so this spline gets no slot, yet its 40 points set
    // the room of the one slot the smaller spline gets.
    std::vector<DPT> large(40, DPT{50, 50});
    SPLN a{};
    a.count = 3;
    a.points = small.data();
    SPLN b = a;
    b.count = 40;
    b.points = large.data();
    std::vector<SPLN> splines{a, b};
    Use<CSplineList>(splines);

    // A body whose finish outline holds more lines than the rest.
    std::vector<LINE> many(7, Line(0, 50, 50, 60, 60));
    KUTAI body{};
    body.line_count = 1;
    // This line brings the body into the rectangle. The seven lines of the outline lie outside and
    // matter for the room alone.
    body.lines[0] = Line(0, 1, 1, 2, 2);
    body.frames[1].line_count = 7;
    body.frames[1].lines = many.data();
    std::vector<KUTAI> bodies{body};
    Use<CKutaiList>(bodies);

    // The road with most polylines lies outside; the selected one has one.
    std::vector<DPT> vertices(5, DPT{1, 1});
    std::vector<POLY> parts(3);
    for (POLY& part : parts) {
        part.count = 5;
        part.points = vertices.data();
    }
    std::vector<ROAD_STATION> stations(2);
    stations[0].tick_start = DPT{1, 1};
    stations[0].tick_end = DPT{2, 2};
    stations[0].label = TextItem(0, 3, 3, 1, 1);
    stations[1].tick_start = DPT{90, 90};
    stations[1].tick_end = DPT{91, 91};
    stations[1].label = TextItem(0, 95, 95, 1, 1);
    ROAD near{};
    near.head.station_count = 1;
    near.stations = &stations[0];
    // Just the first of the three parts belongs to this road, so room for three in its slot can
    // only come from the far road.
    near.polyline_count = 1;
    near.polylines = parts.data();
    ROAD far{};
    far.head.station_count = 1;
    far.stations = &stations[1];
    far.polyline_count = 3;
    std::vector<DPT> away(5, DPT{90, 90});
    std::vector<POLY> farParts(3);
    for (POLY& part : farParts) {
        part.count = 5;
        part.points = away.data();
    }
    far.polylines = farParts.data();
    std::vector<ROAD> roads{near, far};
    Use<CRouteList>(roads);

    // The cast is needed because the parameters are not const. Writing through them would be
    // undefined, since lo and hi are constant objects.
    buffer.AllocateObjMemory(const_cast<DPT*>(&lo), const_cast<DPT*>(&hi));
    EXPECT_EQ(Slots(kObjSpline), 1);
    EXPECT_EQ(Room(kObjSpline, 2).points, 40);
    EXPECT_EQ(Room(kObjKutai).lines, 7);
    EXPECT_EQ(Slots(kObjRoad), 1);
    ROAD& slot = static_cast<ROAD*>(CWorkList::obj.blk1[kObjRoad])[0];
    // The selected road has one polyline, but all three places of the slot need a points array, as
    // the largest road has three.
    for (int i = 0; i < 3; ++i) {
        const DPT* points = slot.polylines[i].points;
        EXPECT_NE(points, nullptr) << i;
    }
    EXPECT_EQ(Room(kObjRoad).poly_points, 5);
    // Sizing reserves slots without filling them, so the count of held elements stays 0.
    EXPECT_EQ(CWorkList::obj.num[kObjSpline], 0);
}

TEST_F(SizeRectTest, EmptyDrawingHoldsNothing) {
    buffer.AllocateObjMemory(const_cast<DPT*>(&lo), const_cast<DPT*>(&hi));
    for (int k = 0; k < kObjKinds; ++k) {
        EXPECT_EQ(CWorkList::obj.blk1[k], nullptr) << k;
        EXPECT_EQ(CWorkList::obj.blk2[k], nullptr) << k;
    }
    // The nesting depth never drops below 1 here, even with no link in the drawing.
    EXPECT_EQ(SizingWork::no_nest, 1);
    EXPECT_EQ(CWorkList::ObjMemoryFailed(), 0);
    EXPECT_EQ(buffer.FreeObjMemory(), 0);  // nothing was held
}

// A placed block whose hatching lies in a turned group: tested on a turned
// copy, the drawing's record keeps every bit.
TEST_F(SizeRectTest, PlacedBlockHatchingIsTurnedOnACopy) {
    // Turned by 2.9 the edge lies in the square; as drawn it lies far off.
    const double angle = 2.9;
    CZemInfo::_tbl->group[3].angle = angle;
    // Turns a point by -angle, so that the group's own turn brings it back: (1.3, 2.7) is stored
    // as about (-0.62, -2.93), outside the square.
    auto drawn = [&](double x, double y) {
        return DPT{std::cos(-angle) * x - std::sin(-angle) * y, std::sin(-angle) * x + std::cos(-angle) * y};
    };
    const DPT s = drawn(1.3, 2.7);
    const DPT e = drawn(3.1, 4.9);
    // Both placed blocks use this one edge. Turned in place and left so, it would be turned twice
    // for the second block and miss the square, giving one slot instead of two.
    std::vector<LINE> edges{Line(3, s.x, s.y, e.x, e.y)};
    HATCH h{};
    h.line_count = 1;
    h.lines = edges.data();
    std::vector<HATCH> hatchings{h};
    OBJECT placed{};
    placed.counts.hatch_count = 1;
    placed.hatchings = hatchings.data();
    std::vector<OBJECT> blocks{placed, placed};
    std::vector<NEST_LEVEL> levels(3);
    std::vector<LINK> links(2);
    // The first link has no levels and this one has three, the last with four heads. The sizing
    // takes the maxima, so no_nest becomes 3 and the room for heads 4.
    links[1].level_count = 3;
    links[1].levels = levels.data();
    levels[2].head_count = 4;
    UseBlocks(blocks, links);

    // Taken before the sizing and compared bit by bit, since turning an edge there and back would
    // not be sure to restore its exact values.
    const LINE before = edges[0];
    const DPT a{0, 0};
    const DPT b{10, 10};
    buffer.AllocateObjMemory(const_cast<DPT*>(&a), const_cast<DPT*>(&b));
    EXPECT_EQ(std::memcmp(&before, &edges[0], sizeof(LINE)), 0);
    EXPECT_EQ(Slots(kObjObject), 2);
    EXPECT_EQ(Slots(kObjLink), 2);    // links follow the placed blocks
    EXPECT_EQ(CWorkList::obj.num[kObjLink], 0);
    EXPECT_EQ(SizingWork::no_nest, 3);
    EXPECT_EQ(Room(kObjLink).heads, 4);
    EXPECT_EQ(SizingWork::no_object, 2);
    // The second slot and its last level are looked at, so room given to just the first slot or
    // the first level would not be enough.
    LINK& slot = static_cast<LINK*>(CWorkList::obj.blk2[kObjLink])[1];
    const OBJ_PARAM* heads = slot.levels[2].heads;
    EXPECT_NE(heads, nullptr);
}

TEST_F(SizeRectTest, EachCallReleasesTheArraysOfTheLast) {
    // The wall lies wholly inside, so the outside sizing gives it no slot. No new wall array is
    // made that could take over the old address.
    std::vector<WALL> walls{Wall({Line(0, 1, 1, 2, 2)})};
    Use<CWallList>(walls);
    buffer.AllocateObjMemory(const_cast<DPT*>(&lo), const_cast<DPT*>(&hi));
    void* first = CWorkList::obj.blk1[kObjWall];
    ASSERT_NE(first, nullptr);
    buffer.AllocateObjMemory2(const_cast<DPT*>(&lo), const_cast<DPT*>(&hi));
    // VirtualFree fails on a base address that has already been released, which shows that the
    // second sizing gave the first array back.
    EXPECT_EQ(VirtualFree(first, 0, MEM_RELEASE), FALSE);  // already returned
    EXPECT_EQ(CWorkList::obj.blk1[kObjWall], nullptr);
}

}  // namespace

namespace {

// Declared ahead because RoomCase names the class in a function pointer, while the class itself
// needs RoomCase as its parameter type.
class SlotRoomTest;

// What a case's records point into, held until the case ends.
using Kept = std::vector<std::shared_ptr<void>>;
// Moves the items into a vector on the heap and returns a reference to it. The reference stays
// valid while kept lives, even when kept grows, because only the shared pointers move then. The
// pointer to void still destroys the vector with its right type.
template <typename T>
std::vector<T>& Keep(Kept* kept, std::vector<T> items) {
    auto held = std::make_shared<std::vector<T>>(std::move(items));
    kept->push_back(held);
    return *held;
}

// Records of one kind whose attached arrays differ widely, all in the
// rectangle: every slot has room for the largest, and the arrays of a
// block's slots are cut from one allocation of the block's, as large as
// the slots times the largest record's own arrays, with their rounding.
struct RoomCase {
    // Also becomes the test's name once everything but letters and digits is dropped, so names
    // must still differ after that.
    const char* name;
    int kind;
    // Covers all levels of nesting, without rounding; 0 says that the kind has no attached arrays
    // and no attached block is expected.
    long ownBytes;  // the attached arrays of the largest record
    void (*install)(SlotRoomTest& test, Kept* kept);
    // Must list every attached array of the slot, as the number returned also sets how much
    // rounding the test allows.
    std::vector<const void*> (*arrays)(const char* slot);  // a slot's attached arrays
};

class SlotRoomTest : public SizeRectTest, public ::testing::WithParamInterface<RoomCase> {
public:
    template <typename List, typename T>
    void UseList(std::vector<T>& records) {
        Use<List>(records);
    }
    // Public, like UseList, because the installing lambdas in the table are not members of the
    // class.
    void UseBlockList(std::vector<OBJECT>& blocks, std::vector<LINK>& links) { UseBlocks(blocks, links); }
};

constexpr long kManyLines = 3000;
constexpr long kManyVertices = 10000;
constexpr long kPairs = 40;
constexpr long kHeads = 30;

// The lambdas capture nothing, as they have to convert to plain function pointers; the test object
// and the store for the records are therefore passed in.
const RoomCase kRoomCases[] = {
    {"stairs of 1 and 3000 lines", kObjStair, kManyLines * static_cast<long>(sizeof(LINE)),
     [](SlotRoomTest& t, Kept* kept) {
         std::vector<LINE>& few = Keep(kept, std::vector<LINE>(1, Line(0, 1, 1, 2, 2)));
         std::vector<LINE>& many = Keep(kept, std::vector<LINE>(kManyLines, Line(0, 1, 1, 2, 2)));
         std::vector<STAIR>& stairs = Keep(kept, std::vector<STAIR>(50));
         for (STAIR& s : stairs) {
             s.line_count = 1;
             s.lines = few.data();
         }
         // One stair in 50 needs 3000 lines, and the expected bytes are still 50 times that,
         // because each slot must be able to take the largest stair.
         stairs[7].line_count = kManyLines;
         stairs[7].lines = many.data();
         t.UseList<CStairList>(stairs);
     },
     [](const char* slot) { return std::vector<const void*>{reinterpret_cast<const STAIR*>(slot)->lines}; }},
    {"polylines of 2 and 10000 vertices", kObjPoly, kManyVertices * static_cast<long>(sizeof(DPT)),
     [](SlotRoomTest& t, Kept* kept) {
         std::vector<DPT>& few = Keep(kept, std::vector<DPT>{{1, 1}, {2, 2}});
         std::vector<DPT>& many = Keep(kept, std::vector<DPT>(kManyVertices, DPT{3, 3}));
         std::vector<POLY>& polylines = Keep(kept, std::vector<POLY>(30));
         for (POLY& p : polylines) {
             p.count = 2;
             p.points = few.data();
         }
         // The largest is the last record, so the maximum is right only if the whole list has been
         // looked at.
         polylines[29].count = kManyVertices;
         polylines[29].points = many.data();
         t.UseList<CPolyList>(polylines);
     },
     [](const char* slot) { return std::vector<const void*>{reinterpret_cast<const POLY*>(slot)->points}; }},
    {"links of one pair and one of 40 pairs of 30 heads", kObjLink,
     kPairs * static_cast<long>(sizeof(NEST_LEVEL) + kHeads * sizeof(OBJ_PARAM)),
     [](SlotRoomTest& t, Kept* kept) {
         std::vector<LINE>& figure = Keep(kept, std::vector<LINE>(1, Line(0, 1, 1, 2, 2)));
         std::vector<OBJ_PARAM>& heads = Keep(kept, std::vector<OBJ_PARAM>(kHeads));
         std::vector<NEST_LEVEL>& one = Keep(kept, std::vector<NEST_LEVEL>(1));
         one[0].head_count = 1;
         one[0].heads = heads.data();
         // All 40 levels share one array of 30 heads in the drawing, but a slot needs separate
         // room for each: 40 level records and 1200 heads.
         std::vector<NEST_LEVEL>& deep = Keep(kept, std::vector<NEST_LEVEL>(kPairs));
         for (NEST_LEVEL& level : deep) {
             level.head_count = kHeads;
             level.heads = heads.data();
         }
         std::vector<OBJECT>& blocks = Keep(kept, std::vector<OBJECT>(200));
         std::vector<LINK>& links = Keep(kept, std::vector<LINK>(200));
         for (size_t i = 0; i < blocks.size(); ++i) {
             blocks[i].head.obj_no = static_cast<int32_t>(i + 1);
             // One line inside the rectangle selects every block, and the links follow their
             // blocks, so all 200 links get slots.
             blocks[i].counts.line_count = 1;
             blocks[i].lines = figure.data();
             links[i].head.obj_no = static_cast<int32_t>(i + 1);
             links[i].level_count = 1;
             links[i].levels = one.data();
         }
         links[123].level_count = kPairs;
         links[123].levels = deep.data();
         t.UseBlockList(blocks, links);
     },
     [](const char* slot) {
         const LINK& l = *reinterpret_cast<const LINK*>(slot);
         std::vector<const void*> arrays{l.levels};
         // If levels is null the loop is skipped and the null pointer stays in the list, so the
         // range check fails instead of the test crashing. Otherwise a slot reports 41 arrays: the
         // levels and 40 sets of heads.
         for (long i = 0; l.levels != nullptr && i < kPairs; ++i) arrays.push_back(l.levels[i].heads);
         return arrays;
     }},
    {"walls, which have no attached arrays", kObjWall, 0,
     [](SlotRoomTest& t, Kept* kept) {
         std::vector<WALL>& walls = Keep(kept, std::vector<WALL>(20, Wall({Line(0, 1, 1, 2, 2)})));
         t.UseList<CWallList>(walls);
     },
     [](const char*) { return std::vector<const void*>{}; }},
};

TEST_P(SlotRoomTest, EachBlockCutsItsSlotsArraysFromOneAllocationOfTheirSize) {
    const RoomCase& c = GetParam();
    // Declared before the records are installed and destroyed at the end of the test, after the
    // last sizing or release that could look at them.
    Kept kept;
    c.install(*this, &kept);
    buffer.AllocateObjMemory(const_cast<DPT*>(&lo), const_cast<DPT*>(&hi));
    ASSERT_EQ(CWorkList::ObjMemoryFailed(), 0);
    // The slots are walked as raw bytes, so this record size is the stride from one slot to the
    // next.
    const size_t size = WorkObjRecordSize(c.kind);
    void* bases[2] = {};
    for (int block = 1; block <= 2; ++block) {
        SCOPED_TRACE(block);
        const long slots = Slots(c.kind, block);
        ASSERT_GT(slots, 0);
        const workset_internal::AttachedBlock attached = workset_internal::AttachedOf(c.kind, block);
        bases[block - 1] = attached.base;
        if (c.ownBytes == 0) {
            EXPECT_EQ(attached.base, nullptr);
            // Leaves a null base, which the release check at the end passes over.
            continue;
        }
        ASSERT_NE(attached.base, nullptr);
        const char* array =
            static_cast<const char*>(block == 1 ? CWorkList::obj.blk1[c.kind] : CWorkList::obj.blk2[c.kind]);
        // Up to 8 bytes of rounding are allowed for each attached array: a link slot with 41
        // arrays may take 328 bytes more than its own data. The block as a whole may add 16.
        const size_t rounding = c.arrays(array).size() * 8;
        const size_t own = static_cast<size_t>(slots) * static_cast<size_t>(c.ownBytes);
        EXPECT_GE(attached.bytes, own);
        EXPECT_LE(attached.bytes, own + static_cast<size_t>(slots) * rounding + 16);
        const char* begin = static_cast<const char*>(attached.base);
        for (long i = 0; i < slots; ++i) {
            for (const void* a : c.arrays(array + static_cast<size_t>(i) * size)) {
                const char* p = static_cast<const char*>(a);
                // A null pointer fails here too, as it does not lie above the start of the block.
                ASSERT_TRUE(p > begin && p < begin + attached.bytes) << "slot " << i;
            }
        }
    }
    if (c.ownBytes != 0) {
        EXPECT_NE(bases[0], bases[1]);  // the blocks never share an array
    }
    EXPECT_EQ(buffer.FreeObjMemory(), 1);
    for (void* base : bases) {
        if (base != nullptr) {
            // The attached blocks must go together with the slots: releasing them again has to
            // fail.
            EXPECT_EQ(VirtualFree(base, 0, MEM_RELEASE), FALSE);  // returned with the blocks
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, SlotRoomTest, ::testing::ValuesIn(kRoomCases),
                         [](const ::testing::TestParamInfo<RoomCase>& info) {
                             std::string name;
                             for (const char* c = info.param.name; *c != '\0'; ++c) {
                                 // "stairs of 1 and 3000 lines" becomes "stairsof1and3000lines",
                                 // since GoogleTest does not accept spaces in a test name. The
                                 // cast is needed because isalnum is undefined for negative char
                                 // values.
                                 if (std::isalnum(static_cast<unsigned char>(*c)) != 0) name += *c;
                             }
                             return name;
                         });

}  // namespace
