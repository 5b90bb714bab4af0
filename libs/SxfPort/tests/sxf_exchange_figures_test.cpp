// The simple-figure exchanges both ways with hand values: arc sense and
// angle normalisation, ellipse axes, point sizes in scaled groups,
// duplicate vertices, empty lists, spline closure and the attribute codes.
#include <cmath>
#include <cstring>
#include <vector>

#include "sxf_exchange_fixture.h"

namespace sxfexchangetest {
namespace sxf_exchange_figures_test {
namespace {

// The two constants agree exactly, kTwoPi being twice kPi to the last digit, so the cases at whole
// turns sit on the boundary as closely as these digits allow.
constexpr double kPi = 3.1415926535898;
constexpr double kTwoPi = 6.2831853071796;
constexpr double kDeg = kPi / 180.0;

using FigureExchangeTest = ExchangeTest;

// SXF states an arc's sense in a direction field, while the native record carries it in the order
// of its ends. Direction 0 keeps 30 to 120 degrees as they stand; directions 1 and 2 both give
// start 120 and end 30, so a nonzero value other than 1 swaps too.
TEST_F(FigureExchangeTest, ArcReadSwapsTheEndsOfAClockwiseArc) {
    struct Case {
        int direction;
        double startDeg, endDeg;  // native, after reading
    };
    const Case cases[] = {{1, 120, 30}, {0, 30, 120}, {2, 120, 30}};
    for (const Case& c : cases) {
        Arc_StructDF s{};
        s.center_x = 5;
        s.center_y = 6;
        s.radius = 7;
        s.direction = c.direction;
        s.start_angle = 30;
        s.end_angle = 120;
        CIRL r;
        // The record starts as junk, so the zero id and group expected below can only come from
        // the exchange writing them.
        std::memset(&r, 0x5A, sizeof r);
        EXPECT_EQ(port_.Exchange(&s, &r), 1);
        // The unary plus hands gtest a promoted copy: no reference is bound to the record's field,
        // and byte-sized fields print as numbers.
        EXPECT_NEAR(+r.start, c.startDeg * kDeg, 1e-12) << c.direction;
        EXPECT_NEAR(+r.end, c.endDeg * kDeg, 1e-12) << c.direction;
        EXPECT_EQ(+r.x, 5);
        EXPECT_EQ(+r.radius, 7);
        EXPECT_EQ(+r.header.id, 0);
        EXPECT_EQ(+r.header.group, 0);

        // The elliptical arc follows the same swap rule. It goes through the overload that takes a
        // group, which must store that group in the header, where the plain overload above stored
        // 0.
        Ellipse_Arc_StructDF e{};
        e.radius_x = 10;
        e.radius_y = 4;
        e.direction = c.direction;
        e.start_angle = 30;
        e.end_angle = 120;
        DAEN d;
        port_.Exchange(kDoubleGroup, &e, &d);
        EXPECT_NEAR(+d.start, c.startDeg * kDeg, 1e-12);
        EXPECT_NEAR(+d.end, c.endDeg * kDeg, 1e-12);
        EXPECT_EQ(+d.header.group, kDoubleGroup);
    }
}

// Native angles may be negative or span several turns, while the written degrees must lie from 0
// to 360. Both ends of that range occur: a positive full turn gives 0, a negative one 360.
TEST_F(FigureExchangeTest, ArcWriteNormalisesItsAnglesIntoOneTurn) {
    struct Case {
        double radians;
        double degrees;
    };
    // The last case is -1170 degrees, three turns and a quarter backwards; adding four turns gives
    // 270. Likewise 5 * kPi / 2 is 450 degrees and loses one turn to give 90.
    const Case cases[] = {
        {-kPi / 2, 270},     {5 * kPi / 2, 90}, {kTwoPi, 0},  {-kTwoPi, 360},
        {0, 0},              {kPi, 180},        {-3 * kTwoPi - kPi / 2, 270},
    };
    for (const Case& c : cases) {
        CIRL r{};
        r.radius = 3;
        r.start = c.radians;
        r.end = c.radians;
        Arc_StructDF s{};
        // The 7 must be overwritten: the order of the ends already holds the sense, so the writer
        // gives direction 0 for every arc.
        s.direction = 7;
        port_.Exchange(&r, &s);
        EXPECT_NEAR(s.start_angle, c.degrees, 1e-9) << c.radians;
        EXPECT_NEAR(s.end_angle, c.degrees, 1e-9) << c.radians;
        EXPECT_EQ(s.direction, 0);

        DAEN d{};
        d.tilt = c.radians;
        d.start = c.radians;
        d.end = c.radians;
        Ellipse_Arc_StructDF e{};
        e.direction = 7;
        port_.Exchange(&d, &e);
        // An elliptical arc has its tilt normalised along with its ends, unlike the whole ellipse
        // in the next test.
        EXPECT_NEAR(e.rotation_angle, c.degrees, 1e-9);
        EXPECT_NEAR(e.start_angle, c.degrees, 1e-9);
        EXPECT_EQ(e.direction, 0);
    }
}

// SXF gives radii and the native record full axes, so reading doubles (10 becomes 20) and writing
// halves again. DAEN serves whole ellipses and elliptical arcs alike; a whole one is read with
// start and end both 0.
TEST_F(FigureExchangeTest, EllipseAxesAreWholeDiametersNatively) {
    Ellipse_StructDF s{};
    s.center_x = 1;
    s.center_y = 2;
    s.radius_x = 10;
    s.radius_y = 4;
    s.rotation_angle = -30;
    DAEN d;
    port_.Exchange(&s, &d);
    EXPECT_EQ(+d.axis_x, 20);
    EXPECT_EQ(+d.axis_y, 8);
    EXPECT_NEAR(+d.tilt, -30 * kDeg, 1e-12);
    EXPECT_EQ(+d.start, 0);
    EXPECT_EQ(+d.end, 0);

    Ellipse_StructDF back{};
    port_.Exchange(&d, &back);
    EXPECT_EQ(back.radius_x, 10);
    EXPECT_EQ(back.radius_y, 4);
    EXPECT_EQ(back.center_y, 2);
    // A whole ellipse's tilt is not brought into one turn.
    EXPECT_NEAR(back.rotation_angle, -30, 1e-9);
}

TEST_F(FigureExchangeTest, PointSizeFollowsItsMarkerAndGroupScale) {
    struct Case {
        int marker;
        int group;  // -1: the plain variants
        double size;
    };
    // At scale 1 marker 3 has size 0.25 and markers 1 and 7 have 2.5; the group's scale then
    // divides it. Marker 7 in the group of scale 4 gives 2.5 / 4 = 0.625, and marker 3 in the
    // group of scale 2 gives 0.25 / 2 = 0.125.
    const Case cases[] = {
        {3, -1, 0.25},         {1, -1, 2.5},       {3, kDoubleGroup, 0.125},
        {1, kDoubleGroup, 1.25}, {7, kQuadGroup, 0.625},
        // A group whose scale is 0 or not finite is never divided by.
        {1, kZeroGroup, 2.5},  {1, kNanGroup, 2.5},
    };
    for (const Case& c : cases) {
        Point_Marker_StructDF s{};
        s.start_x = 4;
        s.start_y = 5;
        s.marker_code = c.marker;
        s.rotate_angle = -90;
        s.scale = 1;
        PTDT r;
        if (c.group < 0) port_.Exchange(&s, &r);
        else port_.Exchange(c.group, &s, &r);
        EXPECT_DOUBLE_EQ(+r.size, c.size) << c.marker << " in " << c.group;
        EXPECT_EQ(+r.header.line_kind, c.marker);
        EXPECT_EQ(+r.header.group, c.group < 0 ? 0 : c.group);
        EXPECT_NEAR(+r.angle, -kPi / 2, 1e-12);
        EXPECT_EQ(+r.x, 4);

        // Written in its own group (plain) or the given one, the scale
        // comes back; the rotation is not normalised.
        Point_Marker_StructDF plain{};
        // With no group argument the writer goes by the group stored in the header. A size of 1.25
        // in the group of scale 2 is 2.5 again, which is scale 1 for marker 1. Reader and writer
        // must treat the zero and not-finite scales alike, or this round trip fails.
        port_.Exchange(&r, &plain);
        EXPECT_DOUBLE_EQ(plain.scale, 1);
        EXPECT_EQ(plain.marker_code, c.marker);
        EXPECT_NEAR(plain.rotate_angle, -90, 1e-9);
        Point_Marker_StructDF grouped{};
        // Points read by the plain overload carry group 0, the reference group of scale 1, so
        // naming that group must give the same result.
        port_.Exchange(c.group < 0 ? kUnitGroup : c.group, &r, &grouped);
        EXPECT_DOUBLE_EQ(grouped.scale, 1);
    }
}

TEST_F(FigureExchangeTest, PolylineWriterDropsVerticesNearTheLastKept) {
    struct Case {
        std::vector<DPT> in;
        std::vector<DPT> out;
    };
    // The limit lies between 0.07, which is dropped, and 0.1, which is kept. A final vertex gets
    // no exception: 0.15 is only 0.05 from the kept 0.1 and goes. Returning to an earlier point is
    // fine, as (1, 1) after (2, 2) shows, because only the last kept vertex counts.
    const Case cases[] = {
        {{{0, 0}, {0.05, 0}, {0.1, 0}, {5, 0}}, {{0, 0}, {0.1, 0}, {5, 0}}},
        {{{0, 0}, {0.05, 0}, {0, 0.07}, {-0.05, 0.02}}, {{0, 0}}},
        // Compared with the last kept vertex, not with the one before it.
        {{{0, 0}, {0.05, 0}, {0.1, 0}, {0.15, 0}}, {{0, 0}, {0.1, 0}}},
        {{{1, 1}, {2, 2}, {1, 1}}, {{1, 1}, {2, 2}, {1, 1}}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        std::vector<DPT> vertices = c.in;
        POLY r{};
        r.count = static_cast<int32_t>(vertices.size());
        // The record only borrows the vector's storage, so the vector must outlive the exchange.
        // For the empty case the pointer may be null, with a count of 0.
        r.points = vertices.data();
        Polyline_StructDF s{};
        port_.Exchange(&r, &s);
        // A wrong count has to stop the test here, since the loop below indexes the lists by the
        // expected size.
        ASSERT_EQ(s.number, static_cast<int32_t>(c.out.size())) << c.in.size();
        for (size_t i = 0; i < c.out.size(); ++i) {
            EXPECT_EQ(s.x[i], c.out[i].x);
            EXPECT_EQ(s.y[i], c.out[i].y);
        }
        SxfFreeLists(s);
    }
}

TEST_F(FigureExchangeTest, ListsReadFromTheLibraryAreCopiedOrEmpty) {
    struct Case {
        int32_t number;
        bool lists;
        int32_t count;
    };
    // A negative number counts as 0, and missing lists give 0 whatever number claims. The 4
    // exceeds the three values in the arrays below, but is used only with null lists.
    const Case cases[] = {{3, true, 3}, {0, true, 0}, {-5, true, 0}, {4, false, 0}};
    for (const Case& c : cases) {
        double x[3] = {1, 2, 3};
        double y[3] = {4, 5, 6};
        Polyline_StructDF p{};
        p.number = c.number;
        p.x = c.lists ? x : nullptr;
        p.y = c.lists ? y : nullptr;
        POLY pr;
        port_.Exchange(kQuadGroup, &p, &pr);
        ASSERT_EQ(+pr.count, c.count);
        // An empty list still comes on an array of its own to free.
        ASSERT_NE(+pr.points, nullptr);
        EXPECT_EQ(+pr.header.group, kQuadGroup);
        for (int i = 0; i < c.count; ++i) ExpectPoint(pr.points[i], x[i], y[i]);
        // The array belongs to the caller once the exchange returns and is released with delete[],
        // even when count is 0.
        delete[] pr.points;

        Spline_StructDF s{};
        s.number = c.number;
        s.x = c.lists ? x : nullptr;
        s.y = c.lists ? y : nullptr;
        s.open_close = 1;
        SPLN sr;
        port_.Exchange(&s, &sr);
        ASSERT_EQ(+sr.count, c.count);
        ASSERT_NE(+sr.points, nullptr);
        EXPECT_EQ(+sr.type, 1);
        for (int i = 0; i < c.count; ++i) ExpectPoint(sr.points[i], x[i], y[i]);
        delete[] sr.points;
    }
}

// Closure is inverted between the formats. Reading takes 1 as open and the other values tried, 0
// and 5, as closed. Writing maps native 0 to 1 and 1 to 0, but leaves the caller's field untouched
// for native 2.
TEST_F(FigureExchangeTest, SplineClosureBothWays) {
    // SXF open_close 1 is open, native byte 0 is open.
    for (const auto& [sxf, native] : {std::pair{1, 0}, std::pair{0, 1}, std::pair{5, 1}}) {
        Spline_StructDF s{};
        s.open_close = sxf;
        SPLN r;
        port_.Exchange(&s, &r);
        EXPECT_EQ(+r.reserved, native) << sxf;
        // No vertices were given, yet the empty list still has an array to release.
        delete[] r.points;
    }
    struct Case {
        uint8_t native;
        int32_t sxf;  // the caller leaves 9 there
    };
    for (const Case& c : {Case{0, 1}, Case{1, 0}, Case{2, 9}}) {
        DPT points[2] = {{0, 0}, {3, 4}};
        SPLN r{};
        r.type = 1;
        r.reserved = c.native;
        r.count = 2;
        r.points = points;
        Spline_StructDF s{};
        s.open_close = 9;
        port_.Exchange(&r, &s);
        EXPECT_EQ(s.open_close, c.sxf) << int(c.native);
        ASSERT_EQ(s.number, 2);
        EXPECT_EQ(s.x[1], 3);
        EXPECT_EQ(s.y[1], 4);
        SxfFreeLists(s);
    }
}

// Passing a spline with a polyline target selects the conversion that samples the curve. Four
// control points must yield more than four vertices, starting at the first point and ending at the
// last.
TEST_F(FigureExchangeTest, SplineAsPolylineIsSampledAndDeduplicated) {
    DPT points[4] = {{0, 0}, {10, 0}, {10, 10}, {20, 10}};
    SPLN r{};
    r.header.layer = 2;
    r.type = 0;
    r.count = 4;
    r.points = points;
    // Here -1 selects the overload without a group. The expected end point is (20, 10) both times,
    // so the group's scale of 2 does not alter coordinates.
    for (int g : {-1, kDoubleGroup}) {
        Polyline_StructDF s{};
        if (g < 0) port_.Exchange(&r, &s);
        else port_.Exchange(g, &r, &s);
        ASSERT_GT(s.number, 4);
        EXPECT_EQ(s.x[0], 0);
        EXPECT_EQ(s.y[0], 0);
        EXPECT_NEAR(s.x[s.number - 1], 20, 1e-9);
        EXPECT_NEAR(s.y[s.number - 1], 10, 1e-9);
        EXPECT_EQ(s.layer, 102);
        for (int i = 1; i < s.number; ++i)
            EXPECT_GT(std::hypot(s.x[i] - s.x[i - 1], s.y[i] - s.y[i - 1]), 0.08);
        SxfFreeLists(s);
    }
    // A spline the sampler refuses is written without vertices.
    r.type = 5;
    // Refusal concerns the vertices alone: the attributes are still written, so layer 2 gives 102
    // as before.
    Polyline_StructDF s{};
    port_.Exchange(&r, &s);
    EXPECT_EQ(s.number, 0);
    EXPECT_EQ(s.layer, 102);
    SxfFreeLists(s);
}

TEST_F(FigureExchangeTest, WritersTakeTheCodesOfTheHeader) {
    struct Case {
        int16_t layer;
        uint8_t kind;
        uint8_t width;
        int32_t layerCode, typeCode, widthCode;
    };
    // The fixture fills 256 layer codes and 32 line kind codes, so kind 31 is the last with a code
    // of its own (231) and 40 falls back to 1. Layers outside the table on either side, 300 and
    // -1, give 0.
    const Case cases[] = {
        {3, 4, 2, 103, 204, 302},
        // Widths above 5 take the code of width 5.
        {0, 0, 9, 100, 200, 305},
        // Beyond the code tables: no layer and the continuous type.
        {300, 40, 16, 0, 1, 305},
        {-1, 31, 5, 0, 231, 305},
    };
    for (const Case& c : cases) {
        LINE r{};
        r.header.layer = c.layer;
        r.header.line_kind = c.kind;
        r.header.line_width = c.width;
        r.x1 = 1;
        r.y1 = 2;
        r.x2 = 3;
        r.y2 = 4;
        Line_StructDF s{};
        port_.Exchange(&r, &s);
        EXPECT_EQ(s.layer, c.layerCode) << c.layer;
        EXPECT_EQ(s.type, c.typeCode) << int(c.kind);
        EXPECT_EQ(s.line_width, c.widthCode) << int(c.width);
        EXPECT_EQ(s.start_x, 1);
        EXPECT_EQ(s.end_y, 4);

        // A circle that is really an arc is written whole by the circle
        // writer, with the same codes.
        CIRL circle{};
        // The radius must come back as 2 although the group has scale 2: lengths of figures are
        // not scaled by the group, unlike the size of a point marker.
        circle.header = r.header;
        circle.x = 8;
        circle.radius = 2;
        circle.start = 1;
        circle.end = 2;
        Circle_StructDF cs{};
        port_.Exchange(kDoubleGroup, &circle, &cs);
        EXPECT_EQ(cs.center_x, 8);
        EXPECT_EQ(cs.radius, 2);
        EXPECT_EQ(cs.line_width, c.widthCode);

        // A point writes its layer and colour codes only.
        PTDT p{};
        p.header = r.header;
        Point_Marker_StructDF ps{};
        port_.Exchange(&p, &ps);
        EXPECT_EQ(ps.layer, c.layerCode);
    }
}

// Reading searches the code tables and takes the index of the match as the native value: layer
// code 6 stands at index 1, line type 21 at index 3, width code 11 at index 1. The user colour is
// the exception, as code 17 yields the colour stored beside it.
TEST_F(FigureExchangeTest, ReadersTakeTheAttributesThroughTheLookups) {
    Line_StructDF s{};
    s.layer = 6;
    s.color = 17;
    s.type = 21;
    s.line_width = 11;
    s.start_x = 1;
    s.end_y = 9;
    LINE r;
    port_.Exchange(kQuadGroup, &s, &r);
    EXPECT_EQ(+r.header.layer, 1);
    EXPECT_EQ(+r.header.colour, 0x0000FF00);
    EXPECT_EQ(+r.header.line_kind, 3);
    EXPECT_EQ(+r.header.line_width, 1);
    EXPECT_EQ(+r.header.group, kQuadGroup);
    EXPECT_EQ(+r.x1, 1);
    EXPECT_EQ(+r.y2, 9);
    // Length and angle are left at 0 and not worked out from the ends, though this line runs from
    // (1, 0) to (0, 9).
    EXPECT_EQ(+r.length, 0);
    EXPECT_EQ(+r.angle, 0);

    // The point takes layer and colour; its line-kind byte is its marker.
    Point_Marker_StructDF p{};
    p.layer = 7;
    p.color = 17;
    p.marker_code = 2;
    PTDT pr;
    port_.Exchange(&p, &pr);
    EXPECT_EQ(+pr.header.layer, 2);
    EXPECT_EQ(+pr.header.colour, 0x0000FF00);
    // The marker code is stored as it is, without a search in the line type table.
    EXPECT_EQ(+pr.header.line_kind, 2);
    EXPECT_EQ(+pr.header.line_width, 0);
}

}  // namespace
}  // namespace sxf_exchange_figures_test
}  // namespace sxfexchangetest
