// The selection's transforms on a real work buffer: which selections may
// give up their curves and what they become, and block 2 made block 1
// turned, figure kind by figure kind and for the elements whose angles
// follow their figures.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "listcommon/test_drawing.h"
#include "platform/home.h"
#include "platform/memory.h"
#include "platform/ui.h"
#include "shared/selection_transform.h"
#include "zeminfo/zeminfo.h"

namespace {

// Tests put figures or elements into the work buffer, run a static command on it and read the
// outcome from the same place. The buffer is static state of CWorkList (data for paged single
// figures, obj for elements), so the commands take no buffer argument and a case sees what the
// last one left unless it is cleared. Block 1 holds the selection and block 2 receives a turn; in
// a page of single figures block 2 starts kWorkHalfPage slots after block 1. Curve conversion
// changes block 1 and the counts instead.
constexpr double kHalfPi = 1.5707963267949;
constexpr double kPi = 2 * kHalfPi;
constexpr double kEps = 1e-9;

// Makes CWorkList's paging and allocation calls public for the tests. They remain members of
// CWorkList, so &Probe::SaveLine is converted to the Probe member pointer that Fill takes.
struct Probe : CDrawData {
    Probe() : CDrawData(static_cast<CWnd*>(nullptr)) {}
    using CWorkList::AllocateObjMemory;
    using CWorkList::ClearBuffer;
    using CWorkList::EofCircle;
    using CWorkList::EofLine;
    using CWorkList::EofWord;
    using CWorkList::SaveCircle;
    using CWorkList::SaveLine;
    using CWorkList::SaveWord;
    using CWorkList::TopLine;
    using CWorkList::NextLine;
};

LINE Segment(double x1, double y1, double x2, double y2) {
    LINE l{};
    l.x1 = x1;
    l.y1 = y1;
    l.x2 = x2;
    l.y2 = y2;
    return l;
}

CIRL Circle(double x, double y, double r, double start, double end) {
    CIRL c{};
    c.x = x;
    c.y = y;
    c.radius = r;
    c.start = start;
    c.end = end;
    return c;
}

// Compares directions, not numbers: remainder brings the difference into -π to π, so angles a
// whole turn apart agree. With got = -π and want = π the difference of -2π comes out as 0.
void ExpectAngle(double got, double want) {
    EXPECT_NEAR(std::remainder(got - want, 2 * kPi), 0.0, 1e-9) << got << " against " << want;
}

// The expected position, worked out apart from the command: p turned by a about c. For a quarter
// turn about (1, 1), the point (4, 1) has the offset (3, 0), which becomes (0, 3) and gives (1,
// 4).
DPT Turned(double a, DPT c, DPT p) {
    return DPT{c.x + (p.x - c.x) * std::cos(a) - (p.y - c.y) * std::sin(a),
               c.y + (p.x - c.x) * std::sin(a) + (p.y - c.y) * std::cos(a)};
}

class SelectionTransformTest : public ::testing::Test {
protected:
    void SetUp() override {
        listcommon::testing::UsePlainDrawing(4);
        CZemInfo zem;
        ASSERT_EQ(zem.AllocLocalMemory2(), 1);
        std::filesystem::create_directories(HomeDir() + "TEMP");
        const std::string name = "WorkList.transform." + std::to_string(++sections_);
        ASSERT_EQ(work.AllocateMemory(name.c_str(), 400, 400, 400, 400, 400), 1);
        work.ClearBuffer();
        ClearUiRecord();
    }
    void TearDown() override {
        work.ClearBuffer();
        work.FreeMemory();
    }

    // Single figures into block 1, their block-2 twins with ids 500000 + i.
    template <typename R>
    void Fill(int kind, R* page, const std::vector<R>& one, int (Probe::*save)(), int (Probe::*eof)()) {
        // i is the slot within the page, j the place in the whole list. A full page is saved only
        // when a further figure needs room, so exactly kWorkHalfPage figures are saved once, after
        // the loop, and page[kind] is not raised.
        int i = 0;
        for (size_t j = 0; j < one.size(); ++j) {
            if (i == kWorkHalfPage) {
                ASSERT_EQ((work.*save)(), 0);
                CWorkList::data.pos.count[kind] += kWorkHalfPage;
                CWorkList::data.pos.page[kind] += 1;
                i = 0;
            }
            page[i] = one[j];
            // The twin is zero apart from its id, so geometry found in block 2 later was put there
            // by the command, and an id from 500000 up shows that block 2 kept its own.
            page[i + kWorkHalfPage] = R{};
            page[i + kWorkHalfPage].header.id = 500000 + static_cast<int32_t>(j);
            ++i;
        }
        if (i > 0) {
            ASSERT_EQ((work.*save)(), 0);
            CWorkList::data.pos.count[kind] += i;
        }
        ASSERT_NE((work.*eof)(), CWorkList::kPagingFailed);
    }
    // The kind indexes pos.count and pos.page (1 lines, 2 circles, 4 texts) and must match the
    // page array and the calls passed with it.
    void Lines(const std::vector<LINE>& l) {
        Fill(1, CWorkList::data.line, l, &Probe::SaveLine, &Probe::EofLine);
    }
    void Circles(const std::vector<CIRL>& c) {
        Fill(2, CWorkList::data.cirl, c, &Probe::SaveCircle, &Probe::EofCircle);
    }
    void Words(const std::vector<S_WORD>& w) {
        Fill(4, CWorkList::data.word, w, &Probe::SaveWord, &Probe::EofWord);
    }
    // Reads block 2 back in the order filled. TopLine comes first because the page in memory need
    // not be the first one; the result of NextLine is the slot to go on from. The call changes
    // which page data.line holds.
    std::vector<LINE> LinesTwo() {
        std::vector<LINE> out;
        const long n = CWorkList::data.pos.count[1];
        if (n == 0) return out;
        EXPECT_EQ(work.TopLine(), 1);
        int i = 0;
        for (long j = 0; j < n; ++j) {
            if (i == kWorkHalfPage) i = work.NextLine();
            out.push_back(CWorkList::data.line[i + kWorkHalfPage]);
            ++i;
        }
        return out;
    }
    // Element slots of the buffer's own allocation: `count` of `kind`.
    template <typename R>
    R* Elements(int kind, int count, R** two = nullptr) {
        // sizes asks for slots and num says how many are in use, so both are set. A test that
        // needs several kinds fills an OBJ_NO itself.
        OBJ_NO sizes{};
        sizes.no[kind] = count;
        EXPECT_EQ(work.AllocateObjMemory(&sizes), 1);
        CWorkList::obj.num[kind] = count;
        if (two != nullptr) *two = static_cast<R*>(CWorkList::obj.blk2[kind]);
        return static_cast<R*>(CWorkList::obj.blk1[kind]);
    }
    // room counts vertices, not bytes, and must be at least points.size(). Committed pages come
    // zeroed, so no points and a room of 8 give eight vertices at (0, 0).
    static DPT* Vertices(const std::vector<DPT>& points, size_t room) {
        auto* v = static_cast<DPT*>(VirtualAlloc(nullptr, room * sizeof(DPT), MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
        for (size_t i = 0; i < points.size(); ++i) v[i] = points[i];
        return v;
    }
    static int Warnings() {
        int n = 0;
        for (const UiRecordEntry& e : UiRecord()) {
            if (e.kind == UiRecordEntry::Kind::kMessageBox && e.caption == "注意" &&
                e.text == "不適切なデータが選択されています、データの選択をやり直して下さい。" &&
                (e.type & MB_ICONWARNING) != 0)
                ++n;
        }
        return n;
    }

    Probe work;

private:
    static inline int sections_ = 0;
};

// ---- Curves to polylines ----

TEST_F(SelectionTransformTest, SelectionsThatCannotGiveUpTheirCurvesAreRefusedWithAWarning) {
    struct Case {
        const char* name;
        int kind;
        void (*shape)(char* record);
        bool refused;
    };
    // Each shape sets at most one field, and the verdict hangs on it: a circle count for walls,
    // pillars, openings and blocks, the kind for dimensions. Grids, signs and balloons are refused
    // with nothing set.
    const Case cases[] = {
        {"a wall with an arc side", kObjWall, [](char* r) { reinterpret_cast<WALL*>(r)->circle_count = 2; }, true},
        {"a straight wall", kObjWall, [](char* r) { reinterpret_cast<WALL*>(r)->line_count = 4; }, false},
        {"a round pillar", kObjPillar, [](char* r) { reinterpret_cast<PILLAR*>(r)->circle_count = 1; }, true},
        {"an opening with an arc", kObjOpen, [](char* r) { reinterpret_cast<OPEN*>(r)->circle_count = 1; }, true},
        {"a block with a circle", kObjObject,
         [](char* r) { reinterpret_cast<OBJECT*>(r)->counts.circle_count = 1; }, true},
        {"a block of lines", kObjObject, [](char* r) { reinterpret_cast<OBJECT*>(r)->counts.line_count = 3; }, false},
        {"an angle dimension", kObjMeasure, [](char* r) { reinterpret_cast<MEASURE*>(r)->kind = 505; }, true},
        {"an arc dimension", kObjMeasure, [](char* r) { reinterpret_cast<MEASURE*>(r)->kind = 507; }, true},
        {"a linear dimension", kObjMeasure, [](char* r) { reinterpret_cast<MEASURE*>(r)->kind = 500; }, false},
        {"a grid", kObjStreet, [](char*) {}, true},
        {"a sign", kObjSign, [](char*) {}, true},
        {"a balloon", kObjBalloon, [](char*) {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearUiRecord();
        char* record = Elements<char>(c.kind, 1);
        c.shape(record);
        // Gives the conversion something to change: the circle leaves the count when the selection
        // passes and stays when it is refused. Equal start and end mean a whole circle.
        Circles({Circle(0, 0, 5, 0, 0)});
        EXPECT_EQ(CResizeCommand::CheckSelection(), c.refused ? 0 : 1);
        EXPECT_EQ(CResizeCommand::CurvesToPolylines(), c.refused ? 0 : 1);
        // Two, because CheckSelection and CurvesToPolylines each warn once.
        EXPECT_EQ(Warnings(), c.refused ? 2 : 0);
        // A refusal leaves the circle a circle.
        EXPECT_EQ(+CWorkList::data.pos.count[2], c.refused ? 1 : 0);
        // Fill adds to the counts, so without this the circle a refusal leaves would make the next
        // refused case count 2 instead of 1.
        work.ClearBuffer();
    }

    // An angle dimension inside a block.
    OBJECT* block = Elements<OBJECT>(kObjObject, 1);
    MEASURE inner{};
    inner.kind = 505;
    block->counts.measure_count = 1;
    block->measures = &inner;
    EXPECT_EQ(CResizeCommand::CheckSelection(), 0);
    // Detached before TearDown clears the buffer: inner lives on this test's stack, and the block
    // must not be left pointing at it.
    block->counts.measure_count = 0;
    block->measures = nullptr;
}

TEST_F(SelectionTransformTest, CirclesAndSplinesBecomePolylinesAfterThoseHeld) {
    LINE l = Segment(0, 0, 10, 0);
    Lines({l});
    CIRL c = Circle(3, 4, 10, 0, 0);
    c.header.id = 77;
    c.header.layer = 5;
    c.header.colour = 0x123456;
    Circles({c});
    // One polyline held already, block 2 owning a larger vertex array.
    POLY* two = nullptr;
    OBJ_NO sizes{};
    // Room for one polyline is asked for, yet three are expected afterwards: the one held, the
    // circle and the spline. The conversion has to make more room, so blk1 and blk2 are fetched
    // again after it.
    sizes.no[kObjPoly] = 1;
    sizes.no[kObjSpline] = 1;
    ASSERT_EQ(work.AllocateObjMemory(&sizes), 1);
    POLY* one = static_cast<POLY*>(CWorkList::obj.blk1[kObjPoly]);
    two = static_cast<POLY*>(CWorkList::obj.blk2[kObjPoly]);
    one->header.id = 11;
    one->count = 2;
    one->points = Vertices({{0, 0}, {1, 1}}, 2);
    two->points = Vertices({}, 8);
    CWorkList::obj.num[kObjPoly] = 1;
    SPLN* spline = static_cast<SPLN*>(CWorkList::obj.blk1[kObjSpline]);
    spline->header.id = 99;
    spline->type = 1;
    spline->count = 4;
    spline->points = Vertices({{0, 0}, {1, 2}, {2, 2}, {3, 0}}, 4);
    static_cast<SPLN*>(CWorkList::obj.blk2[kObjSpline])->points = Vertices({}, 4);
    CWorkList::obj.num[kObjSpline] = 1;

    ASSERT_EQ(CResizeCommand::CurvesToPolylines(), 1);
    EXPECT_EQ(+CWorkList::data.pos.count[1], 1) << "lines stay";
    EXPECT_EQ(+CWorkList::data.pos.count[2], 0);
    EXPECT_EQ(+CWorkList::obj.num[kObjSpline], 0);
    ASSERT_EQ(+CWorkList::obj.num[kObjPoly], 3);
    const POLY* p1 = static_cast<const POLY*>(CWorkList::obj.blk1[kObjPoly]);
    const POLY* p2 = static_cast<const POLY*>(CWorkList::obj.blk2[kObjPoly]);
    // The polyline held first, in both blocks.
    EXPECT_EQ(+p1[0].header.id, 11);
    ASSERT_EQ(+p1[0].count, 2);
    EXPECT_EQ(+p1[0].points[1].x, 1.0);
    EXPECT_NE(+p2[0].points, nullptr);
    // The circle: one vertex a degree round the whole circle, its header kept.
    EXPECT_EQ(+p1[1].header.id, 77);
    EXPECT_EQ(+p1[1].header.layer, 5);
    EXPECT_EQ(+p1[1].header.colour, 0x123456);
    // Start and end are both 0, so this also shows that equal angles are taken as a full turn and
    // not as an empty arc. It asserts because the loop below checks nothing when the count is 0.
    ASSERT_GE(+p1[1].count, 360);
    for (int32_t i = 0; i < p1[1].count; ++i) {
        EXPECT_NEAR(std::hypot(p1[1].points[i].x - 3, p1[1].points[i].y - 4), 10.0, 1e-9);
    }
    // Block 2's new record: a zero head and room for the same vertices.
    EXPECT_EQ(+p2[1].header.id, 0);
    EXPECT_EQ(+p2[1].count, 0);
    EXPECT_NE(+p2[1].points, nullptr);
    // The spline last, from its first control point to its last.
    EXPECT_EQ(+p1[2].header.id, 99);
    ASSERT_GT(+p1[2].count, 2);
    EXPECT_NEAR(p1[2].points[0].x, 0.0, kEps);
    EXPECT_NEAR(p1[2].points[p1[2].count - 1].x, 3.0, kEps);
    EXPECT_EQ(Warnings(), 0);
}

TEST_F(SelectionTransformTest, NothingToConvertLeavesTheBufferAsItWas) {
    Lines({Segment(0, 0, 1, 1)});
    S_WORD w{};
    w.c2 = DPT{4, 0};
    Words({w});
    // Having nothing to convert counts as success, not as a refusal.
    EXPECT_EQ(CResizeCommand::CurvesToPolylines(), 1);
    EXPECT_EQ(+CWorkList::data.pos.count[1], 1);
    EXPECT_EQ(+CWorkList::data.pos.count[4], 1);
    EXPECT_EQ(+CWorkList::obj.num[kObjPoly], 0);
}

// ---- Turning ----

TEST_F(SelectionTransformTest, SingleFiguresTurnWithTheirAnglesReadFromTheTurnedFigure) {
    const DPT centre{1, 1};
    std::vector<LINE> lines;
    for (int i = 0; i < 150; ++i) lines.push_back(Segment(i, 0, i + 2, 3));  // over a page
    lines.push_back(Segment(5, 0, 5, 4));  // vertical
    lines.push_back(Segment(0, 0, 0, 4));  // turned to horizontal by a quarter
    Lines(lines);
    Circles({Circle(4, 1, 2, 0.3, 0.3 + 2 * kPi)});
    S_WORD vertical{};
    vertical.header.flags = kTextVertical;
    vertical.c1 = DPT{0, 4};
    vertical.c2 = DPT{1, 4};
    vertical.c3 = DPT{1, 0};
    vertical.c4 = DPT{0, 0};
    Words({vertical});

    // Turns of a, 2a, 3a: block 2 follows the last one alone.
    for (double a : {kHalfPi / 3, 2 * kHalfPi / 3, kHalfPi}) {
        DPT c = centre;
        ASSERT_EQ(CRotateCommand::RotateSelection(a, &c), 1);
    }
    // Had the turns added up, 30 + 60 + 90 = 180 degrees would put the first line's start at (2,
    // 2). Made from block 1 afresh, the last quarter alone takes (0, 0) to (2, 0).
    const std::vector<LINE> got = LinesTwo();
    ASSERT_EQ(got.size(), lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(i);
        const DPT a = Turned(kHalfPi, centre, DPT{lines[i].x1, lines[i].y1});
        EXPECT_NEAR(got[i].x1, a.x, kEps);
        EXPECT_NEAR(got[i].y1, a.y, kEps);
        EXPECT_EQ(+got[i].header.id, 500000 + static_cast<int32_t>(i)) << "block 2 keeps its ids";
    }
    // A line's angle ignores which end comes first. This line turns from (5, 0)-(5, 4) into (2,
    // 5)-(-2, 5), which points along π, yet 0 is wanted.
    EXPECT_NEAR(got[150].angle, 0.0, kEps) << "the vertical line turned horizontal";
    EXPECT_NEAR(got[151].angle, 0.0, kEps);

    const CIRL& circle = CWorkList::data.cirl[kWorkHalfPage];
    EXPECT_NEAR(circle.start, circle.end, kEps) << "a whole circle stays whole";
    const DPT m = Turned(kHalfPi, centre, DPT{4, 1});
    EXPECT_NEAR(circle.x, m.x, kEps);
    ExpectAngle(circle.start, 0.3 + kHalfPi);

    const S_WORD& text = CWorkList::data.word[kWorkHalfPage];
    // The vertical text's direction runs from c4 to c1. After the quarter turn that edge is (-4,
    // 0), where rounding in y decides between π and -π; ExpectAngle accepts either.
    ExpectAngle(text.angle, std::atan2(text.c1.y - text.c4.y, text.c1.x - text.c4.x));

    // An angle whose cosine is 1 moves nothing but still makes the directions anew.
    DPT c = centre;
    ASSERT_EQ(CRotateCommand::RotateSelection(0.0, &c), 1);
    const std::vector<LINE> same = LinesTwo();
    // Compared exactly, so a vertical line must get this very literal, which differs from the
    // nearest double to π/2 by about 3e-15. Writing kHalfPi with more digits would break this
    // check.
    EXPECT_EQ(+same[150].angle, kHalfPi);
    EXPECT_EQ(+same[0].x2, 2.0);
    EXPECT_EQ(CRotateCommand::RotateSelection(0.0, nullptr), 0);
}

TEST_F(SelectionTransformTest, ElementsTurnWithTheAnglesTheirFiguresGive) {
    // A square pillar, a round pillar, a sign and a polyline.
    OBJ_NO sizes{};
    sizes.no[kObjPillar] = 2;
    sizes.no[kObjSign] = 1;
    sizes.no[kObjPoly] = 1;
    ASSERT_EQ(work.AllocateObjMemory(&sizes), 1);
    auto* pillars = static_cast<PILLAR*>(CWorkList::obj.blk1[kObjPillar]);
    for (LINE& l : pillars[0].outline[0].lines) l = Segment(0, 0, 2, 0);
    for (LINE& l : pillars[0].outline[1].lines) l = Segment(0, 0, 2, 0);
    pillars[0].param.angle = 0;
    pillars[1].circle_count = 1;
    // A value the turn must replace: the round pillar's angle is expected to become exactly 0,
    // neither 1 nor 1 + π/2.
    pillars[1].param.angle = 1.0;
    for (PILLAR_SIDE& side : pillars[1].outline) {
        side.round.faces[0] = Circle(3, 0, 1, 0, 0);
        side.round.faces[1] = Circle(3, 0, 1, 0, 0);
        // Turned with the rest, (7, 7) would land on (-7, 7), so x = 7 in block 2 shows a line
        // copied but not turned.
        side.round.caps[0] = Segment(7, 7, 8, 8);
    }
    CWorkList::obj.num[kObjPillar] = 2;
    auto* sign = static_cast<SIGN*>(CWorkList::obj.blk1[kObjSign]);
    sign->counts.line_count = 1;
    sign->lines[0] = Segment(0, 0, 1, 1);
    CWorkList::obj.num[kObjSign] = 1;
    auto* poly = static_cast<POLY*>(CWorkList::obj.blk1[kObjPoly]);
    auto* poly2 = static_cast<POLY*>(CWorkList::obj.blk2[kObjPoly]);
    poly->count = 2;
    poly->points = Vertices({{1, 0}, {2, 0}}, 2);
    poly2->points = Vertices({}, 2);
    // Kept because copying block 1's whole record would bring its points pointer along; both
    // blocks would then share one array, and writing the turned vertices would change the
    // selection itself.
    DPT* owned = poly2->points;
    CWorkList::obj.num[kObjPoly] = 1;

    DPT centre{0, 0};
    ASSERT_EQ(CRotateCommand::RotateSelection(kHalfPi, &centre), 1);
    const auto* turned = static_cast<const PILLAR*>(CWorkList::obj.blk2[kObjPillar]);
    EXPECT_NEAR(turned[0].param.angle, kHalfPi, kEps);
    EXPECT_NEAR(turned[0].outline[0].lines[0].y2, 2.0, kEps);
    EXPECT_EQ(+turned[1].param.angle, 0.0) << "a round pillar";
    EXPECT_NEAR(turned[1].outline[0].round.faces[0].y, 3.0, kEps);
    EXPECT_EQ(+turned[1].outline[0].round.caps[0].x1, 7.0) << "the round outline's lines stay";
    const auto* sign2 = static_cast<const SIGN*>(CWorkList::obj.blk2[kObjSign]);
    EXPECT_NEAR(sign2->param.angle, 3 * kPi / 4, kEps);
    EXPECT_EQ(+poly2->points, owned) << "block 2 keeps its own vertex array";
    EXPECT_NEAR(poly2->points[1].y, 2.0, kEps);
    EXPECT_NEAR(poly->points[1].x, 2.0, kEps) << "block 1 untouched";
}

}  // namespace
