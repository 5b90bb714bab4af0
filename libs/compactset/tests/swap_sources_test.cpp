// The figures a drawing's compact copy is made of: what each kind of
// element gives, by the rules for parts that are not stored as figures.
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "IsoLineList/IsoLineList.h"
#include "RouteList/RouteList.h"
#include "balloonset/balloonset.h"
#include "clothoidset/clothoidset.h"
#include "gridset/gridset.h"
#include "labelset/labelset.h"
#include "listcommon/test_drawing.h"
#include "objset/objset.h"
#include "polyset/polyset.h"
#include "splineset/splineset.h"
#include "swap_sources.h"

namespace {

using compactswap::FigureSink;

struct Collected {
    std::vector<PTDT> points;
    std::vector<LINE> lines;
    std::vector<CIRL> circles;
    std::vector<DAEN> ellipses;
    std::vector<S_WORD> words;
};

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
    ListOf(Record*& data, Count& no, std::vector<Record>* records)
        : data_(data), no_(no), keptData_(data), keptNo_(no) {
        data_ = records->data();
        no_ = static_cast<Count>(records->size());
    }
    ~ListOf() {
        data_ = keptData_;
        no_ = keptNo_;
    }
    ListOf(const ListOf&) = delete;
    ListOf& operator=(const ListOf&) = delete;

private:
    Record*& data_;
    Count& no_;
    Record* keptData_;
    Count keptNo_;
};
template <typename Record, typename Count>
ListOf(Record*&, Count&, std::vector<Record>*) -> ListOf<Record, Count>;

H_FIG Header(int group, int layer, int colour) {
    H_FIG h{};
    h.group = static_cast<int16_t>(group);
    h.layer = static_cast<int16_t>(layer);
    h.colour = colour;
    h.line_kind = 2;
    h.line_width = 3;
    return h;
}

std::vector<CONTOUR_VERTEX> Vertices(std::vector<uint8_t> kinds, std::vector<DPT> points) {
    std::vector<CONTOUR_VERTEX> v;
    for (size_t i = 0; i < kinds.size(); ++i) v.push_back({kinds[i], points[i]});
    return v;
}

struct Counts {
    size_t points, lines, circles, ellipses, words;
};

struct SourceCase {
    const char* name;
    // Sets up the lists and runs `check` with what the walk gave.
    std::function<void(std::function<void(const Collected&)>)> run;
    Counts expected;
    std::function<void(const Collected&)> check;
};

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

TEST_F(SwapSourcesTest, EachPartThatIsNoFigureBecomesFiguresByItsRule) {
    const H_FIG owner = Header(2, 3, 0x123456);
    std::vector<SourceCase> cases = {
        {"polylines of one and of four vertices",
         [&](auto check) {
             DPT one[1] = {{0, 0}};
             DPT four[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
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
             EXPECT_EQ(+c.lines[1].x1, 3.0);
         }},
        {"a contour arc through three points on one line",
         [&](auto check) {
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
             blocks[0].head.group = 0;
             blocks[0].head.layer = 0;
             blocks[0].counts.label_count = 1;
             blocks[0].labels = &labels[0];
             std::vector<LABEL> own(labels.begin() + 1, labels.end());
             ListOf blockScope(CObjectList::data, CObjectList::No, &blocks);
             ListOf labelScope(CLabelList::data, CLabelList::No, &own);
             check(CollectEveryKind());
         },
         {2, 8, 0, 0, 2},
         [&](const Collected& c) {
             // The block's label first: its leader with the label's own header.
             ExpectSameHeader(c.lines[0].header, owner);
             EXPECT_EQ(+c.lines[1].x2, 10.0);
             EXPECT_STREQ(c.words[0].text, "mark");
             EXPECT_STREQ(c.words[1].text, "mark");
         }},
        {"a grid text widened to a text",
         [&](auto check) {
             std::vector<STREET> saved(CStreetList::data, CStreetList::data + kStreetCapacity);
             const int32_t no = CStreetList::No;
             std::memset(static_cast<void*>(CStreetList::data), 0, sizeof CStreetList::data);
             CStreetList::No = 1;
             STREET& grid = CStreetList::data[0];
             grid.text_count = 1;
             std::memset(&grid.texts[0], 0x7E, sizeof grid.texts[0]);
             std::strcpy(grid.texts[0].text, "X1");
             check(CollectEveryKind());
             std::copy(saved.begin(), saved.end(), CStreetList::data);
             CStreetList::No = no;
         },
         {0, 0, 0, 0, 1},
         [&](const Collected& c) {
             const S_WORD& w = c.words[0];
             EXPECT_STREQ(w.text, "X1");
             EXPECT_EQ(w.text[kTextItemBytes - 1], 0x7E);  // the item's 20 text bytes kept
             for (size_t i = kTextItemBytes; i < sizeof w.text; ++i) ASSERT_EQ(w.text[i], 0) << i;
         }},
        {"splines of type 0 and 1 give their approximation, type 2 nothing",
         [&](auto check) {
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
                 ListOf scope(CSplineList::data, CSplineList::No, &typeTwo);
                 EXPECT_TRUE(CollectEveryKind().lines.empty());
             }
             ListOf scope(CSplineList::data, CSplineList::No, &splines);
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
             std::vector<POLY> polys = {{owner, -5, two}, {owner, 2, nullptr}};
             std::vector<BALLOON> balloons(1);
             balloons[0].arrow.circle_count = 1000;  // cut to the arrowhead's ten slots
             ListOf polyScope(CPolyList::data, CPolyList::No, &polys);
             ListOf balloonScope(CBalloonList::data, CBalloonList::No, &balloons);
             check(CollectEveryKind());
         },
         {0, 0, 1 + kArrowFigures, 0, 1},
         nullptr},
    };
    for (const SourceCase& c : cases) {
        SCOPED_TRACE(c.name);
        c.run([&](const Collected& got) {
            EXPECT_EQ(got.points.size(), c.expected.points);
            EXPECT_EQ(got.lines.size(), c.expected.lines);
            EXPECT_EQ(got.circles.size(), c.expected.circles);
            EXPECT_EQ(got.ellipses.size(), c.expected.ellipses);
            EXPECT_EQ(got.words.size(), c.expected.words);
            if (c.check && !::testing::Test::HasFailure()) c.check(got);
        });
    }
}

}  // namespace
