// The figures a drawing's compact copy is made of: what each kind of
// element gives, by the rules for parts that are not stored as figures.
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CrossList/CrossList.h"
#include "IsoLineList/IsoLineList.h"
#include "RebarDimList/RebarDimList.h"
#include "RebarList/RebarList.h"
#include "RebarMarkList/RebarMarkList.h"
#include "RouteList/RouteList.h"
#include "SheetFrameList/SheetFrameList.h"
#include "SurveyPtList/SurveyPtList.h"
#include "arcset/arcset.h"
#include "balloonset/balloonset.h"
#include "bodyset/bodyset.h"
#include "clothoidset/clothoidset.h"
#include "gridset/gridset.h"
#include "hatchset/hatchset.h"
#include "labelset/labelset.h"
#include "listcommon/test_drawing.h"
#include "measureset/measureset.h"
#include "objset/objset.h"
#include "openset/openset.h"
#include "pillarset/pillarset.h"
#include "polyset/polyset.h"
#include "signset/signset.h"
#include "splineset/splineset.h"
#include "stairset/stairset.h"
#include "steelset/steelset.h"
#include "wallset/wallset.h"
#include "swap_sources.h"

namespace {

using compactswap::FigureSink;

// Fills the static element lists with hand-made records, runs the compactswap walks over them and
// checks the figures that come out. CollectingSink copies whatever a walk hands over into a
// Collected, one vector for each figure kind, in order of arrival. ListOf points a list's static
// data and count at a test's own vector and puts them back when its scope ends, so a walk has to
// run while those scopes are alive. One test goes through a table of cases with expected counts
// and details; the other tags each figure's colour with its source and compares the order in which
// the sources turn up.
struct Collected {
    std::vector<PTDT> points;
    std::vector<LINE> lines;
    std::vector<CIRL> circles;
    std::vector<DAEN> ellipses;
    std::vector<S_WORD> words;
};

// Stores copies, so the figures outlive the records the walk read them from. The Collected behind
// out_ is borrowed and has to live as long as the sink.
class CollectingSink : public FigureSink {
public:
    explicit CollectingSink(Collected* out) : out_(out) {}
    void Point(const PTDT& p) override { out_->points.push_back(p); }
    void Line(const LINE& l) override { out_->lines.push_back(l); }
    void Circle(const CIRL& c) override { out_->circles.push_back(c); }
    void Ellipse(const DAEN& e) override { out_->ellipses.push_back(e); }
    void Word(const S_WORD& w) override { out_->words.push_back(w); }

private:
    Collected* out_;
};

// Runs five separate walks, one per figure kind, over whatever the lists hold at the call. An
// element that gives both lines and circles is therefore read once in each walk, and order can be
// compared within one vector but not between two of them.
Collected CollectEveryKind() {
    Collected out;
    CollectingSink sink(&out);
    compactswap::ElementPoints(sink);
    compactswap::ElementLines(sink);
    compactswap::ElementCircles(sink);
    compactswap::ElementEllipses(sink);
    compactswap::ElementWords(sink);
    return out;
}

// A list's static records point at the test's own for the span of a case.
template <typename Record, typename Count>
class ListOf {
public:
    // Binds references to the list's statics and keeps their old values before the body overwrites
    // them. The vector is not copied: it has to outlive the scope and must not grow meanwhile, or
    // the static pointer would be left on freed storage.
    ListOf(Record*& data, Count& no, std::vector<Record>* records)
        : data_(data), no_(no), keptData_(data), keptNo_(no) {
        data_ = records->data();
        // The list's count has its own integer type, so the vector's size_t is narrowed to
        // whatever Count was deduced as.
        no_ = static_cast<Count>(records->size());
    }
    // Runs on every way out of the scope, including an early return from a failed ASSERT, so the
    // next case finds the list as it was before.
    ~ListOf() {
        data_ = keptData_;
        no_ = keptNo_;
    }
    // A copy would put the old values back a second time, possibly after another scope had already
    // set the list again.
    ListOf(const ListOf&) = delete;
    ListOf& operator=(const ListOf&) = delete;

private:
    // References, because the walks read the statics themselves; a copied pointer or count would
    // change nothing for them.
    Record*& data_;
    Count& no_;
    Record* keptData_;
    Count keptNo_;
};
// Lets a test write ListOf scope(...) with no template arguments: Record and Count follow from the
// static pointer and count passed in.
template <typename Record, typename Count>
ListOf(Record*&, Count&, std::vector<Record>*) -> ListOf<Record, Count>;

// Group, layer and colour come from the caller, while line kind 2 and width 3 are fixed. None of
// these two is zero, so a figure whose header was left blank fails ExpectSameHeader instead of
// matching by chance.
H_FIG Header(int group, int layer, int colour) {
    H_FIG h{};
    h.group = static_cast<int16_t>(group);
    h.layer = static_cast<int16_t>(layer);
    h.colour = colour;
    h.line_kind = 2;
    h.line_width = 3;
    return h;
}

// Pairs kinds[i] with points[i]. The loop runs over the kinds, so there must be at least as many
// points. The caller keeps the returned vector alive, since the contours only point at its data.
std::vector<CONTOUR_VERTEX> Vertices(std::vector<uint8_t> kinds, std::vector<DPT> points) {
    std::vector<CONTOUR_VERTEX> v;
    for (size_t i = 0; i < kinds.size(); ++i) v.push_back({kinds[i], points[i]});
    return v;
}

// The cases fill this by position: {0, 3, 0, 0, 0} means three lines and nothing else. Reordering
// the members would silently change what each case expects.
struct Counts {
    size_t points, lines, circles, ellipses, words;
};

// One row of the table. The run function receives the checking step as a callback instead of
// returning the figures, so the check happens inside the scopes that hold the lists and local
// arrays.
struct SourceCase {
    const char* name;
    // Sets up the lists and runs `check` with what the walk gave.
    std::function<void(std::function<void(const Collected&)>)> run;
    Counts expected;
    // May be null when the counts say everything. It indexes straight into the vectors, so it is
    // called only after the counts have been compared without failure.
    std::function<void(const Collected&)> check;
};

// Compares the five header fields the tests set. The unary plus hands EXPECT_EQ a promoted value
// and not a reference to the field, so a narrow integer prints as a number and a packed record can
// be read too.
void ExpectSameHeader(const H_FIG& a, const H_FIG& b) {
    EXPECT_EQ(+a.group, +b.group);
    EXPECT_EQ(+a.layer, +b.layer);
    EXPECT_EQ(+a.colour, +b.colour);
    EXPECT_EQ(+a.line_kind, +b.line_kind);
    EXPECT_EQ(+a.line_width, +b.line_width);
}

class SwapSourcesTest : public ::testing::Test {
protected:
    void SetUp() override { listcommon::testing::UsePlainDrawing(4); }
};

// All rows share the same static lists within one test, so each has to leave them as it found
// them; a leftover record would add its figures to the counts of the next row. The lambdas capture
// owner by reference, which holds because the table is used and dropped inside this test.
TEST_F(SwapSourcesTest, EachPartThatIsNoFigureBecomesFiguresByItsRule) {
    const H_FIG owner = Header(2, 3, 0x123456);
    std::vector<SourceCase> cases = {
        {"polylines of one and of four vertices",
         [&](auto check) {
             DPT one[1] = {{0, 0}};
             DPT four[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
             // A polyline gives one line for each pair of neighbouring vertices and is not closed.
             // One vertex gives 0 lines and four give 3, so the total is 3, and lines[2] runs from
             // (1,1) to (0,1).
             std::vector<POLY> polys = {{owner, 1, one}, {owner, 4, four}};
             ListOf scope(CPolyList::data, CPolyList::No, &polys);
             check(CollectEveryKind());
         },
         {0, 3, 0, 0, 0},
         [&](const Collected& c) {
             ExpectSameHeader(c.lines[2].header, owner);
             EXPECT_EQ(+c.lines[2].x1, 1.0);
             EXPECT_EQ(+c.lines[2].y2, 1.0);
             EXPECT_EQ(+c.lines[2].length, 0.0);  // made anew when the line is rebuilt
         }},
        {"a contour whose vertex 1 is an arc middle",
         [&](auto check) {
             // The mark sits on vertex 1, between two plain ones, so vertices 0, 1 and 2 are taken
             // together as one arc and no straight pieces remain. The circle through (-1,0), (0,1)
             // and (1,0) has its centre at (0,0) and radius 1.
             auto v = Vertices({0, 1, 0}, {{-1, 0}, {0, 1}, {1, 0}});
             std::vector<CONTOUR> contours(1);
             contours[0].head.header = owner;
             contours[0].head.vertex_count = 3;
             contours[0].vertices = v.data();
             ListOf scope(CIsoLineList::data, CIsoLineList::No, &contours);
             check(CollectEveryKind());
         },
         {0, 0, 1, 0, 0},
         [&](const Collected& c) {
             ExpectSameHeader(c.circles[0].header, owner);
             EXPECT_NEAR(c.circles[0].x, 0.0, 1e-9);
             EXPECT_NEAR(c.circles[0].y, 0.0, 1e-9);
             EXPECT_NEAR(c.circles[0].radius, 1.0, 1e-9);
         }},
        {"a contour with an arc mark on an even vertex",
         [&](auto check) {
             // Vertex 2 is marked: no piece 1-2, none 2-3, no arc; 0-1 and 3-4 stay.
             auto v = Vertices({0, 0, 1, 0, 0}, {{0, 0}, {1, 0}, {2, 1}, {3, 0}, {4, 0}});
             std::vector<CONTOUR> contours(1);
             contours[0].head.header = owner;
             contours[0].head.vertex_count = 5;
             contours[0].vertices = v.data();
             ListOf scope(CIsoLineList::data, CIsoLineList::No, &contours);
             check(CollectEveryKind());
         },
         {0, 2, 0, 0, 0},
         [&](const Collected& c) {
             EXPECT_EQ(+c.lines[0].x2, 1.0);
             // The second line starts at vertex 3, x = 3, which shows that both pieces touching
             // the marked vertex 2 were dropped and that the walk then went on.
             EXPECT_EQ(+c.lines[1].x1, 3.0);
         }},
        {"a contour arc through three points on one line",
         [&](auto check) {
             // Marked like an arc, but three points on the x axis have no circle through them. The
             // walk falls back to the pieces 0-1 and 1-2, hence two lines and no circle.
             auto v = Vertices({0, 1, 0}, {{0, 0}, {1, 0}, {2, 0}});
             std::vector<CONTOUR> contours(1);
             contours[0].head.vertex_count = 3;
             contours[0].vertices = v.data();
             ListOf scope(CIsoLineList::data, CIsoLineList::No, &contours);
             check(CollectEveryKind());
         },
         {0, 2, 0, 0, 0},  // its two straight pieces, never a circle at the origin
         nullptr},
        {"a label inside a placed block and one of its own",
         [&](auto check) {
             // Three leader points give 2 lines and the arrowhead adds 2 lines and 1 point, so
             // each label yields 4 lines, 1 point and 1 word. Two labels make the expected 8
             // lines, 2 points and 2 words.
             DPT leader[3] = {{0, 0}, {5, 5}, {10, 5}};
             std::vector<LABEL> labels(2);
             for (LABEL& l : labels) {
                 l.header = owner;
                 l.leader_count = 3;
                 l.leader_points = leader;
                 std::strcpy(l.text.text, "mark");
                 l.arrow.line_count = 2;
                 l.arrow.point_count = 1;
             }
             std::vector<OBJECT> blocks(1);
             // The block's group and layer are set to 0 while its label's header has 2 and 3, so
             // the header check fails if the block's values were ever put on the label's figures.
             blocks[0].head.group = 0;
             blocks[0].head.layer = 0;
             blocks[0].counts.label_count = 1;
             blocks[0].labels = &labels[0];
             // The second label is copied into a list of its own, while the first is reached only
             // through the block. Both records still point at the same leader array.
             std::vector<LABEL> own(labels.begin() + 1, labels.end());
             ListOf blockScope(CObjectList::data, CObjectList::No, &blocks);
             ListOf labelScope(CLabelList::data, CLabelList::No, &own);
             check(CollectEveryKind());
         },
         {2, 8, 0, 0, 2},
         [&](const Collected& c) {
             // The block's label first: its leader with the label's own header.
             ExpectSameHeader(c.lines[0].header, owner);
             // The second leader piece runs from (5,5) to (10,5), so lines[1] is still leader and
             // the arrowhead's lines come after it.
             EXPECT_EQ(+c.lines[1].x2, 10.0);
             EXPECT_STREQ(c.words[0].text, "mark");
             EXPECT_STREQ(c.words[1].text, "mark");
         }},
        {"a grid text widened to a text",
         [&](auto check) {
             // The grid list is a fixed array and not a pointer, so ListOf cannot redirect it. Its
             // contents and count are saved here and written back by hand after the check.
             std::vector<STREET> saved(CStreetList::data, CStreetList::data + kStreetCapacity);
             const int32_t no = CStreetList::No;
             std::memset(static_cast<void*>(CStreetList::data), 0, sizeof CStreetList::data);
             CStreetList::No = 1;
             STREET& grid = CStreetList::data[0];
             grid.text_count = 1;
             // The whole item is filled with 0x7E first; strcpy then writes only three bytes, 'X',
             // '1' and the terminator. The bytes behind them stay 0x7E and show whether the full
             // text field is carried over or just the string.
             std::memset(&grid.texts[0], 0x7E, sizeof grid.texts[0]);
             std::strcpy(grid.texts[0].text, "X1");
             check(CollectEveryKind());
             // Reached even if the check fails, because an ASSERT inside the check returns from
             // that lambda only and not from this one.
             std::copy(saved.begin(), saved.end(), CStreetList::data);
             CStreetList::No = no;
         },
         {0, 0, 0, 0, 1},
         [&](const Collected& c) {
             const S_WORD& w = c.words[0];
             EXPECT_STREQ(w.text, "X1");
             // A copy that stopped at the terminator would leave 0 here. The loop below covers the
             // other half of the rule: the part of the wider text that the item does not reach is
             // zeroed.
             EXPECT_EQ(w.text[kTextItemBytes - 1], 0x7E);  // the item's 20 text bytes kept
             for (size_t i = kTextItemBytes; i < sizeof w.text; ++i) ASSERT_EQ(w.text[i], 0) << i;
         }},
        {"splines of type 0 and 1 give their approximation, type 2 nothing",
         [&](auto check) {
             // Four control points shared by all three splines, so only the type makes their
             // output differ.
             DPT controls[4] = {{0, 0}, {10, 10}, {20, 0}, {30, 10}};
             std::vector<SPLN> splines(3);
             for (int t = 0; t < 3; ++t) {
                 splines[t].header = owner;
                 splines[t].type = static_cast<uint8_t>(t);
                 splines[t].count = 4;
                 splines[t].points = controls;
             }
             std::vector<SPLN> typeTwo(splines.begin() + 2, splines.end());
             {
                 // Type 2 is walked alone first, so a line from it is seen directly and not just
                 // as a wrong total. The inner block ends before the list is bound again with all
                 // three types.
                 ListOf scope(CSplineList::data, CSplineList::No, &typeTwo);
                 EXPECT_TRUE(CollectEveryKind().lines.empty());
             }
             ListOf scope(CSplineList::data, CSplineList::No, &splines);
             // 44 vertices make 43 lines for type 0, and 21 samples make 20 for type 1, together
             // 63. Type 2 comes last and adds none, so lines.back() is the final piece of the type
             // 1 spline.
             check(CollectEveryKind());
         },
         // Type 0: first point, 21 samples on each of the two spans, last
         // point (44 vertices); type 1: one cubic piece of 21 samples.
         {0, 43 + 20, 0, 0, 0},
         [&](const Collected& c) { ExpectSameHeader(c.lines.back().header, owner); }},
        {"a clothoid's samples and a road's stations",
         [&](auto check) {
             DPT samples[3] = {{0, 0}, {1, 0.1}, {2, 0.4}};
             std::vector<CLOSOID> clothoids(1);
             clothoids[0].head.header = owner;
             clothoids[0].head.point_count = 3;
             clothoids[0].points = samples;
             ROAD_STATION stations[2] = {};
             for (int s = 0; s < 2; ++s) {
                 stations[s].point = {10.0 * s, 0};
                 stations[s].tick_start = {10.0 * s, -1};
                 stations[s].tick_end = {10.0 * s, 1};
                 std::strcpy(stations[s].label.text, s == 0 ? "No.0" : "No.1");
             }
             std::vector<ROAD> roads(1);
             roads[0].head.header = owner;
             roads[0].head.station_count = 2;
             roads[0].stations = stations;
             ListOf clothoidScope(CClosoidList::data, CClosoidList::No, &clothoids);
             ListOf roadScope(CRouteList::data, CRouteList::No, &roads);
             check(CollectEveryKind());
         },
         {0, 4, 0, 0, 2},
         [&](const Collected& c) {
             ExpectSameHeader(c.lines[0].header, owner);
             EXPECT_EQ(+c.lines[3].x1, 10.0);  // the second station's tick
             EXPECT_EQ(+c.lines[3].y1, -1.0);
             EXPECT_EQ(+c.lines[3].y2, 1.0);
             EXPECT_STREQ(c.words[1].text, "No.1");
         }},
        {"counts beyond their arrays or negative",
         [&](auto check) {
             DPT two[2] = {{0, 0}, {1, 1}};
             // A negative count with a real array and a positive count with no array must both
             // give nothing, so neither value may be used as a loop bound or followed on its own.
             std::vector<POLY> polys = {{owner, -5, two}, {owner, 2, nullptr}};
             std::vector<BALLOON> balloons(1);
             // The arrowhead gives kArrowFigures circles after the cut, and the balloon's own
             // circle makes one more. Its text is taken too, though this row never sets it, hence
             // the single word.
             balloons[0].arrow.circle_count = 1000;  // cut to the arrowhead's ten slots
             ListOf polyScope(CPolyList::data, CPolyList::No, &polys);
             ListOf balloonScope(CBalloonList::data, CBalloonList::No, &balloons);
             check(CollectEveryKind());
         },
         {0, 0, 1 + kArrowFigures, 0, 1},
         nullptr},
    };
    for (const SourceCase& c : cases) {
        // Adds the row's name to the message of any failure below, as the expectations are shared
        // by all rows.
        SCOPED_TRACE(c.name);
        c.run([&](const Collected& got) {
            EXPECT_EQ(got.points.size(), c.expected.points);
            EXPECT_EQ(got.lines.size(), c.expected.lines);
            EXPECT_EQ(got.circles.size(), c.expected.circles);
            EXPECT_EQ(got.ellipses.size(), c.expected.ellipses);
            EXPECT_EQ(got.words.size(), c.expected.words);
            // HasFailure looks at the whole test, not at this row alone. Once something has
            // failed, later rows still compare their counts but skip their detailed checks, which
            // keeps a short vector from being indexed past its end.
            if (c.check && !::testing::Test::HasFailure()) c.check(got);
        });
    }
}

// ---------------------------------------------------------------- the order of sources

// One element of every kind, each figure coloured with its source's tag.
enum Tag : int32_t {
    // Tags start at 1, so a figure with a blank header (0) matches no source. They are listed in
    // the order in which the line walk meets the sources, and the last one is 28, so tag + 100 is
    // free for figures that must not appear.
    kGrid = 1, kPillar, kWall, kOpening, kSteel, kFitting, kSign, kHatching, kBlock, kBlockPolyline,
    kBlockLabel, kBlockBalloon, kMeasure, kStair, kBody, kSpline, kPolyline, kLabel, kBalloon, kContour,
    kSurvey, kSection, kFrame, kBar, kBarDimension, kBarMark, kClothoid, kRoad,
};

// The colour carries the tag because the walk passes it through to the finished figure, where the
// test can read it back.
H_FIG Tagged(int32_t tag) {
    H_FIG h{};
    h.colour = tag;
    h.line_kind = 1;
    return h;
}
PTDT P(int32_t tag) {
    PTDT p{};
    p.header = Tagged(tag);
    return p;
}
LINE L(int32_t tag) {
    LINE l{};
    l.header = Tagged(tag);
    l.x2 = 1;
    return l;
}
CIRL C(int32_t tag) {
    CIRL c{};
    c.header = Tagged(tag);
    c.radius = 1;
    return c;
}
DAEN E(int32_t tag) {
    DAEN e{};
    e.header = Tagged(tag);
    return e;
}
// Makes a full text, for records that already store one; T makes the smaller item that the walk
// widens into a text. Both carry the tag in the header's colour.
S_WORD W(int32_t tag) {
    S_WORD w{};
    w.header.colour = tag;
    return w;
}
TEXT T(int32_t tag) {
    TEXT t{};
    t.header.colour = tag;
    return t;
}

// The tags of a walk's figures, each run of one source told once.
template <typename Figure, typename Colour>
std::vector<int32_t> Runs(const std::vector<Figure>& figures, Colour colour) {
    // Only neighbouring repeats are folded: colours 1, 1, 2, 1 give 1, 2, 1. A source that is
    // visited again later therefore shows up twice and breaks the comparison, while several
    // figures in a row from one source do not.
    std::vector<int32_t> runs;
    for (const Figure& f : figures)
        if (runs.empty() || runs.back() != colour(f)) runs.push_back(colour(f));
    return runs;
}

// Puts one element in each list at once, since the order between sources shows only when all of
// them have something to give.
TEST_F(SwapSourcesTest, EachKindTakesItsSourcesInOneFixedOrder) {
    std::vector<STREET> keptGrids(CStreetList::data, CStreetList::data + kStreetCapacity);
    const int32_t keptGridCount = CStreetList::No;
    STREET& grid = CStreetList::data[0];
    // Only the first slot is cleared and filled, and the count of 1 set below limits the list to
    // it. The whole array was saved above and is copied back after the walk.
    std::memset(static_cast<void*>(&grid), 0, sizeof grid);
    grid.point_count = grid.line_count = grid.circle_count = grid.text_count = 1;
    grid.points[0] = P(kGrid);
    grid.lines[0] = L(kGrid);
    grid.circles[0] = C(kGrid);
    grid.texts[0] = T(kGrid);
    CStreetList::No = 1;

    auto pillars = std::vector<PILLAR>(1);
    pillars[0].line_count = pillars[0].circle_count = 1;
    pillars[0].lines[0] = L(kPillar);
    pillars[0].circles[0] = C(kPillar);
    auto walls = std::vector<WALL>(1);
    walls[0].line_count = walls[0].circle_count = 1;
    walls[0].lines[0] = L(kWall);
    walls[0].circles[0] = C(kWall);
    auto openings = std::vector<OPEN>(1);
    openings[0].line_count = openings[0].circle_count = 1;
    openings[0].lines[0] = L(kOpening);
    openings[0].circles[0] = C(kOpening);
    auto steel = std::vector<STEEL>(1);
    steel[0].counts = {1, 1};
    steel[0].lines[0] = L(kSteel);
    steel[0].circles[0] = C(kSteel);
    auto fittings = std::vector<ARCOBJ>(1);
    fittings[0].counts = {1, 1};
    fittings[0].lines[0] = L(kFitting);
    fittings[0].circles[0] = C(kFitting);
    auto signs = std::vector<SIGN>(1);
    signs[0].counts = {1, 1, 1};
    signs[0].lines[0] = L(kSign);
    signs[0].circles[0] = C(kSign);
    signs[0].texts[0] = T(kSign);

    PTDT hatchPoint = P(kHatching);
    // The boundary line carries 108, which is in none of the expected lists, so taking it by
    // mistake would show up as an extra run.
    LINE hatchLine = L(kHatching), hatchBoundary = L(kHatching + 100);
    CIRL hatchCircle = C(kHatching);
    DAEN hatchEllipse = E(kHatching);
    std::vector<HATCH> hatchings(1);
    // The hatching only points at the local figures above, as do the block and the stair further
    // down, so these locals have to stay alive until the walk is done.
    HATCH& h = hatchings[0];
    h.boundary_line_count = 1;  // the boundary is no part of the copy
    h.boundary_lines = &hatchBoundary;
    h.point_count = h.line_count = h.circle_count = h.ellipse_count = 1;
    h.points = &hatchPoint;
    h.lines = &hatchLine;
    h.circles = &hatchCircle;
    h.ellipses = &hatchEllipse;

    // Two points, so one line each time. The same array serves the labels, the balloons, both
    // polylines and the clothoid.
    DPT leader[2] = {{0, 0}, {1, 1}};
    // A label or balloon: its leader, text and arrowhead figures tagged.
    auto leadered = [&](auto record, int32_t tag) {
        // The record's own header colours the leader line, while the text and the arrowhead's
        // figures have headers of their own. All get the same tag, so one label or balloon forms a
        // single run in each kind.
        record.header = Tagged(tag);
        record.leader_count = 2;
        record.leader_points = leader;
        record.text = W(tag);
        record.arrow.point_count = record.arrow.line_count = record.arrow.circle_count = 1;
        record.arrow.points[0] = P(tag);
        record.arrow.lines[0] = L(tag);
        record.arrow.circles[0] = C(tag);
        return record;
    };
    auto label = [&](int32_t tag) { return leadered(LABEL{}, tag); };
    auto balloon = [&](int32_t tag) {
        BALLOON b = leadered(BALLOON{}, tag);
        // Gives the balloon a second circle besides the arrowhead's. Both have the same tag and
        // follow each other, so Runs tells them once.
        b.circle = C(tag);
        return b;
    };
    PTDT blockPoint = P(kBlock);
    LINE blockLine = L(kBlock);
    CIRL blockCircle = C(kBlock);
    DAEN blockEllipse = E(kBlock);
    S_WORD blockWord = W(kBlock);
    POLY blockPolyline{Tagged(kBlockPolyline), 2, leader};
    LABEL blockLabel = label(kBlockLabel);
    BALLOON blockBalloon = balloon(kBlockBalloon);
    std::vector<OBJECT> blocks(1);
    OBJECT& o = blocks[0];
    o.counts.point_count = o.counts.line_count = o.counts.circle_count = o.counts.ellipse_count = 1;
    // Polylines, labels and balloons inside the block have tags apart from the block's own
    // figures, so the order within a block is checked as well: own figures, polylines, labels,
    // balloons.
    o.counts.text_count = o.counts.polyline_count = o.counts.label_count = o.counts.balloon_count = 1;
    o.points = &blockPoint;
    o.lines = &blockLine;
    o.circles = &blockCircle;
    o.ellipses = &blockEllipse;
    o.texts = &blockWord;
    o.polylines = &blockPolyline;
    o.labels = &blockLabel;
    o.balloons = &blockBalloon;

    auto measures = std::vector<MEASURE>(1);
    measures[0].point_count = measures[0].line_count = measures[0].circle_count = measures[0].text_count = 1;
    measures[0].points[0] = P(kMeasure);
    measures[0].lines[0] = L(kMeasure);
    measures[0].circles[0] = C(kMeasure);
    measures[0].texts[0] = T(kMeasure);
    LINE stairLine = L(kStair);
    CIRL stairCircle = C(kStair);
    std::vector<STAIR> stairs(1);
    stairs[0].line_count = stairs[0].circle_count = 1;
    stairs[0].lines = &stairLine;
    stairs[0].circles = &stairCircle;
    auto bodies = std::vector<KUTAI>(1);
    bodies[0].line_count = bodies[0].circle_count = 1;
    bodies[0].lines[0] = L(kBody);
    bodies[0].circles[0] = C(kBody);
    DPT controls[4] = {{0, 0}, {1, 1}, {2, 0}, {3, 1}};
    // The curve becomes many short lines, all with the spline's header, which Runs folds into one
    // entry.
    std::vector<SPLN> splines = {{Tagged(kSpline), 1, 0, 4, controls}};
    std::vector<POLY> polylines = {{Tagged(kPolyline), 2, leader}};
    std::vector<LABEL> labels = {label(kLabel)};
    std::vector<BALLOON> balloons = {balloon(kBalloon)};
    // Vertices 0 to 2 form an arc, here a circle with centre (1,0) and radius 1, and the piece 2-3
    // stays straight. The contour thus appears among both the circles and the lines.
    auto contourVertices = Vertices({0, 1, 0, 0}, {{0, 0}, {1, 1}, {2, 0}, {3, 0}});
    std::vector<CONTOUR> contours(1);
    contours[0].head.header = Tagged(kContour);
    contours[0].head.vertex_count = 4;
    contours[0].vertices = contourVertices.data();

    auto surveyItem = std::vector<SRV_FIG>(1);
    SRV_FIG& item = surveyItem[0];
    item.point_count = item.line_count = item.circle_count = item.text_count = 1;
    item.points[0] = P(kSurvey);
    item.lines[0] = L(kSurvey);
    item.circles[0] = C(kSurvey);
    item.texts[0] = W(kSurvey);
    PT_SRV surveyPoint{};
    std::vector<SURVEY> surveys(1);
    surveys[0].head.point_count = 1;
    surveys[0].points = &surveyPoint;
    surveys[0].figures = surveyItem.data();

    // The line of the unused sub-block carries 122, so it would stand out as a run of its own if
    // it were taken.
    LINE sectionLine = L(kSection), unusedLine = L(kSection + 100);
    S_WORD sectionWord = W(kSection);
    auto sections = std::vector<SECTION>(1);
    sections[0].line_count = sections[0].text_count = 1;
    sections[0].lines = &sectionLine;
    sections[0].texts = &sectionWord;
    sections[0].blocks[0] = {0, "unused", 1, 0, &unusedLine, nullptr};  // not in use: left out
    // Points at the same line and text as the section itself, so the section's line is expected
    // twice in the result.
    sections[0].blocks[1] = {1, "used", 1, 1, &sectionLine, &sectionWord};
    auto frames = std::vector<PAPER_FRAME>(1);
    frames[0].line_count = frames[0].text_count = 1;
    frames[0].lines[0] = L(kFrame);
    frames[0].texts[0] = W(kFrame);
    auto barItems = std::vector<RCB_ITEM>(1);
    barItems[0].point_count = barItems[0].line_count = barItems[0].circle_count = 1;
    barItems[0].points[0] = P(kBar);
    barItems[0].lines[0] = L(kBar);
    barItems[0].circles[0] = C(kBar);
    LINE barFrame = L(kBar + 100);
    std::vector<RCBONE> bars(1);
    bars[0].line_count = 1;  // the bar's own frame is no part of the copy
    bars[0].lines = &barFrame;
    bars[0].item_count = 1;
    bars[0].items = barItems.data();
    auto barDims = std::vector<RCBMSR>(1);
    barDims[0].point_count = barDims[0].line_count = barDims[0].circle_count = barDims[0].text_count = 1;
    barDims[0].points[0] = P(kBarDimension);
    barDims[0].lines[0] = L(kBarDimension);
    barDims[0].circles[0] = C(kBarDimension);
    barDims[0].texts[0] = T(kBarDimension);
    auto barMarks = std::vector<RCBSIGN>(1);
    barMarks[0].line_count = barMarks[0].circle_count = barMarks[0].text_count = 1;
    barMarks[0].lines[0] = L(kBarMark);
    barMarks[0].circles[0] = C(kBarMark);
    barMarks[0].texts[0] = T(kBarMark);
    std::vector<CLOSOID> clothoids(1);
    clothoids[0].head.header = Tagged(kClothoid);
    clothoids[0].head.point_count = 2;
    clothoids[0].points = leader;
    // The road's tick takes its tag from the road's header, its word from the station's label, so
    // both have to be set to kRoad.
    ROAD_STATION station{};
    station.label = T(kRoad);
    std::vector<ROAD> roads(1);
    roads[0].head.header = Tagged(kRoad);
    roads[0].head.station_count = 1;
    roads[0].stations = &station;

    // Declared outside the block so that the copied figures remain after the lists have been put
    // back.
    Collected got;
    {
        ListOf s1(CPillarList::data, CPillarList::No, &pillars);
        ListOf s2(CWallList::data, CWallList::No, &walls);
        ListOf s3(COpenwallList::data, COpenwallList::No, &openings);
        ListOf s4(CSteelList::data, CSteelList::No, &steel);
        ListOf s5(CArcObjList::data, CArcObjList::No, &fittings);
        ListOf s6(CSignList::data, CSignList::No, &signs);
        ListOf s7(CHatchingList::data, CHatchingList::No, &hatchings);
        ListOf s8(CObjectList::data, CObjectList::No, &blocks);
        ListOf s9(CMeasureList::data, CMeasureList::No, &measures);
        ListOf s10(CStairList::data, CStairList::No, &stairs);
        ListOf s11(CKutaiList::data, CKutaiList::No, &bodies);
        ListOf s12(CSplineList::data, CSplineList::No, &splines);
        ListOf s13(CPolyList::data, CPolyList::No, &polylines);
        ListOf s14(CLabelList::data, CLabelList::No, &labels);
        ListOf s15(CBalloonList::data, CBalloonList::No, &balloons);
        ListOf s16(CIsoLineList::data, CIsoLineList::No, &contours);
        ListOf s17(CSurveyPtList::data, CSurveyPtList::No, &surveys);
        ListOf s18(CCrossList::data, CCrossList::No, &sections);
        ListOf s19(CSheetFrameList::data, CSheetFrameList::No, &frames);
        ListOf s20(CRebarList::data, CRebarList::No, &bars);
        ListOf s21(CRebarDimList::data, CRebarDimList::No, &barDims);
        ListOf s22(CRebarMarkList::data, CRebarMarkList::No, &barMarks);
        ListOf s23(CClosoidList::data, CClosoidList::No, &clothoids);
        ListOf s24(CRouteList::data, CRouteList::No, &roads);
        // Has to come after the last ListOf and before the closing brace: this is the only stretch
        // where all the lists hold the tagged records together.
        got = CollectEveryKind();
    }
    std::copy(keptGrids.begin(), keptGrids.end(), CStreetList::data);
    CStreetList::No = keptGridCount;

    // Generic, because the five figure types share only the header; the cast gives Runs plain
    // int32_t tags to compare.
    auto colour = [](const auto& f) { return static_cast<int32_t>(f.header.colour); };
    using V = std::vector<int32_t>;
    EXPECT_EQ(Runs(got.points, colour), (V{kGrid, kHatching, kBlock, kBlockLabel, kBlockBalloon, kMeasure,
                                           kLabel, kBalloon, kSurvey, kBar, kBarDimension}));
    // All 28 tags appear here in the order of the enum, as each source gives at least one line.
    // The other kinds leave out the sources that have no such figure but keep the same order.
    EXPECT_EQ(Runs(got.lines, colour),
              (V{kGrid, kPillar, kWall, kOpening, kSteel, kFitting, kSign, kHatching, kBlock, kBlockPolyline,
                 kBlockLabel, kBlockBalloon, kMeasure, kStair, kBody, kSpline, kPolyline, kLabel, kBalloon,
                 kContour, kSurvey, kSection, kFrame, kBar, kBarDimension, kBarMark, kClothoid, kRoad}));
    EXPECT_EQ(Runs(got.circles, colour),
              (V{kGrid, kPillar, kWall, kOpening, kSteel, kFitting, kSign, kHatching, kBlock, kBlockLabel,
                 kBlockBalloon, kMeasure, kStair, kBody, kLabel, kBalloon, kContour, kSurvey, kBar,
                 kBarDimension, kBarMark}));
    // Hatchings and blocks are the only sources that give ellipses.
    EXPECT_EQ(Runs(got.ellipses, colour), (V{kHatching, kBlock}));
    EXPECT_EQ(Runs(got.words, colour),
              (V{kGrid, kSign, kBlock, kBlockLabel, kBlockBalloon, kMeasure, kLabel, kBalloon, kSurvey,
                 kSection, kFrame, kBarDimension, kBarMark, kRoad}));
    // The section: its own lines and texts, then its sub-block in use.
    size_t sectionLines = 0;
    // Runs would hide a missing or doubled line here, because the section's lines stand next to
    // each other with one tag. Counting them gives 1 of its own plus 1 from the sub-block in use,
    // so 2.
    for (const LINE& l : got.lines) sectionLines += l.header.colour == kSection ? 1 : 0;
    EXPECT_EQ(sectionLines, 2u);
}

}  // namespace
