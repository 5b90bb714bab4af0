// Taking the drawing's data of one group by rectangle: every element kind
// inside, crossing and outside the window, the figure filter, the turned
// frame of the group, the room the sizing gave, and placed blocks with
// their insert links.
#include <fstream>
#include <vector>

#include "platform/thread_pool.h"
#include "take_rect_fixture.h"

namespace {

class TakeRectTest : public TakeRectFixture {};


// Per kind: inside, crossing, outside, inside but in another group, inside
// but on a locked layer. Touching takes the first two, inside the first.
TEST_F(TakeRectTest, EveryKindInsideCrossingAndOutside) {
    for (int kind : kTableKinds) {
        Lists d;
        Add(d, kind, Line(0, 2, 2, 8, 8));
        Add(d, kind, Line(0, 5, 5, 15, 5));
        Add(d, kind, Line(0, 20, 20, 30, 30));
        Add(d, kind, Line(kOtherGroup, 2, 2, 8, 8));
        Add(d, kind, Line(0, 2, 2, 8, 8, kLockedLayer));
        Install(d);

        ASSERT_EQ(take.GetZemData(0, &lo, &hi), 1) << kind;
        EXPECT_EQ(CWorkList::obj.num[kind], 2) << kind;
        EXPECT_EQ(CWorkList::TakeShortfall(), 0) << kind;
        ASSERT_EQ(take.GetZemData2(0, &hi, &lo), 1) << kind;
        EXPECT_EQ(CWorkList::obj.num[kind], 1) << kind;
        for (int other = 0; other < kObjKinds; ++other) {
            if (other != kind && !(kind == kObjObject && other == kObjLink)) {
                EXPECT_EQ(CWorkList::obj.num[other], 0) << kind << " took kind " << other;
            }
        }
        if (kind == kObjObject) {
            EXPECT_EQ(CWorkList::obj.num[kObjLink], 1);
        }
    }
}

TEST_F(TakeRectTest, TakenElementsOwnTheirArraysAndKeepListOrder) {
    Lists d;
    Add(d, kObjSpline, Line(0, 20, 20, 30, 30));
    Add(d, kObjSpline, Line(0, 1, 1, 2, 2));
    Add(d, kObjSpline, Line(0, 3, 3, 4, 9));
    Add(d, kObjStair, Line(0, 3, 3, 4, 9));
    Install(d);
    ASSERT_EQ(take.GetZemData(0, &lo, &hi), 1);
    ASSERT_EQ(CWorkList::obj.num[kObjSpline], 2);
    for (int i = 0; i < 2; ++i) {
        const SPLN& got = Taken<SPLN>(kObjSpline, i);
        const SPLN& from = d.splines[i + 1];
        EXPECT_NE(V(got.points), V(from.points));
        ASSERT_EQ(V(got.count), 3);
        EXPECT_EQ(V(got.points[2].y), V(from.points[2].y));
    }
    const STAIR& stair = Taken<STAIR>(kObjStair, 0);
    EXPECT_NE(V(stair.lines), V(d.stairs[0].lines));
    EXPECT_EQ(V(stair.lines[0].y2), 9);
}

// The window is the rectangle the user sees in the turned group: a line
// along the group's x axis stands upright there.
TEST_F(TakeRectTest, FiguresAreTestedTurnedByTheirGroup) {
    CZemInfo::_tbl->group[0].angle = M_PI / 2;
    Lists d;
    Add(d, kObjWall, Line(0, 2, -8, 2, -2));   // turned: (8, 2)-(2, 2)
    Add(d, kObjWall, Line(0, 2, 2, 8, 2));     // turned: x -2, below the window
    Add(d, kObjPoly, Line(0, 2, -8, 2, -2));
    Add(d, kObjPoly, Line(0, 2, 2, 8, 2));
    Install(d);
    const WALL stored = d.walls[0];
    ASSERT_EQ(take.GetZemData2(0, &lo, &hi), 1);
    EXPECT_EQ(CWorkList::obj.num[kObjWall], 1);
    EXPECT_EQ(CWorkList::obj.num[kObjPoly], 1);
    EXPECT_EQ(V(Taken<WALL>(kObjWall, 0).lines[0].y1), -8);  // the buffer gets the stored record
    EXPECT_EQ(std::memcmp(&stored, &d.walls[0], sizeof(WALL)), 0);
}

struct FilterCase {
    const char* name;
    LINE second;  // beside a line of group 0 crossing the window
    int touching;
    int inside;
};

TEST_F(TakeRectTest, OneFigureFailingTheFilterKeepsAnElementFromTheInsideTake) {
    CZemInfo::_tbl->group[3].flags = 0;  // not active
    const FilterCase cases[] = {
        {"both inside, same group", Line(0, 1, 1, 2, 2), 1, 1},
        {"second in another group", Line(kOtherGroup, 1, 1, 2, 2), 1, 0},
        {"second in an inactive group", Line(3, 1, 1, 2, 2), 1, 0},
        {"second on a locked layer", Line(0, 1, 1, 2, 2, kLockedLayer), 1, 0},
        {"second outside", Line(0, 21, 21, 22, 22), 1, 0},
    };
    for (const FilterCase& c : cases) {
        std::vector<WALL> walls{Wall({Line(0, 3, 3, 4, 4), c.second})};
        Use<CWallList>(walls);
        take.GetZemData(0, &lo, &hi);
        EXPECT_EQ(CWorkList::obj.num[kObjWall], c.touching) << c.name;
        take.GetZemData2(0, &lo, &hi);
        EXPECT_EQ(CWorkList::obj.num[kObjWall], c.inside) << c.name;
    }
}

TEST_F(TakeRectTest, SelectionFilterOnTheElementsHeaders) {
    CWorkList::f_select.colour_on = 1;
    CWorkList::f_select.colour_count = 1;
    CWorkList::f_select.colours[0] = 5;
    Lists d;
    LINE red = Line(0, 2, 2, 8, 8);
    red.header.colour = 5;
    Add(d, kObjWall, Line(0, 2, 2, 8, 8));
    Add(d, kObjWall, red);
    Add(d, kObjLabel, Line(0, 2, 2, 8, 8));
    Add(d, kObjLabel, Line(0, 2, 2, 8, 8));
    d.labels[1].text.header.colour = 5;  // a label answers by its text
    d.labels[0].header.colour = 5;
    Install(d);
    ASSERT_EQ(take.GetZemData(0, &lo, &hi), 1);
    EXPECT_EQ(CWorkList::obj.num[kObjWall], 1);
    EXPECT_EQ(V(Taken<WALL>(kObjWall, 0).lines[0].header.colour), 5);
    ASSERT_EQ(CWorkList::obj.num[kObjLabel], 1);
    EXPECT_EQ(V(Taken<LABEL>(kObjLabel, 0).text.header.colour), 5);
}

TEST_F(TakeRectTest, ParticularsOfHatchingsDimensionsAndSigns) {
    Lists d;
    // A filled square around the window: no vertex inside, its edges cross.
    HATCH filled{};
    filled.head.pattern = kHatchSolidFill;
    filled.point_count = 4;
    filled.points = Keep(std::vector<PTDT>{Point(0, -5, 5), Point(0, 15, 5), Point(0, 15, 20), Point(0, -5, 20)});
    filled.boundary_line_count = 1;
    filled.boundary_lines = Keep(std::vector<LINE>{Line(0, 1, 1, 2, 2)});  // never looked at
    HATCH dotted = filled;
    dotted.head.pattern = 1;
    d.hatchings = {filled, dotted};
    // Measured point inside, its lines outside.
    Add(d, kObjMeasure, Line(0, 20, 20, 30, 30));
    d.measures[0].def_points[1] = DPT{5, 5};
    // Only texts: no figure to decide on.
    d.measures.push_back(MEASURE{});
    d.measures[1].text_count = 1;
    d.measures[1].texts[0] = TextItem(0, 4, 4, 1, 1);
    d.measures[1].def_points[0] = d.measures[1].def_points[1] = DPT{50, 50};
    // A sign caught by its text item only.
    d.signs.emplace_back();
    d.signs[0].counts.line_count = 1;
    d.signs[0].lines[0] = Line(0, 20, 20, 30, 30);
    d.signs[0].counts.text_count = 1;
    d.signs[0].texts[0] = TextItem(0, 4, 4, 1, 1);
    d.signs.emplace_back();  // nothing to test
    Install(d);

    ASSERT_EQ(take.GetZemData(0, &lo, &hi), 1);
    EXPECT_EQ(CWorkList::obj.num[kObjHatch], 1);
    EXPECT_EQ(V(Taken<HATCH>(kObjHatch, 0).head.pattern), kHatchSolidFill);
    EXPECT_EQ(CWorkList::obj.num[kObjMeasure], 1);
    EXPECT_EQ(CWorkList::obj.num[kObjSign], 1);
    take.GetZemData2(0, &lo, &hi);
    EXPECT_EQ(CWorkList::obj.num[kObjHatch], 0);
    EXPECT_EQ(CWorkList::obj.num[kObjMeasure], 0);
    EXPECT_EQ(CWorkList::obj.num[kObjSign], 0);
}

BMPDATA Bitmap(int g, double x, double y, double w, double h) {
    BMPDATA b{};
    b.header.group = static_cast<int16_t>(g);
    b.corners[0] = DPT{x, y};
    b.corners[1] = DPT{x + w, y};
    b.corners[2] = DPT{x + w, y + h};
    b.corners[3] = DPT{x, y + h};
    return b;
}

TEST_F(TakeRectTest, BitmapsTouchingTakeTheFirstOnly) {
    Lists d;
    Install(d);
    std::vector<BMPDATA> bitmaps{Bitmap(0, 20, 20, 2, 2), Bitmap(0, 1, 1, 2, 2), Bitmap(0, 4, 4, 2, 2)};
    Use<CBitmapList>(bitmaps);
    ASSERT_EQ(take.GetZemData(0, &lo, &hi), 1);
    ASSERT_EQ(CWorkList::obj.num[kObjBitmap], 1);
    EXPECT_EQ(V(Taken<BMPDATA>(kObjBitmap, 0).corners[0].x), 1);
    ASSERT_EQ(take.GetZemData2(0, &lo, &hi), 1);
    EXPECT_EQ(CWorkList::obj.num[kObjBitmap], 2);
}

// In a turned group the inside take turns a bitmap's outline while the
// bitmap list's own test, which the sizing counts by, does not: the take
// keeps to the slots it was given and says what it left out.
TEST_F(TakeRectTest, TakeNeverWritesPastTheSlotsItWasGiven) {
    CZemInfo::_tbl->group[0].angle = M_PI;
    Lists d;
    Install(d);
    std::vector<BMPDATA> bitmaps{Bitmap(0, -4, -4, 2, 2), Bitmap(0, 2, 2, 2, 2)};
    Use<CBitmapList>(bitmaps);  // turned by half a turn: the first inside, the second outside
    take.GetZemData2(0, &lo, &hi);
    EXPECT_LE(CWorkList::obj.num[kObjBitmap], take.SlotsOf(kObjBitmap, 1));
    EXPECT_EQ(CWorkList::obj.num[kObjBitmap] + CWorkList::TakeShortfall(), 1);

    // A slot whose arrays are smaller than the element is not written.
    CZemInfo::_tbl->group[0].angle = 0;
    std::vector<LINE> lines(3, Line(0, 1, 1, 2, 2));
    STAIR small{};
    small.line_count = 1;
    small.lines = lines.data();
    std::vector<STAIR> stairs{small};
    Use<CStairList>(stairs);
    take.AllocateObjMemory(&lo, &hi);
    stairs[0].line_count = 3;  // grown after the sizing
    take.GetFigure(0, &lo, &hi);
    EXPECT_EQ(take.SlotsOf(kObjStair, 1), 1);
    EXPECT_EQ(CWorkList::obj.num[kObjStair], 0);
    EXPECT_EQ(CWorkList::TakeShortfall(), 1);
}

TEST_F(TakeRectTest, SecondTakeReplacesTheFirst) {
    Lists d;
    Add(d, kObjWall, Line(0, 2, 2, 3, 3));
    Add(d, kObjWall, Line(0, 52, 52, 53, 53));
    Install(d);
    ASSERT_EQ(take.GetZemData(0, &lo, &hi), 1);
    DPT far1{50, 50};
    DPT far2{60, 60};
    ASSERT_EQ(take.GetZemData(0, &far1, &far2), 1);
    ASSERT_EQ(CWorkList::obj.num[kObjWall], 1);
    EXPECT_EQ(V(Taken<WALL>(kObjWall, 0).lines[0].x1), 52);
}

TEST_F(TakeRectTest, EmptyTakeKeepsNoElementMemory) {
    Lists d;
    Add(d, kObjWall, Line(0, 52, 52, 53, 53));
    Add(d, kObjWall, Line(kOtherGroup, 2, 2, 3, 3));
    Install(d);
    EXPECT_EQ(take.GetZemData(0, &lo, &hi), 0);
    EXPECT_EQ(CWorkList::obj.blk1[kObjWall], nullptr);
    EXPECT_EQ(take.FreeObjMemory(), 0);
}

// ---- Placed blocks ----

OBJECT Block(int obj_no, std::vector<LINE>& lines) {
    OBJECT o{};
    o.head.obj_no = obj_no;
    o.counts.line_count = static_cast<int32_t>(lines.size());
    o.lines = lines.data();
    return o;
}

LINK LinkFor(int obj_no, int reg_no) {
    LINK l{};
    l.head.obj_no = obj_no;
    l.head.reg_no = reg_no;
    return l;
}

TEST_F(TakeRectTest, BlocksComeWithTheLinkOfTheirPlacementNumber) {
    Lists d;
    Install(d);
    std::vector<LINE> a{Line(0, 1, 1, 2, 2)};
    std::vector<LINE> b{Line(0, 3, 3, 4, 4)};
    std::vector<LINE> c{Line(0, 5, 5, 6, 6)};
    std::vector<OBJECT> blocks{Block(11, a), Block(12, b), Block(13, c)};
    // No link for 12; two for 13, the lower index wins.
    std::vector<LINK> links{LinkFor(13, 1), LinkFor(99, 2), LinkFor(11, 3), LinkFor(13, 4)};
    UseBlocks(blocks, links);
    ASSERT_EQ(take.GetZemData(0, &lo, &hi), 1);
    ASSERT_EQ(CWorkList::obj.num[kObjObject], 2);
    ASSERT_EQ(CWorkList::obj.num[kObjLink], 2);
    EXPECT_EQ(V(Taken<OBJECT>(kObjObject, 0).head.obj_no), 11);
    EXPECT_EQ(V(Taken<LINK>(kObjLink, 0).head.reg_no), 3);
    EXPECT_EQ(V(Taken<OBJECT>(kObjObject, 1).head.obj_no), 13);
    EXPECT_EQ(V(Taken<LINK>(kObjLink, 1).head.reg_no), 1);
    EXPECT_EQ(CWorkList::TakeShortfall(), 1);  // the block without a link
    EXPECT_NE(V(Taken<OBJECT>(kObjObject, 0).lines), a.data());
}

TEST_F(TakeRectTest, InsideTakeOfBlocks) {
    Lists d;
    Install(d);
    std::vector<LINE> in{Line(0, 1, 1, 2, 2)};
    std::vector<LINE> mixed{Line(0, 1, 1, 2, 2), Line(kOtherGroup, 3, 3, 4, 4)};
    std::vector<LINE> outside{Line(0, 1, 1, 2, 2), Line(0, 30, 3, 40, 4)};
    // A dimension of another group does not keep a block from the take.
    std::vector<MEASURE> dims(1);
    dims[0].texts[0].header.group = kOtherGroup;
    dims[0].line_count = 1;
    dims[0].lines[0] = Line(kOtherGroup, 50, 50, 60, 60);
    OBJECT withDim = Block(4, in);
    withDim.counts.measure_count = 1;
    withDim.measures = dims.data();
    // Hatchings only: never taken by the inside take.
    std::vector<LINE> pattern{Line(0, 1, 1, 2, 2)};
    std::vector<HATCH> hatches(1);
    hatches[0].line_count = 1;
    hatches[0].lines = pattern.data();
    OBJECT hatchOnly{};
    hatchOnly.head.obj_no = 5;
    hatchOnly.counts.hatch_count = 1;
    hatchOnly.hatchings = hatches.data();
    std::vector<OBJECT> blocks{Block(1, in), Block(2, mixed), Block(3, outside), withDim, hatchOnly};
    std::vector<LINK> links{LinkFor(1, 0), LinkFor(2, 0), LinkFor(3, 0), LinkFor(4, 0), LinkFor(5, 0)};
    UseBlocks(blocks, links);
    ASSERT_EQ(take.GetZemData2(0, &lo, &hi), 1);
    ASSERT_EQ(CWorkList::obj.num[kObjObject], 2);
    EXPECT_EQ(V(Taken<OBJECT>(kObjObject, 0).head.obj_no), 1);
    EXPECT_EQ(V(Taken<OBJECT>(kObjObject, 1).head.obj_no), 4);
    ASSERT_EQ(take.GetZemData(0, &lo, &hi), 1);
    EXPECT_EQ(CWorkList::obj.num[kObjObject], 5);
}

// A block's hatching answers by the group of its first pattern ellipse
// when it has ellipses, before its lines.
TEST_F(TakeRectTest, BlockHatchingJudgedByItsLastPatternList) {
    Lists d;
    Install(d);
    std::vector<LINE> lines{Line(0, 1, 1, 2, 2)};
    std::vector<DAEN> ellipses{El(kOtherGroup, 50, 50, 1, 1)};
    std::vector<HATCH> hatches(1);
    hatches[0].line_count = 1;
    hatches[0].lines = lines.data();
    hatches[0].ellipse_count = 1;
    hatches[0].ellipses = ellipses.data();
    OBJECT o{};
    o.head.obj_no = 1;
    o.counts.hatch_count = 1;
    o.hatchings = hatches.data();
    std::vector<OBJECT> blocks{o};
    std::vector<LINK> links{LinkFor(1, 0)};
    UseBlocks(blocks, links);
    EXPECT_EQ(take.GetZemData(0, &lo, &hi), 0);
    EXPECT_EQ(take.GetZemData(kOtherGroup, &lo, &hi), 1);
}

// Lists long enough to be tested in many pieces on the pool's threads:
// what is kept, its order and what is left out do not depend on the number
// of threads. Stairs: every fifth lies outside, every seventh grows past
// its slot after the sizing. Blocks: links listed backwards, every
// eleventh without one.
TEST_F(TakeRectTest, LongListsKeepTheirOrderAndShortfallOnAnyThreadCount) {
    constexpr int kStairs = 300;
    constexpr int kBlocks = 200;
    for (int threads : {1, 4}) {
        SCOPED_TRACE(threads);
        korvo_threads::SetThreadCount(threads);
        Lists d;
        std::vector<std::vector<LINE>> stairLines;
        for (int i = 0; i < kStairs; ++i) {
            const double x = i % 5 == 0 ? 20 : 1 + (i % 8);
            stairLines.push_back(std::vector<LINE>(3, Id(Line(0, x, 1, x + 1, 2), i)));
        }
        Install(d);
        std::vector<STAIR> stairs(kStairs);
        for (int i = 0; i < kStairs; ++i) {
            stairs[i].line_count = 1;
            stairs[i].lines = stairLines[i].data();
        }
        Use<CStairList>(stairs);
        std::vector<LINE> blockLines{Line(0, 1, 1, 2, 2)};
        std::vector<OBJECT> blocks;
        std::vector<LINK> links;
        for (int i = 0; i < kBlocks; ++i) blocks.push_back(Block(100 + i, blockLines));
        // Every eleventh block's link names no block: that block has none.
        for (int i = kBlocks - 1; i >= 0; --i) links.push_back(LinkFor(i % 11 != 0 ? 100 + i : 0, 1000 + i));
        UseBlocks(blocks, links);

        take.AllocateObjMemory(&lo, &hi);
        for (int i = 0; i < kStairs; i += 7) stairs[i].line_count = 3;
        take.GetFigure(0, &lo, &hi);

        std::vector<int32_t> wantStairs;
        long wantShortfall = 0;
        for (int i = 0; i < kStairs; ++i) {
            if (i % 5 == 0) continue;
            if (i % 7 == 0) {
                ++wantShortfall;
            } else {
                wantStairs.push_back(i);
            }
        }
        std::vector<int32_t> gotStairs;
        for (int k = 0; k < CWorkList::obj.num[kObjStair]; ++k)
            gotStairs.push_back(V(Taken<STAIR>(kObjStair, k).lines[0].header.id));
        EXPECT_EQ(gotStairs, wantStairs);

        std::vector<int32_t> wantBlocks;
        for (int i = 0; i < kBlocks; ++i) {
            if (i % 11 == 0) {
                ++wantShortfall;
            } else {
                wantBlocks.push_back(100 + i);
            }
        }
        ASSERT_EQ(CWorkList::obj.num[kObjObject], static_cast<int32_t>(wantBlocks.size()));
        ASSERT_EQ(CWorkList::obj.num[kObjLink], static_cast<int32_t>(wantBlocks.size()));
        for (size_t k = 0; k < wantBlocks.size(); ++k) {
            EXPECT_EQ(V(Taken<OBJECT>(kObjObject, static_cast<int>(k)).head.obj_no), wantBlocks[k]);
            EXPECT_EQ(V(Taken<LINK>(kObjLink, static_cast<int>(k)).head.reg_no), wantBlocks[k] + 900);
        }
        EXPECT_EQ(CWorkList::TakeShortfall(), wantShortfall);
    }
    korvo_threads::SetThreadCount(0);
}

}  // namespace

namespace {

class SaveExtendTest : public TakeRectFixture {
protected:
    void SetUp() override {
        TakeRectFixture::SetUp();
        path_ = HomeDir() + "TEMP/take_extend.zem";
        std::remove(path_.c_str());
    }
    void TearDown() override {
        std::remove(path_.c_str());
        TakeRectFixture::TearDown();
    }
    bool Exists() const { return std::ifstream(path_).good(); }
    std::string path_;
};

TEST_F(SaveExtendTest, WritesWhatWasTakenAndNothingForAnEmptyTake) {
    Lists d;
    Add(d, kObjWall, Line(0, 2, 2, 8, 8));
    Add(d, kObjWall, Line(0, 5, 5, 15, 5));
    Install(d);
    EXPECT_EQ(take.SaveExtendData2(path_.data(), kOtherGroup, &lo, &hi), 0);
    EXPECT_FALSE(Exists());

    ASSERT_EQ(take.SaveExtendData2(path_.data(), 0, &lo, &hi), 1);
    EXPECT_EQ(CWorkList::obj.num[kObjWall], 1);  // the take stays in block 1
    ASSERT_EQ(take.SaveExtendData1(path_.data(), 0, &lo, &hi), 1);
    take.FreeObjMemory();
    ASSERT_EQ(take.ReadZemFormat(path_.data()), 1);
    EXPECT_EQ(CWorkList::obj.num[kObjWall], 2);
}

}  // namespace

namespace {

class RoundTripWork : public TakeWork {
public:
    using CWorkList::RemoveDataFromList;
    using CWorkList::SaveDataToList;
    int StoreLine(int32_t i, LINE* out) { return CSingleList::GetLine(i, out); }
};

class TakeRoundTripTest : public TakeRectFixture {
protected:
    // The store's lines as their ends, in ascending order.
    std::vector<std::vector<double>> StoreLines() {
        std::vector<std::vector<double>> ends;
        for (int32_t i = 0; i < CSingleList::data.pos.count[1]; ++i) {
            LINE l{};
            EXPECT_EQ(work.StoreLine(i, &l), 1);
            ends.push_back({l.x1, l.y1, l.x2, l.y2, static_cast<double>(l.header.group)});
        }
        std::sort(ends.begin(), ends.end());
        return ends;
    }
    RoundTripWork work;
};

// Taken by rectangle, removed from the drawing and committed back
// unchanged: the drawing holds the same figures as before.
TEST_F(TakeRoundTripTest, TakeAndCommitBackGiveTheDrawingBack) {
    Lists d;
    Install(d);
    for (bool inside : {false, true}) {
        pick.Store(std::vector<LINE>{Id(Ln(0, 1, 1, 2, 2), 1), Id(Ln(0, 5, 5, 15, 5), 2),
                                     Id(Ln(0, 20, 20, 30, 30), 3), Id(Ln(kOtherGroup, 1, 1, 2, 2), 4),
                                     Id(Ln(0, 3, 3, 4, 4, kLockedLayer), 5)});
        const auto before = StoreLines();
        ASSERT_EQ(inside ? work.GetZemData2(0, &lo, &hi) : work.GetZemData(0, &lo, &hi), 1);
        EXPECT_EQ(V(CWorkList::data.pos.count[1]), inside ? 1 : 2);
        work.RemoveDataFromList(&lo, &hi);
        EXPECT_EQ(V(CSingleList::data.pos.count[1]), inside ? 4 : 3);
        ASSERT_EQ(work.Copy1blkTo2blk(), 1);
        ASSERT_EQ(work.SaveDataToList(), 1);
        EXPECT_EQ(StoreLines(), before) << (inside ? "inside" : "touching");
    }
}

}  // namespace
