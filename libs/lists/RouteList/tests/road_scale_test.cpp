/*
 * Builds small roads in memory, has MakeRoadScale lay stations along their centre line and checks
 * the points, ticks and labels it leaves in the record. Scale() must run before StationOf(), since
 * it is the call that fills the record and takes over the new station array. Expected positions
 * are worked out from the pitch and the shape of the line, in units of which 1000 make 1 on a
 * label. The last test turns to refused roads and compares the whole record before and after.
 */
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "road_fixture.h"

namespace {

using roadtest::Road;
using roadtest::RouteListTest;
using roadtest::V;

constexpr double kPi = 3.1415926535898;

class RouteListScaleTest : public RouteListTest {
protected:
    // Runs MakeRoadScale on `r` and takes over the station array it makes.
    int Scale(Road* r) {
        const int result = list.MakeRoadScale(&r->record);
        // On refusal the record still points into the Road's own vector, which must not be
        // deleted, so ownership moves only on 1. A later Bind() would point the record back at
        // that vector.
        if (result == 1) made_.reset(r->record.stations);
        return result;
    }
    static const ROAD_STATION& StationOf(const Road& r, int n) { return r.record.stations[n]; }

private:
    std::unique_ptr<ROAD_STATION[]> made_;
};

// `actual` is evaluated once into a copy, and the do-while makes both checks one statement, fit
// for a loop without braces.
#define EXPECT_POINT_NEAR(actual, ex, ey, tol) \
    do {                                      \
        const DPT p_ = (actual);              \
        EXPECT_NEAR(p_.x, (ex), (tol));       \
        EXPECT_NEAR(p_.y, (ey), (tol));       \
    } while (0)

// Stations fall at whole multiples of the pitch, none at the start: 70000 / 20000 = 3.5 gives
// three, at 20000, 40000 and 60000. A line shorter than one pitch is still a success, with no
// stations.
TEST_F(RouteListScaleTest, StraightLineGetsAStationEveryPitch) {
    struct Case {
        const char* name;
        double pitch;
        double length;
        std::vector<std::string> labels;
    } const cases[] = {
        {"3.5 pitches of 20 m", 20000, 70000, {"20", "40", "60"}},
        {"pitches of 12.5 m", 12500, 40000, {"12.5", "25", "37.5"}},
        {"shorter than the pitch", 20000, 15000, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Road r;
        r.record.head.pitch = c.pitch;
        r.Start({0, 0}).Polyline({{0, 0}, {c.length, 0}});
        ASSERT_EQ(Scale(&r), 1);
        EXPECT_EQ(V(r.record.centre_length), c.length);
        ASSERT_EQ(+r.record.head.station_count, static_cast<int32_t>(c.labels.size()));
        for (size_t n = 0; n < c.labels.size(); ++n) {
            const ROAD_STATION& s = StationOf(r, static_cast<int>(n));
            EXPECT_POINT_NEAR(s.point, (n + 1) * c.pitch, 0, 1e-6);
            EXPECT_STREQ(s.label.text, c.labels[n].c_str());
        }
    }
}

// Travel along +x: the label turns a quarter to the right and starts 1 mm
// beyond the tick's end, centred on the tick's line.
TEST_F(RouteListScaleTest, LabelAndTickStandAcrossTheLineInTheGroupsScales) {
    // Group 1 divides widths by 2, and heights and the tick by 4: a character is 2 / 2 = 1 wide
    // and 3 / 4 = 0.75 high, and the tick is 4 / 4 = 1 long, 0.5 to each side of the line.
    listcommon::testing::SetGroupScales(1, 2, 4);
    Road r;
    r.record.head.header = roadtest::Header(1, 0x00445566);
    r.record.head.pitch = 10000;
    r.record.head.tick_length = 4;
    r.record.head.char_width = 2;
    r.record.head.char_height = 3;
    // The upper half holds a 5 that must not reach the label, whose font is expected to be 3.
    r.record.head.font = 0x00050003;
    r.Start({0, 0}).Polyline({{0, 0}, {15000, 0}});
    ASSERT_EQ(Scale(&r), 1);
    ASSERT_EQ(+r.record.head.station_count, 1);
    const ROAD_STATION& s = StationOf(r, 0);
    const TEXT& label = s.label;
    EXPECT_EQ(+label.header.group, 1);
    EXPECT_EQ(+label.header.layer, 2);
    EXPECT_EQ(+label.header.colour, 0x00445566);
    EXPECT_EQ(+label.header.font, 3);
    EXPECT_EQ(+label.header.id, 0);
    EXPECT_EQ(+label.header.kind, 0);
    EXPECT_EQ(V(label.width), 1);
    EXPECT_EQ(V(label.height), 0.75);
    EXPECT_NEAR(V(label.angle), -kPi / 2, 1e-12);
    // Before the turn corner 1 is (S.x + 3 / 2, S.y + 0.375) and the text
    // "10" runs 2 characters of width 1.
    EXPECT_POINT_NEAR(label.c1, 10000 + 0.375, -1.5, 1e-9);
    // The quarter turn takes an offset (x, y) from the station to (y, -x), so corner 2 at (1.5 +
    // 2, 0.375) lands at (0.375, -3.5).
    EXPECT_POINT_NEAR(label.c2, 10000 + 0.375, -3.5, 1e-9);
    EXPECT_POINT_NEAR(label.c4, 10000 - 0.375, -1.5, 1e-9);
    EXPECT_POINT_NEAR(s.tick_start, 10000, -0.5, 1e-9);
    EXPECT_POINT_NEAR(s.tick_end, 10000, 0.5, 1e-9);
}

// The second station falls exactly on the corner at 20000, so the third must be a full pitch up
// the next side. The fifth falls on the very end of the 50000 long line and still counts.
TEST_F(RouteListScaleTest, StationOnAVertexGoesOnFromThatVertex) {
    Road r;
    r.record.head.pitch = 10000;
    r.Start({0, 0}).Polyline({{0, 0}, {20000, 0}, {20000, 30000}});
    ASSERT_EQ(Scale(&r), 1);
    const double expected[][2] = {{10000, 0}, {20000, 0}, {20000, 10000}, {20000, 20000}, {20000, 30000}};
    ASSERT_EQ(+r.record.head.station_count, 5);
    for (int n = 0; n < 5; ++n) {
        SCOPED_TRACE(n);
        EXPECT_POINT_NEAR(StationOf(r, n).point, expected[n][0], expected[n][1], 1e-6);
    }
    EXPECT_STREQ(StationOf(r, 4).label.text, "50");
}

// Two polylines listed out of order and an arc: the distance carries across
// both joints, and the arc walked forwards turns its labels outwards.
TEST_F(RouteListScaleTest, ChainCarriesTheDistanceAcrossItsJoints) {
    Road r;
    // The walk takes the second polyline first, as it holds the start, and 8000 then lies 1000
    // into the other one. The lines end at 10000, so station 12000 is 2000 into the arc, or 0.2
    // radians at radius 10000, and each further pitch adds 0.4. The whole length of about 25708
    // has room for six stations.
    r.record.head.pitch = 4000;
    r.Start({0, 0})
        .Polyline({{7000, 0}, {10000, 0}})
        .Polyline({{0, 0}, {7000, 0}})
        .Arc(10000, 10000, 10000, -kPi / 2, 0);
    ASSERT_EQ(Scale(&r), 1);
    EXPECT_NEAR(V(r.record.centre_length), 10000 + 10000 * kPi / 2, 1e-6);
    ASSERT_EQ(+r.record.head.station_count, 6);
    EXPECT_POINT_NEAR(StationOf(r, 0).point, 4000, 0, 1e-6);
    EXPECT_POINT_NEAR(StationOf(r, 1).point, 8000, 0, 1e-6);
    const char* labels[] = {"4", "8", "12", "16", "20", "24"};
    for (int n = 0; n < 6; ++n) EXPECT_STREQ(StationOf(r, n).label.text, labels[n]);
    for (int n = 2; n < 6; ++n) {
        SCOPED_TRACE(n);
        const double theta = -kPi / 2 + 0.2 + 0.4 * (n - 2);
        const ROAD_STATION& s = StationOf(r, n);
        EXPECT_POINT_NEAR(s.point, 10000 + 10000 * std::cos(theta), 10000 + 10000 * std::sin(theta), 1e-6);
        // Cosine and sine are compared instead of the angle, so a label angle that differs by a
        // full turn still passes.
        EXPECT_NEAR(std::cos(V(s.label.angle)), std::cos(theta), 1e-9);
        EXPECT_NEAR(std::sin(V(s.label.angle)), std::sin(theta), 1e-9);
    }
}

// The start (0, 10000) is the arc's end at a quarter turn, so the angle falls by 5000 / 10000 =
// 0.5 at each station. Right of this clockwise travel is the centre, hence the negated direction
// of the labels.
TEST_F(RouteListScaleTest, ArcReachedAtItsEndIsWalkedBackwards) {
    Road r;
    r.record.head.pitch = 5000;
    r.Start({0, 10000}).Arc(0, 0, 10000, 0, kPi / 2);
    ASSERT_EQ(Scale(&r), 1);
    ASSERT_EQ(+r.record.head.station_count, 3);
    for (int n = 0; n < 3; ++n) {
        SCOPED_TRACE(n);
        const double theta = kPi / 2 - 0.5 * (n + 1);
        const ROAD_STATION& s = StationOf(r, n);
        EXPECT_POINT_NEAR(s.point, 10000 * std::cos(theta), 10000 * std::sin(theta), 1e-6);
        // Towards the centre.
        EXPECT_NEAR(std::cos(V(s.label.angle)), -std::cos(theta), 1e-9);
        EXPECT_NEAR(std::sin(V(s.label.angle)), -std::sin(theta), 1e-9);
    }
}

// Each case spoils one thing in a road that already has a station and a centre length of 123, so
// that a result written before the refusal would show.
TEST_F(RouteListScaleTest, RoadsTheWalkCannotFinishAreRefused) {
    struct Case {
        const char* name;
        void (*shape)(Road*);
    } const cases[] = {
        {"pitch 0", [](Road* r) { r->record.head.pitch = 0; }},
        {"negative pitch", [](Road* r) { r->record.head.pitch = -5; }},
        {"pitch not a number", [](Road* r) { r->record.head.pitch = std::numeric_limits<double>::quiet_NaN(); }},
        {"more arcs than the walk can flag",
         [](Road* r) {
             // The bound is inclusive, which makes kMaxArcs + 1 arcs.
             for (int k = 0; k <= CRouteList::kMaxArcs; ++k) r->Arc(500, 500, 1, 0, 1);
         }},
        {"group outside the table", [](Road* r) { r->record.head.header.group = 50; }},
        {"negative polyline count", [](Road* r) { r->record.polyline_count = -1; }},
        {"vertices missing", [](Road* r) { r->record.polylines[0].points = nullptr; }},
        {"first piece away from the start", [](Road* r) { r->Start({1, 1}); }},
        {"second piece away from the first",
         [](Road* r) { r->Polyline({{100, 100}, {101, 100}}); }},
        {"a loop walked again past the stations' room",
         [](Road* r) {
             r->record.head.pitch = 1;
             // One lap is about 34.14 long and the piece that cannot be reached adds 0.5, so at
             // pitch 1 a second lap needs more stations than the total length has room for.
             // Polyline() also rebinds the record to the vertices replaced here.
             r->vertices[0] = {{0, 0}, {10, 0}, {10, 10}, {0, 0}};
             r->Polyline({{100, 100}, {100.5, 100}});
         }},
        {"more stations than a road may have", [](Road* r) { r->record.head.pitch = 1e-3; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Road r;
        r.Start({0, 0}).Polyline({{0, 0}, {10000, 0}});
        r.Station({5, 5});
        r.record.centre_length = 123;
        c.shape(&r);
        // Taken after the shaping, so it holds the spoiled values. The bytes are compared because
        // a pitch that is not a number would never equal itself.
        const ROAD before = r.record;
        EXPECT_EQ(list.MakeRoadScale(&r.record), 0);
        EXPECT_EQ(std::memcmp(&before, &r.record, sizeof before), 0) << "the road is left as it was";
    }
    EXPECT_EQ(list.MakeRoadScale(nullptr), 0);
}

}  // namespace
