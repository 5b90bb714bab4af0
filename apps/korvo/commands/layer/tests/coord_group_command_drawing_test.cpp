// DrawCoordGroup, the picture of one coordinate group that the origin
// preview inverts: one element of every kind (each in a colour of its own)
// and figures of the single-figure store, drawn on a recording surface. The
// figures of the group and nothing else are drawn, every kind follows its
// group's origin, elements tested as a whole go by their record's group,
// contours draw their arcs, the store is read page by page, and damaged
// counts never reach past an element's slots.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "composite_scene.h"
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
#include "bitmapset/bitmapset.h"
#include "bodyset/bodyset.h"
#include "clothoidset/clothoidset.h"
#include "gridset/gridset.h"
#include "hatchset/hatchset.h"
#include "labelset/labelset.h"
#include "layer/coord_group_command.h"
#include "measureset/measureset.h"
#include "mtextset/mtextset.h"
#include "objset/objset.h"
#include "openset/openset.h"
#include "pillarset/pillarset.h"
#include "polyset/polyset.h"
#include "shared/tests/command_surface_fixture.h"
#include "shared/tests/every_kind_scene.h"
#include "signset/signset.h"
#include "splineset/splineset.h"
#include "stairset/stairset.h"
#include "steelset/steelset.h"
#include "wallset/wallset.h"

namespace {

constexpr HWND kWindow = 0x5e08;
using Primitive = CRecordingSurface::Primitive;
using Kind = CRecordingSurface::Kind;
using composite_scene::KindColour;

class CoordGroupDrawingTest : public EveryKindSceneTest<CommandSurfaceTest> {
protected:
    CoordGroupDrawingTest() : EveryKindSceneTest(kWindow, "/home/user/coord_group_drawing.zem") {}

    void TearDown() override {
        CommandSurfaceTest::TearDown();
        CObjectList::insert = nullptr;
    }

    // The primitives group g draws.
    std::vector<Primitive> Drawn(int g) {
        surface.Clear();
        CClientDC dc(kWindow);
        CCoordGroupCommand module;
        EXPECT_EQ(module.DrawCoordGroup(g, &dc), 1);
        return surface.Log();
    }
    static std::set<COLORREF> Colours(const std::vector<Primitive>& drawn) {
        std::set<COLORREF> out;
        for (const Primitive& p : drawn) out.insert(p.colour);
        return out;
    }
    static int CountOf(const std::vector<Primitive>& drawn, Kind kind) {
        return static_cast<int>(std::count_if(drawn.begin(), drawn.end(), [&](const Primitive& p) { return p.kind == kind; }));
    }

};

// Every point of a primitive moved by (dx, dy).
Primitive Shifted(Primitive p, int dx, int dy) {
    for (POINT& q : p.points) {
        q.x += dx;
        q.y += dy;
    }
    if (p.kind == Kind::Ellipse || p.kind == Kind::Arc) {
        p.box.left += dx;
        p.box.right += dx;
        p.box.top += dy;
        p.box.bottom += dy;
    }
    return p;
}

TEST_F(CoordGroupDrawingTest, EveryKindIsDrawnWithItsGroupAndNoOther) {
    UseScene();
    const std::vector<Primitive> drawn = Drawn(0);
    const std::set<COLORREF> colours = Colours(drawn);
    // Multi-line texts and bitmaps are drawn as frames with a zeroed header.
    for (int kind : composite_scene::PaintedKinds()) {
        if (kind == kObjMtext || kind == kObjBitmap) continue;
        EXPECT_EQ(colours.count(KindColour(kind)), 1u) << "kind " << kind;
    }
    EXPECT_EQ(colours.count(0), 1u) << "frames of texts, points' circles";
    EXPECT_TRUE(Drawn(1).empty());
    EXPECT_TRUE(Drawn(3).empty());
    // Only lines, circles and arcs, ellipses, splines and polylines: texts
    // never draw characters and nothing is filled.
    for (const Primitive& p : drawn) {
        EXPECT_NE(p.kind, Kind::Text);
        EXPECT_NE(p.kind, Kind::Bitmap);
        EXPECT_NE(p.kind, Kind::Polygon);
    }
}

TEST_F(CoordGroupDrawingTest, EveryKindFollowsItsGroupsOrigin) {
    UseScene();
    const std::vector<Primitive> before = Drawn(0);
    GROUP_REC& g = CZemInfo::_tbl->group[0];
    g.origin_x = 20;
    g.origin_y = 10;
    const std::vector<Primitive> after = Drawn(0);
    g.origin_x = g.origin_y = 0;
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_TRUE(after[i] == Shifted(before[i], 20, -10)) << "primitive " << i << " of colour " << before[i].colour;
    }
}

TEST_F(CoordGroupDrawingTest, WholeElementsGoByTheirRecordsGroup) {
    UseScene();
    struct Case {
        const char* name;
        int kind;
        std::function<void()> to_group_1;
    } cases[] = {
        {"multi-line text", kObjMtext, [this] { mtexts_[0].head.header.group = 1; }},
        {"bitmap", kObjBitmap, [this] { bitmaps_[0].header.group = 1; }},
        {"spline", kObjSpline, [this] { splines_[0].header.group = 1; }},
        {"polyline", kObjPoly, [this] { polys_[0].header.group = 1; }},
        {"contour", kObjContour, [this] { contours_[0].head.header.group = 1; }},
        {"survey", kObjSurvey, [this] { surveys_[0].head.figure_group = 1; }},
        {"section", kObjSection, [this] { sections_[0].head.pens[0].group = 0x10001; }},
        {"paper frame", kObjFrame, [this] { frames_[0].group = 1; }},
        {"rebar", kObjRebar, [this] { bars_[0].head.group = 1; }},
        {"rebar dimension", kObjRebarDim, [this] { bar_dimensions_[0].group = 1; }},
        {"rebar mark", kObjRebarMark, [this] { bar_marks_[0].group = 1; }},
        {"clothoid", kObjClosoid, [this] { clothoids_[0].head.header.group = 1; }},
        {"road", kObjRoad, [this] { roads_[0].head.header.group = 1; }},
    };
    const size_t all = Drawn(0).size();
    for (const Case& c : cases) {
        c.to_group_1();
        const std::vector<Primitive> zero = Drawn(0), one = Drawn(1);
        EXPECT_FALSE(one.empty()) << c.name;
        EXPECT_EQ(zero.size() + one.size(), all) << c.name;
        if (c.kind != kObjMtext && c.kind != kObjBitmap) {
            EXPECT_EQ(Colours(zero).count(KindColour(c.kind)), 0u) << c.name;
            EXPECT_EQ(Colours(one).count(KindColour(c.kind)), 1u) << c.name;
        }
        UseScene();
    }
}

TEST_F(CoordGroupDrawingTest, FiguresOfElementsGoByTheirOwnGroups) {
    UseScene();
    struct Case {
        const char* name;
        std::function<void(int16_t)> put_in;  // the figure into a group
        int lines, ellipses;                  // what group 1 then draws
    } cases[] = {
        {"a grid line", [](int16_t g) { CStreetList::data[0].lines[0].header.group = g; }, 1, 0},
        {"a grid text", [](int16_t g) { CStreetList::data[0].texts[0].header.group = g; }, 4, 0},
        {"a wall line", [this](int16_t g) { walls_[0].lines[1].header.group = g; }, 1, 0},
        {"a pillar circle",
         [this](int16_t g) {
             pillars_[0].circle_count = 1;
             pillars_[0].circles[0] = Ci(g, -85, 125, 3);
         },
         0, 1},
        {"a pattern point of a hatching", [this](int16_t g) { hatchings_[1].points[0].header.group = g; }, 0, 1},
        {"a block's line", [this](int16_t g) { blocks_[0].lines[0].header.group = g; }, 1, 0},
        {"a dimension text", [this](int16_t g) { measures_[0].texts[0].header.group = g; }, 4, 0},
        {"a label's text", [this](int16_t g) { labels_[0].text.header.group = g; }, 4, 0},
        {"a balloon's circle", [this](int16_t g) { balloons_[0].circle.header.group = g; }, 0, 1},
    };
    for (const Case& c : cases) {
        c.put_in(1);
        const std::vector<Primitive> one = Drawn(1);
        EXPECT_EQ(CountOf(one, Kind::Polyline), c.lines) << c.name;
        EXPECT_EQ(CountOf(one, Kind::Ellipse), c.ellipses) << c.name;
        c.put_in(0);
        EXPECT_TRUE(Drawn(1).empty()) << c.name;
    }
}

TEST_F(CoordGroupDrawingTest, ContoursDrawTheirArcsAndAnArcMarkOnTheFirstVertexAsAStraightPiece) {
    CONTOUR_VERTEX v[] = {
        {kContourArcMiddle, {-100, 0}}, {kContourStraight, {-80, 20}}, {kContourArcMiddle, {-60, 30}},
        {kContourStraight, {-40, 20}},  {kContourStraight, {-20, 0}},
    };
    CONTOUR c{};
    c.head.header.colour = 0x123456;
    c.head.vertex_count = 5;
    c.vertices = v;
    std::vector<CONTOUR> contours{c};
    Use<CIsoLineList>(contours);
    // 0-1 straight (no vertex before the first), 1-2 straight, the arc
    // 1-2-3; vertex 3 is skipped and 4 is the last, so nothing follows.
    std::vector<Primitive> drawn = Drawn(0);
    EXPECT_EQ(CountOf(drawn, Kind::Polyline), 2);
    EXPECT_EQ(CountOf(drawn, Kind::Arc), 1);
    // A count past the vertices held is damage the record cannot show; a
    // contour without its vertices draws nothing.
    contours[0].vertices = nullptr;
    EXPECT_TRUE(Drawn(0).empty());
    contours[0].vertices = v;
    contours[0].head.vertex_count = -3;
    EXPECT_TRUE(Drawn(0).empty());
}

TEST_F(CoordGroupDrawingTest, TheStoreIsReadPageByPage) {
    std::vector<LINE> lines;
    for (int i = 0; i < 250; ++i) lines.push_back(Ln(i % 5 == 0 ? 0 : 1, -200 + i, 0, -200 + i, 10));
    std::vector<PTDT> points;
    for (int i = 0; i < 130; ++i) points.push_back(Pt(1, -100 + i, 50));
    std::vector<S_WORD> texts;
    for (int i = 0; i < 120; ++i) texts.push_back(Tx(i < 20 ? 0 : 1, -150 + i, -50, 8, 4));
    PickWork w;
    w.Store(lines);
    w.Store(points);
    w.Store(texts);
    const std::vector<Primitive> drawn = Drawn(1);
    // 200 lines of group 1, four sides for each of its 100 texts, a circle
    // for each of its 130 points.
    EXPECT_EQ(CountOf(drawn, Kind::Polyline), 200 + 4 * 100);
    EXPECT_EQ(CountOf(drawn, Kind::Ellipse), 130);
    EXPECT_EQ(CountOf(Drawn(0), Kind::Polyline), 50 + 4 * 20);
}

TEST_F(CoordGroupDrawingTest, DamagedCountsStayWithinTheSlots) {
    const LINE l = Ln(0, 0, 0, 10, 0);
    STREET grid{};
    for (LINE& slot : grid.lines) slot = l;
    grid.line_count = 1'000'000;
    grid.text_count = -5;
    SIGN sign{};
    for (LINE& slot : sign.lines) slot = l;
    sign.counts.line_count = 999;
    sign.counts.text_count = 999;  // zeroed items: nothing to frame
    MEASURE measure{};
    for (LINE& slot : measure.lines) slot = l;
    measure.line_count = 255;
    std::vector<SIGN> signs{sign};
    std::vector<MEASURE> measures{measure};
    UseGrids({grid});
    Use<CSignList>(signs);
    Use<CMeasureList>(measures);
    std::vector<HATCH> hatchings(1);
    hatchings[0].line_count = 40;  // no array behind it
    Use<CHatchingList>(hatchings);
    const std::vector<Primitive> drawn = Drawn(0);
    EXPECT_EQ(CountOf(drawn, Kind::Polyline), kStreetFigures + kSignLines + kMeasureLines);
}

}  // namespace
