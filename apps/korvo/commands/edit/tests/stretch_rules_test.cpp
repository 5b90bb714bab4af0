// The stretch engine on a work buffer filled by hand: block 2 rebuilt from
// block 1 for every figure and element kind the stretch keeps, against
// hand-computed positions, and what the commit brings up to date (line
// lengths and angles, dimensions re-formed).
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "edit/stretch_command.h"
#include "listcommon/test_drawing.h"
#include "measureset/measureset.h"
#include "platform/home.h"
#include "stretch_scene.h"
#include "zeminfo/zeminfo.h"

namespace {

// Written out to 13 decimals, which is off from pi/2 by less than 1e-14 and so far below kEps.
constexpr double kHalfPi = 1.5707963267949;
constexpr double kEps = 1e-9;
// The displacement of every case.
constexpr double kDx = 3;
constexpr double kDy = -2;

// Gives the cases a stretch command that has no window behind it and makes ClearBuffer public, so
// the engine can be driven straight on the work buffer.
class Probe : public CStretchCommand {
public:
    // The cast gives the null its pointer type, so it matches a constructor taking a CWnd*.
    Probe() : CStretchCommand(static_cast<CWnd*>(nullptr)) {}
    using CWorkList::ClearBuffer;
};

// Ties a record type to its index in pos.count and to its page in CWorkList::data, so Fill and
// BlockTwo are written once for the five kinds. The general template has no body: a record type
// without its own specialisation fails to compile. The k values must agree with the switches in
// Work.
template <typename R>
struct Kind;
template <>
struct Kind<PTDT> {
    static constexpr int k = 0;
    static PTDT* Page() { return CWorkList::data.ptdt; }
};
template <>
struct Kind<LINE> {
    static constexpr int k = 1;
    static LINE* Page() { return CWorkList::data.line; }
};
template <>
struct Kind<CIRL> {
    static constexpr int k = 2;
    static CIRL* Page() { return CWorkList::data.cirl; }
};
template <>
struct Kind<DAEN> {
    static constexpr int k = 3;
    static DAEN* Page() { return CWorkList::data.daen; }
};
template <>
struct Kind<S_WORD> {
    static constexpr int k = 4;
    static S_WORD* Page() { return CWorkList::data.word; }
};

// Checks each coordinate on its own, and with EXPECT, so that one wrong position doesn't hide the
// ones after it.
void ExpectAt(const DPT& got, double x, double y, const char* what = "") {
    EXPECT_NEAR(got.x, x, kEps) << what;
    EXPECT_NEAR(got.y, y, kEps) << what;
}

LINE Seg(double x1, double y1, double x2, double y2) { return listcommon::testing::MakeLine(0, x1, y1, x2, y2); }

// The corners run clockwise from the top left, and (x, y) is the lower left one, c4. Box(40, 40,
// 8, 3) gives c1 (40, 43), c2 (48, 43), c3 (48, 40) and c4 (40, 40).
S_WORD Box(double x, double y, double w, double h) {
    S_WORD t{};
    t.c1 = DPT{x, y + h};
    t.c2 = DPT{x + w, y + h};
    t.c3 = DPT{x + w, y};
    t.c4 = DPT{x, y};
    t.height = h;
    t.width = w;
    return t;
}

// The window of every case but the turned one: x and y from 0 to 10.
class StretchRulesTest : public ::testing::Test {
protected:
    // A failed ASSERT here makes the framework skip the case's body, so no case runs on a buffer
    // that was not allocated. TearDown runs even then.
    void SetUp() override {
        listcommon::testing::UsePlainDrawing(4);
        CZemInfo zem;
        ASSERT_EQ(zem.AllocLocalMemory2(), 1);
        std::filesystem::create_directories(HomeDir() + "TEMP");
        // The counter is static and outlives the fixture, which is built anew for each case, so no
        // two cases in a run ask for the same name.
        const std::string name = "WorkList.stretch." + std::to_string(++sections_);
        ASSERT_EQ(work.AllocateMemory(name.c_str(), 400, 400, 400, 400, 400), 1);
        work.ClearBuffer();
        // The corners are given lower right first, then upper left, so the engine has to sort them
        // itself. The window is set through a static call and would otherwise carry over from the
        // case before.
        CStretchCommand::SetStretchWindow(DPT{10, 0}, DPT{0, 10}, 0);
    }
    void TearDown() override {
        // The element records belong to the cases.
        std::memset(&CWorkList::obj, 0, sizeof CWorkList::obj);
        // Freed only after the element records are cleared: they point at arrays local to the
        // case's body, which are gone by now.
        work.FreeMemory();
    }

public:
    // Block 1 of a kind as given (at most a page), block 2 rubbish.
    template <typename R>
    void Fill(const std::vector<R>& one) {
        // Block 1 starts at the head of the page and block 2 lies kWorkHalfPage records further
        // on. The 0x77 bytes make a field that the stretch forgets to write stand out, where zeros
        // could pass for a real value.
        R* page = Kind<R>::Page();
        for (size_t j = 0; j < one.size(); ++j) {
            page[j] = one[j];
            std::memset(&page[j + kWorkHalfPage], 0x77, sizeof(R));
        }
        CWorkList::data.pos.count[Kind<R>::k] = static_cast<int32_t>(one.size());
        // The save calls report success with 0, while the load calls used in BlockTwo report it
        // with 1. A failure here ends only Fill, not the case that called it.
        ASSERT_EQ(work.Stored(Kind<R>::k), 0);
    }
    // Block 2 of a kind, as the walk wrote it back.
    template <typename R>
    std::vector<R> BlockTwo() {
        // The page is loaded again first, so the result is what the buffer stored and not what
        // Fill left in memory. With a count of zero nothing is loaded and the result is empty.
        // EXPECT is used because ASSERT can't stand in a function that returns a value.
        std::vector<R> out;
        const int32_t n = CWorkList::data.pos.count[Kind<R>::k];
        if (n > 0) {
            EXPECT_EQ(work.Loaded(Kind<R>::k), 1);
        }
        for (int32_t j = 0; j < n; ++j) out.push_back(Kind<R>::Page()[j + kWorkHalfPage]);
        return out;
    }
    // Stores the pointers only. Both arrays must hold n records and live until the last stretch or
    // re-form of the case, and the point arrays inside the records must too.
    template <typename R>
    void Put(int kind, R* one, R* two, int32_t n = 1) {
        CWorkList::obj.num[kind] = n;
        CWorkList::obj.blk1[kind] = one;
        CWorkList::obj.blk2[kind] = two;
    }

    // Turns the index from Kind into the matching save or load call, one pair for each record
    // type. The default branch serves index 4, the texts.
    struct Work : Probe {
        int Stored(int k) {
            switch (k) {
                case 0: return SavePoint();
                case 1: return SaveLine();
                case 2: return SaveCircle();
                case 3: return SaveEllipse();
                default: return SaveWord();
            }
        }
        int Loaded(int k) {
            switch (k) {
                case 0: return TopPoint();
                case 1: return TopLine();
                case 2: return TopCircle();
                case 3: return TopEllipse();
                default: return TopWord();
            }
        }
    } work;

private:
    static inline int sections_ = 0;
};

// ---- Single figures ----

TEST_F(StretchRulesTest, LineEndsMoveOnTheirOwnWhenInsideTheBorderIncluded) {
    struct Case {
        const char* name;
        LINE line;
        DPT start;
        DPT end;
    };
    // The displacement is (3, -2), so a start at (10, 5) goes to (13, 3). The last case lies only
    // 1e-9 below the window and must stay, so the border is included but has no tolerance of that
    // size.
    const Case cases[] = {
        {"start on the right edge", Seg(10, 5, 20, 5), {13, 3}, {20, 5}},
        {"end on the top left corner", Seg(-5, 15, 0, 10), {-5, 15}, {3, 8}},
        {"both ends inside: the line moves", Seg(2, 2, 8, 9), {5, 0}, {11, 7}},
        {"crossing the window, both ends outside: stays", Seg(-5, 5, 15, 5), {-5, 5}, {15, 5}},
        {"just outside the bottom edge", Seg(5, -1e-9, 5, -4), {5, -1e-9}, {5, -4}},
    };
    std::vector<LINE> lines;
    for (const Case& c : cases) lines.push_back(c.line);
    Fill(lines);
    ASSERT_EQ(work.StretchWorkBuffer(kDx, kDy), 1);
    const std::vector<LINE> got = BlockTwo<LINE>();
    // An ASSERT, because the loop below uses the same index into cases, lines and got.
    ASSERT_EQ(got.size(), lines.size());
    for (size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        ExpectAt(DPT{got[i].x1, got[i].y1}, cases[i].start.x, cases[i].start.y);
        ExpectAt(DPT{got[i].x2, got[i].y2}, cases[i].end.x, cases[i].end.y);
        // The rest is the block-1 record's, fields the commit fills included.
        EXPECT_EQ(+got[i].header.id, +lines[i].header.id);
        // The unary plus hands EXPECT_EQ a plain value instead of a reference to the record's own
        // field.
        EXPECT_EQ(+got[i].length, +lines[i].length);
    }
}

// The window decides nothing for these four kinds: the point at (50, 60) is far outside it and
// still goes to (53, 58). Sizes, radii, axes and angles must come through unchanged.
TEST_F(StretchRulesTest, PointsCirclesEllipsesAndTextsMoveWholeWhereverTheyLie) {
    PTDT point{};
    point.x = 50;
    point.y = 60;
    point.size = 2;
    Fill(std::vector<PTDT>{point});
    // An arc with only its start point in the window, its centre far off.
    CIRL arc = listcommon::testing::MakeCircle(0, 20, 5, 12, 3.0, 3.5);
    Fill(std::vector<CIRL>{arc});
    DAEN ellipse{};
    ellipse.x = -30;
    ellipse.y = 4;
    ellipse.axis_x = 8;
    ellipse.axis_y = 4;
    ellipse.start = 0.5;
    Fill(std::vector<DAEN>{ellipse});
    Fill(std::vector<S_WORD>{Box(40, 40, 8, 3)});

    ASSERT_EQ(work.StretchWorkBuffer(kDx, kDy), 1);
    // at() throws when block 2 is empty, so the case fails instead of reading past the end.
    const PTDT p = BlockTwo<PTDT>().at(0);
    ExpectAt(DPT{p.x, p.y}, 53, 58);
    EXPECT_EQ(+p.size, 2.0);
    const CIRL c = BlockTwo<CIRL>().at(0);
    ExpectAt(DPT{c.x, c.y}, 23, 3);
    EXPECT_EQ(+c.radius, 12.0);
    EXPECT_EQ(+c.start, 3.0);
    EXPECT_EQ(+c.end, 3.5);
    const DAEN e = BlockTwo<DAEN>().at(0);
    ExpectAt(DPT{e.x, e.y}, -27, 2);
    EXPECT_EQ(+e.start, 0.5);
    EXPECT_EQ(+e.axis_x, 8.0);
    const S_WORD t = BlockTwo<S_WORD>().at(0);
    ExpectAt(t.c1, 43, 41);
    ExpectAt(t.c2, 51, 41);
    ExpectAt(t.c3, 51, 38);
    ExpectAt(t.c4, 43, 38);
}

TEST_F(StretchRulesTest, RepeatedPreviewsStartAgainFromBlockOne) {
    Fill(std::vector<LINE>{Seg(5, 5, 20, 5)});
    DPT vertex[2] = {{5, 5}, {20, 20}};
    DPT vertexTwo[2] = {};
    POLY one{};
    one.count = 2;
    one.points = vertex;
    // The count of block 2 is left at zero on purpose: the stretch has to bring it over from block
    // 1. Only the array for the moved vertices is supplied.
    POLY two{};
    two.points = vertexTwo;
    Put(kObjPoly, &one, &two);
    // A pass that worked on from block 2 would take the start from (8, 3) to (11, 1) the second
    // time. Starting from block 1 gives (8, 3) however often it runs.
    for (int k = 0; k < 3; ++k) ASSERT_EQ(work.StretchWorkBuffer(kDx, kDy), 1);
    const LINE l = BlockTwo<LINE>().at(0);
    ExpectAt(DPT{l.x1, l.y1}, 8, 3);
    ExpectAt(vertexTwo[0], 8, 3);
    // A displacement of zero must bring back the original place, which works only if nothing of
    // the earlier passes is kept.
    ASSERT_EQ(work.StretchWorkBuffer(0, 0), 1);
    ExpectAt(DPT{BlockTwo<LINE>().at(0).x1, BlockTwo<LINE>().at(0).y1}, 5, 5);
    ExpectAt(vertexTwo[0], 5, 5);
    ExpectAt(vertex[0], 5, 5);  // block 1 is only read
}

// ---- Elements ----

struct ElementCase {
    // A failed ASSERT inside run leaves only that function, so the kinds after it are still tried.
    // The functions stand outside the fixture, which is why its helpers are public.
    const char* name;
    std::function<void(StretchRulesTest&, Probe&)> run;
};

// A label or balloon with the leader given and its frame at (x, y).
template <typename L>
L Leader(DPT* points, int32_t count, double x, double y) {
    // Needs at least two points, since the arrowhead takes its tips from the first two. The record
    // keeps the caller's array, not a copy.
    L r{};
    r.header.colour = 0x00a0b0;
    r.header.layer = 1;
    r.leader_count = count;
    r.leader_points = points;
    r.text = Box(x, y, 6, 2);
    r.arrow.kind1 = 1;
    r.arrow.size = 2.5;
    r.arrow.tip1 = points[0];
    r.arrow.tip2 = points[1];
    CMeasureList().MakeArrow(&r.arrow);
    // MakeArrow has to run first, as it settles how many lines there are. They then take the
    // record's colour and layer, which a remade arrowhead is later checked against.
    for (int32_t k = 0; k < r.arrow.line_count; ++k) r.arrow.lines[k].header = r.header;
    return r;
}

// A horizontal dimension of `kind` from (0, 0) to (20, 0), its line 10 above.
MEASURE Dimension(int16_t kind) {
    // Only the kind is changed, so a 503 record has the same points and lines as a 501 one and
    // differs in nothing else.
    MEASURE m = stretch_scene::Dimension(0, 20, 0);
    m.kind = kind;
    return m;
}

std::vector<ElementCase> ElementCases() {
    return {
        {"polyline: the vertices inside move",
         [](StretchRulesTest& t, Probe& m) {
             DPT v[3] = {{-5, 5}, {5, 5}, {10, 10}};
             DPT w[3] = {};
             POLY one{};
             one.count = 3;
             one.points = v;
             POLY two{};
             two.points = w;
             t.Put(kObjPoly, &one, &two);
             ASSERT_EQ(m.StretchWorkBuffer(kDx, kDy), 1);
             EXPECT_EQ(+two.count, 3);
             // Copying the whole record from block 1 would bring its pointer along, and the moved
             // vertices would then be written over the originals.
             EXPECT_TRUE(two.points == w) << "block 2 keeps its own array";
             ExpectAt(w[0], -5, 5);
             ExpectAt(w[1], 8, 3);
             ExpectAt(w[2], 13, 8);
         }},
        {"spline: the control points inside move",
         [](StretchRulesTest& t, Probe& m) {
             // The middle point lies outside at x = 30 and stays, though both its neighbours move.
             DPT v[3] = {{1, 1}, {30, 1}, {2, 9}};
             DPT w[3] = {};
             SPLN one{};
             one.type = 1;
             one.count = 3;
             one.points = v;
             SPLN two{};
             two.points = w;
             t.Put(kObjSpline, &one, &two);
             ASSERT_EQ(m.StretchWorkBuffer(kDx, kDy), 1);
             EXPECT_EQ(+two.type, 1);
             ExpectAt(w[0], 4, -1);
             ExpectAt(w[1], 30, 1);
             ExpectAt(w[2], 5, 7);
         }},
        {"label, three-point leader: the last point moves, the arrowhead stays",
         [](StretchRulesTest& t, Probe& m) {
             // The arrowhead sits on the first two points, both outside the window, so it must
             // come through byte for byte while the last point goes to (8, 3).
             DPT v[3] = {{-20, -20}, {-10, 5}, {5, 5}};
             DPT w[3] = {};
             LABEL one = Leader<LABEL>(v, 3, 30, 30);
             LABEL two{};
             two.leader_points = w;
             t.Put(kObjLabel, &one, &two);
             ASSERT_EQ(m.StretchWorkBuffer(kDx, kDy), 1);
             ExpectAt(w[0], -20, -20);
             ExpectAt(w[1], -10, 5);
             ExpectAt(w[2], 8, 3);
             EXPECT_EQ(std::memcmp(&two.arrow, &one.arrow, sizeof(ARROW)), 0);
             ExpectAt(two.text.c4, 30, 30);  // no corner of the frame inside
         }},
        {"label, two-point leader: the arrowhead is made anew in its own look",
         [](StretchRulesTest& t, Probe& m) {
             DPT v[2] = {{-20, 5}, {5, 5}};
             DPT w[2] = {};
             LABEL one = Leader<LABEL>(v, 2, 30, 30);
             // Without any lines the comparison loop below would pass while checking nothing.
             ASSERT_GT(+one.arrow.line_count, 0);
             LABEL two{};
             two.leader_points = w;
             t.Put(kObjLabel, &one, &two);
             ASSERT_EQ(m.StretchWorkBuffer(0, 10), 1);
             // The leader now runs from (-20, 5) up to (5, 15).
             ExpectAt(two.arrow.tip1, -20, 5);
             ExpectAt(two.arrow.tip2, 5, 15);
             // The expected arrowhead starts as a copy of block 1's, so its kind and size carry
             // over, and only the moved tip differs.
             ARROW want = one.arrow;
             want.tip2 = DPT{5, 15};
             CMeasureList().MakeArrow(&want);
             ASSERT_EQ(+two.arrow.line_count, +want.line_count);
             for (int32_t k = 0; k < want.line_count; ++k) {
                 ExpectAt(DPT{two.arrow.lines[k].x2, two.arrow.lines[k].y2}, want.lines[k].x2, want.lines[k].y2);
                 EXPECT_EQ(+two.arrow.lines[k].header.colour, 0x00a0b0);
                 EXPECT_EQ(+two.arrow.lines[k].header.layer, 1);
             }
         }},
        {"label frame: one corner inside moves all four",
         [](StretchRulesTest& t, Probe& m) {
             // All the leader points lie outside, so this shows that frame and leader are judged
             // apart: the frame goes from (8, 9) to (11, 7) and the leader stays.
             DPT v[3] = {{-20, -20}, {-30, -20}, {-40, -20}};
             DPT w[3] = {};
             LABEL one = Leader<LABEL>(v, 3, 8, 9);  // only its lower left corner (8, 9) is inside
             LABEL two{};
             two.leader_points = w;
             t.Put(kObjLabel, &one, &two);
             ASSERT_EQ(m.StretchWorkBuffer(kDx, kDy), 1);
             ExpectAt(two.text.c4, 11, 7);
             ExpectAt(two.text.c2, 17, 9);
             ExpectAt(w[2], -40, -20);
         }},
        {"balloon: its circle moves when it touches the window, with the label rules",
         [](StretchRulesTest& t, Probe& m) {
             // The window's nearest point to the centre (-12, 5) is (0, 5), a distance of 12. The
             // radius 12.5 reaches it and the circle moves whole; 11.5 falls short and it stays.
             DPT v[2][2] = {{{-20, -20}, {-12, 5}}, {{-20, -20}, {-30, -20}}};
             DPT w[2][2] = {};
             BALLOON one[2] = {Leader<BALLOON>(v[0], 2, 40, 40), Leader<BALLOON>(v[1], 2, 40, 40)};
             one[0].circle = listcommon::testing::MakeCircle(0, -12, 5, 12.5);  // reaches x = 0.5
             one[1].circle = listcommon::testing::MakeCircle(0, -12, 5, 11.5);  // ends at x = -0.5
             BALLOON two[2]{};
             two[0].leader_points = w[0];
             two[1].leader_points = w[1];
             t.Put(kObjBalloon, one, two, 2);
             ASSERT_EQ(m.StretchWorkBuffer(kDx, kDy), 1);
             ExpectAt(DPT{two[0].circle.x, two[0].circle.y}, -9, 3);
             EXPECT_EQ(+two[0].circle.radius, 12.5);
             ExpectAt(w[0][1], -12, 5);  // its leader end lies outside
             ExpectAt(DPT{two[1].circle.x, two[1].circle.y}, -12, 5);
         }},
        {"dimension: each measured point inside moves, the rest waits for the commit",
         [](StretchRulesTest& t, Probe& m) {
             MEASURE one = Dimension(501);
             // Pulled away from the dimension line's end at (20, 10), so that a window from 5 to
             // 15 holds this one point and nothing else that is checked.
             one.def_points[1] = DPT{10, 0};
             MEASURE two{};
             t.Put(kObjMeasure, &one, &two);
             CStretchCommand::SetStretchWindow(DPT{5, -5}, DPT{15, 5}, 0);
             ASSERT_EQ(m.StretchWorkBuffer(kDx, kDy), 1);
             ExpectAt(two.def_points[0], 0, 0);
             ExpectAt(two.def_points[1], 13, -2);
             ExpectAt(two.def_points[3], 20, 10);
             ExpectAt(DPT{two.lines[0].x2, two.lines[0].y2}, 20, 10);
         }},
    };
}

TEST_F(StretchRulesTest, EveryElementKindStretchesByItsRule) {
    for (const ElementCase& c : ElementCases()) {
        SCOPED_TRACE(c.name);
        // The records of the case before point into arrays that ended with it, and the next
        // stretch would follow them. The window is set again as well, because a case may have
        // changed it.
        std::memset(&CWorkList::obj, 0, sizeof CWorkList::obj);
        CStretchCommand::SetStretchWindow(DPT{10, 0}, DPT{0, 10}, 0);
        c.run(*this, work);
    }
}

// A window taken in a turned group holds the points whose place, turned as
// the take turns it, lies in the box; the same displacement in the group's
// own coordinates.
TEST_F(StretchRulesTest, AWindowInATurnedGroupHoldsWhatTheTakeSawInIt) {
    _TABLE* table = CZemInfo::_tbl;
    const double saved = table->group[1].angle;
    // A positive quarter turn takes (x, y) to (-y, x), so (9, -1) lies at (1, 9), inside the box.
    // The table is shared, which is why the old angle is put back at the end.
    table->group[1].angle = kHalfPi;
    CStretchCommand::SetStretchWindow(DPT{0, 0}, DPT{10, 10}, 1);
    // Turned a quarter: (5, -5) lies at (5, 5), (5, 5) at (-5, 5).
    EXPECT_TRUE(CStretchCommand::InWindow(DPT{5, -5}));
    EXPECT_TRUE(CStretchCommand::InWindow(DPT{9, -1}));
    EXPECT_FALSE(CStretchCommand::InWindow(DPT{5, 5}));
    LINE l = Seg(5, -5, 5, 5);
    l.header.group = 1;
    Fill(std::vector<LINE>{l});
    ASSERT_EQ(work.StretchWorkBuffer(kDx, kDy), 1);
    const LINE got = BlockTwo<LINE>().at(0);
    // The displacement is added unturned: (5, -5) plus (3, -2) is (8, -7). Turned with the group
    // it would be (2, 3) and give (7, -2).
    ExpectAt(DPT{got.x1, got.y1}, 8, -7);
    ExpectAt(DPT{got.x2, got.y2}, 5, 5);
    table->group[1].angle = saved;
}

// ---- What the commit brings up to date ----

TEST_F(StretchRulesTest, CommittedLinesGetTheLengthAndAngleOfTheirNewEnds) {
    struct Case {
        const char* name;
        LINE line;  // as stretched: the window holds no end of it
        double length;
        double angle;
    };
    // Ends that meet have no direction to work an angle from, so the old 0.7 must survive while
    // the length becomes 0.
    LINE met = Seg(40, 40, 40, 40);
    met.angle = 0.7;
    // The angle is that of the slope, so swapping the ends of a 3 by 4 line changes nothing. Only
    // for vertical lines does the drawing direction count: upwards gives minus a quarter turn,
    // downwards plus.
    const Case cases[] = {
        {"rising to the right", Seg(20, 20, 23, 24), 5, std::atan(4.0 / 3.0)},
        {"drawn leftwards keeps the same direction field", Seg(23, 24, 20, 20), 5, std::atan(4.0 / 3.0)},
        {"vertical, drawn upwards", Seg(20, 20, 20, 25), 5, -kHalfPi},
        {"vertical, drawn downwards", Seg(20, 25, 20, 20), 5, kHalfPi},
        {"ends that meet keep the angle they had", met, 0, 0.7},
    };
    std::vector<LINE> lines;
    for (const Case& c : cases) {
        LINE l = c.line;
        // A length that none of the lines has, so a field the commit skipped can't pass for a
        // computed one.
        l.length = 99;
        lines.push_back(l);
    }
    Fill(lines);
    // Has to come before the re-forming: until the stretch has copied block 1 over, block 2 holds
    // only the rubbish from Fill.
    ASSERT_EQ(work.StretchWorkBuffer(kDx, kDy), 1);
    ASSERT_EQ(work.ReformWorkBuffer(), 1);
    const std::vector<LINE> got = BlockTwo<LINE>();
    for (size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_NEAR(got[i].length, cases[i].length, kEps);
        EXPECT_NEAR(got[i].angle, cases[i].angle, kEps);
        EXPECT_TRUE(std::isfinite(got[i].angle));
    }
    // The preview leaves the fields alone.
    ASSERT_EQ(work.StretchWorkBuffer(kDx, kDy), 1);
    // The 99 is back because the stretch wrote block 2 afresh from block 1, over the 5 that the
    // re-forming had put there.
    EXPECT_EQ(+BlockTwo<LINE>().at(0).length, 99.0);
}

TEST_F(StretchRulesTest, ALinearDimensionIsReformedAndOtherKindsGoInAsTheyWere) {
    MEASURE one[3] = {Dimension(501), Dimension(503), Dimension(501)};
    one[2].def_points[0] = DPT{-40, 0};  // no measured point inside
    one[2].def_points[1] = DPT{-20, 0};
    MEASURE two[3]{};
    Put(kObjMeasure, one, two, 3);
    // Holds the point (20, 0) of the first two dimensions. The second has a measured point inside
    // and must still end up unchanged, so its kind decides, not its place.
    CStretchCommand::SetStretchWindow(DPT{15, -5}, DPT{25, 5}, 0);
    ASSERT_EQ(work.StretchWorkBuffer(5, 0), 1);
    ASSERT_EQ(work.ReformWorkBuffer(), 1);

    // The horizontal dimension now measures 25 along its old line's height.
    ExpectAt(two[0].def_points[1], 25, 0);
    // This point was at (20, 10), outside the window, so only the re-forming can have brought it
    // to the new end. The dimension line keeps its height of 10.
    ExpectAt(two[0].def_points[3], 25, 10);
    ExpectAt(DPT{two[0].lines[0].x1, two[0].lines[0].y1}, 0, 10);
    ExpectAt(DPT{two[0].lines[0].x2, two[0].lines[0].y2}, 25, 10);
    ExpectAt(DPT{two[0].lines[2].x1, two[0].lines[2].y1}, 25, 2);
    // Searching back from position 0 tests the beginning of the text only, so decimals may follow
    // the 25.
    EXPECT_EQ(std::string(two[0].texts[0].text).rfind("25", 0), 0u) << two[0].texts[0].text;
    // A radius dimension is not re-formed: it goes in exactly as block 1 holds it.
    EXPECT_EQ(std::memcmp(&two[1], &one[1], sizeof(MEASURE)), 0);
    // Compares every byte, so a dimension with nothing inside must be carried over whole, not
    // worked out again to nearly the same numbers.
    EXPECT_EQ(std::memcmp(&two[2], &one[2], sizeof(MEASURE)), 0);
    // Block 1 is what the undo step recorded: it stays.
    ExpectAt(one[0].def_points[1], 20, 0);
}

}  // namespace
