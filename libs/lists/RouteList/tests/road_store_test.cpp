/*
 * Checks the road list through its public calls. The tests build roads with the fixture's Road,
 * store them with list.MakeRoad or pass their records straight to a query, and read the result
 * back through At, CRouteList::No or the log of a recording surface. The count is static, so the
 * indices and counts expected here hold only when a test begins with an empty list. TwoPieces
 * supplies the usual road: one polyline, one arc and one station, so each kind of array has an
 * entry.
 */
#include <cmath>
#include <cstring>

#include <gtest/gtest.h>

#include "draw/draw.h"
#include "listcommon/rect_cases.h"
#include "listcommon/window_surface.h"
#include "platform/clock.h"
#include "platform/dc.h"
#include "road_fixture.h"

namespace {

using roadtest::Road;
using roadtest::RouteListTest;
using roadtest::V;

// A road along y = 0 from (0, 0) to (20, 0), then a quarter circle up to
// (30, 10), with one station at (10, 0) whose label and tick stand apart.
Road TwoPieces() {
    Road r;
    // The arc has its centre at (20, 10) and radius 10 and runs from -pi/2 to 0, so it begins at
    // (20, 0), exactly where the polyline ends.
    r.Start({0, 0}).Polyline({{0, 0}, {10, 0}, {20, 0}}).Arc(20, 10, 10, -1.5707963267949, 0);
    r.Station({10, 50});
    return r;
}

TEST_F(RouteListTest, MakeRoadStoresCopiesWithTickPlusCountIds) {
    // The tick count is held at 1000, which makes the ids predictable: 1001 for the first road and
    // 1002 for the second.
    ScopedTickCount ticks(1000);
    Road first = TwoPieces();
    first.record.centre_length = 35.7;
    ASSERT_EQ(list.MakeRoad(&first.record), 1);
    // Unary plus turns the field into a promoted value, so the macro binds no reference to the
    // field itself and a narrow integer prints as a number.
    EXPECT_EQ(+first.record.head.header.id, 1001);
    EXPECT_EQ(+first.record.head.header.flag, CRouteList::kKindCode);
    const ROAD& stored = At(0);
    EXPECT_EQ(+stored.head.header.id, 1001);
    EXPECT_EQ(+stored.head.header.flag, CRouteList::kKindCode);
    EXPECT_EQ(V(stored.centre_length), 35.7);
    // The heads can match byte for byte only because MakeRoad writes the id and the kind code into
    // the caller's record as well as into the stored one.
    EXPECT_EQ(std::memcmp(&stored.head, &first.record.head, sizeof(ROAD_HEAD)), 0);

    // Every array is the list's own copy, headers inside them unchanged.
    EXPECT_NE(V(stored.stations), first.stations.data());
    EXPECT_NE(V(stored.polylines), first.polylines.data());
    EXPECT_NE(V(stored.polylines[0].points), first.vertices[0].data());
    EXPECT_NE(V(stored.arcs), first.arcs.data());
    EXPECT_EQ(std::memcmp(stored.stations, first.stations.data(), sizeof(ROAD_STATION)), 0);
    EXPECT_EQ(std::memcmp(stored.arcs, first.arcs.data(), sizeof(CIRL)), 0);
    EXPECT_EQ(std::memcmp(&stored.polylines[0].header, &first.polylines[0].header, sizeof(H_FIG)), 0);
    EXPECT_EQ(+stored.polylines[0].count, 3);
    // Changing the caller's vertex after the store proves that the points were copied: the stored
    // x stays 10.
    first.vertices[0][1] = {99, 99};
    EXPECT_EQ(stored.polylines[0].points[1].x, 10);

    Road second;
    ASSERT_EQ(list.MakeRoad(&second.record), 1);
    EXPECT_EQ(+second.record.head.header.id, 1002);
    EXPECT_EQ(CRouteList::No, 2);
    EXPECT_EQ(V(At(1).stations), nullptr) << "a road without stations owns no station array";
}

// Each case breaks one field of an otherwise valid road, so a refusal can only come from that
// field.
TEST_F(RouteListTest, MakeRoadRefusesCountsWithoutArrays) {
    struct Case {
        const char* name;
        void (*damage)(ROAD*);
    } const cases[] = {
        {"negative station count", [](ROAD* r) { r->head.station_count = -1; }},
        {"stations missing", [](ROAD* r) { r->stations = nullptr; }},
        {"negative polyline count", [](ROAD* r) { r->polyline_count = -1; }},
        {"polyline table missing", [](ROAD* r) { r->polylines = nullptr; }},
        {"negative vertex count", [](ROAD* r) { r->polylines[0].count = -2; }},
        {"vertices missing", [](ROAD* r) { r->polylines[0].points = nullptr; }},
        {"negative arc count", [](ROAD* r) { r->arc_count = -1; }},
        {"arcs missing", [](ROAD* r) { r->arcs = nullptr; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh road for each case keeps one damage from hiding the next.
        Road r = TwoPieces();
        c.damage(&r.record);
        EXPECT_EQ(list.MakeRoad(&r.record), 0);
        EXPECT_EQ(CRouteList::No, 0);
        // A refused road must not be given an id either.
        EXPECT_EQ(+r.record.head.header.id, 0);
    }
    EXPECT_EQ(list.MakeRoad(nullptr), 0);
}

// Length and start x both carry k, which shows which road sits in a slot. Deleting slot 0 of 0, 1,
// 2 leaves 2, 1: the order of the list is not kept.
TEST_F(RouteListTest, DeleteMovesTheLastRoadIntoTheGap) {
    for (int k = 0; k < 3; ++k) {
        Road r = TwoPieces();
        r.record.centre_length = k;
        r.Start({double(k), 0});
        ASSERT_EQ(list.MakeRoad(&r.record), 1);
    }
    EXPECT_EQ(list.Delete(-1), 0);
    EXPECT_EQ(list.Delete(3), 0);
    EXPECT_EQ(CRouteList::No, 3);

    // Read before the delete, because slot 2 is outside the list afterwards.
    const ROAD_STATION* lastStations = At(2).stations;
    ASSERT_EQ(list.Delete(0), 1);
    ASSERT_EQ(CRouteList::No, 2);
    EXPECT_EQ(V(At(0).centre_length), 2);
    EXPECT_EQ(V(At(0).head.start.x), 2);
    EXPECT_EQ(V(At(0).stations), lastStations) << "the moved road keeps its arrays";

    // Here the last road itself goes, so nothing moves and slot 0 still holds road 2.
    ASSERT_EQ(list.Delete(1), 1);
    ASSERT_EQ(CRouteList::No, 1);
    EXPECT_EQ(V(At(0).centre_length), 2);
}

TEST_F(RouteListTest, DeleteErasesEveryPartInTheBackgroundColour) {
    Road r = TwoPieces();
    ASSERT_EQ(list.MakeRoad(&r.record), 1);
    // The surface is set up after MakeRoad, so its log holds only what the two deletes paint.
    listcommon::testing::ScopedWindowSurface window(5103);
    CRecordingSurface& surface = window.surface;

    EXPECT_EQ(list.Delete(1), 0);
    EXPECT_TRUE(surface.Log().empty()) << "a refused delete erases nothing";
    ASSERT_EQ(list.Delete(0), 1);
    // The flags gather over the whole log, so the order in which the parts are erased does not
    // matter.
    bool text = false;
    bool arc = false;
    for (const auto& drawn : surface.Log()) {
        EXPECT_EQ(drawn.colour, CDraw::BkColor);
        text |= drawn.kind == CRecordingSurface::Kind::Text;
        arc |= drawn.kind == CRecordingSurface::Kind::Arc;
    }
    EXPECT_GE(surface.Log().size(), 4u) << "polyline, arc, tick and label";
    EXPECT_TRUE(text) << "the label is erased too";
    EXPECT_TRUE(arc);
}

// Array pointers are noted as each road is stored and compared only after the last one, so a
// growth step that copied, lost or mixed up arrays would show.
TEST_F(RouteListTest, GrowthKeepsEveryRoadsArrays) {
    std::vector<const ROAD_STATION*> held;
    for (int k = 0; k < 101; ++k) {
        Road r = TwoPieces();
        r.record.centre_length = k;
        ASSERT_EQ(list.MakeRoad(&r.record), 1);
        held.push_back(V(At(k).stations));
    }
    ASSERT_EQ(CRouteList::No, 101);
    for (int k = 0; k < 101; ++k) {
        EXPECT_EQ(V(At(k).centre_length), k);
        EXPECT_EQ(V(At(k).stations), held[static_cast<size_t>(k)]) << "arrays move with their records";
        EXPECT_EQ(At(k).polylines[0].points[2].x, 20);
    }
}

TEST_F(RouteListTest, RectangleTestLooksAtTheCentreLineOnly) {
    Road r = TwoPieces();
    ASSERT_EQ(list.MakeRoad(&r.record), 1);
    // The arc runs from (20, 0) counter-clockwise to (30, 10).
    const double m = 20 + 10 * std::cos(-0.785398163397448);
    // (m, n) is the middle of the arc, at -45 degrees: about (27.07, 2.93).
    const double n = 10 + 10 * std::sin(-0.785398163397448);
    // The pair at 0.0005 and 0.002 brackets the tolerance: the first gap still counts as a touch,
    // the second does not. The box from (24, 9) to (26, 11) stays within about 6.1 of the arc's
    // centre, well short of the radius 10.
    const listcommon::testing::RectCase cases[] = {
        {"across the first segment", 0, {4, -1}, {6, 1}, 1},
        {"corners swapped", 0, {6, 1}, {4, -1}, 1},
        {"0.0005 above the segment", 0, {4, 0.0005}, {6, 1}, 1},
        {"0.002 above the segment", 0, {4, 0.002}, {6, 1}, 0},
        {"on the middle of the arc", 0, {m - 0.1, n - 0.1}, {m + 0.1, n + 0.1}, 1},
        {"inside the arc's circle, off the arc", 0, {24, 9}, {26, 11}, 0},
        {"around the station's label and tick", 0, {5, 45}, {15, 55}, 0},
        {"index out of range", 1, {-100, -100}, {100, 100}, 0},
        {"negative index", -1, {-100, -100}, {100, 100}, 0},
    };
    // The same rectangles are also put to Selected with the caller's own record; the cases with a
    // bad index have no record to ask about.
    listcommon::testing::ExpectRectCases(list, cases, [&](const listcommon::testing::RectCase& c) {
        if (c.index == 0) {
            EXPECT_EQ(list.Selected(&c.c1, &c.c2, &r.record), c.expected);
        }
    });
    // The rectangle covers the whole road, so the 0 can only come from the broken count.
    r.record.arc_count = -1;
    const DPT lo{-100, -100}, hi{100, 100};
    EXPECT_EQ(list.Selected(&lo, &hi, &r.record), 0) << "a road whose counts do not hold";
}

TEST_F(RouteListTest, ExtentsCoverStartPolylinesAndArcs) {
    // The -7 values are markers: they must survive a refused call.
    DPT lo{-7, -7}, hi{-7, -7};
    EXPECT_EQ(list.GetOutsideRect(&lo, &hi), 0);
    EXPECT_EQ(lo.x, -7);
    // The L suffix picks the index form; a plain 0 is also a null pointer constant and could match
    // the record form too.
    EXPECT_EQ(list.GetOutsideRect(0L, &lo, &hi), 0);

    // Only arcs: a half circle over the top from (10, 0) to (-10, 0), and a
    // start point away from it; the station far out does not count.
    Road arcs;
    arcs.Start({0, -5}).Arc(0, 0, 10, 0, 3.1415926535898).Station({500, 500});
    // The low y of -5 comes from the start point, as the arc goes no lower than 0. The high y of
    // 10 is the arc's top, which neither of its ends reaches.
    ASSERT_EQ(list.GetOutsideRect(&arcs.record, &lo, &hi), 1);
    EXPECT_NEAR(lo.x, -10, 1e-9);
    EXPECT_NEAR(lo.y, -5, 1e-9);
    EXPECT_NEAR(hi.x, 10, 1e-9);
    EXPECT_NEAR(hi.y, 10, 1e-9);

    // For the whole list only the first road's start point counts.
    Road first;
    first.Start({-50, 0}).Polyline({{0, 0}, {5, 5}});
    Road second;
    second.Start({200, 200}).Polyline({{10, -3}, {12, 1}});
    ASSERT_EQ(list.MakeRoad(&first.record), 1);
    ASSERT_EQ(list.MakeRoad(&second.record), 1);
    ASSERT_EQ(list.GetOutsideRect(1L, &lo, &hi), 1);
    EXPECT_EQ(hi.x, 200) << "a single road counts its own start point";
    // The second road's start at (200, 200) drops out here, so the high corner (12, 5) joins x
    // from the second polyline and y from the first.
    ASSERT_EQ(list.GetOutsideRect(&lo, &hi), 1);
    EXPECT_EQ(lo.x, -50);
    EXPECT_EQ(lo.y, -3);
    EXPECT_EQ(hi.x, 12);
    EXPECT_EQ(hi.y, 5);
}

}  // namespace
