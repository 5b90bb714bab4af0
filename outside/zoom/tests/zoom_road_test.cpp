/*
 * Runs CZoom::_zmroad on a small ROAD and compares the moved points with zoom_test::Expected. The
 * road's pointers lead into the fixture's own arrays, so the tests read the results straight from
 * its members. A zoom changes the record in place, so the tests call SetUp again by hand before a
 * further round. One test passes the factors both through the constructor and as arguments; the
 * other removes one array at a time and expects the answer 0 with nothing moved.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "records/civil.h"
#include "zoom/zoom.h"
#include "zoom_test_support.h"

using zoom_test::Expected;
using zoom_test::kPi;
using zoom_test::kTol;
using zoom_test::ValueOf;

namespace {

// A road with one station, a polyline of two vertices and a quarter arc;
// its arrays live in the fixture.
class ZoomRoad : public ::testing::Test {
protected:
    // Sets positions, sizes, counts and pointers alike, so that a second call brings back an
    // unscaled and undamaged road. A test that alters another field has to restore it here as
    // well.
    void SetUp() override {
        road.head.pitch = 20;
        road.head.tick_length = 4;
        road.head.char_height = 3;
        road.head.start = {1, 1};
        road.head.end = {9, 5};
        stations[0].point = {4, 1};
        stations[0].tick_start = {4, -1};
        stations[0].tick_end = {4, 3};
        TEXT& label = stations[0].label;
        label.c1 = {6, 2};
        label.c2 = {8, 2};
        label.c3 = {8, 0};
        label.c4 = {6, 0};
        label.height = 2;
        label.width = 1;
        std::strcpy(label.text, "20");
        road.head.station_count = 1;
        road.stations = stations;
        vertices[0] = {1, 1};
        vertices[1] = {5, 1};
        poly.count = 2;
        poly.points = vertices;
        road.polyline_count = 1;
        road.polylines = &poly;
        arc.x = 5;
        arc.y = 5;
        arc.radius = 4;
        arc.start = -kPi / 2;
        arc.end = 0;
        road.arc_count = 1;
        road.arcs = &arc;
        road.centre_length = 13;
    }

    DPT vertices[2] = {};
    ROAD_STATION stations[1] = {};
    POLY poly{};
    CIRL arc{};
    ROAD road{};
};

TEST_F(ZoomRoad, EveryPositionMovesAboutTheCentre) {
    const DPT centre{1, 1};
    // A shallow copy: its pointers lead to the same arrays as road's, so it can vouch for the head
    // but not for stations or vertices.
    const ROAD before = road;
    for (bool object_factors : {true, false}) {
        // Without this the second round would scale scaled points: the end {9, 5} goes to {17,
        // 13}, and from there to {33, 37}.
        SetUp();
        const int result = object_factors ? CZoom(2, 3)._zmroad(&centre, &road)
                                          : CZoom()._zmroad(2, 3, &centre, &road);
        EXPECT_EQ(result, 1);
        EXPECT_POINT_NEAR(road.head.start, Expected({1, 1}, centre, 2, 3));
        EXPECT_POINT_NEAR(road.head.end, Expected({9, 5}, centre, 2, 3));
        EXPECT_POINT_NEAR(stations[0].point, Expected({4, 1}, centre, 2, 3));
        EXPECT_POINT_NEAR(stations[0].tick_start, Expected({4, -1}, centre, 2, 3));
        EXPECT_POINT_NEAR(stations[0].tick_end, Expected({4, 3}, centre, 2, 3));
        EXPECT_POINT_NEAR(stations[0].label.c1, Expected({6, 2}, centre, 2, 3));
        EXPECT_POINT_NEAR(stations[0].label.c3, Expected({8, 0}, centre, 2, 3));
        // The label runs along x, so its height takes the y factor: 2 * 3 = 6.
        EXPECT_NEAR(ValueOf(stations[0].label.height), 6, kTol) << "a text scales as _zmword scales it";
        EXPECT_STREQ(stations[0].label.text, "20");
        EXPECT_POINT_NEAR(vertices[1], Expected({5, 1}, centre, 2, 3));
        EXPECT_POINT_NEAR((DPT{ValueOf(arc.x), ValueOf(arc.y)}), Expected({5, 5}, centre, 2, 3));
        // Under unequal factors the radius takes the x factor, 4 * 2 = 8, and the arc stays
        // circular.
        EXPECT_NEAR(ValueOf(arc.radius), 8, kTol);
        // How the road was built is not a position.
        EXPECT_EQ(ValueOf(road.head.pitch), 20);
        EXPECT_EQ(ValueOf(road.head.tick_length), 4);
        EXPECT_EQ(ValueOf(road.centre_length), 13);
        EXPECT_EQ(std::memcmp(&road.head.header, &before.head.header, sizeof(H_FIG)), 0);
    }
}

TEST_F(ZoomRoad, CountsWithoutArraysAreRefusedWithNothingMoved) {
    struct Case {
        const char* name;
        void (*damage)(ROAD*);
    } const cases[] = {
        {"stations missing", [](ROAD* r) { r->stations = nullptr; }},
        {"polyline table missing", [](ROAD* r) { r->polylines = nullptr; }},
        {"vertices missing", [](ROAD* r) { r->polylines[0].points = nullptr; }},
        {"arcs missing", [](ROAD* r) { r->arcs = nullptr; }},
    };
    const DPT centre{0, 0};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        c.damage(&road);
        EXPECT_EQ(CZoom(2, 2)._zmroad(&centre, &road), 0);
        // A start of {2, 2} would mean that the head was scaled before the arrays were checked.
        // The case without arcs is the strictest, as the stations and polylines before them are
        // whole.
        EXPECT_POINT_NEAR(road.head.start, (DPT{1, 1}));
        EXPECT_POINT_NEAR(stations[0].point, (DPT{4, 1}));
        EXPECT_POINT_NEAR(vertices[1], (DPT{5, 1}));
    }
    EXPECT_EQ(CZoom(2, 2)._zmroad(nullptr, &road), 0);
    EXPECT_EQ(CZoom(2, 2)._zmroad(&centre, nullptr), 0);

    // Negative counts are empty lists: only the head's points move.
    SetUp();
    // The arrays stay attached, so the counts alone decide that the station remains at {4, 1}.
    road.head.station_count = -1;
    road.polyline_count = -1;
    road.arc_count = -1;
    EXPECT_EQ(CZoom(2, 2)._zmroad(&centre, &road), 1);
    EXPECT_POINT_NEAR(road.head.start, (DPT{2, 2}));
    EXPECT_POINT_NEAR(stations[0].point, (DPT{4, 1}));
}

}  // namespace
